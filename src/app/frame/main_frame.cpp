/*
 * Builds the main window and keeps its commands, bars, timers and saved layout in step with the
 * document. Changes of selection, focus, clipboard or registry start a zero-interval timer, and
 * UpdateCommandUi then asks the routed targets for the state of each action. Filter choices go to
 * the document and to the options. A close either hides the window in the tray or, if the document
 * agrees, saves the bar layout and emits closedForReal, which quits the application.
 */
#include "app/frame/main_frame.h"

#include "app/commands/app_resources.h"
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/frame_document.h"
#include "app/frame/child_tool_bar.h"
#include "app/frame/pane_bars.h"
#include "app/notify/observer_registry.h"
#include "app/tray/tray_icon.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"
#include "zenfind/support/diagnostic_log.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <climits>

namespace {

const QString kBarStateSection = QStringLiteral("BarState");
const QString kBarStateEntry = QStringLiteral("State");
const QString kBarStateBars = QStringLiteral("Bars");
// Bumped whenever the set of bars changes, so a layout saved by another build is not applied.
constexpr int kBarStateVersion = 1;

// The show states as the window layer numbers them in "ShowMode".
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

// The central area until the task list view arrives.
QWidget *MakeCentralPlaceholder(QWidget *parent)
{
    auto *placeholder = new QFrame(parent);
    placeholder->setObjectName(QStringLiteral("TaskListPlaceholder"));
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setFrameShadow(QFrame::Sunken);
    placeholder->setBackgroundRole(QPalette::Base);
    placeholder->setAutoFillBackground(true);
    placeholder->setFocusPolicy(Qt::StrongFocus);
    return placeholder;
}

} // namespace

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    EnsureAppResources();
    // The single-instance handshake and the desktop find the main window by this name.
    setObjectName(QStringLiteral("ZentoraMainWndClass"));
    setWindowTitle(tr("Zentora"));
    setWindowIcon(CTrayIcon::IconFor(CTrayIcon::FrameIcon));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    m_taskList = MakeCentralPlaceholder(this);
    setCentralWidget(m_taskList);

    // AddToolBar looks its buttons up in m_actions, so the actions have to exist before
    // CreateToolBars runs. All six entries of m_bars must be filled before the addToolBar calls
    // below.
    RegisterCommands();
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateFilterBars();

    // The bands of the bar area: the four button bars on the first row, the two filter bars on the
    // second.
    addToolBar(Qt::TopToolBarArea, m_bars[StandardBar]);
    // The order on the row is independent of the Bar enum, whose order fixes the visibility
    // entries. Moving a bar here leaves saved visibility valid; reordering the enum does not.
    addToolBar(Qt::TopToolBarArea, m_bars[SearchBar]);
    addToolBar(Qt::TopToolBarArea, m_bars[ItemBar]);
    addToolBar(Qt::TopToolBarArea, m_bars[ViewBar]);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_bars[StatusFilterBar]);
    addToolBar(Qt::TopToolBarArea, m_bars[DateFilterBar]);

    m_tray = new CTrayIcon(this);
    connect(m_tray, &CTrayIcon::commandRequested, this, [this](int id) { ExecuteRouted(id); });

    CreatePanes();
    // The bars and panes must exist by now, because restoreState finds them by object name.
    // Visibility comes last, so its saved values win over whatever the dock layout showed or hid.
    RestoreWindowPlacement();
    RestoreBarState();
    RestoreBarVisibility();

    m_autoSaveTimer.setSingleShot(false);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &CMainFrame::OnAutoSaveTimer);
    RestartAutoSaveTimer();

    m_commandUpdate.setSingleShot(true);
    // With interval 0 the timer fires once the events already queued are handled. Starting it
    // again while it is pending only restarts it, so a burst of requests leaves one timeout.
    m_commandUpdate.setInterval(0);
    connect(&m_commandUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandUi);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::ScheduleCommandUpdate);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &CMainFrame::ScheduleCommandUpdate);
    // The clock is the only thing that changes by itself.
    m_clockTimer.setInterval(ClockInterval);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        // The time is checked every second, but the label is touched only when its formatted text
        // differs.
        const QString clock = ClockText(Clock::Now().time());
        if (m_clock->text() != clock)
            m_clock->setText(clock);
    });
    m_clockTimer.start();

    // The program ends when this window closes for real, not when the last visible window goes:
    // while it sits in the tray, closing the help window or a dialog must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The queued connection lets closeEvent and close() return before quit runs.
    connect(this, &CMainFrame::closedForReal, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // While the window is hidden in the tray isVisible is false, so a loss of activation there
        // does not trigger the save.
        if (state == Qt::ApplicationInactive && isVisible())
            OnApplicationInactive();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        // The session is ending, so the document is saved through its own call and not through
        // CloseForFrame, which can refuse.
        if (m_document)
            m_document->SaveAtSessionEnd();
    });

    // The first pass runs directly, so the actions have their states before the event loop gets to
    // the timer.
    UpdateCommandUi();
}

