// The main frame offscreen: its menus, bars and panes, how it routes commands and moves the focus.
#include "../support/frame_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/frame/child_tool_bar.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "zenfind/support/zen_error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The menu bar as "Menu/Item\tShortcut" lines, submenus as "Menu/Sub/Item".
void Describe(QMenu *menu, const QString &path, QStringList *out)
{
    // Recursion flattens the tree in menu order. A submenu adds no line of its own, just its items
    // under the longer path: "&View" with the submenu "Toolbars" and the item "&Date filter" gives
    // "&View/Toolbars/&Date filter". The ampersands stay in, so a moved mnemonic shows up as a
    // difference too.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = path + QLatin1Char('/') + action->text();
        if (action->menu()) {
            Describe(action->menu(), name, out);
            continue;
        }
        // An item can have more than one shortcut. They are joined with ';' in the order the
        // action holds them, so Cut reads "Ctrl+X;Shift+Del". PortableText keeps the key names
        // independent of platform and language, which a comparison with fixed strings needs.
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts())
            keys.append(key.toString(QKeySequence::PortableText));
        out->append(keys.isEmpty() ? name : name + QLatin1Char('\t') + keys.join(QLatin1Char(';')));
    }
}

// Reads a tool bar back as command ids, relying on the id being kept in the action's data. A
// separator becomes 0, so the grouping of the buttons is compared along with their order.
QList<int> ButtonIds(QToolBar *bar)
{
    QList<int> ids;
    for (QAction *action : bar->actions())
        ids.append(action->isSeparator() ? 0 : action->data().toInt());
    return ids;
}

} // namespace

// Qt Test runs the private slots one by one, and routingPicksTheFirstHandler_data feeds its rows
// to the slot of the same name. The tests share no members: the ones that need a frame build their
// own with NewFrame, so hidden panes or moved focus don't leak from one to the next. Q_OBJECT in a
// .cpp file is why the .moc include at the end is needed.
class FrameTest : public FrameTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void menusCarryTheirTextsAndAccelerators();
    void noTwoCommandsShareAnAccelerator();
    void toolbarsHoldTheirButtonsInOrder();
    void buttonsHaveIconsAndTooltips();
    void panesStartWhereTheyBelong();
    void routingPicksTheFirstHandler_data();
    void routingPicksTheFirstHandler();
    void unhandledCommandIsDisabled();
    void failingHandlerStaysInsideTheFrame();
    void trackTimeFromAnotherPaneOnlyWhileTracking();
    void dayCommandsAreForwardedToTheDailyPlan();
    void paneButtonsAskTheirView();
    void showingTheCalendarNotifiesNobody();
    void barTogglesAreCheckedWhileVisible();
    void tabCyclesThePanes();
    void f6StepsThroughTheShownPanes();
    void recentFilesAreRouted();
    void lookAtTheWindow();
};

