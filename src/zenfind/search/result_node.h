#pragma once

#include <QString>
#include <libxml/tree.h>

// Small readers of the result documents the search stylesheets produce. Internal to the library.
namespace ResultNode {

// The next (forward) or previous element sibling; null when there is none.
xmlNode *Step(xmlNode *node, bool forward);
// The first or last child element, optionally of one name.
xmlNode *FirstChild(xmlNode *node, const char *name = nullptr);
xmlNode *LastChild(xmlNode *node, const char *name = nullptr);
bool IsNamed(xmlNode *node, const char *name);
QString Attribute(xmlNode *node, const char *name);
// An ID attribute as a 32-bit integer; raises ZenError (TypeMismatch) when it is not one.
qint32 Id(xmlNode *node);

} // namespace ResultNode
