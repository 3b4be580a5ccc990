/*
 * Checks the daily plan's list model through its public calls, comparing cell texts, row order,
 * saved sort state and emitted signals. Small helpers build plan entries whose times are fractions
 * of a day, and the tests feed these to the model with Reset() and read the result back. Settings
 * and the clock are shared by the whole process, so the home folder is redirected once, and
 * settings are cleared and the time pinned before each test. The data-driven tests pair a table
 * function with a function that runs once per row.
 */
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/settings_store.h"
#include "views/daily_plan/day_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns a clock time into a fraction of a day: 09:30 is 570 / 1440.0, about 0.396. The divisor
// must stay a floating-point number, since integer division would give 0 for every time before
// midnight.
double T(int hour, int minute = 0)
{
    return (hour * 60 + minute) / 1440.0;
}

// The task gets ten times the entry's id, so entry 7 belongs to task 70 and a test can tell which
// of the two ids the model hands out.
PlanEntry MakeEntry(int id, const QString &name, double start, double end, int importance = Task::Normal,
                    const QString &comments = QString(), bool completed = false)
{
    PlanEntry entry;
    entry.setId(id);
    entry.setName(name);
    entry.setStart(start);
    entry.setEnd(end);
    entry.setDescription(comments);
    Task task;
    task.setId(id * 10);
    task.setName(name);
    task.setImportance(importance);
    entry.setTask(task);
    entry.setTaskId(task.id());
    entry.setCompleted(completed);
    return entry;
}

// Lists entry ids in the model's current row order, which lets a sort be checked as a plain list
// of numbers.
QList<int> Ids(const DayListModel &model)
{
    QList<int> ids;
    for (const PlanEntry &entry : model.Entries())
        ids << entry.id();
    return ids;
}

// Whole days are 1 apart on this scale, so images_data() reaches the neighbouring days by adding
// or subtracting 1.
double Day(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

} // namespace