void FrameTest::menusCarryTheirTextsAndAccelerators()
{
    auto frame = NewFrame();
    QStringList titles;
    for (QAction *action : frame->menuBar()->actions())
        titles.append(action->text());
    // The order matters beyond this check, since TopMenu(i) below is paired with titles[i]. On a
    // mismatch QCOMPARE leaves the test, so the loop doesn't go on with wrong pairs.
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Item", "&Day", "&Tools", "&Help"}));

    QStringList items;
    for (int i = 0; i < titles.size(); ++i)
        Describe(frame->TopMenu(i), titles[i], &items);
    const QStringList expected = {
        "&File/&New\tCtrl+N",
        "&File/&Open...\tCtrl+O",
        "&File/&Save\tCtrl+S",
        "&File/Save &As...",
        "&File/Restore an &earlier version...",
        "&File/&Import\tCtrl+F2",
        "&File/Expo&rt\tCtrl+F3",
        "&File/&Properties",
        "&File/E&xit",
        "&Edit/&Undo\tCtrl+Z",
        "&Edit/&Redo\tCtrl+Shift+Z",
        "&Edit/Cu&t\tCtrl+X;Shift+Del",
        "&Edit/&Copy\tCtrl+C;Ctrl+Ins",
        "&Edit/&Paste\tCtrl+V;Shift+Ins",
        "&Edit/Select A&ll\tCtrl+A",
        "&Edit/&Find\tCtrl+F",
        "&Edit/Find &Next\tF3",
        "&View/Toolbars/&Standard buttons",
        "&View/Toolbars/&View buttons",
        "&View/Toolbars/S&earch buttons",
        "&View/Toolbars/Status &filter",
        "&View/Toolbars/&Date filter",
        "&View/&Status Bar",
        "&View/T&ransparent categories\tCtrl+T",
        "&View/&Deadlines calendar\tCtrl+F7",
        "&View/&Categories\tShift+F7",
        "&View/D&aily plan\tCtrl+F4",
        "&View/M&oods list\tCtrl+Shift+F7",
        "&Item/&Add\tCtrl+I",
        "&Item/&Edit\tReturn",
        "&Item/&Delete\tDel",
        "&Item/Priorit&y/Hi&gh\tCtrl+1",
        "&Item/Priorit&y/&Normal\tCtrl+2",
        "&Item/Priorit&y/Lo&w\tCtrl+3",
        "&Item/&Track time\tCtrl+L",
        "&Item/Locate sc&hedule\tCtrl+J",
        "&Item/&Locate category\tCtrl+K",
        "&Item/Ba&ck to all tasks\tF2",
        "&Item/&Recurring\tCtrl+Y",
        "&Item/Rebase esti&mate\tCtrl+B",
        "&Item/&Split\tCtrl+U",
        "&Item/C&omplete\tCtrl+E",
        "&Day/&Previous",
        "&Day/&Next",
        "&Day/&Today\tCtrl+W",
        "&Day/Re&schedule tomorrow\tCtrl+H",
        "&Day/&Recurring tasks\tCtrl+D",
        "&Tools/&Arrange deadlines\tF9",
        "&Tools/P&repare report\tCtrl+R",
        "&Tools/A&utomate reporting...",
        "&Tools/&Templates/&Customize reports",
        "&Tools/&Templates/Customize t&emplates",
        "&Tools/&Templates/Customize e&xports",
        "&Tools/&Templates/Customize &imports",
        "&Tools/&Options",
        "&Help/&Help Topics\tF1",
        "&Help/T&utorial",
        "&Help/T&ip of the Day",
        "&Help/Hi&nts and Tips",
        "&Help/Zentora on the Web/Zentora Home Page",
        "&Help/&About Zentora...",
    };
    // One comparison of the whole list catches a missing, added, moved or renamed item as well as
    // a changed key. Separators are not part of it, as Describe drops them.
    QCOMPARE(items, expected);

    // Accelerators without a menu item still belong to the window.
    QCOMPARE(frame->Action(Cmd::PaneCycle)->shortcut(), QKeySequence(Qt::Key_Tab));
    // Qt fires a shortcut just for an action that has been added to some widget. With no menu to
    // hold PaneCycle, the frame itself has to carry the action, or Tab would do nothing.
    QVERIFY(frame->actions().contains(frame->Action(Cmd::PaneCycle)));
    // A command may also have an action and no key at all.
    QVERIFY(frame->Action(Cmd::LowPriorityTasks)->shortcuts().isEmpty());
}

void FrameTest::noTwoCommandsShareAnAccelerator()
{
    // Maps a key to the command that claimed it first. The check matters because Qt treats one
    // shortcut on two enabled actions of a window as ambiguous and triggers neither of them.
    QHash<QKeySequence, int> owner;
    for (const CommandInfo &info : CommandTable::All()) {
        for (const QKeySequence &key : CommandTable::Shortcuts(info.id)) {
            // A key text that Qt can't parse ends up as an empty sequence; the message then prints
            // the text from the table row.
            QVERIFY2(!key.isEmpty(), info.keys);
            QVERIFY2(!owner.contains(key), qPrintable(key.toString() + QStringLiteral(" twice")));
            owner.insert(key, info.id);
        }
    }
    // A known pair as an anchor: if the table were empty, the loops above would pass without
    // checking anything, and value() would give 0 here.
    QCOMPARE(owner.value(QKeySequence(QStringLiteral("Ctrl+Shift+F7"))), Cmd::ViewMoods);
}

