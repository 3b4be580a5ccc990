/*
 * Runs the main frame with a task list and a daily plan pane on one document and checks which pane
 * a frame command ends up in. For each test the setup builds the frame, gives it the document and
 * both panes, attaches the panes to the observer registry and only then announces the loaded plan.
 * The tests move the focus or the selection, run a command through the frame or a toolbar action,
 * and read the outcome from the models, the registry or the document. Focus and pane contents can
 * settle through the event loop, which is why many checks poll.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/clipboard/drag_block.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/tray/tray_icon.h"
#include "foundation/date_value.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/daily_plan/day_list_model.h"
#include "views/dialogs/plan_dialog.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

namespace {

// Dig has one entry, 40, on 8 May, and Water has none. The tests count on both: Water is the task
// still to be planned and the one that cannot be located.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="4.0"/>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-12" ESTIMATION="0.5"/>
  </CATEGORY>
  <DAILY>
    <DAY DATE="2024-05-08"><PLANENTRY ID="40" TASKID="10" STARTTIME="09:00" ENDTIME="10:30" FIXEDTIME="0"/></DAY>
  </DAILY>
</ROOT>)";

// Gives the day as the plain double that ShownDay returns, so the two compare directly.
double Day(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

} // namespace

// The daily plan in its pane: the frame's day commands reach it from any pane, the task list's
// selection is what Add plans, the pane cycle reaches its list and its date, and its toolbar follows
// the command states.
class DailyPlanFrameTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CMainFrame> m_frame;
    // Neither pane is deleted here. The frame takes them in InitEach, and CleanupEach only clears
    // the pointers once the frame is gone.
    CZentoraView *m_taskList = nullptr;
    CDailyPlanView *m_daily = nullptr;

    void InitEach() override
    {
        // Comes before the frame is built, so the outcome does not depend on whether the desktop
        // has a tray. CleanupEach lifts the override with nullopt.
        CTrayIcon::ForceAvailability(false);
        QVERIFY(OpenPlan(kPlan));
        Doc().ViewState().Recount();
        m_frame = std::make_unique<CMainFrame>();
        m_frame->SetDocument(m_doc.get());
        m_frame->SetDocumentTarget(m_doc.get());
        m_doc->SetFrame(m_frame.get());
        m_taskList = new CZentoraView(Doc());
        m_frame->SetTaskListView(m_taskList);
        m_daily = new CDailyPlanView(Doc());
        m_frame->DailyBar()->SetView(m_daily);
        // The list comes before the date, which is the order the pane cycle test expects.
        m_frame->DailyBar()->SetFocusTargets(m_daily->List(), m_daily->DateControl());
        m_frame->SetRegistry(&Doc().Registry());
        Doc().Registry().Attach(m_taskList);
        Doc().Registry().Attach(m_daily);
        m_frame->resize(1200, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        // The tests start from the task list, so a command that reaches the daily plan had to be
        // routed there.
        m_taskList->setFocus();
        // Sent after both panes are attached, because a view attached later would miss it.
        Doc().Notify(nullptr, Hint::PlanLoaded);
        QTRY_COMPARE(m_taskList->Model()->rowCount(), 2);
    }
    void CleanupEach() override
    {
        m_frame.reset();
        m_taskList = nullptr;
        m_daily = nullptr;
        CTrayIcon::ForceAvailability(std::nullopt);
        // The drag flag is static and outlives the frame, so it is put back for the next test.
        DragBlock::SetInternalDragRunning(false);
    }

private Q_SLOTS:
    void showsThePlanWhenItIsLoaded()
    {
        QCOMPARE(m_frame->DailyBar()->View(), static_cast<QWidget *>(m_daily));
        QCOMPARE(m_daily->Model()->rowCount(), 1);
    }

    void dayCommandsReachThePaneFromTheTaskList()
    {
        // Without this wait the daily plan might be the active pane itself, and the test would say
        // nothing about routing.
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_taskList));
        QVERIFY(m_frame->ExecuteRouted(Cmd::DayNext));
        QCOMPARE(m_daily->ShownDay(), Day(2024, 5, 9));
        // The action states are refreshed before each look at them: rescheduling is off on 9 May
        // and on again back on 8 May.
        m_frame->UpdateCommandUi();
        QVERIFY(!m_frame->Action(Cmd::RescheduleTomorrow)->isEnabled());
        // The way back goes through the keyboard shortcut instead of ExecuteRouted, so the frame's
        // key binding is covered too.
        QTest::keySequence(m_frame.get(), QKeySequence(QStringLiteral("Ctrl+W")));
        QCOMPARE(m_daily->ShownDay(), Day(2024, 5, 8));
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::RescheduleTomorrow)->isEnabled());
    }

    void theActivePaneAnswersTheItemCommands()
    {
        m_daily->List()->setFocus();
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_daily));
        m_daily->SelectEntries({40});
        QCOMPARE(Doc().ViewState().SelectedEntry(), 40);
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::Delete)->isEnabled());
        QVERIFY(m_frame->Action(Cmd::Complete)->isEnabled());
        QVERIFY(!m_frame->Action(Cmd::Complete)->isChecked());
        QVERIFY(m_frame->ExecuteRouted(Cmd::Complete));
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(40, entry));
        QVERIFY(entry.isCompleted());
        // The task list hears of it.
        QTRY_COMPARE(m_taskList->Model()->TaskAt(m_taskList->Model()->RowOfTask(10))->status(), int(Task::Completed));
    }

    void addPlansTheTaskSelectedInTheList()
    {
        m_taskList->SelectTasks({12});
        m_daily->List()->setFocus();
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_daily));
        // Add opens a modal dialog and does not return until it closes, so the answer has to be
        // prepared first. The timer ticks inside the dialog's own event loop, stops at the first
        // match, notes the proposed task and accepts.
        int chosen = 0;
        auto *poll = new QTimer(m_frame.get());
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, poll, [poll, &chosen] {
            if (auto *dialog = qobject_cast<CPlanDialog *>(QApplication::activeModalWidget())) {
                poll->stop();
                chosen = dialog->TaskId();
                dialog->accept();
            }
        });
        poll->start();
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::Add)->isEnabled());
        QVERIFY(m_frame->ExecuteRouted(Cmd::Add));
        // The daily plan has the focus, yet the proposed task is the one selected in the other
        // pane.
        QCOMPARE(chosen, 12);
        QCOMPARE(m_daily->Model()->rowCount(), 2);
        // The new entry's id is not known beforehand, so it is found through the view's current
        // entry.
        QCOMPARE(m_daily->Model()->EntryAt(m_daily->Model()->RowOfEntry(m_daily->CurrentEntryId()))->taskId(), 12);
    }

    void locateScheduleFromTheTaskListShowsTheEntry()
    {
        // Starts on another day, so that arriving at 8 May can only come from the command.
        m_daily->SetShownDay(Day(2024, 5, 1));
        m_taskList->SelectTasks({10});
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_taskList));
        QVERIFY(m_frame->ExecuteRouted(Cmd::LocateSchedule));
        QCOMPARE(m_daily->ShownDay(), Day(2024, 5, 8));
        QCOMPARE(m_daily->SelectedEntryIds(), QList<int>{40});
        // The daily plan took the focus. A task without entries changes nothing.
        QCOMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_daily));
        m_daily->SetShownDay(Day(2024, 5, 1));
        m_taskList->setFocus();
        m_taskList->SelectTasks({12});
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_taskList));
        // The command still counts as handled when the task has no entry to show.
        QVERIFY(m_frame->ExecuteRouted(Cmd::LocateSchedule));
        QCOMPARE(m_daily->ShownDay(), Day(2024, 5, 1));
    }

    void paneCycleReachesTheListAndTheDate()
    {
        m_taskList->setFocus();
        QTRY_VERIFY(m_taskList->hasFocus());
        // Three steps make two moves, since the first one ends on the task list, which had the
        // focus already.
        QVERIFY(m_frame->ExecuteRouted(Cmd::PaneCycle)); // the task list
        QVERIFY(m_frame->ExecuteRouted(Cmd::PaneCycle));
        QTRY_VERIFY(m_daily->List()->hasFocus());
        QVERIFY(m_frame->ExecuteRouted(Cmd::PaneCycle));
        QTRY_VERIFY(m_daily->DateControl()->hasFocus());
        // The date control is not a view of its own: with the focus there, the daily plan is the
        // active one.
        QCOMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_daily));
    }

    void toolbarFollowsTheCommandStates()
    {
        QAction *stop = nullptr;
        QAction *next = nullptr;
        // The toolbar's actions carry their command id as data, which identifies them without
        // relying on position or text.
        for (QAction *action : m_daily->ToolBar()->actions()) {
            if (action->data().toInt() == Cmd::AdjustStopTime)
                stop = action;
            if (action->data().toInt() == Cmd::DayNext)
                next = action;
        }
        QVERIFY(stop && next);
        QVERIFY(!next->toolTip().isEmpty());
        // UpdateCommandUi is not called here. The button's state arrives through the event loop,
        // so both checks wait for it.
        QTRY_VERIFY(!stop->isEnabled());
        m_daily->SelectEntries({40});
        QTRY_VERIFY(stop->isEnabled());
        next->trigger();
        QCOMPARE(m_daily->ShownDay(), Day(2024, 5, 9));
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
ZENTORA_TEST_MAIN(DailyPlanFrameTest)
#include "daily_plan_frame_test.moc"
