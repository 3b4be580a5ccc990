// A second, plain reading of the day and recurrence rules, kept apart from the store's own code, and
// compared with the store on many seeded random plans: the four pattern walks with their range
// test, the next occurrence, completing a recurring task, and every operation that places entries
// in a day (adding, updating, deleting, prolonging, moving, scheduling, rescheduling, inserting
// recurring tasks) with and without simultaneous entries.

#include "days_reference.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include "../support/data_manager_internals.h"
#include "../support/model_helpers.h"
#include "../support/test_main.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Ref::DayOf;

// Writes a pattern as the RECURRENCE element the store loads, and also serves as the pattern's
// description in failure messages. The text is built in three pieces, each with its own markers
// from %1. The weekday attributes bring their own leading space, which is why none stands before
// %6.
QString PatternXml(int task, const Ref::Pattern &p)
{
    // The order has to match the index of the weekdays array, with Sunday at 0. ToRecord passes
    // the same index to setWeekday.
    static const char *const names[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    QString days;
    for (int i = 0; i < 7; ++i)
        days += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(names[i])).arg(p.weekdays[i]);
    return QStringLiteral("<RECURRENCE ID=\"%1\" PATTERNPERIOD=\"%2\" EVERYDAYINDEX=\"%3\" DAYWORKDAY=\"%4\" "
                          "EVERYWEEKINDEX=\"%5\"%6 MONTHPATTERN=\"%7\" MONTHDAY=\"%8\" EVERYDAYOFMONTH=\"%9\" ")
               .arg(task)
               .arg(p.period)
               .arg(p.everyDay)
               .arg(p.dayKind)
               .arg(p.everyWeek)
               .arg(days)
               .arg(p.monthPattern)
               .arg(p.monthDay)
               .arg(p.everyMonthDay) +
           QStringLiteral("EVERYWEEKDAYOFMONTH=\"%1\" WEEKNOMONTH=\"%2\" WEEKDAYMONTH=\"%3\" STARTDATE=\"%4\" "
                          "ENDDATE=\"%5\" ENDTYPE=\"%6\" OCCURRENCESNUMBER=\"%7\" STARTTIME=\"%8\" ENDTIME=\"%9\" ")
               .arg(p.everyMonthWeekday)
               .arg(p.weekNo)
               .arg(p.weekdayOfMonth)
               .arg(Ref::DateText(p.startDate), Ref::DateText(p.endDate))
               .arg(p.endType)
               .arg(p.occurrences)
               .arg(Ref::TimeText(p.start), Ref::TimeText(p.end)) +
           QStringLiteral("FIXEDTIME=\"%1\"/>").arg(p.fixed);
}

// Gives the store the same pattern without going through XML. The holidays must be handed over
// here because patternWalks loads an empty plan that has none. Start and end times are not copied,
// as the walks ask about dates.
Recurrence ToRecord(const Ref::Pattern &p, const QList<double> &holidays)
{
    Recurrence r;
    r.setPatternPeriod(p.period);
    r.setEveryDayIndex(p.everyDay);
    r.setDayWorkday(p.dayKind);
    r.setEveryWeekIndex(p.everyWeek);
    for (int i = 0; i < 7; ++i)
        r.setWeekday(i, p.weekdays[i]);
    r.setMonthPattern(p.monthPattern);
    r.setMonthDay(p.monthDay);
    r.setEveryDayOfMonth(p.everyMonthDay);
    r.setEveryWeekdayOfMonth(p.everyMonthWeekday);
    r.setWeekNoMonth(p.weekNo);
    r.setWeekdayMonth(p.weekdayOfMonth);
    r.setStartDate(p.startDate);
    r.setEndDate(p.endDate);
    r.setEndType(p.endType);
    r.setOccurrences(p.occurrences);
    r.setHolidays(holidays);
    return r;
}

