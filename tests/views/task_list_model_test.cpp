/*
 * Checks the task list's model on its own, with four hand-made tasks and neither a document nor a
 * view. Each test fills a model through Reset, then sorts, clicks columns or marks tasks, and
 * reads the result back through the usual item model calls. The sort column and direction pass
 * through the settings store, which is why the store is redirected to a temporary home and cleared
 * before each test. The clock is pinned to 2024-05-08, since a task without a deadline counts as
 * due today.
 */
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/settings_store.h"
#include "views/task_list/task_list_model.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults describe a task with no hours spent or planned and no original estimate. A deadline
// of 0.0 means that none is set.
Task MakeTask(int id, const QString &name, double estimate, int importance, int status, double deadline,
              double spent = 0.0, double planned = 0.0, double original = Task::kNoBaseline)
{
    Task task;
    task.setId(id);
    task.setName(name);
    task.setEstimate(estimate);
    task.setImportance(importance);
    task.setStatus(status);
    task.setDate(deadline);
    task.setSpentHours(spent);
    task.setPlannedHours(planned);
    task.setOriginalEstimate(original);
    return task;
}

// Dates are numbers counting days, with the time of day as the fraction: Day(2024, 5, 8) + 0.5 is
// noon on that day.
double Day(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

QStringList Names(const TaskListModel &model)
{
    QStringList names;
    for (const Task &task : model.Tasks())
        names << task.name();
    return names;
}

// Today is 2024-05-08 in every test.
QList<Task> Sample()
{
    // The values are chosen for ties and gaps: Alpha and delta share the estimate 2.0, Alpha and
    // Bravo share High and lack an original estimate, and Alpha has no deadline. Changing a number
    // here changes the expected orders in sortsEveryColumn_data.
    return {
        MakeTask(1, "delta", 2.0, Task::Low, Task::New, Day(2024, 5, 10), 1.0, 0.5, 3.0),
        MakeTask(2, "Alpha", 2.0, Task::High, Task::Completed, 0.0, 0.25, 4.0),
        MakeTask(3, "charlie", 5.5, Task::Normal, Task::InProgress, Day(2024, 5, 1) + 0.75, 3.0, 0.0, 5.0),
        MakeTask(4, "Bravo", 0.5, Task::High, Task::New, Day(2024, 5, 8) + 0.5, 0.0, 1.0),
    };
}

} // namespace