void FrameTest::toolbarsHoldTheirButtonsInOrder()
{
    auto frame = NewFrame();
    using namespace Cmd;
    // In these lists 0 stands for a separator, as ButtonIds reports it.
    QCOMPARE(ButtonIds(frame->ToolBar(CMainFrame::StandardBar)),
             (QList<int>{FileNew, FileOpen, FileSave, 0, Cut, Copy, Paste, 0, Undo, Redo, 0, PrepareReport}));
    QCOMPARE(ButtonIds(frame->ToolBar(CMainFrame::ViewBar)),
             (QList<int>{TransparentCategories, 0, ViewCalendar, ViewCategories, ViewDailyPlan, ViewMoods}));
    QCOMPARE(ButtonIds(frame->ToolBar(CMainFrame::ItemBar)),
             (QList<int>{Add, Edit, Delete, 0, Split, ArrangeDeadlines, 0, RebaseEstimate, 0, TrackTime}));
    QCOMPARE(ButtonIds(frame->ToolBar(CMainFrame::SearchBar)),
             (QList<int>{Find, FindNext, 0, LocateSchedule, LocateCategory}));

    // The bands: four button bars on the first row, the filter bars start the second.
    for (int bar = CMainFrame::StandardBar; bar <= CMainFrame::DateFilterBar; ++bar)
        QCOMPARE(frame->toolBarArea(frame->ToolBar(bar)), Qt::TopToolBarArea);
    // toolBarBreak tells whether a new row starts before the bar. True for the status filter and
    // false for the date filter together mean that both share the second row.
    QVERIFY(frame->toolBarBreak(frame->ToolBar(CMainFrame::StatusFilterBar)));
    QVERIFY(!frame->toolBarBreak(frame->ToolBar(CMainFrame::DateFilterBar)));
}

void FrameTest::buttonsHaveIconsAndTooltips()
{
    auto frame = NewFrame();
    // The range stops at SearchBar, so the filter bars, which come after it, are not asked for
    // icons.
    for (int bar = CMainFrame::StandardBar; bar <= CMainFrame::SearchBar; ++bar) {
        for (QAction *action : frame->ToolBar(bar)->actions()) {
            if (action->isSeparator())
                continue;
            const int id = action->data().toInt();
            // Rendering the pixmap says more than icon().isNull(): an icon made from a file name
            // that doesn't exist is not null, but it yields a null pixmap.
            QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(QString::number(id)));
            QVERIFY2(!action->toolTip().isEmpty(), qPrintable(QString::number(id)));
        }
    }
    // Prompt "status text\ntooltip": the status bar gets the first part, the tooltip the second.
    QCOMPARE(frame->Action(Cmd::FileNew)->statusTip(), QStringLiteral("Create a new plan"));
    // The prompt for FileNew thus splits into "Create a new plan" for the status bar and "New" for
    // the tooltip.
    QCOMPARE(frame->Action(Cmd::FileNew)->toolTip(), QStringLiteral("New"));
}

void FrameTest::panesStartWhereTheyBelong()
{
    auto frame = NewFrame();
    // One row for a pane: its title, the dock area it starts in, and whether it starts open.
    struct Row
    {
        CPaneBar *pane;
        QString title;
        Qt::DockWidgetArea area;
        bool visible;
    };
    const QList<Row> rows = {
        {frame->MoodsBar(), "Mood Tracking", Qt::BottomDockWidgetArea, true},
        {frame->CategoriesBar(), "Categories", Qt::LeftDockWidgetArea, true},
        {frame->DailyBar(), "Day", Qt::RightDockWidgetArea, true},
        {frame->CalendarBar(), "Deadlines calendar", Qt::TopDockWidgetArea, false},
    };
    for (const Row &row : rows) {
        QCOMPARE(row.pane->windowTitle(), row.title);
        QCOMPARE(frame->dockWidgetArea(row.pane), row.area);
        // isHidden rather than isVisible, because the frame has not been shown: isVisible would be
        // false for all children, while isHidden tells which of them were hidden explicitly.
        QCOMPARE(!row.pane->isHidden(), row.visible);
        QCOMPARE(row.pane->allowedAreas(), Qt::AllDockWidgetAreas);
        QVERIFY(row.pane->features() & QDockWidget::DockWidgetFloatable);
    }
}

