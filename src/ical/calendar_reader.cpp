/*
 * Turns the text of an iCalendar file into a Calendar of events, tasks and warnings. The text is
 * first cut into unfolded components, so that overrides can be matched to their master by UID and
 * libical parses one event or to-do at a time. Reader then adds an event as a single occurrence,
 * as a recurrence pattern, or as entries expanded inside a window of days. It shares the output,
 * the zones and a set of problem counters across those calls. Finish must come after the last
 * component: to-do parents can be resolved only when all tasks are known, and the counters become
 * warnings there.
 */
#include "ical/calendar_reader.h"

#include "ical/calendar_patterns.h"
#include "ical/calendar_zones.h"
#include "zenfind/support/zen_error.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace {

// Repeating events are expanded at most this far, so that a rule without an end cannot run away.
constexpr int kMaxOccurrences = 20000;
// A single occurrence fills at most this many days.
constexpr int kMaxDays = 366;

// One component that stands directly under VCALENDAR, nested parts such as alarms included in its
// text. The UID is kept as the file writes it and serves only to match overrides with masters.
struct Block
{
    QByteArray kind;
    QByteArray text;
    QByteArray uid;
    bool isOverride = false;
};

// The name ends at the first ':' or ';', so "DTSTART;TZID=X:2025" gives "DTSTART". Upper case
// makes the later comparisons independent of the file's spelling.
QByteArray NameOf(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).trimmed().toUpper();
}

// A line without a colon gives an empty value.
QByteArray ValueOf(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed();
}

// The calendar's components as text, each unfolded, with the zone definitions apart.
struct Split
{
    QList<Block> blocks;
    // The VTIMEZONE texts joined in file order, from which Read builds the CalendarZones.
    QByteArray zones;
    bool sawCalendar = false;
};

// The loop at the bottom joins folded lines into logical ones, and `handle` follows the BEGIN/END
// nesting on a stack and collects the lines of the open block.
Split SplitComponents(const QByteArray &utf8, QStringList &warnings)
{
    Split out;
    QList<QByteArray> stack;
    Block current;
    bool inBlock = false;
    int depthOfBlock = 0;
    QByteArray logical;
    // Takes the line by value because a rule line is changed before it is added to the block's
    // text.
    auto handle = [&](QByteArray line) {
        if (line.trimmed().isEmpty())
            return;
        const QByteArray name = NameOf(line);
        if (name == "BEGIN") {
            const QByteArray kind = ValueOf(line).toUpper();
            if (kind == "VCALENDAR")
                out.sawCalendar = true;
            stack.append(kind);
            // A depth of two under VCALENDAR is a component of its own; a deeper BEGIN, such as a
            // VALARM in an event, only adds lines to the open block.
            if (!inBlock && stack.size() == 2 && stack.first() == "VCALENDAR") {
                inBlock = true;
                depthOfBlock = 2;
                current = Block{kind, QByteArray(), QByteArray(), false};
            }
        } else if (name == "END") {
            // An END with nothing open is ignored, so the stack is never popped empty.
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (inBlock && stack.size() == depthOfBlock) {
            // Read only at the block's own depth, so a UID inside a nested alarm does not replace
            // the event's.
            if (name == "UID")
                current.uid = ValueOf(line);
            else if (name == "RECURRENCE-ID")
                current.isOverride = true;
            else if (name == "RRULE" || name == "EXRULE")
                // Some writers escape the rule's separators as if it were text.
                line.replace("\\;", ";").replace("\\,", ",");
        }
        // Runs after the stack has changed: a BEGIN has already set inBlock and an END has not yet
        // cleared it, so both lines land in the text and the block parses on its own.
        if (inBlock) {
            current.text += line;
            current.text += "\r\n";
            // The END that brings the stack below the block's depth closes it. Components other
            // than zones, events and to-dos are dropped here.
            if (name == "END" && stack.size() < depthOfBlock) {
                inBlock = false;
                if (current.kind == "VTIMEZONE")
                    out.zones += current.text;
                else if (current.kind == "VEVENT" || current.kind == "VTODO")
                    out.blocks.append(std::move(current));
                current = Block();
            }
        }
    };
    qsizetype at = 0;
    while (at < utf8.size()) {
        qsizetype end = utf8.indexOf('\n', at);
        if (end < 0)
            end = utf8.size();
        QByteArray line = utf8.mid(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        at = end + 1;
        // A leading space or tab marks a continuation, and exactly that one character goes:
        // "SUMMARY:Team" followed by "  lunch" (two spaces) becomes "SUMMARY:Team lunch".
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            logical += line.mid(1);
            continue;
        }
        // A logical line is complete only when the next line turns out not to continue it, which
        // is why the last one needs its own call after the loop.
        if (!logical.isEmpty())
            handle(logical);
        logical = line;
    }
    if (!logical.isEmpty())
        handle(logical);
    // Something was opened and not closed. A block still open here was never added to `blocks`,
    // while the finished ones before it are kept. Without a VCALENDAR no warning is needed, since
    // Read throws.
    if (out.sawCalendar && !stack.isEmpty()) {
        if (inBlock)
            warnings.append(QStringLiteral("The calendar ends early, inside a %1; that part was left out and the "
                                           "rest was read.")
                                .arg(QString::fromLatin1(current.kind)));
        else
            warnings.append(QStringLiteral("The calendar ends early (it has no END:VCALENDAR line); what it held "
                                           "was read."));
    }
    return out;
}

// libical returns null for a text that is absent; here that becomes an empty string.
QString Text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// A property of any kind by name, X- and other unknown ones included.
icalproperty *Property(icalcomponent *c, const char *name)
{
    // libical keeps the position of a first/next loop in the component itself, so calling this
    // inside another such loop over the same component would upset that loop.
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        const char *n = icalproperty_get_property_name(p);
        if (n && qstricmp(n, name) == 0)
            return p;
    }
    return nullptr;
}

