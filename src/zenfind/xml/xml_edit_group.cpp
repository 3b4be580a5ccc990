#include "zenfind/xml/xml_edit_group.h"

#include <QHash>
#include <cstring>

namespace {

// The nodes a group keeps out of the tree: those whose last link edit in it took them out and
// that are still apart (a node taken out and then linked into another kept subtree goes with it).
std::vector<xmlNode *> HeldNodesOf(const std::vector<XmlEdit> &edits)
{
    QHash<xmlNode *, bool> outLast;
    for (const XmlEdit &e : edits)
        if (e.kind != XmlEdit::Attribute)
            outLast.insert(e.node, e.kind == XmlEdit::Unlinked);
    std::vector<xmlNode *> held;
    for (auto it = outLast.cbegin(); it != outLast.cend(); ++it)
        if (it.value() && !it.key()->parent)
            held.push_back(it.key());
    return held;
}

size_t SubtreeBytes(xmlNode *top)
{
    // A node of libxml2 is about 120 bytes with its name; attributes and text add their length.
    size_t bytes = 0;
    xmlNode *n = top;
    while (n) {
        bytes += 120;
        if (n->content)
            bytes += std::strlen(reinterpret_cast<const char *>(n->content));
        if (n->type == XML_ELEMENT_NODE)
            for (xmlAttr *a = n->properties; a; a = a->next) {
                bytes += 80;
                if (a->children && a->children->content)
                    bytes += std::strlen(reinterpret_cast<const char *>(a->children->content));
            }
        if (n->children && n->type != XML_ENTITY_REF_NODE) {
            n = n->children;
            continue;
        }
        while (n && n != top && !n->next)
            n = n->parent;
        if (!n || n == top)
            break;
        n = n->next;
    }
    return bytes;
}

} // namespace

XmlEditGroup::~XmlEditGroup()
{
    FreeHeld();
}

XmlEditGroup::XmlEditGroup(XmlEditGroup &&other) noexcept
    : m_edits(std::move(other.m_edits)), m_document(std::move(other.m_document))
{
    other.m_edits.clear();
}

XmlEditGroup &XmlEditGroup::operator=(XmlEditGroup &&other) noexcept
{
    if (this != &other) {
        FreeHeld();
        m_edits = std::move(other.m_edits);
        m_document = std::move(other.m_document);
        other.m_edits.clear();
    }
    return *this;
}

std::vector<xmlNode *> XmlEditGroup::HeldNodes() const
{
    return HeldNodesOf(m_edits);
}

size_t XmlEditGroup::Bytes() const
{
    size_t bytes = sizeof(*this) + m_edits.capacity() * sizeof(XmlEdit);
    for (const XmlEdit &e : m_edits)
        bytes += size_t(e.name.capacity() + e.oldValue.capacity());
    for (xmlNode *n : HeldNodesOf(m_edits))
        bytes += SubtreeBytes(n);
    return bytes;
}

void XmlEditGroup::Release()
{
    m_edits.clear();
}

void XmlEditGroup::FreeHeld()
{
    for (xmlNode *n : HeldNodesOf(m_edits))
        xmlFreeNode(n);
    m_edits.clear();
}
