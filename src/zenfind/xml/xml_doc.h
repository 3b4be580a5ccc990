#pragma once

#include "zenfind/xml/xml_doc_observer.h"
#include "zenfind/xml/xml_edit_group.h"
#include "zenfind/xml/xml_ptr.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct XmlDocShared;

using XmlNode = xmlNode *;
using XmlNodeList = QList<xmlNode *>;

// How a file is read by XmlDoc::Load: what it may be and who hears how far the parse is.
struct XmlLoadControl
{
    qint64 maxBytes = -1;       // a larger file is refused before it is read; -1: no limit
    QByteArray documentElement; // the name the document element must have; empty: any
    // Called as the parser reads (bytes read so far, file size); false stops the parse and the
    // load fails with ZenCode::Abort.
    std::function<bool(qint64 done, qint64 total)> progress;
    // When set, the elements near the top it turns down are left out of the tree (see
    // XmlKeepElement): for a reader that needs only part of a large file.
    XmlKeepElement keep;
    // When given, filled with what exactly was parsed: so a later look at the file can tell
    // whether it is still the version that was read, without a second read that a writer could
    // slip in front of.
    struct Record
    {
        qint64 size = -1;
        QByteArray sha256;
        qint64 modifiedMs = 0; // the opened file's last write, in ms since the epoch
    } *record = nullptr;
};

// The thin layer between the plan logic and libxml2: owns one DOM document (shared between copies,
// as a counted reference) and offers document-level load/save and node-level attribute, child-text,
// section and XPath access. Every failure raises ZenError with a description a person can act on.
//
// Every change of the tree goes through a few primitives (link a node in, take it out, set or
// remove an attribute), so that observers of the document (its indexes) follow every change, and a
// recording (BeginRecording) holds what each change replaced, to be reversed exactly.
class ZENFIND_EXPORT XmlDoc
{
public:
    XmlDoc();
    virtual ~XmlDoc();
    XmlDoc(const XmlDoc &) = default;
    XmlDoc &operator=(const XmlDoc &) = default;

    // Document level.
    virtual void CreateNew();
    virtual void Load(const QString &path); // keeps the previous content on failure
    // Only regular files are read (a device or pipe could be read for ever), within the limits.
    void Load(const QString &path, const XmlLoadControl &control);
    // The same checks for bytes already read (shown names them in messages); no progress.
    void LoadBytes(const QByteArray &bytes, const QString &shown, const XmlLoadControl &control);
    virtual void Save(const QString &path);    // atomic: never leaves a half-written file
    virtual void InitCounters();               // nothing here; the plan layer sets its counters
    virtual void LoadXml(const QString &text); // parse errors leave an empty document
    virtual QString GetXml();
    QByteArray GetXmlBytes(); // the same text, UTF-8, as written to disk

    // Like LoadXml but raising the parser's message; used where the caller must know.
    void LoadXmlChecked(const QString &text, const QString &source = QString());

    xmlDoc *GetDocument(bool createRoot = true);
    XmlNode GetFirstNode();
    XmlNode GetDocumentElement();
    bool HasDocument() const { return m_doc != nullptr; }

    static QString ReadXmlText(const QString &path);
    static void WriteXmlText(const QString &path, const QString &text);

    // Attributes: an absent attribute reads as an invalid QVariant; integers and doubles are
    // written as their decimal text.
    QVariant GetAttribute(XmlNode node, const QString &name) const;
    QString GetAttributeText(XmlNode node, const QString &name) const; // empty when absent
    bool HasAttribute(XmlNode node, const QString &name) const;
    void SetAttribute(XmlNode node, const QString &name, const QVariant &value);
    void RemoveAttribute(XmlNode node, const QString &name);

