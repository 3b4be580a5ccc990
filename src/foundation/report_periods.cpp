/*
 * Keeps the custom report periods in one process-wide list and works out the built-in weeks afresh
 * from today's week start. Each list access holds g_mutex only for its own length, so an index
 * taken from an earlier count may meet a changed list. ReportPeriodOwner only counts what it added
 * and removes that many from the front, so these are its own entries only while nothing else
 * changes the front in between.
 */
#include "foundation/report_periods.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/week_conventions.h"

#include <QCoreApplication>
#include <QMutex>

#include <algorithm>
#include <cmath>

namespace {

// Kept for the running program only; the automated-report thread never touches it, but a lock
// costs nothing here.
QMutex g_mutex;
QList<ReportPeriod> g_custom;

} // namespace

int ReportPeriods::CustomCount()
{
    QMutexLocker lock(&g_mutex);
    return int(g_custom.size());
}

QList<ReportPeriod> ReportPeriods::Custom()
{
    QMutexLocker lock(&g_mutex);
    return g_custom;
}

ReportPeriod ReportPeriods::Period(int index)
{
    {
        QMutexLocker lock(&g_mutex);
        if (index >= 0 && index < g_custom.size())
            return g_custom.at(index);
        // With two custom periods, index 3 becomes built-in 1, last week. A negative index stays
        // negative and ends as this week.
        index -= int(g_custom.size());
    }
    return BuiltIn(index);
}

ReportPeriod ReportPeriods::BuiltIn(int k)
{
    if (k < 0 || k >= kBuiltInCount)
        k = 0;
    ReportPeriod period;
    period.first = WeekStart() - 7.0 * k;
    // The last day belongs to the period: a week starting on day 100 ends on day 106.
    period.last = period.first + 6;
    return period;
}

QString ReportPeriods::BuiltInName(int k)
{
    switch (k) {
    case 0:
        return QCoreApplication::translate("ReportPeriods", "This week");
    case 1:
        return QCoreApplication::translate("ReportPeriods", "Last week");
    case 2:
        return QCoreApplication::translate("ReportPeriods", "Two weeks ago");
    default:
        return QString();
    }
}

QString ReportPeriods::CustomCaption(int index)
{
    ReportPeriod period;
    {
        QMutexLocker lock(&g_mutex);
        if (index < 0 || index >= g_custom.size())
            return QString();
        period = g_custom.at(index);
    }
    return FormatDateRange(DateValue(period.first), DateValue(period.last));
}

bool ReportPeriods::AddCustom(double first, double last)
{
    // Flooring comes before the comparison, so 100.2 to 106.9 counts as equal to a listed 100 to
    // 106 and is refused.
    const ReportPeriod period{std::floor(first), std::floor(last)};
    QMutexLocker lock(&g_mutex);
    if (g_custom.contains(period))
        return false;
    g_custom.prepend(period);
    return true;
}

void ReportPeriods::RemoveFront(int count)
{
    QMutexLocker lock(&g_mutex);
    // A count beyond the list empties it, and a negative one removes nothing.
    g_custom.remove(0, std::clamp<qsizetype>(count, 0, g_custom.size()));
}

void ReportPeriods::ClearCustom()
{
    QMutexLocker lock(&g_mutex);
    g_custom.clear();
}

ReportPeriodOwner::~ReportPeriodOwner()
{
    if (!m_keep)
        ReportPeriods::RemoveFront(m_added);
}

bool ReportPeriodOwner::Add(double first, double last)
{
    // A refused duplicate is not counted, or the destructor would take out an entry this owner
    // never added.
    if (!ReportPeriods::AddCustom(first, last))
        return false;
    ++m_added;
    return true;
}
