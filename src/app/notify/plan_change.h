#pragma once

#include <QSet>

// What one change of the plan touched, by kind of record and ID, carried with a notice so each
// item model can add, redraw or drop the rows concerned instead of reading everything again.
//
// A notice that carries no account of its change (wholePlan) means anything may have changed:
// the views take everything again, as after opening a plan.
struct PlanChange
{
    // One kind of record. An ID is in at most one of the three sets: added and then removed within
    // the same change is nothing, removed and added again is a change, a change told before the
    // record was known to be new leaves it added.
    struct Ids
    {
        QSet<int> added;
        QSet<int> changed;
        QSet<int> removed;

        void Add(int id);
        void Change(int id);
        void Remove(int id);
        void Merge(const Ids &other);
        bool IsEmpty() const { return added.isEmpty() && changed.isEmpty() && removed.isEmpty(); }
        bool Touches(int id) const { return added.contains(id) || changed.contains(id) || removed.contains(id); }
        // Added or changed: the records to read again.
        QSet<int> Present() const { return added + changed; }
    };

    Ids tasks;
    Ids entries;
    Ids categories;
    Ids moods;
    bool wholePlan = false;

    static PlanChange WholePlan();
    bool IsEmpty() const
    {
        return !wholePlan && tasks.IsEmpty() && entries.IsEmpty() && categories.IsEmpty() && moods.IsEmpty();
    }
    void Merge(const PlanChange &other);
};
