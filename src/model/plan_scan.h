#pragma once

#include "model/xml_doc.h"

#include <QString>
#include <cstring>
#include <optional>

// Allocation-free reads for the walks that visit every plan entry or task of a large plan once.
// They give exactly what the XmlValues readers and the plan's ID queries give, only without
// building a string per attribute.
namespace PlanScan {

// The attribute's text as stored, or null when absent. Points into the DOM when the value is one
// text node (the usual case); otherwise `scratch` receives the value.
inline const char *RawAttribute(XmlNode node, const char *name, QByteArray &scratch)
{
    for (xmlAttr *a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char *>(a->name), name) != 0)
            continue;
        if (!a->children)
            return "";
        if (a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
            return reinterpret_cast<const char *>(a->children->content);
        xmlChar *v = xmlNodeListGetString(node->doc, a->children, 1);
        scratch = v ? QByteArray(reinterpret_cast<const char *>(v)) : QByteArray();
        xmlFree(v);
        return scratch.constData();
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

// A Time attribute as XmlValues::ReadTime reads it; the stored "HH:MM" form is decoded directly.
double ReadTime(XmlNode node, const char *name);

// The XmlValues readers of Integer, Date and Hours with the plan's own written forms decoded
// directly; any other text goes to XmlValues, so the results (and errors) are always the same.
int ReadInteger(const XmlDoc &doc, XmlNode node, const char *name, int absent = 0);
double ReadDate(const XmlDoc &doc, XmlNode node, const char *name);
double ReadHours(const XmlDoc &doc, XmlNode node, const char *name);

// The first element of that name, in document order, whose ID attribute is the decimal text of
// id: what the query //NAME[@ID="id"] selects, found by walking the tree and stopping there.
XmlNode FindElementById(xmlDoc *doc, const char *name, int id);

} // namespace PlanScan