// Which of the five stations handle the command (a = active view, t = task list, d = document,
// p = application); the frame answers Cut never, so the first of the others wins.
void FrameTest::routingPicksTheFirstHandler_data()
{
    // "handlers" lists the stations that answer the command, "winner" the one that must get it.
    // From row to row the front letter drops out, so the next station in the order has to take
    // over.
    QTest::addColumn<QString>("handlers");
    QTest::addColumn<QString>("winner");
    QTest::newRow("active view first") << "atdp"
                                       << "a";
    QTest::newRow("then the task list") << "tdp"
                                        << "t";
    QTest::newRow("then the document") << "dp"
                                       << "d";
    QTest::newRow("then the application") << "p"
                                          << "p";
}

void FrameTest::routingPicksTheFirstHandler()
{
    QFETCH(QString, handlers);
    QFETCH(QString, winner);

    // Declared before the frame because the fake views write to it through a pointer. Locals are
    // destroyed in reverse order, so the log outlives the frame.
    QStringList log;
    auto frame = NewFrame();
    ObserverRegistry registry;
    frame->SetRegistry(&registry);
    auto *active = new FakeView(QStringLiteral("a"), &log);
    auto *taskList = new FakeView(QStringLiteral("t"), &log);
    frame->CategoriesBar()->SetView(active);
    frame->SetTaskListView(taskList);
    // The frame is not shown in this test, so no focus change can mark a view as active; the
    // registry is told directly.
    registry.SetActiveView(active);
    FakeTarget document(QStringLiteral("d"), &log), application(QStringLiteral("p"), &log);
    frame->SetDocumentTarget(&document);
    frame->SetApplicationTarget(&application);

    // All four stations are connected in each row, but those not named here don't handle Cut. In
    // the row "dp" the active view and the task list are asked in vain, and the command has to
    // pass on to the document.
    for (QChar c : handlers) {
        FakeTarget *target = c == u'a'   ? static_cast<FakeTarget *>(active)
                             : c == u't' ? static_cast<FakeTarget *>(taskList)
                             : c == u'd' ? &document
                                         : &application;
        target->handled.insert(Cmd::Cut);
        target->checked.insert(Cmd::Cut);
    }
    // The winner decides the state: disabled there means disabled, whatever the others say.
    FakeTarget *winning = winner == u'a'   ? static_cast<FakeTarget *>(active)
                          : winner == u't' ? static_cast<FakeTarget *>(taskList)
                          : winner == u'd' ? &document
                                           : &application;
    // Changing the sets of a fake tells the frame nothing; the action gets its new state when the
    // frame asks its targets again.
    frame->UpdateCommandUi();
    QVERIFY(frame->Action(Cmd::Cut)->isEnabled());
    QVERIFY(frame->ExecuteRouted(Cmd::Cut));
    // Comparing the whole log shows that the winner ran once and that no station behind it ran as
    // well.
    QCOMPARE(log, QStringList{winner + ":" + QString::number(Cmd::Cut)});

    // The search ends at the first station that handles the command, even if that one has it
    // disabled. In the row "atdp" the other three would still accept Cut, yet the action must go
    // grey, and the log must stay at the one entry from before.
    winning->disabled.insert(Cmd::Cut);
    frame->UpdateCommandUi();
    QVERIFY(!frame->Action(Cmd::Cut)->isEnabled());
    QVERIFY(!frame->ExecuteRouted(Cmd::Cut));
    QCOMPARE(log.size(), 1);
}

