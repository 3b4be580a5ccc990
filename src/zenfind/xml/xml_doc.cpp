#include "zenfind/xml/xml_doc.h"

#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/c_numeric_scope.h"
#include "zenfind/xml/xml_error_capture.h"
#include "zenfind/xml/xml_text_rules.h"

#include <QCryptographicHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libxml/xmlsave.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::shared_ptr<xmlDoc> Share(XmlDocPtr doc)
{
    return std::shared_ptr<xmlDoc>(doc.release(), XmlDocDeleter());
}

std::shared_ptr<xmlDoc> NewEmptyDocument()
{
    xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc)
        throw ZenError(ZenCode::OutOfMemory);
    return std::shared_ptr<xmlDoc>(doc, XmlDocDeleter());
}

QByteArray Utf8(const QString &s)
{
    return s.toUtf8();
}

// Serialises a whole document as UTF-8 with an XML declaration, indented where the tree has no
// mixed content (libxml2 leaves elements with text children alone, so descriptions are unchanged).
QByteArray Serialise(xmlDoc *doc)
{
    xmlChar *mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "UTF-8", 1);
    if (!mem)
        throw ZenError(ZenCode::OutOfMemory, QStringLiteral("The plan could not be turned into XML text."));
    QByteArray bytes(reinterpret_cast<const char *>(mem), size);
    xmlFree(mem);
    return bytes;
}

QString KindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

[[noreturn]] void RefuseNonRegular(const QString &shown, mode_t mode)
{
    throw ZenError(ZenCode::InvalidArg,
                   QStringLiteral("\"%1\" cannot be opened as a plan: it is %2, not a regular file.")
                       .arg(shown, KindOfFile(mode)));
}

struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The document element must be the one asked for.
void RequireDocumentElement(xmlDoc *doc, const QString &shown, const QByteArray &wanted)
{
    if (wanted.isEmpty())
        return;
    const xmlNode *root = xmlDocGetRootElement(doc);
    const QString found = root ? FromXmlChars(root->name) : QString();
    if (found != QLatin1String(wanted))
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("\"%1\" is not a Zentora plan: its document element is <%2>, not <%3>.")
                           .arg(shown, found, QLatin1String(wanted)));
}

bool IsElementNamed(xmlNode *node, const QByteArray &name)
{
    return node && node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name.constData()) == 0;
}

} // namespace

XmlDoc::XmlDoc() = default;
XmlDoc::~XmlDoc() = default;

void XmlDoc::CreateNew()
{
    m_doc = NewEmptyDocument();
}

void XmlDoc::Load(const QString &path)
{
    Load(path, XmlLoadControl());
}

void XmlDoc::Load(const QString &path, const XmlLoadControl &control)
{
    GetDocument(false);
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray name = QFile::encodeName(path);
    auto cannot = [&](const char *what, int error) {
        // The previous content stays: nothing has been replaced yet.
        return ZenError(ZenCode::FileNotFound,
                        QStringLiteral("Cannot %1 \"%2\": %3.")
                            .arg(QLatin1String(what), shown, QString::fromLocal8Bit(std::strerror(error))));
    };
    // Look before opening: opening a named pipe waits for a writer, and a device never ends.
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        throw cannot("open", errno);
    if (!S_ISREG(info.st_mode))
        RefuseNonRegular(shown, info.st_mode);
    FileDescriptor file;
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0)
        throw cannot("open", errno);
    // The name may have been pointed elsewhere in between; what counts is what was opened.
    if (::fstat(file.fd, &info) != 0)
        throw cannot("read", errno);
    if (!S_ISREG(info.st_mode))
        RefuseNonRegular(shown, info.st_mode);
    const qint64 total = info.st_size;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (control.record)
        control.record->modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    if (control.maxBytes >= 0 && total > control.maxBytes)
        throw ZenError(ZenCode::OutOfMemory,
                       QStringLiteral("\"%1\" is %2 (%3 bytes), more than the %4 (%5 bytes) a plan may have.")
                           .arg(shown, QLocale::c().formattedDataSize(total), QString::number(total),
                                QLocale::c().formattedDataSize(control.maxBytes), QString::number(control.maxBytes)));

    qint64 done = 0;
    int readError = 0;
    bool cancelled = false;
    bool tooLarge = false;
    const XmlReadFunction read = [&](char *buffer, int size) -> int {
        // Small pieces, so that progress and Cancel are heard all through a parse that is slow in
        // the middle of the file, not only at its start.
        constexpr int kPiece = 16 * 1024;
        ssize_t n;
        do {
            n = ::read(file.fd, buffer, size_t(std::min(size, kPiece)));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            readError = errno;
            return -1;
        }
        done += n;
        if (control.record && n > 0)
            hash.addData(QByteArrayView(buffer, n));
        if (control.maxBytes >= 0 && done > control.maxBytes) { // it grew while being read
            tooLarge = true;
            return -1;
        }
        if (control.progress && !control.progress(done, std::max(total, done))) {
            cancelled = true;
            return -1;
        }
        return int(n);
    };
    QString error;
    XmlDocPtr doc = ParseXmlSafely(read, QString(), &error, control.keep);
    if (cancelled)
        throw ZenError(ZenCode::Abort, QStringLiteral("Opening was cancelled."));
    if (readError)
        throw cannot("read", readError);
    if (tooLarge)
        throw ZenError(ZenCode::OutOfMemory,
                       QStringLiteral("\"%1\" grew beyond the %2 a plan may have while it was read.")
                           .arg(shown, QLocale::c().formattedDataSize(control.maxBytes)));
    if (!doc)
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("\"%1\" is not a readable plan: %2").arg(shown, error));
    RequireDocumentElement(doc.get(), shown, control.documentElement);
    if (control.record) {
        control.record->size = done;
        control.record->sha256 = hash.result();
    }
    m_doc = Share(std::move(doc));
}