// An absent property and a blank one both give an empty string, so callers need only one test.
QString PropertyText(icalcomponent *c, const char *name)
{
    icalproperty *p = Property(c, name);
    return p ? Text(icalproperty_get_value_as_string(p)).trimmed() : QString();
}

// A TZID comes back bare, ready for a zone lookup, while other kinds come back in the "NAME=value"
// form. An absent parameter gives an empty array.
QByteArray Parameter(icalproperty *p, icalparameter_kind kind)
{
    icalparameter *param = icalproperty_get_first_parameter(p, kind);
    if (!param)
        return QByteArray();
    if (kind == ICAL_TZID_PARAMETER)
        return QByteArray(icalparameter_get_tzid(param));
    return QByteArray(icalparameter_as_ical_string(param));
}

// A time as the calendar writes it, with the zone it is in (null: floating).
struct Moment
{
    // The clock digits as written, not converted; the zone they belong to is kept beside them in
    // `zone`.
    icaltimetype wall = icaltime_null_time();
    icaltimezone *zone = nullptr;
    // Stays true for all-day dates and for times whose zone is not found; such moments are read in
    // the local zone.
    bool floating = true;
    // False when the property is absent, holds another kind of value, or names an impossible date
    // or time.
    bool valid = false;
    bool allDay() const { return wall.is_date != 0; }
};

class Reader
{
public:
    Reader(const CalendarReadOptions &options, Calendar &out, CalendarZones &zones)
        : m_options(options), m_out(out), m_zones(zones)
    {
    }

    void Event(icalcomponent *c, const std::vector<IcalComponentPtr> &overrides);
    void Todo(icalcomponent *c);
    void Finish();

private:
    Moment MomentOf(icalproperty *p);
    // An absent property gives an invalid Moment, just as an unreadable one does; callers that
    // must tell the two apart look the property up again.
    Moment MomentOf(icalcomponent *c, icalproperty_kind kind)
    {
        icalproperty *p = icalcomponent_get_first_property(c, kind);
        return p ? MomentOf(p) : Moment();
    }
    // The local wall-clock time (held in a UTC QDateTime) of a moment.
    QDateTime Local(const Moment &m) const;
    // Converts to the local zone and then relabels the result as UTC. Later addDays and addSecs
    // are then plain clock arithmetic that no daylight saving change can shift.
    QDateTime LocalOf(qint64 instant) const
    {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(instant, m_options.local);
        return QDateTime(local.date(), local.time(), Qt::UTC);
    }
    qint64 Instant(const Moment &m) const;
    void AddEntries(CalendarEvent &event, QDateTime start, QDateTime end, bool allDay);
    int Importance(icalcomponent *c);
    void CountErrors(icalcomponent *c);

    const CalendarReadOptions &m_options;
    Calendar &m_out;
    CalendarZones &m_zones;
    int m_withoutStart = 0;
    int m_impossible = 0;
    int m_impossibleDue = 0;
    int m_expanded = 0;
    int m_cancelled = 0;
    int m_parserErrors = 0;
    QString m_firstParserError;
    QStringList m_todoRules;

    QList<QString> m_parents; // per task, the UID of its parent to-do
};