    // Children by element name (first matching child element).
    XmlNode GetChild(XmlNode node, const QString &name) const;
    XmlNode GetOrCreateChild(XmlNode node, const QString &name);
    // Child text of DESCRIPTION / ADDRESS: reading appends an empty child when missing and turns
    // every LF into CR LF; writing replaces the child's whole text.
    QString GetChildText(XmlNode node, const QString &name);
    void SetChildText(XmlNode node, const QString &name, const QString &text);
    XmlNode GetOrCreateSection(const QString &name);

    // XPath 1.0 selections, in document order. Raise ZenError on a malformed expression.
    XmlNode SelectNode(XmlNode context, const QString &xpath);
    XmlNodeList SelectNodes(XmlNode context, const QString &xpath);

    // Direct child elements, optionally only those of one name (no XPath; the fast path).
    static XmlNodeList ChildElements(XmlNode node, const QString &name = QString());
    static XmlNodeList DescendantElements(XmlNode node, const QString &name);
    static bool IsElement(XmlNode node, const char *name);

    void RemoveChildren(XmlNode node);
    int MaxId(const QString &kind);

    // New unattached element of this document; moving and removing nodes.
    XmlNode CreateElement(const QString &name);
    XmlNode AppendChild(XmlNode parent, XmlNode child);               // detaches child first
    XmlNode InsertBefore(XmlNode parent, XmlNode child, XmlNode ref); // null ref appends
    void RemoveNode(XmlNode node);                                    // unlinks and frees
    static QString NodeName(XmlNode node);
    static QString GetText(XmlNode node);
    void SetText(XmlNode node, const QString &text);
    // The XML text of one node and its subtree.
    QString NodeXml(XmlNode node) const;
    // Deep copy of a node of another document into this one (unattached).
    XmlNode ImportNode(XmlNode foreign);

    // ---- what is kept beside the tree ----
    // Observers belong to the document, so every XmlDoc that shares it sees the same ones, and end
    // with it: a new document (CreateNew, Load, LoadXml) starts without any.
    void AddObserver(std::unique_ptr<XmlDocObserver> observer);
    template <class T> T *FindObserver()
    {
        for (XmlDocObserver *o : Observers())
            if (T *t = dynamic_cast<T *>(o))
                return t;
        return nullptr;
    }
    // Whether the node is inside this document's tree (not built apart or taken out).
    static bool IsInTree(const xmlNode *node);

    // ---- recording and reversing changes ----
    // While a recording is open every change of the tree is added to the group, and nodes taken out
    // are kept by it instead of being freed. One recording at a time; raises ZenError otherwise.
    void BeginRecording(XmlEditGroup &group);
    void EndRecording();
    bool IsRecording() const;
    // Undoes the group's edits, newest first, and leaves in it the edits that did so (reversing
    // those redoes them). When the tree no longer fits the edits (changed apart from any
    // recording) nothing is changed and ZenError is raised.
    void Reverse(XmlEditGroup &group);
    // While kept, nodes removed outside a recording are not freed either (an edit group may still
    // name them as a neighbour) until keeping ends. Counted: each true needs a false.
    void KeepRemovedNodes(bool keep);
    // Drops a recording without undoing it: the changes stay, and the nodes it took out are freed
    // (or kept, while keeping).
    void Forget(XmlEditGroup &group);

protected:
    void RequireNode(XmlNode node, const char *what) const;
    // Binds the namespace prefixes this kind of document's selections may use; none for a plan.
    virtual void RegisterXPathNamespaces(xmlXPathContext *context) const;

private:
    XmlDocShared &Shared(bool createRoot);
    std::vector<XmlDocObserver *> Observers();
    void Adopt(XmlDocPtr doc);
    // The primitives every change goes through.
    void LinkNode(XmlNode node, XmlNode parent, XmlNode next); // node apart; null next appends
    void UnlinkNode(XmlNode node);                             // stays allocated
    void DropNode(XmlNode node);                               // after UnlinkNode: freed or kept
    void ChangeAttribute(XmlNode node, const QByteArray &name, const QByteArray *value, int position = -1);

    std::shared_ptr<XmlDocShared> m_doc;
};