// The task list's rows without a window: what each column shows, how each column sorts, and that
// the model keeps its contract through resets, refreshes and sorts.
class TaskListModelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    // The temporary home has to be in place before the first SettingsStore is used, or init would
    // clear the settings of the user who runs the tests.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        // Column clicks save the sort state, so without this a test would start with the order
        // left by the one before.
        SettingsStore().clear();
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
    }
    void cleanup() { Clock::pin(QDateTime()); }

    void modelContractHoldsThroughChanges()
    {
        TaskListModel model;
        // The tester listens to the model's signals from here on and reports a broken rule as a
        // test failure, so it is attached before the first Reset.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.Reset(Sample());
        for (int column = 0; column < TaskListModel::ColumnCount; ++column) {
            // A click on a new column keeps the direction and a second click reverses it, so two
            // clicks take each column through both orders.
            model.ClickColumn(column);
            model.ClickColumn(column);
        }
        Task changed = Sample()[2];
        // The last column clicked, Category, sorts by name, so renaming charlie to zulu and
        // appending echo can put rows out of place before SortRows is called.
        changed.setName("zulu");
        QVERIFY(model.RefreshTask(changed));
        model.AppendTask(MakeTask(9, "echo", 1.0, Task::Normal, Task::New, 0.0));
        model.SortRows();
        model.Reset({});
        QCOMPARE(model.rowCount(), 0);
    }

    // A recurring task carries a mark on its picture (and says so to a screen reader); a cut task
    // is drawn dimmed until it is pasted.
    void recurringAndCutTasksAreMarked()
    {
        TaskListModel model;
        model.Reset(Sample());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex three = model.index(model.RowOfTask(3), TaskListModel::NameColumn);
        // Taken before the task is marked, to serve as the picture to compare with. Both pictures
        // are rendered at 16 by 16 so that a difference comes from the mark and not from the size.
        const QImage plain = model.data(three, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        model.SetRecurringTasks({3});
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.IsRecurring(3));
        QVERIFY(model.data(three, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage() != plain);
        QCOMPARE(model.data(three, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Recurring task"));
        const QModelIndex four = model.index(model.RowOfTask(4), TaskListModel::NameColumn);
        QVERIFY(!model.data(four, Qt::AccessibleDescriptionRole).isValid());

        model.SetCutTasks({4});
        QVERIFY(model.data(four, Qt::ForegroundRole).isValid());
        QVERIFY(!model.data(three, Qt::ForegroundRole).isValid());
        // The set handed over replaces the earlier one, so an empty set takes the dimming off
        // again.
        model.SetCutTasks({});
        QVERIFY(!model.data(four, Qt::ForegroundRole).isValid());
    }

    void headersAndCells()
    {
        TaskListModel model;
        model.Reset(Sample());
        QCOMPARE(model.columnCount(), 9);
        const QStringList headers = {
            "Task name", "Estimation (hours)", "Spent (hours)", "Planned (hours)", "Original estimation (hours)",
            "Priority",  "Deadline",           "Status",        "Category"};
        for (int column = 0; column < headers.size(); ++column)
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers[column]);

        const double today = Day(2024, 5, 8);
        // Importance 7 and status 9 lie outside the known values and are shown as Low and New. The
        // 0.04 hours spent are too little to show and read "0", while the missing original
        // estimate gives an empty text and not a zero.
        const Task noBaseline = MakeTask(7, "x", 2.5, 7, 9, 0.0, 0.04, 2.0);
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::EstimationColumn, today), QString("2.5"));
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::SpentColumn, today), QString("0"));
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::PlannedColumn, today), QString("2"));
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::OriginalEstimationColumn, today), QString());
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::PriorityColumn, today), QString("Low"));
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::StatusColumn, today), QString("New"));
        // Without a deadline the task shows today.
        QCOMPARE(TaskListModel::CellText(noBaseline, TaskListModel::DeadlineColumn, today),
                 TaskListModel::CellText(MakeTask(8, "y", 1, 1, 1, today), TaskListModel::DeadlineColumn, today));

        const int row = model.RowOfTask(3);
        QCOMPARE(model.data(model.index(row, TaskListModel::StatusColumn)).toString(), QString("In progress"));
        QCOMPARE(model.data(model.index(row, TaskListModel::OriginalEstimationColumn)).toString(), QString("5"));
        QCOMPARE(model.data(model.index(row, 0), TaskListModel::TaskIdRole).toInt(), 3);
        QVERIFY(!model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(model.flags(model.index(row, 0)) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(model.index(row, 1)) & Qt::ItemIsEditable));
        // Every cell starts a drag, whichever column the press was in.
        for (int column = 0; column < TaskListModel::ColumnCount; ++column)
            QVERIFY(model.flags(model.index(row, column)) & Qt::ItemIsDragEnabled);
        // Rows outside the list answer with id 0, which callers can take as "no task".
        QCOMPARE(model.TaskIdAt(-1), 0);
        QCOMPARE(model.TaskIdAt(99), 0);
    }

    void sortsEveryColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Ties fall back to the name without regard to case.
        QTest::newRow("name") << 0 << QStringList{"Alpha", "Bravo", "charlie", "delta"};
        // Bravo has 0.5, Alpha and delta tie at 2.0 and are ordered by name, and charlie has 5.5.
        QTest::newRow("estimation, tie by name") << 1 << QStringList{"Bravo", "Alpha", "delta", "charlie"};
        QTest::newRow("spent") << 2 << QStringList{"Bravo", "Alpha", "delta", "charlie"};
        QTest::newRow("planned") << 3 << QStringList{"charlie", "delta", "Bravo", "Alpha"};
        // Alpha and Bravo have no original estimate and come before delta with 3.0 and charlie
        // with 5.0.
        QTest::newRow("original estimation, none lowest") << 4 << QStringList{"Alpha", "Bravo", "delta", "charlie"};
        QTest::newRow("priority, high first") << 5 << QStringList{"Alpha", "Bravo", "charlie", "delta"};
        // Whole days only; no deadline is today, the same day as Bravo's.
        QTest::newRow("deadline") << 6 << QStringList{"charlie", "Alpha", "Bravo", "delta"};
        // The order is New, In progress, Completed, and the two New tasks are ordered by name.
        QTest::newRow("status") << 7 << QStringList{"Bravo", "delta", "charlie", "Alpha"};
        QTest::newRow("category sorts by name") << 8 << QStringList{"Alpha", "Bravo", "charlie", "delta"};
    }
    void sortsEveryColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        TaskListModel model;
        model.Reset(Sample());
        model.sort(column, Qt::AscendingOrder);
        QCOMPARE(Names(model), ascending);
        model.sort(column, Qt::DescendingOrder);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        // The name fallback follows the direction too, so descending is the exact reverse.
        QCOMPARE(Names(model), descending);
        // The lookup from task id to row has to be renewed by each sort. Going from row to id and
        // back shows an entry that was left behind.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.RowOfTask(model.TaskIdAt(row)), row);
    }

    void headerClicksToggleAndAreSaved()
    {
        TaskListModel model;
        model.LoadSortState();
        QCOMPARE(model.SortColumn(), 0);
        QVERIFY(model.SortAscending());
        model.Reset(Sample());
        model.ClickColumn(0);
        QVERIFY(!model.SortAscending());
        QCOMPARE(Names(model).first(), QString("delta"));
        // Another column keeps the direction.
        model.ClickColumn(1);
        QCOMPARE(model.SortColumn(), 1);
        QVERIFY(!model.SortAscending());
        QCOMPARE(Names(model).first(), QString("charlie"));
        // Field 1 is the Estimation column, and direction 0 stands for descending.
        QCOMPARE(SettingsStore().value("Options/SortField0").toInt(), 1);
        QCOMPARE(SettingsStore().value("Options/SortDirection0").toInt(), 0);

        TaskListModel restored;
        restored.LoadSortState();
        QCOMPARE(restored.SortColumn(), 1);
        QVERIFY(!restored.SortAscending());
        // Reset itself applies the loaded sort state, so the second model ends in the same order
        // without a call to sort.
        restored.Reset(Sample());
        QCOMPARE(Names(restored), Names(model));
    }

    void sortKeepsPersistentIndexesOnTheirTasks()
    {
        TaskListModel model;
        model.Reset(Sample());
        // Views keep their selection and current row in such indexes. Sorted by planned hours
        // downwards, charlie with 0.0 goes to the last row, and the index has to move there with
        // it.
        const QPersistentModelIndex charlie = model.index(model.RowOfTask(3), 2);
        model.sort(TaskListModel::PlannedColumn, Qt::DescendingOrder);
        QCOMPARE(model.TaskIdAt(charlie.row()), 3);
        QCOMPARE(charlie.column(), 2);
    }

    void editedNameIsHandedOnNotStored()
    {
        TaskListModel model;
        model.Reset(Sample());
        QSignalSpy spy(&model, &TaskListModel::nameEdited);
        const QModelIndex index = model.index(model.RowOfTask(2), 0);
        // The edit is accepted and announced with the task's id, 2, and the new text, while the
        // row itself stays as it was.
        QVERIFY(model.setData(index, "Aleph"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), 2);
        QCOMPARE(spy[0][1].toString(), QString("Aleph"));
        // The plan is the store: the row changes only when the owner refreshes it.
        QCOMPARE(model.data(index).toString(), QString("Alpha"));
        QVERIFY(!model.setData(model.index(0, 1), "3"));
    }
};

ZENTORA_TEST_MAIN(TaskListModelTest)
#include "task_list_model_test.moc"