CMainFrame::~CMainFrame()
{
    // The views and the focus go after this body, while the timer behind the command update is
    // already gone: nothing may ask for an update from here on.
    *m_alive = false;
    disconnect(qApp, nullptr, this, nullptr);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        disconnect(clipboard, nullptr, this, nullptr);
    // A selection model may have been deleted along with its view; its QPointer is then null and
    // is passed over.
    for (const QPointer<QItemSelectionModel> &selection : std::as_const(m_watchedSelections)) {
        if (selection)
            disconnect(selection, nullptr, this, nullptr);
    }
    // A real close has already saved the layout. This covers a frame destroyed without one, while
    // its bars still exist to be described.
    if (!m_barStateSaved)
        SaveBarState();
}

void CMainFrame::SetDocument(IFrameDocument *document)
{
    m_document = document;
    if (m_document) {
        // The indexes set here come from the document and are no user choice, so the lists send no
        // change signals for them.
        const QSignalBlocker blockStatus(m_statusFilter);
        const QSignalBlocker blockDate(m_dateFilter);
        // A value outside the list goes to the nearest entry: with five status entries, 7 becomes
        // 4 and -1 becomes 0.
        m_statusFilter->setCurrentIndex(qBound(0, m_document->StatusFilter(), m_statusFilter->count() - 1));
        m_dateFilter->setCurrentIndex(qBound(0, m_document->DeadlineFilter(), m_dateFilter->count() - 1));
    }
    UpdateTitle();
    UpdateCommandUi();
}

void CMainFrame::SetTaskListView(QWidget *view)
{
    setCentralWidget(view); // deletes the placeholder
    m_taskList = view;
    // The new view brings selection models that no earlier call could have seen.
    WatchSelections();
}

void CMainFrame::SetRegistry(ObserverRegistry *registry)
{
    m_registry = registry;
    if (m_registry) {
        // The registry belongs to the document, which may outlive this window.
        m_registry->SetNoticeListener([this, alive = m_alive] {
            // The lambda shares ownership of the flag, so reading it is valid even after the frame
            // is gone; the frame is touched only while the flag is true.
            if (*alive)
                ScheduleCommandUpdate();
        });
    }
    ScheduleCommandUpdate();
}

void CMainFrame::ScheduleCommandUpdate()
{
    m_commandUpdate.start();
}

void CMainFrame::WatchSelections()
{
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        QItemSelectionModel *selection = view->selectionModel();
        // The property marks models that are already connected, so repeated calls do not connect
        // twice, and a model shared by two views is connected once. A view given a new selection
        // model is picked up at the next call.
        if (!selection || selection->property("zentoraWatched").toBool())
            continue;
        selection->setProperty("zentoraWatched", true);
        m_watchedSelections.append(selection);
        connect(selection, &QItemSelectionModel::selectionChanged, this, &CMainFrame::ScheduleCommandUpdate);
        connect(selection, &QItemSelectionModel::currentChanged, this, &CMainFrame::ScheduleCommandUpdate);
    }
    ScheduleCommandUpdate();
}

