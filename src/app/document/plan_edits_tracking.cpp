// Time tracking of the selected task (the rules in model/time_tracking.h). The task list owns the
// clock; which entry is tracked lives in the shared view state, in memory.
#include "app/document/plan_edits.h"

#include "app/document/plan_guard.h"
#include "app/document/plan_reader.h"
#include "app/document/shared_view_state.h"
#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "model/time_tracking.h"

void PlanEdits::StartTracking()
{
    m_view.SetTracking(true, m_view.TrackedEntry());
    Task selected;
    if (!m_view.GetFirstSelectedTask(selected) || selected.id() < 1)
        return;
    Task task;
    if (!m_read.GetTask(selected.id(), task))
        return;
    const PlanEntry entry = TimeTracking::NewEntry(task);
    const PlanHistory::Scope step(m_history, tr("Start tracking '%1'").arg(task.name()));
    m_markModified();
    if (!m_guard.Run([&] { TimeTracking::Start(m_data, entry); }))
        return;
    m_guard.Run([&] { TimeTracking::ProlongPrevious(m_data, entry, m_view.SelectedEntry()); });
    m_change.entries.Add(entry.id());
    RecordEntryChanged(m_view.SelectedEntry(), task.id());
    RecountLater();
    m_view.SetTracking(true, entry.id());
    Notify(Hint::Refresh);
}

void PlanEdits::TickTracking()
{
    if (!m_view.IsTracking() || m_view.TrackedEntry() <= 0)
        return;
    PlanEntry entry;
    if (!TimeTracking::FollowClock(m_data, m_view.TrackedEntry(), entry))
        return;
    // The clock's beat is no step of its own: stopping takes the last one into its step, and
    // undoing the start takes the entry away with every beat.
    const PlanHistory::Unrecorded beat(m_history);
    UpdateEntry(entry);
}

void PlanEdits::StopTracking()
{
    if (!m_view.IsTracking())
        return;
    const PlanHistory::Scope step(m_history, tr("Stop tracking"));
    TickTracking();
    m_view.SetTracking(false, 0);
    Notify(Hint::Refresh);
}
