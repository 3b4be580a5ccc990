// The account of what the edits changed, carried with the next notice so each view updates the
// rows concerned. The records it reads go through the store's ID lookups.
#include "app/document/plan_edits.h"

#include "app/document/plan_reader.h"
#include "app/document/shared_view_state.h"
#include "app/notify/observer_registry.h"

#include <utility>

void PlanEdits::Notify(IObserver *sender, int hint)
{
    if (std::exchange(m_recountDue, false))
        m_view.Recount();
    if (m_change.IsEmpty()) {
        m_registry.Notify(sender, hint);
        return;
    }
    // Taken before delivery: an observer that edits while it is told starts the next account.
    const PlanChange change = std::exchange(m_change, PlanChange());
    m_registry.Notify(sender, hint, change);
}

void PlanEdits::ForgetChange()
{
    m_change = PlanChange();
    m_recountDue = false;
}

void PlanEdits::RecordTaskChanged(int taskId)
{
    m_change.tasks.Change(taskId);
    // A task that opens again reopens the categories above it, and the last completed task of a
    // category may complete it: the tree looks at the branch.
    const int category = m_read.GetTaskCategoryIdSilently(taskId);
    // A category already in the account has its branch there too.
    for (int id = category; id > 0 && !m_change.categories.Touches(id);
         id = m_read.FindParentCategoryId(id).value_or(0))
        m_change.categories.Change(id);
}

void PlanEdits::RecordEntryChanged(int entryId, int taskId)
{
    m_change.entries.Change(entryId);
    if (taskId > 0)
        m_change.tasks.Change(taskId);
}

void PlanEdits::RecordOutcome(const PlanRules::Outcome &outcome)
{
    if (outcome.nextInstanceId > 0) {
        m_change.tasks.Add(outcome.nextInstanceId);
        RecordTaskChanged(outcome.nextInstanceId);
        RecountLater();
    }
    // The first completion gathers the task and its instances in a new category of its name.
    if (outcome.instancesCategoryId > 0)
        m_change.categories.Add(outcome.instancesCategoryId);
    if (outcome.completedCategory)
        m_change.categories.Change(outcome.completedCategory->id());
}

bool PlanEdits::SummaryMayHaveMoved(const Task &before, const Task &after)
{
    // The count and the hours of the summary follow the filters (status, deadline) and the
    // estimate; the priority, the name and the description play no part.
    return before.status() != after.status() || before.estimate() != after.estimate() ||
           before.date() != after.date() || before.hasDeadline() != after.hasDeadline();
}
