/*
 * Keeps a plan as a libxml2 tree and covers loading, querying, editing, saving and undoing it. The
 * loaders parse into a separate document and pass it to Adopt, which swaps it in whole. Edits of
 * the tree go through LinkNode, UnlinkNode and ChangeAttribute, which add them to the running
 * recording and tell the observers; a change made with libxml2 directly would be missing from
 * both. Reverse plays a recording backwards through the same three, which yields the recording for
 * the opposite step. Nodes are plain pointers, so after a removal it matters who holds them: a
 * recording, the kept list or nobody.
 */
#include "zenfind/xml/xml_doc.h"

#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/numeric_locale_scope.h"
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

XmlDocPtr NewEmptyDocument()
{
    xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc)
        throw ZenError(ZenCode::OutOfMemory);
    return XmlDocPtr(doc);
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

// Closes the file on every way out of Load, including its many throws. The value -1 means that
// nothing is open.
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
    // An empty name turns the check off. A document without a root gives an empty found name, so
    // it is refused like one with the wrong root.
    if (wanted.isEmpty())
        return;
    const xmlNode *root = xmlDocGetRootElement(doc);
    const QString found = root ? FromXmlChars(root->name) : QString();
    if (found != QLatin1String(wanted))
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("\"%1\" is not a Zentora plan: its document element is <%2>, not <%3>.")
                           .arg(shown, found, QLatin1String(wanted)));
}

// Compares node->name, which libxml2 keeps without a namespace prefix, so elements match by local
// name alone.
bool IsElementNamed(xmlNode *node, const QByteArray &name)
{
    return node && node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name.constData()) == 0;
}

} // namespace

// One document with what is kept beside its tree; shared by every XmlDoc (and edit group) that
// refers to it.
struct XmlDocShared
{
    XmlDocPtr doc;
    std::vector<std::unique_ptr<XmlDocObserver>> observers;
    // Not owned: the group belongs to whoever called BeginRecording and must stay at its address
    // until EndRecording.
    XmlEditGroup *recording = nullptr;
    // A nesting count, not a flag: the kept nodes are freed when it comes back to zero.
    int keepRemoved = 0;
    std::vector<xmlNode *> kept; // removed outside a recording while keeping

    explicit XmlDocShared(XmlDocPtr d) : doc(std::move(d)) {}
    // The body runs before the members are destroyed, so doc is still alive here. It has to be,
    // because xmlFreeNode consults the dictionary of the node's document to tell which strings it
    // may free.
    ~XmlDocShared()
    {
        for (xmlNode *n : kept)
            xmlFreeNode(n);
        observers.clear();
    }
};

XmlDoc::XmlDoc() = default;
XmlDoc::~XmlDoc() = default;

void XmlDoc::CreateNew()
{
    Adopt(NewEmptyDocument());
}

// Starts a new shared record, so observers, a recording and kept nodes of the former document do
// not carry over. Other XmlDoc objects that shared the former document go on using it, and without
// such a sharer its node pointers are dead from here on.
void XmlDoc::Adopt(XmlDocPtr doc)
{
    m_doc = std::make_shared<XmlDocShared>(std::move(doc));
}

void XmlDoc::Load(const QString &path)
{
    Load(path, XmlLoadControl());
}

