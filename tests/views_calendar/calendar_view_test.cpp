// The deadlines calendar as the user drives it: boxes at their deadlines and last-worked days,
// dragging a deadline, turning days into days off and back, the highlight to and from the task
// list, the keyboard and what a screen reader finds.

#include "calendar_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/startup/zentora_app.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "views/calendar/calendar_view.h"
#include "views/calendar/task_rows.h"
#include "views/moods/mood_list_ctrl.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {

// Today is Wednesday 2024-05-08. Rows in the task list's order: 1 Water (no deadline, so today),
// 2 Plant (completed, last worked on Monday 05-06), 3 Dig (Friday 05-10). The span starts at the
// earliest entry day, Monday 05-06.
const char *kGarden = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-09" ESTIMATION="1.0"/>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY><DAY DATE="2024-05-06"><PLANENTRY ID="4" TASKID="11" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
</ROOT>)";

// Gives midnight of a date as a day number, so whole days can be added to it: D(2024, 5, 6) + 1 is
// Tuesday 05-07.
double D(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

// The task list's side, recording what the calendar asks of it. While it selects, it reports its
// new highlight back, as the task list does.
class FakeTaskRows : public ITaskRows
{
public:
    // A row number in the calendar is a position in this list counted from 1. The list is a copy,
    // so a test that edits a task has to fill it again before sending a notice.
    QList<Task> rows;
    QList<int> selected;
    // Not owned, and left null by tests that do not need the report back.
    CCalendarView *view = nullptr;
    QList<Task> TaskRows() const override { return rows; }
    // Row 0 means that nothing is selected and is reported back as 0. A real row is reported as
    // 99, a number that no plan here has, so a calendar that wrongly took the report would show 99
    // as its highlight.
    void SelectOnlyRow(int row) override
    {
        selected.append(row);
        if (view)
            view->HighlightItem(row == 0 ? 0 : 99);
    }
};

} // namespace

// The view under test reads and edits the document held by the plan fixture, and the tests compare
// both sides. Qt Test runs init and cleanup around each data row, so a plan edited in one row is
// not carried into the next.
class CalendarViewTest : public QObject
{
    Q_OBJECT

    PlanViewFixture m_plan;
    // Declared after the fixture so that it is destroyed first; the view points at the fixture's
    // document.
    std::unique_ptr<CCalendarView> m_view;

    // The reference stays good until cleanup or until the view is replaced. Failures end the run
    // through qFatal because QVERIFY contains a plain return, which a function returning a
    // reference cannot use.
    CCalendarView &ShowCalendar(const char *plan, int category = 1, QSize size = QSize(900, 220))
    {
        if (!m_plan.Open(plan, category))
            qFatal("plan did not open");
        m_view = std::make_unique<CCalendarView>();
        m_view->SetDocument(&m_plan.Doc());
        m_view->resize(size);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            qFatal("not exposed");
        // Sent after the view is shown, since a hidden calendar does not act on notices until it
        // is shown again.
        m_plan.Doc().Notify(nullptr, Hint::TaskListRebuilt);
        return *m_view;
    }

    // The centre of a row's box in the band, in viewport coordinates.
    QPoint BoxCentre(PlanItemsMan::Band band, int dayIndex, int box = 0) const
    {
        // The layout functions work in canvas coordinates. Taking off the scroll offset gives the
        // viewport point that mouse events need.
        const QRect rect = CalendarImage::BoxRect(CalendarImage::CellRect(band, dayIndex), box);
        return rect.center() - m_view->ScrollOffset();
    }

