// The main frame offscreen: how it closes and hides to the tray, what it remembers, its status bar,
// filters and auto-save.
#include "../support/frame_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/observer_registry.h"
#include "app/tray/tray_icon.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>

// Drives a main frame and judges it by what it shows, what lands in the settings and profile, and
// the calls recorded in m_doc. Where the frame's start depends on an option, the option is written
// before the frame is built. Tests of what is remembered let one frame end with ExitForReal inside
// a block, which saves its state, then build another that reads it back. Closing has two outcomes
// that the tests keep apart: hiding to the tray, which leaves the document alone, and a real
// close, which shows up as "close" in m_doc.calls.
class FrameWindowTest : public FrameTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void filterListsAndStatusBar();
    void clockFollowsTheTimeFormat_data();
    void clockFollowsTheTimeFormat();
    void closeHidesToTheTray();
    void closeWithoutTrayClosesForReal();
    void closeWithTheOptionOffClosesForReal();
    void cancelledSaveQuestionKeepsTheWindow();
    void exitForRealBypassesTheTray();
    void trayMenuRestoresAndExits();
    void minimizingSavesWhenTheOptionIsOn_data();
    void minimizingSavesWhenTheOptionIsOn();
    void hiddenCalendarStaysHiddenNextTime();
    void layoutOfOtherBarsIsIgnored();
    void windowPlacementIsRemembered();
    void filterChoiceReachesDocumentAndSetting();
    void autoSaveTimerFollowsTheSetting();
    void optionsNotifyAndRestartTheTimer();
};

void FrameWindowTest::filterListsAndStatusBar()
{
    // Both values differ from 0, the index a freshly filled combo box selects by itself, so the
    // checks below can only pass if the settings were read.
    OptionsSettings::SetFilterField(1);
    OptionsSettings::SetDeadlineFilterField(5);
    CMainFrame frame; // no document yet: the lists come from the settings
    QStringList status, dates;
    for (int i = 0; i < frame.StatusFilterList()->count(); ++i)
        status.append(frame.StatusFilterList()->itemText(i));
    for (int i = 0; i < frame.DateFilterList()->count(); ++i)
        dates.append(frame.DateFilterList()->itemText(i));
    // The order of the entries is part of the contract: the stored setting is an index, so 1 means
    // "Future tasks" here and 5 in the date list means "Today and overdue tasks".
    QCOMPARE(status, (QStringList{"All tasks", "Future tasks", "New", "In progress", "Completed"}));
    QCOMPARE(dates, (QStringList{"All dates", "Today only", "This week only", "Next 7 days only", "Overdue tasks",
                                 "Today and overdue tasks"}));
    QCOMPARE(frame.StatusFilterList()->currentIndex(), 1);
    QCOMPARE(frame.DateFilterList()->currentIndex(), 5);

    frame.SetDocument(&m_doc);
    frame.UpdateCommandUi();
    QCOMPARE(frame.SummaryLabel()->text(), m_doc.summary);
    QCOMPARE(frame.windowTitle(), m_doc.title);
    // isAncestorOf accepts any depth, so the clock may sit inside another widget of the status
    // bar.
    QVERIFY(frame.statusBar()->isAncestorOf(frame.ClockLabel()));
}

void FrameWindowTest::clockFollowsTheTimeFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    // Both rows describe the same moment, so they hold only while the program's clock stands at
    // 18:00. Format 2 also keeps the leading zero of the hour.
    QTest::newRow("24-hour") << 1 << "18:00";
    QTest::newRow("12-hour") << 2 << "06:00 PM";
}

void FrameWindowTest::clockFollowsTheTimeFormat()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    OptionsSettings::SetTimeFormat(format);
    auto frame = NewFrame();
    frame->UpdateCommandUi();
    QCOMPARE(frame->ClockLabel()->text(), text);
}

void FrameWindowTest::closeHidesToTheTray()
{
    auto frame = NewFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    // close() returns false when the close event was ignored, so a false result together with an
    // invisible window means hidden, not closed.
    QVERIFY(!frame->close()); // the close is turned into hiding
    QVERIFY(!frame->isVisible());
    QVERIFY(frame->Tray()->IsShown());
    QCOMPARE(frame->Tray()->ShownIcon(), int(CTrayIcon::FrameIcon));
    QCOMPARE(frame->Tray()->ToolTip(), QStringLiteral("Zentora - personal planning tool"));
    // Hiding must not raise the save question, so the document may not have been asked to close.
    QVERIFY(!m_doc.calls.contains(QStringLiteral("close")));
    // Placement and visibility were saved on the way.
    QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("PaneState"), QStringLiteral("ColToolbar_6"), -1), 1);

    frame->Tray()->ActivatedByClick(); // a left click: Restore
    QVERIFY(frame->isVisible());
    QVERIFY(!frame->Tray()->IsShown());
    QCOMPARE(frame->windowTitle(), m_doc.title);
}

