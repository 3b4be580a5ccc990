#pragma once

#include "zenfind/xml/xml_ptr.h"
#include "zenfind/zenfind_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <libxml/xpath.h>

struct _xsltStylesheet;
struct _xsltTransformContext;

// What one run may take before it is stopped with an error; zero means no bound of that kind. The
// cancel flag is looked at while the run goes on, from a watchdog beside it, so a template that
// never ends still stops within a moment of being asked.
struct XslLimits
{
    const std::atomic<bool> *cancel = nullptr;
    int seconds = 0;
    qint64 memoryBytes = 0; // growth of the process's resident memory during the run
    int depth = 0;          // nested template calls; zero keeps the engine's own bound
};

// Runs one XSLT 1.0 stylesheet over one source document with named top-level parameters and
// returns the output as text. One object per run: the processor it builds is used up by the
// transform. Every document it reads — source, stylesheet, included stylesheets and document()
// targets — is parsed with the safe options (no network, no entity substitution, no DTD). A
// stylesheet reads only its source file and regular files under its own file's folder (a stylesheet
// given as text reads none); any other read fails the run with the refused path. It never writes
// files, creates folders or touches the network. Errors are ZenError with libxslt's and libxml2's
// own messages; nothing goes to standard error.
class ZENFIND_EXPORT XslTransform
{
public:
    XslTransform();
    ~XslTransform();
    XslTransform(const XslTransform &) = delete;
    XslTransform &operator=(const XslTransform &) = delete;

    // A document that is not well-formed (or declares a DTD) raises InvalidArg; an unreadable file
    // FileNotFound. Relative includes of a stylesheet file resolve against the file's folder.
    void LoadSourceFromFile(const QString &path);
    void LoadStylesheetFromFile(const QString &path);
    void LoadSourceFromText(const QString &text);
    void LoadStylesheetFromText(const QString &text);
    // Runs over a document the caller already holds, without copying it; the caller keeps it alive
    // and unchanged until the transformation is done. The document is left as it was found.
    void UseSourceDocument(xmlDoc *document);

    // Top-level parameters, in the empty namespace; they arrive as numbers and strings. The first
    // call compiles the stylesheet and creates the processor, so source and stylesheet must be
    // loaded before.
    void AddParameter(const QString &name, qint32 value);
    void AddParameter(const QString &name, double value);
    void AddParameter(const QString &name, const QString &value);

    // Extension functions the stylesheet calls (namespace URI, local name). `data` is handed to
    // every call through ExtensionData(). Register them before the first AddParameter/Transform.
    void AddExtensionFunction(const QByteArray &uri, const QByteArray &name, xmlXPathFunction function);
    void SetExtensionData(void *data);
    static void *ExtensionData(xmlXPathParserContextPtr ctxt);
    // Makes the running transform fail with this message (from inside an extension function).
    static void FailTransform(xmlXPathParserContextPtr ctxt, const QString &message);

    // Bounds for Transform(); set before it.
    void SetLimits(const XslLimits &limits) { m_limits = limits; }

    // Runs the processor (creating it first when no parameter was added) and returns the output,
    // decoded from the encoding the stylesheet declares. A failed run raises Fail with the engine's
    // messages; a run that ran out of memory or went past a limit is a failure too, never a result;
    // a cancelled one raises Abort.
    QString Transform();
    // The output method the compiled stylesheet declares ("html", "xml", "text"; empty when none).
    QString OutputMethod() const;

    // Whether the running stylesheet may read this file (a path or a file: URL); used by the
    // engine's loader and its security hooks.
    bool MayRead(const QString &path) const;
    // Keeps the first path refused, for the run's error.
    void NoteRefused(const QString &path) const;

private:
    void CreateProcessor();
    void RequireUnused() const;
    static XmlDocPtr ParseText(const QByteArray &bytes, const QString &source, const QString &what);
    static XmlDocPtr ParseFile(const QString &path, const QString &what);

    struct Function
    {
        QByteArray uri;
        QByteArray name;
        xmlXPathFunction function;
    };

    // Fields in the order the processor needs them: processor, compiled stylesheet, documents.
    _xsltTransformContext *m_processor = nullptr;
    _xsltStylesheet *m_template = nullptr;
    XmlDocPtr m_source;
    xmlDoc *m_borrowedSource = nullptr; // not owned
    bool m_clearBorrowedOrder = false;
    xmlDoc *Source() const { return m_source ? m_source.get() : m_borrowedSource; }
    XmlDocPtr m_stylesheet; // owned until compiled; the compiled stylesheet then owns it
    void *m_securityPrefs = nullptr;
    QList<Function> m_functions;
    void *m_extensionData = nullptr;
    QString m_failure; // set by FailTransform, reported by Transform
    bool m_used = false;
    XslLimits m_limits;
    QString m_sourceFile;       // canonical; empty for a text or borrowed source
    QString m_stylesheetFolder; // canonical, with a closing "/"; empty for a text stylesheet
    mutable QString m_refused;  // the first read refused
    QString RefusedText() const;
};
