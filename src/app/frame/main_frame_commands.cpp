// Command routing and the frame's own commands.
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/frame_document.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/programs.h"
#include "zenfind/support/zen_error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The program's home page; a web address, opened by the desktop's browser.
const char *const kHomePage = "https://zentora.example.org/";

// The bar a show/hide command toggles, or -1.
int BarOfToggle(int id)
{
    switch (id) {
    case Cmd::ViewStandardBar:
        return CMainFrame::StandardBar;
    case Cmd::ViewViewBar:
        return CMainFrame::ViewBar;
    case Cmd::ViewSearchBar:
        return CMainFrame::SearchBar;
    case Cmd::ViewStatusFilter:
        return CMainFrame::StatusFilterBar;
    case Cmd::ViewDateFilter:
        return CMainFrame::DateFilterBar;
    case Cmd::ViewMoods:
        return CMainFrame::MoodsPane;
    case Cmd::ViewCategories:
        return CMainFrame::CategoriesPane;
    case Cmd::ViewDailyPlan:
        return CMainFrame::DailyPane;
    case Cmd::ViewCalendar:
        return CMainFrame::CalendarPane;
    default:
        return -1;
    }
}
} // namespace

ICommandTarget *CMainFrame::ActiveViewTarget() const
{
    QWidget *view = m_registry ? m_registry->GetActiveView() : nullptr;
    return dynamic_cast<ICommandTarget *>(view);
}

ICommandTarget *CMainFrame::TaskListTarget() const
{
    return dynamic_cast<ICommandTarget *>(m_taskList.data());
}

CommandRouter CMainFrame::Router() const
{
    ICommandTarget *active = ActiveViewTarget();
    ICommandTarget *taskList = TaskListTarget();
    // The task list is reached once only, as the active view when it is that.
    return CommandRouter{active, const_cast<CMainFrame *>(this), taskList == active ? nullptr : taskList,
                         m_documentTarget, m_applicationTarget};
}

bool CMainFrame::ExecuteRouted(int id)
{
    bool ran = false;
    // Handlers report failures as the shared error type; none may escape into the event loop.
    try {
        const auto run = [&] { ran = Router().Execute(id); };
        // Everything a command changes in the plan is one step to undo; undo and redo are none.
        if (m_document && id != Cmd::Undo && id != Cmd::Redo)
            m_document->RunCommand(CommandTable::Text(id).remove(u'&').remove(QStringLiteral("...")), run);
        else
            run();
    } catch (const ZenError &error) {
        QMessageBox::warning(this, tr("Zentora"), error.message());
    } catch (const std::exception &error) {
        QMessageBox::warning(this, tr("Zentora"), QString::fromLocal8Bit(error.what()));
    }
    // At once: the next key may be the shortcut of a command this one has just enabled.
    UpdateCommandUi();
    return ran;
}

