#pragma once

#include "app/commands/command_handlers.h"
#include "app/notify/navigation_helper.h"
#include "app/notify/observer.h"
#include "views/categories/categories_tree_man.h"

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeView>
#include <functional>

class CZentoraDoc;
class QMenu;
class QMimeData;

// The category hierarchy of the plan in the categories pane. Selecting an item makes its category
// the document's current one, which the task list and the daily plan follow. It adds, edits,
// renames, deletes, completes, copies and pastes categories, takes tasks and categories dropped on
// it, and keeps which branches are open and which category is selected in the plan.
class CategoriesTree : public QTreeView, public IObserver, public NavigationHelper, public ICommandTarget
{
    Q_OBJECT

public:
    // Resting a drag over an item this long opens it.
    static constexpr int ExpandInterval = 1800; // ms

    explicit CategoriesTree(CZentoraDoc &document, QWidget *parent = nullptr);
    ~CategoriesTree() override;

    // The Yes/No question before a deletion; true for Yes. A message box unless replaced.
    using Question = std::function<bool(QWidget *parent, const QString &text)>;
    void SetQuestion(Question question) { m_question = std::move(question); }

    // Import into and export of a branch come with the exchange dialogs; until they are handed
    // over here, the two commands stay disabled. Each gets the target category (0: the root).
    using BranchExchange = std::function<void(QWidget *parent, int categoryId)>;
    void SetImportHandler(BranchExchange handler) { m_import = std::move(handler); }
    void SetExportHandler(BranchExchange handler) { m_export = std::move(handler); }

    CategoriesTreeModel *Model() const { return m_model; }
    CategoriesTreeMan &Man() { return m_man; }
    CZentoraDoc &Document() const { return m_doc; }

    // The category the commands act on: the item last selected, or the one the context menu was
    // opened on; the root (0) when there is none or it is no longer listed.
    int TargetCategory() const;
    void SetTargetCategory(int id) { m_targetId = id; }
    // The selected item's category, 0 for the root or no selection.
    int SelectedCategory() const;
    // Selects the item of a category (the root when it is not listed), opening its parents.
    void SelectCategory(int id);
    // The open branches, in display order.
    QList<int> ExpandedCategoryIds() const;
    bool IsBusy() const { return m_busy != 0; }
    // While an item label is being edited.
    bool IsEditing() const { return state() == EditingState; }

    // The rebuilds of the three hints that ask for one.
    void RebuildKeepingSelection(); // 0
    void RebuildFromPlan();         // -10
    void RebuildAndSelect(int id);  // a category ID
    // Whether a change adds, drops or hides categories, which only a rebuild shows.
    bool ListingMoved(const PlanChange &change);
    // Writes the open branches, then the selected category, into the plan.
    void SaveViewState();

    // Drops: tasks or exactly one category dragged inside the program onto an item (its index).
    bool CanAcceptDrop(const QMimeData *data, const QModelIndex &target) const;
    bool DropData(const QMimeData *data, const QModelIndex &target);
    // What dragging an item offers: kind 0 with the one category ID; null for the root.
    QMimeData *DragData(const QModelIndex &index) const;
    // The item shown as drop target during a drag (invalid when none).
    QModelIndex DropHighlight() const { return m_dropHighlight; }
    bool IsExpandTimerRunning() const { return m_expandTimer.isActive(); }

    // The context menu with the states of this moment; the caller owns it.
    QMenu *CreateContextMenu();

    // IObserver
    void update(ObserverRegistry *registry, int hint) override;
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override;

    // ICommandTarget
    bool HandlesCommand(int id) const override { return m_commands.HandlesCommand(id); }
    bool IsCommandEnabled(int id) const override { return m_commands.IsCommandEnabled(id); }
    int CommandCheck(int id) const override { return m_commands.CommandCheck(id); }
    void ExecuteCommand(int id) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // NavigationHelper
    void DragLeave() override;
    void DragOver(const QPoint &point) override;
    void TimerTick() override;
    void ZoneEntered() override;
    void ZoneLeft() override;

private:
    void RegisterCommands();
    bool TargetIsRoot() const { return TargetCategory() == 0; }
    bool BranchHasOpenTasks(int id) const;
    // Whether the target's branch has a New or In progress task, and whether it is completed.
    struct CompletionState
    {
        int categoryId = -1; // -1: to be worked out
        bool openTasks = true;
        bool completed = false;
    };
    const CompletionState &TargetCompletion() const;
    void ForgetCompletion() { m_completion.categoryId = -1; }
    void Build();
    void RestoreExpanded(const QList<int> &ids);
    void RemoveItem(const QModelIndex &index);
    void OnExpandedOrCollapsed();
    void FitColumn();
    void SetDropHighlight(const QModelIndex &index);
    void StartDragOf(const QModelIndex &index);
    bool Rename(int id, const QString &name);

    void OnAdd();
    void OnEdit();
    void OnDelete(bool ask);
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnRebase();
    void OnComplete();

    CZentoraDoc &m_doc;
    CategoriesTreeModel *m_model = nullptr;
    CategoriesTreeMan m_man;
    CommandHandlers m_commands;
    Question m_question;
    BranchExchange m_import;
    BranchExchange m_export;
    int m_targetId = 0;
    // Set for the length of a rebuild: the selection it makes must not write the view state.
    int m_busy = 0;
    QPersistentModelIndex m_dropHighlight;
    QBasicTimer m_expandTimer;
    QTimer m_fitColumn;
    bool m_scrollPending = false;
    mutable CompletionState m_completion;
};
