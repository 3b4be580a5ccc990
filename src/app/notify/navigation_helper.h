#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QRect>

class QObject;

// Drag-hover navigation shared by the categories tree and the daily plan view: resting the cursor in
// a 14-pixel strip along an edge of the list while dragging scrolls it (or, in the daily plan, turns
// the day) every 600 ms. The view derives from this, forwards its drag events, and supplies what
// happens on leave, over, tick, enter and leave of a zone.
class NavigationHelper
{
public:
    enum Zone { NoZone = 0, LeftZone = 1, RightZone = 2, TopZone = 3, BottomZone = 4 };

    static constexpr int ZoneWidth = 14;
    static constexpr int HoverInterval = 600; // ms
    // The hover timer's identifier as the views know it; it cannot collide with timers keyed by
    // plan-entry IDs because those are positive.
    static constexpr int HoverTimerId = -65536;

    virtual ~NavigationHelper();

    // Zone of a point in a client rectangle. Left and right strips are tested before top and bottom,
    // so the corners belong to the side strips.
    static int ZoneOf(const QRect &client, const QPoint &point);

    // Called on every drag-over event; true when the point lies in one of the four strips. Holding
    // the cursor still does not touch the timer, moving it to a new position restarts it.
    bool Track(const QRect &client, const QPoint &point);

    int HoverZone() const { return m_hoverZone; }
    int TimerZone() const { return m_timerZone; }
    QPoint LastPosition() const { return QPoint(m_lastX, m_lastY); }

protected:
    virtual void DragLeave() = 0;
    virtual void DragOver(const QPoint &point) = 0;
    virtual void TimerTick() = 0;
    virtual void ZoneEntered() = 0;
    virtual void ZoneLeft() = 0;
    void ZoneChanged();

    // The hover timer itself, owned here so the views need not keep its bookkeeping. The owner is
    // the view's QObject, whose timerEvent hands ticks of this timer to OnHoverTimerEvent.
    void StartHoverTimer(QObject *owner);
    void KillHoverTimer();
    bool IsHoverTimerRunning() const { return m_hoverTimer.isActive(); }
    // True (and TimerTick run when the timer zone is 1 to 4) when the event belongs to the hover timer.
    bool OnHoverTimerEvent(int timerId);

    void SetTimerZone(int zone) { m_timerZone = zone; }

private:
    int m_lastX = -1;
    int m_lastY = -1;
    int m_hoverZone = NoZone;
    int m_timerZone = NoZone;
    QBasicTimer m_hoverTimer;
};
