#include "app/notify/observer_registry.h"

#include <algorithm>

void ObserverRegistry::Attach(IObserver *observer)
{
    if (observer)
        m_observers.push_back(observer);
}

void ObserverRegistry::Detach(IObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void ObserverRegistry::Notify(IObserver *sender, int hint)
{
    // Index-based walk over the live list: an update may attach or detach (the after-load reset
    // re-attaches views), and iterators into the vector would not survive that.
    for (size_t i = 0; i < m_observers.size(); ++i) {
        IObserver *observer = m_observers[i];
        if (observer == sender)
            continue;
        try {
            observer->update(this, hint);
        } catch (...) {
            // One broken view must not keep the others stale; nothing is shown for it.
        }
    }
}

void ObserverRegistry::Destroy()
{
    std::vector<IObserver *>().swap(m_observers);
}

void ObserverRegistry::Clear()
{
    m_observers.clear();
}

bool ObserverRegistry::IsAttached(IObserver *observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}