void XmlDoc::Load(const QString &path, const XmlLoadControl &control)
{
    // Gives a still unused XmlDoc its empty document first, so that there is one to work with even
    // when the load below throws.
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
    // O_NONBLOCK matters if the name has become a pipe since the stat above: the open then returns
    // at once instead of waiting for a writer, and the fstat below gets to refuse it.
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
    // Taken from the open descriptor, so it belongs to the file being read. Whole milliseconds: 12
    // s and 345678901 ns give 12345. It is filled in even if the load fails later, whereas size
    // and hash are set only after success.
    if (control.record)
        control.record->modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    // A negative maxBytes means no limit, and a file of exactly maxBytes still passes. Checking
    // the size here refuses an oversized file before any of it is parsed.
    if (control.maxBytes >= 0 && total > control.maxBytes)
        throw ZenError(ZenCode::OutOfMemory,
                       QStringLiteral("\"%1\" is %2 (%3 bytes), more than the %4 (%5 bytes) a plan may have.")
                           .arg(shown, QLocale::c().formattedDataSize(total), QString::number(total),
                                QLocale::c().formattedDataSize(control.maxBytes), QString::number(control.maxBytes)));

    qint64 done = 0;
    int readError = 0;
    bool cancelled = false;
    bool tooLarge = false;
    // Called by the parser for each piece of input: a positive result is a byte count, 0 is the
    // end and -1 stops the parse. The reason for a stop is left in readError, cancelled or
    // tooLarge, which are looked at after the parse. A file of 40000 bytes arrives as 16384, 16384
    // and 7232 bytes, then 0, provided the parser asks for at least 16384 each time.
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
        // The larger of the two is passed as the total, so a file that grows while it is read
        // never reports more done than there is. A callback that returns false cancels the load.
        if (control.progress && !control.progress(done, std::max(total, done))) {
            cancelled = true;
            return -1;
        }
        return int(n);
    };
    QString error;
    XmlDocPtr doc = ParseXmlSafely(read, QString(), &error, control.keep);
    // The reader's own reasons come before the test for a missing document: each of them cut the
    // input short, and the parser would only complain about the truncated XML.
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
    // Checked before Adopt, so a well-formed file of another kind does not push out the present
    // content.
    RequireDocumentElement(doc.get(), shown, control.documentElement);
    if (control.record) {
        control.record->size = done;
        control.record->sha256 = hash.result();
    }
    Adopt(std::move(doc));
}

void XmlDoc::LoadBytes(const QByteArray &bytes, const QString &shown, const XmlLoadControl &control)
{
    GetDocument(false);
    QString error;
    XmlDocPtr doc = ParseXmlSafely(bytes, QString(), &error);
    if (!doc)
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("\"%1\" is not a readable plan: %2").arg(shown, error));
    RequireDocumentElement(doc.get(), shown, control.documentElement);
    Adopt(std::move(doc));
}

void XmlDoc::Save(const QString &path)
{
    // The serialising is finished before the temporary is written, and Replace runs only if
    // WriteTemporary did not throw, so a failure in either leaves the old file in place.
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
    // Text that does not parse gives an empty document without any error, and the former content
    // is dropped. LoadXmlChecked is the variant that throws and keeps what was there.
    Adopt(doc ? std::move(doc) : NewEmptyDocument());
}

void XmlDoc::LoadXmlChecked(const QString &text, const QString &source)
{
    QString error;
    XmlDocPtr doc = ParseXmlSafely(Utf8(XmlTextRules::Cleaned(text)), source, &error);
    if (!doc)
        throw ZenError(ZenCode::Fail, error);
    Adopt(std::move(doc));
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
    return Shared(createRoot).doc.get();
}

XmlDocShared &XmlDoc::Shared(bool createRoot)
{
    // An XmlDoc gets its document on first use, so callers may rely on a non-null one after this.
    if (!m_doc)
        Adopt(NewEmptyDocument());
    xmlDoc *doc = m_doc->doc.get();
    // The new root goes in through LinkNode, so a recording in progress contains its creation too.
    // The cast works because xmlDoc begins with the same fields as xmlNode, its children list
    // included.
    if (createRoot && !doc->children) {
        xmlNode *root = xmlNewDocNode(doc, nullptr, BAD_CAST "ROOT", nullptr);
        if (!root)
            throw ZenError(ZenCode::OutOfMemory);
        LinkNode(root, reinterpret_cast<xmlNode *>(doc), nullptr);
    }
    return *m_doc;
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
    // Parsing first means that text which is not well formed throws before the file is touched.
    // What is written is the tree serialised again, so layout and declaration can differ from the
    // given text.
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

// Tells a missing attribute from an empty one: the QVariant is invalid only when the element has
// no such attribute. GetAttributeText gives plain text for callers that need no such distinction.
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
    // Numbers are written independently of the locale: true becomes "1", and 2.5 becomes "2.5"
    // even under a German one. The shortest form that reads back as the same double is used, so
    // 0.1 stays "0.1". Only the default branch needs cleaning, as digits cannot contain a
    // forbidden character.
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
    const QByteArray utf8 = Utf8(text);
    ChangeAttribute(node, Utf8(name), &utf8);
}

