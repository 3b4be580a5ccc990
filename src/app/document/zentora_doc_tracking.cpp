// Time tracking: a fixed plan entry of the selected task that starts now and whose finish follows
// the clock until tracking stops. The task list owns the clock; the state lives here.
#include "app/document/zentora_doc.h"

#include "app/notify/hints.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"

namespace {
double TimeOfDayNow()
{
    return DateValue::fromTime(Clock::now().time());
}
} // namespace

void CZentoraDoc::StartTracking()
{
    m_state.tracking = true;
    Task selected;
    if (!GetFirstSelectedTask(selected) || selected.id() < 1)
        return;
    Task task;
    if (!GetTask(selected.id(), task))
        return;
    const double day = DateValue::fromQDate(Clock::today()).value();
    const double now = TimeOfDayNow();
    const PlanEntry entry(task.id(), now, now, QString(), task.name(), 1, 0);
    SetModifiedFlag(true);
    if (!Guarded([&] { Data().AddEntry(day, entry, false); }))
        return;
    if (OptionsSettings::GetProlongPrevious() && m_state.selectedEntry > 0)
        Guarded([&] { Data().ProlongPrevious(entry.id(), m_state.selectedEntry); });
    m_state.trackedEntry = entry.id();
    Notify(nullptr, Hint::Refresh);
}

void CZentoraDoc::TickTracking()
{
    if (!m_state.tracking || m_state.trackedEntry <= 0)
        return;
    PlanEntry entry;
    try {
        Data().GetEntry(m_state.trackedEntry, entry);
    } catch (...) {
        // The entry was deleted meanwhile; the stop still ends tracking.
        return;
    }
    const double now = TimeOfDayNow();
    if (entry.start() < now)
        entry.setEnd(now);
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
