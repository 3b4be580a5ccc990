/*
 * Exercises the daily plan view on its own, without the main frame, against a document loaded from
 * a small fixed plan. A test sets any options or clock time it needs, calls MakeView, then sends
 * keys, mouse clicks, drops or commands and compares what the list shows with what the document
 * stores. Modal dialogs are answered by a polling timer that must be started before the command
 * that opens them, while questions, messages and sounds are caught by callbacks set on the view.
 * The expected times follow from the pinned clock and from the entries in the plan.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/clipboard/drag_block.h"
#include "app/commands/command_ids.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_ctrl.h"
#include "views/daily_plan/day_list_model.h"
#include "views/daily_plan/plan_sound.h"
#include "views/dialogs/many_plan_entries_dialog.h"
#include "views/dialogs/plan_dialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <functional>

namespace {

// Today is Wednesday 2024-05-08, 10:00. Six entries today, Dig's 09:30-10:30 running; Plant is
// completed. Water recurs on Wednesdays at 14:00. Paint and Fence have nothing planned.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="4.0"><DESCRIPTION>Both beds</DESCRIPTION></TASK>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="0" DEADLINE="2024-05-09" ESTIMATION="1.0"/>
    <TASK ID="12" NAME="Water" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-12" ESTIMATION="0.5"/>
  </CATEGORY>
  <TASK ID="20" NAME="Paint" STATUS="0" IMPORTANCE="0" DEADLINE="2024-05-15" ESTIMATION="3.0"/>
  <TASK ID="21" NAME="Fence" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-15" ESTIMATION="0.2"/>
  <DAILY>
    <DAY DATE="2024-05-08">
      <PLANENTRY ID="40" TASKID="10" STARTTIME="08:00" ENDTIME="08:30" FIXEDTIME="0"/>
      <PLANENTRY ID="41" TASKID="11" STARTTIME="08:30" ENDTIME="09:00" FIXEDTIME="0"/>
      <PLANENTRY ID="42" TASKID="12" STARTTIME="09:00" ENDTIME="09:30" FIXEDTIME="0"/>
      <PLANENTRY ID="43" TASKID="10" STARTTIME="09:30" ENDTIME="10:30" FIXEDTIME="0"/>
      <PLANENTRY ID="44" TASKID="11" STARTTIME="10:30" ENDTIME="11:00" FIXEDTIME="0"/>
      <PLANENTRY ID="45" TASKID="12" STARTTIME="11:00" ENDTIME="12:00" FIXEDTIME="0"/>
    </DAY>
  </DAILY>
  <RECURRENCESECTION>
    <RECURRENCE ID="12" PATTERNPERIOD="1" WEDNESDAY="1" STARTDATE="2024-01-01" STARTTIME="14:00" ENDTIME="14:30"/>
  </RECURRENCESECTION>
</ROOT>)";

// Runs `step` on the first modal dialog of type T that opens after this call.
template <typename T> void WhenDialogOpens(std::function<void(T *)> step)
{
    // The timer belongs to the application and polls until a matching dialog appears. Follow the
    // call with an action that really opens one, because the step often holds references to locals
    // of the calling test.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        // With no modal dialog, or one of another type, the cast gives null and the next tick
        // tries again.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the step runs, so that a later tick cannot answer the dialog twice.
            // The timer is deleted later because its own slot, with the step it holds, is still
            // running.
            poll->stop();
            poll->deleteLater();
            step(dialog);
        }
    });
    poll->start();
}

// Days are whole steps of 1.0, so adding 2 to 8 May gives 10 May.
double Day(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

// A time of day as a fraction of a day: T(9) is 540 / 1440 = 0.375. The divisor is a double, since
// whole-number division would give 0 for every time before midnight.
double T(int hour, int minute = 0)
{
    return (hour * 60 + minute) / 1440.0;
}

// Only the time parts are shown, so the text is the same whatever day the entry lies on. It
// follows the time format option, which InitEach sets.
QString Span(const PlanEntry &entry)
{
    return FormatDisplayTime(DateValue(TimePart(entry.start()))) + "-" +
           FormatDisplayTime(DateValue(TimePart(entry.end())));
}

} // namespace

// The daily plan driven as the user drives it: stepping days, the dialogs of adding, drops of tasks
// and entries, the edge bands of a drag, rescheduling, recurring tasks, deleting and completing.
class DailyPlanViewTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CDailyPlanView> m_view;
    // The texts of the questions the view asked, in order. An empty list shows that it asked
    // nothing.
    QStringList m_questions;
    // The answer given to every question. A test sets it to false to decline.
    bool m_answer = true;

    // Valid only after MakeView, since the pointer is empty until then.
    CDailyPlanView &View() { return *m_view; }
    // Called by the tests and not by InitEach, so that a test can first pin the clock or change an
    // option that the view should find when it is built.
    void MakeView()
    {
        QVERIFY(OpenPlan(kPlan));
        Doc().ViewState().Recount();
        m_view = std::make_unique<CDailyPlanView>(Doc());
        // Stands in for a message box, which would block the test. It records the text and answers
        // at once.
        m_view->SetQuestion([this](QWidget *, const QString &text) {
            m_questions << text;
            return m_answer;
        });
        Doc().Registry().Attach(m_view.get());
        // The mouse and drag tests compute points from row and viewport rectangles, so the view
        // needs a fixed size and must really be on screen.
        m_view->resize(800, 360);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // The view has to be attached by now, because this notification is what makes it load the
        // day.
        Doc().Notify(nullptr, Hint::Refresh);
    }
    // What the list shows, in row order, for example "Dig 08:00-08:30".
    QStringList Rows()
    {
        QStringList rows;
        for (const PlanEntry &entry : View().Model()->Entries())
            rows << entry.name() + " " + Span(entry);
        return rows;
    }
    // The same text as Rows, but read from the document. Comparing the two shows that a change was
    // stored and not just displayed.
    QStringList Stored(double day)
    {
        QStringList rows;
        for (const PlanEntry &entry : Doc().Read().GetDayEntries(day))
            rows << entry.name() + " " + Span(entry);
        return rows;
    }
    // A point in viewport coordinates, x pixels from the left of the entry's first column and
    // halfway down its row. The entry must be on the shown day, or there is no row to measure.
    QPoint RowPoint(int entryId, int x = 60)
    {
        const QRect rect = View().List()->visualRect(View().Model()->index(View().Model()->RowOfEntry(entryId), 0));
        return QPoint(rect.left() + x, rect.center().y());
    }

    void InitEach() override
    {
        m_questions.clear();
        m_answer = true;
        // Expected texts such as "09:00-11:00" depend on this format, so it is set for every test.
        OptionsSettings::SetTimeFormat(1);
    }
    void CleanupEach() override
    {
        m_view.reset();
        // The flag is static, so a test that stops early while it is set would otherwise affect
        // the next one.
        DragBlock::SetInternalDragRunning(false);
    }

private Q_SLOTS:
    void showsTodayInStartOrder()
    {
        MakeView();
        QCOMPARE(View().ShownDay(), Day(2024, 5, 8));
        QCOMPARE(Rows(), QStringList({"Dig 08:00-08:30", "Plant 08:30-09:00", "Water 09:00-09:30", "Dig 09:30-10:30",
                                      "Plant 10:30-11:00", "Water 11:00-12:00"}));
        const DayListModel *model = View().Model();
        // At 10:00 entry 43, planned for 09:30-10:30, is under way.
        QCOMPARE(model->data(model->index(model->RowOfEntry(43), 0), DayListModel::ImageRole).toInt(),
                 int(DayListModel::RunningImage));
        QCOMPARE(model->data(model->index(model->RowOfEntry(41), 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The tip is the description of the task Dig. The entry itself has no text in the plan.
        QCOMPARE(View().TipText(RowPoint(43)), QString("Both beds"));
    }

    void stepsDaysWithTheKeyboardAndTheMouse()
    {
        MakeView();
        View().List()->setFocus();
        // Keys go to the list, while the mouse clicks further down go to its viewport, where a
        // scrolling view receives them.
        QTest::keyClick(View().List(), Qt::Key_Right);
        QCOMPARE(View().ShownDay(), Day(2024, 5, 9));
        QVERIFY(Rows().isEmpty());
        // Two steps back from 9 May pass 8 May and end on 7 May, so stepping is not stopped at
        // today.
        QTest::keyClick(View().List(), Qt::Key_Left);
        QTest::keyClick(View().List(), Qt::Key_Left);
        QCOMPARE(View().ShownDay(), Day(2024, 5, 7));
        QTest::mouseClick(View().List()->viewport(), Qt::ForwardButton, {}, QPoint(20, 20));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 8));
        QTest::mouseClick(View().List()->viewport(), Qt::BackButton, {}, QPoint(20, 20));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 7));
        // From 7 May the command returns to the pinned date, and the six entries come back with
        // it.
        QVERIFY(View().RunCommand(Cmd::DayToday));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 8));
        QCOMPARE(Rows().size(), 6);
        // The list tells the document it is the active view, so the frame routes to it.
        QCOMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(&View()));
    }

    void addProposesTheStart_data()
    {
        // A selected value of 0 means no selection, an empty dayBegin leaves the option alone, and
        // an empty start means the pinned time, 10:00.
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("dayBegin");
        QTest::addColumn<QString>("start");
        QTest::newRow("empty later day") << 2 << 0 << ""
                                         << "09:00";
        QTest::newRow("empty later day, own day begin") << 2 << 0 << "07:30"
                                                        << "07:30";
        // The last entry, 45, ends at 12:00, and that is where the new one should start.
        QTest::newRow("today without selection: after the last") << 0 << 0 << ""
                                                                 << "12:00";
        // Entry 41 starts at 08:30, the moment entry 40 ends, so the new entry is proposed ahead
        // of the selected one.
        QTest::newRow("second entry selected: after the first") << 0 << 41 << ""
                                                                << "08:30";
        // Seven days back is 1 May. The test pins the clock to that date, which makes it an empty
        // today.
        QTest::newRow("empty today: now") << -7 << 0 << ""
                                          << "";
    }
    void addProposesTheStart()
    {
        QFETCH(int, dayOffset);
        QFETCH(int, selected);
        QFETCH(QString, dayBegin);
        QFETCH(QString, start);
        // The option and the clock are both set before MakeView, so the view is built under them.
        if (!dayBegin.isEmpty())
            OptionsSettings::SetDayBegin(dayBegin);
        if (dayOffset == -7)
            Clock::pin(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        MakeView();
        View().SetShownDay(Day(2024, 5, 8) + (dayOffset == -7 ? -7 : dayOffset));
        if (selected)
            View().SelectEntries({selected});
        QString proposed;
        // The proposal is read while the dialog is open, then the dialog is rejected, so no entry
        // is added. Writing to a local is fine because RunCommand returns only after the dialog
        // has closed.
        WhenDialogOpens<CPlanDialog>([&](CPlanDialog *dialog) {
            proposed = FormatDisplayTime(DateValue(TimePart(dialog->Start())));
            dialog->reject();
        });
        QVERIFY(View().RunCommand(Cmd::Add));
        QCOMPARE(proposed, start.isEmpty() ? QString("10:00") : start);
    }

    void plansADayByDroppingTasks()
    {
        MakeView();
        View().SetShownDay(Day(2024, 5, 10));
        // The caller owns the drag data, hence the smart pointer.
        std::unique_ptr<QMimeData> tasks(DragBlock::MakeMimeData(DragBlock::Tasks, {20, 21}));
        // Only a drag this program runs is taken.
        QVERIFY(!View().CanAcceptDrop(tasks.get()));
        DragBlock::SetInternalDragRunning(true);
        QVERIFY(View().CanAcceptDrop(tasks.get()));
        double proposedMax = 0, proposedMin = 0;
        WhenDialogOpens<CManyPlanEntriesDialog>([&](CManyPlanEntriesDialog *dialog) {
            // The dialog proposes the longer of the two estimates, Paint's 3.0 hours, as the
            // maximum, and 0.5 as the minimum although Fence is estimated at 0.2.
            proposedMax = dialog->MaxDuration();
            proposedMin = dialog->MinDuration();
            dialog->SetMaxDuration(2.0);
            dialog->accept();
        });
        QVERIFY(View().DropData(tasks.get()));
        QCOMPARE(proposedMax, 3.0);
        QCOMPARE(proposedMin, 0.5);
        // Both limits show in the result: Paint's 3 hours are cut to the 2.0 set above, and
        // Fence's 0.2 hours are raised to 0.5. The entries follow one another from the day's begin
        // at 09:00.
        QCOMPARE(Rows(), QStringList({"Paint 09:00-11:00", "Fence 11:00-11:30"}));

        // One task: the entry dialog, starting after the day's last entry; the new entry is selected.
        std::unique_ptr<QMimeData> one(DragBlock::MakeMimeData(DragBlock::Tasks, {20}));
        WhenDialogOpens<CPlanDialog>([&](CPlanDialog *dialog) {
            QCOMPARE(dialog->TaskId(), 20);
            dialog->accept();
        });
        // A selected entry would move the proposed start, so the selection is cleared to get the
        // end of the day, 11:30.
        View().SelectEntries({});
        QVERIFY(View().DropData(one.get()));
        QCOMPARE(Rows().size(), 3);
        QCOMPARE(Rows().last(), QString("Paint 11:30-12:30"));
        QCOMPARE(View().SelectedEntryIds().size(), 1);
        // Row 2 is the last of the three, which is the entry just added.
        QCOMPARE(View().Model()->EntryAt(2)->id(), View().CurrentEntryId());
        QCOMPARE(Stored(Day(2024, 5, 10)), Rows());
    }

    // When the overlap rules store other times than the ones asked for, the view says so, naming
    // the entry that made the change. A fixed-time entry is marked in the list.
    void saysWhenTheDayChangedTheTimes_data()
    {
        // Start and finish are in hours and are divided by 24 when handed to the dialog.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("finish");
        QTest::addColumn<QString>("message");
        // The day holds Water 09:00-10:00 at a fixed time.
        QTest::newRow("fits") << 11.0 << 12.0 << QString();
        // Paint asks for 08:30-09:30 but Water holds 09:00, so half an hour is cut from its end.
        QTest::newRow("into the fixed one")
            << 8.5 << 9.5 << QString("Paint shortened to 08:30-09:00 to end before Water");
    }
    void saysWhenTheDayChangedTheTimes()
    {
        QFETCH(double, start);
        QFETCH(double, finish);
        QFETCH(QString, message);
        MakeView();
        QStringList said;
        // Collects each message. The row that fits expects no call at all, not a call with an
        // empty text.
        View().SetMessageSink([&](const QString &text) { said << text; });
        const double day = Day(2024, 5, 10);
        // Fence ends at 08:30, exactly where Paint begins in the second row, so only Water gets in
        // its way.
        Doc().Edits().AddEntry(day, PlanEntry(21, 8.0 / 24, 8.5 / 24, QString(), "Fence", 0, 0), false);
        Doc().Edits().AddEntry(day, PlanEntry(12, 9.0 / 24, 10.0 / 24, QString(), "Water", 1, 0), false);
        View().SetShownDay(day);
        // The fixed row is found by its flag, so the check does not depend on the order of the
        // rows.
        int fixedRow = -1;
        for (int row = 0; row < View().Model()->rowCount(); ++row) {
            if (View().Model()->EntryAt(row)->isFixed())
                fixedRow = row;
        }
        QVERIFY(fixedRow >= 0);
        // Looks at a row that is not the fixed one: row 0, or row 1 if the fixed entry is itself
        // row 0. It must have no icon.
        QVERIFY(!View()
                     .Model()
                     ->data(View().Model()->index(fixedRow == 0 ? 1 : 0, DayListModel::StartColumn), Qt::DecorationRole)
                     .isValid());
        // The mark exists twice, as a text for assistive tools and, in the next check, as an icon.
        QCOMPARE(View()
                     .Model()
                     ->data(View().Model()->index(fixedRow, DayListModel::StartColumn), Qt::AccessibleDescriptionRole)
                     .toString(),
                 QString("fixed time"));
        QVERIFY(!View()
                     .Model()
                     ->data(View().Model()->index(fixedRow, DayListModel::StartColumn), Qt::DecorationRole)
                     .isNull());
        // Opening the dialog again with the times of the data row replaces the start and finish
        // the view had proposed.
        WhenDialogOpens<CPlanDialog>([&](CPlanDialog *dialog) {
            dialog->Open(Doc().Read().ListTasks(), 20, start / 24, finish / 24);
            dialog->accept();
        });
        std::unique_ptr<QMimeData> one(DragBlock::MakeMimeData(DragBlock::Tasks, {20}));
        DragBlock::SetInternalDragRunning(true);
        QVERIFY(View().DropData(one.get()));
        DragBlock::SetInternalDragRunning(false);
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(View().LastMessage(), message);
    }

    void dragsAnEntryToTomorrowOverTheRightEdge()
    {
        MakeView();
        View().SelectEntries({45});
        // Taken while 8 May is shown. It has to stay usable after the list has moved on to another
        // day, where it is dropped.
        std::unique_ptr<QMimeData> data(View().SelectionDragData());
        QVERIFY(data);
        DragBlock::SetInternalDragRunning(true);
        CDayListCtrl *list = View().List();
        const QRect client = list->viewport()->rect();
        // Three pixels from the right edge lies inside the band that turns the day. Turning is
        // pending at once, but the day itself changes only after a delay, so the next check waits.
        list->DragMovedTo(QPoint(client.right() - 3, client.center().y()));
        QVERIFY(list->IsHoverNavigating());
        QTRY_COMPARE(View().ShownDay(), Day(2024, 5, 9));
        // Away from the edge the day stays.
        list->DragMovedTo(client.center());
        QVERIFY(!list->IsHoverNavigating());
        // The wait gives a turn that was wrongly left running time to show itself.
        QTest::qWait(700);
        QCOMPARE(View().ShownDay(), Day(2024, 5, 9));
        QVERIFY(View().DropData(data.get()));
        list->DragEnded();
        // The entry keeps its length of one hour but not its time: 9 May is empty, so it starts at
        // 09:00.
        QCOMPARE(Rows(), QStringList({"Water 09:00-10:00"}));
        // The drop moves the entry and does not copy it, so 8 May goes from six entries to five.
        // Water's other entry, 09:00-09:30, stays.
        QCOMPARE(Stored(Day(2024, 5, 8)).size(), 5);
        QVERIFY(!Stored(Day(2024, 5, 8)).contains("Water 11:00-12:00"));
    }

    void leftEdgeShowsTheDayBefore()
    {
        MakeView();
        CDayListCtrl *list = View().List();
        list->DragMovedTo(QPoint(3, list->viewport()->rect().center().y()));
        // While the pointer rests in the band the day keeps turning, first to 7 May and then to 6
        // May, without another move event.
        QTRY_COMPARE(View().ShownDay(), Day(2024, 5, 7));
        QTRY_COMPARE(View().ShownDay(), Day(2024, 5, 6));
        // Ending the drag is what stops the turning here, since the pointer never left the band.
        list->DragEnded();
        QVERIFY(!list->IsHoverNavigating());
    }

    void theTrackedEntryIsNotDragged()
    {
        MakeView();
        Task dig;
        QVERIFY(Doc().Read().GetTask(10, dig));
        // Tracking starts for the selected task, so the selection has to be set first.
        Doc().ViewState().SetTaskSelection({dig});
        Doc().Edits().StartTracking();
        QVERIFY(Doc().ViewState().IsTracking());
        const int tracked = Doc().ViewState().TrackedEntry();
        QVERIFY(View().Model()->RowOfEntry(tracked) >= 0);
        // One tracked entry in the selection blocks the whole drag: no data comes back, even
        // though entry 42 could be dragged alone.
        View().SelectEntries({42, tracked});
        QVERIFY(!View().SelectionDragData());
        View().SelectEntries({42});
        std::unique_ptr<QMimeData> data(View().SelectionDragData());
        QVERIFY(data);
        QCOMPARE(View()
                     .Model()
                     ->data(View().Model()->index(View().Model()->RowOfEntry(tracked), 0), DayListModel::ImageRole)
                     .toInt(),
                 int(DayListModel::TrackedImage));
        // Adjust stop while tracking stops it instead of changing the selected entry.
        QVERIFY(View().RunCommand(Cmd::AdjustStopTime));
        QVERIFY(!Doc().ViewState().IsTracking());
        // One row still begins with Water at 09:00, so the selected entry 42 was left where it
        // was.
        QCOMPARE(Stored(Day(2024, 5, 8)).filter("Water 09:00").size(), 1);
    }

    void reschedulesTomorrow()
    {
        MakeView();
        View().SetShownDay(Day(2024, 5, 9));
        // The command is off while 9 May is shown, so the test goes back to today before running
        // it.
        QVERIFY(!View().IsCommandEnabled(Cmd::RescheduleTomorrow));
        View().SetShownDay(Day(2024, 5, 8));
        QVERIFY(View().RunCommand(Cmd::RescheduleTomorrow));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 9));
        // Plant is completed and Water recurs: they stay behind; Dig comes once, at the day's begin.
        QCOMPARE(View().Model()->rowCount(), 1);
        QCOMPARE(View().Model()->EntryAt(0)->name(), QString("Dig"));
        // The nine characters cover the name and the start. The end is deliberately left out of
        // the comparison.
        QCOMPARE(Rows().first().left(9), QString("Dig 09:00"));
        QCOMPARE(Stored(Day(2024, 5, 9)), Rows());
    }

    void insertsRecurringTasks()
    {
        MakeView();
        // The recurrence has a start date in January and repeats on Wednesdays, so 15 May gets
        // Water at 14:00-14:30.
        View().SetShownDay(Day(2024, 5, 15)); // the next Wednesday
        QVERIFY(Rows().isEmpty());
        QVERIFY(View().RunCommand(Cmd::RecurringTasks));
        QCOMPARE(Rows(), QStringList({"Water 14:00-14:30"}));
        QVERIFY(m_questions.isEmpty());
        // Thursday has nothing recurring.
        View().StepDay(1);
        // Finding nothing to insert is still a handled command.
        QVERIFY(View().RunCommand(Cmd::RecurringTasks));
        QVERIFY(Rows().isEmpty());
    }

    void contextMenuActsOnTheSelection()
    {
        MakeView();
        View().SelectEntries({41});
        std::unique_ptr<QMenu> menu(View().CreateContextMenu());
        // A separator has no data and therefore reads as 0, which lets one list check both the
        // commands and their grouping.
        QList<int> ids;
        QStringList keys;
        for (QAction *action : menu->actions()) {
            ids << action->data().toInt();
            keys << action->shortcut().toString();
        }
        QCOMPARE(ids, QList<int>({Cmd::Add, Cmd::Edit, Cmd::Delete, 0, Cmd::AdjustStartTime, Cmd::AdjustStopTime, 0,
                                  Cmd::LocateSchedule, Cmd::LocateCategory, 0, Cmd::Complete}));
        // The keys run parallel to the ids above. They are empty for the separators and for Edit,
        // which has no shortcut.
        QCOMPARE(keys,
                 QStringList({"Ctrl+I", "", "Del", "", "Ctrl+M", "Ctrl+G", "", "Ctrl+J", "Ctrl+K", "", "Ctrl+E"}));
        // Plant is completed: Complete is checked for its entry.
        QVERIFY(menu->actions().last()->isChecked());
        // With nothing selected, Add remains available while Edit and Delete, which need an entry,
        // are off.
        View().SelectEntries({});
        std::unique_ptr<QMenu> none(View().CreateContextMenu());
        QVERIFY(none->actions().at(0)->isEnabled());
        QVERIFY(!none->actions().at(1)->isEnabled());
        QVERIFY(!none->actions().at(2)->isEnabled());
    }

    void iconsFollowTheClock()
    {
        MakeView();
        const DayListModel *model = View().Model();
        // Asks the model again at each call, so the same helper serves before and after the clock
        // moves.
        auto image = [&](int id) {
            return model->data(model->index(model->RowOfEntry(id), 0), DayListModel::ImageRole).toInt();
        };
        QCOMPARE(image(43), int(DayListModel::RunningImage));
        QCOMPARE(image(44), int(DayListModel::WaitingImage));
        // At 10:45 entry 43 has been over since 10:30, and entry 44, 10:30-11:00, is under way.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 45)));
        View().RefreshIcons(); // what the 15-second timer does
        QCOMPARE(image(43), int(DayListModel::OverImage));
        QCOMPARE(image(44), int(DayListModel::RunningImage));
    }

    void editByDoubleClick()
    {
        MakeView();
        // Starts as true, so the later check for false also proves that the dialog was opened and
        // read.
        bool fixedShown = true;
        WhenDialogOpens<CPlanDialog>([&](CPlanDialog *dialog) {
            QCOMPARE(dialog->TaskId(), 12);
            fixedShown = dialog->IsFixedTime();
            dialog->SetComments(QStringLiteral("north\nside"));
            dialog->SetFixedTime(true);
            dialog->accept();
        });
        // A double-click begins with a click, which selects the row.
        QTest::mouseClick(View().List()->viewport(), Qt::LeftButton, {}, RowPoint(42, 120));
        QTest::mouseDClick(View().List()->viewport(), Qt::LeftButton, {}, RowPoint(42, 120));
        QVERIFY(!fixedShown);
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(42, entry));
        QCOMPARE(entry.description(), QString("north\r\nside")); // the plan keeps line ends as CR LF
        QVERIFY(entry.isFixed());
        // Changing the comment and fixing the time leave the planned times alone.
        QCOMPARE(Span(entry), QString("09:00-09:30"));
        QCOMPARE(View().SelectedEntryIds(), QList<int>{42});
        // Each line-end character shows as one blank.
        const DayListModel *model = View().Model();
        QCOMPARE(model->data(model->index(model->RowOfEntry(42), DayListModel::CommentsColumn)).toString(),
                 QString("north  side"));
    }

    void locateCategoryTellsTheOthers()
    {
        MakeView();
        // A bare observer that only records the hints it hears.
        struct Listener : IObserver
        {
            QList<int> hints;
            void update(ObserverRegistry *, int hint) override { hints << hint; }
        } listener;
        // Attached before the selection is made, so the single hint expected below also shows that
        // selecting an entry notifies nobody.
        Doc().Registry().Attach(&listener);
        View().SelectEntries({42});
        QVERIFY(View().RunCommand(Cmd::LocateCategory));
        QCOMPARE(listener.hints, QList<int>{1});
        // The listener is a local variable, so it must leave the registry before it goes out of
        // scope.
        Doc().Registry().Detach(&listener);
    }

    void deleteSelectsTheRowBefore_data()
    {
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("question");
        // Rows 42 and 43 go and the selection falls on 41, just above them. Several entries are
        // asked about by number, a single one by its task's name.
        QTest::newRow("third and fourth")
            << QList<int>{42, 43} << 41 << "Are you sure you want to delete 2 plan entries?";
        // There is no row above the first one, so the selection goes to the entry that moves up
        // into its place.
        QTest::newRow("the first") << QList<int>{40} << 41 << "Are you sure you want to delete the plan entry Dig?";
        QTest::newRow("the last") << QList<int>{45} << 44 << "Are you sure you want to delete the plan entry Water?";
    }
    void deleteSelectsTheRowBefore()
    {
        QFETCH(QList<int>, deleted);
        QFETCH(int, selectedAfter);
        QFETCH(QString, question);
        MakeView();
        View().SelectEntries(deleted);
        View().List()->setFocus();
        // The key goes to the list, so this covers its handling as well as the command behind it.
        QTest::keyClick(View().List(), Qt::Key_Delete);
        QCOMPARE(m_questions, QStringList{question});
        QCOMPARE(Rows().size(), 6 - deleted.size());
        QCOMPARE(Stored(Day(2024, 5, 8)).size(), 6 - deleted.size());
        QCOMPARE(View().SelectedEntryIds(), QList<int>{selectedAfter});
        // The new selection also has to reach the document's view state, not just the list.
        QCOMPARE(Doc().ViewState().SelectedEntry(), selectedAfter);
    }

    void noDeletesOnNo()
    {
        MakeView();
        m_answer = false;
        View().SelectEntries({42});
        // Declining leaves all six entries in place, but the command still counts as handled.
        QVERIFY(View().RunCommand(Cmd::Delete));
        QCOMPARE(Rows().size(), 6);
    }

    void completesByTheCheckBox()
    {
        MakeView();
        // The running entry: completing it now ends it now.
        const QRect rect = View().List()->visualRect(View().Model()->index(View().Model()->RowOfEntry(43), 0));
        // The position of the check box depends on the style, so the style is asked for it.
        // Without the check indicator feature it would lay out no box to click.
        QStyleOptionViewItem option;
        option.initFrom(View().List());
        option.rect = rect;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            View().List()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, View().List());
        QTest::mouseClick(View().List()->viewport(), Qt::LeftButton, {}, box.center());
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(43, entry));
        QVERIFY(entry.isCompleted());
        // The planned end of 10:30 is brought forward to the pinned 10:00, while the start stays.
        QCOMPARE(Span(entry), QString("09:30-10:00"));
        QCOMPARE(
            View().Model()->data(View().Model()->index(View().Model()->RowOfEntry(43), 0), Qt::CheckStateRole).toInt(),
            int(Qt::Checked));
        // The Complete command toggles it back.
        View().SelectEntries({43});
        QCOMPARE(View().CommandCheck(Cmd::Complete), int(ICommandTarget::Checked));
        QVERIFY(View().RunCommand(Cmd::Complete));
        // The entry is read again because the local copy still holds the completed state.
        QVERIFY(Doc().Read().GetEntry(43, entry));
        QVERIFY(!entry.isCompleted());
    }

    void adjustsToTheClock()
    {
        MakeView();
        View().SelectEntries({45}); // 11:00-12:00, later than now
        QVERIFY(View().RunCommand(Cmd::AdjustStartTime));
        PlanEntry entry;
        QVERIFY(Doc().Read().GetEntry(45, entry));
        // The start moves to the pinned 10:00 and the hour's length is kept, so the end moves from
        // 12:00 to 11:00. The entry also becomes fixed.
        QCOMPARE(Span(entry), QString("10:00-11:00"));
        QVERIFY(entry.isFixed());
        QVERIFY(View().RunCommand(Cmd::AdjustStopTime));
        QVERIFY(Doc().Read().GetEntry(45, entry));
        // Only the end moves this time. Start and end are now both 10:00, so an entry of zero
        // length is allowed.
        QCOMPARE(Span(entry), QString("10:00-10:00"));
    }

    void entryTimersSoundAtTheStart()
    {
        // The file need not exist, because the sink set below receives the path in place of
        // playback.
        OptionsSettings::SetPlanSound(QStringLiteral("/nowhere/plan.wav"));
        MakeView();
        QStringList played;
        View().Sound()->SetSink([&](const QString &path) { played << path; });
        // Running now: its finish is armed; later entries their start; the past none.
        QVERIFY(View().HasEntryTimer(43));
        QVERIFY(View().HasEntryTimer(45));
        QVERIFY(!View().HasEntryTimer(40));
        // The timer handler is called directly, so the test does not wait for real time to pass.
        View().OnEntryTimer(43);
        QCOMPARE(played, QStringList{"/nowhere/plan.wav"});
        // Entry 45 starts at 11:00. After its start has sounded, a timer must be set again, this
        // time for 12:00.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(11, 0)));
        View().OnEntryTimer(45);
        QCOMPARE(played.size(), 2);
        QVERIFY(View().HasEntryTimer(45)); // now its finish
        // An entry that is gone does nothing and is not armed again.
        Doc().Edits().DeleteEntry(44);
        View().OnEntryTimer(44);
        QVERIFY(!View().HasEntryTimer(44));
        QCOMPARE(played.size(), 2);
        // Without the setting nothing plays.
        OptionsSettings::SetPlanSound(QString());
        View().OnEntryTimer(45);
        QCOMPARE(played.size(), 2);
    }

    void shippedSoundPlaysWithoutAudio()
    {
        // The chime ships beside the program; where there is no audio device it plays silently.
        const QString path = CPlanSound::ShippedSoundPath();
        QVERIFY(!path.isEmpty());
        QVERIFY(path.endsWith("sounds/plan.wav"));
        OptionsSettings::SetPlanSound(path);
        CPlanSound sound;
        sound.Play();
        // The second call comes while the first sound may still be playing. Nothing is compared
        // afterwards: both calls and the short wait only have to pass without failing.
        sound.Play();
        QTest::qWait(50);
    }

    void locateScheduleStepsThroughTheTasksEntries()
    {
        MakeView();
        // A third entry for Dig, two days before today at 09:00-10:00, so that the steps have to
        // cross days.
        const PlanEntry earlier(10, T(9), T(10), QString(), QStringLiteral("Dig"), 0, 0);
        Doc().Edits().AddEntry(Day(2024, 5, 6), earlier, false);
        View().SelectEntries({40});
        // Dig's entries in schedule order: today's by start (40, 43), then the earlier day's.
        QVERIFY(View().RunCommand(Cmd::LocateSchedule));
        QCOMPARE(View().SelectedEntryIds(), QList<int>{43});
        // Locating also moves the focus to the list.
        QVERIFY(View().List()->hasFocus());
        QVERIFY(View().RunCommand(Cmd::LocateSchedule));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 6));
        QCOMPARE(View().SelectedEntryIds(), QList<int>{earlier.id()});
        // After the last of the three entries the search starts over with the first, entry 40 on 8
        // May.
        QVERIFY(View().RunCommand(Cmd::LocateSchedule));
        QCOMPARE(View().ShownDay(), Day(2024, 5, 8));
        QCOMPARE(View().SelectedEntryIds(), QList<int>{40});
        // A found entry without a day shows nothing new.
        View().ShowFoundEntry(0.0, 43);
        QCOMPARE(View().SelectedEntryIds(), QList<int>{40});
    }
};

ZENTORA_TEST_MAIN(DailyPlanViewTest)
#include "daily_plan_view_test.moc"