void XmlDoc::LoadBytes(const QByteArray &bytes, const QString &shown, const XmlLoadControl &control)
{
    GetDocument(false);
    QString error;
    XmlDocPtr doc = ParseXmlSafely(bytes, QString(), &error);
    if (!doc)
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("\"%1\" is not a readable plan: %2").arg(shown, error));
    RequireDocumentElement(doc.get(), shown, control.documentElement);
    m_doc = Share(std::move(doc));
}

void XmlDoc::Save(const QString &path)
{
    DurableFile file(path);
    file.WriteTemporary(GetXmlBytes());
    file.Replace();
}

void XmlDoc::InitCounters() {}

void XmlDoc::LoadXml(const QString &text)
{
    // Pasted and imported text comes from anywhere: the characters no plan may hold become spaces
    // here rather than making the paste fail.
    XmlDocPtr doc = ParseXmlSafely(Utf8(XmlTextRules::Cleaned(text)), QString(), nullptr);
    m_doc = doc ? Share(std::move(doc)) : NewEmptyDocument();
}

void XmlDoc::LoadXmlChecked(const QString &text, const QString &source)
{
    QString error;
    XmlDocPtr doc = ParseXmlSafely(Utf8(XmlTextRules::Cleaned(text)), source, &error);
    if (!doc)
        throw ZenError(ZenCode::Fail, error);
    m_doc = Share(std::move(doc));
}

QString XmlDoc::GetXml()
{
    return QString::fromUtf8(GetXmlBytes());
}

QByteArray XmlDoc::GetXmlBytes()
{
    return Serialise(GetDocument(false));
}

xmlDoc *XmlDoc::GetDocument(bool createRoot)
{
    if (!m_doc)
        m_doc = NewEmptyDocument();
    if (createRoot && !m_doc->children) {
        xmlNode *root = xmlNewDocNode(m_doc.get(), nullptr, BAD_CAST "ROOT", nullptr);
        if (!root)
            throw ZenError(ZenCode::OutOfMemory);
        xmlDocSetRootElement(m_doc.get(), root);
    }
    return m_doc.get();
}

XmlNode XmlDoc::GetFirstNode()
{
    // The document element rather than a prolog node: files written by other tools may start with
    // a comment or processing instruction, and category 0 always means the ROOT element.
    return xmlDocGetRootElement(GetDocument(true));
}

XmlNode XmlDoc::GetDocumentElement()
{
    return xmlDocGetRootElement(GetDocument(true));
}

QString XmlDoc::ReadXmlText(const QString &path)
{
    XmlDoc doc;
    doc.Load(path);
    return doc.GetXml();
}

void XmlDoc::WriteXmlText(const QString &path, const QString &text)
{
    XmlDoc doc;
    doc.LoadXmlChecked(text, QDir::toNativeSeparators(path));
    doc.Save(path);
}

void XmlDoc::RequireNode(XmlNode node, const char *what) const
{
    if (!node)
        throw ZenError(ZenCode::Pointer,
                       QStringLiteral("The plan has no %1 element where one is needed.").arg(QLatin1String(what)));
}

