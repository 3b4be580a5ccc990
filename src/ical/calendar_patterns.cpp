/*
 * Translates between iCalendar recurrence rules and the plan's patterns. FromRule turns a rule
 * into a pattern, or returns nothing where it has no pattern for it; ToRule writes a pattern as
 * rule text, with a count but without an end date; FirstOccurrence walks day by day to the first
 * match. All three share the same conventions: period 0 is daily, 1 weekly and anything else
 * monthly, "every" is the interval less one, and weekday flags start at Sunday.
 */
#include "ical/calendar_patterns.h"

#include <QStringList>

namespace {

const char *const kDays[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Sunday first, as the plan's weekday flags count.
int WeekdayIndex(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to 0 and leaves Monday to
    // Saturday at 1 to 6.
    return date.dayOfWeek() % 7;
}

// libical ends a rule's list with a marker value; the bound N covers a list filled to its end. A
// result of 0 means that the rule lacks this part.
template <size_t N> int Count(const short (&list)[N])
{
    int n = 0;
    while (n < int(N) && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// 1..5 counted from the month's start, or -1 for the last such weekday of the month.
bool MatchesOrdinal(QDate date, int ordinal)
{
    // In a month of 31 days the 25th is a last weekday, as seven days on is the next month; the
    // 24th is not, as it leads to the 31st.
    if (ordinal == -1)
        return date.addDays(7).month() != date.month();
    // Days 1 to 7 give 1, 8 to 14 give 2, and 29 to 31 give 5.
    return (date.day() - 1) / 7 + 1 == ordinal;
}

} // namespace

namespace CalendarPatterns {

std::optional<CalendarPattern> FromRule(const icalrecurrencetype &rule, QDate start, QDate until,
                                        bool weekStartsOnSunday)
{
    if (!start.isValid() || Count(rule.by_second) || Count(rule.by_minute) || Count(rule.by_hour) ||
        Count(rule.by_year_day) || Count(rule.by_week_no))
        return std::nullopt;
    // An interval below 1 is read as 1. With at most 12 accepted, "every" lies between 0 and 11.
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    if (interval > 12)
        return std::nullopt;
    CalendarPattern p;
    p.startDate = start;
    p.every = interval - 1;
    const int days = Count(rule.by_day);
    const int monthDays = Count(rule.by_month_day);
    const int months = Count(rule.by_month);
    const int setPositions = Count(rule.by_set_pos);

    // Sets the pattern's weekday flags from BYDAY, or from the start day when there is none. It
    // fails for a day with a position, such as 2MO, and when the start day is not flagged:
    // BYDAY=MO,WE with a start on a Tuesday gives no pattern.
    auto weekdayFlags = [&]() -> bool {
        for (int i = 0; i < days; ++i) {
            if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
                return false;
            const int wd = int(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
            if (wd < 1 || wd > 7)
                return false;
            p.weekdays[size_t(wd - 1)] = true;
        }
        if (days == 0)
            p.weekdays[size_t(WeekdayIndex(start))] = true;
        // The first occurrence of a rule is its start, which a pattern only gives on a flagged day.
        return p.weekdays[size_t(WeekdayIndex(start))];
    };

    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        if (monthDays || months || setPositions)
            return std::nullopt;
        if (days) {
            if (interval != 1)
                return std::nullopt;
            // A daily rule limited to some weekdays is the same as a weekly one on those days.
            // This holds only for interval 1: every second day falls on different weekdays from
            // week to week.
            p.period = 1;
            p.every = 0;
            if (!weekdayFlags())
                return std::nullopt;
        } else {
            p.period = 0;
        }
        break;
    case ICAL_WEEKLY_RECURRENCE: {
        if (monthDays || months || setPositions)
            return std::nullopt;
        const icalrecurrencetype_weekday weekStart = weekStartsOnSunday ? ICAL_SUNDAY_WEEKDAY : ICAL_MONDAY_WEEKDAY;
        // Where a week begins matters only when weeks are skipped: after a Wednesday start, the
        // next Sunday is in the same week if weeks start on Monday, but in the following, skipped
        // one if they start on Sunday.
        if (interval > 1 && rule.week_start != weekStart)
            return std::nullopt;
        p.period = 1;
        if (!weekdayFlags())
            return std::nullopt;
        break;
    }
    case ICAL_MONTHLY_RECURRENCE:
        if (months)
            return std::nullopt;
        p.period = 2;
        if (days) {
            if (days != 1 || monthDays)
                return std::nullopt;
            int ordinal = icalrecurrencetype_day_position(rule.by_day[0]);
            // BYDAY=FR with BYSETPOS=-1 means the same as BYDAY=-1FR, so a single set position
            // serves as the ordinal of a day that has none.
            if (ordinal == 0 && setPositions == 1)
                ordinal = rule.by_set_pos[0];
            else if (setPositions)
                return std::nullopt;
            const int wd = int(icalrecurrencetype_day_day_of_week(rule.by_day[0]));
            if (!(ordinal == -1 || (ordinal >= 1 && ordinal <= 4)) || wd < 1 || wd > 7)
                return std::nullopt;
            if (WeekdayIndex(start) != wd - 1 || !MatchesOrdinal(start, ordinal))
                return std::nullopt;
            p.monthPattern = 1;
            // Values 0 to 3 are the first to fourth weekday and 4 is the last, which leaves no
            // value for a fifth; that is why ordinal 5 is refused above.
            p.weekNoMonth = ordinal == -1 ? 4 : ordinal - 1;
            p.weekdayMonth = wd - 1;
        } else {
            // Without BYDAY the day of the month is the start's own, and BYMONTHDAY may only
            // repeat it. A day counted from the month's end, such as -1, never equals it and is
            // refused.
            if (setPositions || monthDays > 1 || (monthDays == 1 && rule.by_month_day[0] != start.day()))
                return std::nullopt;
            p.monthPattern = 0;
            p.monthDay = start.day();
        }
        break;
    case ICAL_YEARLY_RECURRENCE:
        if (interval != 1 || days || setPositions || monthDays > 1 || months > 1 ||
            (monthDays == 1 && rule.by_month_day[0] != start.day()) ||
            (months == 1 && rule.by_month[0] != start.month()))
            return std::nullopt;
        // The 29th of February gives no yearly pattern of months.
        if (start.month() == 2 && start.day() == 29)
            return std::nullopt;
        p.period = 2;
        // A year is every twelfth month, so "every" is 11.
        p.every = 11;
        p.monthPattern = 0;
        p.monthDay = start.day();
        break;
    default:
        return std::nullopt;
    }
    if (rule.count > 0) {
        p.endType = 1;
        p.occurrences = rule.count;
    } else if (!icaltime_is_null_time(rule.until)) {
        // The rule has an end but the caller could give no day for it; going on would make the
        // pattern endless.
        if (!until.isValid())
            return std::nullopt;
        p.endType = 2;
        p.endDate = until;
    }
    return p;
}

// Returns an invalid date when the start is invalid or nothing matches within three years. The
// pattern's end date and count are not looked at.
QDate FirstOccurrence(const CalendarPattern &p, bool weekStartsOnSunday)
{
    // The walk of the plan's patterns from the start day, as far as the first occurrence.
    int counter = 0;
    const int firstDayOfWeek = weekStartsOnSunday ? 7 : 1;
    for (QDate d = p.startDate; d.isValid() && d <= p.startDate.addYears(3); d = d.addDays(1)) {
        switch (p.period) {
        case 0: {
            const bool weekend = d.dayOfWeek() >= 6;
            if (p.dayWorkday == 0 || (p.dayWorkday == 1 && !weekend) || (p.dayWorkday == 2 && weekend))
                return d;
            break;
        }
        case 1:
            // The start's own week is week 0, even when the pattern begins in the middle of it.
            // With "every" at 1, the next week start sets the counter to 1 and that week is
            // skipped; the one after reaches 2, which resets to 0.
            if (d != p.startDate && d.dayOfWeek() == firstDayOfWeek)
                ++counter;
            if (counter == p.every + 1)
                counter = 0;
            if (counter == 0 && p.weekdays[size_t(WeekdayIndex(d))])
                return d;
            break;
        default:
            // Months are counted like the weeks above: a start on 15 January with month day 10 and
            // "every" at 0 gives 10 February.
            if (d != p.startDate && d.day() == 1)
                ++counter;
            if (counter == p.every + 1)
                counter = 0;
            if (counter != 0)
                break;
            if (p.monthPattern == 0 && d.day() == p.monthDay)
                return d;
            if (p.monthPattern == 1 && WeekdayIndex(d) == p.weekdayMonth &&
                MatchesOrdinal(d, p.weekNoMonth >= 4 ? -1 : p.weekNoMonth + 1))
                return d;
            break;
        }
    }
    return QDate();
}

QByteArray ToRule(const CalendarPattern &p, bool weekStartsOnSunday)
{
    QByteArray rule;
    const QByteArray interval = p.every > 0 ? ";INTERVAL=" + QByteArray::number(p.every + 1) : QByteArray();
    switch (p.period) {
    case 0:
        // Working days and days off are weekdays to other programs, which know no holidays of the plan.
        if (p.dayWorkday == 1 && p.every == 0)
            rule = "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR";
        else if (p.dayWorkday == 2 && p.every == 0)
            rule = "FREQ=WEEKLY;BYDAY=SA,SU";
        else if (p.dayWorkday == 0)
            rule = "FREQ=DAILY" + interval;
        else
            return QByteArray();
        break;
    case 1: {
        QList<QByteArray> days;
        for (int i = 0; i < 7; ++i)
            if (p.weekdays[size_t(i)])
                days.append(kDays[i]);
        rule = "FREQ=WEEKLY" + interval;
        // With no weekday flagged, BYDAY is left out, and the rule then repeats on its start's
        // weekday.
        if (!days.isEmpty())
            rule += ";BYDAY=" + days.join(',');
        // The week start changes the result only when weeks are skipped, and FromRule compares it
        // only then.
        if (p.every > 0)
            rule += weekStartsOnSunday ? ";WKST=SU" : ";WKST=MO";
        break;
    }
    default:
        if (p.monthPattern == 1) {
            // Undoes FromRule's mapping: 0 becomes 1, 3 becomes 4, and 4 or more becomes -1, the
            // last.
            const int ordinal = p.weekNoMonth >= 4 ? -1 : p.weekNoMonth + 1;
            rule = "FREQ=MONTHLY" + interval + ";BYDAY=" + QByteArray::number(ordinal) +
                   kDays[qBound(0, p.weekdayMonth, 6)];
        } else {
            rule = "FREQ=MONTHLY" + interval + ";BYMONTHDAY=" + QByteArray::number(p.monthDay);
        }
        break;
    }
    // The count is written as at least 1, so a pattern with 0 occurrences gives COUNT=1.
    if (p.endType == 1)
        rule += ";COUNT=" + QByteArray::number(qMax(1, p.occurrences));
    return rule;
}

} // namespace CalendarPatterns
