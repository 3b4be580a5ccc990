// The commands that fill and move days, holidays, days off and the calendar's span.

#include "../support/test_main.h"
#include "days_fixture.h"

using namespace DaysFixture;

// Each slot loads a small XML plan into a fresh DataManager, runs one command or query and
// compares the outcome, mostly as the text of a day such as "09:00-10:00 F14:00-15:00", where F
// marks a fixed entry. The _data slots supply the rows that the slot of the same name fetches. The
// expected values rest on a pinned present of 2005-03-01 12:00, so moving that moment changes
// several results. Entry ids in a Day text count up from its third argument, or from 1 without
// one.
class DayScheduleTest : public DaysTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void suggestStart_data();
    void suggestStart();
    void scheduleTasks();
    void largestRemaining();
    void rescheduleTomorrow();
    void insertRecurring();
    void moveEntries_data();
    void moveEntries();
    void movedDailyEntryKeepsItsPattern();
    void holidaysToggle();
    void dayOff_data();
    void dayOff();
    void calendarRange_data();
    void calendarRange();
};

void DayScheduleTest::suggestStart_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("reference");
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("dayBegin");
    QTest::addColumn<QString>("expected");

    // With no entries and a day other than today, the answer is the configured day begin.
    QTest::newRow("empty future day") << "2005-03-02"
                                      << "" << 0 << 1.0 << "09:00"
                                      << "09:00";
    QTest::newRow("empty future day, own day begin") << "2005-03-02"
                                                     << "" << 0 << 1.0 << "8:15"
                                                     << "08:15";
    // On today itself the present time wins over the day begin: it is 12:00, so 09:00 is not
    // offered.
    QTest::newRow("empty today: now") << "2005-03-01"
                                      << "" << 0 << 1.0 << "09:00"
                                      << "12:00";
    // The entries are given out of time order on purpose. The answer is the end of the one latest
    // in the day, 14:00, and not the end of the one listed last, 10:00.
    QTest::newRow("after the last") << "2005-03-02"
                                    << "13:00-14:00 09:00-10:00" << 0 << 1.0 << "09:00"
                                    << "14:00";
    // An id that is not on the day is treated like no reference at all, so the result is again the
    // end of the last entry.
    QTest::newRow("reference not on the day") << "2005-03-02"
                                              << "09:00-10:00" << 99 << 1.0 << "09:00"
                                              << "10:00";
    // Entry 2 starts at 11:00, but the suggestion is 10:00, where entry 1 ends, so the free hour
    // between the two gets used.
    QTest::newRow("before a reference: end of the one before it") << "2005-03-02"
                                                                  << "09:00-10:00 11:00-12:00" << 2 << 1.0 << "09:00"
                                                                  << "10:00";
    // There is no earlier entry to follow, so the new one takes over the start of entry 1. That
    // entry is not fixed and can make room.
    QTest::newRow("reference first: its start") << "2005-03-02"
                                                << "09:00-10:00 11:00-12:00" << 1 << 1.0 << "09:00"
                                                << "09:00";
    // A fixed entry cannot be pushed back, so the new one has to fit before it: 09:00 less 2 hours
    // is 07:00. This and the next row are where the hours column decides the result.
    QTest::newRow("reference first and fixed: ahead of it") << "2005-03-02"
                                                            << "F09:00-10:00" << 1 << 2.0 << "09:00"
                                                            << "07:00";
    // 09:00 less 10 hours would be one hour before midnight, so the start stops at 00:00 and stays
    // on the same day.
    QTest::newRow("ahead of a fixed first, not below 0") << "2005-03-02"
                                                         << "F09:00-10:00" << 1 << 10.0 << "09:00"
                                                         << "00:00";
}

void DayScheduleTest::suggestStart()
{
    QFETCH(QString, date);
    QFETCH(QString, day);
    QFETCH(int, reference);
    QFETCH(double, hours);
    QFETCH(QString, dayBegin);
    QFETCH(QString, expected);
    // The option outlives a row, so it is set for each one before the store is asked. The value
    // "8:15" also covers an hour without its leading zero.
    OptionsSettings::SetDayBegin(dayBegin);
    DataManager dm;
    Load(dm, Plan(Day(date, day)));
    // SuggestStart takes the duration as a fraction of a day, hence the division: 2 hours become 2
    // / 24, about 0.083.
    QCOMPARE(Hm(dm.SuggestStart(D(date), reference, hours / 24.0)), expected);
}

