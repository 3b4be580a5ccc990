#pragma once

#include "model/data_manager.h"

#include <QHash>
#include <vector>

// The TASK and RECURRENCE elements one plan operation needs, found through the plan's index: a task
// in the category tree (ROOT and CATEGORY elements only, never the daily plan or the other
// sections), a recurrence in its section. Want() announces tasks an operation may touch; the index
// needs no preparation, so it only reads their IDs.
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
    DataManager &m_plan;
    XmlNode m_root;
    XmlNode m_recurrenceSection = nullptr; // found (or made) on first use
};
