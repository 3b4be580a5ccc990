#include "zenfind/xml/xsl_transform.h"

#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <libexslt/exslt.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parserInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <mutex>

namespace {

class EngineMessages;
// libxslt's generic error handler is one for the whole process, while reports are also sent from
// a worker thread; it is set once (SetUpEngine) to a function that hands each message to the
// collector of the calling thread, and drops it when there is none.
thread_local EngineMessages *t_collector = nullptr;

// Collects what libxslt and libxml2 report while it is alive, instead of letting either print to
// standard error, and puts the previous handlers back afterwards. libxslt reports in printf pieces
// (one message may arrive in several calls), so the pieces are joined and split at line breaks.
class EngineMessages
{
public:
    EngineMessages()
        : m_outer(t_collector), m_xmlPrevious(xmlGenericError), m_xmlPreviousContext(xmlGenericErrorContext),
          m_structuredPrevious(xmlStructuredError), m_structuredPreviousContext(xmlStructuredErrorContext)
    {
        t_collector = this;
        // libxml2's handlers belong to the calling thread already.
        xmlSetGenericErrorFunc(this, &EngineMessages::OnText);
        xmlSetStructuredErrorFunc(this, &EngineMessages::OnStructured);
    }
    ~EngineMessages()
    {
        t_collector = m_outer;
        xmlSetGenericErrorFunc(m_xmlPreviousContext, m_xmlPrevious);
        xmlSetStructuredErrorFunc(m_structuredPreviousContext, m_structuredPrevious);
    }

    static void OnThreadText(void *, const char *format, ...)
    {
        EngineMessages *collector = t_collector;
        if (!collector)
            return;
        va_list args;
        va_start(args, format);
        char buffer[2048];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        collector->m_text += QString::fromUtf8(buffer);
    }
    EngineMessages(const EngineMessages &) = delete;
    EngineMessages &operator=(const EngineMessages &) = delete;

    static void OnText(void *self, const char *format, ...)
    {
        va_list args;
        va_start(args, format);
        char buffer[2048];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        static_cast<EngineMessages *>(self)->m_text += QString::fromUtf8(buffer);
    }
    static void OnStructured(void *self, xmlErrorPtr error)
    {
        if (!error || error->level == XML_ERR_WARNING)
            return;
        QString text = QString::fromUtf8(error->message ? error->message : "unknown error").trimmed();
        if (error->line > 0)
            text = QStringLiteral("line %1: %2").arg(error->line).arg(text);
        static_cast<EngineMessages *>(self)->m_text += text + QLatin1Char('\n');
    }

    // The collected messages, one per line, or the fallback when the engine said nothing.
    QString text(const QString &fallback) const
    {
        QStringList lines;
        for (const QString &line : m_text.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !lines.contains(trimmed))
                lines.append(trimmed);
        }
        return lines.isEmpty() ? fallback : lines.join(QLatin1Char('\n'));
    }

private:
    QString m_text;
    EngineMessages *m_outer;
    xmlGenericErrorFunc m_xmlPrevious;
    void *m_xmlPreviousContext;
    xmlStructuredErrorFunc m_structuredPrevious;
    void *m_structuredPreviousContext;
};

bool RefusesDocumentType(xmlDoc *doc)
{
    return doc && (doc->intSubset || doc->extSubset);
}

