// Command routing and the frame's own commands.
#include "app/commands/command_ids.h"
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

bool IsDayCommand(int id)
{
    return id == Cmd::DayPrevious || id == Cmd::DayNext || id == Cmd::DayToday || id == Cmd::RecurringTasks ||
           id == Cmd::RescheduleTomorrow;
}

bool IsCustomizeCommand(int id)
{
    return id == Cmd::CustomizeReports || id == Cmd::CustomizeTemplates || id == Cmd::CustomizeExports ||
           id == Cmd::CustomizeImports;
}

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
        ran = Router().Execute(id);
    } catch (const ZenError &error) {
        QMessageBox::warning(this, tr("Zentora"), error.message());
    } catch (const std::exception &error) {
        QMessageBox::warning(this, tr("Zentora"), QString::fromLocal8Bit(error.what()));
    }
    UpdateCommandUi();
    return ran;
}

bool CMainFrame::HandlesCommand(int id) const
{
    if (BarOfToggle(id) >= 0 || id == Cmd::ViewStatusBar)
        return true;
    if (IsCustomizeCommand(id))
        return true;
    if (IsDayCommand(id)) {
        // Forwarded to the daily plan view when another pane has the focus.
        ICommandTarget *daily = m_dailyPane->ViewTarget();
        return daily && daily->HandlesCommand(id);
    }
    switch (id) {
    case Cmd::TrackTime: {
        // Only while another pane is active; otherwise the task list answers for itself.
        ICommandTarget *active = ActiveViewTarget();
        ICommandTarget *taskList = TaskListTarget();
        return active && taskList && active != taskList && taskList->HandlesCommand(id);
    }
    case Cmd::BackToAllTasks: {
        ICommandTarget *tree = m_categoriesPane->ViewTarget();
        return tree && tree->HandlesCommand(id);
    }
    case Cmd::Options:
    case Cmd::HomePage:
    case Cmd::TrayRestore:
    case Cmd::TrayExit:
    case Cmd::PaneCycle:
    case Cmd::NextPane:
    case Cmd::PrevPane:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    if (IsCustomizeCommand(id))
        return m_customizeDialogs.contains(id);
    if (id == Cmd::Options)
        return bool(m_optionsDialog);
    if (id == Cmd::RescheduleTomorrow) {
        ICommandTarget *daily = m_dailyPane->ViewTarget();
        return daily && daily->IsCommandEnabled(id);
    }
    if (id == Cmd::TrackTime) {
        // From another pane the command can only stop a running tracking.
        ICommandTarget *taskList = TaskListTarget();
        return taskList && taskList->CommandCheck(id) == Checked;
    }
    return true;
}

int CMainFrame::CommandCheck(int id) const
{
    if (id == Cmd::ViewStatusBar)
        return statusBar()->isHidden() ? Unchecked : Checked;
    const int bar = BarOfToggle(id);
    if (bar >= 0)
        return BarWidget(bar)->isHidden() ? Unchecked : Checked;
    if (id == Cmd::TrackTime) {
        ICommandTarget *taskList = TaskListTarget();
        return taskList ? taskList->CommandCheck(id) : Unchecked;
    }
    return Unchecked;
}

void CMainFrame::ExecuteCommand(int id)
{
    if (id == Cmd::ViewStatusBar) {
        statusBar()->setVisible(statusBar()->isHidden());
        return;
    }
    const int bar = BarOfToggle(id);
    if (bar >= 0) {
        QWidget *widget = BarWidget(bar);
        const bool show = widget->isHidden();
        widget->setVisible(show);
        // The calendar works out its date range only while it is shown; bring it up to date now.
        if (show && bar == CalendarPane && m_registry)
            m_registry->Notify(nullptr, Hint::TaskListRebuilt);
        return;
    }
    if (IsDayCommand(id)) {
        if (ICommandTarget *daily = m_dailyPane->ViewTarget())
            daily->ExecuteCommand(id);
        return;
    }
    if (IsCustomizeCommand(id)) {
        if (const DialogFactory factory = m_customizeDialogs.value(id))
            factory(this);
        return;
    }
    switch (id) {
    case Cmd::TrackTime:
        if (ICommandTarget *taskList = TaskListTarget())
            taskList->ExecuteCommand(id);
        break;
    case Cmd::BackToAllTasks:
        if (ICommandTarget *tree = m_categoriesPane->ViewTarget())
            tree->ExecuteCommand(id);
        break;
    case Cmd::Options:
        if (m_optionsDialog) {
            m_optionsDialog(this);
            // However the sheet was closed, the views re-read what may have changed.
            if (m_registry)
                m_registry->Notify(nullptr, Hint::Refresh);
            RestartAutoSaveTimer();
        }
        break;
    case Cmd::HomePage:
        OpenWithDefaultHandler(QString::fromLatin1(kHomePage));
        break;
    case Cmd::TrayRestore:
        Restore();
        break;
    case Cmd::TrayExit:
        ExitForReal();
        break;
    case Cmd::PaneCycle:
        CyclePane();
        break;
    case Cmd::NextPane:
        SwitchPane(1);
        break;
    case Cmd::PrevPane:
        SwitchPane(-1);
        break;
    default:
        break;
    }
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
