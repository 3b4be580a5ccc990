/*
 * Counts categories upwards from a node and downwards below it, so a change can be checked against
 * the limit beforehand.
 */
#include "model/category_depth.h"

#include "zenfind/support/zen_error.h"

namespace CategoryDepth {

// Counts the node itself when it is a category; null gives 0.
int LevelOf(XmlNode node)
{
    int level = 0;
    for (XmlNode n = node; n; n = n->parent)
        if (XmlDoc::IsElement(n, "CATEGORY"))
            ++level;
    return level;
}

int LevelsBelow(XmlNode node)
{
    // The tree was read or built within the limit, so the recursion is shallow.
    int deepest = 0;
    for (XmlNode child = node ? node->children : nullptr; child; child = child->next)
        if (XmlDoc::IsElement(child, "CATEGORY"))
            deepest = std::max(deepest, 1 + LevelsBelow(child));
    return deepest;
}

void RequireRoom(XmlNode parent, int levels)
{
    // A parent at level 248 has room for 2 more levels; 3 would make 251 and throw.
    const int deepest = LevelOf(parent) + levels;
    if (deepest > kMaxLevels)
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("The categories would be nested %1 levels deep; a plan can hold at most %2 "
                                      "levels of categories and could not be opened again otherwise.")
                           .arg(deepest)
                           .arg(kMaxLevels));
}

} // namespace CategoryDepth
