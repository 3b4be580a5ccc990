#pragma once

#include "zenfind/xml/xml_doc.h"

#include <QByteArray>
#include <QHash>
#include <QVarLengthArray>
#include <vector>

// The plan's elements by what they are looked up by: categories, tasks, plan entries, moods and
// recurrences by their ID, plan entries also by their task, and days by their date. It observes
// the document, so every change made through XmlDoc's primitives (by any operation, and by undo)
// keeps it right, at the cost of the change itself; a lookup costs one hash probe instead of a walk
// over the plan.
//
// It is kept for the whole tree, wherever an element stands, and says nothing about order: the
// lookups of DataManager pick among the elements it gives those in the place their query asks for,
// the first in document order where there are several (a plan normally has one per ID).
class PlanIndex final : public XmlDocObserver
{
public:
    enum Kind { Categories, Tasks, Entries, Moods, Recurrences, KindCount };
    using Nodes = QVarLengthArray<XmlNode, 1>;

    bool IsBuilt() const { return m_built; }
    // Everything anew from one walk over the document.
    void Build(xmlDoc *doc);
    // For a walk that meets every element once, in document order (the load walk): Begin, Add for
    // each element, then Finish; until then the index is not built.
    void Begin();
    void Add(XmlNode element);
    void Finish() { m_built = true; }

    // The elements of that kind whose ID is the decimal text of id (as an ID query matches it);
    // null when there are none.
    const Nodes *WithId(Kind kind, int id) const;
    // The PLANENTRY elements whose TASKID names the task, in the order they were indexed (document
    // order after a load); null when there are none.
    const std::vector<XmlNode> *EntriesOfTask(int taskId) const;
    // The DAY elements whose DATE attribute is exactly this text.
    const Nodes *DaysDated(const QByteArray &dateText) const;

    // The first node in document order among those `keep` accepts, or null.
    template <class List, class Keep> static XmlNode First(const List *nodes, Keep &&keep)
    {
        XmlNode best = nullptr;
        if (!nodes)
            return best;
        for (XmlNode n : *nodes)
            if (keep(n) && (!best || xmlXPathCmpNodes(n, best) == 1))
                best = n;
        return best;
    }
    // Whether the node lies somewhere below `ancestor`.
    static bool IsBelow(XmlNode node, XmlNode ancestor)
    {
        for (XmlNode n = node ? node->parent : nullptr; n; n = n->parent)
            if (n == ancestor)
                return true;
        return false;
    }

    // XmlDocObserver
    void Linked(xmlNode *node) override;
    void Unlinking(xmlNode *node) override;
    void AttributeChanging(xmlNode *element, const char *name) override;
    void AttributeChanged(xmlNode *element, const char *name) override;

private:
    void Remove(XmlNode element);
    void AddKey(XmlNode element, const char *attribute);
    void RemoveKey(XmlNode element, const char *attribute);
    template <class Visit> static void ForEachElement(xmlNode *top, Visit &&visit);

    bool m_built = false;
    QHash<int, Nodes> m_byId[KindCount];
    QHash<int, std::vector<XmlNode>> m_entriesByTask;
    QHash<QByteArray, Nodes> m_daysByDate;
    QByteArray m_scratch;
};
