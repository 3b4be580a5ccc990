#pragma once

#include "app/commands/command_handlers.h"
#include "app/commands/command_router.h"
#include "app/commands/command_target.h"
#include "app/document/document_frame.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class CCategoriesBar;
class CDailyBar;
class CMoodTrackingBar;
class CPaneBar;
class CTacticalBar;
class CTrayIcon;
class IFrameDocument;
class ObserverRegistry;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

// The one top-level window: the task list in the middle, four toolbars and two filter bars above it,
// the status bar below, and four dockable panes around it. It owns the menu and the accelerators,
// routes every command (active view, frame, task list, document, application), keeps the status bar
// current, drives the auto-save timer, remembers placement and bar visibility, and hides to the tray
// on close when the user wants that and the desktop has a tray.
class CMainFrame : public QMainWindow, public ICommandTarget, public IDocumentFrame
{
    Q_OBJECT

public:
    // The control bars in the order of their visibility entries (ColToolbar_0 .. ColToolbar_9).
    enum Bar {
        StandardBar,
        ViewBar,
        ItemBar,
        SearchBar,
        StatusFilterBar,
        DateFilterBar,
        MoodsPane,
        CategoriesPane,
        DailyPane,
        CalendarPane,
        BarCount
    };

    static constexpr int AutoSaveTimerId = 3;
    // How often menus, buttons, the summary and the clock are brought up to date while idle.
    // How often the status bar clock is looked at.
    static constexpr int ClockInterval = 1000; // ms

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Wiring by the application; none of these are owned by the frame.
    void SetDocument(IFrameDocument *document);
    IFrameDocument *Document() const { return m_document; }
    void SetDocumentTarget(ICommandTarget *target) { m_documentTarget = target; }
    void SetApplicationTarget(ICommandTarget *target) { m_applicationTarget = target; }
    // The document hands over its registry after every load and takes it back (null) when it goes.
    // Every notice of the registry may change what the commands can do.
    void SetRegistry(ObserverRegistry *registry) override;
    ObserverRegistry *Registry() const { return m_registry; }

    // The task list view in the central area (the frame takes ownership); a placeholder until then.
    void SetTaskListView(QWidget *view);
    QWidget *TaskListView() const { return m_taskList; }

    // Dialogs that come with other parts of the program; their commands stay disabled until set.
    using DialogFactory = std::function<void(QWidget *parent)>;
    void SetOptionsDialog(DialogFactory factory) { m_optionsDialog = std::move(factory); }
    void SetCustomizeDialog(int commandId, DialogFactory factory);
    // A command of the frame carried out by a dialog of another part (for example "Prepare report").
    void SetCommandDialog(int commandId, DialogFactory factory);

    // The recent-file entries of the File menu (commands 57616 and on); the application handles them.
    void SetRecentFiles(const QStringList &paths);
    QStringList RecentFiles() const { return m_recentFiles; }

    // Parts of the window, for the views that fill them and for tests.
    QWidget *BarWidget(int bar) const;
    QToolBar *ToolBar(int bar) const;
    CMoodTrackingBar *MoodsBar() const { return m_moodsPane; }
    CCategoriesBar *CategoriesBar() const { return m_categoriesPane; }
    CDailyBar *DailyBar() const { return m_dailyPane; }
    CTacticalBar *CalendarBar() const { return m_calendarPane; }
    QComboBox *StatusFilterList() const { return m_statusFilter; }
    QComboBox *DateFilterList() const { return m_dateFilter; }
    QLabel *SummaryLabel() const { return m_summary; }
    QLabel *ClockLabel() const { return m_clock; }
    CTrayIcon *Tray() const { return m_tray; }
    QAction *Action(int id) const { return m_actions.value(id); }
    QMenu *TopMenu(int index) const;

    // Routing. The targets in order: active view, the frame, the task list, the document, the
    // application object.
    CommandRouter Router() const;
    CommandState RoutedState(int id) const { return Router().State(id); }
    // Runs the command through the routing; shows the error of a failing handler. True when it ran.
    bool ExecuteRouted(int id);