// The frame's own commands, one registration each.
void CMainFrame::RegisterCommands()
{
    m_commands.Register(
        Cmd::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }, {},
        [this] { return statusBar()->isHidden() ? Unchecked : Checked; });
    for (int id : {Cmd::ViewStandardBar, Cmd::ViewViewBar, Cmd::ViewSearchBar, Cmd::ViewStatusFilter,
                   Cmd::ViewDateFilter, Cmd::ViewMoods, Cmd::ViewCategories, Cmd::ViewDailyPlan, Cmd::ViewCalendar}) {
        const int bar = BarOfToggle(id);
        m_commands.Register(
            id,
            [this, bar] {
                QWidget *widget = BarWidget(bar);
                const bool show = widget->isHidden();
                // The calendar works out its date range only while it is shown, and catches up on
                // what it missed when it is shown again.
                widget->setVisible(show);
            },
            {}, [this, bar] { return BarWidget(bar)->isHidden() ? Unchecked : Checked; });
    }
    // Dialogs that other parts of the program bring: the customisation dialogs and the deadline
    // arrangement settings.
    for (int id : {Cmd::CustomizeReports, Cmd::CustomizeTemplates, Cmd::CustomizeExports, Cmd::CustomizeImports,
                   Cmd::ArrangeDeadlines}) {
        m_commands.Register(
            id,
            [this, id] {
                if (const DialogFactory factory = m_customizeDialogs.value(id))
                    factory(this);
            },
            [this, id] { return m_customizeDialogs.contains(id); });
    }
    // Forwarded to the daily plan view when another pane has the focus.
    for (int id : {Cmd::DayPrevious, Cmd::DayNext, Cmd::DayToday, Cmd::RecurringTasks, Cmd::RescheduleTomorrow}) {
        CommandHandlers::Handler forward;
        forward.handles = [this, id] {
            ICommandTarget *daily = m_dailyPane->ViewTarget();
            return daily && daily->HandlesCommand(id);
        };
        forward.execute = [this, id] {
            if (ICommandTarget *daily = m_dailyPane->ViewTarget())
                daily->ExecuteCommand(id);
        };
        if (id == Cmd::RescheduleTomorrow) {
            forward.enabled = [this, id] {
                ICommandTarget *daily = m_dailyPane->ViewTarget();
                return daily && daily->IsCommandEnabled(id);
            };
        }
        m_commands.Register(id, std::move(forward));
    }
    // Only while another pane is active; otherwise the task list answers for itself. From another
    // pane the command can only stop a running tracking.
    CommandHandlers::Handler track;
    track.handles = [this] {
        ICommandTarget *active = ActiveViewTarget();
        ICommandTarget *taskList = TaskListTarget();
        return active && taskList && active != taskList && taskList->HandlesCommand(Cmd::TrackTime);
    };
    track.enabled = [this] {
        ICommandTarget *taskList = TaskListTarget();
        return taskList && taskList->CommandCheck(Cmd::TrackTime) == Checked;
    };
    track.check = [this] {
        ICommandTarget *taskList = TaskListTarget();
        return taskList ? taskList->CommandCheck(Cmd::TrackTime) : int(Unchecked);
    };
    track.execute = [this] {
        if (ICommandTarget *taskList = TaskListTarget())
            taskList->ExecuteCommand(Cmd::TrackTime);
    };
    m_commands.Register(Cmd::TrackTime, std::move(track));

    CommandHandlers::Handler backToAll;
    backToAll.handles = [this] {
        ICommandTarget *tree = m_categoriesPane->ViewTarget();
        return tree && tree->HandlesCommand(Cmd::BackToAllTasks);
    };
    backToAll.execute = [this] {
        if (ICommandTarget *tree = m_categoriesPane->ViewTarget())
            tree->ExecuteCommand(Cmd::BackToAllTasks);
    };
    m_commands.Register(Cmd::BackToAllTasks, std::move(backToAll));

    m_commands.Register(
        Cmd::Options,
        [this] {
            if (!m_optionsDialog)
                return;
            m_optionsDialog(this);
            // However the sheet was closed, the views re-read what may have changed.
            if (m_registry)
                m_registry->Notify(nullptr, Hint::Refresh);
            RestartAutoSaveTimer();
        },
        [this] { return bool(m_optionsDialog); });
    m_commands.Register(Cmd::HomePage, [] { OpenWithDefaultHandler(QString::fromLatin1(kHomePage)); });
    m_commands.Register(Cmd::TrayRestore, [this] { Restore(); });
    m_commands.Register(Cmd::TrayExit, [this] { ExitForReal(); });
    m_commands.Register(Cmd::PaneCycle, [this] { CyclePane(); });
    m_commands.Register(Cmd::NextPane, [this] { SwitchPane(1); });
    m_commands.Register(Cmd::PrevPane, [this] { SwitchPane(-1); });
}

bool CMainFrame::HandlesCommand(int id) const
{
    return m_commands.HandlesCommand(id);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    return m_commands.IsCommandEnabled(id);
}

int CMainFrame::CommandCheck(int id) const
{
    return m_commands.CommandCheck(id);
}

void CMainFrame::ExecuteCommand(int id)
{
    m_commands.ExecuteCommand(id);
}

void CMainFrame::CyclePane()
{
    const int position = m_paneCycle;
    m_paneCycle = (m_paneCycle + 1) % 5;
    QWidget *target = nullptr;
    switch (position) {
    case 0:
        target = m_taskList;
        if (target && m_registry)
            m_registry->SetActiveView(target);
        break;
    case 1:
        target = m_dailyPane->ListControl();
        break;
    case 2:
        target = m_dailyPane->DateControl();
        break;
    case 3:
        target = m_bars[StatusFilterBar]->isHidden() ? nullptr : m_statusFilter;
        break;
    case 4:
        target = m_categoriesPane->isHidden() ? nullptr : m_categoriesPane->FocusTarget();
        break;
    }
    if (target && target->isVisibleTo(this))
        target->setFocus(Qt::TabFocusReason);
}

void CMainFrame::SwitchPane(int step)
{
    // The task list and the shown panes, in a fixed order.
    QList<QWidget *> panes;
    if (m_taskList)
        panes.append(m_taskList);
    for (int bar = MoodsPane; bar <= CalendarPane; ++bar) {
        CPaneBar *pane = Pane(bar);
        if (!pane->isHidden() && pane->widget())
            panes.append(pane->FocusTarget() ? pane->FocusTarget() : pane->widget());
    }
    if (panes.isEmpty())
        return;
    int current = -1;
    for (int i = 0; i < panes.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            current = i;
    }
    const int next = current < 0 ? 0 : (current + step + panes.size()) % panes.size();
    panes[next]->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::FocusActiveView()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this)
        return;
    QWidget *view = m_registry ? m_registry->GetActiveView() : nullptr;
    if (!view || !view->isVisibleTo(this))
        view = m_taskList;
    if (view)
        view->setFocus(Qt::ActiveWindowFocusReason);
}
