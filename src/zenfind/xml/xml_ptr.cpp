#include "zenfind/xml/xml_ptr.h"

#include "zenfind/xml/xml_error_capture.h"

#include <cstring>
#include <libxml/parserInternals.h>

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

// The filter between the parser and the tree builder: what the parser reports of an element
// left out goes nowhere.
struct KeepFilter
{
    const XmlKeepElement *keep = nullptr;
    xmlSAXHandler tree; // the tree builder's own handlers
    int level = 0;      // elements open around the parser's position
    int skipFrom = -1;  // the level of the element being left out, or -1
    QByteArray parent;  // the name of the open element of level 1
};

KeepFilter &Filter(void *context)
{
    return *static_cast<KeepFilter *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void StartElement(void *context, const xmlChar *name, const xmlChar *prefix, const xmlChar *uri, int namespaces,
                  const xmlChar **namespaceList, int attributes, int defaulted, const xmlChar **attributeList)
{
    KeepFilter &f = Filter(context);
    const int level = f.level++;
    if (f.skipFrom >= 0)
        return;
    if (level == 1 || level == 2) {
        XmlTopElement element;
        element.depth = level;
        element.name = QByteArrayView(reinterpret_cast<const char *>(name));
        element.parent = f.parent;
        element.attributes = attributeList;
        element.attributeCount = attributes;
        if (!(*f.keep)(element)) {
            f.skipFrom = level;
            return;
        }
        if (level == 1)
            f.parent = QByteArray(reinterpret_cast<const char *>(name));
    }
    f.tree.startElementNs(context, name, prefix, uri, namespaces, namespaceList, attributes, defaulted, attributeList);
}

void EndElement(void *context, const xmlChar *name, const xmlChar *prefix, const xmlChar *uri)
{
    KeepFilter &f = Filter(context);
    const int level = --f.level;
    if (f.skipFrom >= 0) {
        if (level == f.skipFrom)
            f.skipFrom = -1;
        return;
    }
    f.tree.endElementNs(context, name, prefix, uri);
}

void Characters(void *context, const xmlChar *text, int length)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0)
        f.tree.characters(context, text, length);
}

void Blanks(void *context, const xmlChar *text, int length)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0 && f.tree.ignorableWhitespace)
        f.tree.ignorableWhitespace(context, text, length);
}

void CData(void *context, const xmlChar *text, int length)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0)
        f.tree.cdataBlock(context, text, length);
}

void Comment(void *context, const xmlChar *text)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0)
        f.tree.comment(context, text);
}

void Instruction(void *context, const xmlChar *target, const xmlChar *data)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0)
        f.tree.processingInstruction(context, target, data);
}

void Reference(void *context, const xmlChar *name)
{
    KeepFilter &f = Filter(context);
    if (f.skipFrom < 0)
        f.tree.reference(context, name);
}

} // namespace

QByteArray XmlTopElement::Attribute(const char *wanted) const
{
    // Five pointers an attribute: local name, prefix, URI, the value's start and its end.
    for (int i = 0; attributes && i < attributeCount; ++i) {
        const xmlChar **a = attributes + 5 * i;
        if (std::strcmp(reinterpret_cast<const char *>(a[0]), wanted) == 0)
            return QByteArray(reinterpret_cast<const char *>(a[3]), int(a[4] - a[3]));
    }
    return QByteArray();
}

XmlDocPtr ParseXmlSafely(const XmlReadFunction &read, const QString &source, QString *error, const XmlKeepElement &keep)
{
    if (!keep)
        return ParseXmlSafely(read, source, error);
    XmlErrorCapture capture;
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(nullptr, nullptr, &ReadThrough, &CloseNothing,
                                                     const_cast<XmlReadFunction *>(&read), XML_CHAR_ENCODING_NONE);
    if (!context) {
        if (error)
            *error = XmlErrorCapture::Prefixed(source, QStringLiteral("the parser could not be started"));
        return nullptr;
    }
    xmlCtxtUseOptions(context, SafeXmlParseOptions() | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    // After the options, which choose some of the tree builder's handlers themselves.
    KeepFilter filter;
    filter.keep = &keep;
    filter.tree = *context->sax;
    context->_private = &filter;
    context->sax->startElementNs = &StartElement;
    context->sax->endElementNs = &EndElement;
    context->sax->characters = &Characters;
    context->sax->ignorableWhitespace = &Blanks;
    context->sax->cdataBlock = &CData;
    context->sax->comment = &Comment;
    context->sax->processingInstruction = &Instruction;
    context->sax->reference = &Reference;
    xmlParseDocument(context);
    XmlDocPtr doc(context->myDoc);
    if (!context->wellFormed)
        doc.reset();
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return Checked(std::move(doc), capture, source, error);
}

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
