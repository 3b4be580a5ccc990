// The frame's actions and menus, all built from the command table.
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// Makes one action for each entry of the command table bar the one skipped, and files it in
// m_actions under its command id. CreateMenus and createPopupMenu look their entries up in that
// map, so this has to run before either of them; for an id it lacks, value() gives a null action.
void CMainFrame::CreateActions()
{
    for (const CommandInfo &info : CommandTable::All()) {
        if (info.id == Cmd::SummaryPane)
            continue;
        auto *action = new QAction(this);
        const QString text = CommandTable::Text(info.id);
        // A command without menu text borrows its tooltip, which keeps its action from being
        // nameless.
        action->setText(text.isEmpty() ? CommandTable::ToolTip(info.id) : text);
        action->setStatusTip(CommandTable::StatusPrompt(info.id));
        action->setToolTip(CommandTable::ToolTip(info.id));
        action->setShortcuts(CommandTable::Shortcuts(info.id));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIcon(CommandTable::Icon(info.id));
        action->setIconVisibleInMenu(false);
        action->setCheckable(info.checkable);
        action->setData(info.id);
        const int id = info.id;
        // The id is captured by value, since info is gone once the loop ends. Every trigger, by
        // menu or shortcut, goes through ExecuteRouted, which brings the undo step and the error
        // messages with it.
        connect(action, &QAction::triggered, this, [this, id] { ExecuteRouted(id); });
        // Accelerators work whether or not the command has a menu item.
        addAction(action);
        m_actions.insert(id, action);
    }
}

// The order of the addMenu calls is what TopMenu counts: on an otherwise empty menu bar File is 0,
// Item is 3 and Help is 6. A menu put in between shifts those after it.
void CMainFrame::CreateMenus()
{
    QMenuBar *bar = menuBar();
    // A 0 in the list stands for a separator. Calls append, so a submenu takes its place between
    // two of them.
    auto add = [this](QMenu *menu, const QList<int> &ids) {
        for (int id : ids) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(id));
        }
    };
    // Command states can change while no menu is open, so they are brought up to date just before
    // this one shows.
    auto addMenu = [this, bar](const QString &title) {
        QMenu *menu = bar->addMenu(title);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        return menu;
    };
    // A submenu announces its own opening, so it needs a connection of its own.
    auto addSubmenu = [this](QMenu *parent, const QString &title) {
        QMenu *menu = parent->addMenu(title);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        return menu;
    };

    m_fileMenu = addMenu(tr("&File"));
    add(m_fileMenu, {Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, Cmd::FileSaveAs, Cmd::FileRestoreVersion, 0,
                     Cmd::Import, Cmd::Export});
    // Kept as a member because SetRecentFiles inserts its entries above it. Without recent files
    // it is the one line between Export and Properties.
    m_recentSeparator = m_fileMenu->addSeparator();
    add(m_fileMenu, {Cmd::Properties, 0, Cmd::AppExit});

    QMenu *edit = addMenu(tr("&Edit"));
    add(edit,
        {Cmd::Undo, Cmd::Redo, 0, Cmd::Cut, Cmd::Copy, Cmd::Paste, 0, Cmd::SelectAll, 0, Cmd::Find, Cmd::FindNext});

    QMenu *view = addMenu(tr("&View"));
    QMenu *toolbars = addSubmenu(view, tr("Toolbars"));
    add(toolbars,
        {Cmd::ViewStandardBar, Cmd::ViewViewBar, Cmd::ViewSearchBar, Cmd::ViewStatusFilter, Cmd::ViewDateFilter});
    add(view, {Cmd::ViewStatusBar, 0, Cmd::TransparentCategories, 0, Cmd::ViewCalendar, Cmd::ViewCategories,
               Cmd::ViewDailyPlan, Cmd::ViewMoods});

    QMenu *item = addMenu(tr("&Item"));
    add(item, {Cmd::Add, Cmd::Edit, Cmd::Delete, 0});
    QMenu *priority = addSubmenu(item, tr("Priorit&y"));
    add(priority, {Cmd::PriorityHigh, Cmd::PriorityNormal, Cmd::PriorityLow});
    // The leading 0 closes the group that the trailing 0 of the first list opened, so the priority
    // submenu stands between two lines.
    add(item, {0, Cmd::TrackTime, 0, Cmd::LocateSchedule, Cmd::LocateCategory, Cmd::BackToAllTasks, 0, Cmd::Recurring,
               Cmd::RebaseEstimate, Cmd::Split, Cmd::Complete});

    QMenu *day = addMenu(tr("&Day"));
    add(day, {Cmd::DayPrevious, Cmd::DayNext, Cmd::DayToday, 0, Cmd::RescheduleTomorrow, Cmd::RecurringTasks});

    QMenu *tools = addMenu(tr("&Tools"));
    // The automation dialog has no way in among the built-in menus and buttons; Tools is where a
    // user looks for it, beside the report it automates.
    add(tools, {Cmd::ArrangeDeadlines, Cmd::PrepareReport, Cmd::AutomateReporting, 0});
    QMenu *templates = addSubmenu(tools, tr("&Templates"));
    add(templates, {Cmd::CustomizeReports, Cmd::CustomizeTemplates, Cmd::CustomizeExports, Cmd::CustomizeImports});
    add(tools, {0, Cmd::Options});

    QMenu *help = addMenu(tr("&Help"));
    add(help, {Cmd::HelpFinder, Cmd::Tutorial, Cmd::TipOfTheDay, Cmd::HintsAndTips, 0});
    QMenu *web = addSubmenu(help, tr("Zentora on the Web"));
    add(web, {Cmd::HomePage});
    add(help, {0, Cmd::AppAbout});
}

