/*
 * Reads attributes and finds elements directly in the libxml2 tree, without building a string for
 * each attribute visited. The typed readers share one path: fetch the raw text through
 * RawAttribute, decode it on the spot if it has the expected shape, and otherwise pass it to a
 * general parser. The finders follow the sibling, child and parent links in loops instead of
 * recursing. They hand back nodes that still belong to the document, so a result is usable only
 * while its node stays in the tree.
 */
#include "model/plan_scan.h"

#include "foundation/date_value.h"
#include "model/plan_names.h"
#include "model/xml_values.h"

#include <QDate>
#include <vector>

namespace PlanScan {

const char *JoinedValue(XmlNode node, xmlAttr *attribute, QByteArray &scratch)
{
    // The last argument asks libxml2 to replace entity references by their text. The result is a
    // fresh allocation, so it is copied into scratch and freed; the returned pointer lasts only
    // until scratch is next changed or destroyed.
    xmlChar *v = xmlNodeListGetString(node->doc, attribute->children, 1);
    scratch = v ? QByteArray(reinterpret_cast<const char *>(v)) : QByteArray();
    xmlFree(v);
    return scratch.constData();
}

bool AttributeEquals(const XmlDoc &doc, XmlNode node, const char *name, const QByteArray &text)
{
    // Namespaced attributes of the same local name are passed over, as the XPath test does.
    for (xmlAttr *a = node ? node->properties : nullptr; a; a = a->next) {
        if (a->ns || std::strcmp(reinterpret_cast<const char *>(a->name), name) != 0)
            continue;
        // An attribute without child nodes has an empty value, so it equals only empty text.
        if (!a->children)
            return text.constData()[0] == '\0';
        if (a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
            return std::strcmp(reinterpret_cast<const char *>(a->children->content), text.constData()) == 0;
        return doc.GetAttributeText(node, QString::fromLatin1(name)).toUtf8() == text;
    }
    return false;
}

double ReadTime(XmlNode node, const char *name)
{
    // Must come before RawAttribute, which dereferences the node unchecked.
    if (!node)
        return 0.0;
    QByteArray scratch;
    const char *t = RawAttribute(node, name, scratch);
    if (!t)
        return 0.0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The characters are tested left to right and a terminator stops the chain, so short text is
    // never read past its end. "7:30" fails at t[2] and goes to ParseTypedTime.
    if (t[0] && t[1] && t[2] == ':' && t[3] && t[4] && !t[5] && digit(t[0]) && digit(t[1]) && digit(t[3]) &&
        digit(t[4])) {
        // The result is a fraction of a day: "06:30" gives (21600 + 1800) / 86400, about 0.27.
        const int h = (t[0] - '0') * 10 + (t[1] - '0');
        const int m = (t[3] - '0') * 10 + (t[4] - '0');
        if (h <= 23 && m <= 59)
            return (h * 3600 + m * 60) / 86400.0;
    }
    return ParseTypedTime(QString::fromUtf8(t));
}

int ReadInteger(const XmlDoc &doc, XmlNode node, const char *name, int absent)
{
    if (!node)
        return XmlValues::ReadInteger(doc, node, QString::fromLatin1(name), absent); // raises
    QByteArray scratch;
    const char *t = RawAttribute(node, name, scratch);
    if (!t)
        return absent;
    // "07" is decoded here as 7, while "+7" or " 7" falls through to XmlValues.
    if (const auto v = PlainInteger(t))
        return *v;
    return XmlValues::ReadInteger(doc, node, QString::fromLatin1(name), absent);
}

double ReadDate(const XmlDoc &doc, XmlNode node, const char *name)
{
    if (!node)
        return XmlValues::ReadDate(doc, node, QString::fromLatin1(name)); // raises
    QByteArray scratch;
    const char *t = RawAttribute(node, name, scratch);
    if (!t)
        return 0.0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length test comes first because it makes the fixed positions after it readable.
    if (std::strlen(t) == 10 && t[4] == '-' && t[7] == '-' && digit(t[0]) && digit(t[1]) && digit(t[2]) &&
        digit(t[3]) && digit(t[5]) && digit(t[6]) && digit(t[8]) && digit(t[9])) {
        const QDate d((t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0'),
                      (t[5] - '0') * 10 + (t[6] - '0'), (t[8] - '0') * 10 + (t[9] - '0'));
        // An impossible date such as "2023-02-30", or a year below 100, is left to the general
        // reader.
        if (d.isValid() && d.year() >= 100) {
            const double v = DateValue::fromQDate(d).value();
            return v > 0 ? v : 0.0;
        }
    }
    return XmlValues::ReadDate(doc, node, QString::fromLatin1(name));
}

double ReadHours(const XmlDoc &doc, XmlNode node, const char *name)
{
    if (!node)
        return XmlValues::ReadHours(doc, node, QString::fromLatin1(name)); // raises
    QByteArray scratch;
    const char *t = RawAttribute(node, name, scratch);
    if (!t)
        return 0.0;
    // digits, optionally a full stop and more digits: the form the plan writes
    const char *p = t;
    while (*p >= '0' && *p <= '9')
        ++p;
    const bool intPart = p != t;
    if (intPart && *p == '.') {
        const char *q = ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (p == q)
            p = t; // "5." is left to the general reader
    }
    // p is at the terminator only if the whole text matched, as with "12" or "1.5"; ".5" and
    // "1.5h" go on to XmlValues.
    if (intPart && p != t && *p == '\0') {
        bool ok = false;
        const double v = QByteArray::fromRawData(t, qsizetype(p - t)).toDouble(&ok);
        if (ok)
            return v;
    }
    return XmlValues::ReadHours(doc, node, QString::fromLatin1(name));
}

XmlNode FindElementById(xmlDoc *doc, const char *name, int id)
{
    if (!doc)
        return nullptr;
    // Comparing text rather than numbers means that id 7 matches "7" but not "07".
    const QByteArray idText = QByteArray::number(id);
    QByteArray scratch;
    xmlNode *top = reinterpret_cast<xmlNode *>(doc);
    xmlNode *c = top->children;
    while (c) {
        if (c->type == XML_ELEMENT_NODE) {
            if (std::strcmp(reinterpret_cast<const char *>(c->name), name) == 0) {
                const char *v = RawAttribute(c, PlanNames::Id, scratch);
                if (v && idText == v)
                    return c;
            }
            if (c->children) {
                c = c->children;
                continue;
            }
        }
        // Climbs until an ancestor has a next sibling. Reaching the document node means the whole
        // tree has been searched.
        while (c && !c->next) {
            c = c->parent;
            if (c == top)
                return nullptr;
        }
        if (c)
            c = c->next;
    }
    return nullptr;
}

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

XmlNodeList BranchTaskElements(XmlNode branch)
{
    XmlNodeList tasks;
    if (!branch)
        return tasks;
    // Depth first in document order without recursion: where to go on once a category's children
    // are done is kept on a stack, so a deep tree cannot run the stack out.
    std::vector<XmlNode> resume;
    XmlNode n = branch->children;
    while (n || !resume.empty()) {
        if (!n) {
            // The popped node is null when the category was the last sibling; the loop then pops
            // the next level up.
            n = resume.back();
            resume.pop_back();
            continue;
        }
        if (IsNamed(n, PlanNames::Task)) {
            tasks.append(n);
        } else if (IsNamed(n, PlanNames::Category) && n->children) {
            // Saved before n moves down, since the children's links do not lead back here.
            resume.push_back(n->next);
            n = n->children;
            continue;
        }
        n = n->next;
    }
    return tasks;
}

// Looks at direct children only, not deeper descendants.
XmlNode FirstNamedChild(XmlNode node, const char *name)
{
    for (XmlNode n = node ? node->children : nullptr; n; n = n->next)
        if (IsNamed(n, name))
            return n;
    return nullptr;
}

} // namespace PlanScan
