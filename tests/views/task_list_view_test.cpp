/*
 * Drives the task list view as a user would, over a real document, and checks both the rows and
 * what ends up in the plan. MakeView opens a plan, builds the view, attaches it to the document's
 * observer registry and sends a Refresh notice, which fills the rows. Commands, keys and clicks
 * then change the document, and notices bring the change back to the rows. Modal dialogs are
 * handled by WhenDialogOpens, which must be called before the command that opens the dialog,
 * because that command does not return until the dialog is closed.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/clipboard/drag_block.h"
#include "app/clipboard/zen_clipboard.h"
#include "app/commands/command_ids.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"
#include "model/data_manager.h"
#include "model/task_filter.h"
#include "views/dialogs/hours_spin_box.h"
#include "views/dialogs/many_tasks_dialog.h"
#include "views/dialogs/recurrence_dialog.h"
#include "views/dialogs/task_dialog.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace {

// Garden (1) with three tasks, one of them completed; Shed (2) with one; one task at the root. Dig
// has 1.5 hours spent on the day before and 1 hour planned on the day after today.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="4.0"><DESCRIPTION>Both beds</DESCRIPTION></TASK>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="0" DEADLINE="2024-05-09" ESTIMATION="1.0"/>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-12" ESTIMATION="0.5"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="20" NAME="Paint" STATUS="0" IMPORTANCE="0" DEADLINE="2024-05-15" ESTIMATION="3.0"/>
  </CATEGORY>
  <TASK ID="30" NAME="Call" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-08" ESTIMATION="0.5"/>
  <DAILY>
    <DAY DATE="2024-05-07"><PLANENTRY ID="40" TASKID="10" STARTTIME="09:00" ENDTIME="10:30" FIXEDTIME="0"/></DAY>
    <DAY DATE="2024-05-09"><PLANENTRY ID="41" TASKID="10" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY>
  </DAILY>
</ROOT>)";

// The same plan with Water (12) recurring every Wednesday.
const QByteArray kRecurringPlan = QByteArray(kPlan).replace(
    "</ROOT>",
    R"(<RECURRENCESECTION><RECURRENCE ID="12" PATTERNPERIOD="1" WEDNESDAY="1" STARTDATE="2024-01-01" STARTTIME="14:00" ENDTIME="14:30"/></RECURRENCESECTION>
</ROOT>)");

// Runs `step` on the first modal dialog of type T that opens after this call.
template <typename T> void WhenDialogOpens(std::function<void(T *)> step, int *seen = nullptr)
{
    // A modal dialog keeps its caller waiting in an event loop of its own, and timers still fire
    // there. Looking for the active modal widget every 10 ms therefore reaches the dialog while
    // the command that opened it is still running. The timer belongs to the application, so it
    // outlives the function that started it.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, seen] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the step runs: a step may open a second dialog, and its event loop
            // would let this timer fire again while the first step is unfinished.
            poll->stop();
            poll->deleteLater();
            if (seen)
                ++*seen;
            step(dialog);
        }
    });
    poll->start();
}

QStringList Names(const TaskListModel *model)
{
    QStringList names;
    for (const Task &task : model->Tasks())
        names << task.name();
    return names;
}

} // namespace

// The task list driven as the user drives it: its rows from the document, the dialogs, the
// questions, the clipboard, sorting and time tracking.
class TaskListViewTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CZentoraView> m_view;
    // The view's questions land here instead of in a message box, and m_answer is the reply they
    // get. The reply is read when a question is asked, so a test may set it after MakeView.
    QStringList m_questions;
    bool m_answer = true;

    CZentoraView &View() { return *m_view; }
    // The view over the plan, attached as the application attaches it, shown and filled.
    void MakeView(const char *plan = kPlan)
    {
        QVERIFY(OpenPlan(plan));
        m_view = std::make_unique<CZentoraView>(Doc());
        m_view->SetQuestion([this](QWidget *, const QString &text) {
            m_questions << text;
            return m_answer;
        });
        Doc().Registry().Attach(m_view.get());
        m_view->resize(900, 400);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        Doc().Notify(nullptr, Hint::Refresh);
    }
    int RowOf(int taskId) const { return m_view->Model()->RowOfTask(taskId); }
    // Reads the task from the document and not from the rows, so a test can tell a stored change
    // from one that is merely displayed.
    Task Stored(int id)
    {
        Task task;
        Doc().Data().GetTaskWithHours(id, task);
        return task;
    }

    void InitEach() override
    {
        m_questions.clear();
        m_answer = true;
    }
    // Destroying the view is also the moment when it saves its column widths, which
    // columnWidthsAreKept depends on.
    void CleanupEach() override { m_view.reset(); }

private Q_SLOTS:
    void listsTheQueryWithHours()
    {
        MakeView();
        QCOMPARE(View().Model()->rowCount(), 5);
        const int dig = RowOf(10);
        const TaskListModel *model = View().Model();
        // The hours come from the plan entries: 09:00 to 10:30 on the day before today gives 1.5
        // spent, and 09:00 to 10:00 on the day after gives 1 planned.
        QCOMPARE(model->data(model->index(dig, TaskListModel::SpentColumn)).toString(), QString("1.5"));
        QCOMPARE(model->data(model->index(dig, TaskListModel::PlannedColumn)).toString(), QString("1"));
        QCOMPARE(model->data(model->index(dig, TaskListModel::CategoryColumn)).toString(), QString("Garden"));
        // A narrower category and the status filter are the document's query.
        Doc().ViewState().SetCurrentCategory(1);
        Doc().SetStatusFilter(1); // future tasks: the completed one goes
        // Garden holds Dig, Plant and Water; Plant is completed and drops out, which leaves two
        // rows. The check is retried because the list may take up the new filter later than the
        // call.
        QTRY_COMPARE(View().Model()->rowCount(), 2);
    }

    // Completing a recurring task: its next instance is listed at once, by the list itself (no
    // categories tree is there to answer), and the rows are updated, not reset.
    void completionTakesTheChangeRowByRow_data()
    {
        QTest::addColumn<int>("statusFilter");
        QTest::addColumn<bool>("completedStays");
        QTest::newRow("all tasks") << int(TaskFilter::AllTasks) << true;
        QTest::newRow("future tasks") << int(TaskFilter::FutureTasks) << false;
    }
    void completionTakesTheChangeRowByRow()
    {
        QFETCH(int, statusFilter);
        QFETCH(bool, completedStays);
        MakeView(kRecurringPlan.constData());
        Doc().SetStatusFilter(statusFilter);
        // Waits until the list has taken up the filter, so that the row count and the reset
        // counter below start from a settled list.
        QTRY_VERIFY(RowOf(12) >= 0);
        const int rows = View().Model()->rowCount();
        View().SelectTasks({12});
        // Created after the filter's rebuild, so that the count covers the completion alone.
        QSignalSpy resets(View().Model(), &QAbstractItemModel::modelAboutToBeReset);
        View().ExecuteCommand(Cmd::Complete);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(Stored(12).status(), int(Task::Completed));
        QCOMPARE(RowOf(12) >= 0, completedStays);
        // With all tasks shown, the completed Water stays and its next instance is added: 5 rows
        // become 6. With future tasks, Water leaves as the new one comes, and the 4 rows stay 4.
        QCOMPARE(View().Model()->rowCount(), rows + (completedStays ? 1 : 0));
        // The next instance gets an id that the test cannot know, so it is found by having the
        // same name and another id than 12. Zero means that none was found.
        int next = 0;
        for (const Task &task : View().Model()->Tasks()) {
            if (task.name() == QLatin1String("Water") && task.id() != 12)
                next = task.id();
        }
        QVERIFY(next > 0);
        QCOMPARE(Stored(next).status(), int(Task::New));
        // The rows stay in the list's order.
        for (int row = 0; row < View().Model()->rowCount(); ++row)
            QVERIFY(View().Model()->IsInOrder(row));
    }

    // Changes made elsewhere (another view, a dialog) reach the rows concerned through the notice.
    void changesElsewhereReachTheirRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("priority") << "priority";
        QTest::newRow("deletion") << "deletion";
        QTest::newRow("plan entry") << "entry";
        QTest::newRow("moved to another category") << "category";
    }
    void changesElsewhereReachTheirRows()
    {
        QFETCH(QString, change);
        MakeView();
        // Setting the category changes the query; the notice after it makes the list read the rows
        // again. Resets are counted from further down, so this rebuild is left out.
        Doc().ViewState().SetCurrentCategory(1);
        Doc().Notify(nullptr, Hint::CategorySelectionChanged);
        QCOMPARE(Names(View().Model()), (QStringList{"Dig", "Plant", "Water"}));
        View().SelectTasks({12});
        QSignalSpy resets(View().Model(), &QAbstractItemModel::modelAboutToBeReset);
        const TaskListModel *model = View().Model();
        if (change == QLatin1String("priority")) {
            Task task = Stored(12);
            task.setImportance(Task::High);
            Doc().Edits().UpdateTask(task);
            Doc().Notify(nullptr, Hint::DataChanged);
            QCOMPARE(model->data(model->index(RowOf(12), TaskListModel::PriorityColumn)).toString(),
                     TaskListModel::CellText(Stored(12), TaskListModel::PriorityColumn, 0.0));
            QCOMPARE(View().SelectedTaskIds(), QList<int>{12});
        } else if (change == QLatin1String("deletion")) {
            Doc().Edits().DeleteTask(11);
            Doc().Notify(nullptr, Hint::DataChanged);
            QCOMPARE(Names(model), (QStringList{"Dig", "Water"}));
            // Removing Plant moves Water from row 2 to row 1. The selection has to follow the task
            // and not the row number.
            QCOMPARE(View().SelectedTaskIds(), QList<int>{12});
        } else if (change == QLatin1String("entry")) {
            // Two more hours planned for Water, on the day after today.
            Doc().Edits().AddEntry(MakeDateTime(2024, 5, 9).value(),
                                   PlanEntry(12, DateValue::fromTime(QTime(13, 0)), DateValue::fromTime(QTime(15, 0)),
                                             QString(), QString(), 0, 0),
                                   false);
            // Even a general Refresh notice must update the row in place, as the reset count at
            // the end shows. The entry from 13:00 to 15:00 gives the 2 hours.
            Doc().Notify(nullptr, Hint::Refresh);
            QCOMPARE(model->data(model->index(RowOf(12), TaskListModel::PlannedColumn)).toString(), QString("2"));
        } else {
            Doc().Edits().MoveTasks({12}, 2);
            Doc().Notify(nullptr, Hint::DataChanged);
            // A move is not told row by row: the list is rebuilt, without the moved task.
            QTRY_COMPARE(Names(model), (QStringList{"Dig", "Plant"}));
            // Returns before the reset check, which holds for the three other changes but not for
            // a move.
            return;
        }
        QCOMPARE(resets.count(), 0);
    }

    void rebuildKeepsTheSelection()
    {
        MakeView();
        View().SelectTasks({12, 20});
        // The selection is kept in the document's view state as well, and that copy is what a
        // rebuilt list selects from.
        QCOMPARE(Doc().ViewState().TaskSelection().size(), 2);
        Doc().Notify(nullptr, Hint::CategorySelectionChanged);
        QCOMPARE(View().SelectedTaskIds().size(), 2);
        QVERIFY(View().SelectedTaskIds().contains(12));
        QVERIFY(View().SelectedTaskIds().contains(20));
        // A remembered task that is no longer listed is skipped, the others stay selected.
        Doc().ViewState().SetCurrentCategory(1);
        Doc().Notify(nullptr, Hint::CategorySelectionChanged);
        QCOMPARE(View().SelectedTaskIds(), QList<int>{12});
        // Paint belongs to Shed and is not listed under Garden, so the rebuild also drops it from
        // the remembered selection.
        QCOMPARE(Doc().ViewState().TaskSelection().size(), 1);
    }

    void addsATaskThroughTheCard()
    {
        MakeView();
        // Today is 8 May, so a period of 3 days makes the card propose 11 May.
        OptionsSettings::SetDeadlinePeriod(3);
        int seen = 0;
        WhenDialogOpens<CTaskDialog>(
            [](CTaskDialog *card) {
                QCOMPARE(card->Name(), QString("New task"));
                QCOMPARE(card->Estimation(), 2.0);
                QCOMPARE(card->Deadline(), MakeDateTime(2024, 5, 11).value());
                // A new task starts as New, and the card does not let the user choose another
                // status. For an existing task the same box is enabled.
                QVERIFY(!card->StatusCombo()->isEnabled());
                card->NameEdit()->clear();
                // A task needs a name, so OK is disabled as soon as the field is empty and comes
                // back with the typed text.
                QVERIFY(!card->OkButton()->isEnabled());
                // The blanks around the name are typed on purpose: the stored name must come out
                // as "Rake leaves".
                QTest::keyClicks(card->NameEdit(), "  Rake leaves ");
                QTest::keyClicks(card->DescriptionEdit(), "All of them");
                card->SetImportance(Task::High);
                QTest::mouseClick(card->OkButton(), Qt::LeftButton);
            },
            &seen);
        View().ExecuteCommand(Cmd::Add);
        // Shows that the card really opened. Without this, the comparisons inside the step could
        // be left out without any failure.
        QCOMPARE(seen, 1);
        QCOMPARE(View().Model()->rowCount(), 6);
        // The new task becomes the current one, and this is how the test learns its id.
        const int id = View().CurrentTaskId();
        const Task task = Stored(id);
        QCOMPARE(task.name(), QString("Rake leaves"));
        QCOMPARE(task.description(), QString("All of them"));
        QCOMPARE(task.importance(), int(Task::High));
        QCOMPARE(task.status(), int(Task::New));
        QCOMPARE(task.estimate(), 2.0);
        QVERIFY(!task.hasBaseline());
        QCOMPARE(View().SelectedTaskIds(), QList<int>{id});
        QVERIFY(Doc().IsModified());
    }

    void recurrenceTravelsWithTheCard()
    {
        MakeView();
        // Ticking "Recurring task" opens the pattern at once; the pattern is stored for the new task.
        WhenDialogOpens<CTaskDialog>([](CTaskDialog *card) {
            card->NameEdit()->setText("Backup");
            // Set up before the click on the box, because that click opens the pattern dialog and
            // returns when it is closed. The card is still open meanwhile, so two modal dialogs
            // are stacked.
            WhenDialogOpens<CRecurrenceDialog>([](CRecurrenceDialog *pattern) {
                pattern->PeriodButton(Recurrence::Weekly)->click();
                pattern->WeekdayBox(1)->setChecked(true);
                pattern->accept();
            });
            card->RecurringBox()->click();
            QVERIFY(card->PatternButton()->isEnabled());
            card->accept();
        });
        View().ExecuteCommand(Cmd::Add);
        const int id = View().CurrentTaskId();
        Recurrence stored;
        QVERIFY(Doc().Read().GetRecurrence(id, stored));
        QCOMPARE(stored.patternPeriod(), int(Recurrence::Weekly));
        QCOMPARE(stored.weekday(1), 1);
        QCOMPARE(View().CommandCheck(Cmd::Recurring), int(ICommandTarget::Checked));

        // Unticking it in the card removes the pattern.
        WhenDialogOpens<CTaskDialog>([](CTaskDialog *card) {
            QVERIFY(card->IsRecurring());
            QCOMPARE(card->RecurrenceRecord().patternPeriod(), int(Recurrence::Weekly));
            // Unticking opens no second dialog. Accepting the card with the box clear is what
            // removes the stored pattern.
            card->RecurringBox()->click();
            card->accept();
        });
        View().ExecuteCommand(Cmd::Edit);
        QVERIFY(!Doc().Read().GetRecurrence(id, stored));
        QCOMPARE(View().CommandCheck(Cmd::Recurring), int(ICommandTarget::Unchecked));
    }

    void recurringCommandStoresOnOkOnly()
    {
        MakeView();
        View().SelectTasks({12});
        // The first round chooses a period and then cancels, so nothing may be stored. The second
        // round accepts, and its Daily must be the value found.
        WhenDialogOpens<CRecurrenceDialog>([](CRecurrenceDialog *pattern) {
            pattern->PeriodButton(Recurrence::Monthly)->click();
            pattern->reject();
        });
        View().ExecuteCommand(Cmd::Recurring);
        Recurrence stored;
        QVERIFY(!Doc().Read().GetRecurrence(12, stored));
        WhenDialogOpens<CRecurrenceDialog>([](CRecurrenceDialog *pattern) {
            QCOMPARE(pattern->findChild<QLineEdit *>("taskName")->text(), QString("Water"));
            pattern->PeriodButton(Recurrence::Daily)->click();
            pattern->accept();
        });
        View().ExecuteCommand(Cmd::Recurring);
        QVERIFY(Doc().Read().GetRecurrence(12, stored));
        QCOMPARE(stored.patternPeriod(), int(Recurrence::Daily));
        QCOMPARE(View().CommandCheck(Cmd::Recurring), int(ICommandTarget::Checked));
        QVERIFY(m_prompts.errors.isEmpty());
    }

    void aFailedAddLeavesTheListAlone()
    {
        MakeView();
        // Changed without a notice, so the list still shows its five rows. Adding to a category
        // that does not exist fails in the document after the card has been accepted.
        Doc().ViewState().SetCurrentCategory(99); // gone from the plan
        WhenDialogOpens<CTaskDialog>([](CTaskDialog *card) { card->accept(); });
        View().ExecuteCommand(Cmd::Add);
        QCOMPARE(m_prompts.errors.size(), 1); // the document's message, and no second one
        QCOMPARE(View().Model()->rowCount(), 5);
    }

    void rebuildsAndSortsAreAnnounced()
    {
        MakeView();
        // Notes the hints in the order in which they arrive, which is what shows a notice sent
        // from inside another one.
        struct Listener : IObserver
        {
            QList<int> hints;
            void update(ObserverRegistry *, int hint) override { hints << hint; }
        } listener;
        Doc().Registry().Attach(&listener);
        // The list is attached ahead of the listener and rebuilds while the notice is still going
        // round. Its own TaskListRebuilt therefore reaches the listener before the hint that
        // caused it.
        Doc().Notify(nullptr, Hint::MoodsChanged);
        // The list, attached first, rebuilds and announces it from inside the notification.
        QCOMPARE(listener.hints, (QList<int>{Hint::TaskListRebuilt, Hint::MoodsChanged}));
        listener.hints.clear();
        const int x = View().header()->sectionViewportPosition(2) + 5;
        QTest::mouseClick(View().header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        // Sorting through the header is announced with the same hint as a rebuild, so observers
        // that depend on the row order need just one hint for both.
        QCOMPARE(listener.hints, QList<int>{Hint::TaskListRebuilt});
        listener.hints.clear();
        // Ignored hints leave the rows as they are.
        for (int hint : {Hint::PlanEntryLocated, Hint::StoreViewState, Hint::SearchHit})
            Doc().Notify(nullptr, hint);
        QCOMPARE(listener.hints, (QList<int>{Hint::PlanEntryLocated, Hint::StoreViewState, Hint::SearchHit}));
        // The listener lives on the stack, so it must leave the registry before the function ends,
        // or the registry would keep a pointer to a dead object.
        Doc().Registry().Detach(&listener);
    }

    void editsTheCurrentTaskWithEnter()
    {
        MakeView();
        View().SelectTasks({10});
        View().setFocus();
        WhenDialogOpens<CTaskDialog>([](CTaskDialog *card) {
            QCOMPARE(card->Name(), QString("Dig"));
            QCOMPARE(card->Status(), int(Task::InProgress));
            QVERIFY(card->StatusCombo()->isEnabled());
            card->NameEdit()->setText("Dig deeper");
            // One step of the field is half an hour: 4.0 becomes 4.5.
            card->EstimationEdit()->stepBy(1);
            card->SetStatus(Task::Completed);
            QTest::mouseClick(card->OkButton(), Qt::LeftButton);
        });
        // Enter on a selected row opens the card and returns when the step has pressed OK, so the
        // results can be checked right after it.
        QTest::keyClick(&View(), Qt::Key_Return);
        const Task task = Stored(10);
        QCOMPARE(task.name(), QString("Dig deeper"));
        QCOMPARE(task.estimate(), 4.5);
        QCOMPARE(task.status(), int(Task::Completed));
        const TaskListModel *model = View().Model();
        QCOMPARE(model->data(model->index(RowOf(10), 0)).toString(), QString("Dig deeper"));
        QCOMPARE(model->data(model->index(RowOf(10), TaskListModel::StatusColumn)).toString(), QString("Completed"));
    }

    // Several tasks edited together: the fields where they differ start as "leave unchanged", and
    // only what the user changed is written to each of them.
    void editsSeveralTasksTogether_data()
    {
        QTest::addColumn<bool>("changePriority");
        QTest::addColumn<bool>("changeDeadline");
        QTest::newRow("priority only") << true << false;
        QTest::newRow("deadline only") << false << true;
        QTest::newRow("nothing") << false << false;
    }
    void editsSeveralTasksTogether()
    {
        QFETCH(bool, changePriority);
        QFETCH(bool, changeDeadline);
        MakeView();
        View().SelectTasks({10, 20, 30});
        const double newDeadline = MakeDateTime(2024, 6, 1).value();
        int seen = 0;
        // The step may capture local variables by reference, because the double-click below does
        // not return before the dialog is closed.
        WhenDialogOpens<CManyTasksDialog>(
            [&](CManyTasksDialog *dialog) {
                // Normal, High and Normal; three different deadlines.
                QCOMPARE(dialog->ImportanceCombo()->currentText(), QStringLiteral("(leave unchanged)"));
                QVERIFY(!dialog->DeadlineSwitch()->isChecked());
                if (changePriority)
                    dialog->ImportanceCombo()->setCurrentIndex(Task::Low);
                if (changeDeadline)
                    dialog->DeadlineEdit()->setDate(QDate(2024, 6, 1));
                // Choosing a date ticks the switch by itself. If no date is chosen it stays clear,
                // and each task keeps its own deadline.
                QCOMPARE(dialog->DeadlineSwitch()->isChecked(), changeDeadline);
                dialog->accept();
            },
            &seen);
        // A double-click with several rows selected edits them all.
        const QRect row = View().visualRect(View().Model()->index(RowOf(20), 0));
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(seen, 1);
        // The values from the plan, which an unchanged field has to leave in place for each task
        // separately.
        const QHash<int, int> priorities{{10, Task::Normal}, {20, Task::High}, {30, Task::Normal}};
        const QHash<int, double> deadlines{{10, MakeDateTime(2024, 5, 10).value()},
                                           {20, MakeDateTime(2024, 5, 15).value()},
                                           {30, MakeDateTime(2024, 5, 8).value()}};
        for (int id : {10, 20, 30}) {
            QCOMPARE(Stored(id).importance(), changePriority ? int(Task::Low) : priorities.value(id));
            QCOMPARE(Stored(id).date(), changeDeadline ? newDeadline : deadlines.value(id));
        }
        // Water was not selected, so whatever was chosen in the dialog must not reach it.
        QCOMPARE(Stored(12).importance(), int(Task::Normal));
    }

    // Tasks that agree show their common values; leaving them as they are writes nothing.
    void severalTasksShowWhatTheyShare()
    {
        CManyTasksDialog dialog;
        const Task a(QStringLiteral("a"), QString(), MakeDateTime(2024, 5, 10).value(), 1.0, Task::Low);
        const Task b(QStringLiteral("b"), QString(), MakeDateTime(2024, 5, 10).value(), 2.0, Task::Low);
        dialog.SetTasks({a, b});
        QCOMPARE(dialog.Importance(), int(Task::Low));
        // When the tasks agree there is no need for the "(leave unchanged)" entry, so the box
        // holds just the three priorities.
        QCOMPARE(dialog.ImportanceCombo()->count(), 3);
        QCOMPARE(dialog.DeadlineEdit()->date(), QDate(2024, 5, 10));
        // An empty result stands for "not changed". The common values are displayed, but they do
        // not count as chosen until the user picks something else.
        QVERIFY(!dialog.ChosenImportance());
        QVERIFY(!dialog.ChosenDeadline());
        dialog.ImportanceCombo()->setCurrentIndex(Task::High);
        QCOMPARE(dialog.ChosenImportance(), std::optional<int>(Task::High));
    }

    void deleteAsks_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("one, yes") << QList<int>{20} << true << "Are you sure you want to delete the task Paint?";
        QTest::newRow("one, no") << QList<int>{20} << false << "Are you sure you want to delete the task Paint?";
        // The recorded time goes with a task, so the question says how much: 1.5 h and 1 h.
        QTest::newRow("one with entries")
            << QList<int>{10} << true << "Are you sure you want to delete the task Dig and its 2 plan entries (2.5 h)?";
        QTest::newRow("two, no entries") << QList<int>{20, 30} << true << "Are you sure you want to delete 2 tasks?";
        QTest::newRow("three with entries")
            << QList<int>{10, 20, 30} << false
            << "Are you sure you want to delete 3 tasks and their 2 plan entries (2.5 h)?";
    }
    void deleteAsks()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        MakeView();
        // Set after MakeView, which is in time because the view asks its question when the key is
        // pressed.
        m_answer = answer;
        View().SelectTasks(ids);
        View().setFocus();
        QTest::keyClick(&View(), Qt::Key_Delete);
        // One question covers the whole selection, however many tasks are in it.
        QCOMPARE(m_questions, QStringList{question});
        // A yes removes as many rows as tasks were selected, for example 5 - 2 = 3. A no leaves
        // all five.
        QCOMPARE(View().Model()->rowCount(), answer ? 5 - ids.size() : 5);
        for (int id : ids) {
            QCOMPARE(RowOf(id) >= 0, !answer);
            QCOMPARE(HasTask(Doc().Data(), id), !answer);
        }
        QCOMPARE(m_prompts.errors, QStringList());
    }

    // Cut and Paste in the same plan move the tasks: same ID, status and plan entries. Until the
    // paste the cut task stays where it is, drawn dimmed; a second paste of the text is a copy.
    void cutThenPasteMovesTheTask()
    {
        MakeView();
        View().SelectTasks({10});
        View().ExecuteCommand(Cmd::Cut);
        // Cutting removes nothing yet, so there is nothing to confirm.
        QVERIFY(m_questions.isEmpty());
        // The clipboard holds the tasks as plan text, which is what a later paste can make copies
        // from.
        QVERIFY(GetClipboardText().startsWith("<ROOT>"));
        QVERIFY(RowOf(10) >= 0);
        QVERIFY(View().Model()->IsCut(10));
        QVERIFY(View().Model()->data(View().Model()->index(RowOf(10), 0), Qt::ForegroundRole).isValid());
        QVERIFY(!View().Model()->IsCut(12));

        // The current category is the target of the paste, so going to Shed is what turns it into
        // a move from Garden to Shed.
        Doc().ViewState().SetCurrentCategory(2);
        Doc().Notify(nullptr, Hint::CategorySelectionChanged);
        QVERIFY(View().IsCommandEnabled(Cmd::Paste));
        View().ExecuteCommand(Cmd::Paste);
        QTRY_COMPARE(Names(View().Model()), (QStringList{"Dig", "Paint"}));
        QCOMPARE(Doc().Read().GetTaskCategoryId(10), 2);
        QCOMPARE(Stored(10).status(), int(Task::InProgress));
        // Both plan entries must survive with their ids and still name task 10. Deleting the task
        // and adding it again would lose them.
        QVERIFY(HasEntry(Doc().Data(), 40));
        QVERIFY(HasEntry(Doc().Data(), 41));
        PlanEntry entry;
        Doc().Data().GetEntry(40, entry);
        QCOMPARE(entry.taskId(), 10);
        QVERIFY(!View().Model()->IsCut(10));

        // The first paste has used up the cut, so the same text now gives a second Dig with an id
        // of its own: 2 rows become 3.
        View().ExecuteCommand(Cmd::Paste);
        QTRY_COMPARE(View().Model()->rowCount(), 3);
        QCOMPARE(Names(View().Model()), (QStringList{"Dig", "Dig", "Paint"}));
        QCOMPARE(m_prompts.errors, QStringList());
    }

    // A copy never moves anything: each paste adds a new task with a new ID, New and without time.
    void copyThenPasteAddsCopies()
    {
        MakeView();
        Doc().ViewState().SetCurrentCategory(2);
        Doc().Notify(nullptr, Hint::CategorySelectionChanged);
        View().SelectTasks({20});
        // Cut first and then copied: the copy has to cancel the pending move, or the first paste
        // would move Paint instead of adding a task.
        View().ExecuteCommand(Cmd::Cut);
        View().ExecuteCommand(Cmd::Copy);
        QVERIFY(!View().Model()->IsCut(20));
        View().ExecuteCommand(Cmd::Paste);
        View().ExecuteCommand(Cmd::Paste);
        // Shed starts with Paint alone, and two pastes make it three.
        QTRY_COMPARE(View().Model()->rowCount(), 3);
        QCOMPARE(Names(View().Model()), (QStringList{"Paint", "Paint", "Paint"}));
        QCOMPARE(View().Model()->Tasks().first().status(), int(Task::New));
    }

    void completeToggles()
    {
        MakeView();
        View().SelectTasks({11});
        // Plant is completed in the plan, so the command shows as checked and running it reopens
        // the task.
        QCOMPARE(View().CommandCheck(Cmd::Complete), int(ICommandTarget::Checked));
        View().ExecuteCommand(Cmd::Complete);
        // A completed task that is reopened has been worked on: In progress, not New.
        QCOMPARE(Stored(11).status(), int(Task::InProgress));
        View().ExecuteCommand(Cmd::Complete);
        QCOMPARE(Stored(11).status(), int(Task::Completed));
    }

    void prioritySplitRebaseAndLocate()
    {
        MakeView();
        View().SelectTasks({12, 30});
        View().ExecuteCommand(Cmd::PriorityHigh);
        QCOMPARE(Stored(12).importance(), int(Task::High));
        QCOMPARE(Stored(30).importance(), int(Task::High));
        // Takes the present estimate as the original one: Water's 0.5 appears in a column that was
        // empty for it before.
        View().ExecuteCommand(Cmd::RebaseEstimate);
        QCOMPARE(Stored(12).originalEstimate(), 0.5);
        const TaskListModel *model = View().Model();
        QCOMPARE(model->data(model->index(RowOf(12), TaskListModel::OriginalEstimationColumn)).toString(),
                 QString("0.5"));

        struct Listener : IObserver
        {
            QList<int> hints;
            void update(ObserverRegistry *, int hint) override { hints << hint; }
        } listener;
        Doc().Registry().Attach(&listener);
        View().SelectTasks({12});
        View().ExecuteCommand(Cmd::LocateCategory);
        // The category's id itself is sent as the hint: 1 for Garden, and 0 for a task at the root
        // such as Call.
        QCOMPARE(listener.hints.last(), 1);
        View().SelectTasks({30});
        View().ExecuteCommand(Cmd::LocateCategory);
        QCOMPARE(listener.hints.last(), 0);
        View().ExecuteCommand(Cmd::Split);
        // Split makes a category for the task. Its id is above 2 because 1 and 2 are taken, and it
        // is announced as a hint in the same way as a located category.
        QVERIFY(listener.hints.last() > 2); // the new category
        QCOMPARE(Doc().Data().GetTaskCategoryId(30), listener.hints.last());
        // The registry keeps a plain pointer, so the local listener has to be taken out before it
        // goes out of scope.
        Doc().Registry().Detach(&listener);
    }

    void commandStatesFollowTheSelection_data()
    {
        // The column "single" stands for exactly one selected task and "any" for at least one. The
        // two groups of commands below are checked against them.
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("any");
        QTest::newRow("none") << QList<int>{} << false << false;
        QTest::newRow("one") << QList<int>{10} << true << true;
        QTest::newRow("two") << QList<int>{10, 12} << false << true;
    }
    void commandStatesFollowTheSelection()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, single);
        QFETCH(bool, any);
        MakeView();
        View().SelectTasks(ids);
        QVERIFY(View().IsCommandEnabled(Cmd::Add));
        QVERIFY(View().IsCommandEnabled(Cmd::SelectAll));
        for (int id : {Cmd::Edit, Cmd::Delete, Cmd::Cut, Cmd::Copy, Cmd::PriorityHigh, Cmd::RebaseEstimate})
            QCOMPARE(View().IsCommandEnabled(id), any);
        for (int id :
             {Cmd::TrackTime, Cmd::Split, Cmd::Recurring, Cmd::LocateCategory, Cmd::Complete, Cmd::AdjustStartTime})
            QCOMPARE(View().IsCommandEnabled(id), single);
        // Nothing is being tracked, so there is no stop time to adjust, whatever is selected.
        QVERIFY(!View().IsCommandEnabled(Cmd::AdjustStopTime));

        // The caller gets a menu of its own to delete. Here it is inspected without being opened.
        std::unique_ptr<QMenu> menu(View().CreateContextMenu());
        QStringList texts;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"&Add", "&Edit", "&Delete", "Priorit&y", "&Track time", "Cu&t", "&Copy", "&Paste",
                                     "Locate sc&hedule", "&Locate category", "&Recurring", "Rebase esti&mate", "&Split",
                                     "C&omplete"}));
        // Position 1 is Edit, one of the commands that work with one or more tasks.
        QCOMPARE(menu->actions().at(1)->isEnabled(), any);
    }

    void headerClicksSortBothWays()
    {
        MakeView();
        QHeaderView *header = View().header();
        // Clicks in the middle of a section, because a press near its edge would take hold of the
        // resize handle instead of sorting.
        auto click = [&](int column) {
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        };
        // Without a saved sort state the list starts by name, ascending, so the first click on the
        // name column turns it round.
        QCOMPARE(Names(View().Model()), (QStringList{"Call", "Dig", "Paint", "Plant", "Water"}));
        click(TaskListModel::NameColumn);
        QCOMPARE(Names(View().Model()), (QStringList{"Water", "Plant", "Paint", "Dig", "Call"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        click(TaskListModel::EstimationColumn);
        // The direction stays; equal estimations fall back to the name, descending too.
        QCOMPARE(Names(View().Model()), (QStringList{"Dig", "Paint", "Plant", "Water", "Call"}));
        click(TaskListModel::EstimationColumn);
        // The exact reverse of the order before. Call and Water both have 0.5 and have changed
        // places along with the rest.
        QCOMPARE(Names(View().Model()), (QStringList{"Call", "Water", "Plant", "Paint", "Dig"}));
        QCOMPARE(header->sortIndicatorSection(), int(TaskListModel::EstimationColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // The state is also in the options: field 1 is the Estimation column and direction 1 means
        // ascending.
        QCOMPARE(OptionsSettings::GetSortField(0), 1);
        QCOMPARE(OptionsSettings::GetSortDirection(0), 1);
    }

    void columnWidthsAreKept()
    {
        // A list of an earlier test saves its widths when it goes; this one starts with none.
        m_view.reset();
        // Cleared after the old view is gone, since a view writes its widths as it is destroyed
        // and would fill the store again.
        SettingsStore().clear();
        MakeView();
        QCOMPARE(View().header()->sectionSize(0), 260);
        QCOMPARE(View().header()->sectionSize(6), 100);
        // Without saved widths every title fits (none reads "Spent (hou"), in any language.
        const QFontMetrics metrics(View().header()->font());
        for (int column = 0; column < TaskListModel::ColumnCount; ++column) {
            const QString title = View().Model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(View().header()->sectionSize(column) > metrics.horizontalAdvance(title), qPrintable(title));
        }
        // The width is written when the view is destroyed on the next line, and the view made
        // after that has to read it back.
        View().header()->resizeSection(2, 123);
        m_view.reset();
        MakeView();
        QCOMPARE(View().header()->sectionSize(2), 123);
        // Each column has its own entry, with the column number at the end of the name.
        QCOMPARE(ProfileSettings::GetInteger("PaneState", "ColTasksList_2", 0), 123);
    }

    void renamesInPlace()
    {
        MakeView();
        View().SelectTasks({12});
        View().setFocus();
        const QModelIndex index = View().Model()->index(RowOf(12), 0);
        View().edit(index);
        auto *editor = View().viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Selects the old name so that the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "Water roses");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits once the key event is over.
        QTRY_COMPARE(Stored(12).name(), QString("Water roses"));
        // The model does not store an edited name itself. The new text can appear here only after
        // the document has taken it and the row has been refreshed.
        QCOMPARE(View().Model()->data(View().Model()->index(RowOf(12), 0)).toString(), QString("Water roses"));
    }

    void tracksTimeTickByTick()
    {
        MakeView();
        // Overlapping entries are switched off here, while trackingStartMeetsTheDay tries both
        // settings.
        OptionsSettings::SetAllowSimultaneous(0);
        View().SelectTasks({12});
        QVERIFY(View().IsCommandEnabled(Cmd::TrackTime));
        QCOMPARE(View().CommandCheck(Cmd::TrackTime), int(ICommandTarget::Unchecked));
        View().ExecuteCommand(Cmd::TrackTime);
        QVERIFY(Doc().ViewState().IsTracking());
        QVERIFY(View().IsTrackingClockRunning());
        QCOMPARE(View().CommandCheck(Cmd::TrackTime), int(ICommandTarget::Checked));
        QVERIFY(View().IsCommandEnabled(Cmd::AdjustStopTime));
        // Tracking writes into a plan entry, and its id is kept in the view state. The ticks and
        // the stop below must go on working on this same entry.
        const int entryId = Doc().ViewState().TrackedEntry();
        QVERIFY(entryId > 0);
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(entryId, entry));
        QCOMPARE(FormatTimeText(entry.start()), QString("10:00"));
        // The entry starts with no length, from 10:00 to 10:00, and grows by the ticks.
        QCOMPARE(entry.end(), entry.start());
        // The entry is marked as fixed, which must also be found in the saved plan as FIXEDTIME 1.
        QVERIFY(entry.isFixed());
        // The list rebuilt on the start: the task is in progress now.
        QCOMPARE(View().Model()->TaskAt(RowOf(12))->status(), int(Task::InProgress));

        double previousEnd = entry.end();
        for (int tick = 1; tick <= 4; ++tick) {
            // Four ticks at 10:15, 10:30, 10:45 and 11:00. The tick is called by hand, so the test
            // does not have to wait for the timer.
            Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)).addSecs(15 * 60 * tick));
            View().OnTrackingTick();
            QVERIFY(Doc().Read().GetEntry(entryId, entry));
            QVERIFY(entry.end() > previousEnd);
            previousEnd = entry.end();
            QVERIFY(View().IsTrackingClockRunning());
        }
        QCOMPARE(FormatTimeText(entry.end()), QString("11:00"));

        // Twenty minutes after the last tick. Stopping has to write the time of the stop itself,
        // or those minutes would be lost: 10:00 to 11:20 is 80 minutes, about 1.33 hours.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(11, 20)));
        View().ExecuteCommand(Cmd::TrackTime);
        QVERIFY(!Doc().ViewState().IsTracking());
        QVERIFY(!View().IsTrackingClockRunning());
        QVERIFY(Doc().Read().GetEntry(entryId, entry));
        QCOMPARE(FormatTimeText(entry.end()), QString("11:20"));
        // The list rebuilt on the stop with the hours spent.
        QVERIFY(qAbs(View().Model()->TaskAt(RowOf(12))->spentHours() - 80.0 / 60.0) < 0.01);

        QVERIFY(Doc().OnSaveDocument(PlanPath()));
        const QString saved = SavedText();
        // The day is located first and the entry's id is searched from there on, so equal numbers
        // earlier in the text cannot match.
        const qsizetype day = saved.indexOf(QStringLiteral("DATE=\"2024-05-08\""));
        QVERIFY(day > 0);
        const qsizetype at = saved.indexOf(QStringLiteral("ID=\"%1\"").arg(entryId), day);
        QVERIFY(at > day);
        // Cuts out the element around the id, from the nearest "<" before it to the next ">". The
        // attributes can then be checked one by one, in whatever order they are written.
        const QString element =
            saved.mid(saved.lastIndexOf('<', at), saved.indexOf('>', at) - saved.lastIndexOf('<', at));
        QVERIFY2(element.contains("TASKID=\"12\""), qPrintable(element));
        QVERIFY2(element.contains("STARTTIME=\"10:00\""), qPrintable(element));
        QVERIFY2(element.contains("ENDTIME=\"11:20\""), qPrintable(element));
        QVERIFY2(element.contains("FIXEDTIME=\"1\""), qPrintable(element));
    }

    void theCalendarHearsTheCurrentRow()
    {
        MakeView();
        QList<int> heard;
        View().SetHighlightSink([&heard](int position) { heard << position; });
        // Setting the sink reports the position at once, so the receiver needs no separate
        // question. Zero means that there is no current row.
        QCOMPARE(heard, QList<int>{0});
        View().SelectTasks({12, 30}); // Water is row 4, Call row 0
        // Positions are row numbers plus one: Call in row 0 is heard as 1, and Water in row 4 as 5
        // further down.
        QCOMPARE(heard.last(), 1);
        View().SelectTasks({12});
        QCOMPARE(heard.last(), 5);
        View().SelectTasks({});
        QCOMPARE(heard.last(), 0);
    }

    void dragsCarryTheSelectedTasks()
    {
        MakeView();
        View().SelectTasks({30, 12, 10});
        std::unique_ptr<QMimeData> data(View().SelectionDragData());
        const QByteArray block = data->data(ClipboardMimeType());
        // Eight bytes come before the ids and each id takes four, so three tasks make 8 + 12 = 20
        // bytes.
        QCOMPARE(block.size(), 8 + 4 * 3);
        int kind = 0;
        QList<int> ids;
        QVERIFY(DragBlock::Decode(block, kind, ids));
        QCOMPARE(kind, int(DragBlock::Tasks));
        // List order (sorted by name): Call, Dig, Water.
        QCOMPARE(ids, (QList<int>{30, 10, 12}));
        // One byte short no longer fits this layout, and the block must be refused instead of
        // giving two ids or a broken third one.
        QVERIFY(!DragBlock::Decode(block.left(block.size() - 1), kind, ids));
    }

    void dropsUnscheduleEntriesOnly()
    {
        MakeView();
        std::unique_ptr<QMimeData> entries(DragBlock::MakeMimeData(DragBlock::PlanEntries, {41}));
        std::unique_ptr<QMimeData> tasks(DragBlock::MakeMimeData(DragBlock::Tasks, {12}));
        // Not started by this program: refused.
        QVERIFY(!View().CanAcceptDrop(entries.get()));
        // Stands in for a drag begun in this program. The flag is shared by the whole program, so
        // it has to be set back before the test ends.
        DragBlock::SetInternalDragRunning(true);
        QVERIFY(!View().CanAcceptDrop(tasks.get()));
        QVERIFY(View().CanAcceptDrop(entries.get()));
        // Dropping tasks on the list is refused here as well as in CanAcceptDrop, so a caller that
        // did not ask first changes nothing.
        QVERIFY(!View().DropData(tasks.get()));
        QVERIFY(View().DropData(entries.get()));
        DragBlock::SetInternalDragRunning(false);
        // The dropped entry is deleted from the plan, while the task's other entry and the tasks
        // themselves stay.
        QVERIFY(!HasEntry(Doc().Data(), 41));
        QVERIFY(HasEntry(Doc().Data(), 40));
        // The list rebuilt: Dig has no planned hours left.
        QCOMPARE(View().Model()->TaskAt(RowOf(10))->plannedHours(), 0.0);
        QVERIFY(HasTask(Doc().Data(), 12));
    }

    void trackingStartMeetsTheDay_data()
    {
        QTest::addColumn<int>("prolong");
        QTest::addColumn<int>("simultaneous");
        QTest::addColumn<bool>("selectEarlier");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        // Today holds 09:00-09:30 and 10:00-11:00; tracking starts at 10:15.
        QTest::newRow("overlap is cut") << 0 << 0 << false << "09:00-09:30"
                                        << "10:00-10:15";
        // With simultaneous entries allowed, the running entry from 10:00 to 11:00 keeps its full
        // length beside the new one that begins at 10:15.
        QTest::newRow("simultaneous keeps it") << 0 << 1 << false << "09:00-09:30"
                                               << "10:00-11:00";
        QTest::newRow("prolong needs the previous entry selected") << 1 << 1 << false << "09:00-09:30"
                                                                   << "10:00-11:00";
        // The entry right before the new one is 10:00-11:00, not the selected one.
        QTest::newRow("prolong only the entry right before") << 1 << 1 << true << "09:00-09:30"
                                                             << "10:00-11:00";
    }
    void trackingStartMeetsTheDay()
    {
        QFETCH(int, prolong);
        QFETCH(int, simultaneous);
        QFETCH(bool, selectEarlier);
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        MakeView();
        OptionsSettings::SetProlongPrevious(prolong);
        OptionsSettings::SetAllowSimultaneous(simultaneous);
        // Entries are added under the number of their day, with start and end as fractions of a
        // day: 9.5 / 24 is 09:30.
        const double today = MakeDateTime(2024, 5, 8).value();
        PlanEntry first(30, 9.0 / 24, 9.5 / 24, QString(), "Call", 0, 0);
        PlanEntry second(20, 10.0 / 24, 11.0 / 24, QString(), "Paint", 0, 0);
        Doc().Edits().AddEntry(today, first, false);
        Doc().Edits().AddEntry(today, second, false);
        if (selectEarlier)
            Doc().ViewState().SetSelectedEntry(first.id());
        // Moved after the two entries are in place and before the command, since the start time of
        // the tracking is taken from the clock.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 15)));
        View().SelectTasks({12});
        View().ExecuteCommand(Cmd::TrackTime);
        auto span = [this](int id) -> QString {
            PlanEntry entry;
            Doc().Read().GetEntry(id, entry);
            return FormatTimeText(entry.start()) + "-" + FormatTimeText(entry.end());
        };
        QCOMPARE(span(first.id()), earlier);
        QCOMPARE(span(second.id()), later);
        // The new entry starts at the pinned time with no length, in all four cases.
        QCOMPARE(span(Doc().ViewState().TrackedEntry()), QString("10:15-10:15"));
        // The command stops the tracking again, so the case does not end with a running clock.
        View().ExecuteCommand(Cmd::TrackTime);
    }

    void trackingProlongsTheSelectedPreviousEntry()
    {
        MakeView();
        OptionsSettings::SetProlongPrevious(1);
        const double today = MakeDateTime(2024, 5, 8).value();
        PlanEntry first(30, 9.0 / 24, 9.5 / 24, QString(), "Call", 0, 0);
        Doc().Edits().AddEntry(today, first, false);
        // Prolonging depends on this: the entry right before the new one must also be the selected
        // one.
        Doc().ViewState().SetSelectedEntry(first.id());
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(9, 45)));
        View().SelectTasks({12});
        // This command starts the tracking too. The gap from 09:30 to 09:45 is closed by moving
        // the end of the earlier entry, and its start is left alone.
        View().ExecuteCommand(Cmd::AdjustStartTime);
        QVERIFY(Doc().ViewState().IsTracking());
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(first.id(), entry));
        QCOMPARE(FormatTimeText(entry.end()), QString("09:45"));
        QVERIFY(View().IsCommandEnabled(Cmd::AdjustStopTime));
        // While tracking runs, just the stop side is offered, and the command after this brings it
        // to an end.
        QVERIFY(!View().IsCommandEnabled(Cmd::AdjustStartTime));
        View().ExecuteCommand(Cmd::AdjustStopTime);
        QVERIFY(!Doc().ViewState().IsTracking());
    }

    void descriptionTipText()
    {
        MakeView();
        const QRect dig = View().visualRect(View().Model()->index(RowOf(10), 1));
        QCOMPARE(View().TipText(dig.center()), QString("Both beds"));
        const QRect call = View().visualRect(View().Model()->index(RowOf(30), 1));
        QCOMPARE(View().TipText(call.center()), QString());
        // Two pixels above the lower edge there is no row, as five rows do not fill a view 400
        // pixels high. A point without a row must give an empty text.
        QCOMPARE(View().TipText(QPoint(5, View().viewport()->height() - 2)), QString());
    }
};

ZENTORA_TEST_MAIN(TaskListViewTest)
#include "task_list_view_test.moc"
