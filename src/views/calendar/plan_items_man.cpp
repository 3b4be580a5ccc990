/*
 * Holds each band twice, as a row-to-day hash and as a sorted row list per day, and changes both
 * together. SetRange has to come before any SetItem, because it sizes the day cells. Holidays are
 * kept apart and survive a new range.
 */
#include "views/calendar/plan_items_man.h"

#include "foundation/date_value.h"

#include <algorithm>

void PlanItemsMan::SetRange(double firstDay, double lastDay)
{
    m_first = firstDay;
    m_last = std::max(firstDay, lastDay);
    // Both ends count, so days 100 to 106 give 7 cells.
    const int count = int(m_last - m_first) + 1;
    for (int band : {PlanBand, RealityBand}) {
        m_items[band].clear();
        m_cells[band].clear();
        m_cells[band].resize(count);
    }
}

void PlanItemsMan::SetItem(Band band, int row, double day)
{
    RemoveItem(band, row);
    if (!InRange(day))
        return;
    m_items[band].insert(row, day);
    QList<int> &cell = m_cells[band][IndexOf(day)];
    // Rows usually come in ascending order, so this is an append.
    cell.insert(std::upper_bound(cell.begin(), cell.end(), row) - cell.begin(), row);
}

void PlanItemsMan::RemoveItem(Band band, int row)
{
    const auto it = m_items[band].constFind(row);
    if (it == m_items[band].constEnd())
        return;
    // The stored day locates the cell, so the hash entry is erased last.
    m_cells[band][IndexOf(*it)].removeOne(row);
    m_items[band].erase(it);
}

const QList<int> &PlanItemsMan::Cell(Band band, int index) const
{
    static const QList<int> empty;
    return index >= 0 && index < m_cells[band].size() ? m_cells[band][index] : empty;
}

void PlanItemsMan::SetHolidays(const QList<double> &days)
{
    m_holidays.clear();
    for (double day : days)
        m_holidays.insert(DatePart(day));
}

bool PlanItemsMan::IsDayOff(double day) const
{
    const int weekday = Weekday(day);
    const bool weekend = weekday == 1 || weekday == 7;
    // A listed weekend day gives true != true, a working day.
    return weekend != m_holidays.contains(DatePart(day));
}