// Random patterns lean on the cases that tell readings apart: month ends, leap days, fifth and
// last weekdays, short intervals, ranges that end early.
Ref::Pattern RandomPattern(QRandomGenerator &rng)
{
    Ref::Pattern p;
    const int pick = int(rng.bounded(100));
    // Out of 100 draws about 30 give period 0, 30 give 1, 37 give 2, and the last 3 give the rare
    // value 3.
    p.period = pick < 30 ? 0 : pick < 60 ? 1 : pick < 97 ? 2 : 3;
    // Seven times in ten the interval is 0 to 2, otherwise 0 to 11. Zero is a wanted case, since a
    // stored pattern may hold it.
    auto every = [&] { return rng.bounded(10) < 7 ? int(rng.bounded(3)) : int(rng.bounded(12)); };
    p.everyDay = every();
    p.dayKind = rng.bounded(20) == 0 ? 3 : int(rng.bounded(3));
    p.everyWeek = every();
    for (int &w : p.weekdays)
        w = rng.bounded(3) == 0 ? 1 : 0;
    p.monthPattern = rng.bounded(30) == 0 ? 2 : int(rng.bounded(2));
    static const int monthDays[] = {1, 28, 29, 30, 31, 15, 5};
    p.monthDay = rng.bounded(2) ? monthDays[rng.bounded(7)] : 1 + int(rng.bounded(31));
    p.everyMonthDay = every();
    p.everyMonthWeekday = every();
    // A fifth of the draws give 4 here, and the next step forces 4 in a third of the cases, so it
    // comes up in 7 of 15 patterns.
    p.weekNo = int(rng.bounded(5));
    if (rng.bounded(3) == 0)
        p.weekNo = 4;
    p.weekdayOfMonth = int(rng.bounded(7));
    // The range runs from 2003-01-01 to 2008-12-29 and so takes in the leap days of 2004 and 2008.
    p.startDate = DayOf(2003, 1, 1) + rng.bounded(6 * 365);
    // Taking the day of the month off a date leads to the last day of the month before, and one
    // more day to the first of its own month. For 2005-03-17 that is 2005-02-28 or 2005-03-01.
    if (rng.bounded(4) == 0) // a month's end or start
        p.startDate =
            DayOf(Ref::DateOf(p.startDate).addDays(-Ref::DateOf(p.startDate).day() + (rng.bounded(2) ? 1 : 0)));
    const int endPick = int(rng.bounded(100));
    p.endType = endPick < 40 ? 0 : endPick < 70 ? 1 : endPick < 97 ? 2 : 3;
    p.occurrences = int(rng.bounded(12));
    // The end lies between 30 days before the start and 869 days after it, so some ranges are over
    // before they begin.
    p.endDate = p.startDate + double(int(rng.bounded(900)) - 30);
    const int s = int(rng.bounded(20 * 60));
    p.start = Ref::Minutes(s);
    p.end = Ref::Minutes(std::min(s + int(rng.bounded(180)), 23 * 60 + 59));
    p.fixed = rng.bounded(4) == 0 ? 1 : 0;
    return p;
}

// Returns up to 11 distinct dates from 30 days before the given day to 369 after it. They stay in
// the order drawn, and repeats are dropped because listing a date twice has no counterpart in
// toggling it.
QList<double> RandomHolidays(QRandomGenerator &rng, double around)
{
    QList<double> days;
    const int n = int(rng.bounded(12));
    for (int i = 0; i < n; ++i) {
        const double d = around + double(int(rng.bounded(400)) - 30);
        if (!days.contains(d))
            days.append(d);
    }
    return days;
}

// Dates go out as whole day numbers in list order, and completeRecurring checks that they come
// back in that same order.
QString HolidaysXml(const QList<double> &days)
{
    QString xml = QStringLiteral("<HOLIDAYS>");
    for (double d : days)
        xml += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(qint64(d));
    return xml + QStringLiteral("</HOLIDAYS>");
}

// One random day plan with its fixture text; the reference plan mirrors it.
struct Fixture
{
    Ref::Plan plan;
    QString xml;
    // Highest entry id in the text, or 0 when no day has an entry. dayOperations starts its
    // numbering for new entries from it.
    int maxEntryId = 0;
};

constexpr int kTasks = 8;
// A task id with no TASK element behind it. It must stay above kTasks, or the entries meant to
// have no task would gain one.
constexpr int kOrphanTask = 99;

