// Time tracking of the selected task (the rules in model/time_tracking.h). The task list owns the
// clock; which entry is tracked lives here, in memory.
#include "app/document/zentora_doc.h"

#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "model/time_tracking.h"

void CZentoraDoc::StartTracking()
{
    m_state.tracking = true;
    Task selected;
    if (!GetFirstSelectedTask(selected) || selected.id() < 1)
        return;
    Task task;
    if (!GetTask(selected.id(), task))
        return;
    const PlanEntry entry = TimeTracking::NewEntry(task);
    SetModifiedFlag(true);
    if (!Guarded([&] { TimeTracking::Start(Data(), entry); }))
        return;
    Guarded([&] { TimeTracking::ProlongPrevious(Data(), entry, m_state.selectedEntry); });
    m_state.trackedEntry = entry.id();
    Notify(nullptr, Hint::Refresh);
}

void CZentoraDoc::TickTracking()
{
    if (!m_state.tracking || m_state.trackedEntry <= 0)
        return;
    PlanEntry entry;
    if (!TimeTracking::FollowClock(Data(), m_state.trackedEntry, entry))
        return;
    UpdateEntry(entry);
}

void CZentoraDoc::StopTracking()
{
    if (!m_state.tracking)
        return;
    TickTracking();
    m_state.tracking = false;
    m_state.trackedEntry = 0;
    Notify(nullptr, Hint::Refresh);
}
