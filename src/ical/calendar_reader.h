#pragma once

#include "ical/calendar_records.h"

// Reads an iCalendar text into the plan's terms (calendar_records.h). One component is parsed at a
// time, so a large calendar costs little more memory than its text. What cannot be read well is
// told in the warnings: events left out, zones that are unknown, rules expanded into entries,
// to-do links that loop or nest too deep, a calendar that ends early.
namespace CalendarReader {

// Throws ZenError when the text holds no calendar at all.
Calendar Read(const QString &text, const CalendarReadOptions &options);

} // namespace CalendarReader
