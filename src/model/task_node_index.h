#pragma once

#include "model/data_manager.h"

#include <QHash>

// Finds TASK elements by ID for the length of one plan operation. The category tree is walked
// lazily and at most once: each lookup continues the walk from where the previous one stopped,
// remembering every task it passes, so an operation that touches many tasks pays for one walk and
// one that touches a single task stops as soon as it is found. Only ROOT and CATEGORY elements are
// entered, so the daily plan and the other sections are never walked.
//
// The index must not outlive a change to the category tree's structure (tasks added, moved or
// removed); attribute and description writes are fine.
class DataManager::TaskNodeIndex
{
public:
    explicit TaskNodeIndex(XmlNode root);

    XmlNode Find(int taskId);

private:
    XmlNode NextTask();
    XmlNode Successor(XmlNode node) const;

    XmlNode m_root;
    XmlNode m_next;
    QHash<int, XmlNode> m_seen;
};