void XmlDoc::RemoveAttribute(XmlNode node, const QString &name)
{
    RequireNode(node, "such");
    ChangeAttribute(node, Utf8(name), nullptr);
}

// Looks at direct children only and returns the first match; null means there is none, whereas a
// null parent throws.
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
    // A missing child is created here, so even this read can change the tree and appear in a
    // recording. Use GetChild where that must not happen.
    QString text = GetText(GetOrCreateChild(node, name));
    // Stored text has LF line breaks; callers (editors, reports) expect CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Works only because CR LF was folded to LF just before: "a\r\nb\nc" becomes "a\nb\nc" and
    // then "a\r\nb\r\nc". Without that step the first break would end up with two carriage
    // returns.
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
    // Null stands for an empty selection. An expression that is invalid throws from SelectNodes
    // instead.
    return nodes.isEmpty() ? nullptr : nodes.first();
}

// Evaluates the expression and copies the node pointers out of the result, which is freed on
// return while the nodes stay the tree's. An expression that yields a number, text or boolean,
// such as count(*), gives an empty list rather than an error.
XmlNodeList XmlDoc::SelectNodes(XmlNode context, const QString &xpath)
{
    xmlDoc *doc = GetDocument(true);
    XmlErrorCapture capture;
    XmlXPathContextPtr ctx(xmlXPathNewContext(doc));
    if (!ctx)
        throw ZenError(ZenCode::OutOfMemory);
    RegisterXPathNamespaces(ctx.get());
    // Without a context the document node is used, so a relative path then starts above the root
    // element and has to name it first.
    ctx->node = context ? context : reinterpret_cast<xmlNode *>(doc);
    const NumericLocaleScope numbers;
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

// SelectNodes calls this between creating the context and evaluating, since a prefix must be
// registered before an expression can use it. None is registered here.
void XmlDoc::RegisterXPathNamespaces(xmlXPathContext *) const {}

// An empty name selects every child element, and a null node gives an empty list. Text and
// comments are left out either way.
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

// The given node itself is not in the result. Unlike in ChildElements, an empty name is no
// wildcard here and matches nothing.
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
            // Only elements are entered. The children of an entity reference lead to its
            // declaration, from which the climb below would not come back to this subtree.
            if (c->children) {
                c = c->children;
                continue;
            }
        }
        // Climbs from a finished branch to the nearest ancestor that has a next sibling, but no
        // higher than the start node. With b(c) and d below the start, the walk takes b, then c,
        // climbs from c to b and goes on to d; from d it reaches the start and ends.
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
    // Takes the first child again each time, because UnlinkNode moves node->children on and the
    // dropped node may already be freed, so its next pointer cannot be followed.
    while (xmlNode *c = node->children) {
        UnlinkNode(c);
        DropNode(c);
    }
}

// Gives the highest ID among the elements of that name anywhere in the document, or 0 when there
// is none. IDs of "3" and " 12 " give 12, as blanks around the number are ignored and elements
// without an ID are skipped. Text such as "12a", or a number too big for an int, throws rather
// than being passed over, since the maximum could then be too low.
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

// The element belongs to the document but hangs nowhere yet. Until it is linked, no tree frees it
// and no observer hears of it.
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
    // Makes this a move when the child already has a place, recorded as an unlink and a link. For
    // a new node it does nothing. LinkNode overwrites the sibling pointers, so the old neighbours
    // must be detached first.
    UnlinkNode(child);
    LinkNode(child, parent, nullptr);
    return child;
}

// With a ref its own parent counts and the parent argument is not looked at. Without one the child
// goes to the end of parent.
XmlNode XmlDoc::InsertBefore(XmlNode parent, XmlNode child, XmlNode ref)
{
    if (!ref)
        return AppendChild(parent, child);
    RequireNode(child, "child");
    // Has to come before the unlink: that would clear ref->parent, and there would be no place
    // left to insert at.
    if (ref == child)
        return child;
    UnlinkNode(child);
    LinkNode(child, ref->parent, ref);
    return child;
}

void XmlDoc::RemoveNode(XmlNode node)
{
    RequireNode(node, "such");
    // The order is fixed: UnlinkNode still needs the node in its place to record it and tell the
    // observers, and DropNode may free it.
    UnlinkNode(node);
    DropNode(node);
}