void FrameTest::unhandledCommandIsDisabled()
{
    auto frame = NewFrame();
    frame->UpdateCommandUi();
    // No view, document or application target is connected yet, so a command is enabled here just
    // if the frame answers it itself, as it does for ViewMoods.
    QVERIFY(!frame->Action(Cmd::Split)->isEnabled());
    QVERIFY(!frame->Action(Cmd::FileSave)->isEnabled());
    QVERIFY(!frame->Action(Cmd::Options)->isEnabled());  // no options sheet yet
    QVERIFY(frame->Action(Cmd::ViewMoods)->isEnabled()); // the frame's own
    QVERIFY(!frame->ExecuteRouted(Cmd::Split));

    // The document's toggle shows its checked state.
    FakeTarget document;
    document.handled.insert(Cmd::TransparentCategories);
    document.checked.insert(Cmd::TransparentCategories);
    frame->SetDocumentTarget(&document);
    frame->UpdateCommandUi();
    QVERIFY(frame->Action(Cmd::TransparentCategories)->isChecked());
    // The command stays in "handled", so it keeps its handler and merely loses the check mark.
    document.checked.clear();
    frame->UpdateCommandUi();
    QVERIFY(!frame->Action(Cmd::TransparentCategories)->isChecked());
}

void FrameTest::failingHandlerStaysInsideTheFrame()
{
    // Fails at two points in turn: with failState set, asking for the state throws; once it is
    // cleared, the state query succeeds and the execution throws.
    struct Failing : FakeTarget
    {
        bool failState = true;
        bool IsCommandEnabled(int) const override
        {
            if (failState)
                throw ZenError(ZenCode::Fail, QStringLiteral("state"));
            return true;
        }
        void ExecuteCommand(int) override
        {
            throw ZenError(ZenCode::AccessDenied, QStringLiteral("The plan is read-only."));
        }
    } document;
    // Without this entry the frame would find no handler, and the action would be disabled for
    // that reason instead of the exception.
    document.handled.insert(Cmd::Properties);
    auto frame = NewFrame();
    frame->SetDocumentTarget(&document);
    frame->UpdateCommandUi();
    // An exception from the state query must not leave UpdateCommandUi; the command counts as
    // disabled.
    QVERIFY(!frame->Action(Cmd::Properties)->isEnabled());

    // Running it: the error is shown in a message box (closed here) and goes no further.
    document.failState = false;
    QString shown;
    // Has to be queued before the command runs: a modal message box blocks in its own event loop,
    // and the timer fires inside that loop. Queued afterwards, it would come too late and the test
    // would hang. If no box appears, "shown" stays empty and the comparison below fails.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    // False is also the answer when the handler was found and then failed, not just when there is
    // none.
    QVERIFY(!frame->ExecuteRouted(Cmd::Properties));
    QCOMPARE(shown, QStringLiteral("The plan is read-only."));
}

void FrameTest::trackTimeFromAnotherPaneOnlyWhileTracking()
{
    QStringList log;
    auto frame = NewFrame();
    ObserverRegistry registry;
    frame->SetRegistry(&registry);
    auto *taskList = new FakeView(QStringLiteral("list"), &log);
    taskList->handled.insert(Cmd::TrackTime);
    frame->SetTaskListView(taskList);
    auto *moods = new FakeView(QStringLiteral("moods"), &log);
    frame->MoodsBar()->SetView(moods);

    // The task list itself: it decides (here: enabled, not tracking).
    registry.SetActiveView(taskList);
    // RoutedState asks the route directly, without going through an action or UpdateCommandUi, so
    // a change to the fakes shows at once.
    CommandState state = frame->RoutedState(Cmd::TrackTime);
    QVERIFY(state.enabled);
    QCOMPARE(state.check, int(ICommandTarget::Unchecked));

    // From the moods list: not tracking, so nothing to stop.
    registry.SetActiveView(moods);
    state = frame->RoutedState(Cmd::TrackTime);
    // Handled but not enabled: the command does find its way to an answer from the moods list, but
    // the task list reports Unchecked, so it is switched off.
    QVERIFY(state.handled);
    QVERIFY(!state.enabled);

    // For the fake, a checked TrackTime stands for running tracking. The same query from the moods
    // list now gives an enabled and checked command.
    taskList->checked.insert(Cmd::TrackTime);
    state = frame->RoutedState(Cmd::TrackTime);
    QVERIFY(state.enabled);
    QCOMPARE(state.check, int(ICommandTarget::Checked));
    QVERIFY(frame->ExecuteRouted(Cmd::TrackTime));
    // The entry comes from "list", although "moods" is still the active view.
    QCOMPARE(log, QStringList{"list:" + QString::number(Cmd::TrackTime)});
}