// Loads xsl:include, xsl:import and document() targets. libxslt's own loader parses with entity
// substitution and DTD loading, which lets a stylesheet pull a local file into its output through
// an external entity; this one uses the same safe options as every other reader, refuses documents
// with a DTD and anything that is not a local file. The dictionary is shared with the stylesheet
// as libxslt expects.
xmlDocPtr SafeDocLoader(const xmlChar *uri, xmlDictPtr dict, int, void *, xsltLoadType)
{
    if (!uri)
        return nullptr;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(uri));
    const QUrl url(text);
    if (!url.scheme().isEmpty() && url.scheme().size() > 1 && url.scheme() != QLatin1String("file")) {
        xsltGenericError(xsltGenericErrorContext, "refused to load %s: only local files may be read\n",
                         reinterpret_cast<const char *>(uri));
        return nullptr;
    }
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return nullptr;
    if (dict) {
        if (parser->dict)
            xmlDictFree(parser->dict);
        parser->dict = dict;
        xmlDictReference(dict);
    }
    xmlDocPtr doc = xmlCtxtReadFile(parser, reinterpret_cast<const char *>(uri), nullptr, SafeXmlParseOptions());
    xmlFreeParserCtxt(parser);
    if (RefusesDocumentType(doc)) {
        xsltGenericError(xsltGenericErrorContext, "refused to load %s: it declares a document type (DTD)\n",
                         reinterpret_cast<const char *>(uri));
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

xsltSecurityPrefsPtr NewSecurityPrefs()
{
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    if (!prefs)
        throw ZenError(ZenCode::OutOfMemory);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    return prefs;
}

// The process-wide parts of the engine's set-up: the safe loader, the default security for what
// happens while compiling (includes), and the EXSLT functions report authors use.
void SetUpEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xsltInit();
        xsltSetGenericErrorFunc(nullptr, &EngineMessages::OnThreadText);
        exsltRegisterAll();
        xsltSetLoaderFunc(&SafeDocLoader);
        xsltSetDefaultSecurityPrefs(NewSecurityPrefs());
    });
}

QString DecodeOutput(const xmlChar *bytes, int size, const xmlChar *encoding)
{
    const QByteArray raw(reinterpret_cast<const char *>(bytes), size);
    if (!encoding)
        return QString::fromUtf8(raw);
    const QByteArray name(reinterpret_cast<const char *>(encoding));
    QStringDecoder decoder(name.constData());
    if (decoder.isValid())
        return decoder.decode(raw);
    // An encoding Qt does not know: let libxml2, which wrote it, turn it back into UTF-8.
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.constData());
    if (!handler || !handler->input)
        return QString::fromUtf8(raw);
    xmlBufferPtr in = xmlBufferCreateStatic(const_cast<char *>(raw.constData()), size_t(raw.size()));
    xmlBufferPtr out = xmlBufferCreate();
    QString text;
    if (in && out && xmlCharEncInFunc(handler, out, in) >= 0)
        text = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(out)), xmlBufferLength(out));
    else
        text = QString::fromUtf8(raw);
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(handler);
    return text;
}

// A text is characters, not bytes: whatever encoding its XML declaration names, it reaches the
// parser as UTF-8, so the declaration is made to say so.
QByteArray TextBytes(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.startsWith("<?xml")) {
        const qsizetype end = bytes.indexOf("?>");
        const qsizetype encoding = end > 0 ? bytes.left(end).indexOf("encoding") : -1;
        if (end > 0 && encoding > 0 && encoding < end) {
            qsizetype open = encoding + 8;
            while (open < end && bytes.at(open) != '"' && bytes.at(open) != '\'')
                ++open;
            const qsizetype close = open < end ? bytes.indexOf(bytes.at(open), open + 1) : -1;
            if (close > open && close < end)
                bytes.replace(open + 1, close - open - 1, "UTF-8");
        }
    }
    return bytes;
}

QString NumberExpression(double value)
{
    // XPath 1.0 has no literals for these.
    if (std::isnan(value))
        return QStringLiteral("number('NaN')");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1 div 0") : QStringLiteral("-1 div 0");
    // Plain decimal notation: an exponent is not XPath 1.0.
    QString text = QString::number(value, 'f', 17);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// Clears the document-order numbers libxslt leaves in the elements of its source (every new
// processor numbers them all, for a fast document order), so XPath over a borrowed DOM that lives
// on and changes sorts by the tree and not by numbers that no longer hold.
void ClearDocumentOrder(xmlNode *top)
{
    // Iterative, so a deep tree cannot exhaust the stack.
    xmlNode *node = top;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (reinterpret_cast<ptrdiff_t>(node->content) < 0)
                node->content = nullptr;
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != top && !node->next)
            node = node->parent;
        if (node == top)
            break;
        node = node->next;
    }
}

} // namespace

XslTransform::XslTransform()
{
    SetUpEngine();
}

