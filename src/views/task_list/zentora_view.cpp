#include "views/task_list/zentora_view.h"

#include "app/clipboard/pending_cut.h"
#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/zentora_doc.h"
#include "app/notify/bool_switch.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/profile_settings.h"
#include "model/data_manager.h"
#include "model/recurrence.h"
#include "views/common/header_widths.h"
#include "views/common/name_edit_delegate.h"
#include "views/dialogs/task_dialog.h"
#include "views/task_list/task_list_model.h"
#include "views/yellow_tip/yellow_tip.h"
#include "zenfind/search/search_results.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <algorithm>

QString CZentoraView::ListName()
{
    return QStringLiteral("TasksList");
}

CZentoraView::CZentoraView(CZentoraDoc &document, QWidget *parent) : QTreeView(parent), m_doc(document)
{
    setObjectName(QStringLiteral("TaskList"));
    m_model = new TaskListModel(this);
    m_model->LoadSortState();
    setModel(m_model);
    setItemDelegateForColumn(TaskListModel::NameColumn, new CNameEditDelegate(CTaskDialog::MaxNameLength, this));

    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);

    QHeaderView *head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(true);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QList<int> widths;
    for (int column = 0; column < TaskListModel::ColumnCount; ++column)
        widths.append(TaskListModel::DefaultColumnWidth(column));
    widths = ProfileSettings::RestoreColumnWidths(ListName(), HeaderWidths::FitTitles(head, widths));
    for (int column = 0; column < TaskListModel::ColumnCount && column < widths.size(); ++column)
        head->resizeSection(column, widths[column]);
    connect(head, &QHeaderView::sectionClicked, this, &CZentoraView::OnHeaderClicked);
    UpdateSortIndicator();

    // Queued: the editor closes first and gives the keyboard back to this list; writing the name
    // while it is still open refreshes the row under it, which throws the focus to the next pane.
    connect(m_model, &TaskListModel::nameEdited, this, &CZentoraView::OnNameEdited, Qt::QueuedConnection);

    m_question = [](QWidget *owner, const QString &text) {
        return QMessageBox::question(owner, tr("Zentora"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };

    m_trackingClock.setSingleShot(true);
    m_trackingClock.setInterval(TrackingInterval);
    connect(&m_trackingClock, &QTimer::timeout, this, &CZentoraView::OnTrackingTick);
    m_pendingRebuild.setSingleShot(true);
    m_pendingRebuild.setInterval(0);
    connect(&m_pendingRebuild, &QTimer::timeout, this, &CZentoraView::Rebuild);

    m_tip = new CYellowTip(viewport(), [this](const QPoint &point) { return TipText(point); });

    RegisterCommands();
}

CZentoraView::~CZentoraView()
{
    QList<int> widths;
    for (int column = 0; column < TaskListModel::ColumnCount; ++column)
        widths.append(header()->sectionSize(column));
    ProfileSettings::SaveColumnWidths(ListName(), widths);
    if (m_doc.Registry().GetActiveView() == this)
        m_doc.Registry().SetActiveView(nullptr);
    delete m_tip;
}

void CZentoraView::SetHighlightSink(HighlightSink sink)
{
    m_highlight = std::move(sink);
    // A list that has just been attached highlights nothing yet.
    ReportHighlight(-1);
}

void CZentoraView::ReportHighlight(int row)
{
    if (m_highlight)
        m_highlight(row >= 0 && row < m_model->rowCount() ? row + 1 : 0);
}

void CZentoraView::ReportCurrentRow()
{
    ReportHighlight(m_selectedIds.isEmpty() ? -1 : m_model->RowOfTask(m_selectedIds.first()));
}

// ---- the rows ----

void CZentoraView::update(ObserverRegistry *registry, int hint)
{
    update(registry, hint, PlanChange::WholePlan());
}

void CZentoraView::update(ObserverRegistry *, int hint, const PlanChange &change)
{
    switch (hint) {
    case Hint::DataChanged:
        // A change the list is told of row by row needs no rebuild. Anything else is rebuilt
        // once the notification is over, unless the categories tree's selection change comes first.
        if (change.wholePlan)
            ScheduleRebuild();
        else
            ApplyChange(change);
        break;
    case Hint::PlanLoaded:
        // A plan just opened tracks nothing, and a cut in the plan before is no move into this one.
        ReportTracking();
        PendingCut::Clear();
        ScheduleRebuild();
        break;
    case Hint::SearchHit:
        ShowSearchHit();
        break;
    case Hint::PlanEntryLocated:
    case Hint::StoreViewState:
    // The list's own announcement, for the views that show its rows.
    case Hint::TaskListRebuilt:
        break;
    case Hint::Refresh:
    case Hint::MoodsChanged:
        if (change.wholePlan)
            Rebuild();
        else
            ApplyChange(change);
        break;
    default:
        // -7 and a category to select: the task set may have changed.
        Rebuild();
        break;
    }
}

void CZentoraView::ApplyChange(const PlanChange &change)
{
    if (change.wholePlan) {
        Rebuild();
        return;
    }
    const bool allHours = !change.entries.IsEmpty();
    if (change.tasks.IsEmpty() && !allHours)
        return;
    const QSet<int> present = change.tasks.Present();
    QList<int> ids(present.begin(), present.end());
    std::sort(ids.begin(), ids.end());
    QList<int> hoursOf = ids;
    if (allHours) {
        for (const Task &task : m_model->Tasks()) {
            if (!present.contains(task.id()))
                hoursOf.append(task.id());
        }
    }
    const std::optional<QHash<int, DataManager::BookedHours>> hours = m_doc.Read().FindTaskHours(hoursOf);
    if (!hours) {
        Rebuild();
        return;
    }
    QList<int> gone(change.tasks.removed.begin(), change.tasks.removed.end());
    QList<int> refreshed;
    bool added = false;
    const BoolSwitch rebuilding(m_rebuilding);
    for (int id : std::as_const(ids)) {
        std::optional<Task> task = m_doc.Read().FindTask(id);
        if (!task) {
            gone.append(id);
            continue;
        }
        const DataManager::BookedHours booked = hours->value(id);
        task->setSpentHours(booked.spent);
        task->setPlannedHours(booked.planned);
        if (!m_doc.Read().IsListed(*task)) {
            gone.append(id);
        } else if (m_model->RefreshTask(*task)) {
            refreshed.append(id);
        } else {
            m_model->AppendTask(*task);
            added = true;
        }
    }
    m_model->RemoveTasks(gone);
    if (allHours) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const int id = m_model->TaskIdAt(row);
            if (present.contains(id))
                continue;
            const DataManager::BookedHours booked = hours->value(id);
            m_model->SetHours(row, booked.spent, booked.planned);
        }
    }
    bool inOrder = !added && !allHours;
    for (int id : std::as_const(refreshed))
        inOrder = inOrder && m_model->IsInOrder(m_model->RowOfTask(id));
    if (!inOrder)
        m_model->SortRows();
    StoreSelection();
}

