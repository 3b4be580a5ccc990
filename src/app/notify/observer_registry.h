#pragma once

#include "app/notify/observer.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// The document's list of listening views plus the pane that last had the keyboard focus.
//
// Delivery is synchronous and plain C++ on purpose: a view that notifies expects every other view to
// be up to date when Notify returns, and an observer may notify again from inside its update (the
// task list announces its own rebuild), which must be delivered at once. Observers are not owned;
// one that is destroyed leaves the registry by itself.
class ObserverRegistry
{
public:
    ObserverRegistry() = default;
    ObserverRegistry(const ObserverRegistry &) = delete;
    ObserverRegistry &operator=(const ObserverRegistry &) = delete;

    // An empty reference is ignored; the same observer may be attached more than once and then
    // hears every notification as often.
    void Attach(IObserver *observer);
    // Removes every occurrence.
    void Detach(IObserver *observer);
    // Calls update on every attached observer in attachment order, skipping each entry equal to the
    // sender (which may be null). An observer that throws does not stop the others. Without a
    // change, the notice says that anything may have changed.
    void Notify(IObserver *sender, int hint);
    void Notify(IObserver *sender, int hint, const PlanChange &change);
    // Releases the list (the registry stays usable).
    void Destroy();
    void Clear();

    // Called after every notice has reached the observers (the frame asks its command states
    // again then); an empty function removes it.
    void SetNoticeListener(std::function<void()> listener) { m_noticeListener = std::move(listener); }

    int Count() const { return m_observers.Count(); }
    bool IsAttached(IObserver *observer) const;

    // The pane that last received the keyboard focus; a destroyed widget reads as empty.
    void SetActiveView(QWidget *view)
    {
        const bool changed = view != m_activeView.data();
        m_activeView = view;
        if (changed && m_noticeListener)
            m_noticeListener();
    }
    QWidget *GetActiveView() const { return m_activeView.data(); }

private:
    ObserverList m_observers;
    QPointer<QWidget> m_activeView;
    std::function<void()> m_noticeListener;
};