void CMainFrame::SetCustomizeDialog(int commandId, DialogFactory factory)
{
    // A second factory for the same command replaces the first.
    m_customizeDialogs.insert(commandId, std::move(factory));
}

void CMainFrame::SetCommandDialog(int commandId, DialogFactory factory)
{
    // The handler keeps its own copy of the factory, and the dialog gets this frame as its parent.
    m_commands.Register(commandId, [this, factory] { factory(this); });
}

QWidget *CMainFrame::BarWidget(int bar) const
{
    // The enum lists the toolbars first, so values 0 to 5 index m_bars directly and 6 to 9 go to
    // Pane, which gives null for anything else. A new toolbar needs this range, the one in ToolBar
    // and the size of m_bars changed together.
    if (bar >= StandardBar && bar <= DateFilterBar)
        return m_bars[bar];
    return Pane(bar);
}

QToolBar *CMainFrame::ToolBar(int bar) const
{
    return bar >= StandardBar && bar <= DateFilterBar ? m_bars[bar] : nullptr;
}

CPaneBar *CMainFrame::Pane(int bar) const
{
    switch (bar) {
    case MoodsPane:
        return m_moodsPane;
    case CategoriesPane:
        return m_categoriesPane;
    case DailyPane:
        return m_dailyPane;
    case CalendarPane:
        return m_calendarPane;
    default:
        return nullptr;
    }
}

QToolBar *CMainFrame::AddToolBar(const QString &title, const QString &name, const QList<int> &buttons)
{
    auto *bar = new QToolBar(title, this);
    // saveState identifies a bar by its object name, and RestoreBarState rejects a layout with a
    // name it does not know. Renaming a bar therefore discards layouts saved before.
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Every id other than 0 needs an entry in m_actions, since value() gives a null action for one
    // that is missing.
    for (int id : buttons) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(m_actions.value(id));
    }
    return bar;
}

void CMainFrame::CreateToolBars()
{
    m_bars[StandardBar] = AddToolBar(tr("Standard"), QStringLiteral("StandardBar"),
                                     {Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, 0, Cmd::Cut, Cmd::Copy, Cmd::Paste, 0,
                                      Cmd::Undo, Cmd::Redo, 0, Cmd::PrepareReport});
    m_bars[ViewBar] = AddToolBar(
        tr("View"), QStringLiteral("ViewBar"),
        {Cmd::TransparentCategories, 0, Cmd::ViewCalendar, Cmd::ViewCategories, Cmd::ViewDailyPlan, Cmd::ViewMoods});
    m_bars[ItemBar] = AddToolBar(tr("Item"), QStringLiteral("ItemBar"),
                                 {Cmd::Add, Cmd::Edit, Cmd::Delete, 0, Cmd::Split, Cmd::ArrangeDeadlines, 0,
                                  Cmd::RebaseEstimate, 0, Cmd::TrackTime});
    m_bars[SearchBar] = AddToolBar(tr("Search"), QStringLiteral("SearchBar"),
                                   {Cmd::Find, Cmd::FindNext, 0, Cmd::LocateSchedule, Cmd::LocateCategory});
}

