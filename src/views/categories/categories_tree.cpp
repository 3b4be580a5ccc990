#include "views/categories/categories_tree.h"

#include "app/commands/command_ids.h"
#include "app/commands/command_table.h"
#include "app/document/zentora_doc.h"
#include "app/notify/bool_switch.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "model/data_manager.h"
#include "views/categories/category_name_delegate.h"
#include "zenfind/search/search_results.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <algorithm>

CategoriesTree::CategoriesTree(CZentoraDoc &document, QWidget *parent)
    : QTreeView(parent), m_doc(document), m_model(new CategoriesTreeModel(this)), m_man(document, *m_model)
{
    setObjectName(QStringLiteral("CategoriesTree"));
    setAccessibleName(tr("Categories"));
    setModel(m_model);
    setItemDelegate(new CCategoryNameDelegate(this));
    m_model->SetRenameHandler([this](int id, const QString &name) { return Rename(id, name); });

    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setFrameShadow(QFrame::Sunken);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    // The edge bands and the resting-over-an-item timer are the tree's own (NavigationHelper).
    setAutoScroll(false);
    setAutoExpandDelay(-1);
    // Long names and deep branches get a horizontal scroll bar instead of being cut short: the
    // column is as wide as the shown items, fitted once after a change rather than on every
    // single expand of a rebuild.
    header()->setStretchLastSection(false);
    m_fitColumn.setSingleShot(true);
    m_fitColumn.setInterval(0);
    connect(&m_fitColumn, &QTimer::timeout, this, &CategoriesTree::FitColumn);
    connect(m_model, &QAbstractItemModel::modelReset, &m_fitColumn, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::dataChanged, &m_fitColumn, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::rowsInserted, &m_fitColumn, qOverload<>(&QTimer::start));
    connect(m_model, &QAbstractItemModel::rowsRemoved, &m_fitColumn, qOverload<>(&QTimer::start));
    connect(this, &QTreeView::expanded, &m_fitColumn, qOverload<>(&QTimer::start));
    connect(this, &QTreeView::collapsed, &m_fitColumn, qOverload<>(&QTimer::start));

    m_question = [](QWidget *owner, const QString &text) {
        return QMessageBox::question(owner, tr("Zentora"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };

    connect(this, &QTreeView::expanded, this, &CategoriesTree::OnExpandedOrCollapsed);
    connect(this, &QTreeView::collapsed, this, &CategoriesTree::OnExpandedOrCollapsed);

    RegisterCommands();
    // Until a plan arrives the tree shows its root alone.
    const BoolSwitch busy(m_busy);
    m_model->Reset(CategoriesTreeModel::MakeRoot());
}

CategoriesTree::~CategoriesTree()
{
    if (m_doc.Registry().GetActiveView() == this)
        m_doc.Registry().SetActiveView(nullptr);
}

// ---- the items ----

int CategoriesTree::TargetCategory() const
{
    return m_targetId > 0 && m_model->IndexOf(m_targetId).isValid() ? m_targetId : 0;
}

int CategoriesTree::SelectedCategory() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : m_model->CategoryIdAt(selected.first());
}

void CategoriesTree::Build()
{
    m_man.Fill();
    expand(m_model->RootIndex());
}

void CategoriesTree::RestoreExpanded(const QList<int> &ids)
{
    for (int id : ids) {
        const QModelIndex index = m_model->IndexOf(id);
        if (index.isValid() && id != 0)
            expand(index);
    }
}

QList<int> CategoriesTree::ExpandedCategoryIds() const
{
    // Every item counts, also one under a closed parent: it opens again with its parent.
    QList<int> ids;
    for (int id : m_model->CategoryIds()) {
        // An item without children has nothing to open, whatever the view remembers of it.
        const QModelIndex index = m_model->IndexOf(id);
        if (m_model->hasChildren(index) && isExpanded(index))
            ids.append(id);
    }
    return ids;
}

void CategoriesTree::SelectCategory(int id)
{
    QModelIndex index = m_man.FindCategory(id);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    // Again once the column has its width and the window its size: a plan opened before the
    // window is shown, or a scroll bar that comes with the new width, would otherwise leave the
    // selected item outside the pane.
    m_scrollPending = true;
    m_fitColumn.start();
}

void CategoriesTree::FitColumn()
{
    // As wide as the longest shown name, and never narrower than the pane, so a selected item
    // is marked across the whole pane.
    header()->resizeSection(0, std::max(sizeHintForColumn(0), viewport()->width()));
    if (m_scrollPending && currentIndex().isValid())
        scrollTo(currentIndex());
    m_scrollPending = false;
}

bool CategoriesTree::viewportEvent(QEvent *event)
{
    // A pane that changes its size (or gets a scroll bar) keeps the selected item in view.
    if (event->type() == QEvent::Resize) {
        m_scrollPending = true;
        m_fitColumn.start();
    }
    return QTreeView::viewportEvent(event);
}

void CategoriesTree::RebuildKeepingSelection()
{
    const BoolSwitch busy(m_busy);
    const int selected = SelectedCategory();
    const int parent = m_model->CategoryIdAt(m_model->IndexOf(selected).parent());
    const QList<int> expanded = ExpandedCategoryIds();
    m_doc.ViewState().SetExpandedCategories(expanded);
    setUpdatesEnabled(false);
    Build();
    RestoreExpanded(expanded);
    setUpdatesEnabled(true);
    // A category that has gone (deleted, or hidden by the filter) leaves its parent selected.
    SelectCategory(m_model->IndexOf(selected).isValid() ? selected : parent);
}

void CategoriesTree::RebuildFromPlan()
{
    const BoolSwitch busy(m_busy);
    const int selected = m_doc.ViewState().GetSelectedCategory();
    setUpdatesEnabled(false);
    Build();
    RestoreExpanded(m_doc.ViewState().GetExpandedCategories());
    setUpdatesEnabled(true);
    SelectCategory(selected);
}

void CategoriesTree::RebuildAndSelect(int id)
{
    const BoolSwitch busy(m_busy);
    setUpdatesEnabled(false);
    Build();
    RestoreExpanded(m_doc.ViewState().GetExpandedCategories());
    setUpdatesEnabled(true);
    SelectCategory(id);
}

void CategoriesTree::SaveViewState()
{
    m_doc.ViewState().SetExpandedCategories(ExpandedCategoryIds());
    m_doc.ViewState().SetSelectedCategory(SelectedCategory());
}

void CategoriesTree::RemoveItem(const QModelIndex &index)
{
    if (!index.isValid() || m_model->IsRoot(index))
        return;
    const int parent = m_model->CategoryIdAt(index.parent());
    const bool wasSelected = selectionModel()->isSelected(index);
    m_model->RemoveCategory(index);
    // The selection moves to the parent, and the task list with it.
    if (wasSelected || selectionModel()->selectedIndexes().isEmpty())
        SelectCategory(parent);
}

void CategoriesTree::update(ObserverRegistry *registry, int hint)
{
    update(registry, hint, PlanChange::WholePlan());
}

void CategoriesTree::update(ObserverRegistry *, int hint, const PlanChange &change)
{
    // Whatever changed may have opened or completed tasks of the target's branch.
    ForgetCompletion();
    switch (hint) {
    case Hint::DataChanged:
        if (ListingMoved(change))
            RebuildKeepingSelection();
        break;
    case Hint::PlanLoaded:
        RebuildFromPlan();
        break;
    case Hint::StoreViewState:
        if (!m_busy)
            SaveViewState();
        break;
    case Hint::Refresh:
        // The document counts again itself after the changes it has an account of.
        if (change.wholePlan)
            m_doc.ViewState().Recount();
        else if (ListingMoved(change))
            RebuildKeepingSelection();
        break;
    case Hint::SearchHit:
        // The found category (or the found task's) becomes the selected one, and the task list
        // follows it before it hears the hit itself.
        SelectCategory(int(m_doc.Search().GetCategoryId()));
        break;
    default:
        if (hint > 0)
            RebuildAndSelect(hint);
        break;
    }
}

bool CategoriesTree::ListingMoved(const PlanChange &change)
{
    if (change.wholePlan || !change.categories.added.isEmpty() || !change.categories.removed.isEmpty())
        return true;
    // The tree shows names only, and a rename is told as a change of the whole plan; what a task's
    // change can do here is complete or open a category, which the filter may hide or show.
    try {
        for (int id : change.categories.changed) {
            const std::optional<Category> category = m_doc.Read().FindCategory(id);
            if (!category)
                return true;
            const int parent = m_doc.Read().FindParentCategoryId(id).value_or(0);
            const bool parentListed = parent == 0 || m_model->IndexOf(parent).isValid();
            if ((parentListed && m_doc.ViewState().IsVisibleUnderFilter(*category)) != m_model->IndexOf(id).isValid())
                return true;
        }
    } catch (...) {
        return true;
    }
    return false;
}

void CategoriesTree::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty())
        return;
    const int id = m_model->CategoryIdAt(indexes.first());
    m_targetId = id;
    m_doc.ViewState().SetCurrentCategory(id);
    m_doc.Notify(this, Hint::CategorySelectionChanged);
    // Every change of the selected category is stored in the plan (ignored while rebuilding).
    m_doc.Notify(nullptr, Hint::StoreViewState);
}