// Reads a DATE or DATE-TIME property and settles its zone: UTC first, then the TZID parameter,
// else floating.
Moment Reader::MomentOf(icalproperty *p)
{
    Moment m;
    icalvalue *v = icalproperty_get_value(p);
    if (!v)
        return m;
    const icalvalue_kind kind = icalvalue_isa(v);
    if (kind != ICAL_DATETIME_VALUE && kind != ICAL_DATE_VALUE && kind != ICAL_DATETIMEDATE_VALUE)
        return m;
    m.wall = icalvalue_get_datetime(v);
    // libical's fields are checked against Qt's calendar, so a date such as 30 February leaves the
    // moment invalid.
    if (icaltime_is_null_time(m.wall) || !QDate(m.wall.year, m.wall.month, m.wall.day).isValid() ||
        (!m.wall.is_date && !QTime(m.wall.hour, m.wall.minute, m.wall.second).isValid()))
        return m;
    m.valid = true;
    // An all-day date has no zone and keeps `floating` true, so it means the same day wherever the
    // calendar is read.
    if (m.wall.is_date)
        return m;
    if (icaltime_is_utc(m.wall)) {
        m.zone = icaltimezone_get_utc_timezone();
        m.floating = false;
    } else {
        const QByteArray tzid = Parameter(p, ICAL_TZID_PARAMETER);
        if (!tzid.isEmpty()) {
            // When the zone is not found the time stays floating, so its digits are taken as local
            // time.
            m.zone = m_zones.Find(tzid, m_out.warnings);
            m.floating = m.zone == nullptr;
        }
    }
    // From here on `zone` alone says which zone the digits are in.
    m.wall.zone = nullptr;
    return m;
}

// Seconds since the epoch. Because moments in different zones become comparable numbers,
// exclusions, overrides and duplicates are matched by this value: 10:00 at UTC+2 equals 08:00Z.
// All-day dates count as local midnight.
qint64 Reader::Instant(const Moment &m) const
{
    if (m.floating || m.allDay()) {
        const QDateTime wall(QDate(m.wall.year, m.wall.month, m.wall.day),
                             m.allDay() ? QTime(0, 0) : QTime(m.wall.hour, m.wall.minute, m.wall.second),
                             m_options.local);
        return wall.toSecsSinceEpoch();
    }
    return CalendarZones::ToInstant(m.wall, m.zone);
}

// Floating times and all-day dates keep their digits; zoned times go through the instant to reach
// the local clock. The UTC label on the result is only a carrier, as in LocalOf.
QDateTime Reader::Local(const Moment &m) const
{
    if (m.floating || m.allDay())
        return QDateTime(QDate(m.wall.year, m.wall.month, m.wall.day),
                         m.allDay() ? QTime(0, 0) : QTime(m.wall.hour, m.wall.minute, m.wall.second), Qt::UTC);
    return LocalOf(CalendarZones::ToInstant(m.wall, m.zone));
}

// Writes one entry per day the occurrence touches. `end` is exclusive, and all entries of one
// occurrence share a key made from its local start, such as "20250503T090000".
void Reader::AddEntries(CalendarEvent &event, QDateTime start, QDateTime end, bool allDay)
{
    const QString key = start.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    if (allDay) {
        // The end day itself is not covered: 3 May to 5 May fills 3 and 4 May. An end on or before
        // the start still fills the start day.
        QDate last = end.date().addDays(-1);
        if (last < start.date())
            last = start.date();
        for (QDate d = start.date(); d <= last && d < start.date().addDays(kMaxDays); d = d.addDays(1))
            event.entries.append(CalendarEntry{d, QTime(0, 0), QTime(23, 59), true, key});
        return;
    }
    // An end before the start becomes an entry of no length at the start.
    if (end < start)
        end = start;
    const QTime endOfDay(23, 59);
    QDate day = start.date();
    QTime from = start.time();
    // Splits at midnight: 22:00 to 01:30 gives 22:00-23:59 on the first day and 00:00-01:30 on the
    // next. An occurrence longer than kMaxDays is cut there.
    for (int n = 0; n < kMaxDays; ++n) {
        // The n == 0 case keeps an event of no length that starts and ends at midnight, which the
        // test on the end time would lose.
        if (day == end.date()) {
            // An event that ends at midnight has nothing on the day it ends.
            if (n == 0 || end.time() > QTime(0, 0))
                event.entries.append(CalendarEntry{day, QTime(from.hour(), from.minute()),
                                                   QTime(end.time().hour(), end.time().minute()), false, key});
            return;
        }
        event.entries.append(CalendarEntry{day, QTime(from.hour(), from.minute()), endOfDay, false, key});
        day = day.addDays(1);
        from = QTime(0, 0);
    }
}

// In iCalendar PRIORITY 1 is the highest and 9 the lowest, so 0 is the most important level here
// and 2 the least. No priority, 0, 5 and values out of range all give the middle level 1.
int Reader::Importance(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
    const int priority = p ? icalproperty_get_priority(p) : 0;
    if (priority >= 1 && priority <= 4)
        return 0;
    if (priority >= 6 && priority <= 9)
        return 2;
    return 1;
}

// libical puts an X-LIC-ERROR property where it could not parse a line. Nested components are
// searched too, so an unreadable line in an alarm is counted, and the first message is kept as the
// example in the warning.
void Reader::CountErrors(icalcomponent *c)
{
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        if (m_parserErrors++ == 0)
            m_firstParserError = Text(icalproperty_get_xlicerror(p));
    }
    for (icalcomponent *s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CountErrors(s);
}

