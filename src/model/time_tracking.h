#pragma once

#include "foundation/date_value.h"
#include "model/plan_entry.h"

class DataManager;

// Time tracking: a fixed plan entry of a task on today that starts now and whose end follows the
// clock until tracking stops. The program keeps which entry is tracked in its memory and the
// command line beside the plan; the entry itself and how it follows the clock are the same for
// both.
namespace TimeTracking {

// The entry tracking starts with: fixed time, of the task, from now to now.
PlanEntry NewEntry(const Task &task);
// Stores it on today. Raises as DataManager::AddEntry does.
void Start(DataManager &plan, const PlanEntry &entry);
// With "ProlongPrevious" on, the entry selected before tracking began grows up to the new one.
void ProlongPrevious(DataManager &plan, const PlanEntry &entry, int selectedEntry);
// The tracked entry as it stands now: its end follows the clock while the clock is past its
// start; an entry started on an earlier day (startedOn, when known) ends with that day. False
// when the entry is gone; the caller writes the entry back through its own update.
bool FollowClock(DataManager &plan, int entryId, PlanEntry &entry, DayValue startedOn = 0.0);
// Whole minutes from the entry's start to the clock (its day's end for an earlier day).
int MinutesSoFar(const PlanEntry &entry, DayValue startedOn);

} // namespace TimeTracking
