/*
 * Steps through libxml2 element trees and reads their attributes as Qt values, passing over text,
 * comments and other nodes that are not elements. A null node gives null, false or empty text, so
 * calls can be chained without checks; only Id raises for it.
 */
#include "zenfind/search/result_node.h"

#include "zenfind/support/zen_error.h"

#include <cstring>

namespace ResultNode {

bool IsNamed(xmlNode *node, const char *name)
{
    // A null name accepts any element.
    return node && node->type == XML_ELEMENT_NODE &&
           (!name || std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0);
}

xmlNode *Step(xmlNode *node, bool forward)
{
    if (!node)
        return nullptr;
    for (xmlNode *n = forward ? node->next : node->prev; n; n = forward ? n->next : n->prev) {
        if (n->type == XML_ELEMENT_NODE)
            return n;
    }
    return nullptr;
}

xmlNode *FirstChild(xmlNode *node, const char *name)
{
    for (xmlNode *n = node ? node->children : nullptr; n; n = n->next) {
        if (IsNamed(n, name))
            return n;
    }
    return nullptr;
}

xmlNode *LastChild(xmlNode *node, const char *name)
{
    for (xmlNode *n = node ? node->last : nullptr; n; n = n->prev) {
        if (IsNamed(n, name))
            return n;
    }
    return nullptr;
}

QString Attribute(xmlNode *node, const char *name)
{
    xmlChar *value = node ? xmlGetProp(node, reinterpret_cast<const xmlChar *>(name)) : nullptr;
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
    // xmlGetProp hands over a copy, which must be released here.
    xmlFree(value);
    return text;
}

qint32 Id(xmlNode *node)
{
    // A missing attribute reads as empty text, which does not parse, so it raises as well.
    const QString text = Attribute(node, "ID");
    bool ok = false;
    const qint32 id = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ZenError(ZenCode::TypeMismatch, QStringLiteral("\"%1\" is not an ID.").arg(text));
    return id;
}

} // namespace ResultNode
