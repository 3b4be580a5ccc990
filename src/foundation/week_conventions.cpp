/*
 * Settles on Sunday or Monday as the week's start and steps a day back to it.
 */
#include "foundation/week_conventions.h"

#include "foundation/date_value.h"
#include "foundation/options_settings.h"

#include <QLocale>

#include <cmath>

Qt::DayOfWeek FirstDayOfWeek()
{
    switch (OptionsSettings::GetStartOfWeek()) {
    case 1:
        return Qt::Sunday;
    case 2:
        return Qt::Monday;
    default:
        return QLocale::system().firstDayOfWeek() == Qt::Monday ? Qt::Monday : Qt::Sunday;
    }
}

int CalendarFirstDayOfWeek()
{
    return FirstDayOfWeek() == Qt::Sunday ? 6 : 0;
}

double WeekStart(double today)
{
    const double day = std::floor(today);
    if (FirstDayOfWeek() == Qt::Sunday)
        return day - (Weekday(day) - 1);
    // Asking for the day before makes Monday count as 1: for a Wednesday, Weekday gives Tuesday's
    // 3, and two days come off.
    return day - (Weekday(day - 1) - 1);
}

double WeekStart()
{
    return WeekStart(Today().value());
}