QString XmlDoc::NodeName(XmlNode node)
{
    return node ? FromXmlChars(node->name) : QString();
}

QString XmlDoc::GetText(XmlNode node)
{
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("The plan has no element where one is needed."));
    // Joins the text of the whole subtree, so <a>x<b>y</b></a> gives "xy".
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
    RemoveChildren(node);
    // Empty text leaves the element without any child instead of with an empty text node.
    if (!text.isEmpty()) {
        const QByteArray utf8 = Utf8(XmlTextRules::Cleaned(text));
        xmlNode *t = xmlNewDocTextLen(node->doc, XmlChars(utf8), int(utf8.size()));
        if (!t)
            throw ZenError(ZenCode::OutOfMemory);
        LinkNode(t, node, nullptr);
    }
}

QString XmlDoc::NodeXml(XmlNode node) const
{
    RequireNode(node, "such");
    xmlBuffer *buffer = xmlBufferCreate();
    if (!buffer)
        throw ZenError(ZenCode::OutOfMemory);
    // Level 0 and format 0: the node is written as it stands, without added indentation and
    // without an XML declaration.
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}

XmlNode XmlDoc::ImportNode(XmlNode foreign)
{
    RequireNode(foreign, "such");
    // A deep copy made for this document; the foreign node stays where it is. Like a created
    // element, the copy still has to be linked.
    xmlNode *copy = xmlDocCopyNode(foreign, GetDocument(false), 1);
    if (!copy)
        throw ZenError(ZenCode::OutOfMemory);
    return copy;
}

// ---- what is kept beside the tree ----

void XmlDoc::AddObserver(std::unique_ptr<XmlDocObserver> observer)
{
    // Observers belong to the document as it is now, so a later load or CreateNew leaves them
    // behind with the old one.
    Shared(false).observers.push_back(std::move(observer));
}

std::vector<XmlDocObserver *> XmlDoc::Observers()
{
    std::vector<XmlDocObserver *> list;
    if (m_doc)
        for (const auto &o : m_doc->observers)
            list.push_back(o.get());
    return list;
}

// Follows the parents upwards. The top of a removed or not yet linked subtree has no parent, so
// everything inside it counts as outside the tree, and observers are not told of changes there.
bool XmlDoc::IsInTree(const xmlNode *node)
{
    for (const xmlNode *n = node; n; n = n->parent)
        if (n->type == XML_DOCUMENT_NODE)
            return true;
    return false;
}

// ---- the primitives ----

void XmlDoc::LinkNode(XmlNode node, XmlNode parent, XmlNode next)
{
    // A given next sibling decides the parent, so the two cannot disagree.
    if (next)
        parent = next->parent;
    RequireNode(parent, "parent");
    // Names and text may sit in the old document's dictionary, so the whole subtree is moved over
    // to the new document before it is linked.
    if (node->doc != parent->doc)
        xmlSetTreeDoc(node, parent->doc);
    // Linked by hand rather than by xmlAddChild: that merges a text node into a text neighbour
    // and frees it, and a node that goes back where it was must stay the node it was.
    node->parent = parent;
    node->next = next;
    node->prev = next ? next->prev : parent->last;
    if (node->prev)
        node->prev->next = node;
    else
        parent->children = node;
    if (next)
        next->prev = node;
    else
        parent->last = node;
    if (!m_doc)
        return;
    // Recorded even when the parent is itself detached, unlike the notice to observers: undo has
    // to take back the building of a subtree as well. Observers hear of it after linking, so they
    // find the node in its place.
    if (XmlEditGroup *group = m_doc->recording)
        group->m_edits.push_back(XmlEdit{XmlEdit::Linked, node, parent, next, {}, {}, false, 0});
    if (!m_doc->observers.empty() && IsInTree(parent))
        for (const auto &o : m_doc->observers)
            o->Linked(node);
}

