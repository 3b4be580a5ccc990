/*
 * Keeps an item's start and end by passing changes through the shared span functions, and derives
 * its duration from them.
 */
#include "model/timed_item.h"

#include "foundation/date_value.h"

TimedItem::TimedItem(int id, const QString &name, const QString &description, double start, double end, int fixedTime)
    : PlanItem(id, name, description), m_fixedTime(fixedTime)
{
    // SetSpanStart is also handed the end, so the end is applied last.
    setStart(start);
    setEnd(end);
}

void TimedItem::setStart(double start)
{
    SetSpanStart(m_start, m_end, start);
}

void TimedItem::setEnd(double end)
{
    SetSpanEnd(m_end, end);
}

double TimedItem::durationHours() const
{
    return DurationHours(m_start, m_end);
}

double TimedItem::durationDays() const
{
    return TimePart(m_end) - TimePart(m_start);
}
