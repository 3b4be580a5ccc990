#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

// Where each task row of the task list sits on the calendar's time line: its deadline day in the
// "Plan" band and, for completed tasks, the day it was last worked on in the "Reality" band. Rows
// are the 1-based positions in the task list, so the boxes carry the numbers the user sees there.
// Days are whole day values; a day's cell lists its rows in ascending order.
class PlanItemsMan
{
public:
    enum Band { PlanBand, RealityBand };

    virtual ~PlanItemsMan() = default;

    // Forgets every item and takes the new span of days (whole days, first <= last).
    void SetRange(double firstDay, double lastDay);
    double FirstDay() const { return m_first; }
    double LastDay() const { return m_last; }
    int DayCount() const { return m_cells[PlanBand].size(); }
    bool InRange(double day) const { return day >= m_first && day <= m_last; }
    // The day of the column, counted from the first shown day.
    double DayAt(int index) const { return m_first + index; }
    int IndexOf(double day) const { return int(day - m_first); }

    // Places a row on a day, moving it when it is placed already; a day outside the span takes
    // the row off the band. Cells stay sorted.
    void SetItem(Band band, int row, double day);
    void RemoveItem(Band band, int row);
    bool HasItem(Band band, int row) const { return m_items[band].contains(row); }
    double ItemDay(Band band, int row) const { return m_items[band].value(row); }
    // The rows placed on the day of that column, ascending; empty outside the span.
    const QList<int> &Cell(Band band, int index) const;

    int Highlighted() const { return m_highlighted; }
    void SetHighlighted(int row) { m_highlighted = row; }

    // The deadline of the current category as a whole day, 0 when none is shown.
    double CategoryDeadline() const { return m_categoryDeadline; }
    void SetCategoryDeadline(double day) { m_categoryDeadline = day; }

    // The plan's holiday list: each listed day has the opposite status of its weekday.
    void SetHolidays(const QList<double> &days);
    bool IsDayOff(double day) const;

private:
    double m_first = 0.0;
    double m_last = 0.0;
    QHash<int, double> m_items[2];
    QVector<QList<int>> m_cells[2];
    int m_highlighted = 0;
    double m_categoryDeadline = 0.0;
    QSet<double> m_holidays;
};