QVariant XmlDoc::GetAttribute(XmlNode node, const QString &name) const
{
    RequireNode(node, "such");
    const QByteArray n = Utf8(name);
    xmlAttr *attr = xmlHasProp(node, XmlChars(n));
    if (!attr)
        return QVariant();
    xmlChar *value = xmlNodeListGetString(node->doc, attr->children, 1);
    QString text = FromXmlChars(value);
    xmlFree(value);
    return QVariant(text);
}

QString XmlDoc::GetAttributeText(XmlNode node, const QString &name) const
{
    RequireNode(node, "such");
    const QByteArray n = Utf8(name);
    xmlChar *value = xmlGetProp(node, XmlChars(n));
    QString text = FromXmlChars(value);
    if (value)
        xmlFree(value);
    return text;
}

bool XmlDoc::HasAttribute(XmlNode node, const QString &name) const
{
    RequireNode(node, "such");
    return xmlHasProp(node, XmlChars(Utf8(name))) != nullptr;
}

void XmlDoc::SetAttribute(XmlNode node, const QString &name, const QVariant &value)
{
    RequireNode(node, "such");
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        text = QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    default:
        // Every text of a plan comes through here: one that the file could not hold would make
        // the saved plan unreadable.
        text = XmlTextRules::Cleaned(value.toString());
        break;
    }
    // xmlSetProp overwrites an existing attribute in place and appends a new one at the end,
    // and stores the text as it is (escaping happens when it is written out).
    if (!xmlSetProp(node, XmlChars(Utf8(name)), XmlChars(Utf8(text))))
        throw ZenError(ZenCode::OutOfMemory);
}

void XmlDoc::RemoveAttribute(XmlNode node, const QString &name)
{
    RequireNode(node, "such");
    if (xmlAttr *attr = xmlHasProp(node, XmlChars(Utf8(name))))
        xmlRemoveProp(attr);
}

XmlNode XmlDoc::GetChild(XmlNode node, const QString &name) const
{
    RequireNode(node, "parent");
    const QByteArray n = Utf8(name);
    for (xmlNode *c = node->children; c; c = c->next)
        if (IsElementNamed(c, n))
            return c;
    return nullptr;
}

XmlNode XmlDoc::GetOrCreateChild(XmlNode node, const QString &name)
{
    if (XmlNode child = GetChild(node, name))
        return child;
    return AppendChild(node, CreateElement(name));
}

