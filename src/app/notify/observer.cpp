/*
 * Keeps the links between observers and lists in step: each occurrence in m_items is matched by
 * one entry in the observer's m_lists. The destructor on either side follows these entries to take
 * itself out of the other, so no stale pointer stays behind.
 */
#include "app/notify/observer.h"

#include <algorithm>

IObserver::~IObserver()
{
    // Each list removes every occurrence of this observer; a list appears here once per occurrence.
    const std::vector<ObserverList *> lists = m_lists;
    // Forget leaves m_lists alone, and a repeated call for the same list simply finds nothing more
    // to erase.
    for (ObserverList *list : lists)
        list->Forget(this);
}

ObserverList::~ObserverList()
{
    Clear();
}

void ObserverList::Append(IObserver *observer)
{
    if (!observer)
        return;
    m_items.push_back(observer);
    observer->m_lists.push_back(this);
}

void ObserverList::Remove(IObserver *observer)
{
    if (!observer)
        return;
    m_items.erase(std::remove(m_items.begin(), m_items.end(), observer), m_items.end());
    auto &lists = observer->m_lists;
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

void ObserverList::Forget(IObserver *observer)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), observer), m_items.end());
}

void ObserverList::Clear()
{
    for (IObserver *observer : m_items) {
        auto &lists = observer->m_lists;
        // One entry per occurrence, so remove one at a time.
        auto it = std::find(lists.begin(), lists.end(), this);
        if (it != lists.end())
            lists.erase(it);
    }
    m_items.clear();
}

void ObserverList::Assign(const std::vector<IObserver *> &observers)
{
    // The argument must not be this list's own Items(), which Clear empties before the loop reads
    // it.
    Clear();
    for (IObserver *observer : observers)
        Append(observer);
}

bool ObserverList::Contains(IObserver *observer) const
{
    return std::find(m_items.begin(), m_items.end(), observer) != m_items.end();
}
