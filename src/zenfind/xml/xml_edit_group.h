#pragma once

#include "zenfind/zenfind_export.h"

#include <QByteArray>
#include <libxml/tree.h>
#include <memory>
#include <vector>

// One change of a document's tree as XmlDoc's primitives make it: a node linked in, a node taken
// out (kept, not freed, so that it can go back exactly as it was) or an attribute set or removed.
struct XmlEdit
{
    enum Kind : unsigned char { Linked, Unlinked, Attribute };
    Kind kind = Linked;
    xmlNode *node = nullptr;
    // Linked: where the node went; Unlinked: where it was (next null: it was the last child).
    xmlNode *parent = nullptr;
    xmlNode *next = nullptr;
    // Attribute: its name and what it was before (absent, or its text at that place among the
    // element's attributes, so that a removed attribute comes back where it stood).
    QByteArray name;
    QByteArray oldValue;
    bool hadValue = false;
    int position = 0;
};

// The edits of one step, in the order they were made (XmlDoc::BeginRecording). XmlDoc::Reverse
// undoes them through the same primitives and gives back the edits that made, which redo the step
// when reversed in turn: both directions cost what the step cost. The subtrees the step took out
// of the tree belong to the group while it holds them, and are freed with it.
class ZENFIND_EXPORT XmlEditGroup
{
public:
    XmlEditGroup() = default;
    ~XmlEditGroup();
    XmlEditGroup(XmlEditGroup &&other) noexcept;
    XmlEditGroup &operator=(XmlEditGroup &&other) noexcept;
    XmlEditGroup(const XmlEditGroup &) = delete;
    XmlEditGroup &operator=(const XmlEditGroup &) = delete;

    bool IsEmpty() const { return m_edits.empty(); }
    size_t EditCount() const { return m_edits.size(); }
    // About how much memory the group holds: its records and the subtrees it keeps out of the tree.
    size_t Bytes() const;
    const std::vector<XmlEdit> &Edits() const { return m_edits; }

private:
    friend class XmlDoc;
    void Release(); // forgets every edit without freeing anything
    std::vector<xmlNode *> HeldNodes() const;
    void FreeHeld();

    std::vector<XmlEdit> m_edits;
    // The document the nodes belong to stays alive as long as a group may free some of them.
    std::shared_ptr<void> m_document;
};
