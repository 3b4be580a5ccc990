#pragma once

#include "model/data_manager.h"

#include <QHash>
#include <vector>

// The TASK and RECURRENCE elements one plan operation needs, found with as little walking as
// possible. Finding a task means walking the category tree, and on a large plan that walk is what
// an operation on a day costs, so the tasks an operation may touch (those of the day's entries)
// are announced first with Want(): the first lookup then walks once, only as far as the last of
// them, and remembers just those. A task asked for without being announced costs a walk of its
// own. Only ROOT and CATEGORY elements are entered, so the daily plan and the other sections are
// never walked. Recurrences are looked up in one pass over their section, on first use.
//
// A lookup must not outlive a change to the structure it has walked (tasks or recurrences added,
// moved or removed); attribute and description writes are fine.
class DataManager::NodeLookup
{
public:
    NodeLookup(DataManager &plan, XmlNode root);

    void Want(int taskId);
    // The tasks of every entry of a day.
    void WantTasksOfDay(XmlNode day);
    XmlNode Find(int taskId);

    // The RECURRENCE of a task, or null.
    XmlNode FindRecurrence(int taskId);

private:
    XmlNode WalkFor(int taskId, XmlNode &from, const std::vector<int> &wanted);
    static XmlNode Next(XmlNode node, XmlNode root);
    static XmlNode Next(XmlNode node, XmlNode root, bool isCategory);

    DataManager &m_plan;
    XmlNode m_root;
    XmlNode m_next;              // where the walk for the announced tasks resumes
    std::vector<int> m_wanted;   // announced and not found yet, sorted
    QHash<int, XmlNode> m_found; // looked for or announced and passed: the first in document order
    bool m_haveRecurrences = false;
    QHash<int, XmlNode> m_recurrences;
};
