// The iCalendar mapping on its own: small calendars, each showing one thing the plan must get
// right (a repeat rule, an exception, an override, a zone only the file defines, the DST gap and
// fold, a completed to-do, a loop of parents), read in a pinned zone; then the writer read back.

#include "../support/test_main.h"
#include "ical/calendar_reader.h"
#include "ical/calendar_writer.h"

#include <QtTest>

namespace {

// Checks the calendar reader against hand-written iCalendar text, then checks the writer by
// reading its output back. The bodies in read_data get their outer calendar lines, go through
// CalendarReader::Read with the pinned zone and window from Options, and are flattened by Render,
// with Pattern spelling out repeat rules, so that one list comparison covers names, order, paths
// and times. writtenReadsBack starts from a Calendar built in code, writes it, looks for a few raw
// lines in the text and compares the re-read result through the same Render. A field that Render
// does not print has to be compared separately.
QString Wrap(const QString &body)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n") + body +
           QStringLiteral("END:VCALENDAR\r\n");
}

// The change days are the first Sunday in November and the second in March. Daylight time is four
// hours behind UTC and standard time five, so 11:00 on 1 July is 15:00 UTC. The name is no IANA
// id, so the offsets have to come from this block.
const char kEastern[] = "BEGIN:VTIMEZONE\r\nTZID:Custom Eastern\r\n"
                        "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                        "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
                        "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                        "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// Prints the raw numbers of a pattern, so a changed default shows up as well as a wrong value. The
// day string starts on Sunday: 0100000 is Monday, 0100100 is Monday and Thursday.
QString Pattern(const CalendarPattern &p)
{
    QString days;
    for (int i = 0; i < 7; ++i)
        days += p.weekdays[size_t(i)] ? QStringLiteral("1") : QStringLiteral("0");
    // Each arg call fills the lowest marker still open, so the calls must stay in marker order. An
    // unset end date prints as nothing, which is why a counted rule reads "end 1:10:" with an
    // empty last part.
    return QStringLiteral("rec %1/%2 days %3 month %4:%5:%6:%7 from %8 end %9:%10:%11 %12-%13")
        .arg(p.period)
        .arg(p.every)
        .arg(days)
        .arg(p.monthPattern)
        .arg(p.monthDay)
        .arg(p.weekNoMonth)
        .arg(p.weekdayMonth)
        .arg(p.startDate.toString(Qt::ISODate))
        .arg(p.endType)
        .arg(p.occurrences)
        .arg(p.endDate.toString(Qt::ISODate))
        .arg(p.start.toString(u"HH:mm"), p.end.toString(u"HH:mm"));
}

// One line per task and per event, the way the plan will hold them.
QStringList Render(const Calendar &c)
{
    QStringList out;
    // A task without a deadline leaves two spaces between "due" and "in", and the expected strings
    // rely on that. Levels are joined with a bar, so a slash inside a name cannot pass for a
    // level.
    for (const CalendarTask &t : c.tasks) {
        QString line = QStringLiteral("task %1 s%2 i%3 due %4 in [%5]%6")
                           .arg(t.name)
                           .arg(t.status)
                           .arg(t.importance)
                           .arg(t.deadline.toString(Qt::ISODate), t.path.join(u'|'),
                                t.holdsTasks ? QStringLiteral(" holds") : QString());
        if (t.recurrence)
            line += u' ' + Pattern(*t.recurrence);
        out.append(line);
    }
    // A rule and single entries are both printed when present, so an event that wrongly carried
    // both would fail the comparison.
    for (const CalendarEvent &e : c.events) {
        QString line = QStringLiteral("event %1").arg(e.name);
        if (e.recurrence)
            line += u' ' + Pattern(*e.recurrence);
        for (const CalendarEntry &x : e.entries)
            line += QStringLiteral(" %1 %2-%3")
                        .arg(x.date.toString(Qt::ISODate), x.start.toString(u"HH:mm"), x.end.toString(u"HH:mm"));
        out.append(line);
    }
    return out;
}