// A description of blanks only becomes empty; any other is kept untrimmed, with its indentation.
QString Description(icalcomponent *c)
{
    const QString d = Text(icalcomponent_get_description(c));
    return d.trimmed().isEmpty() ? QString() : d;
}

// Adds one event in one of three forms: a single occurrence, a recurrence pattern when the plan
// can repeat it exactly, or the occurrences written out inside the window. `overrides` must stay
// alive during the call, since raw pointers into it are used.
void Reader::Event(icalcomponent *c, const std::vector<IcalComponentPtr> &overrides)
{
    CountErrors(c);
    // Checked before the start, so a cancelled event without a usable start is counted as
    // cancelled only.
    if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
        ++m_cancelled;
        return;
    }
    const Moment start = MomentOf(c, ICAL_DTSTART_PROPERTY);
    if (!start.valid) {
        // Picks the counter: a DTSTART that is present but unreadable is told apart from none at
        // all.
        ++(icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY) ? m_impossible : m_withoutStart);
        return;
    }
    CalendarEvent event;
    event.uid = Text(icalcomponent_get_uid(c)).trimmed();
    event.name = Text(icalcomponent_get_summary(c)).trimmed();
    event.description = Description(c);
    event.importance = Importance(c);
    event.fixed = PropertyText(c, "X-ZENTORA-FIXED") == u"1";
    if (icalproperty *r = icalcomponent_get_first_property(c, ICAL_RELATEDTO_PROPERTY))
        event.taskUid = Text(icalproperty_get_relatedto(r)).trimmed();

    // The length of each occurrence: whole days for all-day events, seconds otherwise.
    const Moment endMoment = MomentOf(c, ICAL_DTEND_PROPERTY);
    qint64 seconds = 0;
    int days = 1;
    // DTEND is exclusive, so 3 May to 5 May is 2 days; a DURATION of P2D is 172800 / 86400 = 2 as
    // well.
    if (start.allDay()) {
        if (endMoment.valid)
            days = int(QDate(start.wall.year, start.wall.month, start.wall.day)
                           .daysTo(QDate(endMoment.wall.year, endMoment.wall.month, endMoment.wall.day)));
        else if (icalproperty *d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
            days = int(icaldurationtype_as_int(icalproperty_get_duration(d)) / 86400);
        // An end equal to or before the start still counts as one day.
        days = qBound(1, days, kMaxDays);
    } else if (endMoment.valid) {
        // The difference of instants, not of clock digits, so an event that starts in one zone and
        // ends in another gets its true length.
        seconds = Instant(endMoment) - Instant(start);
    } else if (icalproperty *d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        seconds = icaldurationtype_as_int(icalproperty_get_duration(d));
    }
    seconds = qMax<qint64>(0, seconds);
    // Floating times add the length on the clock, zoned ones on the instant before converting
    // back, so elapsed time holds across a clock change. The lambda fills `event` by reference and
    // must not run after that has been moved away.
    auto occurrence = [&](const Moment &at) {
        const QDateTime from = Local(at);
        if (at.allDay())
            AddEntries(event, from, from.addDays(days), true);
        else
            AddEntries(event, from, at.floating ? from.addSecs(seconds) : LocalOf(Instant(at) + seconds), false);
    };

    QList<icalproperty *> rules;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY))
        rules.append(p);
    const bool hasDates = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) ||
                          icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY);
    // Nothing makes the event repeat, so its start is its one occurrence.
    if (rules.isEmpty() && !hasDates) {
        occurrence(start);
        m_out.events.append(std::move(event));
        return;
    }

    const QDateTime localStart = Local(start);
    // A pattern has no place for a second rule, extra or excluded dates, or changed occurrences;
    // any of these sends the event to the expansion below.
    if (rules.size() == 1 && !hasDates && overrides.empty()) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rules.first());
        QDate until;
        if (!icaltime_is_null_time(rule.until)) {
            // UNTIL is read in the start's zone unless it is in UTC, and then turned into a local
            // day: 20250601T000000Z read at UTC-5 is 19:00 on 31 May, so the last day is 31 May.
            Moment u{rule.until, start.zone, start.floating, true};
            if (icaltime_is_utc(rule.until)) {
                u.zone = icaltimezone_get_utc_timezone();
                u.floating = false;
            }
            u.wall.zone = nullptr;
            until = Local(u).date();
        }
        std::optional<CalendarPattern> pattern =
            CalendarPatterns::FromRule(rule, localStart.date(), until, m_options.weekStartsOnSunday);
        // The plan repeats at one local time of day; a rule kept in another zone may not.
        if (pattern) {
            // Tries up to the first 60 occurrences on the local clock. A meeting at 09:00 in New
            // York is at 15:00 in Berlin, but at 14:00 in the weeks when only one of them has
            // changed its clocks; meeting such a week drops the pattern and the event is expanded
            // instead.
            IcalIteratorPtr it(icalrecur_iterator_new(rule, start.wall));
            for (int n = 0; it && n < 60; ++n) {
                icaltimetype next = icalrecur_iterator_next(it.get());
                if (icaltime_is_null_time(next))
                    break;
                next.zone = nullptr;
                const Moment m{next, start.zone, start.floating, true};
                const QDateTime from = Local(m);
                const QDateTime to = m.allDay() ? from.addDays(days)
                                                : (m.floating ? from.addSecs(seconds) : LocalOf(Instant(m) + seconds));
                // A pattern holds one start and one end within a day, so occurrences that reach
                // another day rule it out. An end at exactly midnight already counts as the next
                // day.
                const bool sameDay = m.allDay() ? days == 1 : to.date() == from.date();
                if (from.time() != localStart.time() || !sameDay) {
                    pattern.reset();
                    break;
                }
            }
        }
        if (pattern) {
            pattern->allDay = start.allDay();
            pattern->start = start.allDay() ? QTime(0, 0) : QTime(localStart.time().hour(), localStart.time().minute());
            const QDateTime to = start.allDay() ? localStart : localStart.addSecs(seconds);
            // A bare time of day is enough for the end, because the loop above dropped patterns
            // whose occurrences pass midnight.
            pattern->end = start.allDay() ? QTime(23, 59) : QTime(to.time().hour(), to.time().minute());
            event.recurrence = pattern;
            m_out.events.append(std::move(event));
            return;
        }
    }

    // Expanded inside the window: the rules' and the extra dates' occurrences, less the excluded
    // ones, each override in place of the occurrence it replaces.
    event.expanded = true;
    // Counts events, not occurrences; events with only extra or excluded dates are included.
    ++m_expanded;
    // An EXDATE with a time removes the occurrence at that instant, one with only a date removes
    // whatever starts on that day.
    QSet<qint64> excluded;
    QSet<QDate> excludedDays;
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        const Moment x = MomentOf(p);
        if (!x.valid)
            continue;
        if (x.allDay())
            excludedDays.insert(QDate(x.wall.year, x.wall.month, x.wall.day));
        else
            excluded.insert(Instant(x));
    }
    // Keyed by the instant of the occurrence being replaced, not by the override's new time. When
    // two overrides name the same one, the later in the file wins.
    QHash<qint64, icalcomponent *> replaced;
    for (const IcalComponentPtr &o : overrides) {
        const Moment id = MomentOf(o.get(), ICAL_RECURRENCEID_PROPERTY);
        if (id.valid)
            replaced.insert(Instant(id), o.get());
    }
    QList<Moment> starts;
    // Looks back kMaxDays before the window so that a long occurrence which began earlier still
    // gives its days inside it: for a window from 1 January 2025, from 1 January 2024 on.
    const QDate first = m_options.windowFrom.addDays(-kMaxDays);
    const QDate last = m_options.windowTo;
    for (icalproperty *p : rules) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        IcalIteratorPtr it(icalrecur_iterator_new(rule, start.wall));
        for (int n = 0; it && n < kMaxOccurrences; ++n) {
            icaltimetype next = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(next))
                break;
            // The date here is in the event's own zone and may differ by a day from the local one,
            // hence the margin of two days. Occurrences come in ascending order, so the first one
            // past it ends the loop.
            if (QDate(next.year, next.month, next.day) > last.addDays(2))
                break;
            next.zone = nullptr;
            starts.append(Moment{next, start.zone, start.floating, true});
        }
    }
    // Without a rule the event's own start is an occurrence too, beside its extra dates.
    if (rules.isEmpty())
        starts.append(start);
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        // An extra date given as a period has a null `time` and is passed over.
        if (icaltime_is_null_time(rdate.time))
            continue;
        // Copying the start gives the extra date the event's zone and floating state; a value in
        // UTC then replaces both.
        Moment m = start;
        m.wall = rdate.time;
        if (icaltime_is_utc(rdate.time)) {
            m.zone = icaltimezone_get_utc_timezone();
            m.floating = false;
        }
        m.wall.zone = nullptr;
        starts.append(m);
    }
    // Two rules, or a rule and an extra date, may give the same instant; it is used once.
    QSet<qint64> seen;
    for (const Moment &m : std::as_const(starts)) {
        const qint64 at = Instant(m);
        // Exclusion is tested before the overrides, so an excluded occurrence takes its override
        // with it. The day is compared as written in the event's own zone, not as a local day.
        if (seen.contains(at) || excluded.contains(at) ||
            excludedDays.contains(QDate(m.wall.year, m.wall.month, m.wall.day)))
            continue;
        seen.insert(at);
        if (icalcomponent *o = replaced.value(at)) {
            // The override's own times and texts; the event keeps its name when it gives none.
            const Moment oStart = MomentOf(o, ICAL_DTSTART_PROPERTY);
            const Moment oEnd = MomentOf(o, ICAL_DTEND_PROPERTY);
            // A cancelled override, or one without a usable start, removes just this occurrence
            // and leaves the rest of the series.
            if (icalcomponent_get_status(o) == ICAL_STATUS_CANCELLED || !oStart.valid)
                continue;
            // The window test uses the override's new day, since the occurrence may have been
            // moved in or out.
            const QDateTime from = Local(oStart);
            if (from.date() < first || from.date() > last)
                continue;
            // Without an end of its own the override lasts as long as the series' occurrences do.
            const QDateTime to =
                oEnd.valid ? Local(oEnd)
                           : (oStart.allDay()
                                  ? from.addDays(days)
                                  : (oStart.floating ? from.addSecs(seconds) : LocalOf(Instant(oStart) + seconds)));
            AddEntries(event, from, to, oStart.allDay());
            continue;
        }
        const QDateTime from = Local(m);
        if (from.date() < first || from.date() > last)
            continue;
        occurrence(m);
    }
    // Only what touches the window.
    event.entries.removeIf(
        [&](const CalendarEntry &e) { return e.date < m_options.windowFrom || e.date > m_options.windowTo; });
    // The event is added even when no entry is left inside the window.
    m_out.events.append(std::move(event));
}

