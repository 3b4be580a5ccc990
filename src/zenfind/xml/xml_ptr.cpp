#include "zenfind/xml/xml_ptr.h"

#include "zenfind/xml/xml_error_capture.h"

int SafeXmlParseOptions()
{
    // Never NOENT (entity substitution reads local files into the content), DTDLOAD or HUGE.
    return XML_PARSE_NONET;
}

namespace {

XmlDocPtr Checked(XmlDocPtr doc, const XmlErrorCapture &capture, const QString &source, QString *error)
{
    if (!doc) {
        if (error)
            *error =
                XmlErrorCapture::Prefixed(source, capture.message(QStringLiteral("the text is not well-formed XML")));
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        // The plan format and our stylesheets have no document type; one that declares entities
        // is how a hostile file expands to gigabytes or pulls in local files.
        if (error)
            *error = XmlErrorCapture::Prefixed(
                source, QStringLiteral("the document declares a document type (DTD), which Zentora does not accept"));
        return nullptr;
    }
    return doc;
}

int ReadThrough(void *context, char *buffer, int size)
{
    // An exception must not cross the parser: a reader that throws stops the parse instead.
    try {
        return (*static_cast<const XmlReadFunction *>(context))(buffer, size);
    } catch (...) {
        return -1;
    }
}

int CloseNothing(void *)
{
    return 0;
}

} // namespace

XmlDocPtr ParseXmlSafely(const QByteArray &bytes, const QString &source, QString *error)
{
    XmlErrorCapture capture;
    if (bytes.size() > INT_MAX) {
        if (error)
            *error = XmlErrorCapture::Prefixed(source, QStringLiteral("the file is too large to read"));
        return nullptr;
    }
    XmlDocPtr doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                SafeXmlParseOptions() | XML_PARSE_NOBLANKS));
    return Checked(std::move(doc), capture, source, error);
}

XmlDocPtr ParseXmlSafely(const XmlReadFunction &read, const QString &source, QString *error)
{
    XmlErrorCapture capture;
    XmlDocPtr doc(xmlReadIO(&ReadThrough, &CloseNothing, const_cast<XmlReadFunction *>(&read), nullptr, nullptr,
                            SafeXmlParseOptions() | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT));
    return Checked(std::move(doc), capture, source, error);
}