// The window covers the whole of 2026, where the test events lie. The depth of 5 is what the deep
// chain row runs into; the round trip raises it.
CalendarReadOptions Options(const QByteArray &zone)
{
    CalendarReadOptions o;
    o.local = QTimeZone(zone);
    o.windowFrom = QDate(2026, 1, 1);
    o.windowTo = QDate(2026, 12, 31);
    o.maxDepth = 5;
    return o;
}

} // namespace

// Qt Test finds the private slots by name and runs each one with a matching _data slot once per
// row.
class CalendarMappingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("warning"); // a part of one warning, or empty for none

        // The interval is stored as one less than the step, so every week gives 1/0. COUNT=10
        // becomes end type 1 with 10 occurrences.
        QTest::newRow("weekly rule becomes a weekly pattern")
            << "Europe/Berlin"
            << "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:Meeting\r\nDTSTART;TZID=Europe/Berlin:20260105T100000\r\n"
               "DTEND;TZID=Europe/Berlin:20260105T110000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=10\r\nEND:VEVENT\r\n"
            << QStringList{"event Meeting rec 1/0 days 0100000 month 0:1:0:1 from 2026-01-05 end 1:10: 10:00-11:00"}
            << "";
        // The last Friday is week number 4 with weekday 5, and UNTIL gives end type 2. A year is
        // held as a monthly pattern with 11 skipped months, hence 2/11 on day 17. An all-day event
        // without DTEND fills its one day up to 23:59.
        QTest::newRow("monthly last Friday and yearly")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:m\r\nSUMMARY:Review\r\nDTSTART:20260130T090000\r\nDTEND:20260130T100000\r\n"
               "RRULE:FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20261231T000000\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:y\r\nSUMMARY:Birthday\r\nDTSTART;VALUE=DATE:20260317\r\n"
               "RRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
            << QStringList{"event Review rec 2/0 days 0000000 month 1:1:4:5 from 2026-01-30 end 2:1:2026-12-31 "
                           "09:00-10:00",
                           "event Birthday rec 2/11 days 0000000 month 0:17:0:1 from 2026-03-17 end 0:1: 00:00-23:59"}
            << "";
        // The excluded day still uses up one of the three counts: the rule gives 5, 6 and 7
        // January, the 6th drops out and the 8th is not added. The event then holds dated entries
        // in place of a pattern, and a warning says so.
        QTest::newRow("EXDATE leaves its day out")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Standup\r\nDTSTART:20260105T090000Z\r\nDTEND:20260105T091500Z\r\n"
               "RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20260106T090000Z\r\nEND:VEVENT\r\n"
            << QStringList{"event Standup 2026-01-05 09:00-09:15 2026-01-07 09:00-09:15"} << "became plan entries";
        // The second block shares the UID, and its RECURRENCE-ID names the original start on 6
        // January. That day must show 14:00 only, without the 09:00 entry.
        QTest::newRow("an override moves its occurrence, adds no event")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:o\r\nSUMMARY:Call\r\nDTSTART:20260105T090000Z\r\nDTEND:20260105T100000Z\r\n"
               "RRULE:FREQ=DAILY;COUNT=2\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:o\r\nRECURRENCE-ID:20260106T090000Z\r\nSUMMARY:Call\r\n"
               "DTSTART:20260106T140000Z\r\nDTEND:20260106T150000Z\r\nEND:VEVENT\r\n"
            << QStringList{"event Call 2026-01-05 09:00-10:00 2026-01-06 14:00-15:00"} << "became plan entries";
        // 11:00 at four hours behind UTC is 15:00 UTC, which is 17:00 in Berlin summer time.
        QTest::newRow("a zone only the file defines")
            << "Europe/Berlin"
            << QString::fromLatin1(kEastern) +
                   "BEGIN:VEVENT\r\nUID:z\r\nSUMMARY:Remote\r\nDTSTART;TZID=Custom Eastern:20260701T110000\r\n"
                   "DTEND;TZID=Custom Eastern:20260701T120000\r\nEND:VEVENT\r\n"
            << QStringList{"event Remote 2026-07-01 17:00-18:00"} << "";
        QTest::newRow("a Windows zone name")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:win\r\nSUMMARY:Windows\r\nDTSTART;TZID=W. Europe Standard Time:20260115T100000\r\n"
               "DTEND;TZID=W. Europe Standard Time:20260115T110000\r\nEND:VEVENT\r\n"
            << QStringList{"event Windows 2026-01-15 09:00-10:00"} << "";
        // 02:30 does not exist that night: read with the offset before the gap, so 03:30 EDT.
        QTest::newRow("the spring gap")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:g\r\nSUMMARY:Gap\r\nDTSTART;TZID=America/New_York:20260308T023000\r\n"
               "DURATION:PT30M\r\nEND:VEVENT\r\n"
            << QStringList{"event Gap 2026-03-08 07:30-08:00"} << "";
        // 01:30 comes twice that night: the first, still in daylight time.
        QTest::newRow("the autumn fold")
            << "UTC"
            << QString::fromLatin1(kEastern) +
                   "BEGIN:VEVENT\r\nUID:f\r\nSUMMARY:Fold\r\nDTSTART;TZID=Custom Eastern:20261101T013000\r\n"
                   "DURATION:PT15M\r\nEND:VEVENT\r\n"
            << QStringList{"event Fold 2026-11-01 05:30-05:45"} << "";
        // PRIORITY 9 gives importance 2, PRIORITY 1 gives 0, and the rows without a priority
        // expect 1. Status is 2 for completed and 1 for the partly done task.
        QTest::newRow("a completed to-do and the priorities")
            << "UTC"
            << "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:Done\r\nSTATUS:COMPLETED\r\nPRIORITY:9\r\nEND:VTODO\r\n"
               "BEGIN:VTODO\r\nUID:t2\r\nSUMMARY:Half\r\nPERCENT-COMPLETE:40\r\nPRIORITY:1\r\n"
               "DUE;VALUE=DATE:20260301\r\nEND:VTODO\r\n"
            << QStringList{"task Done s2 i2 due  in []", "task Half s1 i0 due 2026-03-01 in []"} << "";
        // Only one link is dropped: A, first in the file, becomes a root, while B keeps A as its
        // parent.
        QTest::newRow("parents in a loop")
            << "UTC"
            << "BEGIN:VTODO\r\nUID:a\r\nSUMMARY:A\r\nRELATED-TO:b\r\nEND:VTODO\r\n"
               "BEGIN:VTODO\r\nUID:b\r\nSUMMARY:B\r\nRELATED-TO:a\r\nEND:VTODO\r\n"
            << QStringList{"task A s0 i1 due  in [] holds", "task B s0 i1 due  in [A]"} << "loop was cut";
        // L6 has five levels above it, the most allowed. L7 would have six, so it moves up beside
        // L6 under L5, and L6 no longer holds tasks.
        QTest::newRow("a chain deeper than the plan allows")
            << "UTC"
            << "BEGIN:VTODO\r\nUID:1\r\nSUMMARY:L1\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:2\r\nSUMMARY:L2\r\nRELATED-TO:"
               "1\r\n"
               "END:VTODO\r\nBEGIN:VTODO\r\nUID:3\r\nSUMMARY:L3\r\nRELATED-TO:2\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:"
               "4\r\n"
               "SUMMARY:L4\r\nRELATED-TO:3\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:5\r\nSUMMARY:L5\r\nRELATED-TO:4\r\n"
               "END:VTODO\r\nBEGIN:VTODO\r\nUID:6\r\nSUMMARY:L6\r\nRELATED-TO:5\r\nEND:VTODO\r\nBEGIN:VTODO\r\n"
               "UID:7\r\nSUMMARY:L7\r\nRELATED-TO:6\r\nEND:VTODO\r\n"
            << QStringList{"task L1 s0 i1 due  in [] holds",
                           "task L2 s0 i1 due  in [L1] holds",
                           "task L3 s0 i1 due  in [L1|L2] holds",
                           "task L4 s0 i1 due  in [L1|L2|L3] holds",
                           "task L5 s0 i1 due  in [L1|L2|L3|L4] holds",
                           "task L6 s0 i1 due  in [L1|L2|L3|L4|L5]",
                           "task L7 s0 i1 due  in [L1|L2|L3|L4|L5]"}
            << "deeper than";
        // DTEND is exclusive for dates, so an end on the 13th makes the 12th the last day. The
        // night event is split, with the first part ending at 23:59 because an entry belongs to
        // one date.
        QTest::newRow("days of a long event, and one across midnight")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Trip\r\nDTSTART;VALUE=DATE:20260410\r\nDTEND;VALUE=DATE:20260413\r\n"
               "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:n\r\nSUMMARY:Night\r\nDTSTART:20260410T230000\r\n"
               "DTEND:20260411T010000\r\nEND:VEVENT\r\n"
            << QStringList{"event Trip 2026-04-10 00:00-23:59 2026-04-11 00:00-23:59 2026-04-12 00:00-23:59",
                           "event Night 2026-04-10 23:00-23:59 2026-04-11 00:00-01:00"}
            << "";
        QTest::newRow("an impossible date is left out")
            << "UTC"
            << "BEGIN:VEVENT\r\nUID:i\r\nSUMMARY:April 31\r\nDTSTART;VALUE=DATE:20260431\r\nEND:VEVENT\r\n"
            << QStringList{} << "event(s) with a start that is no real date";
        QTest::newRow("an impossible due date is no deadline")
            << "UTC"
            << "BEGIN:VTODO\r\nUID:j\r\nSUMMARY:Due never\r\nDUE;VALUE=DATE:20260230\r\nEND:VTODO\r\n"
            << QStringList{"task Due never s0 i1 due  in []"} << "due date that is no real date";
        // The text stops inside a date. The finished to-do must survive, the unfinished event must
        // not appear.
        QTest::newRow("a calendar that ends early")
            << "UTC"
            << "BEGIN:VTODO\r\nUID:c\r\nSUMMARY:Kept\r\nEND:VTODO\r\nBEGIN:VEVENT\r\nUID:e\r\nSUMMARY:Cut\r\n"
               "DTSTART:2026"
            << QStringList{"task Kept s0 i1 due  in []"} << "ends early";
    }

    void read()
    {
        QFETCH(QString, zone);
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        QFETCH(QString, warning);
        // The truncated one lacks its END lines on purpose.
        const QString text =
            body.endsWith(u"2026") ? QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + body : Wrap(body);
        const Calendar c = CalendarReader::Read(text, Options(zone.toLatin1()));
        QCOMPARE(Render(c), expected);
        // A row without a warning demands an empty list. The other rows look for a fragment, so
        // further warnings do not fail them.
        if (warning.isEmpty())
            QCOMPARE(c.warnings, QStringList());
        else
            QVERIFY2(c.warnings.join(u'\n').contains(warning), qPrintable(c.warnings.join(u'\n')));
    }

    void notACalendarIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception, CalendarReader::Read(QStringLiteral("hello"), Options("UTC")));
    }

    // What the writer gives, read back, is what was written; dates stay dates, times carry the
    // zone, and a "/" inside a category's name is no level.
    void writtenReadsBack_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::newRow("Berlin") << "Europe/Berlin";
        QTest::newRow("UTC") << "UTC";
        QTest::newRow("New York") << "America/New_York";
    }

    void writtenReadsBack()
    {
        QFETCH(QString, zone);
        Calendar c;
        CalendarTask task;
        task.uid = QStringLiteral("t-1");
        // Comma, semicolon and backslash all need escaping in iCalendar text, and the line break
        // in the description does too.
        task.name = QStringLiteral("Plan, \"Q1\"; draft\\v2");
        task.description = QStringLiteral("two\nlines");
        task.path = QStringList{QStringLiteral("Work"), QStringLiteral("Q1/Q2 planning")};
        task.status = 2;
        task.importance = 0;
        task.deadline = QDate(2026, 3, 31);
        task.estimate = 2.5;
        CalendarPattern weekly;
        weekly.period = 1;
        weekly.weekdays[1] = weekly.weekdays[4] = true;
        // COUNT includes the start date, so the start has to move to 5 March for the four
        // occurrences to be 5, 9, 12 and 16 March.
        weekly.startDate = QDate(2026, 3, 4); // a Wednesday: the rule starts on Thursday
        weekly.endType = 1;
        weekly.occurrences = 4;
        weekly.start = QTime(8, 0);
        weekly.end = QTime(8, 30);
        task.recurrence = weekly;
        c.tasks.append(task);
        CalendarEvent allDay;
        allDay.uid = QStringLiteral("e-1");
        allDay.name = QStringLiteral("Holiday");
        allDay.taskUid = QStringLiteral("t-1");
        allDay.entries.append(CalendarEntry{QDate(2026, 5, 1), QTime(0, 0), QTime(23, 59), true, {}});
        c.events.append(allDay);
        CalendarEvent timed;
        timed.uid = QStringLiteral("e-2");
        timed.name = QStringLiteral("Late");
        timed.entries.append(CalendarEntry{QDate(2026, 7, 1), QTime(22, 0), QTime(23, 59), false, {}});
        c.events.append(timed);

        CalendarWriter::Options w;
        w.zone = QTimeZone(zone.toLatin1());
        w.stamp = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
        const QString text = CalendarWriter::Write(c, w);
        QVERIFY2(text.contains(u"DTSTART;VALUE=DATE:20260501"), qPrintable(text));
        // UTC times carry a Z and need no zone block; other zones must be named by the start time
        // and defined in the file.
        QVERIFY2(zone == u"UTC" ? text.contains(u"DTSTART:20260701T220000Z") && !text.contains(u"VTIMEZONE")
                                : text.contains(u"TZID:" + zone) && text.contains(u"DTSTART;TZID=" + zone),
                 qPrintable(text));
        // The parts of an RRULE may come in any order, so both placings of COUNT are accepted.
        QVERIFY2(text.contains(u"RRULE:FREQ=WEEKLY;COUNT=4;BYDAY=MO,TH") ||
                     text.contains(u"RRULE:FREQ=WEEKLY;BYDAY=MO,TH;COUNT=4"),
                 qPrintable(text));

        CalendarReadOptions r = Options(zone.toLatin1());
        r.maxDepth = 250;
        const Calendar back = CalendarReader::Read(text, r);
        QCOMPARE(back.warnings, QStringList());
        // A failed comparison leaves the test here, so the first() calls below never meet an empty
        // list.
        QCOMPARE(Render(back),
                 (QStringList{"task Plan, \"Q1\"; draft\\v2 s2 i0 due 2026-03-31 in [Work|Q1/Q2 planning] "
                              "rec 1/0 days 0100100 month 0:1:0:1 from 2026-03-05 end 1:4: 08:00-08:30",
                              "event Holiday 2026-05-01 00:00-23:59", "event Late 2026-07-01 22:00-23:59"}));
        // Render prints none of the next three fields.
        QCOMPARE(back.tasks.first().description, QStringLiteral("two\nlines"));
        QCOMPARE(back.tasks.first().estimate, 2.5);
        QCOMPARE(back.events.first().taskUid, QStringLiteral("t-1"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
ZENTORA_TEST_GUILESS_MAIN(CalendarMappingTest)
#include "calendar_mapping_test.moc"