void DayScheduleTest::scheduleTasks()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "", 1)));
    Task t;
    dm.GetTask(2, t);
    t.setEstimate(0.5);
    dm.UpdateTask(t);
    dm.GetTask(3, t);
    t.setEstimate(2.0);
    dm.UpdateTask(t);
    // The last two arguments bound the hours given to a task. Task 1 is cut to the 4 hour maximum
    // (09:00-13:00), task 2 with 0.5 is raised to the 1 hour minimum (13:00-14:00), and task 3
    // keeps its 2.0 (14:00-16:00). Each entry starts where the one before it ends.
    dm.ScheduleTasks(D("2005-03-02"), T("09:00"), {1, 2, 3}, 1.0, 4.0);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-13:00 13:00-14:00 14:00-16:00"));
    QList<PlanEntry> entries;
    dm.GetDayEntries(D("2005-03-02"), entries);
    QCOMPARE(entries.at(1).taskId(), 2);
    QCOMPARE(entries.at(1).name(), QStringLiteral("t2"));
    QCOMPARE(TaskStatus(dm, 3), int(Task::InProgress));

    // The end of the day caps the last one.
    dm.ScheduleTasks(D("2005-03-04"), T("22:00"), {4, 5}, 0.0, 3.0);
    QCOMPARE(DayText(dm, D("2005-03-04")), QStringLiteral("22:00-23:59 23:59-23:59"));
}

void DayScheduleTest::largestRemaining()
{
    DataManager dm;
    // The entries take 3 hours and 1 hour, and the results 7.0 and 9.0 differ by the same 2 hours,
    // since booked time comes off what remains. For several tasks the largest value counts, and an
    // empty list gives 0.
    Load(dm, Plan(Day("2005-03-02", "09:00-12:00 12:00-13:00")));
    QCOMPARE(dm.GetLargestRemaining({}), 0.0);
    QCOMPARE(dm.GetLargestRemaining({1}), 7.0);
    QCOMPARE(dm.GetLargestRemaining({1, 2}), 9.0);
}

void DayScheduleTest::rescheduleTomorrow()
{
    // Task 1: 3.0 estimated, two entries today (1.5 h booked) -> 1.5 remaining, one entry;
    // task 2: 1.0 estimated, 57 minutes today -> 0.05 remaining -> the entry's own 57 minutes;
    // task 3: 8.5 estimated, 0.5 h today -> 8 remaining -> the entry's own half hour;
    // task 4 completed and task 5 recurring stay.
    DataManager dm;
    const QString today = "<DAY DATE=\"2005-03-01\">"
                          "<PLANENTRY ID=\"1\" TASKID=\"1\" STARTTIME=\"07:00\" ENDTIME=\"07:30\" FIXEDTIME=\"0\"/>"
                          "<PLANENTRY ID=\"2\" TASKID=\"4\" STARTTIME=\"08:00\" ENDTIME=\"08:30\" FIXEDTIME=\"0\"/>"
                          "<PLANENTRY ID=\"3\" TASKID=\"1\" STARTTIME=\"09:00\" ENDTIME=\"10:00\" "
                          "FIXEDTIME=\"0\"><DESCRIPTION>notes</DESCRIPTION></PLANENTRY>"
                          "<PLANENTRY ID=\"4\" TASKID=\"2\" STARTTIME=\"10:00\" ENDTIME=\"10:57\" FIXEDTIME=\"1\"/>"
                          "<PLANENTRY ID=\"5\" TASKID=\"5\" STARTTIME=\"11:00\" ENDTIME=\"11:15\" FIXEDTIME=\"0\"/>"
                          "<PLANENTRY ID=\"6\" TASKID=\"3\" STARTTIME=\"13:00\" ENDTIME=\"13:30\" FIXEDTIME=\"0\"/>"
                          "</DAY>";
    // The weekly pattern makes task 5 a recurring one, which is what keeps its entry on today.
    Load(dm,
         Plan(today, "<RECURRENCESECTION><RECURRENCE ID=\"5\" PATTERNPERIOD=\"1\" MONDAY=\"1\"/></RECURRENCESECTION>"));
    // Reads the whole task, changes two fields and writes it back, so the rest of the task stays
    // as loaded.
    auto setTask = [&](int id, double estimate, int status) {
        Task t;
        dm.GetTask(id, t);
        t.setEstimate(estimate);
        t.setStatus(status);
        dm.UpdateTask(t);
    };
    setTask(1, 3.0, 1);
    setTask(2, 1.0, 1);
    setTask(3, 8.5, 1);
    // With 8.0 estimated and half an hour booked there is plenty left, so it is the completed
    // status alone that holds task 4 back.
    setTask(4, 8.0, 2);

    dm.RescheduleTomorrow();
    QList<PlanEntry> entries;
    dm.GetDayEntries(D("2005-03-02"), entries);
    // The new day is packed without gaps: 09:00 plus 1.5 h is 10:30, plus 57 minutes is 11:27,
    // plus 30 minutes is 11:57.
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:30 10:30-11:27 11:27-11:57"));
    QCOMPARE(entries.at(0).taskId(), 1);
    // Of the two entries for task 1 just the second has a description, and the single entry that
    // replaces them must still carry it.
    QCOMPARE(entries.at(0).description(), QStringLiteral("notes"));
    QCOMPARE(entries.at(1).taskId(), 2);
    // The source entry was fixed at 10:00. Its successor is loose, which lets it start at 10:30
    // behind task 1.
    QCOMPARE(entries.at(1).fixedTime(), 0);
    QCOMPARE(entries.at(2).taskId(), 3);
}