// Adds one task and, at the same index, its parent's UID. The parent itself is looked up in
// Finish, because it may come later in the file.
void Reader::Todo(icalcomponent *c)
{
    CountErrors(c);
    CalendarTask task;
    task.uid = Text(icalcomponent_get_uid(c)).trimmed();
    task.name = Text(icalcomponent_get_summary(c)).trimmed();
    task.description = Description(c);
    task.importance = Importance(c);

    const QString status = Text(icalproperty_status_to_string(icalcomponent_get_status(c))).toUpper();
    icalproperty *percent = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY);
    const int done = percent ? icalproperty_get_percentcomplete(percent) : 0;
    // A COMPLETED date or 100 percent marks the task as finished even if STATUS says otherwise; a
    // cancelled to-do gets the same status 2.
    if (status == u"COMPLETED" || status == u"CANCELLED" || done >= 100 ||
        icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
        task.status = 2;
    else if (status == u"IN-PROCESS" || done > 0)
        task.status = 1;

    const Moment due = MomentOf(c, ICAL_DUE_PROPERTY);
    // The due time is converted before its day is taken: 20250601T020000Z read at UTC-5 gives 31
    // May.
    if (due.valid)
        task.deadline = Local(due).date();
    else if (icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY))
        ++m_impossibleDue;

    bool ok = false;
    // The exact hours come first, then ESTIMATED-DURATION, then DURATION. An absent or unreadable
    // number leaves `ok` false and moves on to the next source.
    const double own = PropertyText(c, "X-ZENTORA-ESTIMATE").toDouble(&ok);
    if (ok) {
        task.estimate = own;
    } else {
        QString duration = PropertyText(c, "ESTIMATED-DURATION");
        if (duration.isEmpty())
            if (icalproperty *d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
                duration = Text(icalproperty_get_value_as_string(d));
        if (!duration.isEmpty()) {
            const icaldurationtype d = icaldurationtype_from_string(duration.toUtf8().constData());
            // An unreadable or negative duration leaves the estimate untouched; PT1H30M gives 5400
            // / 3600.0 = 1.5 hours.
            if (!icaldurationtype_is_bad_duration(d) && !d.is_neg)
                task.estimate = icaldurationtype_as_int(d) / 3600.0;
        }
    }
    const double original = PropertyText(c, "X-ZENTORA-ORIGINAL-ESTIMATE").toDouble(&ok);
    if (ok)
        task.originalEstimate = original;

    // The category path: our own exact form, else the first category with "/" between levels.
    const QString path = PropertyText(c, "X-ZENTORA-PATH");
    // Split before decoding, so that a slash inside a name survives as %2F: "A%2FB/C" gives the
    // levels "A/B" and "C".
    if (!path.isEmpty()) {
        for (const QString &part : path.split(u'/'))
            task.path.append(QUrl::fromPercentEncoding(part.toUtf8()));
    } else if (icalproperty *cat = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY)) {
        // Levels are trimmed and blank ones dropped, so "Work / /Home" gives "Work" and "Home".
        for (const QString &part : Text(icalproperty_get_categories(cat)).split(u'/'))
            if (!part.trimmed().isEmpty())
                task.path.append(part.trimmed());
    }

    QString parent;
    for (icalproperty *r = icalcomponent_get_first_property(c, ICAL_RELATEDTO_PROPERTY); r;
         r = icalcomponent_get_next_property(c, ICAL_RELATEDTO_PROPERTY)) {
        icalparameter *type = icalproperty_get_first_parameter(r, ICAL_RELTYPE_PARAMETER);
        // A relation without RELTYPE means PARENT by the iCalendar standard. The first parent
        // found is used; child and sibling links are passed over.
        if (!type || icalparameter_get_reltype(type) == ICAL_RELTYPE_PARENT) {
            parent = Text(icalproperty_get_relatedto(r)).trimmed();
            break;
        }
    }

    if (icalproperty *rr = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
        Moment start = MomentOf(c, ICAL_DTSTART_PROPERTY);
        // A to-do may repeat with only a due date, which then anchors the rule.
        if (!start.valid)
            start = due;
        std::optional<CalendarPattern> pattern;
        if (start.valid) {
            const icalrecurrencetype rule = icalproperty_get_rrule(rr);
            QDate until;
            if (!icaltime_is_null_time(rule.until))
                until = QDate(rule.until.year, rule.until.month, rule.until.day);
            const QDateTime local = Local(start);
            pattern = CalendarPatterns::FromRule(rule, local.date(), until, m_options.weekStartsOnSunday);
            if (pattern) {
                pattern->allDay = start.allDay();
                // A pattern needs a slot in the day: an all-day to-do gets 09:00 to 09:30, a timed
                // one starts at its own time.
                pattern->start = start.allDay() ? QTime(9, 0) : QTime(local.time().hour(), local.time().minute());
                pattern->end = pattern->start.addSecs(30 * 60);
            }
        }
        if (pattern)
            task.recurrence = pattern;
        else
            m_todoRules.append(task.name);
    }
    // Both lists grow together, since Finish pairs them by index; a return before this point would
    // have to skip both.
    m_parents.append(parent);
    m_out.tasks.append(std::move(task));
}

