#pragma once

#include "ical/calendar_records.h"

#include <libical/ical.h>
#include <optional>

// Repeat rules and the plan's recurrence patterns, both ways. A rule becomes a pattern only when
// the pattern gives the very same days: every N days, weeks (on given weekdays) or months (on a day
// of the month or the first to fourth or last weekday), or every year on the start's day, with a
// count or an end day.
namespace CalendarPatterns {

// The pattern of a rule whose first occurrence is on `start`; `until` is the local day of the
// rule's UNTIL, when it has one.
std::optional<CalendarPattern> FromRule(const icalrecurrencetype &rule, QDate start, QDate until,
                                        bool weekStartsOnSunday);

// The first day on or after the pattern's start that the pattern gives: the start of its rule.
// Invalid when there is none within three years.
QDate FirstOccurrence(const CalendarPattern &pattern, bool weekStartsOnSunday);

// The RRULE value of a pattern ("FREQ=WEEKLY;BYDAY=MO,TH"), without its UNTIL, which depends on the
// zone the times are written in. Empty for a pattern that other programs cannot repeat (every
// other working day).
QByteArray ToRule(const CalendarPattern &pattern, bool weekStartsOnSunday);

} // namespace CalendarPatterns
