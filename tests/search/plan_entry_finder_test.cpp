// The plan entry finder: a task's schedule (most recent day first, by start time within a day),
// stepping through it with wrap-around, and what it does with entries it cannot find.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/support/zen_error.h"

#include <QDate>
#include <QtTest/QtTest>

using namespace SearchFixture;

namespace {

// Builds small plans as XML text, searches them for a task's entries and compares the result,
// entry id and day with the expected ones. Most tests go through Locate, which sets up a new
// finder for one search; those about kept state, copies or errors hold a finder of their own.
// OpenFinder makes two members callable from here, so that followingEntry can test the choice of
// the next entry on a plain list, without any XML. A search takes the plan, the task id and the
// current entry id, which must be set before DoSearch.
class OpenFinder : public PlanEntryFinder
{
public:
    using PlanEntryFinder::GetFollowingEntry;
    using PlanEntryFinder::PlanEntriesToVector;
};

// Days are counted from 30 December 1899, the day zero of OLE Automation dates. For example, 3 May
// 2026 is 46145.
double Day(int year, int month, int day)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

QString Entry(int id, int task, const char *start)
{
    return QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"23:00\" FIXEDTIME=\"0\"/>")
        .arg(id)
        .arg(task)
        .arg(QLatin1String(start));
}

QString DayOf(const char *date, const QString &entries)
{
    return QStringLiteral("<DAY DATE=\"%1\">%2</DAY>").arg(QLatin1String(date), entries);
}

// Task 7 on 3 May at 09:00 and 14:00 and on 5 May at 10:00, stored out of order; task 8 between.
const QString kPlan =
    Plan(Category(1, QStringLiteral("c"), Task(7, QStringLiteral("t")) + Task(8, QStringLiteral("u"))) +
         QStringLiteral("<DAILY>") +
         DayOf("2026-05-03", Entry(31, 7, "09:00") + Entry(32, 8, "11:00") + Entry(33, 7, "14:00")) +
         DayOf("2026-05-05", Entry(51, 7, "10:00")) + DayOf("2026-05-04", Entry(41, 8, "10:00")) +
         QStringLiteral("</DAILY><MOODSDAILY><DAY DATE=\"2026-05-09\"><MOODSTATE ID=\"1\" STARTTIME=\"09:00\" "
                        "MOODID=\"7\"/></DAY></MOODSDAILY>"));

struct Step
{
    // What DoSearch returned: 1 for a hit, 0 for none. The other two fields then keep a new
    // finder's values, -1 and 0.
    int found;
    long id;
    double day;
};

// Uses a new finder for each call, so the outcome depends on the arguments alone and nothing is
// left from an earlier hit.
Step Locate(const QString &plan, long task, long current)
{
    PlanEntryFinder finder;
    finder.SetSource(plan);
    finder.SetTaskId(task);
    finder.SetCurrentPlanEntryId(current);
    const int found = finder.DoSearch();
    return Step{found, finder.GetFoundId(), finder.GetDay()};
}

} // namespace

class PlanEntryFinderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }

    void initialValuesAndCopies();
    void stepsThroughTheSchedule_data();
    void stepsThroughTheSchedule();
    void cyclesBackToTheFirst();
    void equalStartTimesKeepDocumentOrder();
    void daysAnywhereAndTaskIdsAsNumbers();
    void unreadableDateIsDayZero();
    void notFoundKeepsPreviousHit();
    void followingEntry_data();
    void followingEntry();
    void errorsReachTheCaller_data();
    void errorsReachTheCaller();

private:
    // A member, because the folder must last as long as the tests run: QTemporaryDir deletes it
    // when destroyed.
    QTemporaryDir m_home;
};

void PlanEntryFinderTest::initialValuesAndCopies()
{
    PlanEntryFinder finder;
    QCOMPARE(finder.GetCurrentPlanEntryId(), -1L);
    QCOMPARE(finder.GetTaskId(), 0L);
    QCOMPARE(finder.GetFoundId(), -1L);
    QCOMPARE(finder.GetDay(), 0.0);
    const PlanEntryDate none;
    QCOMPARE(none.m_day, 0.0);
    QCOMPARE(none.m_id, -1);

    finder.SetSource(kPlan);
    finder.SetTaskId(7);
    finder.SetCurrentPlanEntryId(31);
    // The copy searches without being given a plan again, so the source has to be copied along
    // with the ids. From entry 31 it must reach 33.
    PlanEntryFinder copy(finder);
    QCOMPARE(copy.GetTaskId(), 7L);
    QCOMPARE(copy.GetCurrentPlanEntryId(), 31L);
    QCOMPARE(copy.DoSearch(), 1);
    QCOMPARE(copy.GetFoundId(), 33L);
    PlanEntryFinder assigned;
    // Assigned after the search, so the hit itself must be carried over: this finder never
    // searches.
    assigned = copy;
    QCOMPARE(assigned.GetFoundId(), 33L);
    QCOMPARE(assigned.GetDay(), Day(2026, 5, 3));
}

