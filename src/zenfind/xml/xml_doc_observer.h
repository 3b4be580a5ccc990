#pragma once

#include <libxml/tree.h>

// Told of every change XmlDoc's primitives make to its document's tree, so that what is kept
// beside the tree (the plan's indexes) follows each change without walking the tree again. Only
// nodes inside the document's tree are reported: a node built apart is reported when it is linked
// in, together with everything below it.
class XmlDocObserver
{
public:
    virtual ~XmlDocObserver() = default;

    // The node and its subtree have just been linked into the tree.
    virtual void Linked(xmlNode *node) = 0;
    // The node and its subtree are about to leave the tree.
    virtual void Unlinking(xmlNode *node) = 0;
    // An attribute of an element in the tree is about to change (be set, replaced or removed), and
    // has changed; between the two calls the element is not in a readable state for observers.
    virtual void AttributeChanging(xmlNode *element, const char *name) = 0;
    virtual void AttributeChanged(xmlNode *element, const char *name) = 0;
};