void FrameTest::dayCommandsAreForwardedToTheDailyPlan()
{
    QStringList log;
    auto frame = NewFrame();
    ObserverRegistry registry;
    frame->SetRegistry(&registry);
    auto *daily = new FakeView(QStringLiteral("daily"), &log);
    // Three cases in two sets: DayNext is handled and enabled, RescheduleTomorrow is handled but
    // disabled, and DayToday is left out and so not handled.
    daily->handled = {Cmd::DayNext, Cmd::RescheduleTomorrow};
    daily->disabled = {Cmd::RescheduleTomorrow};
    frame->DailyBar()->SetView(daily);
    auto *tree = new FakeView(QStringLiteral("tree"), &log);
    frame->CategoriesBar()->SetView(tree);
    // The active view is one that knows none of the day commands, so whatever arrives at "daily"
    // was forwarded and not found by way of the active view.
    registry.SetActiveView(tree);

    QVERIFY(frame->ExecuteRouted(Cmd::DayNext));
    QCOMPARE(log, QStringList{"daily:" + QString::number(Cmd::DayNext)});
    QVERIFY(!frame->RoutedState(Cmd::RescheduleTomorrow).enabled);
    // The frame passes on the daily plan's own answer: a day command that the plan doesn't handle
    // stays unhandled, instead of being reported as handled and disabled.
    QVERIFY(!frame->RoutedState(Cmd::DayToday).handled);
}

void FrameTest::paneButtonsAskTheirView()
{
    QStringList log;
    auto frame = NewFrame();
    auto *daily = new FakeView(QStringLiteral("daily"), &log);
    daily->handled = {Cmd::DayPrevious, Cmd::DayNext, Cmd::Holiday};
    daily->disabled = {Cmd::DayNext};
    daily->checked = {Cmd::Holiday};
    // The bar is built for the view whose commands it shows. The 0 in the list below makes a
    // separator, so five entries give four buttons.
    auto *bar = new CChildToolBarCtrl(daily);
    bar->AddCommands({Cmd::DayPrevious, Cmd::DayNext, 0, Cmd::DayToday, Cmd::Holiday});
    frame->DailyBar()->SetView(daily);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    frame->UpdateCommandUi(); // the idle-time refresh reaches the pane's bar

    const QList<QAction *> buttons = bar->actions();
    QCOMPARE(buttons.size(), 5);
    QVERIFY(buttons[0]->isEnabled());
    QVERIFY(!buttons[1]->isEnabled()); // handled but disabled
    QVERIFY(buttons[2]->isSeparator());
    QVERIFY(!buttons[3]->isEnabled()); // nobody answers
    QVERIFY(buttons[4]->isEnabled());
    QVERIFY(buttons[4]->isChecked());
    // The click must reach the view the bar was made for; no registry is set here, so there is no
    // active view to help.
    buttons[0]->trigger();
    QCOMPARE(log, QStringList{"daily:" + QString::number(Cmd::DayPrevious)});
}

void FrameTest::showingTheCalendarNotifiesNobody()
{
    QStringList log;
    auto frame = NewFrame();
    ObserverRegistry registry;
    FakeView calendar(QStringLiteral("calendar"), &log);
    // Attached as an observer without being placed in a pane, so a notification sent through the
    // registry would have someone to reach.
    registry.Attach(&calendar);
    frame->SetRegistry(&registry);

    QVERIFY(frame->CalendarBar()->isHidden());
    // One command works both ways: the first run shows the pane, the second one hides it. The
    // check mark is right after each run without a call to UpdateCommandUi from here.
    QVERIFY(frame->ExecuteRouted(Cmd::ViewCalendar));
    QVERIFY(!frame->CalendarBar()->isHidden());
    QVERIFY(frame->Action(Cmd::ViewCalendar)->isChecked());
    // The calendar catches up by itself when it is shown; no other view has anything to redo.
    QVERIFY(log.isEmpty());

    QVERIFY(frame->ExecuteRouted(Cmd::ViewCalendar));
    QVERIFY(frame->CalendarBar()->isHidden());
    QVERIFY(!frame->Action(Cmd::ViewCalendar)->isChecked());
    QVERIFY(log.isEmpty());
}