void CategoriesTree::OnExpandedOrCollapsed()
{
    if (!m_busy)
        m_doc.Notify(nullptr, Hint::StoreViewState);
}

void CategoriesTree::ExecuteCommand(int id)
{
    ForgetCompletion();
    m_commands.ExecuteCommand(id);
    ForgetCompletion();
}

bool CategoriesTree::Rename(int id, const QString &name)
{
    Category category;
    if (id <= 0 || !m_doc.Read().GetCategory(id, category))
        return false;
    category.setName(name);
    m_doc.Edits().UpdateCategory(category);
    // The label changes only when the plan took the name.
    const std::optional<Category> stored = m_doc.Read().FindCategory(id);
    if (!stored || stored->name() != name)
        return false;
    m_doc.Notify(this, Hint::DataChanged);
    return true;
}

// ---- input ----

void CategoriesTree::focusInEvent(QFocusEvent *event)
{
    m_doc.Registry().SetActiveView(this);
    QTreeView::focusInEvent(event);
}

bool CategoriesTree::event(QEvent *event)
{
    // F2 renames the item in place here; on the root (which cannot be renamed) it stays the
    // frame's "Back to all tasks".
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && !IsEditing() &&
            currentIndex().isValid() && !m_model->IsRoot(currentIndex())) {
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void CategoriesTree::keyPressEvent(QKeyEvent *event)
{
    // In the frame these keys are its accelerators; alone, the tree answers them itself.
    if (!IsEditing() && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (IsCommandEnabled(Cmd::Edit))
                ExecuteCommand(Cmd::Edit);
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            if (IsCommandEnabled(Cmd::Delete))
                ExecuteCommand(Cmd::Delete);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

bool CategoriesTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The root's label cannot be edited (the model says so too; this also keeps F2 quiet there).
    if (m_model->IsRoot(index))
        return false;
    return QTreeView::edit(index, trigger, event);
}

QMenu *CategoriesTree::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("CategoriesMenu"));
    auto add = [this, menu](int id) {
        QAction *action = menu->addAction(CommandTable::Text(id));
        action->setData(id);
        const QList<QKeySequence> keys = CommandTable::Shortcuts(id);
        if (!keys.isEmpty() && id != Cmd::Edit)
            action->setShortcut(keys.first());
        action->setShortcutContext(Qt::WidgetShortcut); // shown only; the frame owns the keys
        action->setEnabled(IsCommandEnabled(id));
        const int check = m_commands.CommandCheck(id);
        if (check != Unchecked || id == Cmd::Complete) {
            action->setCheckable(true);
            action->setChecked(check == Checked);
        }
        connect(action, &QAction::triggered, this, [this, id] {
            if (IsCommandEnabled(id))
                ExecuteCommand(id);
        });
    };
    add(Cmd::Add);
    add(Cmd::Edit);
    add(Cmd::Delete);
    menu->addSeparator();
    add(Cmd::Cut);
    add(Cmd::Copy);
    add(Cmd::Paste);
    menu->addSeparator();
    add(Cmd::Import);
    add(Cmd::Export);
    menu->addSeparator();
    add(Cmd::RebaseEstimate);
    add(Cmd::Complete);
    return menu;
}

void CategoriesTree::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard: the selected item, at the bottom-left corner of its label.
        const QModelIndex current = m_man.FindCategory(SelectedCategory());
        m_targetId = m_model->CategoryIdAt(current);
        const QRect label = visualRect(current);
        if (label.isValid())
            at = viewport()->mapToGlobal(label.bottomLeft());
    } else {
        // By mouse: the item under the pointer, the root when there is none.
        m_targetId = m_model->CategoryIdAt(indexAt(event->pos()));
    }
    QMenu *menu = CreateContextMenu();
    menu->exec(at);
    delete menu;
}