void FrameWindowTest::closeWithoutTrayClosesForReal()
{
    // The tray is reported as missing while the option to use it is left alone. Hiding would then
    // leave no icon to bring the window back, so the close has to go through and reach the
    // document.
    CTrayIcon::ForceAvailability(false);
    auto frame = NewFrame();
    frame->show();
    QVERIFY(frame->close());
    QVERIFY(!frame->Tray()->IsShown());
    QCOMPARE(m_doc.calls, QStringList{"close"});
}

void FrameWindowTest::closeWithTheOptionOffClosesForReal()
{
    // Here the tray is not forced away; the option alone must be enough to make the close a real
    // one.
    OptionsSettings::SetMinimizeToTrayIcon(0);
    auto frame = NewFrame();
    frame->show();
    QVERIFY(frame->close());
    QVERIFY(!frame->Tray()->IsShown());
    QCOMPARE(m_doc.calls, QStringList{"close"});
}

void FrameWindowTest::cancelledSaveQuestionKeepsTheWindow()
{
    OptionsSettings::SetMinimizeToTrayIcon(0);
    // The document now refuses to close. With the tray option off as well, a window that stays
    // visible can only be due to that refusal.
    m_doc.allowClose = false;
    auto frame = NewFrame();
    frame->show();
    frame->ExitForReal();
    QVERIFY(frame->isVisible());
    // The closing state must be taken back after a refusal, not only the window kept.
    QVERIFY(!frame->IsClosingForReal());
    QCOMPARE(m_doc.calls, QStringList{"close"});
}

void FrameWindowTest::exitForRealBypassesTheTray()
{
    auto frame = NewFrame();
    // The spy is connected before the first close, so it would also catch a signal sent wrongly
    // while hiding.
    QSignalSpy ended(frame.get(), &CMainFrame::closedForReal);
    frame->show();
    frame->close(); // to the tray: the program goes on
    QCOMPARE(ended.count(), 0);
    frame->Restore();
    frame->ExitForReal();
    QVERIFY(!frame->isVisible());
    QVERIFY(!frame->Tray()->IsShown());
    // One entry for two closes: hiding to the tray added none, and the exit asked the document
    // exactly once.
    QCOMPARE(m_doc.calls, QStringList{"close"});
    QCOMPARE(ended.count(), 1);
}

void FrameWindowTest::minimizingSavesWhenTheOptionIsOn_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("on") << 1 << QStringList{"save on focus lost"};
    // The whole call list is compared, so this row also fails if minimizing makes some other
    // recorded call.
    QTest::newRow("off") << 0 << QStringList{};
}

void FrameWindowTest::minimizingSavesWhenTheOptionIsOn()
{
    QFETCH(int, option);
    QFETCH(QStringList, calls);
    OptionsSettings::SetSaveOnFocusLost(option);
    auto frame = NewFrame();
    frame->show();
    frame->setWindowState(Qt::WindowMinimized);
    // Compared without waiting, so the save has to happen while the window state is being changed,
    // not from a later event.
    QCOMPARE(m_doc.calls, calls);
}

void FrameWindowTest::trayMenuRestoresAndExits()
{
    auto frame = NewFrame();
    frame->show();
    frame->close();
    QMenu *menu = frame->Tray()->Menu();
    QStringList texts;
    // A separator has no text of its own, so it is written as "|" to make its place in the menu
    // checkable.
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts, (QStringList{"&Restore", "|", "&Exit"}));
    QCOMPARE(menu->defaultAction(), menu->actions().first());

    menu->actions().last()->trigger(); // Exit: a real close, with the save question
    QCOMPARE(m_doc.calls, QStringList{"close"});
    QVERIFY(!frame->isVisible());
}

void FrameWindowTest::hiddenCalendarStaysHiddenNextTime()
{
    {
        auto frame = NewFrame();
        frame->show();
        frame->ExecuteRouted(Cmd::ViewViewBar); // hide the view buttons as well
        frame->ExitForReal();
    }
    // The fallback of -1 tells a bar saved as hidden (0) from one that was never saved.
    QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("PaneState"), QStringLiteral("ColToolbar_9"), -1), 0);
    QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("PaneState"), QStringLiteral("ColToolbar_1"), -1), 0);
    auto again = NewFrame();
    // This frame is never shown, so isVisible() would be false for every bar. isHidden() reports
    // only the bar's own hidden state and works before the first show.
    QVERIFY(again->CalendarBar()->isHidden());
    QVERIFY(again->ToolBar(CMainFrame::ViewBar)->isHidden());
    // Guards against a restore that simply hides everything.
    QVERIFY(!again->ToolBar(CMainFrame::StandardBar)->isHidden());
    QCOMPARE(again->dockWidgetArea(again->CalendarBar()), Qt::TopDockWidgetArea);
}

