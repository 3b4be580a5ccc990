/*
 * Runs the task list inside a real main frame and checks that keys, routed commands and tracking
 * texts travel between the two. InitEach opens a plan of two tasks, builds the frame around the
 * document, hands it a list view and then sends a Refresh notice to fill the rows. The tests act
 * through the frame's commands, or through keys and mouse moves sent to the view, and compare the
 * model's rows, the document and the texts of the frame. Frame and view work on one document, with
 * its view state and its observer registry, so the tests depend on the wiring done in InitEach.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/tray/tray_icon.h"
#include "foundation/clock.h"
#include "foundation/display_forms.h"
#include "model/data_manager.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"
#include "views/yellow_tip/yellow_tip.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Dig has a description and Water has none, which gives the tip test its two outcomes. The tests
// address the tasks by the ids 10 and 12, and the expected row counts (2, then 1 after a deletion)
// come from here.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="4.0"><DESCRIPTION>Both beds by the fence</DESCRIPTION></TASK>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-12" ESTIMATION="0.5"/>
  </CATEGORY>
</ROOT>)";

} // namespace

// The task list in its place: the frame's middle, reached by the frame's accelerators and routing,
// and the description tip over its rows.
class TaskListFrameTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CMainFrame> m_frame;
    CZentoraView *m_view = nullptr;

    void InitEach() override
    {
        // Set before the frame exists and lifted after it is gone, so the setting holds for the
        // frame's whole life. The tooltip text can still be read through Tray().
        CTrayIcon::ForceAvailability(false);
        QVERIFY(OpenPlan(kPlan));
        m_frame = std::make_unique<CMainFrame>();
        m_frame->SetDocument(m_doc.get());
        m_frame->SetDocumentTarget(m_doc.get());
        m_doc->SetFrame(m_frame.get());
        // Held by a plain pointer because the frame takes the view as its central widget, and
        // QMainWindow deletes that widget together with itself.
        m_view = new CZentoraView(Doc());
        // Answers yes to each question at once, so the Delete key removes the task without a
        // message box that would block the test.
        m_view->SetQuestion([](QWidget *, const QString &) { return true; });
        m_frame->SetTaskListView(m_view);
        m_frame->SetRegistry(&Doc().Registry());
        Doc().Registry().Attach(m_view);
        m_frame->resize(1000, 600);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        m_view->setFocus();
        Doc().Notify(nullptr, Hint::Refresh);
    }
    void CleanupEach() override
    {
        // Destroying the frame destroys the view too, so m_view points to nothing from here on and
        // is cleared next.
        m_frame.reset();
        m_view = nullptr;
        CTrayIcon::ForceAvailability(std::nullopt);
    }

private Q_SLOTS:
    void isTheCentralWidgetAndTheActiveView()
    {
        QCOMPARE(m_frame->centralWidget(), static_cast<QWidget *>(m_view));
        QCOMPARE(m_frame->TaskListView(), static_cast<QWidget *>(m_view));
        // Retried, because focus and activation reach the program through the event loop and may
        // come later than InitEach.
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_view));
        QCOMPARE(m_view->Model()->rowCount(), 2);
    }

    // While a task is tracked the status bar and the tray tooltip say which and for how long, and
    // its Spent grows with each tick of the tracking clock.
    void trackingIsShownAndSpentGrows()
    {
        m_view->SetTrackingSink([this](const QString &text) { m_frame->SetTrackingText(text); });
        m_view->SelectTasks({12});
        QVERIFY(m_frame->ExecuteRouted(Cmd::TrackTime));
        QCOMPARE(m_frame->TrackingText(), QStringLiteral("Tracking Water for 0:00"));
        QVERIFY(m_frame->Tray()->ToolTip().endsWith(QStringLiteral("\nTracking Water for 0:00")));
        const int row = m_view->Model()->RowOfTask(12);
        const QModelIndex spent = m_view->Model()->index(row, TaskListModel::SpentColumn);
        QCOMPARE(spent.data().toString(), QStringLiteral("0"));

        // Moves the pinned time and calls the tick by hand instead of waiting for the timer. The
        // text went from 0:00 to 0:15, so tracking began at 10:00.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 15)));
        m_view->OnTrackingTick();
        QCOMPARE(m_frame->TrackingText(), QStringLiteral("Tracking Water for 0:15"));
        // A quarter of an hour, rounded as every hours figure of the program is.
        QCOMPARE(m_view->Model()->index(row, TaskListModel::SpentColumn).data().toString(), FormatDisplayHours(0.25));

        // The same command stops the tracking when it is already running. That must empty the
        // frame's text and take the line out of the tray tooltip.
        QVERIFY(m_frame->ExecuteRouted(Cmd::TrackTime));
        QCOMPARE(m_frame->TrackingText(), QString());
        QVERIFY(!m_frame->Tray()->ToolTip().contains(QStringLiteral("Tracking")));
    }

    void frameCommandsReachTheList()
    {
        m_view->SelectTasks({12});
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::Delete)->isEnabled());
        QVERIFY(m_frame->Action(Cmd::TrackTime)->isEnabled());
        QVERIFY(!m_frame->Action(Cmd::TrackTime)->isChecked());
        QVERIFY(m_frame->ExecuteRouted(Cmd::TrackTime));
        QVERIFY(Doc().ViewState().IsTracking());
        QVERIFY(m_frame->Action(Cmd::TrackTime)->isChecked());
        QVERIFY(m_frame->ExecuteRouted(Cmd::TrackTime));
        QVERIFY(!Doc().ViewState().IsTracking());

        // The frame's Delete key, with the list focused.
        QTest::keyClick(m_view, Qt::Key_Delete);
        QCOMPARE(m_view->Model()->rowCount(), 1);
        QVERIFY(!HasTask(Doc().Data(), 12));
    }

    void adjustKeysStartAndStopTracking()
    {
        m_view->SelectTasks({10});
        m_frame->UpdateCommandUi(); // as the idle update does
        // Ctrl+M starts and Ctrl+G stops. The command states are not refreshed between the two
        // keys, so starting must itself leave the stop key usable.
        QTest::keyClick(m_view, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Doc().ViewState().IsTracking());
        QVERIFY(m_view->IsTrackingClockRunning());
        QTest::keyClick(m_view, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!Doc().ViewState().IsTracking());
        QVERIFY(!m_view->IsTrackingClockRunning());
    }

    void keysBelongToTheNameEditorWhileItIsOpen()
    {
        m_view->SelectTasks({10});
        m_view->edit(m_view->Model()->index(m_view->Model()->RowOfTask(10), 0));
        // An item view opens its in-place editor as a child of the viewport, so that is where to
        // look for it.
        auto *editor = m_view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setFocus();
        // With the cursor before the first letter, Delete turns "Dig" into "ig"; at the end of the
        // text it would remove nothing.
        editor->setCursorPosition(0);
        // Delete removes a character, not the task; Enter ends the edit, it does not open the card.
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString("ig"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_view->Model()->Tasks().at(m_view->Model()->RowOfTask(10)).name(), QString("ig"));
        QVERIFY(HasTask(Doc().Data(), 10));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void descriptionTipShowsAfterRestingAndHides()
    {
        CYellowTip *tip = m_view->Tip();
        QVERIFY(tip);
        const QRect row = m_view->visualRect(m_view->Model()->index(m_view->Model()->RowOfTask(10), 1));
        // A hand-made move event sent straight to the viewport starts the rest timer without
        // touching the real pointer.
        QMouseEvent move(QEvent::MouseMove, row.center(), m_view->viewport()->mapToGlobal(row.center()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &move);
        QVERIFY(tip->IsRestTimerActive());
        QVERIFY(!tip->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 2000);
        QCOMPARE(tip->text(), QString("Both beds by the fence"));
        // Below the pointer.
        QVERIFY(tip->geometry().top() >= m_view->viewport()->mapToGlobal(row.center()).y());
        QTest::keyClick(m_view, Qt::Key_A);
        QVERIFY(!tip->isVisible());

        // A task without a description shows nothing.
        const QRect water = m_view->visualRect(m_view->Model()->index(m_view->Model()->RowOfTask(12), 1));
        QMouseEvent second(QEvent::MouseMove, water.center(), m_view->viewport()->mapToGlobal(water.center()),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &second);
        // Skips the rest delay and asks for the tip directly, so that its absence is due to the
        // missing description and not to a timer that has yet to fire.
        tip->ShowForLastPosition();
        QVERIFY(!tip->isVisible());
    }
};

ZENTORA_TEST_MAIN(TaskListFrameTest)
#include "task_list_frame_test.moc"
