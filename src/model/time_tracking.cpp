/*
 * Creates the plan entry that time tracking runs on, stores it on today, and moves its end along
 * with the clock. EndNow supplies the end for both FollowClock and MinutesSoFar, so the stored
 * entry and the displayed minutes agree on when a day stops.
 */
#include "model/time_tracking.h"

#include "foundation/clock.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"

#include <cmath>

namespace TimeTracking {

namespace {

double TimeOfDayNow()
{
    return DateValue::fromTime(Clock::Now().time());
}

double TodayValue()
{
    return DateValue::fromQDate(Clock::Today()).value();
}

// The last minute of a day: an entry may not run into the next one.
constexpr double kDayEnd = 1439.0 / 1440.0;

double EndNow(DayValue startedOn)
{
    // A startedOn of 0 means the day is unknown, and the current time is used.
    return startedOn > 0.0 && startedOn < TodayValue() ? kDayEnd : TimeOfDayNow();
}

} // namespace

PlanEntry NewEntry(const Task &task)
{
    const double now = TimeOfDayNow();
    return PlanEntry(task.id(), now, now, QString(), task.name(), 1, 0);
}

void Start(DataManager &plan, const PlanEntry &entry)
{
    plan.AddEntry(TodayValue(), entry, false);
}

void ProlongPrevious(DataManager &plan, const PlanEntry &entry, int selectedEntry)
{
    if (OptionsSettings::GetProlongPrevious() && selectedEntry > 0)
        plan.ProlongPrevious(entry.id(), selectedEntry);
}

bool FollowClock(DataManager &plan, int entryId, PlanEntry &entry, DayValue startedOn)
{
    try {
        plan.GetEntry(entryId, entry);
    } catch (...) {
        // The entry was deleted meanwhile; stopping still ends tracking.
        return false;
    }
    const double now = EndNow(startedOn);
    // When the clock is not past the start, the end stays as it was read.
    if (entry.start() < now)
        entry.setEnd(now);
    return true;
}

int MinutesSoFar(const PlanEntry &entry, DayValue startedOn)
{
    const double days = EndNow(startedOn) - entry.start();
    // The small addition keeps a product such as 14.9999999 from being floored to 14 instead of
    // 15.
    return days > 0.0 ? int(std::floor(days * 1440.0 + 1e-6)) : 0;
}

} // namespace TimeTracking