QString XmlDoc::GetChildText(XmlNode node, const QString &name)
{
    QString text = GetText(GetOrCreateChild(node, name));
    // Stored text has LF line breaks; callers (editors, reports) expect CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void XmlDoc::SetChildText(XmlNode node, const QString &name, const QString &text)
{
    // Kept with LF only, so that reading (which turns LF into CR LF) gives back what was written
    // instead of doubling carriage returns on every round trip.
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SetText(GetOrCreateChild(node, name), stored);
}

XmlNode XmlDoc::GetOrCreateSection(const QString &name)
{
    return GetOrCreateChild(GetDocumentElement(), name);
}

XmlNode XmlDoc::SelectNode(XmlNode context, const QString &xpath)
{
    const XmlNodeList nodes = SelectNodes(context, xpath);
    return nodes.isEmpty() ? nullptr : nodes.first();
}

XmlNodeList XmlDoc::SelectNodes(XmlNode context, const QString &xpath)
{
    xmlDoc *doc = GetDocument(true);
    XmlErrorCapture capture;
    XmlXPathContextPtr ctx(xmlXPathNewContext(doc));
    if (!ctx)
        throw ZenError(ZenCode::OutOfMemory);
    RegisterXPathNamespaces(ctx.get());
    ctx->node = context ? context : reinterpret_cast<xmlNode *>(doc);
    const CNumericScope numbers;
    XmlXPathObjectPtr result(xmlXPathEvalExpression(XmlChars(Utf8(xpath)), ctx.get()));
    if (!result)
        throw ZenError(ZenCode::Fail, QStringLiteral("The selection \"%1\" failed: %2")
                                          .arg(xpath, capture.message(QStringLiteral("invalid XPath expression"))));
    XmlNodeList nodes;
    if (result->type == XPATH_NODESET && result->nodesetval) {
        nodes.reserve(result->nodesetval->nodeNr);
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.append(result->nodesetval->nodeTab[i]);
    }
    return nodes;
}

void XmlDoc::RegisterXPathNamespaces(xmlXPathContext *) const {}

XmlNodeList XmlDoc::ChildElements(XmlNode node, const QString &name)
{
    XmlNodeList list;
    if (!node)
        return list;
    const QByteArray n = Utf8(name);
    for (xmlNode *c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE &&
            (n.isEmpty() || std::strcmp(reinterpret_cast<const char *>(c->name), n.constData()) == 0))
            list.append(c);
    return list;
}

XmlNodeList XmlDoc::DescendantElements(XmlNode node, const QString &name)
{
    XmlNodeList list;
    if (!node)
        return list;
    const QByteArray n = Utf8(name);
    // Iterative pre-order walk: document order, no recursion depth limit.
    xmlNode *c = node->children;
    while (c) {
        if (c->type == XML_ELEMENT_NODE) {
            if (std::strcmp(reinterpret_cast<const char *>(c->name), n.constData()) == 0)
                list.append(c);
            if (c->children) {
                c = c->children;
                continue;
            }
        }
        while (c && !c->next && c != node)
            c = c->parent;
        if (!c || c == node)
            break;
        c = c->next;
    }
    return list;
}

bool XmlDoc::IsElement(XmlNode node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

void XmlDoc::RemoveChildren(XmlNode node)
{
    RequireNode(node, "parent");
    while (xmlNode *c = node->children) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
}

int XmlDoc::MaxId(const QString &kind)
{
    int best = 0;
    const XmlNodeList nodes = DescendantElements(reinterpret_cast<xmlNode *>(GetDocument(true)), kind);
    for (xmlNode *n : nodes) {
        xmlChar *v = xmlGetProp(n, BAD_CAST "ID");
        if (!v)
            continue;
        const QString text = FromXmlChars(v);
        xmlFree(v);
        bool ok = false;
        const int id = text.trimmed().toInt(&ok);
        if (!ok)
            throw ZenError(ZenCode::TypeMismatch,
                           QStringLiteral("The ID attribute of a %1 element holds \"%2\", which is not a whole number.")
                               .arg(kind, text));
        best = std::max(best, id);
    }
    return best;
}

XmlNode XmlDoc::CreateElement(const QString &name)
{
    xmlNode *node = xmlNewDocNode(GetDocument(false), nullptr, XmlChars(Utf8(name)), nullptr);
    if (!node)
        throw ZenError(ZenCode::OutOfMemory);
    return node;
}

XmlNode XmlDoc::AppendChild(XmlNode parent, XmlNode child)
{
    RequireNode(parent, "parent");
    RequireNode(child, "child");
    xmlUnlinkNode(child);
    return xmlAddChild(parent, child);
}

XmlNode XmlDoc::InsertBefore(XmlNode parent, XmlNode child, XmlNode ref)
{
    if (!ref)
        return AppendChild(parent, child);
    RequireNode(child, "child");
    if (ref == child)
        return child;
    xmlUnlinkNode(child);
    return xmlAddPrevSibling(ref, child);
}

void XmlDoc::RemoveNode(XmlNode node)
{
    RequireNode(node, "such");
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

QString XmlDoc::NodeName(XmlNode node)
{
    return node ? FromXmlChars(node->name) : QString();
}

QString XmlDoc::GetText(XmlNode node)
{
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("The plan has no element where one is needed."));
    xmlChar *content = xmlNodeGetContent(node);
    QString text = FromXmlChars(content);
    if (content)
        xmlFree(content);
    return text;
}

void XmlDoc::SetText(XmlNode node, const QString &text)
{
    RequireNode(node, "such");
    // Not xmlNodeSetContent with the text: it would read "&name;" as an entity reference.
    xmlNodeSetContent(node, nullptr);
    if (!text.isEmpty()) {
        const QByteArray utf8 = Utf8(XmlTextRules::Cleaned(text));
        xmlNode *t = xmlNewDocTextLen(node->doc, XmlChars(utf8), int(utf8.size()));
        if (!t)
            throw ZenError(ZenCode::OutOfMemory);
        xmlAddChild(node, t);
    }
}

QString XmlDoc::NodeXml(XmlNode node) const
{
    RequireNode(node, "such");
    xmlBuffer *buffer = xmlBufferCreate();
    if (!buffer)
        throw ZenError(ZenCode::OutOfMemory);
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}

XmlNode XmlDoc::ImportNode(XmlNode foreign)
{
    RequireNode(foreign, "such");
    xmlNode *copy = xmlDocCopyNode(foreign, GetDocument(false), 1);
    if (!copy)
        throw ZenError(ZenCode::OutOfMemory);
    return copy;
}
