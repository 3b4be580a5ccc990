#include "zenfind/xml/xsl_transform.h"

#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/c_numeric_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <libexslt/exslt.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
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
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class EngineMessages;
// The run whose stylesheet is being compiled or applied on this thread: the loader and the security
// hooks are process-wide, so they ask it what may be read.
thread_local const XslTransform *t_reader = nullptr;

class ReaderScope
{
public:
    explicit ReaderScope(const XslTransform *reader) : m_outer(t_reader) { t_reader = reader; }
    ~ReaderScope() { t_reader = m_outer; }
    ReaderScope(const ReaderScope &) = delete;
    ReaderScope &operator=(const ReaderScope &) = delete;

private:
    const XslTransform *m_outer;
};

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
        if (error->code == XML_ERR_NO_MEMORY)
            static_cast<EngineMessages *>(self)->m_outOfMemory = true;
        QString text = QString::fromUtf8(error->message ? error->message : "unknown error").trimmed();
        if (error->line > 0)
            text = QStringLiteral("line %1: %2").arg(error->line).arg(text);
        static_cast<EngineMessages *>(self)->m_text += text + QLatin1Char('\n');
    }

    // A step ran out of memory: whatever the run produced after that is not the template's result.
    bool outOfMemory() const
    {
        return m_outOfMemory || m_text.contains(QLatin1String("Memory allocation failed")) ||
               m_text.contains(QLatin1String("malloc failed"));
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
    bool m_outOfMemory = false;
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

// The local file a loader URI names: a file: URL, or a path (libxslt escapes the ones it builds
// against a base); empty for anything else, the network above all.
QString LocalPathOf(const char *uri)
{
    const QString text = QString::fromUtf8(uri);
    const QUrl url(text);
    if (url.scheme() == QLatin1String("file"))
        return url.toLocalFile();
    if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return QString();
    if (!text.contains(QLatin1Char('%')) || QFileInfo::exists(text))
        return text;
    char *unescaped = xmlURIUnescapeString(uri, 0, nullptr);
    const QString path = unescaped ? QString::fromUtf8(unescaped) : text;
    xmlFree(unescaped);
    return path;
}

// The security hook for reading files: asked by libxslt before document() and includes load.
int MayReadFile(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char *value)
{
    if (!value || !t_reader)
        return 0;
    const QString path = LocalPathOf(value);
    if (!path.isEmpty() && t_reader->MayRead(path))
        return 1;
    t_reader->NoteRefused(path.isEmpty() ? QString::fromUtf8(value) : path);
    return 0;
}

// Loads xsl:include, xsl:import and document() targets. libxslt's own loader parses with entity
// substitution and DTD loading, which lets a stylesheet pull a local file into its output through
// an external entity; this one uses the same safe options as every other reader, refuses documents
// with a DTD, anything that is not a regular local file (a FIFO would block the run for good) and
// any file the running stylesheet may not read. The dictionary is shared with the stylesheet as
// libxslt expects.
xmlDocPtr SafeDocLoader(const xmlChar *uri, xmlDictPtr dict, int, void *, xsltLoadType)
{
    if (!uri)
        return nullptr;
    const char *name = reinterpret_cast<const char *>(uri);
    const QString path = LocalPathOf(name);
    if (path.isEmpty()) {
        xsltGenericError(xsltGenericErrorContext, "refused to load %s: only local files may be read\n", name);
        return nullptr;
    }
    if (!t_reader || !t_reader->MayRead(path)) {
        if (t_reader)
            t_reader->NoteRefused(path);
        xsltGenericError(xsltGenericErrorContext,
                         "refused to read %s: a template reads only its plan and the files in its own folder\n",
                         path.toUtf8().constData());
        return nullptr;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) {
        xsltGenericError(xsltGenericErrorContext, "cannot read %s\n", path.toUtf8().constData());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return nullptr;
    if (dict) {
        if (parser->dict)
            xmlDictFree(parser->dict);
        parser->dict = dict;
        xmlDictReference(dict);
    }
    // Named by the URI it was asked for, the base of its own relative references.
    xmlDocPtr doc =
        xmlCtxtReadMemory(parser, bytes.constData(), int(bytes.size()), name, nullptr, SafeXmlParseOptions());
    xmlFreeParserCtxt(parser);
    if (RefusesDocumentType(doc)) {
        xsltGenericError(xsltGenericErrorContext, "refused to load %s: it declares a document type (DTD)\n", name);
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
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, &MayReadFile);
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

// The process's resident memory in bytes; 0 when the system does not tell.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * qint64(sysconf(_SC_PAGESIZE)) : 0;
}

// Beside a running transformation: looks at the cancel flag, the clock and the memory every few
// milliseconds and stops the processor when one of them says so. libxslt looks at its state between
// instructions and the XPath engine at its operation limit between steps, so both are set; they are
// single words the running thread reads, written here without a lock.
class Watchdog
{
public:
    enum Reason { None, Cancelled, Time, Memory };

    Watchdog(xsltTransformContextPtr processor, const XslLimits &limits) : m_processor(processor), m_limits(limits)
    {
        if (!m_limits.cancel && m_limits.seconds <= 0 && m_limits.memoryBytes <= 0)
            return;
        m_startMemory = ResidentBytes();
        m_thread = std::thread([this] { Watch(); });
    }
    ~Watchdog()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    Reason reason() const { return m_reason.load(); }

private:
    void Watch()
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; })) {
            Reason reason = None;
            if (m_limits.cancel && m_limits.cancel->load())
                reason = Cancelled;
            else if (m_limits.seconds > 0 &&
                     std::chrono::steady_clock::now() - start >= std::chrono::seconds(m_limits.seconds))
                reason = Time;
            else if (m_limits.memoryBytes > 0 && ResidentBytes() - m_startMemory > m_limits.memoryBytes)
                reason = Memory;
            if (reason != None) {
                m_reason = reason;
                Stop();
                return;
            }
        }
    }
    void Stop()
    {
        std::atomic_ref<xsltTransformState>(m_processor->state).store(XSLT_STATE_STOPPED);
        std::atomic_ref<unsigned long>(m_processor->opLimit).store(1);
        if (m_processor->xpathCtxt)
            std::atomic_ref<unsigned long>(m_processor->xpathCtxt->opLimit).store(1);
    }

    xsltTransformContextPtr m_processor;
    XslLimits m_limits;
    qint64 m_startMemory = 0;
    std::atomic<Reason> m_reason{None};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