    // Opens the context menu (by mouse at a point, or by keyboard when the point is null), checks
    // the Holiday item's state and chooses it.
    bool ChooseHoliday(const QPoint &at, bool *wasChecked)
    {
        // Stays false if no menu opens or its first item is another one, so the caller's QVERIFY
        // fails.
        bool seen = false;
        // Queued before the event is sent, because the menu runs its own event loop inside
        // sendEvent and nothing after that call runs until the menu closes. The lambda refers to
        // locals of this function, so it has to run before the function returns.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || menu->actions().isEmpty())
                return;
            QAction *holiday = menu->actions().first();
            // The text and the check mark are read before Return is pressed, as choosing the item
            // changes the day and closes the menu. The ampersand marks the shortcut letter and is
            // part of the text.
            seen = holiday->text() == QStringLiteral("&Holiday");
            *wasChecked = holiday->isChecked();
            menu->setActiveAction(holiday);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // A null point is (0, 0), so that corner cannot be tried with the mouse. The keyboard
        // event goes to the view, which has the focus, while the mouse event goes to the viewport
        // under the pointer.
        if (at.isNull()) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(m_view.get(), &event);
        } else {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(m_view->viewport(), &event);
        }
        return seen;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_plan.InitTestCase()); }
    void init() { m_plan.Init(); }
    void cleanup()
    {
        // The view has to go before the document that it points at.
        m_view.reset();
        m_plan.Cleanup();
    }

    void placesTasksAtDeadlinesAndLastWorkedDays()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        const CalendarImage &image = view.Image();
        QCOMPARE(image.FirstDay(), D(2024, 5, 6));
        // Day indexes count from the first day, so index 2 is 05-08, 3 is 05-09 and 4 is 05-10.
        QCOMPARE(image.LastDay(), D(2024, 5, 6) + 42);
        // This comes to 2650 by 172 pixels, far wider than the 900 pixel view, which therefore
        // scrolls sideways.
        QCOMPARE(view.CanvasSize(), QSize(60 * 42 + 130, 172));
        QCOMPARE(image.Cell(PlanItemsMan::PlanBand, 2), QList<int>{1}); // no deadline: today
        QCOMPARE(image.Cell(PlanItemsMan::PlanBand, 3), QList<int>{2});
        QCOMPARE(image.Cell(PlanItemsMan::PlanBand, 4), QList<int>{3});
        // Plant has a box in each band: one at its deadline, 05-09, and one here on 05-06, the day
        // of its plan entry.
        QCOMPARE(image.Cell(PlanItemsMan::RealityBand, 0), QList<int>{2});
        QCOMPARE(image.CategoryDeadline(), D(2024, 5, 20));
        QCOMPARE(image.ItemAt(PlanItemsMan::PlanBand, BoxCentre(PlanItemsMan::PlanBand, 4)), 3);
        SaveShot(view, QStringLiteral("calendar-garden"));
    }

    void rootCategoryShowsNoDeadlineMarker()
    {
        CCalendarView &view = ShowCalendar(kGarden, 0);
        // The plan still gives Garden a deadline of 05-20, but with category 0 current it is not
        // taken, and 0.0 stands for none.
        QCOMPARE(view.Image().CategoryDeadline(), 0.0);
    }

    void ninthBoxSaysThereIsMore()
    {
        QByteArray plan = "<ROOT><CATEGORY ID=\"1\" NAME=\"Busy\" STATUS=\"0\" DEADLINE=\"2024-05-20\">";
        // All ten tasks share one deadline, so they compete for the boxes of a single cell.
        for (int i = 1; i <= 10; ++i)
            plan += QByteArray("<TASK ID=\"") + QByteArray::number(i) + "\" NAME=\"T" + QByteArray::number(i) +
                    "\" STATUS=\"0\" IMPORTANCE=\"1\" DEADLINE=\"2024-05-09\" ESTIMATION=\"1.0\"/>";
        plan += "</CATEGORY></ROOT>";
        CCalendarView &view = ShowCalendar(plan.constData());
        // Looked up by date because the plan has no entries, and the first day of the span depends
        // on them.
        const int d = view.Image().IndexOf(D(2024, 5, 9));
        // The cell keeps all ten rows. Only boxes 0 to 7 answer with a row, 1 to 8; rows 9 and 10
        // are in the list but have no box that can be hit.
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, d).size(), 10);
        for (int box = 0; box < 8; ++box)
            QCOMPARE(view.Image().ItemAt(PlanItemsMan::PlanBand, BoxCentre(PlanItemsMan::PlanBand, d, box)), box + 1);
        // The "..." box is never hit.
        QCOMPARE(view.Image().ItemAt(PlanItemsMan::PlanBand, BoxCentre(PlanItemsMan::PlanBand, d, 8)), 0);
        SaveShot(view, QStringLiteral("calendar-busy"));
    }

    void draggingABoxMovesTheDeadline()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        HintRecorder hints;
        m_plan.Doc().Registry().Attach(&hints);
        const QPoint from = BoxCentre(PlanItemsMan::PlanBand, 4); // Dig on Friday
        const QPoint to = BoxCentre(PlanItemsMan::PlanBand, 7);   // Monday 05-13
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        // The press alone highlights the box, before any movement.
        QCOMPARE(view.Image().Highlighted(), 3);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);

        // Read back from the document, to show that the drag changed the plan and not just the
        // picture.
        Task dig;
        QVERIFY(m_plan.Doc().Read().GetTask(10, dig));
        QCOMPARE(DatePart(dig.date()), D(2024, 5, 13));
        QVERIFY(m_plan.Doc().IsModified());
        QVERIFY(hints.hints.contains(Hint::Refresh));
        // Dig keeps row number 3; only its cell changes, from index 4 to index 7.
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, 7), QList<int>{3});
        QVERIFY(view.Image().Cell(PlanItemsMan::PlanBand, 4).isEmpty());
    }

    void realityBoxesDoNotDrag()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        const QPoint from = BoxCentre(PlanItemsMan::RealityBand, 0);
        // A press in this band still highlights the row, here 2 for Plant. Letting go over 05-15
        // in the plan band must leave its deadline at 05-09 and the document unmodified.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QCOMPARE(view.Image().Highlighted(), 2);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, BoxCentre(PlanItemsMan::PlanBand, 9));
        Task plant;
        QVERIFY(m_plan.Doc().Read().GetTask(11, plant));
        QCOMPARE(DatePart(plant.date()), D(2024, 5, 9));
        QVERIFY(!m_plan.Doc().IsModified());
    }

    void holidayMenuToggles_data()
    {
        QTest::addColumn<int>("dayIndex");
        QTest::addColumn<bool>("offBefore");
        // With Monday 05-06 as index 0, index 5 is Saturday 05-11 and index 1 is Tuesday 05-07.
        QTest::newRow("Saturday becomes a working day") << 5 << true;
        QTest::newRow("Tuesday becomes a day off") << 1 << false;
    }
    void holidayMenuToggles()
    {
        QFETCH(int, dayIndex);
        QFETCH(bool, offBefore);
        CCalendarView &view = ShowCalendar(kGarden);
        const double day = view.Image().DayAt(dayIndex);
        // Starts as the wrong answer, so the comparison below holds only if the menu item was
        // really read.
        bool checked = !offBefore;
        // Box 8 is the place of the "..." box, which never answers with a task, so the click
        // concerns the day itself.
        QVERIFY(ChooseHoliday(BoxCentre(PlanItemsMan::PlanBand, dayIndex, 8), &checked));
        QCOMPARE(checked, offBefore);
        QCOMPARE(m_plan.Doc().Read().IsDayOff(day), !offBefore);
        QCOMPARE(view.Image().IsDayOff(day), !offBefore);
        // The list holds exceptions to the ordinary week, not just days off. A listed Saturday
        // 05-11 is a working day and a listed Tuesday 05-07 is a day off, so both cases expect the
        // day in the list. Choosing again takes it out, and the list is empty.
        QVERIFY(m_plan.Doc().Read().GetHolidays().contains(day));
        // Choosing it again undoes it.
        QVERIFY(ChooseHoliday(BoxCentre(PlanItemsMan::PlanBand, dayIndex, 8), &checked));
        QCOMPARE(checked, !offBefore);
        QCOMPARE(view.Image().IsDayOff(day), offBefore);
        QVERIFY(m_plan.Doc().Read().GetHolidays().isEmpty());
    }

    void labelColumnOffersTheFirstDay()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        bool checked = true;
        // The point lies in the label column, left of the day cells, and is taken as day index 0.
        QVERIFY(ChooseHoliday(QPoint(30, 70), &checked));
        QVERIFY(!checked); // Monday
        QVERIFY(view.Image().IsDayOff(view.Image().FirstDay()));
    }

    void keyboardMovesTheFocusDayAndOpensTheMenu()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        view.setFocus();
        QVERIFY(view.hasFocus());
        // Five steps lead from day 0 to day 5. The Left and Right that follow go to 4 and back to
        // 5, so both directions are tried.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Left);
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.FocusDay(), 5);
        // Up and Down choose among the tasks due on the focus day.
        QTest::keyClick(&view, Qt::Key_Left);
        // The focus is now on index 4, Friday, where Dig is the only task due.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.Image().Highlighted(), 3);
        // No task list is attached in this test, so the calendar puts the selection into the
        // document's view state itself.
        QCOMPARE(m_plan.Doc().ViewState().TaskSelection().size(), 1);
        QCOMPARE(m_plan.Doc().ViewState().TaskSelection().first().id(), 10);
        QTest::keyClick(&view, Qt::Key_Right);
        bool checked = false;
        // The null point opens the menu by keyboard, which acts on the focus day. That is index 5,
        // a Saturday, so the item starts checked and choosing it makes 05-11 a working day.
        QVERIFY(ChooseHoliday(QPoint(), &checked));
        QVERIFY(checked);
        QVERIFY(!view.Image().IsDayOff(D(2024, 5, 11)));
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.FocusDay(), view.Image().DayCount() - 1);
        // The last day lies far beyond the 900 pixel view, so moving the focus there must also
        // scroll.
        QVERIFY(view.VisibleCanvas().contains(CalendarImage::DayHeaderRect(view.FocusDay()).center()));
    }

    void accessibleDaysDescribeThemselves()
    {
        CCalendarView &view = ShowCalendar(kGarden);
        // Qt's accessibility cache owns the interface, so the test does not delete it.
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(calendar);
        QCOMPARE(calendar->childCount(), view.Image().DayCount());
        QCOMPARE(calendar->text(QAccessible::Name), QStringLiteral("Deadlines calendar"));
        // Children are the days in order, so child 4 is Friday 05-10 and has the same index as its
        // cell.
        QAccessibleInterface *friday = calendar->child(4);
        QVERIFY(friday);
        QCOMPARE(friday->text(QAccessible::Name), FormatDisplayDate(DateValue(D(2024, 5, 10)), true));
        QCOMPARE(friday->text(QAccessible::Description), QStringLiteral("Deadlines: 3 Dig"));
        QVERIFY(friday->text(QAccessible::Value).startsWith(QStringLiteral("1 ")));
        QCOMPARE(calendar->indexOfChild(friday), 4);
        // A day off is told in words in the name, so it does not depend on how the cell is drawn.
        QVERIFY(calendar->child(5)->text(QAccessible::Name).endsWith(QStringLiteral("day off")));
        QVERIFY(calendar->child(0)->text(QAccessible::Description).contains(QStringLiteral("Last worked on: 2 Plant")));
        QVERIFY(calendar->child(1)->text(QAccessible::Description).startsWith(QStringLiteral("No deadlines")));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Right);
        // Two steps from day 0 make child 2 the focused one, both when asked from the calendar and
        // from the child's own state.
        QCOMPARE(calendar->indexOfChild(calendar->focusChild()), 2);
        QVERIFY(calendar->child(2)->state().focused);
    }

    void highlightGoesToTheTaskListAndBack()
    {
        FakeTaskRows rows;
        // The view is built by hand here because the task list has to be attached before the
        // document is set and the view is shown.
        m_view.reset();
        QVERIFY(m_plan.Open(kGarden, 1));
        // The list in plan order (Dig, Plant, Water), not in the calendar's own default order.
        rows.rows = m_plan.Doc().Read().ListTasks();
        m_view = std::make_unique<CCalendarView>();
        // From here on the fake answers each selection with a call to HighlightItem while the
        // calendar is still selecting.
        rows.view = m_view.get();
        m_view->SetTaskRows(&rows);
        m_view->SetDocument(&m_plan.Doc());
        m_view->resize(900, 220);
        m_view->show();
        m_plan.Doc().Notify(nullptr, Hint::TaskListRebuilt);
        // The boxes carry the list's own row numbers.
        QCOMPARE(m_view->Image().Cell(PlanItemsMan::PlanBand, 4), QList<int>{1});

        // Index 2 is today, where Water stands without a deadline. Water is row 3 in plan order,
        // though it would be row 1 in the calendar's own order.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, BoxCentre(PlanItemsMan::PlanBand, 2));
        QCOMPARE(rows.selected, QList<int>{3});
        QCOMPARE(m_view->Image().Highlighted(), 3); // the report back while selecting is not taken
        // A click on an empty place clears the highlight and asks the list for row 0.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(300, 150));
        QCOMPARE(rows.selected.last(), 0);
        QCOMPARE(m_view->Image().Highlighted(), 0);

        // Outside a selection of the calendar's own, a highlight coming from the list is taken.
        m_view->HighlightItem(2);
        QCOMPARE(m_view->Image().Highlighted(), 2);
    }

    void highlightScrollsItsBoxIntoView()
    {
        const char *plan = R"(<ROOT><CATEGORY ID="1" NAME="Far" STATUS="0" DEADLINE="2024-05-08">
            <TASK ID="1" NAME="Soon" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-08" ESTIMATION="1.0"/>
            <TASK ID="2" NAME="Later" STATUS="0" IMPORTANCE="1" DEADLINE="2024-06-10" ESTIMATION="1.0"/>
            </CATEGORY></ROOT>)";
        // The view is only 400 pixels wide, so the deadline 33 days after today starts out of
        // sight.
        CCalendarView &view = ShowCalendar(plan, 1, QSize(400, 220));
        QCOMPARE(view.ScrollOffset().x(), 0);
        // The offset was 0 just before, so the scrolling can come only from this call. The whole
        // cell must be in view, not just the box.
        view.HighlightItem(2);
        const int d = view.Image().IndexOf(D(2024, 6, 10));
        QVERIFY(view.VisibleCanvas().contains(CalendarImage::CellRect(PlanItemsMan::PlanBand, d)));
    }

    void reloadsOnlyWhileShown_data()
    {
        QTest::addColumn<bool>("taskList");
        // The same steps run with a task list attached, whose rows the calendar shows, and without
        // one, where it makes its own rows.
        QTest::newRow("with the task list") << true;
        QTest::newRow("standing in for it") << false;
    }
    void reloadsOnlyWhileShown()
    {
        QFETCH(bool, taskList);
        CCalendarView &view = ShowCalendar(kGarden);
        FakeTaskRows rows;
        rows.rows = m_plan.Doc().Read().ListTasks();
        if (taskList)
            view.SetTaskRows(&rows);
        view.hide();
        Task dig;
        QVERIFY(m_plan.Doc().Read().GetTask(10, dig));
        dig.setDate(D(2024, 5, 14));
        m_plan.Doc().Edits().UpdateTask(dig);
        rows.rows = m_plan.Doc().Read().ListTasks();
        // Index 8 is 05-14, Dig's new day. Neither notice may fill it while the view is hidden.
        m_plan.Doc().Notify(nullptr, Hint::TaskListRebuilt);
        m_plan.Doc().Notify(nullptr, Hint::Refresh);
        QVERIFY(view.Image().Cell(PlanItemsMan::PlanBand, 8).isEmpty());
        // Shown again, it catches up with what it missed.
        view.show();
        // Only the size is compared, because Dig's row number differs: 1 in the attached list's
        // plan order, 3 in the calendar's own.
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, 8).size(), 1);
        // A notice that says which tasks changed is followed at once, the task list having taken
        // it first.
        dig.setDate(D(2024, 5, 15));
        m_plan.Doc().Edits().UpdateTask(dig);
        // The fake list is brought up to date before the notice, as a real task list that hears it
        // first would be.
        rows.rows = m_plan.Doc().Read().ListTasks();
        m_plan.Doc().Notify(nullptr, Hint::Refresh);
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, 9).size(), 1);
        // A general refresh without that account is the task list's to answer; without a list
        // the calendar follows it.
        dig.setDate(D(2024, 5, 16));
        m_plan.Doc().Edits().UpdateTask(dig);
        rows.rows = m_plan.Doc().Read().ListTasks();
        // Sent straight through the registry and not through the document, so the notice does not
        // say which tasks changed.
        m_plan.Doc().Registry().Notify(nullptr, Hint::Refresh);
        // With a list attached, the cell for 05-16 must still be empty; without one it must be
        // filled already. The rebuilt notice below then fills it in both cases.
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, 10).isEmpty(), taskList);
        m_plan.Doc().Notify(nullptr, Hint::TaskListRebuilt);
        QCOMPARE(view.Image().Cell(PlanItemsMan::PlanBand, 10).size(), 1);
        // The fake is a local variable and the view lives on until cleanup, so the pointer is
        // taken back first.
        view.SetTaskRows(nullptr);
    }

    void pointerTipNamesTaskOrDay_data()
    {
        QTest::addColumn<QPoint>("canvasPoint");
        QTest::addColumn<QString>("tip");
        // Canvas points can be worked out here, before a view exists, because the layout functions
        // are static. The test turns them into viewport points.
        const QPoint dig = CalendarImage::BoxRect(CalendarImage::CellRect(PlanItemsMan::PlanBand, 4), 0).center();
        QTest::newRow("box") << dig << QStringLiteral("Dig");
        QTest::newRow("day header") << CalendarImage::DayHeaderRect(4).center()
                                    << FormatDisplayDate(DateValue(D(2024, 5, 10)), true);
        // 40 pixels below the centre of Dig's box is still the same day, but no task is there, so
        // no tip is expected.
        QTest::newRow("empty cell") << dig + QPoint(0, 40) << QString();
    }
    void pointerTipNamesTaskOrDay()
    {
        QFETCH(QPoint, canvasPoint);
        QFETCH(QString, tip);
        CCalendarView &view = ShowCalendar(kGarden);
        // A tip left from an earlier row could otherwise be read as this row's answer.
        QToolTip::hideText();
        const QPoint at = canvasPoint - view.ScrollOffset();
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &help);
        // A tip that is not showing counts as an empty text, which is what the empty cell expects.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        QToolTip::hideText();
    }

    void framePanesHoldTheViews()
    {
        CZentoraApp::StartOptions options;
        options.loadLanguage = false;
        options.showTip = false;
        // The frame stays hidden during startup, so the test can show it itself and wait until it
        // is exposed.
        options.showWindow = false;
        options.prompts = m_plan.fixture.prompts;
        CZentoraApp app;
        // The first argument stands in the place of the program name; the second is the plan to
        // open.
        QVERIFY(app.InitInstance({"zentora", m_plan.fixture.PlanFile("garden.znt", kGarden)}, options));
        CMainFrame *frame = app.Frame();
        auto *calendar = qobject_cast<CCalendarView *>(frame->CalendarBar()->View());
        QVERIFY(calendar);
        QVERIFY(qobject_cast<CMoodListCtrl *>(frame->MoodsBar()->View()));
        QVERIFY(frame->RoutedState(Cmd::ArrangeDeadlines).enabled);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // The command is sent only when the bar is hidden, so a bar that is already showing is
        // left alone.
        if (frame->CalendarBar()->isHidden())
            QVERIFY(frame->ExecuteRouted(Cmd::ViewCalendar));
        QVERIFY(calendar->isVisible());
        // The test sends no notice here: the calendar has to be filled by the application's own
        // startup and showing.
        QCOMPARE(calendar->Image().FirstDay(), D(2024, 5, 6));
        QCOMPARE(calendar->Image().Cell(PlanItemsMan::PlanBand, 4).size(), 1);
        // With the calendar focused, its Holiday command is reached through the frame.
        calendar->setFocus();
        QCOMPARE(frame->RoutedState(Cmd::Holiday).enabled, true);
        SaveShot(*frame, QStringLiteral("frame-with-calendar"));
    }

    void wheelScrollsSidewaysWithoutVerticalBar_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("scrolls");
        // The modifiers travel as an int and are turned back into Qt flags when the event is made.
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
    }
    void wheelScrollsSidewaysWithoutVerticalBar()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, scrolls);
        CCalendarView &view = ShowCalendar(kGarden, 1, QSize(500, 240));
        // The canvas is 172 pixels high and fits into this view, so there is nothing to scroll
        // vertically. Only then does the plain wheel move the calendar sideways.
        QCOMPARE(view.verticalScrollBar()->maximum(), 0);
        const QPoint at(100, 100);
        // An angle of -120 is one notch of a common mouse wheel, turned towards the user. The
        // pixel delta is left empty, as such a wheel gives none.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        const int line = view.LineStep().width();
        // One notch moves by the system's number of lines but by no more than a page. With 3 lines
        // and a step of 20 pixels it would be 60, unless the page is narrower.
        const int expected = std::min(QApplication::wheelScrollLines() * line, view.PageStep().width());
        QCOMPARE(view.ScrollOffset().x(), scrolls ? expected : 0);
    }
};

// The test class with Q_OBJECT is declared in a source file, so the moc output has to be included
// after it.
ZENTORA_TEST_MAIN(CalendarViewTest)
#include "calendar_view_test.moc"
