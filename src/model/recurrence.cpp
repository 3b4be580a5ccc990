#include "model/recurrence.h"

#include "foundation/date_value.h"

#include <cmath>
#include <unordered_set>

namespace {

// Day serials (days since 1899-12-30) and their calendar fields, computed with integer arithmetic:
// a walk can cover decades day by day, so it does not go through QDate for every day.
struct CivilDay
{
    int year;
    int month; // 1..12
    int day;   // 1..31
};

CivilDay CivilFromSerial(qint64 serial)
{
    qint64 z = serial - 25569 + 719468; // days since 1970-01-01, shifted to 0000-03-01
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

int DaysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

// 1 Sunday .. 7 Saturday; day 1 (1899-12-31) was a Sunday.
int WeekdayOfSerial(qint64 serial)
{
    return int(((serial - 1) % 7 + 7) % 7) + 1;
}

// Steps through the days of a pattern one at a time from its start date, keeping the pattern's
// counter, so that one pass answers for every day it reaches.
class PatternWalker
{
public:
    PatternWalker(const Recurrence &rec, bool weekStartsOnSunday)
        : m_rec(rec), m_start(qint64(std::floor(rec.startDate()))), m_firstWeekday(weekStartsOnSunday ? 1 : 2)
    {
        for (double h : rec.holidays()) {
            if (std::floor(h) == h)
                m_holidays.insert(qint64(h));
        }
    }

    qint64 start() const { return m_start; }
    int count() const { return m_count; }

    // Advances to day d, which must be the start date or the day after the previous step; returns
    // whether d is an occurrence of the pattern (the range is not tested here).
    bool Step(qint64 d)
    {
        bool occurs = false;
        switch (m_rec.patternPeriod()) {
        case Recurrence::Daily:
            occurs = StepDaily(d);
            break;
        case Recurrence::Weekly:
            occurs = StepWeekly(d);
            break;
        case Recurrence::Monthly:
            occurs = StepMonthly(d);
            break;
        default:
            break;
        }
        if (occurs)
            ++m_count;
        return occurs;
    }

private:
    bool IsDayOff(qint64 d) const
    {
        const int wd = WeekdayOfSerial(d);
        const bool weekend = wd == 1 || wd == 7;
        return weekend != (m_holidays.count(d) != 0);
    }

    bool StepDaily(qint64 d)
    {
        bool qualifies = false;
        switch (m_rec.dayWorkday()) {
        case Recurrence::AnyDay:
            qualifies = true;
            break;
        case Recurrence::WorkingDays:
            qualifies = !IsDayOff(d);
            break;
        case Recurrence::DaysOff:
            qualifies = IsDayOff(d);
            break;
        default:
            break;
        }
        if (!qualifies)
            return false;
        if (m_counter == qint64(m_rec.everyDayIndex()) + 1)
            m_counter = 0;
        const bool occurs = m_counter == 0;
        ++m_counter;
        return occurs;
    }

    bool StepWeekly(qint64 d)
    {
        const int wd = WeekdayOfSerial(d);
        if (d != m_start && wd == m_firstWeekday)
            ++m_counter;
        if (m_counter == qint64(m_rec.everyWeekIndex()) + 1)
            m_counter = 0;
        return m_counter == 0 && m_rec.weekday(wd - 1) != 0;
    }

    bool StepMonthly(qint64 d)
    {
        const int pattern = m_rec.monthPattern();
        if (pattern != Recurrence::DayOfMonth && pattern != Recurrence::WeekdayOfMonth)
            return false;
        const CivilDay c = CivilFromSerial(d);
        if (d != m_start && c.day == 1)
            ++m_counter;
        const int every = pattern == Recurrence::DayOfMonth ? m_rec.everyDayOfMonth() : m_rec.everyWeekdayOfMonth();
        if (m_counter == qint64(every) + 1)
            m_counter = 0;
        if (m_counter != 0)
            return false;
        if (pattern == Recurrence::DayOfMonth)
            return c.day == m_rec.monthDay();

        const int wd = WeekdayOfSerial(d);
        if (wd != m_rec.weekdayMonth() + 1)
            return false;
        const int ordinal = 1 + (c.day - 1) / 7;
        int k;
        if (m_rec.weekNoMonth() == Recurrence::Last) {
            // How many days of this weekday the month has: 4 or 5.
            const int firstOfWeekday = (c.day - 1) % 7 + 1;
            k = 1 + (DaysInMonth(c.year, c.month) - firstOfWeekday) / 7;
        } else {
            k = m_rec.weekNoMonth() + 1;
        }
        return ordinal == k;
    }

    const Recurrence &m_rec;
    qint64 m_start;
    int m_firstWeekday;
    std::unordered_set<qint64> m_holidays;
    qint64 m_counter = 0;
    int m_count = 0;
};

} // namespace

Recurrence::Recurrence()
{
    const double today = Today().value();
    m_startDate = today;
    m_endDate = today;
}

void Recurrence::setWeekday(int index, int flag)
{
    if (index >= 0 && index < 7)
        m_weekdays[size_t(index)] = flag;
}

bool Recurrence::IsSimpleDaily() const
{
    return m_patternPeriod == Daily && m_everyDayIndex == 0 && m_dayWorkday == AnyDay && m_endType == NoEnd;
}

bool Recurrence::IsDayOff(double day) const
{
    const int wd = Weekday(day);
    const bool weekend = wd == 1 || wd == 7;
    return weekend != m_holidays.contains(day);
}

Recurrence::Walk Recurrence::WalkTo(double x, bool weekStartsOnSunday) const
{
    Walk result;
    const qint64 last = qint64(std::floor(x));
    PatternWalker walker(*this, weekStartsOnSunday);
    for (qint64 d = walker.start(); d <= last; ++d)
        result.occurs = walker.Step(d);
    result.count = walker.count();
    return result;
}

bool Recurrence::InRange(double x, int count) const
{
    switch (m_endType) {
    case NoEnd:
        return true;
    case EndAfterOccurrences:
        return count <= m_occurrences;
    case EndByDate:
        return !(std::floor(x) > m_endDate);
    default:
        return false;
    }
}

bool Recurrence::OccursOn(double x, bool weekStartsOnSunday) const
{
    const Walk w = WalkTo(x, weekStartsOnSunday);
    return w.occurs && InRange(std::floor(x), w.count);
}

double Recurrence::NextOccurrence(double from, bool weekStartsOnSunday) const
{
    if (from == 0.0)
        from = Today().value();
    const qint64 first = qint64(std::floor(from));
    const qint64 last = first + 999;
    // One walk serves every candidate day: the state at day x is the same as that of a walk that
    // stops at x.
    PatternWalker walker(*this, weekStartsOnSunday);
    for (qint64 d = walker.start(); d <= last; ++d) {
        const bool occurs = walker.Step(d);
        if (d < first)
            continue;
        if (occurs && InRange(double(d), walker.count()))
            return double(d);
        if (m_endType == EndAfterOccurrences && walker.count() > m_occurrences)
            break;
        if (m_endType == EndByDate && double(d) > m_endDate)
            break;
    }
    return 0.0;
}
