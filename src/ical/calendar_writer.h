#pragma once

#include "ical/calendar_records.h"

#include <QDateTime>

// Writes tasks as to-dos and entries as events of an iCalendar text that other programs read
// right: texts escaped and folded, all-day entries as dates, timed ones in the local zone (its
// TZID and VTIMEZONE, or UTC where the system's zone data has no definition for it), patterns as
// RRULE, the category path exactly in X-ZENTORA-PATH beside the CATEGORIES other programs show.
// Each component is written as soon as it is built, so a large plan needs little memory.
namespace CalendarWriter {

struct Options
{
    QTimeZone zone = QTimeZone::systemTimeZone();
    QDateTime stamp; // DTSTAMP; now when invalid
    bool weekStartsOnSunday = false;
};

// An event's entries are written one event each; an event with a pattern is written once, at
// the pattern's first occurrence, repeating.
QString Write(const Calendar &calendar, const Options &options);

} // namespace CalendarWriter