void FrameTest::barTogglesAreCheckedWhileVisible()
{
    auto frame = NewFrame();
    // The loop below expects its widgets to start visible. That is why the calendar, hidden at the
    // start, has no row; its toggle is covered by the test above.
    const QList<QPair<int, QWidget *>> toggles = {
        {Cmd::ViewStandardBar, frame->ToolBar(CMainFrame::StandardBar)},
        {Cmd::ViewViewBar, frame->ToolBar(CMainFrame::ViewBar)},
        {Cmd::ViewSearchBar, frame->ToolBar(CMainFrame::SearchBar)},
        {Cmd::ViewStatusFilter, frame->ToolBar(CMainFrame::StatusFilterBar)},
        {Cmd::ViewDateFilter, frame->ToolBar(CMainFrame::DateFilterBar)},
        {Cmd::ViewStatusBar, frame->statusBar()},
        {Cmd::ViewMoods, frame->MoodsBar()},
        {Cmd::ViewCategories, frame->CategoriesBar()},
        {Cmd::ViewDailyPlan, frame->DailyBar()},
    };
    for (const auto &[id, widget] : toggles) {
        // Brings the check marks up to date before the first look at them. After ExecuteRouted no
        // such call is made, so the command itself has to refresh its action.
        frame->UpdateCommandUi();
        QVERIFY2(frame->Action(id)->isChecked(), qPrintable(QString::number(id)));
        frame->ExecuteRouted(id);
        // The frame is not on screen here, so again isHidden is the question that means something.
        QVERIFY(widget->isHidden());
        QVERIFY(!frame->Action(id)->isChecked());
    }
}

void FrameTest::tabCyclesThePanes()
{
    QStringList log;
    auto frame = NewFrame();
    ObserverRegistry registry;
    frame->SetRegistry(&registry);
    auto *taskList = new FakeView(QStringLiteral("list"), &log);
    frame->SetTaskListView(taskList);
    // A pane with two places for the focus. The date stands above the list in the layout, but
    // SetFocusTargets names the list first, and the cycle must follow that order, not the
    // layout's.
    auto *daily = new QWidget;
    auto *dailyList = new FakeView(QStringLiteral("daily list"), &log);
    auto *date = new FakeView(QStringLiteral("date"), &log);
    auto *layout = new QVBoxLayout(daily);
    layout->addWidget(date);
    layout->addWidget(dailyList);
    frame->DailyBar()->SetView(daily);
    frame->DailyBar()->SetFocusTargets(dailyList, date);
    auto *tree = new FakeView(QStringLiteral("tree"), &log);
    frame->CategoriesBar()->SetView(tree);
    frame->show();
    frame->activateWindow();
    // Widgets get the keyboard focus just in the active window, so the key presses have to wait
    // for it.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));

    // Five stops and six presses: the last one has to wrap around to the task list.
    const QList<QWidget *> expected = {taskList, dailyList, date, frame->StatusFilterList(), tree, taskList};
    for (QWidget *target : expected) {
        // Before the first press nothing may have the focus yet; the key then goes to the frame
        // itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
    }
    // Moving the focus must also make the view the active one in the registry, since routing
    // starts from there.
    QCOMPARE(registry.GetActiveView(), taskList);
    // The position names the next stop, counted from 0 for the task list. Six steps over five
    // stops leave it at 6 mod 5 = 1, the daily list.
    QCOMPARE(frame->PaneCyclePosition(), 1);

    // A pane that is not there is skipped, the position still moves on.
    frame->CategoriesBar()->hide();
    // Starting from position 1, the four steps go to the daily list, the date and the status
    // filter, then meet the hidden categories. That last step leaves the focus on the filter but
    // still counts, so the position wraps from 4 to 0.
    for (int i = 0; i < 4; ++i)
        frame->ExecuteRouted(Cmd::PaneCycle);
    QCOMPARE(QApplication::focusWidget(), frame->StatusFilterList());
    QCOMPARE(frame->PaneCyclePosition(), 0);
}

