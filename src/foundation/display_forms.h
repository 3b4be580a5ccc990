#pragma once

#include "foundation/date_value.h"

#include <QString>

// How dates, times and hours are shown to the user: after the user's locale and the settings
// "TimeFormat" and "IsLongDateFormat", read afresh on every call. The plan file's fixed forms and
// all parsing are the date value's own. An invalid value shows "Invalid DateTime", a null value
// the empty text; none of these fail.

// True for 24-hour display: "TimeFormat" 1, or 0 with a locale whose time form has no AM/PM.
bool Is24HourMode();
// Width in characters of a time edit field: 5 in 24-hour mode, 8 in 12-hour mode.
int DisplayTimeFieldWidth();

// "HH:MM" in 24-hour mode, "hh:MM AM"/"hh:MM PM" in 12-hour mode.
QString FormatDisplayTime(const DateValue &v);
// The locale's long date form when asked or when "IsLongDateFormat" is 1, else its short form.
QString FormatDisplayDate(const DateValue &v, bool longForm = false);
// "Sun, 6": the short weekday name and the day of the month.
QString FormatDayLabel(const DateValue &v);
// "Sun" ... "Sat" for weekday numbers 1 to 7; empty otherwise.
QString ShortWeekdayName(int weekday);
// "January" ... "December" for month numbers 1 to 12; empty otherwise.
QString MonthName(int month);
// "first-last", each in the locale's short date form.
QString FormatDateRange(const DateValue &first, const DateValue &last);
// Hours with at most one decimal in the locale's decimal separator: 8 for 8.0, 2.5, 0.5, -1.5.
QString FormatDisplayHours(double hours);
