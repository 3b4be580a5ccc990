#include "model/booked_time.h"

#include <algorithm>
#include <cmath>

namespace BookedTime {

qint64 Seconds(DayValue day, TimeOfDay time)
{
    return qint64(std::floor(day)) * 86400 + qint64(std::llround(TimePart(time) * 86400.0));
}

qint64 Seconds(const QDateTime &moment)
{
    return qint64(DateValue::fromQDate(moment.date()).value()) * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

Split SplitEntry(DayValue day, TimeOfDay start, TimeOfDay end, qint64 nowSeconds)
{
    Split split;
    const Hours duration = DurationHours(start, end);
    const qint64 startSeconds = Seconds(day, start);
    if (duration <= 0.0) {
        (startSeconds < nowSeconds ? split.worked : split.planned) = duration;
        return split;
    }
    const qint64 endSeconds = Seconds(day, end);
    if (nowSeconds >= endSeconds) {
        split.worked = duration;
    } else if (nowSeconds <= startSeconds) {
        split.planned = duration;
    } else {
        // Hours from whole seconds, so the two parts add up to the entry's own length exactly
        // enough for the two-decimal figures people read.
        split.worked = double(nowSeconds - startSeconds) / 3600.0;
        split.planned = std::max(0.0, duration - split.worked);
    }
    return split;
}

} // namespace BookedTime
