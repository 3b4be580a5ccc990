// The account of what the document's edits changed, carried with the next notice so each view
// updates the rows concerned. Reading the records this needs goes through the store's ID lookups.
#include "app/document/zentora_doc.h"

#include "foundation/date_value.h"
#include "foundation/week_conventions.h"
#include "model/data_manager.h"
#include "model/task_filter.h"
#include "model/xml_data_elements.h"

#include <utility>

void CZentoraDoc::Notify(IObserver *sender, int hint)
{
    if (std::exchange(m_recountDue, false))
        Recount();
    if (m_change.IsEmpty()) {
        m_registry.Notify(sender, hint);
        return;
    }
    // Taken before delivery: an observer that edits while it is told starts the next account.
    const PlanChange change = std::exchange(m_change, PlanChange());
    m_registry.Notify(sender, hint, change);
}

void CZentoraDoc::RecordTaskChanged(int taskId)
{
    m_change.tasks.Change(taskId);
    // A task that opens again reopens the categories above it, and the last completed task of a
    // category may complete it: the tree redraws the branch.
    try {
        for (int id = Data().GetTaskCategoryId(taskId); id > 0; id = Data().GetParentCategoryId(id))
            m_change.categories.Change(id);
    } catch (...) {
        RecordWholePlan();
    }
}

void CZentoraDoc::RecordMadeSince(int taskCounter, int entryCounter)
{
    for (int id = taskCounter + 1; id <= XmlDataElements::Counter(IdKind::Task); ++id)
        m_change.tasks.Add(id);
    for (int id = entryCounter + 1; id <= XmlDataElements::Counter(IdKind::PlanEntry); ++id)
        m_change.entries.Add(id);
}

void CZentoraDoc::RecordEntryChanged(int entryId, int taskId)
{
    // The entries around it on its day may have given way, which moves their tasks' hours too:
    // a change of entries tells the task list to read the hours of its rows again.
    m_change.entries.Change(entryId);
    if (taskId > 0)
        m_change.tasks.Change(taskId);
}

bool CZentoraDoc::SummaryMayHaveMoved(const Task &before, const Task &after) const
{
    // The count and the hours of the summary depend on the filters (status, deadline) and the
    // estimate; the priority, the name and the description play no part.
    return before.status() != after.status() || before.estimate() != after.estimate() ||
           before.date() != after.date() || before.hasDeadline() != after.hasDeadline();
}

bool CZentoraDoc::IsListed(const Task &task)
{
    const TaskFilter filter(m_state.statusFilter, m_state.deadlineFilter);
    const double today = Today().value();
    if (!filter.Passes(task, today, WeekStart(today)))
        return false;
    if (!m_state.lowPriorityShown && task.importance() == Task::Low)
        return false;
    try {
        const int category = Data().GetTaskCategoryId(task.id());
        if (category == m_state.currentCategory)
            return true;
        if (!m_state.transparentCategories)
            return false;
        if (m_state.currentCategory == 0)
            return true;
        for (int id = Data().GetParentCategoryId(category); id > 0; id = Data().GetParentCategoryId(id)) {
            if (id == m_state.currentCategory)
                return true;
        }
    } catch (...) {
        // A task the plan no longer holds is not listed.
    }
    return false;
}