void FrameWindowTest::layoutOfOtherBarsIsIgnored()
{
    {
        auto frame = NewFrame();
        frame->show();
        // Moves the bar away from the bottom, where the last check of this test expects it when no
        // saved layout is applied.
        frame->addDockWidget(Qt::RightDockWidgetArea, frame->MoodsBar());
        frame->ExitForReal();
    }
    {
        auto frame = NewFrame(); // the saved layout applies
        QCOMPARE(frame->dockWidgetArea(frame->MoodsBar()), Qt::RightDockWidgetArea);
    }
    // The same layout claimed by a build with another bar is not applied.
    const QString bars = ProfileSettings::GetText(QStringLiteral("BarState"), QStringLiteral("Bars"), QString());
    // Only the list of bar names is altered; the saved layout itself stays as it was. One extra
    // name must be enough to have it rejected.
    ProfileSettings::SetText(QStringLiteral("BarState"), QStringLiteral("Bars"), bars + QStringLiteral(",OldBar"));
    auto frame = NewFrame();
    QCOMPARE(frame->dockWidgetArea(frame->MoodsBar()), Qt::BottomDockWidgetArea);
}

void FrameWindowTest::windowPlacementIsRemembered()
{
    {
        auto frame = NewFrame();
        // A first start takes about 80 % of the screen, centred.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // QSize times a factor rounds each side to the nearest integer: 800 x 600 would give 640 x
        // 480.
        QCOMPARE(frame->geometry().size(), available.size() * 0.8);
        QCOMPARE(frame->geometry().center(), available.center());
        frame->show();
        // The layout settles only as events are processed after show(), hence the retrying check.
        QTRY_VERIFY(frame->TaskListView()->width() > frame->CategoriesBar()->width());
        QVERIFY(frame->MoodsBar()->height() < frame->height() / 4);
        frame->setGeometry(40, 60, 900, 640);
        frame->show();
        frame->ExitForReal();
    }
    auto frame = NewFrame();
    QCOMPARE(frame->geometry().size(), QSize(900, 640));
}

void FrameWindowTest::filterChoiceReachesDocumentAndSetting()
{
    auto frame = NewFrame();
    frame->show();
    QComboBox *status = frame->StatusFilterList();
    status->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    Q_EMIT status->activated(1);
    QComboBox *dates = frame->DateFilterList();
    dates->setCurrentIndex(3);
    Q_EMIT dates->activated(3);
    // Exactly one call per list: changing the index in code must not reach the document by itself.
    QCOMPARE(m_doc.calls, (QStringList{"status filter 1", "deadline filter 3"}));
    QCOMPARE(OptionsSettings::GetFilterField(), 1);
    QCOMPARE(OptionsSettings::GetDeadlineFilterField(), 3);
}

void FrameWindowTest::autoSaveTimerFollowsTheSetting()
{
    OptionsSettings::SetAutoSave(5);
    auto frame = NewFrame();
    QVERIFY(frame->IsAutoSaveTimerActive());
    QCOMPARE(frame->AutoSaveInterval(), 5 * 60000);

    OptionsSettings::SetAutoSave(2);
    // The handler is called directly instead of waiting minutes for the timer.
    frame->OnAutoSaveTimer();
    QCOMPARE(m_doc.calls, QStringList{"auto-save"});
    QCOMPARE(frame->AutoSaveInterval(), 2 * 60000); // read again for the next round

    OptionsSettings::SetAutoSave(-3);
    frame->OnAutoSaveTimer();
    QVERIFY(!frame->IsAutoSaveTimerActive());
    // The round with the negative setting still saved, making two calls in all; the setting only
    // stops further rounds.
    QCOMPARE(m_doc.calls.size(), 2);
}

void FrameWindowTest::optionsNotifyAndRestartTheTimer()
{
    QStringList log;
    // Starting without a timer means that a running one later can only come from the options
    // command.
    OptionsSettings::SetAutoSave(0);
    auto frame = NewFrame();
    ObserverRegistry registry;
    FakeView view(QStringLiteral("list"), &log);
    registry.Attach(&view);
    frame->SetRegistry(&registry);
    QVERIFY(!frame->IsAutoSaveTimerActive());
    // Stands in for the dialog: it logs that it was opened and changes a setting as a user would.
    frame->SetOptionsDialog([&log](QWidget *) {
        log.append(QStringLiteral("options"));
        OptionsSettings::SetAutoSave(7);
    });
    QVERIFY(frame->ExecuteRouted(Cmd::Options));
    // The view is told after the dialog has returned, so it reads the new settings. The hint -1 is
    // the general refresh.
    QCOMPARE(log, (QStringList{"options", "list hint -1"}));
    QVERIFY(frame->IsAutoSaveTimerActive());
    QCOMPARE(frame->AutoSaveInterval(), 7 * 60000);
}

ZENTORA_TEST_MAIN(FrameWindowTest)
#include "frame_window_test.moc"