void CZentoraView::AnnounceChange()
{
    const PlanChange change = m_doc.Edits().PendingChange();
    if (!change.IsEmpty())
        ApplyChange(change);
    m_doc.Notify(this, Hint::DataChanged);
}

void CZentoraView::ShowSearchHit()
{
    const SearchResults &found = m_doc.Search();
    if (!found.IsTask())
        return;
    const int row = m_model->RowOfTask(int(found.GetTaskId()));
    if (row < 0)
        return;
    // The hit becomes the only selection, in view, with the list active for the next command.
    setFocus(Qt::OtherFocusReason);
    SelectTasks({int(found.GetTaskId())});
    scrollTo(m_model->index(row, 0));
}

void CZentoraView::ScheduleRebuild()
{
    m_pendingRebuild.start();
}

void CZentoraView::Rebuild()
{
    m_pendingRebuild.stop();
    // The remembered selection is read before the rows go, because clearing them empties it.
    QList<int> remembered;
    for (const Task &task : m_doc.ViewState().TaskSelection())
        remembered.append(task.id());
    {
        const BoolSwitch rebuilding(m_rebuilding);
        m_doc.ViewState().SetTaskSelection({});
        m_model->Reset(m_doc.Read().ListTasks());
        UpdateRecurringMarks();
        ShowCutMarks();
    }
    m_doc.Notify(this, Hint::TaskListRebuilt);
    RestoreSelection(remembered);
}

void CZentoraView::UpdateRecurringMarks()
{
    QSet<int> recurring;
    try {
        QList<Recurrence> recurrences;
        m_doc.Data().GetAllRecurrences(recurrences);
        for (const Recurrence &recurrence : std::as_const(recurrences))
            recurring.insert(recurrence.id());
    } catch (...) {
        // Without the marks the list is still right.
    }
    m_model->SetRecurringTasks(recurring);
}

void CZentoraView::RestoreSelection(const QList<int> &ids)
{
    {
        const BoolSwitch rebuilding(m_rebuilding);
        SelectTasks(ids);
    }
    StoreSelection();
    ScrollToCurrent();
}

void CZentoraView::SelectTasks(const QList<int> &ids)
{
    QItemSelection selection;
    int first = -1;
    for (int id : ids) {
        // A task that is no longer listed is simply not selected again.
        const int row = m_model->RowOfTask(id);
        if (row < 0)
            continue;
        selection.select(m_model->index(row, 0), m_model->index(row, TaskListModel::ColumnCount - 1));
        if (first < 0 || row < first)
            first = row;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first >= 0)
        selectionModel()->setCurrentIndex(m_model->index(first, 0), QItemSelectionModel::NoUpdate);
}

QList<int> CZentoraView::ReadSelectedIds() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    ids.reserve(rows.size());
    for (int row : rows)
        ids.append(m_model->TaskIdAt(row));
    return ids;
}

int CZentoraView::CurrentTaskId() const
{
    return m_selectedIds.isEmpty() ? 0 : m_selectedIds.first();
}

