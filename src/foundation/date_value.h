#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// What a bare double of the plan's operations stands for, named so that a reader, and a view that
// passes one, sees what is expected. They are plain doubles: the plan code computes with them.
using DayValue = double;  // a day: days since 1899-12-30, the day's own fraction ignored (DatePart)
using TimeOfDay = double; // a time of day in [0, 1): 0.5 is noon
using Hours = double;     // a number of hours: 1.5 is an hour and a half
using DaySpan = double;   // a length of time in days: an hour is 1 / 24

// A point in time as the plan stores it: days since 1899-12-30 00:00 local time, the fraction being
// the time of day, with a valid / invalid / null status. A time of day alone lives in [0, 1); 0 as a
// deadline means "not set". Calendar arithmetic is QDate/QTime's.
class DateValue
{
public:
    enum class Status { Valid, Invalid, Null };

    constexpr DateValue() = default;
    constexpr DateValue(double days) : m_value(days) {} // NOLINT: the plan code passes plain days
    static DateValue invalid()
    {
        DateValue v;
        v.m_status = Status::Invalid;
        return v;
    }
    static DateValue null()
    {
        DateValue v;
        v.m_status = Status::Null;
        return v;
    }

    double value() const { return m_value; }
    Status status() const { return m_status; }
    bool isValid() const { return m_status == Status::Valid; }
    bool isNull() const { return m_status == Status::Null; }

    // Comparison and subtraction on the linear scale (values before 1899-12-30 count their time of
    // day forward from the day they name).
    double linear() const;
    bool operator<(const DateValue &o) const { return linear() < o.linear(); }
    bool operator>(const DateValue &o) const { return linear() > o.linear(); }
    bool operator<=(const DateValue &o) const { return linear() <= o.linear(); }
    bool operator>=(const DateValue &o) const { return linear() >= o.linear(); }
    bool operator==(const DateValue &o) const { return m_status == o.m_status && m_value == o.m_value; }
    // A span in days; invalid outside +/- 3615897 days.
    DateValue operator-(const DateValue &o) const;
    DateValue operator+(double days) const { return DateValue(m_value + days); }

    // Conversions to and from Qt's calendar types (local time).
    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;
    static DateValue fromQDate(const QDate &d);
    static DateValue fromQDateTime(const QDateTime &dt);
    static double fromTime(const QTime &t); // a time of day in [0, 1)

private:
    double m_value = 0.0;
    Status m_status = Status::Valid;
};

// The operations on date values that all the plan logic uses.
DateValue MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DateValue FromTimeT(qint64 secondsSinceEpoch);
DateValue Now();   // from Clock
DateValue Today(); // floor of Now
double DatePart(double v);
double TimePart(double v);
double TimeOnly(double v); // 1899-12-30 at v's hour and minute, seconds dropped
double ClampToDayEnd(double v, bool *clamped = nullptr);
int Weekday(double v); // 1 Sunday ... 7 Saturday, -1 when not convertible
int Day(double v);
int Month(double v);
int Year(double v);
int Hour(double v);
int Minute(double v);
int Second(double v);
double DurationHours(double start, double end);
double RoundHalfUp(double x, int decimals);

// Fixed text forms of the plan file.
QString FormatDateText(const DateValue &v); // "%Y-%m-%d"
QString FormatTimeText(const DateValue &v); // "%H:%M"
QString FormatStoredHours(double hours);    // "%.1f", POSIX
inline const QString kInvalidDateTimeText = QStringLiteral("Invalid DateTime");

// Parsing of dates, typed times and typed hours.
DateValue ParseDate(const QString &text);
// A time of day in [0, 1); text that names no time reads as 0, and ok (when given) tells it from
// a typed midnight.
double ParseTypedTime(const QString &text, bool *ok = nullptr);
double ParseTypedHours(const QString &text);
double ParsePosixNumber(const QString &text); // leading decimal number, 0 when none

// Span rules of plan entries and recurrences: a new end is clamped to the day's end; a new start
// keeps the duration.
void SetSpanStart(double &start, double &end, double newStart);
void SetSpanEnd(double &end, double newEnd);