void FrameTest::f6StepsThroughTheShownPanes()
{
    QStringList log;
    auto frame = NewFrame();
    auto *taskList = new FakeView(QStringLiteral("list"), &log);
    auto *moods = new FakeView(QStringLiteral("moods"), &log);
    auto *tree = new FakeView(QStringLiteral("tree"), &log);
    frame->SetTaskListView(taskList);
    frame->MoodsBar()->SetView(moods);
    frame->CategoriesBar()->SetView(tree);
    // Together with the calendar, which starts hidden, this leaves three stops: task list, moods
    // and categories.
    frame->DailyBar()->hide();
    frame->show();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    // F6 steps on from where the focus is, so the test needs a fixed starting point.
    taskList->setFocus();

    QTest::keyClick(taskList, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), moods);
    QTest::keyClick(moods, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), tree);
    QTest::keyClick(tree, Qt::Key_F6); // the hidden daily plan and calendar are left out
    QCOMPARE(QApplication::focusWidget(), taskList);
    // Backwards from the first stop wraps to the last one, the categories tree.
    QTest::keyClick(taskList, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), tree);
}

void FrameTest::recentFilesAreRouted()
{
    QStringList log;
    auto frame = NewFrame();
    FakeTarget application(QStringLiteral("app"), &log);
    // Just the second entry gets a handler. Its offset is 1 because the ids count from
    // FileMruFirst for the first file.
    application.handled = {Cmd::FileMruFirst + 1};
    frame->SetApplicationTarget(&application);
    frame->SetRecentFiles({QStringLiteral("/plans/a.znt"), QStringLiteral("/plans/b&c.znt")});
    // The same list a second time: the entries must be replaced, not added again, or the menu
    // below would show four files.
    frame->SetRecentFiles({QStringLiteral("/plans/a.znt"), QStringLiteral("/plans/b&c.znt")});

    QStringList texts;
    for (QAction *action : frame->TopMenu(0)->actions())
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    // The files get the mnemonics &1 and &2 and a separator of their own. The ampersand in
    // "b&c.znt" is doubled, as a single one would be taken for a mnemonic and vanish from the
    // displayed path.
    QCOMPARE(texts,
             (QStringList{"&New", "&Open...", "&Save", "Save &As...", "Restore an &earlier version...", "|", "&Import",
                          "Expo&rt", "|", "&1 /plans/a.znt", "&2 /plans/b&&c.znt", "|", "&Properties", "|", "E&xit"}));
    QVERIFY(!texts.isEmpty());
    // The index counts separators too: five items, a separator, Import, Export and another
    // separator fill 0 to 8, so the files are at 9 and 10.
    QAction *second = frame->TopMenu(0)->actions().at(10);
    QVERIFY(second->isEnabled());
    second->trigger();
    QCOMPARE(log, QStringList{"app:" + QString::number(Cmd::FileMruFirst + 1)});
}

void FrameTest::lookAtTheWindow()
{
    // With ZENTORA_FRAME_SHOT set the window is saved there as a picture, to look at it.
    const QString path = qEnvironmentVariable("ZENTORA_FRAME_SHOT");
    // QSKIP ends the test here and reports it as skipped, so an ordinary run writes no picture and
    // doesn't fail.
    if (path.isEmpty())
        QSKIP("set ZENTORA_FRAME_SHOT to a PNG path to get a picture of the window");
    auto frame = NewFrame();
    frame->resize(1000, 700);
    // The calendar starts hidden; opening it puts all four panes into the picture.
    frame->ExecuteRouted(Cmd::ViewCalendar);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    // Refreshes the buttons and check marks, so that the picture shows the current command states.
    frame->UpdateCommandUi();
    // save() chooses the image format from the file's suffix and returns false if it can't write
    // the file, which fails the test.
    QVERIFY(frame->grab().save(path));
}

ZENTORA_TEST_MAIN(FrameTest)
#include "frame_test.moc"
