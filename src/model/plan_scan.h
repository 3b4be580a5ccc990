#pragma once

#include "zenfind/xml/xml_doc.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <optional>

// Allocation-free reads for the walks that visit every plan entry, day, task or recurrence of a
// large plan. They look at an attribute's text in place instead of building a string per
// attribute, and give exactly what the XmlValues readers and the plan's ID queries give: anything
// but the plan's own written forms goes to the general readers, errors included.
namespace PlanScan {

// The value of an attribute made of several nodes, built in `scratch`. Out of line, so the usual
// single-text case stays short where RawAttribute is inlined.
const char *JoinedValue(XmlNode node, xmlAttr *attribute, QByteArray &scratch);

// The attribute's text as stored, or null when absent; an attribute without text reads as "".
// Points into the DOM when the value is one text node (the usual case); otherwise `scratch`
// receives the value.
inline const char *RawAttribute(XmlNode node, const char *name, QByteArray &scratch)
{
    for (xmlAttr *a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char *>(a->name), name) != 0)
            continue;
        if (!a->children)
            return "";
        if (a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
            return reinterpret_cast<const char *>(a->children->content);
        return JoinedValue(node, a, scratch);
    }
    return nullptr;
}

// The ID an attribute names in the plan's ID queries (@TASKID="%d"): only text that is exactly the
// decimal form of an int matches, so " 7", "07" or "+7" name no ID, as in the query.
inline std::optional<int> CanonicalId(const char *text)
{
    if (!text || !*text)
        return std::nullopt;
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (!*p || (*p == '0' && (p[1] || negative)))
        return std::nullopt;
    long long v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL)
            return std::nullopt;
    }
    v = negative ? -v : v;
    if (v > 2147483647LL)
        return std::nullopt;
    return int(v);
}

// The value of text that is an optional minus and up to ten decimal digits (leading zeros allowed)
// within int's range, which is what the general integer conversion makes of it; null for any
// other text, which the caller leaves to that conversion. Unlike CanonicalId, "07" reads as 7:
// this reads a value, it does not match an ID. The bounded loop is the form the compiler turns
// into the tightest code for the ID walk at load.
inline std::optional<int> PlainInteger(const char *text)
{
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    long long value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 10) {
        value = value * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    if (*p || digits == 0 || value > 2147483647LL + negative)
        return std::nullopt;
    return int(negative ? -value : value);
}

// Whether the attribute's text equals `text` exactly, as the XPath comparison @NAME="text" tells:
// only an attribute outside any namespace counts.
bool AttributeEquals(const XmlDoc &doc, XmlNode node, const char *name, const QByteArray &text);

// A Time attribute as XmlValues::ReadTime reads it; the stored "HH:MM" form is decoded directly.
// Absent (or no element) reads as 0.
double ReadTime(XmlNode node, const char *name);

// The XmlValues readers of Integer, Date and Hours with the plan's own written forms decoded
// directly; any other text goes to XmlValues, so the results (and errors) are always the same.
int ReadInteger(const XmlDoc &doc, XmlNode node, const char *name, int absent = 0);
double ReadDate(const XmlDoc &doc, XmlNode node, const char *name);
double ReadHours(const XmlDoc &doc, XmlNode node, const char *name);

// The first element of that name, in document order, whose ID attribute is the decimal text of
// id: what the query //NAME[@ID="id"] selects, found by walking the tree and stopping there.
XmlNode FindElementById(xmlDoc *doc, const char *name, int id);

// Whether the node is an element of that name.
inline bool IsNamed(XmlNode node, const char *name)
{
    // The first letter settles most comparisons without a call.
    return node && node->type == XML_ELEMENT_NODE && node->name && node->name[0] == name[0] &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// The TASK elements of a branch (a CATEGORY or ROOT) and of its subcategories, in document order.
// Tasks live only in categories and directly under ROOT, so only CATEGORY elements are entered: at
// the root this skips the daily plan and the mood diary, which are most of a large plan.
XmlNodeList BranchTaskElements(XmlNode branch);

// The next and previous sibling element of that name, and the first child element of that name.
XmlNode NextNamed(XmlNode node, const char *name);
XmlNode PreviousNamed(XmlNode node, const char *name);
XmlNode FirstNamedChild(XmlNode node, const char *name);

} // namespace PlanScan