XslTransform::~XslTransform()
{
    if (m_processor)
        xsltFreeTransformContext(m_processor);
    if (m_template)
        xsltFreeStylesheet(m_template); // frees the stylesheet document with it
    if (m_securityPrefs)
        xsltFreeSecurityPrefs(static_cast<xsltSecurityPrefsPtr>(m_securityPrefs));
    if (m_borrowedSource && m_clearBorrowedOrder)
        ClearDocumentOrder(xmlDocGetRootElement(m_borrowedSource));
}

XmlDocPtr XslTransform::ParseText(const QByteArray &bytes, const QString &source, const QString &what)
{
    QString error;
    XmlDocPtr doc = ParseXmlSafely(bytes, source, &error);
    if (!doc)
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The %1 cannot be read: %2").arg(what, error));
    return doc;
}

XmlDocPtr XslTransform::ParseFile(const QString &path, const QString &what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("Cannot read the %1 \"%2\": %3.")
                                                  .arg(what, QDir::toNativeSeparators(path), file.errorString()));
    XmlDocPtr doc = ParseText(file.readAll(), QDir::toNativeSeparators(path), what);
    // The base for relative includes and document() calls.
    const QByteArray url = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (doc->URL)
        xmlFree(const_cast<xmlChar *>(doc->URL));
    doc->URL = xmlStrdup(XmlChars(url));
    return doc;
}

void XslTransform::RequireUnused() const
{
    if (m_used)
        throw ZenError(ZenCode::Unexpected, QStringLiteral("A transformation runs only once."));
}

void XslTransform::LoadSourceFromFile(const QString &path)
{
    RequireUnused();
    m_source = ParseFile(path, QStringLiteral("source document"));
    m_borrowedSource = nullptr;
}

void XslTransform::LoadStylesheetFromFile(const QString &path)
{
    RequireUnused();
    if (m_template)
        throw ZenError(ZenCode::Unexpected, QStringLiteral("The stylesheet is already compiled."));
    m_stylesheet = ParseFile(path, QStringLiteral("stylesheet"));
}

void XslTransform::LoadSourceFromText(const QString &text)
{
    RequireUnused();
    m_source = ParseText(TextBytes(text), QString(), QStringLiteral("source document"));
    m_borrowedSource = nullptr;
}

void XslTransform::UseSourceDocument(xmlDoc *document)
{
    RequireUnused();
    if (!document || !xmlDocGetRootElement(document))
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The source document is empty."));
    m_source.reset();
    m_borrowedSource = document;
    // Numbers someone else put there are theirs to keep.
    m_clearBorrowedOrder = reinterpret_cast<ptrdiff_t>(xmlDocGetRootElement(document)->content) >= 0;
}

void XslTransform::LoadStylesheetFromText(const QString &text)
{
    RequireUnused();
    if (m_template)
        throw ZenError(ZenCode::Unexpected, QStringLiteral("The stylesheet is already compiled."));
    m_stylesheet = ParseText(TextBytes(text), QString(), QStringLiteral("stylesheet"));
}

void XslTransform::AddExtensionFunction(const QByteArray &uri, const QByteArray &name, xmlXPathFunction function)
{
    m_functions.append(Function{uri, name, function});
    if (m_processor)
        xsltRegisterExtFunction(m_processor, XmlChars(m_functions.last().name), XmlChars(m_functions.last().uri),
                                function);
}

void XslTransform::SetExtensionData(void *data)
{
    m_extensionData = data;
}

void *XslTransform::ExtensionData(xmlXPathParserContextPtr ctxt)
{
    xsltTransformContextPtr transform = xsltXPathGetTransformContext(ctxt);
    auto *self = transform ? static_cast<XslTransform *>(transform->_private) : nullptr;
    return self ? self->m_extensionData : nullptr;
}

void XslTransform::FailTransform(xmlXPathParserContextPtr ctxt, const QString &message)
{
    xsltTransformContextPtr transform = xsltXPathGetTransformContext(ctxt);
    if (transform) {
        if (auto *self = static_cast<XslTransform *>(transform->_private); self && self->m_failure.isEmpty())
            self->m_failure = message;
        transform->state = XSLT_STATE_STOPPED;
    }
    if (ctxt)
        ctxt->error = XPATH_EXPR_ERROR;
}