// The daily plan's rows without a window: what the columns show, how they sort, the row pictures
// for each moment, and the model's contract through resets and sorts.
class DayListModelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    // Runs once before any test, so the redirect is in place before init() first clears the
    // settings.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }
    // Runs before each data row as well as each plain test. Clearing the settings keeps the sort
    // state saved by one test out of the next, and the expected cell texts such as "09:15" are
    // written for time format 1.
    void init()
    {
        SettingsStore().clear();
        OptionsSettings::SetTimeFormat(1);
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
    }
    // Qt Test calls this even after a failed check, so the time pinned by init() does not outlast
    // its test.
    void cleanup() { Clock::pin(QDateTime()); }

    void keepsTheModelContract()
    {
        DayListModel model;
        // The tester listens to the model's signals and turns each broken rule into a test
        // failure, so the calls below matter even where no result is compared. Being declared
        // after the model, it is destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.Reset({MakeEntry(1, "b", T(9), T(10)), MakeEntry(2, "a", T(8), T(9))});
        model.ClickColumn(DayListModel::NameColumn);
        // The second click on the same column reverses the order, so rows also move while the
        // tester watches.
        model.ClickColumn(DayListModel::NameColumn);
        model.SetMoment({Day(2024, 5, 8), Day(2024, 5, 8), T(9, 30), false, 0});
        // Going to no rows and back covers the empty model.
        model.Reset({});
        model.Reset({MakeEntry(3, "c", T(11), T(12))});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), int(DayListModel::ColumnCount));
        QCOMPARE(model.headerData(DayListModel::CommentsColumn, Qt::Horizontal).toString(), QString("Comments"));
    }

    void cells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << int(DayListModel::NameColumn) << "Dig";
        QTest::newRow("start") << int(DayListModel::StartColumn) << "09:15";
        QTest::newRow("finish") << int(DayListModel::FinishColumn) << "10:45";
        QTest::newRow("duration") << int(DayListModel::DurationColumn) << "1.5";
        QTest::newRow("priority") << int(DayListModel::PriorityColumn) << "High";
        // Carriage return, line feed and tab each become one space, which is why "two\r\nlines"
        // shows two spaces.
        QTest::newRow("comments on one line") << int(DayListModel::CommentsColumn) << "two  lines and tab";
    }
    void cells()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        DayListModel model;
        model.Reset({MakeEntry(1, "Dig", T(9, 15), T(10, 45), Task::High, "two\r\nlines and\ttab", true)});
        QCOMPARE(model.data(model.index(0, column)).toString(), text);
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
        // The check box belongs to the first column; the next one must not offer it.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
    }

    void checkBoxAsksTheOwner()
    {
        DayListModel model;
        model.Reset({MakeEntry(7, "Dig", T(9), T(10))});
        QSignalSpy spy(&model, &DayListModel::completionToggled);
        // setData() reports success although the row is unchanged, because the request was passed
        // on as a signal. The signal carries entry id 7, not row 0 or task id 70.
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 7);
        // The row keeps its state until the document says otherwise.
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QList<int>>("order");
        // 1: b 09:00-10:00 Low "x"; 2: a 09:00-09:30 High "Y"; 3: c 08:00-11:00 Normal ""; 4: A 09:00-09:30 Normal "y"
        QTest::newRow("start, then finish, then name")
            << int(DayListModel::StartColumn) << true << QList<int>{3, 2, 4, 1};
        // Descending also reverses the finish tie-break, so 1 (until 10:00) precedes 2 and 4
        // (until 09:30). Those two tie on name without case as well and stay in the order 2, 4
        // both ways.
        QTest::newRow("start descending") << int(DayListModel::StartColumn) << false << QList<int>{1, 2, 4, 3};
        QTest::newRow("finish, then name") << int(DayListModel::FinishColumn) << true << QList<int>{2, 4, 1, 3};
        QTest::newRow("duration") << int(DayListModel::DurationColumn) << true << QList<int>{2, 4, 1, 3};
        // Entries 4 and 3 are both Normal, yet 4 comes first although 3 starts earlier and was
        // given earlier, so neither start nor given order breaks this tie.
        QTest::newRow("priority") << int(DayListModel::PriorityColumn) << true << QList<int>{2, 4, 3, 1};
        // A case-sensitive sort would put "Y" before "x" and give 3, 2, 1, 4.
        QTest::newRow("comments without case") << int(DayListModel::CommentsColumn) << true << QList<int>{3, 1, 2, 4};
        QTest::newRow("name without case") << int(DayListModel::NameColumn) << true << QList<int>{2, 4, 1, 3};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QList<int>, order);
        DayListModel model;
        // Sorting comes before the rows exist, so Reset() has to apply the remembered column and
        // direction to new entries.
        model.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        model.Reset({MakeEntry(1, "b", T(9), T(10), Task::Low, "x"), MakeEntry(2, "a", T(9), T(9, 30), Task::High, "Y"),
                     MakeEntry(3, "c", T(8), T(11), Task::Normal, ""),
                     MakeEntry(4, "A", T(9), T(9, 30), Task::Normal, "y")});
        QCOMPARE(Ids(model), order);
    }

    void headerClicksAreSavedForTheList()
    {
        DayListModel model;
        model.LoadSortState();
        // The list starts sorted by Start, ascending.
        QCOMPARE(model.SortColumn(), int(DayListModel::StartColumn));
        QVERIFY(model.SortAscending());
        model.ClickColumn(DayListModel::StartColumn);
        // Clicking the column already sorted by flips the direction; 0 is stored for descending.
        QCOMPARE(OptionsSettings::GetSortDirection(DayListModel::SortListNumber), 0);
        model.ClickColumn(DayListModel::DurationColumn);
        QCOMPARE(OptionsSettings::GetSortField(DayListModel::SortListNumber), int(DayListModel::DurationColumn));
        // Moving to another column keeps the direction, so Duration starts out descending here.
        QCOMPARE(OptionsSettings::GetSortDirection(DayListModel::SortListNumber), 0);
        // The task list's state is its own.
        QCOMPARE(OptionsSettings::GetSortField(0), 0);
        // A fresh model can only know the order from the settings, which proves the clicks were
        // stored.
        DayListModel again;
        again.LoadSortState();
        QCOMPARE(again.SortColumn(), int(DayListModel::DurationColumn));
        QVERIFY(!again.SortAscending());
    }

    void images_data()
    {
        QTest::addColumn<double>("shownDay");
        QTest::addColumn<double>("now");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<int>("tracked");
        QTest::addColumn<int>("image");
        const double today = Day(2024, 5, 8);
        QTest::newRow("later today") << today << T(8) << false << 0 << int(DayListModel::WaitingImage);
        QTest::newRow("running") << today << T(9, 30) << false << 0 << int(DayListModel::RunningImage);
        QTest::newRow("at the start") << today << T(9) << false << 0 << int(DayListModel::RunningImage);
        // The start belongs to the entry and the finish does not: 09:00 is running, 10:00 is
        // already over.
        QTest::newRow("at the finish") << today << T(10) << false << 0 << int(DayListModel::OverImage);
        // The day decides before the time does: tomorrow's entry waits even at 23:00, and
        // yesterday's is over even at 01:00.
        QTest::newRow("a later day") << today + 1 << T(23) << false << 0 << int(DayListModel::WaitingImage);
        QTest::newRow("an earlier day") << today - 1 << T(1) << false << 0 << int(DayListModel::OverImage);
        // While something is tracked, the clock alone no longer makes an entry running: 09:30 lies
        // inside 09:00-10:00, but entry 99 is the tracked one.
        QTest::newRow("running while another is tracked")
            << today << T(9, 30) << true << 99 << int(DayListModel::WaitingImage);
        // Tracking also outweighs the finish, as 11:00 is past 10:00. The number matched is the
        // entry's id 1, not its task's id 10.
        QTest::newRow("the tracked one") << today << T(11) << true << 1 << int(DayListModel::TrackedImage);
    }
    void images()
    {
        QFETCH(double, shownDay);
        QFETCH(double, now);
        QFETCH(bool, tracking);
        QFETCH(int, tracked);
        QFETCH(int, image);
        const PlanEntry entry = MakeEntry(1, "Dig", T(9), T(10));
        const DayListModel::Moment moment{shownDay, Day(2024, 5, 8), now, tracking, tracked};
        QCOMPARE(DayListModel::ImageOf(entry, moment), image);
    }

    void momentRedrawsOnlyThePictures()
    {
        DayListModel model;
        model.Reset({MakeEntry(1, "Dig", T(9), T(10))});
        // The spies are attached after Reset(), so they count only what SetMoment() emits. A model
        // reset here would make attached views drop their selection and current row.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.SetMoment({Day(2024, 5, 8), Day(2024, 5, 8), T(9, 30), false, 0});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.data(model.index(0, 0), DayListModel::ImageRole).toInt(), int(DayListModel::RunningImage));
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
ZENTORA_TEST_MAIN(DayListModelTest)
#include "day_list_model_test.moc"