void DayScheduleTest::insertRecurring()
{
    DataManager dm;
    Load(
        dm,
        Plan(Day("2005-03-02", "08:00-08:30"),
             "<RECURRENCESECTION>"
             "<RECURRENCE ID=\"1\" PATTERNPERIOD=\"0\" STARTDATE=\"2005-01-01\" STARTTIME=\"08:00\" ENDTIME=\"08:30\"/>"
             "<RECURRENCE ID=\"2\" PATTERNPERIOD=\"1\" WEDNESDAY=\"1\" STARTDATE=\"2005-01-01\" STARTTIME=\"14:00\" "
             "ENDTIME=\"15:00\" FIXEDTIME=\"1\"/>"
             "<RECURRENCE ID=\"3\" PATTERNPERIOD=\"1\" THURSDAY=\"1\" STARTDATE=\"2005-01-01\" STARTTIME=\"10:00\" "
             "ENDTIME=\"11:00\"/>"
             "<RECURRENCE ID=\"9\" PATTERNPERIOD=\"0\" STARTDATE=\"2005-01-01\" STARTTIME=\"12:00\" ENDTIME=\"13:00\"/>"
             "</RECURRENCESECTION>"));
    // Task 1 already has its daily entry on this day and gets no second one, task 2 matches the
    // weekday, and task 3 waits for Thursday. The daily 12:00-13:00 of recurrence 9 appears in
    // none of the expected texts.
    dm.InsertRecurring(D("2005-03-02")); // a Wednesday
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("08:00-08:30 F14:00-15:00"));
    // A repeated call must leave the day as it is, as entries that are already there are not
    // inserted again.
    dm.InsertRecurring(D("2005-03-02"));
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("08:00-08:30 F14:00-15:00"));

    dm.InsertRecurring(D("2005-03-03"));
    QList<PlanEntry> entries;
    dm.GetDayEntries(D("2005-03-03"), entries);
    QCOMPARE(DayText(dm, D("2005-03-03")), QStringLiteral("08:00-08:30 10:00-11:00"));
    // The daily flag belongs to the entry from the simple daily pattern. The one from the weekly
    // pattern is checked below to have 0.
    QCOMPARE(entries.at(0).dailyRecurring(), 1);
    QCOMPARE(entries.at(0).name(), QStringLiteral("t1"));
    QCOMPARE(entries.at(1).dailyRecurring(), 0);
    // Inserting does not move the deadline of the simple daily pattern's task.
    Task t;
    dm.GetTask(1, t);
    QCOMPARE(Text(t.date()), QStringLiteral("2005-03-10"));
}

void DayScheduleTest::moveEntries_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("target");

    // The moved entries keep their lengths of 1 h and 1.5 h and line up behind 14:00, giving
    // 14:00-15:00 and 15:00-16:30.
    QTest::newRow("after the last") << 0 << "13:00-14:00 14:00-15:00 15:00-16:30";
    // The moved entries take over 13:00, the start of entry 10, and run to 15:30. Entry 10 is
    // pushed back to 15:30-16:30 and keeps its hour.
    QTest::newRow("before a reference") << 10 << "13:00-14:00 14:00-15:30 15:30-16:30";
}

