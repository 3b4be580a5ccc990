#include "app/notify/plan_change.h"

void PlanChange::Ids::Add(int id)
{
    if (removed.remove(id)) {
        changed.insert(id);
        return;
    }
    // A record is made once; a change told of it earlier in the same account was of the new one.
    changed.remove(id);
    added.insert(id);
}

void PlanChange::Ids::Change(int id)
{
    if (!added.contains(id) && !removed.contains(id))
        changed.insert(id);
}

void PlanChange::Ids::Remove(int id)
{
    // Made and gone again within the change: nobody has seen it.
    if (added.remove(id))
        return;
    changed.remove(id);
    removed.insert(id);
}

void PlanChange::Ids::Merge(const Ids &other)
{
    for (int id : other.removed)
        Remove(id);
    for (int id : other.added)
        Add(id);
    for (int id : other.changed)
        Change(id);
}

PlanChange PlanChange::WholePlan()
{
    PlanChange change;
    change.wholePlan = true;
    return change;
}

void PlanChange::Merge(const PlanChange &other)
{
    wholePlan = wholePlan || other.wholePlan;
    tasks.Merge(other.tasks);
    entries.Merge(other.entries);
    categories.Merge(other.categories);
    moods.Merge(other.moods);
}