void XmlDoc::UnlinkNode(XmlNode node)
{
    // A node without a parent leaves no edit and no notice, so callers may unlink new nodes
    // freely.
    if (!node->parent)
        return;
    if (m_doc) {
        // Parent and next sibling are noted before the unlink clears them; LinkNode needs exactly
        // these two to put the node back. Observers are likewise told while the node is still in
        // place.
        if (XmlEditGroup *group = m_doc->recording)
            group->m_edits.push_back(XmlEdit{XmlEdit::Unlinked, node, node->parent, node->next, {}, {}, false, 0});
        if (!m_doc->observers.empty() && IsInTree(node))
            for (const auto &o : m_doc->observers)
                o->Unlinking(node);
    }
    xmlUnlinkNode(node);
}

// Decides what becomes of a node that UnlinkNode has just detached. During a recording it must
// survive, as undo links the same node again; while nodes are being kept it waits in the kept
// list, so pointers to it stay valid; otherwise it is freed at once.
void XmlDoc::DropNode(XmlNode node)
{
    if (m_doc && m_doc->recording)
        return; // the recording holds it
    if (m_doc && m_doc->keepRemoved > 0) {
        m_doc->kept.push_back(node);
        return;
    }
    xmlFreeNode(node);
}

namespace {

int AttributePosition(xmlNode *node, xmlAttr *attr)
{
    int i = 0;
    for (xmlAttr *a = node->properties; a && a != attr; a = a->next)
        ++i;
    return i;
}

// Moves an attribute to that place among its element's attributes (the end when there are fewer).
void PlaceAttribute(xmlNode *node, xmlAttr *attr, int position)
{
    // Otherwise the attribute is taken out of the list first and position is counted among those
    // that remain. With A, C, B and position 1 for B, the list becomes A, C, and B goes in before
    // C, giving A, B, C.
    if (AttributePosition(node, attr) == position)
        return;
    if (attr->prev)
        attr->prev->next = attr->next;
    else
        node->properties = attr->next;
    if (attr->next)
        attr->next->prev = attr->prev;
    attr->prev = attr->next = nullptr;
    xmlAttr *before = node->properties;
    for (int i = 0; before && i < position; ++i)
        before = before->next;
    if (!before) {
        xmlAttr *last = node->properties;
        while (last && last->next)
            last = last->next;
        attr->prev = last;
        if (last)
            last->next = attr;
        else
            node->properties = attr;
        return;
    }
    attr->next = before;
    attr->prev = before->prev;
    if (before->prev)
        before->prev->next = attr;
    else
        node->properties = attr;
    before->prev = attr;
}

} // namespace

// Sets the attribute, or removes it when value is null. The position counts only when the
// attribute did not exist and is 0 or more; Reverse uses it to put a removed attribute back in its
// old place, because the order shows in the saved file.
void XmlDoc::ChangeAttribute(XmlNode node, const QByteArray &name, const QByteArray *value, int position)
{
    xmlAttr *attr = xmlHasProp(node, XmlChars(name));
    // Removing what is not there is no change, so it is neither recorded nor announced.
    if (!attr && !value)
        return;
    if (m_doc && m_doc->recording) {
        XmlEdit edit{XmlEdit::Attribute, node, nullptr, nullptr, name, {}, attr != nullptr, 0};
        // The old value and place must be copied before the change below, which overwrites the
        // value or frees the attribute. For an attribute that is new, hadValue is false and
        // undoing means removing it.
        if (attr) {
            xmlChar *old = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr));
            edit.oldValue = old ? QByteArray(reinterpret_cast<const char *>(old)) : QByteArray("");
            xmlFree(old);
            edit.position = AttributePosition(node, attr);
        }
        m_doc->recording->m_edits.push_back(std::move(edit));
    }
    // Worked out once, so that each AttributeChanging has its AttributeChanged. The first comes
    // while the old value can still be read, the second when the new one is there.
    const bool notify = m_doc && !m_doc->observers.empty() && IsInTree(node);
    if (notify)
        for (const auto &o : m_doc->observers)
            o->AttributeChanging(node, name.constData());
    if (value) {
        // xmlSetProp overwrites an existing attribute in place and appends a new one at the end,
        // and stores the text as it is (escaping happens when it is written out).
        xmlAttr *set = xmlSetProp(node, XmlChars(name), XmlChars(*value));
        if (!set)
            throw ZenError(ZenCode::OutOfMemory);
        if (!attr && position >= 0)
            PlaceAttribute(node, set, position);
    } else {
        xmlRemoveProp(attr);
    }
    if (notify)
        for (const auto &o : m_doc->observers)
            o->AttributeChanged(node, name.constData());
}