void CMainFrame::CreateFilterBars()
{
    // Builds a labelled list inside a toolbar. The list comes back through the last parameter,
    // because m_bars keeps just the toolbar around it.
    auto makeBar = [this](const QString &title, const QString &name, const QString &label, const QStringList &items,
                          int selected, QComboBox **combo) {
        auto *bar = new QToolBar(title, this);
        bar->setObjectName(name);
        auto *box = new QWidget(bar);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(4, 0, 4, 0);
        auto *text = new QLabel(label, box);
        auto *list = new QComboBox(box);
        list->addItems(items);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A saved index outside the list selects the first entry, whereas SetDocument later clamps
        // to the nearest one.
        list->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : 0);
        text->setBuddy(list);
        layout->addWidget(text);
        layout->addWidget(list);
        bar->addWidget(box);
        *combo = list;
        return bar;
    };
    // The position of an entry is the value stored in the options and passed to the document.
    // Inserting or moving an entry changes what saved choices mean, so new ones belong at the end
    // unless the stored values are converted.
    m_bars[StatusFilterBar] =
        makeBar(tr("Status filter"), QStringLiteral("StatusFilterBar"), tr("Filter"),
                {tr("All tasks"), tr("Future tasks"), tr("New"), tr("In progress"), tr("Completed")},
                OptionsSettings::GetFilterField(), &m_statusFilter);
    m_bars[DateFilterBar] = makeBar(tr("Date filter"), QStringLiteral("DateFilterBar"), tr("Date filter"),
                                    {tr("All dates"), tr("Today only"), tr("This week only"), tr("Next 7 days only"),
                                     tr("Overdue tasks"), tr("Today and overdue tasks")},
                                    OptionsSettings::GetDeadlineFilterField(), &m_dateFilter);
    // The activated signal comes from user choices alone, so setting the index in code does not
    // reach OnFilterChosen.
    connect(m_statusFilter, &QComboBox::activated, this, [this](int index) { OnFilterChosen(false, index); });
    connect(m_dateFilter, &QComboBox::activated, this, [this](int index) { OnFilterChosen(true, index); });
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_summary = new QLabel(bar);
    m_summary->setObjectName(QStringLiteral("SummaryPane"));
    m_tracking = new QLabel(bar);
    m_tracking->setObjectName(QStringLiteral("TrackingPane"));
    m_tracking->hide();
    m_clock = new QLabel(bar);
    m_clock->setObjectName(QStringLiteral("ClockPane"));
    m_clock->setAlignment(Qt::AlignCenter);
    // The width is reserved from a sample text plus 12 pixels, so the neighbouring panes do not
    // shift as the digits change.
    m_clock->setMinimumWidth(m_clock->fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM")) + 12);
    // Caps, num and scroll lock are left out: the window system does not tell their state here.
    bar->addPermanentWidget(m_tracking);
    // Permanent widgets sit at the right end and are not covered by temporary messages such as the
    // status tips of actions.
    bar->addPermanentWidget(m_summary);
    bar->addPermanentWidget(m_clock);
}

void CMainFrame::SetTrackingText(const QString &text)
{
    m_tracking->setText(text);
    m_tracking->setVisible(!text.isEmpty());
    m_tray->SetStatus(text);
}

QString CMainFrame::TrackingText() const
{
    return m_tracking->text();
}

void CMainFrame::CreatePanes()
{
    m_moodsPane = new CMoodTrackingBar(this);
    m_categoriesPane = new CCategoriesBar(this);
    m_dailyPane = new CDailyBar(this);
    m_calendarPane = new CTacticalBar(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_moodsPane);
    addDockWidget(Qt::LeftDockWidgetArea, m_categoriesPane);
    addDockWidget(Qt::RightDockWidgetArea, m_dailyPane);
    addDockWidget(Qt::TopDockWidgetArea, m_calendarPane);
    // The visibility the bars have at the end of construction is what RestoreBarVisibility passes
    // on as the default, so these two calls decide how the moods and calendar panes start.
    m_moodsPane->show();
    m_calendarPane->hide();
}