void PlanEntryFinderTest::stepsThroughTheSchedule_data()
{
    QTest::addColumn<long>("current");
    QTest::addColumn<long>("expected");
    QTest::addColumn<double>("day");
    QTest::newRow("no current: first of the most recent day") << -1L << 51L << Day(2026, 5, 5);
    QTest::newRow("zero is no current") << 0L << 51L << Day(2026, 5, 5);
    // 4 May lies between the two days but holds an entry of task 8 only, so it is skipped.
    QTest::newRow("to the earlier day's first") << 51L << 31L << Day(2026, 5, 3);
    QTest::newRow("within the day") << 31L << 33L << Day(2026, 5, 3);
    // 33 is the last entry of the earliest day, so the search starts over at 51.
    QTest::newRow("wraps to the first") << 33L << 51L << Day(2026, 5, 5);
}

void PlanEntryFinderTest::stepsThroughTheSchedule()
{
    QFETCH(long, current);
    QFETCH(long, expected);
    QFETCH(double, day);
    const Step step = Locate(kPlan, 7, current);
    QCOMPARE(step.found, 1);
    QCOMPARE(step.id, expected);
    QCOMPARE(step.day, day);
}

void PlanEntryFinderTest::cyclesBackToTheFirst()
{
    // As "Locate schedule" repeated on the daily plan does: every entry once, then the first again.
    QList<long> seen;
    long current = -1;
    // One round more than the task has entries, so that the fourth step shows the return to 51.
    for (int i = 0; i < 4; ++i) {
        const Step step = Locate(kPlan, 7, current);
        QCOMPARE(step.found, 1);
        seen.append(step.id);
        current = step.id;
    }
    QCOMPARE(seen, (QList<long>{51, 31, 33, 51}));

    // A single entry finds itself again.
    const QString single =
        Plan(QStringLiteral("<DAILY>") + DayOf("2026-05-03", Entry(9, 4, "08:00")) + QStringLiteral("</DAILY>"));
    QCOMPARE(Locate(single, 4, 9).id, 9L);
}

void PlanEntryFinderTest::equalStartTimesKeepDocumentOrder()
{
    // Entry 3 is stored first but starts last, so sorting must move it. Entries 1 and 2 both start
    // at 09:00 and must stay in their stored order, which needs a stable sort.
    const QString plan = Plan(QStringLiteral("<DAILY>") +
                              DayOf("2026-05-03", Entry(3, 4, "10:00") + Entry(1, 4, "09:00") + Entry(2, 4, "09:00")) +
                              QStringLiteral("</DAILY>"));
    QCOMPARE(Locate(plan, 4, -1).id, 1L);
    QCOMPARE(Locate(plan, 4, 1).id, 2L);
    QCOMPARE(Locate(plan, 4, 2).id, 3L);
}

void PlanEntryFinderTest::daysAnywhereAndTaskIdsAsNumbers()
{
    // Days are taken wherever they stand; dates order as text, descending; TASKID "07" is task 7.
    const QString plan =
        Plan(DayOf("2026-01-10", Entry(1, 7, "09:00")) + QStringLiteral("<DAILY>") +
             DayOf("2026-02-01", QStringLiteral("<PLANENTRY ID=\"2\" TASKID=\"07\" STARTTIME=\"09:00\"/>")) +
             QStringLiteral("</DAILY>"));
    OpenFinder finder;
    finder.SetSource(plan);
    finder.SetTaskId(7);
    QCOMPARE(finder.DoSearch(), 1);
    QCOMPARE(finder.GetFoundId(), 2L);
    QCOMPARE(Locate(plan, 7, 2).id, 1L);
    QCOMPARE(Locate(plan, 7, 2).day, Day(2026, 1, 10));
}