// Works in a fixed order: resolve the parents, cut loops, mark the tasks that hold others, build
// the paths, then write the warnings. The path step follows parent links to the top and would not
// end if a loop were left.
void Reader::Finish()
{
    QList<CalendarTask> &tasks = m_out.tasks;
    QHash<QString, qsizetype> byUid;
    // The first task with a UID keeps it. Empty UIDs stay out, so a task without a parent, whose
    // entry in m_parents is empty, finds no match.
    for (qsizetype i = 0; i < tasks.size(); ++i)
        if (!tasks[i].uid.isEmpty() && !byUid.contains(tasks[i].uid))
            byUid.insert(tasks[i].uid, i);
    // Each task's parent by index; a link that leads back to the task is cut where it is found.
    QList<qsizetype> parent(tasks.size(), -1);
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const auto p = byUid.constFind(m_parents[i]);
        // A task that names itself as its parent is simply left without one and does not count as
        // a loop.
        if (p != byUid.constEnd() && p.value() != i)
            parent[i] = p.value();
    }
    int cycles = 0;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        // Walks up from task i. With A under B and B under A, the walk from A comes back to A, so
        // A loses its parent and B stays under A. `visited` stops a walk that runs into a loop i
        // is not part of; that loop is cut when one of its own members is reached.
        QSet<qsizetype> visited{i};
        for (qsizetype p = parent[i]; p >= 0; p = parent[p]) {
            if (p == i) {
                parent[i] = -1;
                ++cycles;
                break;
            }
            if (visited.contains(p))
                break;
            visited.insert(p);
        }
    }
    for (qsizetype i = 0; i < tasks.size(); ++i)
        if (parent[i] >= 0)
            tasks[parent[i]].holdsTasks = true;
    // Paths from the top down, each computed once; a chain deeper than the plan allows is hung
    // at the deepest level it may have.
    QList<int> depth(tasks.size(), -1);
    // A depth of -1 marks a path not yet computed; an empty path has depth 0 and counts as done.
    QList<QStringList> paths(tasks.size());
    bool tooDeep = false;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        QList<qsizetype> chain;
        // Climbs to the top or to the first ancestor already computed; the loop below then goes
        // back down, so a parent's path is ready before its child needs it.
        for (qsizetype p = i; p >= 0 && depth[p] < 0; p = parent[p])
            chain.append(p);
        for (qsizetype k = chain.size() - 1; k >= 0; --k) {
            const qsizetype t = chain[k];
            const qsizetype p = parent[t];
            if (p < 0) {
                // A task without a parent keeps its own category path. One with a parent takes the
                // parent's path plus the parent's name: "Garden" in "Home" gives its child the
                // path Home, Garden.
                paths[t] = tasks[t].path;
            } else {
                paths[t] = paths[p];
                // With the levels used up, the child gets the parent's path itself and so stands
                // beside it instead of under it.
                if (paths[t].size() < m_options.maxDepth)
                    paths[t].append(tasks[p].name.isEmpty() ? QStringLiteral("(untitled)") : tasks[p].name);
                else
                    tooDeep = true;
            }
            depth[t] = int(paths[t].size());
        }
    }
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        tasks[i].path = paths[i];
        // A task at the deepest level cannot hold others, and its children were hung beside it
        // above, so the mark is taken back.
        if (tasks[i].holdsTasks && tasks[i].path.size() >= m_options.maxDepth) {
            tasks[i].holdsTasks = false;
            tooDeep = true;
        }
    }

    QStringList &w = m_out.warnings;
    if (cycles)
        w.append(QStringLiteral("%1 to-do(s) named one another as parents in a loop; the loop was cut.").arg(cycles));
    if (tooDeep)
        w.append(QStringLiteral("To-dos nest deeper than the plan's %1 category levels; the deeper ones were "
                                "put at the deepest level.")
                     .arg(m_options.maxDepth));
    if (m_withoutStart)
        w.append(QStringLiteral("%1 event(s) without a start were left out.").arg(m_withoutStart));
    if (m_impossible)
        w.append(
            QStringLiteral("%1 event(s) with a start that is no real date or time were left out.").arg(m_impossible));
    if (m_impossibleDue)
        w.append(QStringLiteral("%1 to-do(s) with a due date that is no real date came in without a deadline.")
                     .arg(m_impossibleDue));
    if (m_cancelled)
        w.append(QStringLiteral("%1 cancelled event(s) were left out.").arg(m_cancelled));
    if (m_expanded)
        w.append(QStringLiteral("%1 repeating event(s) repeat in a way the plan's recurrence cannot; their "
                                "occurrences from %2 to %3 became plan entries.")
                     .arg(m_expanded)
                     .arg(m_options.windowFrom.toString(Qt::ISODate), m_options.windowTo.toString(Qt::ISODate)));
    // The count covers them all, but only the first three names are listed.
    if (!m_todoRules.isEmpty())
        w.append(QStringLiteral("%1 to-do(s) repeat in a way the plan's recurrence cannot; each became one task "
                                "without recurrence (%2).")
                     .arg(m_todoRules.size())
                     .arg(m_todoRules.mid(0, 3).join(QStringLiteral(", "))));
    if (m_parserErrors)
        w.append(QStringLiteral("%1 line(s) of the calendar could not be read and were skipped (first: %2).")
                     .arg(m_parserErrors)
                     .arg(m_firstParserError));
}

} // namespace