    // Enabled and checked states of every action, the summary and the clock, as at idle time.
    void UpdateCommandUi();
    // What time tracking does ("Tracking Dig for 0:15"), in the status bar and the tray tooltip;
    // empty hides it.
    void SetTrackingText(const QString &text);
    QString TrackingText() const;
    // The command states are asked again once the current event is handled: after a notice, a
    // change of selection, of the active pane, of the clipboard, or a command. Many requests in
    // one event are one update.
    void ScheduleCommandUpdate();
    bool IsCommandUpdatePending() const { return m_commandUpdate.isActive(); }
    // Follows the selection of every list and tree inside the window (the views call this once
    // they are in place; a view added later is found by calling it again).
    void WatchSelections();
    void UpdateTitle() override;

    // Shows the window the way it was last shown ("WindowState" / "ShowMode").
    void ShowWithSavedState();
    // Placement and bar visibility saved, then a normal close that bypasses the tray.
    void ExitForReal();
    // Back from the tray: the icon goes, the window comes to the front with its title.
    void Restore();
    bool IsClosingForReal() const { return m_exitForReal; }

    void RestartAutoSaveTimer();
    bool IsAutoSaveTimerActive() const { return m_autoSaveTimer.isActive(); }
    int AutoSaveInterval() const { return m_autoSaveTimer.interval(); }
    void OnAutoSaveTimer();

    int PaneCyclePosition() const { return m_paneCycle; }

    // Persistence of bars and placement, also run by close and destruction.
    void SaveWindowPlacement();
    void SaveBarVisibility();
    void SaveBarState();
    QList<bool> BarVisibility() const;

    // The status bar's clock text in the display-time form ("TimeFormat").
    static QString ClockText(const QTime &time);

    // ICommandTarget: the frame's own commands.
    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    int CommandCheck(int id) const override;
    void ExecuteCommand(int id) override;

Q_SIGNALS:
    // The window closed for real (not to the tray): the program ends (the frame asks the
    // application to quit once the event loop runs again).
    void closedForReal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMenu *createPopupMenu() override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateFilterBars();
    void CreateStatusBar();
    void CreatePanes();
    void RestoreWindowPlacement();
    void RestoreBarState();
    // No layout saved yet: the panes get sizes that leave the task list the room.
    void ApplyFirstStartLayout();
    void RestoreBarVisibility();
    void OnFilterChosen(bool deadline, int index);
    void OnApplicationInactive();
    void SetBarVisible(int bar, bool visible);
    void RegisterCommands();
    void CyclePane();
    void SwitchPane(int step);
    void FocusActiveView();
    ICommandTarget *ActiveViewTarget() const;
    ICommandTarget *TaskListTarget() const;
    CPaneBar *Pane(int bar) const;
    QToolBar *AddToolBar(const QString &title, const QString &name, const QList<int> &buttons);

    IFrameDocument *m_document = nullptr;
    ICommandTarget *m_documentTarget = nullptr;
    ICommandTarget *m_applicationTarget = nullptr;
    ObserverRegistry *m_registry = nullptr;
    QPointer<QWidget> m_taskList;

    QHash<int, QAction *> m_actions;
    QList<QAction *> m_recentActions;
    QMenu *m_fileMenu = nullptr;
    QAction *m_recentSeparator = nullptr;
    QAction *m_recentLead = nullptr;
    QStringList m_recentFiles;
    QToolBar *m_bars[6] = {};
    QComboBox *m_statusFilter = nullptr;
    QComboBox *m_dateFilter = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_tracking = nullptr;
    QLabel *m_clock = nullptr;
    CMoodTrackingBar *m_moodsPane = nullptr;
    CCategoriesBar *m_categoriesPane = nullptr;
    CDailyBar *m_dailyPane = nullptr;
    CTacticalBar *m_calendarPane = nullptr;
    CTrayIcon *m_tray = nullptr;

    DialogFactory m_optionsDialog;
    QHash<int, DialogFactory> m_customizeDialogs;
    CommandHandlers m_commands;

    QTimer m_autoSaveTimer;
    QTimer m_commandUpdate;
    // False from the start of the destructor: the document's registry may outlive this window.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QList<QPointer<QItemSelectionModel>> m_watchedSelections;
    QTimer m_clockTimer;
    int m_paneCycle = 0;
    bool m_exitForReal = false;
    bool m_barStateSaved = false;
    // Nothing of the window was saved yet: it is placed and laid out for a first start.
    bool m_firstStart = false;
};
