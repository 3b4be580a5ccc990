/*
 * Translates calendar text into plain script objects and back. Read takes a window of dates from
 * the options, has CalendarReader parse the text, and copies the result through TaskValue,
 * EventValue and PatternValue. Write goes the other way with PatternOf, DateOf and TimeOf and
 * hands the filled Calendar to CalendarWriter. Dates cross as ISO text, times as hours and
 * minutes, an absent recurrence as null. No state is kept between calls; unreadable text or a
 * non-object argument becomes a script error.
 */
#include "script/calendar_host.h"

#include "foundation/clock.h"
#include "ical/calendar_reader.h"
#include "ical/calendar_writer.h"
#include "zenfind/support/zen_error.h"

#include <QJSEngine>

namespace {

// An invalid date becomes an empty string, which DateOf reads back as an invalid date, so a
// missing deadline survives a round trip.
QString DateText(QDate d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Seconds are cut off: 09:05:30 reaches the script as 09:05.
QString TimeText(QTime t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

// Accepts just strings, such as 2024-03-05. A number, a script Date object or malformed text gives
// an invalid date, which callers test for.
QDate DateOf(const QJSValue &v)
{
    return v.isString() ? QDate::fromString(v.toString().trimmed(), Qt::ISODate) : QDate();
}

// The fallback covers both a missing value and text that does not parse. A single-digit hour is
// accepted, so 9:05 works; 25:00 gives the fallback.
QTime TimeOf(const QJSValue &v, QTime otherwise)
{
    if (!v.isString())
        return otherwise;
    const QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t : otherwise;
}

QJSValue Strings(QJSEngine &engine, const QStringList &list)
{
    QJSValue a = engine.newArray(uint(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        a.setProperty(quint32(i), list[i]);
    return a;
}

QStringList StringsOf(const QJSValue &v)
{
    QStringList out;
    const int n = v.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        out.append(v.property(quint32(i)).toString());
    return out;
}

// Null stands for no recurrence, and PatternOf turns it back into nullopt. The property names must
// match those PatternOf reads: a name changed on one side would silently give that field its
// default.
QJSValue PatternValue(QJSEngine &engine, const std::optional<CalendarPattern> &p)
{
    if (!p)
        return QJSValue(QJSValue::NullValue);
    QJSValue o = engine.newObject();
    o.setProperty(QStringLiteral("period"), p->period);
    o.setProperty(QStringLiteral("every"), p->every);
    o.setProperty(QStringLiteral("dayWorkday"), p->dayWorkday);
    QJSValue days = engine.newArray(7);
    for (int i = 0; i < 7; ++i)
        days.setProperty(quint32(i), p->weekdays[size_t(i)]);
    o.setProperty(QStringLiteral("weekdays"), days);
    o.setProperty(QStringLiteral("monthPattern"), p->monthPattern);
    o.setProperty(QStringLiteral("monthDay"), p->monthDay);
    o.setProperty(QStringLiteral("weekNoMonth"), p->weekNoMonth);
    o.setProperty(QStringLiteral("weekdayMonth"), p->weekdayMonth);
    o.setProperty(QStringLiteral("startDate"), DateText(p->startDate));
    o.setProperty(QStringLiteral("endType"), p->endType);
    o.setProperty(QStringLiteral("occurrences"), p->occurrences);
    o.setProperty(QStringLiteral("endDate"), DateText(p->endDate));
    o.setProperty(QStringLiteral("start"), TimeText(p->start));
    o.setProperty(QStringLiteral("end"), TimeText(p->end));
    o.setProperty(QStringLiteral("allDay"), p->allDay);
    return o;
}

// Rebuilds a pattern from a script object that may be incomplete. Numbers missing from it become 0
// through toInt, except the three that default to 1 below. Without a valid startDate the whole
// pattern is dropped, and the task or event is left without a recurrence.
std::optional<CalendarPattern> PatternOf(const QJSValue &o)
{
    if (!o.isObject())
        return std::nullopt;
    CalendarPattern p;
    p.period = o.property(QStringLiteral("period")).toInt();
    p.every = o.property(QStringLiteral("every")).toInt();
    p.dayWorkday = o.property(QStringLiteral("dayWorkday")).toInt();
    const QJSValue days = o.property(QStringLiteral("weekdays"));
    for (int i = 0; i < 7; ++i)
        p.weekdays[size_t(i)] = days.property(quint32(i)).toBool();
    p.monthPattern = o.property(QStringLiteral("monthPattern")).toInt();
    const QJSValue monthDay = o.property(QStringLiteral("monthDay"));
    // Tested for undefined because toInt would turn a missing day into 0. An explicit 0 is kept as
    // given.
    p.monthDay = monthDay.isUndefined() ? 1 : monthDay.toInt();
    p.weekNoMonth = o.property(QStringLiteral("weekNoMonth")).toInt();
    const QJSValue weekday = o.property(QStringLiteral("weekdayMonth"));
    p.weekdayMonth = weekday.isUndefined() ? 1 : weekday.toInt();
    p.startDate = DateOf(o.property(QStringLiteral("startDate")));
    p.endType = o.property(QStringLiteral("endType")).toInt();
    const QJSValue occurrences = o.property(QStringLiteral("occurrences"));
    p.occurrences = occurrences.isUndefined() ? 1 : occurrences.toInt();
    p.endDate = DateOf(o.property(QStringLiteral("endDate")));
    p.start = TimeOf(o.property(QStringLiteral("start")), QTime(9, 0));
    // Falls back to p.start, so the start has to be read first. With neither given, both are
    // 09:00; with a start of 14:30 alone, the end is 14:30 too.
    p.end = TimeOf(o.property(QStringLiteral("end")), p.start);
    p.allDay = o.property(QStringLiteral("allDay")).toBool();
    if (!p.startDate.isValid())
        return std::nullopt;
    return p;
}

QJSValue TaskValue(QJSEngine &engine, const CalendarTask &t)
{
    QJSValue o = engine.newObject();
    o.setProperty(QStringLiteral("uid"), t.uid);
    o.setProperty(QStringLiteral("name"), t.name);
    o.setProperty(QStringLiteral("description"), t.description);
    o.setProperty(QStringLiteral("path"), Strings(engine, t.path));
    o.setProperty(QStringLiteral("holdsTasks"), t.holdsTasks);
    o.setProperty(QStringLiteral("status"), t.status);
    o.setProperty(QStringLiteral("importance"), t.importance);
    o.setProperty(QStringLiteral("deadline"), DateText(t.deadline));
    o.setProperty(QStringLiteral("estimate"), t.estimate);
    o.setProperty(QStringLiteral("originalEstimate"),
                  t.originalEstimate ? QJSValue(*t.originalEstimate) : QJSValue(QJSValue::NullValue));
    o.setProperty(QStringLiteral("recurrence"), PatternValue(engine, t.recurrence));
    return o;
}

// Entries go out as a nested array of small objects. The expanded flag and the key of each entry
// are for the script's information: Write reads neither of them back.
QJSValue EventValue(QJSEngine &engine, const CalendarEvent &e)
{
    QJSValue o = engine.newObject();
    o.setProperty(QStringLiteral("uid"), e.uid);
    o.setProperty(QStringLiteral("name"), e.name);
    o.setProperty(QStringLiteral("description"), e.description);
    o.setProperty(QStringLiteral("taskUid"), e.taskUid);
    o.setProperty(QStringLiteral("importance"), e.importance);
    o.setProperty(QStringLiteral("fixed"), e.fixed);
    o.setProperty(QStringLiteral("recurrence"), PatternValue(engine, e.recurrence));
    o.setProperty(QStringLiteral("expanded"), e.expanded);
    QJSValue entries = engine.newArray(uint(e.entries.size()));
    for (qsizetype i = 0; i < e.entries.size(); ++i) {
        const CalendarEntry &x = e.entries[i];
        QJSValue v = engine.newObject();
        v.setProperty(QStringLiteral("date"), DateText(x.date));
        v.setProperty(QStringLiteral("start"), TimeText(x.start));
        v.setProperty(QStringLiteral("end"), TimeText(x.end));
        v.setProperty(QStringLiteral("allDay"), x.allDay);
        v.setProperty(QStringLiteral("key"), x.key);
        entries.setProperty(quint32(i), v);
    }
    o.setProperty(QStringLiteral("entries"), entries);
    return o;
}

} // namespace

namespace CalendarHost {

QJSValue Read(QJSEngine &engine, const QString &text, const QJSValue &options)
{
    CalendarReadOptions o;
    const QDate today = Clock::today();
    o.windowFrom = DateOf(options.property(QStringLiteral("from")));
    o.windowTo = DateOf(options.property(QStringLiteral("to")));
    // Each bound falls back by itself. With today 2024-06-15 and no options, the window runs from
    // 2023-06-15 to 2025-06-15; a given from of 2024-01-01 changes just the first.
    if (!o.windowFrom.isValid())
        o.windowFrom = today.addYears(-1);
    if (!o.windowTo.isValid())
        o.windowTo = today.addYears(1);
    // A depth of 0 or -2 is raised to 1; a missing or non-numeric one leaves the default of
    // CalendarReadOptions.
    if (options.property(QStringLiteral("maxDepth")).isNumber())
        o.maxDepth = qMax(1, options.property(QStringLiteral("maxDepth")).toInt());
    o.weekStartsOnSunday = options.property(QStringLiteral("weekStartsOnSunday")).toBool();
    Calendar calendar;
    // A C++ exception must not travel through the engine's own frames, so a ZenError is turned
    // into a script SyntaxError here. The script sees it once this call returns, and no objects
    // are built from a half-read calendar.
    try {
        calendar = CalendarReader::Read(text, o);
    } catch (const ZenError &e) {
        engine.throwError(QJSValue::SyntaxError, QStringLiteral("readCalendar: ") + e.description());
        return QJSValue();
    }
    QJSValue out = engine.newObject();
    QJSValue tasks = engine.newArray(uint(calendar.tasks.size()));
    for (qsizetype i = 0; i < calendar.tasks.size(); ++i)
        tasks.setProperty(quint32(i), TaskValue(engine, calendar.tasks[i]));
    QJSValue events = engine.newArray(uint(calendar.events.size()));
    for (qsizetype i = 0; i < calendar.events.size(); ++i)
        events.setProperty(quint32(i), EventValue(engine, calendar.events[i]));
    out.setProperty(QStringLiteral("tasks"), tasks);
    out.setProperty(QStringLiteral("events"), events);
    out.setProperty(QStringLiteral("warnings"), Strings(engine, calendar.warnings));
    return out;
}

// Reads the object leniently: a missing tasks or events list has length 0 and is no error. An
// empty object thus yields a calendar without tasks and events.
QJSValue Write(QJSEngine &engine, const QJSValue &data)
{
    if (!data.isObject()) {
        engine.throwError(QJSValue::TypeError, QStringLiteral("writeCalendar: give an object with tasks and events"));
        return QJSValue();
    }
    Calendar calendar;
    const QJSValue tasks = data.property(QStringLiteral("tasks"));
    const int taskCount = tasks.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < taskCount; ++i) {
        const QJSValue t = tasks.property(quint32(i));
        CalendarTask task;
        task.uid = t.property(QStringLiteral("uid")).toString();
        task.name = t.property(QStringLiteral("name")).toString();
        const QJSValue description = t.property(QStringLiteral("description"));
        // toString would turn a missing or null description into the text "undefined" or "null",
        // so anything but a string becomes empty.
        task.description = description.isString() ? description.toString() : QString();
        task.path = StringsOf(t.property(QStringLiteral("path")));
        task.status = t.property(QStringLiteral("status")).toInt();
        const QJSValue importance = t.property(QStringLiteral("importance"));
        task.importance = importance.isUndefined() ? 1 : importance.toInt();
        task.deadline = DateOf(t.property(QStringLiteral("deadline")));
        task.estimate = t.property(QStringLiteral("estimate")).toNumber();
        // Written as a negation to catch NaN as well: a missing estimate makes toNumber give NaN,
        // for which >= is false, while a test for < 0 would let it through.
        if (!(task.estimate >= 0))
            task.estimate = 0;
        const QJSValue original = t.property(QStringLiteral("originalEstimate"));
        // Null or missing leaves originalEstimate unset, matching what TaskValue gives out, so it
        // stays distinct from 0.
        if (original.isNumber())
            task.originalEstimate = original.toNumber();
        task.recurrence = PatternOf(t.property(QStringLiteral("recurrence")));
        calendar.tasks.append(std::move(task));
    }
    const QJSValue events = data.property(QStringLiteral("events"));
    const int eventCount = events.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < eventCount; ++i) {
        const QJSValue e = events.property(quint32(i));
        CalendarEvent event;
        event.uid = e.property(QStringLiteral("uid")).toString();
        event.name = e.property(QStringLiteral("name")).toString();
        const QJSValue description = e.property(QStringLiteral("description"));
        event.description = description.isString() ? description.toString() : QString();
        const QJSValue taskUid = e.property(QStringLiteral("taskUid"));
        event.taskUid = taskUid.isString() ? taskUid.toString() : QString();
        event.fixed = e.property(QStringLiteral("fixed")).toBool();
        event.recurrence = PatternOf(e.property(QStringLiteral("recurrence")));
        const QJSValue entries = e.property(QStringLiteral("entries"));
        const int entryCount = entries.property(QStringLiteral("length")).toInt();
        for (int k = 0; k < entryCount; ++k) {
            const QJSValue x = entries.property(quint32(k));
            CalendarEntry entry;
            entry.date = DateOf(x.property(QStringLiteral("date")));
            // Unlike a pattern, whose start falls back to 09:00, an entry without a start begins
            // at midnight. One without an end ends when it starts.
            entry.start = TimeOf(x.property(QStringLiteral("start")), QTime(0, 0));
            entry.end = TimeOf(x.property(QStringLiteral("end")), entry.start);
            entry.allDay = x.property(QStringLiteral("allDay")).toBool();
            // An entry without a readable date is left out without an error; the event itself is
            // still added, even with no entries left.
            if (entry.date.isValid())
                event.entries.append(entry);
        }
        calendar.events.append(std::move(event));
    }
    CalendarWriter::Options options;
    options.weekStartsOnSunday = data.property(QStringLiteral("weekStartsOnSunday")).toBool();
    // Taken from Clock, like today in Read, so both follow the same time source.
    options.stamp = Clock::now().toUTC();
    return CalendarWriter::Write(calendar, options);
}

} // namespace CalendarHost
