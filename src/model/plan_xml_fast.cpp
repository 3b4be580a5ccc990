/*
 * Reads attributes in place from libxml2's node structures and steps through sibling and child
 * elements by name. The attribute readers share one route: RawAttribute lends a pointer into the
 * tree, the reader handles the common form itself, and the rest goes to XmlDoc or XmlValues.
 * Absence is settled first through the present flag, because a null pointer alone can also mean
 * text that cannot be lent in place.
 */
#include "model/plan_xml_fast.h"

#include "model/xml_values.h"

#include <cstring>

namespace PlanXmlFast {

// The returned text still belongs to the tree, so use it before the attribute is changed or the
// document freed. Attributes that carry a namespace are passed over even when the local name
// matches.
const char *RawAttribute(XmlNode node, const char *name, bool *present)
{
    if (present)
        *present = false;
    if (!node)
        return nullptr;
    for (xmlAttr *a = node->properties; a; a = a->next) {
        if (!a->name || std::strcmp(reinterpret_cast<const char *>(a->name), name) != 0 || a->ns)
            continue;
        if (present)
            *present = true;
        // An attribute written as name="" has no child node; it counts as present with empty text,
        // not as null.
        if (!a->children)
            return "";
        // Entity references can split a value into several nodes, and only a single text node can
        // be lent as one string. Otherwise the result is null while present stays true, which
        // sends callers to the general reader.
        if (a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
            return reinterpret_cast<const char *>(a->children->content);
        return nullptr;
    }
    return nullptr;
}

bool AttributeEquals(const XmlDoc &doc, XmlNode node, const char *name, const QByteArray &text)
{
    bool present = false;
    const char *raw = RawAttribute(node, name, &present);
    if (!present)
        return false;
    if (raw)
        return std::strcmp(raw, text.constData()) == 0;
    return doc.GetAttributeText(node, QString::fromLatin1(name)).toUtf8() == text;
}

int ReadInteger(const XmlDoc &doc, XmlNode node, const char *name, int absent)
{
    bool present = false;
    const char *raw = RawAttribute(node, name, &present);
    if (!present)
        return absent;
    if (raw) {
        // Plain optional minus and digits, no longer than an int can hold; anything else goes
        // the general way (which also raises for text that is not a number).
        const char *p = raw;
        bool negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        const size_t digits = std::strlen(p);
        // Nine digits reach at most 999999999, which fits an int, while ten could pass 2147483647.
        // "-42" is handled here; "", "-", "+5" and " 7" are not.
        if (digits > 0 && digits < 10) {
            long long v = 0;
            bool ok = true;
            for (const char *q = p; *q; ++q) {
                if (*q < '0' || *q > '9') {
                    ok = false;
                    break;
                }
                v = v * 10 + (*q - '0');
            }
            if (ok)
                return int(negative ? -v : v);
        }
    }
    return XmlValues::ReadInteger(doc, node, QString::fromLatin1(name), absent);
}

double ReadTime(const XmlDoc &doc, XmlNode node, const char *name)
{
    bool present = false;
    const char *raw = RawAttribute(node, name, &present);
    if (!present)
        return 0.0;
    // Only the exact form HH:MM is taken here: "06:30" gives (21600 + 1800) / 86400, about 0.2708
    // of a day. "6:30" and "24:00" go to the general reader.
    if (raw && std::strlen(raw) == 5 && raw[2] == ':') {
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (digit(raw[0]) && digit(raw[1]) && digit(raw[3]) && digit(raw[4])) {
            const int h = (raw[0] - '0') * 10 + (raw[1] - '0');
            const int m = (raw[3] - '0') * 10 + (raw[4] - '0');
            if (h <= 23 && m <= 59)
                return (h * 3600 + m * 60) / 86400.0;
        }
    }
    return XmlValues::ReadTime(doc, node, QString::fromLatin1(name));
}

bool IsNamed(XmlNode node, const char *name)
{
    // The first letter settles most comparisons without a call.
    return node && node->type == XML_ELEMENT_NODE && node->name && node->name[0] == name[0]
        && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// The search starts after the given node, so passing each result back in visits all matches; text
// between elements is skipped by IsNamed.
XmlNode NextNamed(XmlNode node, const char *name)
{
    for (XmlNode n = node ? node->next : nullptr; n; n = n->next)
        if (IsNamed(n, name))
            return n;
    return nullptr;
}

XmlNode PreviousNamed(XmlNode node, const char *name)
{
    for (XmlNode n = node ? node->prev : nullptr; n; n = n->prev)
        if (IsNamed(n, name))
            return n;
    return nullptr;
}

XmlNode FirstNamedChild(XmlNode node, const char *name)
{
    for (XmlNode n = node ? node->children : nullptr; n; n = n->next)
        if (IsNamed(n, name))
            return n;
    return nullptr;
}

} // namespace PlanXmlFast
