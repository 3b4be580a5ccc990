#pragma once

#include "model/timed_item.h"

#include <QList>
#include <array>

// The recurrence pattern of one task (its RECURRENCE element): a daily, weekly or monthly pattern,
// a range, and the time of day at which an occurrence is planned. The record's ID is the task's ID
// and its name the task's name. The holiday list is a copy of the plan's HOLIDAY days, taken when
// the record is read, so that the working-day pattern can tell days off without the document.
class Recurrence : public TimedItem
{
public:
    enum Period { Daily = 0, Weekly = 1, Monthly = 2 };
    enum DayKind { AnyDay = 0, WorkingDays = 1, DaysOff = 2 };
    enum MonthKind { DayOfMonth = 0, WeekdayOfMonth = 1 };
    enum EndKind { NoEnd = 0, EndAfterOccurrences = 1, EndByDate = 2 };
    enum WeekOrdinal { First = 0, Second = 1, Third = 2, Fourth = 3, Last = 4 };

    // A new record: the defaults of a task that has no pattern yet; both range dates are today.
    Recurrence();

    const QList<double> &holidays() const { return m_holidays; }
    void setHolidays(const QList<double> &days) { m_holidays = days; }

    int patternPeriod() const { return m_patternPeriod; }
    void setPatternPeriod(int v) { m_patternPeriod = v; }
    int everyDayIndex() const { return m_everyDayIndex; }
    void setEveryDayIndex(int v) { m_everyDayIndex = v; }
    int dayWorkday() const { return m_dayWorkday; }
    void setDayWorkday(int v) { m_dayWorkday = v; }
    int everyWeekIndex() const { return m_everyWeekIndex; }
    void setEveryWeekIndex(int v) { m_everyWeekIndex = v; }
    // Weekday flags, 0 Sunday .. 6 Saturday.
    int weekday(int index) const { return index >= 0 && index < 7 ? m_weekdays[size_t(index)] : 0; }
    void setWeekday(int index, int flag);
    int monthPattern() const { return m_monthPattern; }
    void setMonthPattern(int v) { m_monthPattern = v; }
    int monthDay() const { return m_monthDay; }
    void setMonthDay(int v) { m_monthDay = v; }
    int everyDayOfMonth() const { return m_everyDayOfMonth; }
    void setEveryDayOfMonth(int v) { m_everyDayOfMonth = v; }
    int everyWeekdayOfMonth() const { return m_everyWeekdayOfMonth; }
    void setEveryWeekdayOfMonth(int v) { m_everyWeekdayOfMonth = v; }
    int weekNoMonth() const { return m_weekNoMonth; }
    void setWeekNoMonth(int v) { m_weekNoMonth = v; }
    int weekdayMonth() const { return m_weekdayMonth; }
    void setWeekdayMonth(int v) { m_weekdayMonth = v; }
    double startDate() const { return m_startDate; }
    void setStartDate(double v) { m_startDate = v; }
    double endDate() const { return m_endDate; }
    void setEndDate(double v) { m_endDate = v; }
    int endType() const { return m_endType; }
    void setEndType(int v) { m_endType = v; }
    int occurrences() const { return m_occurrences; }
    void setOccurrences(int v) { m_occurrences = v; }

    // The pattern behind a plan entry's "Daily recurring" box: every day, no end.
    bool IsSimpleDaily() const;

    // Weekends are off; a listed holiday flips the day.
    bool IsDayOff(double day) const;

    // The walk from the start date up to the day of x: whether that day is an occurrence and how
    // many occurrences there are up to and including it. `weekStartsOnSunday` chooses where the
    // weekly pattern's weeks begin.
    struct Walk
    {
        bool occurs = false;
        int count = 0;
    };
    Walk WalkTo(double x, bool weekStartsOnSunday) const;
    // The range test for day x whose walk counted `count` occurrences.
    bool InRange(double x, int count) const;
    // x is an occurrence of the pattern and lies within the range.
    bool OccursOn(double x, bool weekStartsOnSunday) const;
    // The first occurrence in [from, from + 1000), from 0 meaning today; 0 when there is none.
    double NextOccurrence(double from, bool weekStartsOnSunday) const;

private:
    QList<double> m_holidays;
    int m_patternPeriod = Daily;
    int m_everyDayIndex = 0;
    int m_dayWorkday = AnyDay;
    int m_everyWeekIndex = 0;
    std::array<int, 7> m_weekdays{};
    int m_monthPattern = DayOfMonth;
    int m_monthDay = 1;
    int m_everyDayOfMonth = 0;
    int m_everyWeekdayOfMonth = 0;
    int m_weekNoMonth = First;
    int m_weekdayMonth = 1;
    double m_startDate = 0.0;
    double m_endDate = 0.0;
    int m_endType = NoEnd;
    int m_occurrences = 1;
};