void DayScheduleTest::moveEntries()
{
    QFETCH(int, reference);
    QFETCH(QString, target);
    DataManager dm;
    Load(dm, Plan(Day("2005-03-01", "09:00-10:00 10:00-11:30") + Day("2005-03-02", "13:00-14:00", 10)));
    dm.MoveEntries({1, 2}, D("2005-03-02"), reference);
    QCOMPARE(DayText(dm, D("2005-03-01")), QString());
    QCOMPARE(DayText(dm, D("2005-03-02")), target);
    // The day text shows no ids, so these two checks prove that the entries moved under their own
    // ids.
    QVERIFY(DayIds(dm, D("2005-03-02")).contains(1));
    QVERIFY(DayIds(dm, D("2005-03-02")).contains(2));
    QCOMPARE(TaskStatus(dm, 1), int(Task::InProgress));
}

void DayScheduleTest::movedDailyEntryKeepsItsPattern()
{
    DataManager dm;
    // The replace puts a second entry, for task 2, at the end of the day. It acts on each closing
    // DAY tag, so it relies on the plan being given one day.
    Load(dm, Plan(Day("2005-03-01", "09:00-10:00"),
                  "<RECURRENCESECTION><RECURRENCE ID=\"1\" PATTERNPERIOD=\"0\" STARTDATE=\"2005-02-01\" "
                  "STARTTIME=\"09:00\" ENDTIME=\"10:00\"/>"
                  "<RECURRENCE ID=\"2\" PATTERNPERIOD=\"1\" MONDAY=\"1\"/></RECURRENCESECTION>")
                 .replace(
                     "</DAY>",
                     "<PLANENTRY ID=\"5\" TASKID=\"2\" STARTTIME=\"11:00\" ENDTIME=\"12:00\" FIXEDTIME=\"0\"/></DAY>"));
    dm.MoveEntries({1, 5}, D("2005-03-04"), 0);
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    QVERIFY(rec.IsSimpleDaily());
    QVERIFY(dm.GetRecurrence(2, rec));
    QCOMPARE(rec.patternPeriod(), 1); // a weekly pattern is not replaced by a move
}

void DayScheduleTest::holidaysToggle()
{
    DataManager dm;
    Load(dm, Plan(QString()));
    const QString before = dm.GetXml();
    // The half day stands for a time of noon. It must be dropped, so that the stored date is the
    // whole day number 38412.
    dm.ToggleHoliday(D("2005-03-01") + 0.5);
    XmlNode holidays = dm.GetChild(dm.GetDocumentElement(), "HOLIDAYS");
    QVERIFY(holidays);
    QCOMPARE(XmlDoc::ChildElements(holidays, "HOLIDAY").size(), 1);
    QCOMPARE(dm.GetAttributeText(XmlDoc::ChildElements(holidays, "HOLIDAY").first(), "DATE"), QStringLiteral("38412"));
    QVERIFY(dm.IsDayOff(D("2005-03-01")));
    // Toggling a Saturday works the other way round: a listed weekend day becomes a working day.
    dm.ToggleHoliday(D("2005-03-05"));
    QList<double> days;
    dm.GetHolidays(days);
    QCOMPARE(days, (QList<double>{38412.0, D("2005-03-05")}));
    QVERIFY(!dm.IsDayOff(D("2005-03-05"))); // a Saturday worked

    // A second toggle takes the date out of the list again, and both days fall back to what their
    // weekday says.
    dm.ToggleHoliday(D("2005-03-01"));
    dm.ToggleHoliday(D("2005-03-05"));
    dm.GetHolidays(days);
    QVERIFY(days.isEmpty());
    QVERIFY(!dm.IsDayOff(D("2005-03-01")));
    QVERIFY(dm.IsDayOff(D("2005-03-05")));
    Q_UNUSED(before);
}

void DayScheduleTest::dayOff_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("off");
    QTest::newRow("Tuesday") << "2005-03-01" << false;
    QTest::newRow("Friday") << "2005-03-04" << false;
    QTest::newRow("Saturday") << "2005-03-05" << true;
    QTest::newRow("Sunday") << "2005-03-06" << true;
    QTest::newRow("listed Monday") << "2005-03-07" << true;
    QTest::newRow("listed Sunday") << "2005-03-13" << false;
}

