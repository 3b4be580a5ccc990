#pragma once

#include <Qt>

// The first day of the week after the setting "StartOfWeek" (1 Sunday, 2 Monday, anything else the
// locale's choice), read afresh on every call, and the week start it gives.

// Qt::Sunday or Qt::Monday. Following the locale, a week that starts on Monday stays Monday and any
// other first day becomes Sunday, as only those two starts are offered.
Qt::DayOfWeek FirstDayOfWeek();
// The same in month-calendar numbering (0 Monday ... 6 Sunday): 6 or 0.
int CalendarFirstDayOfWeek();

// The first day of the week that contains the day (a date value's days); the time of day is
// dropped.
double WeekStart(double today);
// The week start of today (from the clock).
double WeekStart();