void CMainFrame::RestoreWindowPlacement()
{
    const WindowPlacement placement = ProfileSettings::RestoreWindowPlacement();
    // INT_MIN is the default in the lookup below, so reading it back means that no right edge was
    // ever saved.
    QRect rect = placement.normalRect;
    // The first start has no saved rectangle: the window takes most of the screen, centred, instead
    // of a small fixed box (the saved geometry is used from then on).
    m_firstStart =
        ProfileSettings::GetInteger(QStringLiteral("WindowState"), QStringLiteral("Right"), INT_MIN) == INT_MIN;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        if (m_firstStart && !available.isEmpty()) {
            // The size is set first because moveCenter works from it. On an available area of 1920
            // by 1040 the window becomes 1536 by 832, with 192 pixels free at each side and 104
            // above and below.
            rect.setSize(available.size() * 0.8);
            rect.moveCenter(available.center());
        }
        // A rectangle saved on a screen that is gone would put the window out of reach.
        const QRect all = screen->availableVirtualGeometry();
        // A rectangle at x = 2500 on a desktop that now spans 0 to 1919 moves to (10, 10) and
        // keeps its size. Even a partial overlap leaves it where it is.
        if (!all.isEmpty() && !all.intersects(rect))
            rect.moveTopLeft(all.topLeft() + QPoint(10, 10));
    }
    // setGeometry excludes the window frame, as do the geometry and normalGeometry values that
    // SaveWindowPlacement stores, so the window does not creep by the frame's thickness from one
    // start to the next.
    setGeometry(rect);
}

void CMainFrame::ApplyFirstStartLayout()
{
    // The task list is the main view: the side panes keep what their content needs, the moods
    // band a few rows.
    const QSize room = size();
    // The shares are percentages of the current window size: at 1500 by 800 the categories get 270
    // pixels of width, the daily plan 450, and the moods 136 of height.
    resizeDocks({m_categoriesPane, m_dailyPane}, {room.width() * 18 / 100, room.width() * 30 / 100}, Qt::Horizontal);
    resizeDocks({m_moodsPane}, {room.height() * 17 / 100}, Qt::Vertical);
}

void CMainFrame::SaveWindowPlacement()
{
    WindowPlacement placement;
    // For a maximized or minimized window the rectangle to keep is the one it returns to, not the
    // one it fills now.
    placement.normalRect = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    // normalGeometry can be empty, and the current geometry is then the best value at hand.
    if (placement.normalRect.isEmpty())
        placement.normalRect = geometry();
    // Maximized is tested first, so a maximized window that is currently minimized comes back
    // maximized.
    placement.showMode = isMaximized() ? kShowMaximized : isMinimized() ? kShowMinimized : kShowNormal;
    placement.flags = 0;
    ProfileSettings::SaveWindowPlacement(placement);
}

void CMainFrame::ShowWithSavedState()
{
    // Any stored value other than the two tested here shows the window normally.
    const int mode = ProfileSettings::RestoreWindowPlacement().showMode;
    if (mode == kShowMaximized)
        showMaximized();
    else if (mode == kShowMinimized)
        showMinimized();
    else
        show();
    // This has to follow the show calls, because the pane sizes are computed from the size the
    // window then has. A stored dock layout, or one saved by this frame already, takes precedence
    // over the first-start sizes.
    if (m_firstStart && !m_barStateSaved &&
        ProfileSettings::GetText(kBarStateSection, kBarStateEntry, QString()).isEmpty())
        ApplyFirstStartLayout();
    UpdateTitle();
}

QList<bool> CMainFrame::BarVisibility() const
{
    QList<bool> visible;
    // isHidden tells whether the bar itself was hidden. isVisible would be false for every bar
    // while the frame is not shown, as during construction, and all of them would count as
    // switched off.
    for (int bar = 0; bar < BarCount; ++bar)
        visible.append(BarWidget(bar) && !BarWidget(bar)->isHidden());
    return visible;
}

void CMainFrame::SaveBarVisibility()
{
    ProfileSettings::SaveBarVisibility(BarVisibility());
}

void CMainFrame::RestoreBarVisibility()
{
    // The present state serves as the default, and bars beyond the end of a shorter list stay as
    // they are.
    const QList<bool> visible = ProfileSettings::RestoreBarVisibility(BarVisibility());
    for (int bar = 0; bar < BarCount && bar < visible.size(); ++bar)
        SetBarVisible(bar, visible[bar]);
}

void CMainFrame::SetBarVisible(int bar, bool visible)
{
    if (QWidget *widget = BarWidget(bar))
        widget->setVisible(visible);
}

