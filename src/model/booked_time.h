#pragma once

#include "foundation/date_value.h"

#include <QDateTime>

// The one rule that splits a plan entry's hours into time worked and time still planned. The task
// list's Spent and Planned columns, the command line's summary and the reports' "now" all follow it:
// an entry that has ended is worked, one that has not begun is planned, and a running one is worked
// up to now and planned for the rest.
namespace BookedTime {

// A moment as whole seconds since the start of day 0, so an entry's day and time compare with now.
qint64 Seconds(DayValue day, TimeOfDay time);
qint64 Seconds(const QDateTime &moment);

struct Split
{
    Hours worked = 0.0;
    Hours planned = 0.0;
};

// An entry of `day` from `start` to `end` seen at `nowSeconds`. An entry that ends before it starts
// (as older plans hold) keeps its signed length on the side of its start, so totals still add up.
Split SplitEntry(DayValue day, TimeOfDay start, TimeOfDay end, qint64 nowSeconds);

} // namespace BookedTime