QMenu *CMainFrame::TopMenu(int index) const
{
    // An index outside the menu bar gives null, and so does an entry that has no menu.
    const QList<QAction *> actions = menuBar()->actions();
    return index >= 0 && index < actions.size() ? actions[index]->menu() : nullptr;
}

// Rebuilds the recent entries from nothing, so an empty list just removes them. The File menu must
// exist by now. Position and command id stay in step: the third path gets FileMruFirst + 2.
void CMainFrame::SetRecentFiles(const QStringList &paths)
{
    // Deleting an action also takes it out of the menu, so no separate removal is needed.
    for (QAction *action : std::as_const(m_recentActions))
        delete action;
    m_recentActions.clear();
    delete m_recentLead;
    // An empty list makes no new separator, so the pointer must not keep the deleted one for the
    // next call.
    m_recentLead = nullptr;
    // Both ends of the id range count, hence the + 1: ids 10 to 13 would keep four paths. A
    // shorter list is taken whole.
    m_recentFiles = paths.mid(0, Cmd::FileMruLast - Cmd::FileMruFirst + 1);
    QAction *before = m_recentSeparator;
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        const int id = Cmd::FileMruFirst + i;
        auto *action = new QAction(this);
        // "&1 plan.znt" style: the number is the mnemonic, the path tells files of one name apart.
        QString shown = QDir::toNativeSeparators(m_recentFiles[i]);
        // A single & would be swallowed as a mnemonic mark; "R&D.znt" becomes "R&&D.znt" and is
        // shown with its one &.
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The path is filled in last, so a "%1" inside it is not mistaken for a place to fill.
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setStatusTip(tr("Open this plan"));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { ExecuteRouted(id); });
        // Each entry goes directly above the same separator, which leaves them in the order of the
        // list.
        m_fileMenu->insertAction(before, action);
        m_recentActions.append(action);
    }
    // The line above the entries exists only along with them; otherwise two separators would meet.
    if (!m_recentFiles.isEmpty())
        m_recentLead = m_fileMenu->insertSeparator(m_recentActions.first());
    UpdateCommandUi();
}

// The caller owns the new menu. The actions in it still belong to the frame and outlive it.
QMenu *CMainFrame::createPopupMenu()
{
    // The bars' context menu offers the same toggles as the View menu, so hiding a pane from here
    // goes through the same command (and the same notification) as from the menu.
    auto *menu = new QMenu(this);
    for (int id :
         {Cmd::ViewStandardBar, Cmd::ViewViewBar, Cmd::ViewSearchBar, Cmd::ViewStatusFilter, Cmd::ViewDateFilter})
        menu->addAction(m_actions.value(id));
    // This bar is toggled by Qt's own action, not by a routed command.
    menu->addAction(m_bars[ItemBar]->toggleViewAction());
    menu->addSeparator();
    for (int id : {Cmd::ViewCalendar, Cmd::ViewCategories, Cmd::ViewDailyPlan, Cmd::ViewMoods})
        menu->addAction(m_actions.value(id));
    // This menu has no aboutToShow connection, so its states are refreshed here.
    UpdateCommandUi();
    return menu;
}