// Builds the XML text and the reference plan from the same draws, so both sides start out equal. A
// value added to one has to be added to the other. The generator is seeded, so an extra or moved
// draw also changes the plans that follow it.
Fixture RandomFixture(QRandomGenerator &rng, double today, double date)
{
    Fixture f;
    Ref::Plan &plan = f.plan;
    plan.today = today;
    QString tasks;
    for (int id = 1; id <= kTasks; ++id) {
        Ref::TaskRec t;
        t.name = QStringLiteral("t%1").arg(id);
        t.status = int(rng.bounded(3));
        // Tenths of an hour from 0.0 to 5.9. Written with one decimal below, they read back as the
        // same double, so the remaining hours do not drift apart between the two sides.
        t.estimate = int(rng.bounded(60)) / 10.0;
        t.deadline = today + double(int(rng.bounded(20)) - 5);
        plan.tasks[id] = t;
        tasks += QStringLiteral(
                     "<TASK ID=\"%1\" NAME=\"%2\" STATUS=\"%3\" IMPORTANCE=\"1\" DEADLINE=\"%4\" ESTIMATION=\"%5\"/>")
                     .arg(id)
                     .arg(t.name)
                     .arg(t.status)
                     .arg(Ref::DateText(t.deadline))
                     .arg(QString::asprintf("%.1f", t.estimate));
    }
    QString recurrences;
    for (int id = 1; id <= kTasks; ++id) {
        // Four tasks in ten get a pattern, and half of those are turned into the simple daily one.
        const int pick = int(rng.bounded(10));
        if (pick >= 4)
            continue;
        Ref::Pattern p = RandomPattern(rng);
        if (pick < 2) { // the simple daily one of a "Daily recurring" entry
            p.period = 0;
            p.everyDay = 0;
            p.dayKind = 0;
            p.endType = 0;
        }
        // The start is moved near today, from 45 days before to 14 after. The end date keeps the
        // value drawn against the earlier start, so it can lie years away on either side.
        p.startDate = today + double(int(rng.bounded(60)) - 45);
        plan.patterns.push_back({id, p});
        recurrences += PatternXml(id, p);
    }
    // The window covers 50 days before today to 349 days after it.
    plan.holidays = RandomHolidays(rng, today - 20);

    // Entries of the day under test and of two other days (their hours count in the remaining).
    int nextId = 1;
    QString daily;
    // The tested day comes first and gets the low ids. The callers pick it from yesterday, today
    // and tomorrow, so it also matches one of the other three, and the check on seen keeps it from
    // being written twice.
    const double otherDays[] = {date, today, today - 1, today + 1};
    QList<double> seen;
    for (double day : otherDays) {
        if (seen.contains(day))
            continue;
        seen.append(day);
        const bool main = day == date;
        // The tested day mostly gets up to 8 entries and in a quarter of the cases up to 30. The
        // other days get at most 4.
        const int n = main ? int(rng.bounded(rng.bounded(4) == 0 ? 31 : 9)) : int(rng.bounded(5));
        std::vector<Ref::Entry> list;
        int minute = int(rng.bounded(10 * 60));
        for (int i = 0; i < n; ++i) {
            Ref::Entry e;
            e.id = nextId++;
            e.task = rng.bounded(25) == 0 ? kOrphanTask : 1 + int(rng.bounded(kTasks));
            // Each step moves between 40 minutes back and 79 forward, which yields overlaps, gaps
            // and entries out of time order. The clamp keeps the start within 00:00 to 23:59.
            minute = std::clamp(minute + int(rng.bounded(120)) - 40, 0, 23 * 60 + 59);
            if (rng.bounded(40) == 0)
                minute = 0;
            // Now and then an entry that ends before it starts, as a hand-edited file may hold.
            const int duration = rng.bounded(12) == 0   ? 0
                                 : rng.bounded(30) == 0 ? -int(rng.bounded(minute + 1))
                                                        : int(rng.bounded(150));
            e.start = Ref::Minutes(minute);
            e.end = Ref::Minutes(std::min(minute + duration, 23 * 60 + 59));
            e.fixed = rng.bounded(4) == 0;
            list.push_back(e);
        }
        // Now and then a day out of order, as a hand-edited file may hold.
        if (rng.bounded(8) != 0)
            std::stable_sort(list.begin(), list.end(),
                             [](const Ref::Entry &a, const Ref::Entry &b) { return a.start < b.start; });
        // Written after the sorting, from the same list that is stored in the reference plan
        // below. The order of the nodes and that of the reference entries therefore agree, even
        // for a day left unsorted.
        daily += QStringLiteral("<DAY DATE=\"%1\">").arg(Ref::DateText(day));
        for (const Ref::Entry &e : list)
            daily +=
                QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"%4\" FIXEDTIME=\"%5\"/>")
                    .arg(e.id)
                    .arg(e.task)
                    .arg(Ref::TimeText(e.start), Ref::TimeText(e.end))
                    .arg(e.fixed ? 1 : 0);
        daily += QStringLiteral("</DAY>");
        plan.days[day] = list;
    }
    f.maxEntryId = nextId - 1;
    f.xml = QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"Work\" STATUS=\"0\" DEADLINE=\"2005-03-31\">%1</CATEGORY>"
                           "<DAILY>%2</DAILY><RECURRENCESECTION>%3</RECURRENCESECTION>%4</ROOT>")
                .arg(tasks, daily, recurrences, HolidaysXml(plan.holidays));
    return f;
}

// Lists id, fixed mark and times in the store's own order, for example "3:F09:00-10:00". The
// overload for the reference plan must build exactly the same format, as the two are compared as
// plain strings.
QString DayText(DataManager &dm, double date)
{
    QStringList items;
    QList<PlanEntry> entries;
    dm.GetDayEntries(date, entries);
    for (const PlanEntry &e : entries)
        items.append(
            QStringLiteral("%1:%2%3-%4")
                .arg(e.id())
                .arg(e.isFixed() ? QStringLiteral("F") : QString(), Ref::TimeText(e.start()), Ref::TimeText(e.end())));
    return items.join(u' ');
}

// Looking up a day the reference plan does not hold creates an empty one, which gives an empty
// text, the same as a store day without entries.
QString DayText(Ref::Plan &plan, double date)
{
    QStringList items;
    for (const Ref::Entry &e : plan.days[date])
        items.append(QStringLiteral("%1:%2%3-%4")
                         .arg(e.id)
                         .arg(e.fixed ? QStringLiteral("F") : QString(), Ref::TimeText(e.start), Ref::TimeText(e.end)));
    return items.join(u' ');
}