namespace CalendarReader {

// Throws when the text has no VCALENDAR; problems inside one become warnings in the result, and
// what could be read is returned.
Calendar Read(const QString &text, const CalendarReadOptions &given)
{
    CalendarReadOptions options = given;
    // The default window runs from one year ago to one year ahead: read on 10 March 2025, it
    // covers 10 March 2024 to 10 March 2026.
    if (!options.windowFrom.isValid())
        options.windowFrom = QDate::currentDate().addYears(-1);
    if (!options.windowTo.isValid())
        options.windowTo = options.windowFrom.addYears(2);
    Calendar out;
    const Split split = SplitComponents(text.toUtf8(), out.warnings);
    if (!split.sawCalendar)
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("This is no iCalendar file: it has no BEGIN:VCALENDAR line."));
    // Built before any event is read, because a zone may be defined after the events that use it.
    CalendarZones zones(split.zones);
    Reader reader(options, out, zones);

    // Overrides go with the event or to-do they change, matched by UID.
    QSet<QByteArray> masters;
    // The kind is part of the key, so an event and a to-do with the same UID stay apart.
    for (const Block &b : split.blocks)
        if (!b.isOverride && !b.uid.isEmpty())
            masters.insert(b.kind + ' ' + b.uid);
    QHash<QByteArray, QList<qsizetype>> overridesOf;
    for (qsizetype i = 0; i < split.blocks.size(); ++i) {
        const Block &b = split.blocks[i];
        if (b.isOverride && masters.contains(b.kind + ' ' + b.uid))
            overridesOf[b.kind + ' ' + b.uid].append(i);
    }
    for (const Block &b : split.blocks) {
        const QByteArray key = b.kind + ' ' + b.uid;
        // An override with a master is handled together with it. One whose master is not in the
        // calendar goes on and is read as an event or to-do of its own.
        if (b.isOverride && masters.contains(key))
            continue;
        IcalComponentPtr c(icalparser_parse_string(b.text.constData()));
        if (!c)
            continue;
        if (b.kind == "VTODO") {
            // An override of a to-do changes one of its instances, which the plan's single task
            // stands for: it adds no task.
            reader.Todo(c.get());
            continue;
        }
        // Owns the parsed overrides until Event returns, as it keeps raw pointers to them while it
        // expands the series.
        std::vector<IcalComponentPtr> overrides;
        for (qsizetype i : overridesOf.value(key))
            if (icalcomponent *o = icalparser_parse_string(split.blocks[i].text.constData()))
                overrides.emplace_back(o);
        reader.Event(c.get(), overrides);
    }
    // Must precede the return: it sets the tasks' final paths and writes the counted problems into
    // the warnings.
    reader.Finish();
    return out;
}

} // namespace CalendarReader