void CMainFrame::SaveBarState()
{
    // The names are stored beside the layout so that RestoreBarState can check them without
    // decoding it. All ten bars must exist here, since the loop does not test for null.
    QStringList names;
    for (int bar = 0; bar < BarCount; ++bar)
        names.append(BarWidget(bar)->objectName());
    ProfileSettings::SetText(kBarStateSection, kBarStateBars, names.join(QLatin1Char(',')));
    // saveState returns binary data, and Base64 turns it into text that the settings can hold.
    ProfileSettings::SetText(kBarStateSection, kBarStateEntry,
                             QString::fromLatin1(saveState(kBarStateVersion).toBase64()));
    m_barStateSaved = true;
}

void CMainFrame::RestoreBarState()
{
    const QString state = ProfileSettings::GetText(kBarStateSection, kBarStateEntry, QString());
    if (state.isEmpty())
        return;
    // Only a layout that mentions nothing but bars this frame has is applied; anything else keeps
    // the starting docks.
    const QStringList names = ProfileSettings::GetText(kBarStateSection, kBarStateBars, QString())
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    // A single unknown name rejects the whole layout before anything has moved. A list that lacks
    // one of this frame's bars still passes.
    for (const QString &name : names) {
        bool known = false;
        for (int bar = 0; bar < BarCount && !known; ++bar)
            known = BarWidget(bar)->objectName() == name;
        if (!known)
            return;
    }
    // restoreState changes nothing when the version in the data differs from the one given.
    restoreState(QByteArray::fromBase64(state.toLatin1()), kBarStateVersion);
}

void CMainFrame::RestartAutoSaveTimer()
{
    // Stopping first means that a setting of 0 or less leaves auto-save off, even if it was
    // running before.
    m_autoSaveTimer.stop();
    const int minutes = OptionsSettings::GetAutoSave();
    if (minutes > 0) {
        // The option is in minutes and the timer in milliseconds: 10 becomes 600000.
        m_autoSaveTimer.setInterval(minutes * 60000);
        m_autoSaveTimer.start();
    }
}

void CMainFrame::OnAutoSaveTimer()
{
    // The timer rests during the save, so a slow save or one that runs a nested event loop cannot
    // be entered a second time from here. The next period counts from the end of the save, with
    // the interval read afresh from the options.
    m_autoSaveTimer.stop();
    if (m_document)
        m_document->AutoSave();
    RestartAutoSaveTimer();
}

void CMainFrame::OnFilterChosen(bool deadline, int index)
{
    if (deadline) {
        if (m_document)
            m_document->SetDeadlineFilter(index);
        // The choice is stored even without a document, and CreateFilterBars selects it at the
        // next start.
        OptionsSettings::SetDeadlineFilterField(index);
    } else {
        if (m_document)
            m_document->SetStatusFilter(index);
        OptionsSettings::SetFilterField(index);
    }
    // The update runs directly, so the summary matches the new filter as soon as this returns.
    UpdateCommandUi();
}

void CMainFrame::OnApplicationInactive()
{
    // Both a loss of activation and minimizing the window lead here; the option decides whether
    // either one saves.
    if (m_document && OptionsSettings::GetSaveOnFocusLost())
        m_document->SaveOnFocusLost();
}

void CMainFrame::UpdateTitle()
{
    // The document's title follows its modified flag, and Save with it.
    ScheduleCommandUpdate();
    const QString title = m_document ? m_document->FrameTitle() : QString();
    setWindowTitle(title.isEmpty() ? tr("Zentora") : title);
}

QString CMainFrame::ClockText(const QTime &time)
{
    return FormatDisplayTime(DateValue(DateValue::fromTime(time)));
}