int CZentoraView::SelectedCount() const
{
    return int(m_selectedIds.size());
}

void CZentoraView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!m_rebuilding)
        StoreSelection();
}

void CZentoraView::StoreSelection()
{
    // The daily plan's Add, the copy and time tracking read the selection from the document.
    m_selectedIds = ReadSelectedIds();
    ReportCurrentRow();
    QList<Task> tasks;
    tasks.reserve(m_selectedIds.size());
    for (int id : std::as_const(m_selectedIds)) {
        if (const Task *task = m_model->TaskAt(m_model->RowOfTask(id)))
            tasks.append(*task);
    }
    m_doc.ViewState().SetTaskSelection(tasks);
}

void CZentoraView::ScrollToCurrent()
{
    const int id = CurrentTaskId();
    if (id > 0)
        scrollTo(m_model->index(m_model->RowOfTask(id), 0));
}

void CZentoraView::OnHeaderClicked(int column)
{
    m_model->ClickColumn(column);
    UpdateSortIndicator();
    // The same rows in their new order: the current row is the first of them in list order.
    StoreSelection();
    m_doc.Notify(this, Hint::TaskListRebuilt);
}

void CZentoraView::UpdateSortIndicator()
{
    header()->setSortIndicator(m_model->SortColumn(),
                               m_model->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QString CZentoraView::TipText(const QPoint &viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    const Task *task = index.isValid() ? m_model->TaskAt(index.row()) : nullptr;
    return task ? task->description() : QString();
}

// ---- input ----

void CZentoraView::focusInEvent(QFocusEvent *event)
{
    m_doc.Registry().SetActiveView(this);
    QTreeView::focusInEvent(event);
}

void CZentoraView::keyPressEvent(QKeyEvent *event)
{
    // In the frame these keys are its accelerators; alone, the list answers them itself.
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (m_commands.IsCommandEnabled(Cmd::Edit))
                m_commands.ExecuteCommand(Cmd::Edit);
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            if (m_commands.IsCommandEnabled(Cmd::Delete))
                m_commands.ExecuteCommand(Cmd::Delete);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void CZentoraView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    ReportHighlight(indexAt(event->position().toPoint()).row());
    if (m_commands.IsCommandEnabled(Cmd::Edit))
        m_commands.ExecuteCommand(Cmd::Edit);
}

QMenu *CZentoraView::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TaskListMenu"));
    auto add = [this](QMenu *into, int id) {
        QAction *action = into->addAction(CommandTable::Text(id));
        action->setData(id);
        // Edit's key is Enter, which a menu does not show beside the item.
        const QList<QKeySequence> keys = id == Cmd::Edit ? QList<QKeySequence>() : CommandTable::Shortcuts(id);
        if (!keys.isEmpty())
            action->setShortcut(keys.first());
        action->setShortcutContext(Qt::WidgetShortcut); // shown only; the frame owns the keys
        action->setEnabled(m_commands.IsCommandEnabled(id));
        const CommandInfo *info = CommandTable::Find(id);
        const int check = m_commands.CommandCheck(id);
        if ((info && info->checkable) || check != Unchecked) {
            action->setCheckable(true);
            action->setChecked(check == Checked);
        }
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_commands.IsCommandEnabled(id))
                m_commands.ExecuteCommand(id);
        });
    };
    add(menu, Cmd::Add);
    add(menu, Cmd::Edit);
    add(menu, Cmd::Delete);
    menu->addSeparator();
    QMenu *priority = menu->addMenu(tr("Priorit&y"));
    add(priority, Cmd::PriorityHigh);
    add(priority, Cmd::PriorityNormal);
    add(priority, Cmd::PriorityLow);
    menu->addSeparator();
    add(menu, Cmd::TrackTime);
    menu->addSeparator();
    add(menu, Cmd::Cut);
    add(menu, Cmd::Copy);
    add(menu, Cmd::Paste);
    menu->addSeparator();
    add(menu, Cmd::LocateSchedule);
    add(menu, Cmd::LocateCategory);
    menu->addSeparator();
    add(menu, Cmd::Recurring);
    menu->addSeparator();
    add(menu, Cmd::RebaseEstimate);
    add(menu, Cmd::Split);
    add(menu, Cmd::Complete);
    return menu;
}

void CZentoraView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    QPoint at = event->globalPos();
    // The menu acts on the selection; the calendar shows the row the menu was opened on.
    ReportHighlight(event->reason() == QContextMenuEvent::Keyboard ? m_model->RowOfTask(CurrentTaskId())
                                                                   : indexAt(event->pos()).row());
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu opens at the bottom-left corner of the current row.
        const int id = CurrentTaskId();
        const QRect row = id > 0 ? visualRect(m_model->index(m_model->RowOfTask(id), 0)) : QRect();
        if (row.isValid())
            at = viewport()->mapToGlobal(row.bottomLeft());
    }
    menu->exec(at);
    delete menu;
    ReportCurrentRow();
}