void DayScheduleTest::dayOff()
{
    QFETCH(QString, day);
    QFETCH(bool, off);
    DataManager dm;
    // Both dates are written as whole day numbers. Being listed inverts the weekday rule, so the
    // Monday becomes a day off and the Sunday a working day.
    Load(dm,
         Plan(QString(), QStringLiteral("<HOLIDAYS><HOLIDAY DATE=\"%1\"/><HOLIDAY DATE=\"%2\"/></HOLIDAYS>")
                             .arg(QString::number(D("2005-03-07"), 'f', 0), QString::number(D("2005-03-13"), 'f', 0))));
    QCOMPARE(dm.IsDayOff(D(day)), off);
}

void DayScheduleTest::calendarRange_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("withTasks");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // 2005-03-01 plus 42 days is 2005-04-12.
    QTest::newRow("empty plan: six weeks from today") << 0 << 0 << false << "2005-03-01"
                                                      << "2005-04-12";
    // The DAY nodes are out of order in the plan, so the span has to come from the smallest and
    // largest date and not from the first and last node.
    QTest::newRow("root, all tasks") << 0 << 0 << true << "2005-02-10"
                                     << "2005-07-01";
    // The entries of task 1 run from 02-10 to 03-05, and the category's deadline stretches the end
    // to 03-31. The entry of the completed task 2 on 07-01 is left out.
    QTest::newRow("category, future tasks, widened to its deadline") << 7 << 1 << true << "2005-02-10"
                                                                     << "2005-03-31";
    // The span opens at the category's deadline, ahead of task 2's entry on 07-01. Its end, 07-13,
    // lies 42 days after task 2's deadline of 06-01.
    QTest::newRow("category, completed tasks") << 7 << 4 << true << "2005-03-31"
                                               << "2005-07-13";
}

void DayScheduleTest::calendarRange()
{
    QFETCH(int, category);
    QFETCH(int, filter);
    QFETCH(bool, withTasks);
    QFETCH(QString, first);
    QFETCH(QString, last);
    DataManager dm;
    if (withTasks)
        Load(dm, QStringLiteral(R"(<ROOT>
  <CATEGORY ID="7" NAME="C" STATUS="0" DEADLINE="2005-03-31">
    <TASK ID="1" NAME="a" STATUS="0" DEADLINE="2005-02-20" ESTIMATION="1.0"/>
    <TASK ID="2" NAME="b" STATUS="2" DEADLINE="2005-06-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY>
    <DAY DATE="2005-07-01"><PLANENTRY ID="2" TASKID="2" STARTTIME="09:00" ENDTIME="10:00"/></DAY>
    <DAY DATE="2005-02-10"><PLANENTRY ID="1" TASKID="1" STARTTIME="09:00" ENDTIME="10:00"/></DAY>
    <DAY DATE="2005-03-05"><PLANENTRY ID="3" TASKID="1" STARTTIME="09:00" ENDTIME="10:00"/></DAY>
  </DAILY>
</ROOT>)"));
    else
        Load(dm, QStringLiteral("<ROOT/>"));
    double a = 0, b = 0;
    dm.GetCalendarRange(category, filter, a, b);
    QCOMPARE(Text(a), first);
    QCOMPARE(Text(b), last);

    // The same span with the last entry day of each asked task found on the way, whatever the filter.
    const QList<int> asked{1, 2, 99};
    QHash<int, double> lastDays;
    a = b = 0;
    dm.GetCalendarRange(category, filter, a, b, asked, &lastDays);
    QCOMPARE(Text(a), first);
    QCOMPARE(Text(b), last);
    for (int id : asked) {
        const double expected = dm.GetLastEntryDate(id);
        QCOMPARE(lastDays.contains(id), expected != 0.0);
        if (expected != 0.0)
            QCOMPARE(lastDays.value(id), expected);
    }
    // Tasks 1 and 2 are both found when the plan has entries, even in the rows whose filter leaves
    // one of them out of the span.
    QCOMPARE(lastDays.size(), withTasks ? 2 : 0);
}

ZENTORA_TEST_GUILESS_MAIN(DayScheduleTest)
#include "day_schedule_test.moc"
