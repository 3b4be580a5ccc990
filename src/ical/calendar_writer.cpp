/*
 * Turns tasks and events into iCalendar text, one libical component at a time, each serialised
 * into a byte array and freed before the next is built. The constructor settles the zone and the
 * stamp first, because the later properties depend on them. Task and Event then append to the
 * body, both using Repeat for a recurrence, and Text joins header, zone definition and body in
 * that order.
 */
#include "ical/calendar_writer.h"

#include "ical/calendar_patterns.h"
#include "ical/libical_handles.h"

#include <QUrl>

namespace {

// Indexed by a task's status, which Task clamps to 0..2 first.
const char *const kStatus[3] = {"NEEDS-ACTION", "IN-PROCESS", "COMPLETED"};
// Indexed by importance. iCalendar counts 1 as the highest priority and 9 as the lowest, so high
// importance gives the smallest number.
const int kPriority[3] = {1, 5, 9};

icaltimetype DateOf(QDate d)
{
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = 1;
    return t;
}

class Writer
{
public:
    explicit Writer(const CalendarWriter::Options &options) : m_options(options)
    {
        const QByteArray id = options.zone.id();
        // Fixed-offset ids such as UTC+02:00 count as UTC here too; Timed then converts their
        // times to UTC instants instead of naming a zone.
        const bool utc = !options.zone.isValid() || id == "UTC" || id == "Etc/UTC" || id == "GMT" || id == "Etc/GMT" ||
                         id.startsWith("UTC");
        if (!utc)
            if (icaltimezone *builtin = icaltimezone_get_builtin_timezone(id.constData()))
                if (icalcomponent *definition = icaltimezone_get_component(builtin)) {
                    // The zone under its plain name, which every program knows.
                    IcalComponentPtr copy(icalcomponent_new_clone(definition));
                    // Renames the copy only, since the built-in definition belongs to libical and
                    // is shared.
                    if (icalproperty *tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
                        icalproperty_set_tzid(tzid, id.constData());
                    // Must be set before Append, which files a component under m_zone only once a
                    // TZID is known.
                    m_tzid = id;
                    Append(copy.get());
                }
        m_stamp = icaltime_from_timet_with_zone(
            time_t((options.stamp.isValid() ? options.stamp : QDateTime::currentDateTimeUtc()).toSecsSinceEpoch()), 0,
            icaltimezone_get_utc_timezone());
    }

    QString Text() const { return QString::fromUtf8(m_header + m_zone + m_body + "END:VCALENDAR\r\n"); }

    void Task(const CalendarTask &task);
    void Event(const CalendarEvent &event);

private:
    // With a TZID, the first component appended is the zone definition and goes to m_zone; the
    // later ones go to m_body. Without one, everything goes to m_body. The caller keeps ownership
    // of the component.
    void Append(icalcomponent *c)
    {
        IcalTextPtr text(icalcomponent_as_ical_string_r(c));
        (m_tzid.isEmpty() || !m_zone.isEmpty() ? m_body : m_zone).append(text.get());
    }
    // A local time as the calendar writes it: in the zone, or in UTC.
    icalproperty *Timed(icalproperty *(*make)(icaltimetype), QDate date, QTime time)
    {
        if (!m_tzid.isEmpty()) {
            // Wall-clock fields go out unconverted, with the TZID parameter giving them their
            // meaning. Seconds stay at zero.
            icaltimetype t = icaltime_null_time();
            t.year = date.year();
            t.month = date.month();
            t.day = date.day();
            t.hour = time.hour();
            t.minute = time.minute();
            icalproperty *p = make(t);
            icalproperty_add_parameter(p, icalparameter_new_tzid(m_tzid.constData()));
            return p;
        }
        // Without a TZID the local time becomes an instant: 09:00 in a zone two hours ahead of UTC
        // is written as 07:00 UTC.
        const qint64 at = QDateTime(date, time, m_options.zone).toSecsSinceEpoch();
        return make(icaltime_from_timet_with_zone(time_t(at), 0, icaltimezone_get_utc_timezone()));
    }
    void Common(icalcomponent *c, const QString &uid, const QString &name, const QString &description)
    {
        icalcomponent_add_property(c, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(c, icalproperty_new_dtstamp(m_stamp));
        icalcomponent_add_property(c, icalproperty_new_summary(name.toUtf8().constData()));
        if (!description.isEmpty())
            icalcomponent_add_property(c, icalproperty_new_description(description.toUtf8().constData()));
    }
    static void X(icalcomponent *c, const char *name, const QByteArray &value)
    {
        icalproperty *p = icalproperty_new_x(value.constData());
        icalproperty_set_x_name(p, name);
        icalcomponent_add_property(c, p);
    }
    void Repeat(icalcomponent *c, const CalendarPattern &pattern, QDate first);

    // Held by reference, so the options must outlive the writer.
    const CalendarWriter::Options &m_options;
    // Empty when times are written in UTC.
    QByteArray m_tzid;
    icaltimetype m_stamp;
    QByteArray m_header = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zentora//Zentora planner//EN\r\n"
                          "CALSCALE:GREGORIAN\r\n";
    QByteArray m_zone;
    QByteArray m_body;
};

// Adds DTSTART and RRULE together, or neither when the pattern gives no rule. `first` has to be an
// occurrence of the pattern, because readers count the repeats from DTSTART.
void Writer::Repeat(icalcomponent *c, const CalendarPattern &pattern, QDate first)
{
    QByteArray rule = CalendarPatterns::ToRule(pattern, m_options.weekStartsOnSunday);
    if (rule.isEmpty())
        return;
    // UNTIL must have the same kind of value as DTSTART: a plain date for all-day patterns, a UTC
    // time for timed ones.
    if (pattern.endType == 2 && pattern.endDate.isValid()) {
        if (pattern.allDay) {
            rule += ";UNTIL=" + pattern.endDate.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        } else {
            // The last second of the end day in local time keeps that day's occurrence inside the
            // range. An end date of 30 June in a zone two hours ahead of UTC gives
            // 20240630T215959Z for 2024.
            const QDateTime end(pattern.endDate, QTime(23, 59, 59), m_options.zone);
            rule += ";UNTIL=" + end.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
        }
    }
    if (pattern.allDay) {
        icalcomponent_add_property(c, icalproperty_new_dtstart(DateOf(first)));
    } else {
        icalcomponent_add_property(c, Timed(icalproperty_new_dtstart, first, pattern.start));
    }
    icalcomponent_add_property(c, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
}

void Writer::Task(const CalendarTask &task)
{
    IcalComponentPtr c(icalcomponent_new_vtodo());
    Common(c.get(), task.uid, task.name, task.description);
    // Stays invalid without a recurrence, and then any valid deadline is written. With one, a
    // deadline before the first occurrence is left out, such as 3 May for a pattern that first
    // occurs on 5 May.
    QDate first;
    if (task.recurrence)
        first = CalendarPatterns::FirstOccurrence(*task.recurrence, m_options.weekStartsOnSunday);
    // A to-do is due no earlier than it starts.
    if (task.deadline.isValid() && (!first.isValid() || task.deadline >= first))
        icalcomponent_add_property(c.get(), icalproperty_new_due(DateOf(task.deadline)));
    icalcomponent_add_property(c.get(), icalproperty_new_priority(kPriority[qBound(0, task.importance, 2)]));
    const int status = qBound(0, task.status, 2);
    icalcomponent_add_property(
        c.get(), icalproperty_new_from_string(QByteArray(QByteArray("STATUS:") + kStatus[status]).constData()));
    if (status == 2)
        icalcomponent_add_property(c.get(), icalproperty_new_percentcomplete(100));
    if (!task.path.isEmpty()) {
        icalcomponent_add_property(c.get(), icalproperty_new_categories(task.path.join(u'/').toUtf8().constData()));
        // Percent-encoding keeps a slash inside a name apart from the separator: "R/D" above
        // "Tests" gives R%2FD/Tests here, while CATEGORIES shows the ambiguous R/D/Tests.
        QList<QByteArray> parts;
        for (const QString &p : task.path)
            parts.append(QUrl::toPercentEncoding(p));
        X(c.get(), "X-ZENTORA-PATH", parts.join('/'));
    }
    // Hours become whole minutes, so 1.5 gives PT90M. A zero estimate writes no duration, but the
    // X property below still records it as 0.0.
    if (task.estimate > 0)
        icalcomponent_add_property(
            c.get(), icalproperty_new_from_string(
                         QByteArray("ESTIMATED-DURATION:PT" + QByteArray::number(qRound(task.estimate * 60)) + "M")
                             .constData()));
    X(c.get(), "X-ZENTORA-ESTIMATE", QByteArray::number(task.estimate, 'f', 1));
    if (task.originalEstimate)
        X(c.get(), "X-ZENTORA-ORIGINAL-ESTIMATE", QByteArray::number(*task.originalEstimate, 'f', 1));
    // A pattern without any occurrence leaves a plain to-do that does not repeat.
    if (task.recurrence && first.isValid())
        Repeat(c.get(), *task.recurrence, first);
    Append(c.get());
}

void Writer::Event(const CalendarEvent &event)
{
    auto make = [&](const QString &uid) {
        IcalComponentPtr c(icalcomponent_new_vevent());
        Common(c.get(), uid, event.name, event.description);
        return c;
    };
    // Has to come last for each component: Append serialises it, so a property added afterwards
    // would be missing from the text.
    auto tail = [&](icalcomponent *c) {
        if (!event.taskUid.isEmpty())
            icalcomponent_add_property(c, icalproperty_new_relatedto(event.taskUid.toUtf8().constData()));
        if (event.fixed)
            X(c, "X-ZENTORA-FIXED", "1");
        Append(c);
    };
    if (event.recurrence) {
        // No valid first occurrence means no repeating event is written; the entries below are
        // handled regardless.
        const QDate first = CalendarPatterns::FirstOccurrence(*event.recurrence, m_options.weekStartsOnSunday);
        if (first.isValid()) {
            IcalComponentPtr c = make(event.uid);
            const CalendarPattern &p = *event.recurrence;
            Repeat(c.get(), p, first);
            // DTEND is exclusive, so an all-day event on 5 May ends on 6 May. A timed pattern
            // whose end lies before its start is written with zero length.
            if (p.allDay)
                icalcomponent_add_property(c.get(), icalproperty_new_dtend(DateOf(first.addDays(1))));
            else
                icalcomponent_add_property(c.get(),
                                           Timed(icalproperty_new_dtend, first, p.end < p.start ? p.start : p.end));
            tail(c.get());
        }
    }
    for (qsizetype i = 0; i < event.entries.size(); ++i) {
        const CalendarEntry &e = event.entries[i];
        // A single entry keeps the event's UID; several get numbered ones, such as abc-1 and
        // abc-2. The numbers follow the list order, so reordering the entries changes which UID
        // each one has.
        IcalComponentPtr c = make(event.entries.size() == 1 ? event.uid : event.uid + u'-' + QString::number(i + 1));
        if (e.allDay) {
            icalcomponent_add_property(c.get(), icalproperty_new_dtstart(DateOf(e.date)));
            icalcomponent_add_property(c.get(), icalproperty_new_dtend(DateOf(e.date.addDays(1))));
        } else {
            // An end before the start is replaced by the start: 10:00 to 09:00 is written as 10:00
            // to 10:00.
            icalcomponent_add_property(c.get(), Timed(icalproperty_new_dtstart, e.date, e.start));
            // An entry that runs to the end of its day ends at midnight.
            if (e.end >= QTime(23, 59))
                icalcomponent_add_property(c.get(), Timed(icalproperty_new_dtend, e.date.addDays(1), QTime(0, 0)));
            else
                icalcomponent_add_property(c.get(),
                                           Timed(icalproperty_new_dtend, e.date, e.end < e.start ? e.start : e.end));
        }
        tail(c.get());
    }
}

} // namespace

namespace CalendarWriter {

QString Write(const Calendar &calendar, const Options &options)
{
    Writer writer(options);
    for (const CalendarTask &t : calendar.tasks)
        writer.Task(t);
    for (const CalendarEvent &e : calendar.events)
        writer.Event(e);
    return writer.Text();
}

} // namespace CalendarWriter