// ---- recording and reversing ----

void XmlDoc::BeginRecording(XmlEditGroup &group)
{
    XmlDocShared &shared = Shared(false);
    // Recordings do not nest: a second one would take the edits away from the first and leave it
    // incomplete.
    if (shared.recording)
        throw ZenError(ZenCode::Fail, QStringLiteral("The plan is already recording a change."));
    group.m_document = m_doc;
    shared.recording = &group;
}

void XmlDoc::EndRecording()
{
    if (m_doc)
        m_doc->recording = nullptr;
}

bool XmlDoc::IsRecording() const
{
    return m_doc && m_doc->recording;
}

void XmlDoc::KeepRemovedNodes(bool keep)
{
    XmlDocShared &shared = Shared(false);
    // Calls are counted, so two calls with true need two with false before the kept nodes are
    // freed. From then on pointers to them must not be used.
    shared.keepRemoved += keep ? 1 : -1;
    if (shared.keepRemoved <= 0) {
        shared.keepRemoved = 0;
        for (xmlNode *n : shared.kept)
            xmlFreeNode(n);
        shared.kept.clear();
    }
}

void XmlDoc::Forget(XmlEditGroup &group)
{
    // While nodes are being kept, those of the group move to the kept list, and Release then makes
    // the group give them up so that they have one owner. Pointers to them stay valid until the
    // keeping ends.
    if (m_doc && m_doc->keepRemoved > 0) {
        for (xmlNode *n : group.HeldNodes())
            m_doc->kept.push_back(n);
        group.Release();
    }
    group = XmlEditGroup();
}

// Takes back the edits of the group and leaves in it the edits that do so, so calling this again
// with the same group redoes the step. If the tree no longer fits, it is put back as it was and an
// error is thrown, with the group unchanged.
void XmlDoc::Reverse(XmlEditGroup &group)
{
    if (IsRecording())
        throw ZenError(ZenCode::Fail, QStringLiteral("A change cannot be undone while another is being made."));
    auto undo = [this](const std::vector<XmlEdit> &edits, bool check) {
        // Newest first, since each edit assumes the state that the ones before it left: an element
        // that was linked and then filled has to be emptied before it is taken out.
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
            const XmlEdit &e = *it;
            switch (e.kind) {
            case XmlEdit::Linked:
                // A node that has since moved to another parent no longer matches the recording.
                if (check && e.node->parent != e.parent)
                    return false;
                UnlinkNode(e.node);
                break;
            case XmlEdit::Unlinked:
                // To go back, the node must still be detached, and the sibling it stood before
                // must still be under the same parent, because LinkNode takes the parent from that
                // sibling.
                if (check && (e.node->parent || !e.parent || (e.next && e.next->parent != e.parent)))
                    return false;
                LinkNode(e.node, e.parent, e.next);
                break;
            case XmlEdit::Attribute:
                ChangeAttribute(e.node, e.name, e.hadValue ? &e.oldValue : nullptr, e.position);
                break;
            }
        }
        return true;
    };
    XmlEditGroup inverse;
    // Recording while undoing is what produces the opposite step: each unlink, link and attribute
    // change below is added to inverse in the order it is made.
    BeginRecording(inverse);
    bool fits = false;
    try {
        fits = undo(group.m_edits, true);
    } catch (...) {
        EndRecording();
        throw;
    }
    EndRecording();
    if (!fits) {
        // Put back what was undone so far; those edits fit, as they were just made.
        XmlEditGroup again;
        BeginRecording(again);
        undo(inverse.m_edits, false);
        EndRecording();
        // Everything is back in its former state, so detached nodes belong to the group again as
        // before. The two temporary recordings must let go of them, or they would have a second
        // owner.
        again.Release();
        inverse.Release();
        throw ZenError(ZenCode::Fail, QStringLiteral("The plan was changed in a way this step does not fit any more, "
                                                     "so it cannot be undone or redone."));
    }
    // Nodes the group held are now back in the tree or held by inverse, so it gives them up before
    // it is overwritten. After undoing a removal, for example, the removed element is in the plan
    // again and must not be freed with the old recording.
    group.Release();
    group = std::move(inverse);
}
