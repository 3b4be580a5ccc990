// The items of a plan counted by kind, for a check of a plan file.

#include "model/data_manager.h"
#include "model/plan_load_walk.h"

PlanCounts DataManager::CountItems()
{
    // Every CATEGORY, TASK, PLANENTRY, MOODSTATE, RECURRENCE and HOLIDAY below the document
    // element; days and moods by their sections: a DAY also dates the recorded moods, and those
    // are no days of the daily plan. All in one walk.
    return PlanLoadWalk::Walk(GetDocument(true), PlanLoadWalk::Counts).counts;
}
