/*
 * Turns drag positions into edge zones, and hover-timer ticks into calls of the view's virtual
 * methods. Track classifies each point and, on a new position, ends in ZoneEntered or ZoneLeft.
 * OnHoverTimerEvent later runs TimerTick while m_timerZone names one of the four strips.
 */
#include "app/notify/navigation_helper.h"

#include <QObject>

namespace {
bool InStrip(int left, int top, int right, int bottom, const QPoint &p)
{
    return left <= p.x() && p.x() < right && top <= p.y() && p.y() < bottom;
}
} // namespace

NavigationHelper::~NavigationHelper() = default;

int NavigationHelper::ZoneOf(const QRect &r, const QPoint &p)
{
    // Edges as exclusive right/bottom coordinates, the way the strips are defined.
    const int left = r.left();
    const int top = r.top();
    // QRect::right() is left + width - 1, so the exclusive edge comes from the width: left 0 and
    // width 100 give 100, and the right strip covers x 86 to 99.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    if (InStrip(left, top, left + ZoneWidth, bottom, p))
        return LeftZone;
    if (InStrip(right - ZoneWidth, top, right, bottom, p))
        return RightZone;
    if (InStrip(left, top, right, top + ZoneWidth, p))
        return TopZone;
    if (InStrip(left, bottom - ZoneWidth, right, bottom, p))
        return BottomZone;
    return NoZone;
}

bool NavigationHelper::Track(const QRect &client, const QPoint &point)
{
    const int zone = ZoneOf(client, point);
    if (point.x() == m_lastX && point.y() == m_lastY)
        return zone != NoZone;
    // Must precede ZoneChanged, which chooses by m_timerZone; m_hoverZone still holds the previous
    // zone during that call.
    m_timerZone = zone;
    ZoneChanged();
    m_hoverZone = zone;
    m_lastX = point.x();
    m_lastY = point.y();
    return zone != NoZone;
}

void NavigationHelper::ZoneChanged()
{
    if (m_timerZone == NoZone)
        ZoneLeft();
    else
        ZoneEntered();
}

void NavigationHelper::StartHoverTimer(QObject *owner)
{
    m_hoverTimer.start(HoverInterval, owner);
}

void NavigationHelper::KillHoverTimer()
{
    m_hoverTimer.stop();
}

bool NavigationHelper::OnHoverTimerEvent(int timerId)
{
    if (!m_hoverTimer.isActive() || timerId != m_hoverTimer.timerId())
        return false;
    if (m_timerZone >= LeftZone && m_timerZone <= BottomZone)
        TimerTick();
    return true;
}
