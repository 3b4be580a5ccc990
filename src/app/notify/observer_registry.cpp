#include "app/notify/observer_registry.h"

void ObserverRegistry::Attach(IObserver *observer)
{
    m_observers.Append(observer);
}

void ObserverRegistry::Detach(IObserver *observer)
{
    m_observers.Remove(observer);
}

void ObserverRegistry::Notify(IObserver *sender, int hint)
{
    Notify(sender, hint, PlanChange::WholePlan());
}

void ObserverRegistry::Notify(IObserver *sender, int hint, const PlanChange &change)
{
    // Index-based walk over the live list: an update may attach or detach (the after-load reset
    // re-attaches views), and iterators into the vector would not survive that.
    // An observer destroyed during the walk has already left the list.
    for (size_t i = 0; i < m_observers.Items().size(); ++i) {
        IObserver *observer = m_observers.Items()[i];
        if (observer == sender)
            continue;
        try {
            observer->update(this, hint, change);
        } catch (...) {
            // One broken view must not keep the others stale; nothing is shown for it.
        }
    }
    if (m_noticeListener)
        m_noticeListener();
}

void ObserverRegistry::Destroy()
{
    m_observers.Clear();
}

void ObserverRegistry::Clear()
{
    m_observers.Clear();
}

bool ObserverRegistry::IsAttached(IObserver *observer) const
{
    return m_observers.Contains(observer);
}