QString Canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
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
    m_sourceFile = Canonical(path);
}

void XslTransform::LoadStylesheetFromFile(const QString &path)
{
    RequireUnused();
    if (m_template)
        throw ZenError(ZenCode::Unexpected, QStringLiteral("The stylesheet is already compiled."));
    m_stylesheet = ParseFile(path, QStringLiteral("stylesheet"));
    const QString folder = QFileInfo(Canonical(path)).absolutePath();
    m_stylesheetFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void XslTransform::LoadSourceFromText(const QString &text)
{
    RequireUnused();
    m_source = ParseText(TextBytes(text), QString(), QStringLiteral("source document"));
    m_borrowedSource = nullptr;
    m_sourceFile.clear();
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
    m_stylesheetFolder.clear();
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
        const ReaderScope reader(this);
        xsltStylesheetPtr compiled = xsltParseStylesheetDoc(m_stylesheet.get());
        if (!compiled || compiled->errors > 0) {
            if (compiled) {
                compiled->doc = nullptr; // still ours
                xsltFreeStylesheet(compiled);
            }
            if (!m_refused.isEmpty())
                throw ZenError(ZenCode::Fail, RefusedText());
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
    if (m_limits.depth > 0)
        processor->maxTemplateDepth = m_limits.depth;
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
    if (m_limits.depth > 0)
        m_processor->maxTemplateDepth = m_limits.depth;
    EngineMessages messages;
    const ReaderScope reader(this);
    xsltSetTransformErrorFunc(m_processor, &messages, &EngineMessages::OnText);
    Watchdog::Reason stopped = Watchdog::None;
    XmlDocPtr result;
    {
        const CNumericScope numbers;
        const Watchdog watchdog(m_processor, m_limits);
        result.reset(xsltApplyStylesheetUser(m_template, Source(), nullptr, nullptr, nullptr, m_processor));
        stopped = watchdog.reason();
    }
    xsltSetTransformErrorFunc(m_processor, nullptr, nullptr);
    switch (stopped) {
    case Watchdog::Cancelled:
        throw ZenError(ZenCode::Abort, QStringLiteral("The transformation was cancelled."));
    case Watchdog::Time:
        throw ZenError(ZenCode::Fail,
                       QStringLiteral("The transformation was stopped: it ran longer than its limit of %1 s.")
                           .arg(m_limits.seconds));
    case Watchdog::Memory:
        throw ZenError(ZenCode::OutOfMemory,
                       QStringLiteral("The transformation was stopped: it needed more than its limit of %1 of memory.")
                           .arg(QLocale::c().formattedDataSize(m_limits.memoryBytes)));
    case Watchdog::None:
        break;
    }
    if (!m_refused.isEmpty())
        throw ZenError(ZenCode::Fail, RefusedText());
    if (messages.outOfMemory())
        throw ZenError(ZenCode::OutOfMemory, QStringLiteral("The transformation ran out of memory: %1")
                                                 .arg(messages.text(QStringLiteral("an allocation failed"))));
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

QString XslTransform::OutputMethod() const
{
    if (!m_template)
        return QString();
    const xmlChar *method = nullptr;
    XSLT_GET_IMPORT_PTR(method, m_template, method);
    return method ? QString::fromUtf8(reinterpret_cast<const char *>(method)) : QString();
}

void XslTransform::NoteRefused(const QString &path) const
{
    if (m_refused.isEmpty())
        m_refused = path;
}

QString XslTransform::RefusedText() const
{
    return QStringLiteral("The template may not read \"%1\": a template reads only the plan it reports on and the "
                          "files in its own folder.")
        .arg(QDir::toNativeSeparators(m_refused));
}

bool XslTransform::MayRead(const QString &path) const
{
    const QString local = path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
    const QString canonical = Canonical(local);
    if (canonical.isEmpty())
        return false;
    struct stat info;
    if (::stat(QFile::encodeName(canonical).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!m_sourceFile.isEmpty() && canonical == m_sourceFile)
        return true;
    return !m_stylesheetFolder.isEmpty() && canonical.startsWith(m_stylesheetFolder);
}