// Task statuses and deadlines, and each task's pattern as far as the day plan changes it.
QString TasksText(DataManager &dm)
{
    QStringList items;
    // Goes through the fixed task ids and not the nodes of the store, so a task that went missing
    // shows up as a difference.
    for (int id = 1; id <= kTasks; ++id) {
        Task t;
        dm.GetTask(id, t);
        QString item = QStringLiteral("%1:s%2 d%3").arg(id).arg(t.status()).arg(Ref::DateText(t.GetDeadline()));
        Recurrence r;
        if (dm.GetRecurrence(id, r))
            item += QStringLiteral(" r%1%2 %3 %4-%5 f%6")
                        .arg(r.patternPeriod())
                        .arg(r.IsSimpleDaily() ? QStringLiteral("s") : QString())
                        .arg(Ref::DateText(r.startDate()), Ref::TimeText(r.start()), Ref::TimeText(r.end()))
                        .arg(r.fixedTime());
        items.append(item);
    }
    return items.join(u'\n');
}

// Reference side of the comparison, in the same format as the overload above. The part from "r" on
// is left out for a task without a pattern, so a pattern that one side gained or lost is noticed
// too.
QString TasksText(Ref::Plan &plan)
{
    QStringList items;
    for (int id = 1; id <= kTasks; ++id) {
        const Ref::TaskRec &t = plan.tasks[id];
        QString item = QStringLiteral("%1:s%2 d%3").arg(id).arg(t.status).arg(Ref::DateText(t.deadline));
        if (const Ref::Pattern *p = plan.PatternOf(id))
            item += QStringLiteral(" r%1%2 %3 %4-%5 f%6")
                        .arg(p->period)
                        .arg(p->simpleDaily() ? QStringLiteral("s") : QString())
                        .arg(Ref::DateText(p->startDate), Ref::TimeText(p->start), Ref::TimeText(p->end))
                        .arg(p->fixed);
        items.append(item);
    }
    return items.join(u'\n');
}

// Turns the reference plan's input into the entry handed to the store. The id comes from the new
// PlanEntry, and the caller copies it back so that both sides use the same one.
PlanEntry ToEntry(const Ref::Plan::Given &g)
{
    PlanEntry e(g.task, g.start, g.end, QString(), QStringLiteral("n"), g.fixed ? 1 : 0, g.daily ? 1 : 0);
    if (g.copyCompleted)
        e.setCompleted(true);
    return e;
}

} // namespace

