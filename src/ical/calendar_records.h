#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <array>
#include <optional>

// What an iCalendar file says, in the plan's terms: to-dos as tasks, events as the plan entries of
// their days in local time, and repeat rules as the plan's recurrence patterns where those can say
// the same. The reader fills these from a calendar and the writer turns them back into one, so the
// import scripts, the export scripts and anything else that speaks iCalendar share one mapping.

// A recurrence as the plan keeps it: daily, weekly or monthly, its range and its times of day.
struct CalendarPattern
{
    int period = 0;                 // 0 daily, 1 weekly, 2 monthly
    int every = 0;                  // 0 every, 1 every other, ... 11 every 12th day, week or month
    int dayWorkday = 0;             // daily: 0 any day, 1 working days, 2 days off
    std::array<bool, 7> weekdays{}; // the weekly pattern's days, Sunday first
    int monthPattern = 0;           // 0 a day of the month, 1 a weekday of the month
    int monthDay = 1;
    int weekNoMonth = 0;  // 0 first .. 3 fourth, 4 last
    int weekdayMonth = 1; // 0 Sunday .. 6 Saturday
    QDate startDate;
    int endType = 0; // 0 no end, 1 after `occurrences`, 2 on `endDate`
    int occurrences = 1;
    QDate endDate;
    QTime start; // the time of day of each occurrence
    QTime end;
    bool allDay = false;
};

// One plan entry: a part of an event on one local day.
struct CalendarEntry
{
    QDate date;
    QTime start;
    QTime end; // 23:59 for an entry that runs to the end of its day
    bool allDay = false;
    // Names the occurrence within its event (its local start), so that a calendar read again can
    // find the entries it gave before.
    QString key;
};

struct CalendarTask
{
    QString uid;
    QString name;
    QString description;
    QStringList path;        // the categories around it, outermost first
    bool holdsTasks = false; // other to-dos name it as their parent: it stands for a category
    int status = 0;          // 0 new, 1 in progress, 2 completed
    int importance = 1;      // 0 high, 1 normal, 2 low
    QDate deadline;
    double estimate = 0.0; // hours
    std::optional<double> originalEstimate;
    std::optional<CalendarPattern> recurrence;
};

struct CalendarEvent
{
    QString uid;
    QString name;
    QString description;
    QString taskUid; // the to-do it belongs to (RELATED-TO), if any
    int importance = 1;
    bool fixed = false;
    // Set when the plan's patterns express the event's rule; the entries are then left to the
    // plan's recurrence. Otherwise the occurrences inside the window are the entries.
    std::optional<CalendarPattern> recurrence;
    bool expanded = false; // a rule the patterns cannot express was turned into entries
    QList<CalendarEntry> entries;
};

struct Calendar
{
    QList<CalendarTask> tasks;
    QList<CalendarEvent> events;
    QStringList warnings;
};

struct CalendarReadOptions
{
    // Occurrences of repeating events that cannot become a pattern are read inside this window.
    QDate windowFrom;
    QDate windowTo;
    QTimeZone local = QTimeZone::systemTimeZone();
    int maxDepth = 250;              // how deep to-dos may nest as categories
    bool weekStartsOnSunday = false; // where the plan's weekly pattern counts its weeks from
};