void PlanEntryFinderTest::unreadableDateIsDayZero()
{
    const QString plan =
        Plan(QStringLiteral("<DAILY>") + DayOf("someday", Entry(5, 4, "09:00")) + QStringLiteral("</DAILY>"));
    // An unreadable date does not drop the entry. Its day is 0.0, the same as a new finder's, so
    // the return value is what tells a hit from none.
    const Step step = Locate(plan, 4, -1);
    QCOMPARE(step.found, 1);
    QCOMPARE(step.id, 5L);
    QCOMPARE(step.day, 0.0);

    // A time after the date is no part of the day.
    const QString timed =
        Plan(QStringLiteral("<DAILY>") + DayOf("2026-05-03 10:30", Entry(6, 4, "09:00")) + QStringLiteral("</DAILY>"));
    // The result is the whole number of the day. Counting 10:30 as well would add 0.4375.
    QCOMPARE(Locate(timed, 4, -1).day, Day(2026, 5, 3));
}

void PlanEntryFinderTest::notFoundKeepsPreviousHit()
{
    PlanEntryFinder finder;
    finder.SetSource(kPlan);
    finder.SetTaskId(9); // no entries
    QCOMPARE(finder.DoSearch(), 0);
    QCOMPARE(finder.GetFoundId(), -1L);
    QCOMPARE(finder.GetDay(), 0.0);

    finder.SetTaskId(7);
    QCOMPARE(finder.DoSearch(), 1);
    QCOMPARE(finder.GetFoundId(), 51L);
    // An entry of another task, or one that no longer exists, is not in the schedule.
    for (long current : {32L, 99L}) {
        // Entry 32 belongs to task 8 and 99 is not in the plan. The search returns 0 but leaves
        // the hit on 51 in place, so a caller must check the return value before using GetFoundId
        // or GetDay.
        finder.SetCurrentPlanEntryId(current);
        QCOMPARE(finder.DoSearch(), 0);
        QCOMPARE(finder.GetFoundId(), 51L);
        QCOMPARE(finder.GetDay(), Day(2026, 5, 5));
    }
}

void PlanEntryFinderTest::followingEntry_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<long>("current");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QList<int>{} << -1L << 0 << -1;
    QTest::newRow("first") << QList<int>{4, 5, 6} << -1L << 1 << 4;
    QTest::newRow("after") << QList<int>{4, 5, 6} << 5L << 1 << 6;
    QTest::newRow("wrap") << QList<int>{4, 5, 6} << 6L << 1 << 4;
    // An id that is not in the list does not fall back to the first entry. Just -1, as in the
    // second row, asks for that.
    QTest::newRow("absent") << QList<int>{4, 5, 6} << 7L << 0 << -1;
    QTest::newRow("single") << QList<int>{4} << 4L << 1 << 4;
}

void PlanEntryFinderTest::followingEntry()
{
    QFETCH(QList<int>, ids);
    QFETCH(long, current);
    QFETCH(int, found);
    QFETCH(int, expected);
    std::vector<PlanEntryDate> schedule;
    // The day is derived from the id, 4 giving 40.0, so the check below notices an id returned
    // with another entry's day.
    for (int id : ids)
        schedule.emplace_back(double(id) * 10, id);
    OpenFinder finder;
    PlanEntryDate result;
    QCOMPARE(finder.GetFollowingEntry(schedule, current, result), found);
    // Without a hit the result must keep its default id of -1, which the rows "empty" and "absent"
    // expect.
    QCOMPARE(result.m_id, expected);
    if (found)
        QCOMPARE(result.m_day, double(expected) * 10);
}

void PlanEntryFinderTest::errorsReachTheCaller_data()
{
    QTest::addColumn<QString>("plan");
    QTest::newRow("empty") << QString();
    QTest::newRow("malformed") << QStringLiteral("<ROOT><DAILY></ROOT>");
    // Well-formed, but refused because of its document type declaration.
    QTest::newRow("with a DTD") << QStringLiteral("<!DOCTYPE ROOT [<!ENTITY x \"y\">]><ROOT/>");
}

void PlanEntryFinderTest::errorsReachTheCaller()
{
    QFETCH(QString, plan);
    PlanEntryFinder finder;
    finder.SetSource(plan);
    finder.SetTaskId(7);
    try {
        finder.DoSearch();
        QFAIL("the plan was accepted");
    } catch (const ZenError &error) {
        QCOMPARE(error.code(), ZenCode::InvalidArg);
        QVERIFY(!error.description().isEmpty());
    }
    // The finder was new, so -1 shows that the failed search did not set a hit before it threw.
    QCOMPARE(finder.GetFoundId(), -1L);
}

ZENTORA_TEST_GUILESS_MAIN(PlanEntryFinderTest)
#include "plan_entry_finder_test.moc"