void XslTransform::CreateProcessor()
{
    RequireUnused();
    if (m_processor)
        return;
    if (!m_template) {
        if (!m_stylesheet)
            throw ZenError(ZenCode::Unexpected, QStringLiteral("No stylesheet was loaded."));
        EngineMessages messages;
        xsltStylesheetPtr compiled = xsltParseStylesheetDoc(m_stylesheet.get());
        if (!compiled || compiled->errors > 0) {
            if (compiled) {
                compiled->doc = nullptr; // still ours
                xsltFreeStylesheet(compiled);
            }
            throw ZenError(ZenCode::Fail, QStringLiteral("The stylesheet cannot be compiled: %1")
                                              .arg(messages.text(QStringLiteral("it is not a valid XSLT stylesheet"))));
        }
        m_stylesheet.release(); // owned by the compiled stylesheet from now on
        m_template = compiled;
    }
    if (!Source())
        throw ZenError(ZenCode::Unexpected, QStringLiteral("No source document was loaded."));
    xsltTransformContextPtr processor = xsltNewTransformContext(m_template, Source());
    if (!processor)
        throw ZenError(ZenCode::OutOfMemory);
    m_processor = processor;
    DiagnosticLog::Log(QStringLiteral("Processor created"));

    auto *prefs = NewSecurityPrefs();
    m_securityPrefs = prefs;
    xsltSetCtxtSecurityPrefs(prefs, processor);
    processor->_private = this;
    for (const Function &f : std::as_const(m_functions))
        xsltRegisterExtFunction(processor, XmlChars(f.name), XmlChars(f.uri), f.function);
}

void XslTransform::AddParameter(const QString &name, qint32 value)
{
    CreateProcessor();
    EngineMessages messages;
    if (xsltEvalOneUserParam(m_processor, XmlChars(name.toUtf8()), XmlChars(QByteArray::number(value))) != 0)
        throw ZenError(ZenCode::Fail, QStringLiteral("The parameter \"%1\" cannot be set: %2")
                                          .arg(name, messages.text(QStringLiteral("refused by the processor"))));
}

void XslTransform::AddParameter(const QString &name, double value)
{
    CreateProcessor();
    EngineMessages messages;
    if (xsltEvalOneUserParam(m_processor, XmlChars(name.toUtf8()), XmlChars(NumberExpression(value).toUtf8())) != 0)
        throw ZenError(ZenCode::Fail, QStringLiteral("The parameter \"%1\" cannot be set: %2")
                                          .arg(name, messages.text(QStringLiteral("refused by the processor"))));
}

void XslTransform::AddParameter(const QString &name, const QString &value)
{
    CreateProcessor();
    EngineMessages messages;
    // Passed as a string value, never as an expression, so quotes in the text need no care.
    if (xsltQuoteOneUserParam(m_processor, XmlChars(name.toUtf8()), XmlChars(value.toUtf8())) != 0)
        throw ZenError(ZenCode::Fail, QStringLiteral("The parameter \"%1\" cannot be set: %2")
                                          .arg(name, messages.text(QStringLiteral("refused by the processor"))));
}

QString XslTransform::Transform()
{
    CreateProcessor();
    m_used = true;
    EngineMessages messages;
    xsltSetTransformErrorFunc(m_processor, &messages, &EngineMessages::OnText);
    XmlDocPtr result(xsltApplyStylesheetUser(m_template, Source(), nullptr, nullptr, nullptr, m_processor));
    xsltSetTransformErrorFunc(m_processor, nullptr, nullptr);
    if (!result || m_processor->state == XSLT_STATE_ERROR || m_processor->state == XSLT_STATE_STOPPED ||
        !m_failure.isEmpty()) {
        QString text = messages.text(QStringLiteral("the transformation failed"));
        if (!m_failure.isEmpty())
            text = m_failure;
        throw ZenError(ZenCode::Fail, QStringLiteral("The transformation failed: %1").arg(text));
    }
    xmlChar *bytes = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&bytes, &size, result.get(), m_template) != 0)
        throw ZenError(ZenCode::Fail, QStringLiteral("The transformation's output cannot be written: %1")
                                          .arg(messages.text(QStringLiteral("serialisation failed"))));
    const xmlChar *encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, m_template, encoding);
    const QString text = bytes ? DecodeOutput(bytes, size, encoding) : QString();
    xmlFree(bytes);
    return text;
}