// Runs the same seeded random cases through the DataManager and through the Ref model and stops at
// the first difference, with the plan or pattern in the message. patternWalks and
// completeRecurring check recurrence, dayOperations the commands that change days, and the last
// two slots single queries. The clock and the option overrides are shared by the whole process, so
// a slot sets those it depends on before it uses the store. The Ref side gets the same moment and
// settings by hand, and a mismatch there looks like a fault in the store.
class DaysCrosscheckTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    void Pin(double day, int minuteOfDay, int second = 0)
    {
        // Seconds are added to midnight, and QTime wraps after 24 hours, so the minute has to stay
        // below 1440, as it does in the calls here.
        Clock::pin(QDateTime(Ref::DateOf(day), QTime(0, 0).addSecs(minuteOfDay * 60 + second)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Both variables point into the temporary directory, so configuration looked up through
        // them does not come from the account that runs the tests.
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        OptionsSettings::SetOverride(QStringLiteral("DayBegin"), QStringLiteral("09:00"));
    }
    void cleanupTestCase()
    {
        // Overrides and the pinned clock are global state, so they are given back once the slots
        // are done.
        OptionsSettings::ClearOverrides();
        Clock::pin(QDateTime());
    }

    // OccursOn and NextOccurrence against the reference walk, on both week starts.
    void patternWalks()
    {
        // The seed is fixed, so a failing round number leads to the same pattern on the next run.
        QRandomGenerator rng(20051);
        DataManager dm;
        dm.LoadXml(QStringLiteral("<ROOT/>"));
        const double today = DayOf(2005, 3, 1);
        Pin(today, 12 * 60);
        int checked = 0;
        for (int round = 0; round < 600; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            // The option holds 1 for weeks that start on Sunday and 2 for Monday. The reference
            // walk gets the same choice as a flag, and the two have to agree because week
            // intervals count from the week's first day.
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            const Ref::Pattern p = RandomPattern(rng);
            const QList<double> holidays = RandomHolidays(rng, p.startDate);
            const Recurrence rec = ToRecord(p, holidays);
            Ref::Walk walk(p, holidays, sunday);
            // The first 12 dates lie from 5 days before the start to 64 after it, the rest up to
            // 1194 days after. The rounds with k of 4, 9, 14 and 19 add 0.75, so a date with a
            // time of 18:00 is tested as well.
            for (int k = 0; k < 24; ++k) {
                // Near the start most often, where counts and the first weeks decide.
                const double x = p.startDate + double(k < 12 ? int(rng.bounded(70)) - 5 : int(rng.bounded(1200)) - 5) +
                                 (k % 5 == 4 ? 0.75 : 0.0);
                const bool expected = walk.Occurs(x);
                if (dm.OccursOn(rec, x) != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1: OccursOn %2 should be %3; pattern %4")
                                         .arg(round)
                                         .arg(Ref::DateText(x))
                                         .arg(expected)
                                         .arg(PatternXml(1, p))));
                ++checked;
            }
            for (int k = 0; k < 3; ++k) {
                const double from = p.startDate + double(int(rng.bounded(500)) - 40);
                // The reference is told what today is, while the store reads it from the pinned
                // clock.
                const double expected = walk.Next(from, today);
                const double actual = dm.NextOccurrence(rec, from);
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1: NextOccurrence from %2 gave %3, expected %4; %5")
                                         .arg(round)
                                         .arg(Ref::DateText(from), Ref::DateText(actual), Ref::DateText(expected),
                                              PatternXml(1, p))));
            }
            // Zero is not a real date but a case of its own, the one completeRecurring relies on
            // for a pattern's first occurrence. It is compared with a newly built walk.
            Ref::Walk fromToday(p, holidays, sunday);
            QCOMPARE(dm.NextOccurrence(rec, 0), fromToday.Next(0, today));
        }
        // The rounds make 600 x 24 = 14400 comparisons. The limit catches loops that were cut down
        // until they hardly test anything.
        QVERIFY(checked > 10000);
    }

    // The patterns as stored in a plan: read with the plan's holidays and completed into the next
    // instance of the task.
    void completeRecurring()
    {
        QRandomGenerator rng(4242);
        const double today = DayOf(2005, 3, 1);
        for (int round = 0; round < 150; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            Pin(today, 10 * 60);
            Ref::Pattern p = RandomPattern(rng);
            p.startDate = today + double(int(rng.bounded(200)) - 150);
            const QList<double> holidays = RandomHolidays(rng, today - 100);
            // One task in six has an empty DEADLINE, and the next instance is then counted from
            // today.
            const bool noDeadline = rng.bounded(6) == 0;
            const double deadline = today + double(int(rng.bounded(200)) - 100);
            // In a third of the rounds the category already has the task's own name. The checks at
            // the end tell the two cases apart.
            const bool inHolder = rng.bounded(3) == 0;
            const QString task =
                QStringLiteral("<TASK ID=\"7\" NAME=\"Backup\" STATUS=\"2\" IMPORTANCE=\"1\" DEADLINE=\"%1\" "
                               "ESTIMATION=\"1.0\"/>")
                    .arg(noDeadline ? QString() : Ref::DateText(deadline));
            const QString xml =
                QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"%1\" STATUS=\"0\" DEADLINE=\"2005-03-31\">%2</CATEGORY>"
                               "<RECURRENCESECTION>%3</RECURRENCESECTION>%4</ROOT>")
                    .arg(inHolder ? QStringLiteral("Backup") : QStringLiteral("Admin"), task, PatternXml(7, p),
                         HolidaysXml(holidays));
            DataManagerInternals dm;
            dm.LoadXml(xml);
            // Sets the id counters from the loaded plan. Task 7 is the highest id, so the next
            // instance is expected as task 8.
            dm.InitCounters();
            Ref::Walk walk(p, holidays, sunday);
            double due = noDeadline ? today : deadline;
            if (rng.bounded(3) == 0) { // saved again from the dialog, which moves the deadline
                Recurrence r;
                QVERIFY(dm.GetRecurrence(7, r));
                // The pattern read from a plan must bring the plan's holidays with it, in their
                // stored order.
                QCOMPARE(r.holidays(), holidays);
                dm.WriteRecurrence(r, true);
                // The saved pattern moves the deadline to its first occurrence, or to today when
                // there is none, so the date to count from has to move along.
                const double first = walk.Next(0, today);
                due = first == 0 ? today : first;
                Task t;
                dm.GetTask(7, t);
                QCOMPARE(t.GetDeadline(), due);
            }
            // The search starts on the day after the due date. With a deadline of 2005-03-10 it
            // starts at 03-11, or the occurrence being completed would be found again.
            const double next = walk.Next(due + 1, today);
            dm.CompleteRecurring(7, false);
            const QString where = QStringLiteral("round %1: %2").arg(round).arg(xml);
            // When the pattern has run out, the task loses it and no follow-up is made.
            if (next == 0) {
                QVERIFY2(!dm.IsRecurring(7), qPrintable(where));
                QVERIFY2(dm.FindTaskNode(8) == nullptr, qPrintable(where));
                continue;
            }
            Task copy;
            dm.GetTask(8, copy);
            // The finished task had status 2, and its successor starts again at 0 under the same
            // name.
            QVERIFY2(copy.status() == 0 && copy.name() == QStringLiteral("Backup"), qPrintable(where));
            QVERIFY2(copy.GetDeadline() == next,
                     qPrintable(where + QStringLiteral(" deadline %1, expected %2")
                                            .arg(Ref::DateText(copy.GetDeadline()), Ref::DateText(next))));
            // The pattern passes from the finished task to the new one, so that just one of them
            // recurs.
            QVERIFY2(!dm.IsRecurring(7) && dm.IsRecurring(8), qPrintable(where));
            // Both instances end up in one category named after the task. That is category 1 if it
            // had the name already, and otherwise a different one, which means the finished task
            // was moved as well.
            const int holder = dm.GetTaskCategoryId(8);
            QVERIFY2(holder == dm.GetTaskCategoryId(7), qPrintable(where));
            Category c;
            dm.GetCategory(holder, c);
            QCOMPARE(c.name(), QStringLiteral("Backup"));
            QCOMPARE(holder == 1, inHolder);
        }
    }

    // Every operation that places entries, on random days, against the reference plan.
    void dayOperations_data()
    {
        QTest::addColumn<bool>("allowSimultaneous");
        QTest::newRow("adjusted") << false;
        QTest::newRow("simultaneous") << true;
    }
    // Each round draws a plan, applies one operation to the store and to the reference plan, and
    // compares the days and tasks of both. The operations take their arguments from the same
    // draws, so a branch has to feed both sides alike.
    void dayOperations()
    {
        QFETCH(bool, allowSimultaneous);
        // The two modes use different seeds and so run through different plans.
        QRandomGenerator rng(allowSimultaneous ? 777 : 778);
        OptionsSettings::SetOverride(QStringLiteral("AllowSimultaneous"), allowSimultaneous ? 1 : 0);
        const int rounds = allowSimultaneous ? 600 : 2500;
        QMap<QString, int> done;
        for (int round = 0; round < rounds; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            const double today = DayOf(2005, 3, 1) + rng.bounded(400);
            const int nowMinute = int(rng.bounded(24 * 60));
            const int nowSecond = int(rng.bounded(60));
            Pin(today, nowMinute, nowSecond);
            // Values 0 to 2 add an entry, and 3 to 9 stand for one operation each.
            const int op = int(rng.bounded(10));
            // RescheduleTomorrow takes no date and works from today, so the tested day must be
            // today for it.
            const double date = op == 7 ? today : today + double(int(rng.bounded(3)) - 1);
            Fixture f = RandomFixture(rng, today, date);
            Ref::Plan &plan = f.plan;
            plan.allowSimultaneous = allowSimultaneous;
            plan.sundayStart = sunday;
            // The same moment as the pinned clock, as a fraction of a day. The seconds have to be
            // included: 12:30:30 is 750 / 1440 + 30 / 86400.
            plan.timeOfDay = Ref::Minutes(nowMinute) + nowSecond / 86400.0;
            DataManager dm;
            dm.LoadXml(f.xml);
            dm.InitCounters();
            // Starts at the highest id in use, not one above it.
            int nextId = f.maxEntryId;
            // A reference into the plan, not a copy, so it shows the day as the operation leaves
            // it.
            std::vector<Ref::Entry> &day = plan.days[date];
            auto randomId = [&](const std::vector<Ref::Entry> &list) { return list[rng.bounded(int(list.size()))].id; };
            // One time in 40 is exactly midnight. The others run from 00:00 to 23:58, a quarter of
            // them with up to 59 seconds on top.
            auto randomTime = [&] {
                if (rng.bounded(40) == 0)
                    return 0.0;
                // Seconds as a tracked entry started at "now" carries them.
                return Ref::Minutes(int(rng.bounded(23 * 60 + 59))) +
                       (rng.bounded(4) == 0 ? rng.bounded(60) / 86400.0 : 0.0);
            };
            QString what;
            // Both keep the same value unless entries are moved, so the check after the branches
            // passes for the other operations.
            double suggested = -1, expectedSuggested = -1;
            // An empty day gets a new entry whatever was drawn, because the branches for updating,
            // deleting and prolonging pick an id from the day and need at least one.
            if (op <= 2 || day.empty()) {
                Ref::Plan::Given g;
                g.task = rng.bounded(20) == 0 ? kOrphanTask : 1 + int(rng.bounded(kTasks));
                g.start = randomTime();
                const double length =
                    rng.bounded(8) == 0 ? Ref::Minutes(int(rng.bounded(600))) : Ref::Minutes(int(rng.bounded(120)));
                // A late start can push the end past midnight, for instance 23:00 plus 119
                // minutes, so the end is clamped before either side sees it.
                g.end = Ref::Clamp(g.start + length);
                g.fixed = rng.bounded(3) == 0;
                // The daily mark is kept off entries without a task, because it would need a task
                // to hang the pattern on.
                g.daily = g.task != kOrphanTask && rng.bounded(6) == 0;
                g.copyCompleted = rng.bounded(8) == 0;
                const bool setDeadline = rng.bounded(2) == 0;
                PlanEntry e = ToEntry(g);
                g.id = e.id();
                nextId = g.id;
                what = QStringLiteral("AddEntry %1 task %2 %3-%4 fixed %5 daily %6 completed %7")
                           .arg(g.id)
                           .arg(g.task)
                           .arg(Ref::TimeText(g.start), Ref::TimeText(g.end))
                           .arg(g.fixed)
                           .arg(g.daily)
                           .arg(g.copyCompleted);
                dm.AddEntry(date, e, setDeadline);
                plan.AddEntry(date, g, setDeadline);
            } else if (op == 3) {
                const int id = randomId(day);
                PlanEntry e;
                dm.GetEntry(id, e);
                Ref::Plan::Given g = plan.Read(id);
                const double start = randomTime();
                // Setting the start moves the end along: an entry of 09:00-10:00 set to 13:00
                // becomes 13:00-14:00. The reference values repeat this by hand from the old
                // duration.
                e.setStart(start);
                const double duration = g.end - g.start;
                g.start = start;
                g.end = Ref::Clamp(start + duration);
                if (rng.bounded(2)) {
                    const double end = Ref::Clamp(start + Ref::Minutes(int(rng.bounded(200))));
                    e.setEnd(end);
                    g.end = end;
                }
                if (rng.bounded(3) == 0) {
                    e.setFixedTime(e.isFixed() ? 0 : 1);
                    g.fixed = !g.fixed;
                }
                if (rng.bounded(4) == 0 && g.task != kOrphanTask) {
                    e.setDailyRecurring(e.dailyRecurring() ? 0 : 1);
                    g.daily = !g.daily;
                }
                if (rng.bounded(6) == 0) {
                    e.setCompleted(!e.isCompleted());
                    g.copyCompleted = !g.copyCompleted;
                }
                const bool noAdjust = rng.bounded(3) == 0;
                what = QStringLiteral("UpdateEntry %1 %2-%3 fixed %4 daily %5 completed %6 noAdjust %7")
                           .arg(id)
                           .arg(Ref::TimeText(g.start), Ref::TimeText(g.end))
                           .arg(g.fixed)
                           .arg(g.daily)
                           .arg(g.copyCompleted)
                           .arg(noAdjust);
                // The reference plan is not touched when the store refuses, so the comparison
                // below also proves that the refused update changed nothing.
                if (e.end() < e.start()) {
                    // The overlap rules can leave an entry ending before it starts; moving it keeps
                    // that length, and the store refuses to write such times for it.
                    QCOMPARE(ModelHelpers::ErrorCode([&] { dm.UpdateEntry(e, noAdjust); }), ZenCode::InvalidArg);
                } else {
                    dm.UpdateEntry(e, noAdjust);
                    plan.UpdateEntry(g, noAdjust);
                }
            } else if (op == 4) {
                const int id = randomId(day);
                what = QStringLiteral("DeleteEntry %1").arg(id);
                dm.DeleteEntry(id);
                plan.DeleteEntry(id);
            } else if (op == 5) {
                const int id = randomId(day);
                const size_t i = plan.IndexOf(id);
                // Usually the entry just before the chosen one, or 0 when it is the first of the
                // day. In a quarter of the cases it is a random entry, which may be the chosen one
                // itself.
                const int selected = rng.bounded(4) == 0 ? randomId(day) : (i > 0 ? day[i - 1].id : 0);
                what = QStringLiteral("ProlongPrevious %1 %2").arg(id).arg(selected);
                dm.ProlongPrevious(id, selected);
                plan.ProlongPrevious(id, selected);
            } else if (op == 6) {
                // Entries of other days moved here, after a reference entry or at the end.
                QList<int> ids;
                for (auto &[d, list] : plan.days)
                    if (d != date)
                        for (const Ref::Entry &e : list)
                            if (rng.bounded(3) == 0 && ids.size() < 3)
                                ids.append(e.id);
                // With nothing to move the round ends here and is not counted.
                if (ids.isEmpty())
                    continue;
                const int reference = rng.bounded(3) == 0 ? 0 : randomId(day);
                what = QStringLiteral("MoveEntries %1 ref %2").arg(QString::number(ids.size())).arg(reference);
                // Both suggestions are taken before the move, which changes the day they depend
                // on. The duration of 0.05 days is 72 minutes.
                expectedSuggested = plan.SuggestStart(date, reference, 0.05);
                suggested = dm.SuggestStart(date, reference, 0.05);
                dm.MoveEntries(ids, date, reference);
                plan.MoveEntries(ids, date, reference);
            } else if (op == 7) {
                what = QStringLiteral("RescheduleTomorrow");
                dm.RescheduleTomorrow();
                plan.RescheduleTomorrow(nextId);
            } else if (op == 8) {
                QList<int> ids;
                const int n = 1 + int(rng.bounded(4));
                // The ids are drawn independently, so a task can be in the list twice.
                for (int i = 0; i < n; ++i)
                    ids.append(1 + int(rng.bounded(kTasks)));
                const double start = randomTime();
                const double minHours = rng.bounded(2) ? 0.5 : 0.1;
                const double maxHours = rng.bounded(2) ? 2.0 : 5.0;
                what = QStringLiteral("ScheduleTasks %1 at %2").arg(n).arg(Ref::TimeText(start));
                dm.ScheduleTasks(date, start, ids, minHours, maxHours);
                plan.ScheduleTasks(date, start, ids, minHours, maxHours, nextId);
            } else {
                what = QStringLiteral("InsertRecurring");
                dm.InsertRecurring(date);
                plan.InsertRecurring(date, nextId);
            }
            // The first word of the description is the operation's name, which serves as the key
            // for counting.
            ++done[what.section(u' ', 0, 0)];
            const QString where =
                QStringLiteral("round %1, %2, date %3\n%4").arg(round).arg(what, Ref::DateText(date), f.xml);
            // Rounded to whole seconds, because times as fractions of a day pick up tiny
            // differences depending on how they were calculated.
            QVERIFY2(
                std::llround(suggested * 86400.0) == std::llround(expectedSuggested * 86400.0),
                qPrintable(where +
                           QStringLiteral("\nSuggestStart %1, expected %2").arg(suggested).arg(expectedSuggested)));
            // The tested day and tomorrow come first, then the other days of the plan, because
            // moving entries also changes the days they leave.
            QList<double> touched{date, today + 1};
            for (auto &[d, list] : plan.days)
                if (!touched.contains(d))
                    touched.append(d);
            for (double d : touched) {
                const QString actual = DayText(dm, d);
                const QString expected = DayText(plan, d);
                if (actual != expected)
                    QFAIL(qPrintable(where + QStringLiteral("\nday %1\nactual:   %2\nexpected: %3")
                                                 .arg(Ref::DateText(d), actual, expected)));
            }
            // Operations on a day also change statuses, deadlines and patterns of tasks, which the
            // day texts do not show.
            const QString actual = TasksText(dm);
            const QString expected = TasksText(plan);
            if (actual != expected)
                QFAIL(qPrintable(where + QStringLiteral("\ntasks\nactual:\n%1\nexpected:\n%2").arg(actual, expected)));
        }
        qDebug() << done;
        // The branches produce eight different names, so each operation must have run at least
        // once.
        QVERIFY(done.size() >= 8);
    }

    // SuggestStart and the largest remaining hours on their own.
    void suggestAndRemaining()
    {
        QRandomGenerator rng(99);
        // Set again because overrides last from slot to slot, and the simultaneous row of
        // dayOperations leaves this one at 1.
        OptionsSettings::SetOverride(QStringLiteral("AllowSimultaneous"), 0);
        for (int round = 0; round < 400; ++round) {
            const double today = DayOf(2005, 3, 1) + rng.bounded(30);
            const int nowMinute = int(rng.bounded(24 * 60));
            Pin(today, nowMinute);
            const double date = today + double(int(rng.bounded(3)) - 1);
            Fixture f = RandomFixture(rng, today, date);
            f.plan.timeOfDay = Ref::Minutes(nowMinute);
            DataManager dm;
            dm.LoadXml(f.xml);
            dm.InitCounters();
            std::vector<Ref::Entry> &day = f.plan.days[date];
            // Besides entries of the day this yields 0 for no reference, or 1 and 2. On an empty
            // day those two belong to another day, if they exist at all.
            const int reference =
                day.empty() || rng.bounded(3) == 0 ? int(rng.bounded(3)) : day[rng.bounded(int(day.size()))].id;
            const double duration = Ref::Minutes(int(rng.bounded(300)));
            // To the second: the time of day of "now" comes out of a subtraction of whole dates.
            QCOMPARE(std::llround(dm.SuggestStart(date, reference, duration) * 86400.0),
                     std::llround(f.plan.SuggestStart(date, reference, duration) * 86400.0));
            QList<int> ids;
            // Starts at 0, so an empty list of tasks must give 0 as well.
            double largest = 0;
            for (int i = int(rng.bounded(4)); i > 0; --i) {
                const int id = 1 + int(rng.bounded(kTasks));
                ids.append(id);
                largest = std::max(largest, f.plan.Remaining(id));
            }
            QCOMPARE(dm.GetLargestRemaining(ids), largest);
        }
    }

    // Holidays toggled at random flip exactly the days they name.
    void holidays()
    {
        QRandomGenerator rng(5);
        DataManager dm;
        dm.LoadXml(QStringLiteral("<ROOT/>"));
        QList<double> listed;
        // The 20 days run from 2004-02-20 to 2004-03-10 and include the leap day.
        const double first = DayOf(2004, 2, 20);
        for (int i = 0; i < 300; ++i) {
            const double d = first + rng.bounded(20);
            // Half of the calls carry a time of noon and must still toggle the same whole day.
            dm.ToggleHoliday(d + (rng.bounded(2) ? 0.5 : 0.0));
            if (listed.contains(d))
                listed.removeOne(d);
            else
                listed.append(d);
            // The whole window is checked after each toggle, so a change that spills over to a
            // neighbouring day is caught at once.
            for (double x = first; x < first + 20; x += 1)
                QCOMPARE(dm.IsDayOff(x), Ref::DayOff(x, listed));
        }
        QList<double> stored;
        dm.GetHolidays(stored);
        // The order counts too: a date that is taken out and added again has to move to the end of
        // the stored list.
        QCOMPARE(stored, listed);
    }
};

ZENTORA_TEST_GUILESS_MAIN(DaysCrosscheckTest)
#include "days_crosscheck_test.moc"