void CMainFrame::UpdateCommandUi()
{
    // This pass also answers any request still pending, so a direct call does not lead to a second
    // one.
    m_commandUpdate.stop();
    // A handler that fails while asked for its state shows its command disabled, and the failure
    // goes to the diagnostic log; the update runs from the event loop, where nothing may escape.
    auto stateOf = [this](int id) {
        try {
            return RoutedState(id);
        } catch (const std::exception &error) {
            DiagnosticLog::Log(QStringLiteral("The state of command %1 could not be read: %2")
                                   .arg(id)
                                   .arg(QString::fromLocal8Bit(error.what())));
            return CommandState();
        } catch (...) {
            return CommandState();
        }
    };
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        const CommandState state = stateOf(it.key());
        QAction *action = it.value();
        // A command that no target handles is disabled as well.
        action->setEnabled(state.handled && state.enabled);
        // Undo and redo name the step they take back or do again.
        if (!state.text.isEmpty() && action->text() != state.text) {
            action->setText(state.text);
            // The ampersand marks the menu's access key and would show up literally in a tooltip:
            // "&Undo" becomes "Undo".
            action->setToolTip(QString(state.text).remove(u'&'));
        }
        if (action->isCheckable())
            action->setChecked(state.handled && state.check == ICommandTarget::Checked);
    }
    // The recent files are not looked up by id but by position: the third entry, i = 2, asks for
    // the state of FileMruFirst + 2.
    for (int i = 0; i < m_recentActions.size(); ++i) {
        const CommandState state = stateOf(Cmd::FileMruFirst + i);
        m_recentActions[i]->setEnabled(state.handled && state.enabled);
    }
    // The button bars inside the panes follow the same handlers.
    for (CChildToolBarCtrl *bar : findChildren<CChildToolBarCtrl *>()) {
        // A hidden bar is skipped and keeps its old states until an update finds it shown.
        if (bar->isVisible())
            bar->UpdateButtons();
    }
    const QString summary = m_document ? m_document->SummaryText() : QString();
    if (m_summary->text() != summary)
        m_summary->setText(summary);
    const QString clock = ClockText(Clock::Now().time());
    if (m_clock->text() != clock)
        m_clock->setText(clock);
}

void CMainFrame::ExitForReal()
{
    // closeEvent reads the flag while close() runs, so it has to be set beforehand.
    m_exitForReal = true;
    if (!close())
        m_exitForReal = false; // the user kept the program running (Cancel at the save question)
}

void CMainFrame::Restore()
{
    m_tray->Hide();
    // showNormal would also undo a maximized state, so it is kept for a minimized window; show
    // brings a hidden one back in the state it had.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    UpdateTitle();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Both saves come before the decision below, so they also hold for a close that ends in the
    // tray or is refused by the document.
    SaveWindowPlacement();
    SaveBarVisibility();
    // Hiding needs somewhere to come back from: without a notification area the close is a real
    // one, as if the option were off.
    if (!m_exitForReal && OptionsSettings::GetMinimizeToTrayIcon() && CTrayIcon::IsAvailable() &&
        m_tray->Show(CTrayIcon::FrameIcon)) {
        // Show stands last in the condition, so the icon is put up only when the other three tests
        // hold. If it fails, control goes on to the real close and the window is never hidden
        // without an icon.
        hide();
        event->ignore();
        return;
    }
    if (m_document && !m_document->CloseForFrame()) {
        // The exit was refused, so the flag is cleared and a later ordinary close can go to the
        // tray again.
        m_exitForReal = false;
        event->ignore();
        return;
    }
    // From here on the close cannot be refused, and no auto-save may reach a document that has
    // already closed.
    m_autoSaveTimer.stop();
    SaveBarState();
    event->accept();
    Q_EMIT closedForReal();
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange arrives both when the window gains activation and when it loses it;
    // isActiveWindow singles out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FocusActiveView();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Minimizing counts as leaving the program, even if the application does not report itself
        // inactive.
        OnApplicationInactive();
    }
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A resize of a visible window means it is back on screen, so the icon goes even if the window
    // did not return through Restore. A resize while hidden leaves the icon, which is then the way
    // back.
    if (isVisible())
        m_tray->Hide();
}
