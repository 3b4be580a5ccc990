#pragma once

#include "app/notify/plan_change.h"

#include <vector>

class ObserverList;
class ObserverRegistry;

// Every pane that shows a slice of the plan listens through this one operation. The hint says what
// kind of notice it is (see hints.h); the change says which records it touched, so an observer can
// update the rows concerned instead of rebuilding, or ignore a change that is not its business.
//
// An observer knows the lists it is in and leaves them when it is destroyed, so a view that goes
// away can never be called through a stale pointer.
class IObserver
{
public:
    IObserver() = default;
    // A copy is a new observer: it is in no list.
    IObserver(const IObserver &) {}
    IObserver &operator=(const IObserver &) { return *this; }
    virtual ~IObserver();

    virtual void update(ObserverRegistry *registry, int hint) = 0;
    // What the registry calls. An observer that looks only at the hint keeps the default, which
    // forgets the change.
    virtual void update(ObserverRegistry *registry, int hint, const PlanChange &change)
    {
        (void)change;
        update(registry, hint);
    }

private:
    friend class ObserverList;
    std::vector<ObserverList *> m_lists;
};

// An ordered list of observers that are not owned. An observer that is destroyed drops out of it by
// itself; a list that is destroyed lets its observers forget it. The same observer may be in the
// list more than once.
class ObserverList
{
public:
    ObserverList() = default;
    ObserverList(const ObserverList &) = delete;
    ObserverList &operator=(const ObserverList &) = delete;
    ~ObserverList();

    void Append(IObserver *observer); // an empty reference is ignored
    void Remove(IObserver *observer); // every occurrence
    void Clear();
    // Replaces the whole list.
    void Assign(const std::vector<IObserver *> &observers);

    const std::vector<IObserver *> &Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    bool Contains(IObserver *observer) const;

private:
    friend class IObserver;
    void Forget(IObserver *observer); // the observer is going: no need to tell it
    std::vector<IObserver *> m_items;
};
