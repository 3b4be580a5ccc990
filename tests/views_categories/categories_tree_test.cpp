/*
 * Drives the categories tree over a real document with a task list attached, from loading and
 * browsing to commands, renaming, clipboard, drag and drop and the category browser. MakeViews
 * registers both views and then opens the plan, so the stored selection and open branches reach
 * them. The tests act on the tree through keys, commands or events, then compare its state with
 * the document's view state, the plan's data and the tasks the list shows. Dialogs block the
 * command that opens them, so their answer is set up beforehand with WhenDialogOpens. Drops are
 * accepted only while an InternalDrag object is alive.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/clipboard/drag_block.h"
#include "app/clipboard/zen_clipboard.h"
#include "app/commands/command_ids.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "views/categories/browse_for_category_dialog.h"
#include "views/categories/categories_tree.h"
#include "views/dialogs/category_dialog.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// Garden (1) with Beds (3, open task) and the completed Pond (4) below it; Shed (2) whose one task
// is completed; a task at the root. The plan remembers Garden open and Beds selected.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0">
    <CATEGORY ID="3" NAME="Beds" STATUS="0"><TASK ID="31" NAME="Weed" STATUS="0" ESTIMATION="1.0"/></CATEGORY>
    <CATEGORY ID="4" NAME="Pond" STATUS="1">
      <CATEGORY ID="5" NAME="Fish" STATUS="0"/>
      <TASK ID="41" NAME="Clean" STATUS="2" ESTIMATION="1.0"/>
    </CATEGORY>
    <TASK ID="10" NAME="Dig" STATUS="1" ESTIMATION="4.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0">
    <TASK ID="20" NAME="Paint" STATUS="2" ESTIMATION="3.0"/>
  </CATEGORY>
  <TASK ID="30" NAME="Call" STATUS="0" ESTIMATION="0.5"/>
  <STATESECTION SELECTEDCATEGORY="3"><CATEGORYSTATE ID="1"/></STATESECTION>
</ROOT>)";

// Runs `step` on the first modal dialog of type T that opens after this call.
template <typename T> void WhenDialogOpens(std::function<void(T *)> step, int *seen = nullptr)
{
    // The dialog's own event loop keeps this timer running while the caller is blocked, so call
    // this before the command that opens the dialog.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    // The function returns before the timer fires, so the step is captured by value. What seen
    // points to must live until the dialog has been handled.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, seen] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the step runs, so that it runs once. The deletion is deferred because
            // this very lambda, with the step it holds, belongs to the timer's connection.
            poll->stop();
            poll->deleteLater();
            // Counted before the step, so a check that fails inside the step still leaves the
            // dialog counted as opened.
            if (seen)
                ++*seen;
            step(dialog);
        }
    });
    poll->start();
}

// What a drag inside the program carries, while that drag runs.
struct InternalDrag
{
    // Tied to the object's lifetime, so a failed check that returns early from a test still clears
    // the shared flag.
    InternalDrag() { DragBlock::SetInternalDragRunning(true); }
    ~InternalDrag() { DragBlock::SetInternalDragRunning(false); }
};

} // namespace

// The categories tree with the task list beside it, attached the way the program attaches them:
// the tree first, so the list follows the tree's selection.
class CategoriesTreeTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CategoriesTree> m_tree;
    std::unique_ptr<CZentoraView> m_list;
    QStringList m_questions;
    // Read when the question is asked, so a test can change the reply between two commands.
    bool m_answer = true;

    CategoriesTree &Tree() { return *m_tree; }
    CategoriesTreeModel &Model() { return *m_tree->Model(); }
    // Looked up by ID on each call, since an index taken before a rebuild must not be used after
    // it.
    QModelIndex Item(int id) { return Model().IndexOf(id); }

    void MakeViews(const char *plan = kPlan)
    {
        m_tree = std::make_unique<CategoriesTree>(Doc());
        m_list = std::make_unique<CZentoraView>(Doc());
        m_list->LeaveBackToAllTasksToTree();
        m_tree->SetQuestion([this](QWidget *, const QString &text) {
            m_questions << text;
            return m_answer;
        });
        Doc().SetViews({m_tree.get(), m_list.get()});
        QVERIFY(OpenPlan(plan));
        // Only the tree is shown, as keys, item rectangles and scrolling need a real window. The
        // list is read through its model.
        m_tree->resize(300, 400);
        m_tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    }
    QStringList ListedTasks() const
    {
        QStringList names;
        for (const Task &task : m_list->Model()->Tasks())
            names << task.name();
        // Sorted so that the expected names do not depend on the list's own order. Duplicates
        // stay, which lets a test see a pasted copy.
        names.sort();
        return names;
    }
    // Takes an exception from GetCategory as the sign that the category is gone.
    bool Exists(int categoryId)
    {
        try {
            Category category;
            Doc().Data().GetCategory(categoryId, category);
            return true;
        } catch (...) {
            return false;
        }
    }
    // The caller owns the returned data and has to keep it alive for as long as an event or a drop
    // uses it.
    QMimeData *Block(int kind, const QList<int> &ids) { return DragBlock::MakeMimeData(kind, ids); }

    void InitEach() override
    {
        m_questions.clear();
        m_answer = true;
    }
    void CleanupEach() override
    {
        m_tree.reset();
        m_list.reset();
    }

private Q_SLOTS:
    void opensWithTheStoredBranchesAndSelection()
    {
        MakeViews();
        QCOMPARE(Tree().SelectedCategory(), 3);
        // The root is open although the plan's state section names only Garden (1).
        QVERIFY(Tree().isExpanded(Model().RootIndex()));
        QVERIFY(Tree().isExpanded(Item(1)));
        // Pond has children but no entry in the state section, so it starts closed.
        QVERIFY(!Tree().isExpanded(Item(4)));
        // The task list shows the selected category's tasks; loading changed nothing in the plan.
        QCOMPARE(Doc().ViewState().CurrentCategory(), 3);
        QCOMPARE(ListedTasks(), QStringList{"Weed"});
        QVERIFY(!Doc().IsModified());
    }

    // Browsing is no change of the plan: the selection is kept in it, but nothing asks to be saved.
    void selectingDrivesTheTaskListWithoutChangingThePlan()
    {
        MakeViews();
        Tree().setFocus();
        // Up from Beds is Garden.
        QTest::keyClick(&Tree(), Qt::Key_Up);
        QCOMPARE(Tree().SelectedCategory(), 1);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 1);
        // A category lists the tasks of its whole branch: Dig is Garden's own, Weed comes from
        // Beds and Clean from the completed Pond.
        QCOMPARE(ListedTasks(), (QStringList{"Clean", "Dig", "Weed"}));
        QCOMPARE(Tree().TargetCategory(), 1);
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().ViewState().GetSelectedCategory(), 1);
        QCOMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(&Tree()));
        // Home is "All tasks": the whole plan.
        QTest::keyClick(&Tree(), Qt::Key_Home);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 0);
        // The five tasks are 10, 20, 30, 31 and 41, completed ones included, as no status filter
        // is set.
        QCOMPARE(ListedTasks().size(), 5);
        QCOMPARE(Doc().ViewState().TaskCount(), 5);
    }

    void branchesStayOpenAcrossSaveAndReopen()
    {
        MakeViews();
        Tree().expand(Item(4));
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().ViewState().GetExpandedCategories(), (QList<int>{1, 4}));
        // Garden leaves the stored list and Pond stays: mid(1) drops the first entry of {1, 4}, so
        // {4} is expected.
        Tree().collapse(Item(1));
        // A branch under a closed one keeps its state and opens again with its parent.
        QCOMPARE(Doc().ViewState().GetExpandedCategories(), (QList<int>{1, 4}).mid(1));
        Tree().expand(Item(1));
        // Fish lies two levels down, so showing it again after reopening needs both Garden and
        // Pond open.
        Tree().SelectCategory(5);
        QVERIFY(Doc().DoSave(PlanPath()));
        // The views were built on the current document, so they go before m_doc is replaced.
        m_tree.reset();
        m_list.reset();
        m_doc = std::make_unique<CZentoraDoc>();
        // A new document knows nothing of the fixture's prompts, so they are set again before it
        // is used.
        m_doc->SetPrompts(&m_prompts);
        m_tree = std::make_unique<CategoriesTree>(Doc());
        m_list = std::make_unique<CZentoraView>(Doc());
        // Registered before the file is opened, as in MakeViews, so that the stored state reaches
        // the new views.
        Doc().SetViews({m_tree.get(), m_list.get()});
        QVERIFY(Doc().OpenDocumentFile(PlanPath()));
        QVERIFY(Tree().isExpanded(Item(1)));
        QVERIFY(Tree().isExpanded(Item(4)));
        QVERIFY(!Tree().isExpanded(Item(3)));
        QCOMPARE(Tree().SelectedCategory(), 5);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 5);
    }

    void rebuildKeepsTheSelectionOrFallsBackToTheParent()
    {
        MakeViews();
        Tree().expand(Item(4));
        Tree().SelectCategory(5);
        // Cleared so that the check after the hint measures the hint alone.
        Doc().SetModifiedFlag(false);
        Doc().Notify(nullptr, Hint::DataChanged);
        QCOMPARE(Tree().SelectedCategory(), 5);
        QVERIFY(Tree().isExpanded(Item(4)));
        // The hint stores the open branches before the rebuild, which is no change of the plan.
        QVERIFY(!Doc().IsModified());
        // The selected category gone: its parent is selected, and the list follows.
        Doc().Edits().DeleteCategory(5);
        // The category was deleted directly in the document, not by a tree command, so the hint is
        // what makes the tree rebuild.
        Doc().Notify(nullptr, Hint::DataChanged);
        QCOMPARE(Tree().SelectedCategory(), 4);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 4);
        QCOMPARE(ListedTasks(), QStringList{"Clean"});
    }

    void aCategoryHintSelectsAndOpensItsParents()
    {
        MakeViews();
        Tree().collapse(Item(1));
        // The hint is the category ID itself. Fish is hidden under the collapsed Garden and the
        // closed Pond, so both have to open.
        Doc().Notify(m_list.get(), 5);
        QCOMPARE(Tree().SelectedCategory(), 5);
        QVERIFY(Tree().isExpanded(Item(1)));
        QVERIFY(Tree().isExpanded(Item(4)));
        QCOMPARE(Doc().ViewState().CurrentCategory(), 5);
        // An ID that is not listed selects the root.
        Doc().Notify(m_list.get(), 999);
        QCOMPARE(Tree().SelectedCategory(), 0);
    }

    void theFilterHidesCompletedBranches()
    {
        MakeViews();
        Tree().expand(Item(4));
        Tree().SelectCategory(5);
        Doc().SetModifiedFlag(false);
        // Pond goes because it is completed, and Fish goes with it although Fish itself is open.
        Doc().SetStatusFilter(1); // future tasks
        QVERIFY(!Item(4).isValid());
        QVERIFY(!Item(5).isValid());
        QVERIFY(Item(2).isValid()); // open, whatever its tasks are
        // Fish went with Pond, its parent: neither is listed, so the root is selected.
        QCOMPARE(Tree().SelectedCategory(), 0);
        QVERIFY(!Doc().IsModified());
        Doc().SetStatusFilter(4); // completed: every category shows again
        QVERIFY(Item(4).isValid());
        QVERIFY(Item(5).isValid());
        Doc().SetStatusFilter(0);
        QVERIFY(Item(5).isValid());
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("enabled");
        // These commands need a real category, so they are off on the root. The command's ID in
        // the row name keeps the rows apart.
        for (int command :
             {Cmd::Edit, Cmd::Delete, Cmd::Cut, Cmd::Copy, Cmd::RebaseEstimate, Cmd::Complete, Cmd::Export}) {
            QTest::addRow("root %d", command) << 0 << command << false;
        }
        QTest::newRow("add on the root") << 0 << Cmd::Add << true;
        QTest::newRow("add on a category") << 3 << Cmd::Add << true;
        QTest::newRow("edit") << 3 << Cmd::Edit << true;
        QTest::newRow("delete") << 3 << Cmd::Delete << true;
        QTest::newRow("cut") << 3 << Cmd::Cut << true;
        QTest::newRow("copy") << 3 << Cmd::Copy << true;
        QTest::newRow("rebase") << 3 << Cmd::RebaseEstimate << true;
        // Complete: only without a New or In progress task in the branch.
        QTest::newRow("complete, a new task") << 3 << Cmd::Complete << false;
        // Garden's branch holds Dig with status 1 and, in Beds, Weed with status 0; either one is
        // enough to block completion.
        QTest::newRow("complete, in progress below") << 1 << Cmd::Complete << false;
        // Shed's only task, Paint, has status 2, so nothing is left to do there.
        QTest::newRow("complete, all done") << 2 << Cmd::Complete << true;
        // Fish has no tasks at all, and an empty branch counts as done.
        QTest::newRow("complete, no tasks") << 5 << Cmd::Complete << true;
        // Import and export arrive with the exchange dialogs.
        QTest::newRow("import") << 3 << Cmd::Import << false;
        QTest::newRow("export") << 3 << Cmd::Export << false;
    }
    void commandStates()
    {
        QFETCH(int, target);
        QFETCH(int, command);
        QFETCH(bool, enabled);
        MakeViews();
        // Commands are judged by the target category, which can be set directly without selecting
        // an item.
        Tree().SetTargetCategory(target);
        // A disabled command still belongs to the tree: Import and Export are handled here and yet
        // stay off.
        QVERIFY(Tree().HandlesCommand(command));
        QCOMPARE(Tree().IsCommandEnabled(command), enabled);
    }

    void contextMenuListsTheCommandsInOrder()
    {
        MakeViews();
        Tree().SetTargetCategory(0);
        // The caller owns the menu, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> menu(Tree().CreateContextMenu());
        QList<int> ids;
        QList<int> enabled;
        for (QAction *action : menu->actions()) {
            // A separator is recorded as 0, so the comparison below checks the grouping along with
            // the order.
            const int id = action->isSeparator() ? 0 : action->data().toInt();
            ids << id;
            // Separators can report themselves as enabled, so an ID of 0 is left out.
            if (action->isEnabled() && id)
                enabled << id;
        }
        QCOMPARE(ids, (QList<int>{Cmd::Add, Cmd::Edit, Cmd::Delete, 0, Cmd::Cut, Cmd::Copy, Cmd::Paste, 0, Cmd::Import,
                                  Cmd::Export, 0, Cmd::RebaseEstimate, Cmd::Complete}));
        // On "All tasks" only Add (and Paste, when the clipboard holds plan text).
        enabled.removeAll(Cmd::Paste);
        QCOMPARE(enabled, QList<int>{Cmd::Add});
        QCOMPARE(menu->actions().at(2)->shortcut(), QKeySequence(Qt::Key_Delete));
    }

    void deleteAsksAndTheSelectionGoesToTheParent()
    {
        MakeViews();
        // The first Delete is refused and must leave Beds in place; the second is confirmed and
        // removes it.
        m_answer = false;
        Tree().setFocus();
        QTest::keyClick(&Tree(), Qt::Key_Delete);
        QCOMPARE(m_questions,
                 QStringList{"Are you sure you want to delete the category and all of its subcategories and tasks?"});
        QVERIFY(Exists(3));
        m_answer = true;
        QTest::keyClick(&Tree(), Qt::Key_Delete);
        QVERIFY(!Exists(3));
        QVERIFY(!Item(3).isValid());
        QCOMPARE(Tree().SelectedCategory(), 1);
        // Weed was in Beds and went with it, so Garden's branch is down to Clean and Dig.
        QCOMPARE(ListedTasks(), (QStringList{"Clean", "Dig"}));
        // On the root nothing is deleted, even when the command is forced.
        Tree().SelectCategory(0);
        // ExecuteCommand is called without asking IsCommandEnabled first. The count stays at 2, so
        // on the root the question is not even put.
        Tree().ExecuteCommand(Cmd::Delete);
        QCOMPARE(m_questions.size(), 2);
        QVERIFY(Exists(1));
    }

    void addPutsTheNewCategoryUnderTheTarget()
    {
        MakeViews();
        // Set before the command runs, because the deadline the new dialog proposes, 11 May 2024,
        // is expected for a period of 3.
        OptionsSettings::SetDeadlinePeriod(3);
        Tree().SelectCategory(2);
        int seen = 0;
        WhenDialogOpens<CCategoryDialog>(
            [](CCategoryDialog *dialog) {
                QCOMPARE(dialog->Name(), QString("New category"));
                QCOMPARE(dialog->Deadline(), MakeDateTime(2024, 5, 11).value());
                dialog->NameEdit()->setText("Tools");
                dialog->accept();
            },
            &seen);
        Tree().ExecuteCommand(Cmd::Add);
        // Without a dialog the checks inside the step would be skipped in silence, so the count
        // proves that they ran.
        QCOMPARE(seen, 1);
        // The new category's ID is not known beforehand, so it is looked up through the parent.
        // Shed had no subcategories, so the single child must be the new one.
        QList<Category> children = Doc().Read().GetSubcategories(2);
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first().name(), QString("Tools"));
        const int id = children.first().id();
        // Once the command is over the parent opens and the new item is selected.
        QTRY_COMPARE(Tree().SelectedCategory(), id);
        QVERIFY(Tree().isExpanded(Item(2)));
        QCOMPARE(Doc().ViewState().CurrentCategory(), id);
    }

    void editWritesBackAndOffersCompletionOnlyWhenAllIsDone()
    {
        MakeViews();
        Tree().SelectCategory(3);
        // Starts as true, so the check for false also fails when the dialog never opens. The
        // second half works the other way round, starting from the false left here.
        bool offered = true;
        WhenDialogOpens<CCategoryDialog>([&offered](CCategoryDialog *dialog) {
            // Beds holds the new task Weed, so the completed box is off. For Shed, whose only task
            // is done, the same box is on.
            offered = dialog->CompletedBox()->isEnabled();
            dialog->reject();
        });
        Tree().ExecuteCommand(Cmd::Edit);
        QVERIFY(!offered);

        Tree().SelectCategory(2);
        WhenDialogOpens<CCategoryDialog>([&offered](CCategoryDialog *dialog) {
            offered = dialog->CompletedBox()->isEnabled();
            QCOMPARE(dialog->Name(), QString("Shed"));
            dialog->NameEdit()->setText("Barn");
            // Name and completion are changed in one edit, and accepting the dialog has to store
            // both.
            dialog->SetCompleted(true);
            dialog->accept();
        });
        Tree().ExecuteCommand(Cmd::Edit);
        QVERIFY(offered);
        Category stored;
        QVERIFY(Doc().Read().GetCategory(2, stored));
        QCOMPARE(stored.name(), QString("Barn"));
        QVERIFY(stored.isCompleted());
        QCOMPARE(Model().data(Item(2)).toString(), QString("Barn"));
    }

    void renamesInPlace()
    {
        MakeViews();
        Tree().setFocus();
        QTest::keyClick(&Tree(), Qt::Key_F2);
        // The edit box is a child of the tree only while a label is being edited, so finding one
        // shows that F2 started the edit.
        auto *editor = Tree().findChild<QLineEdit *>();
        QVERIFY(editor);
        QVERIFY(Tree().IsEditing());
        // Selects the old name so that the typed text replaces it.
        editor->selectAll();
        QTest::keyClicks(editor, "Flower beds");
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit box closes through the event loop, so the check retries before the stored name
        // is read.
        QTRY_VERIFY(!Tree().IsEditing());
        Category stored;
        QVERIFY(Doc().Read().GetCategory(3, stored));
        QCOMPARE(stored.name(), QString("Flower beds"));
        QCOMPARE(Model().data(Item(3)).toString(), QString("Flower beds"));
        // The root's label cannot be edited.
        QTest::keyClick(&Tree(), Qt::Key_Home);
        QTest::keyClick(&Tree(), Qt::Key_F2);
        QVERIFY(!Tree().IsEditing());
    }

    void completeTogglesAndHidesUnderTheFilter()
    {
        MakeViews();
        // Under this filter completed categories are not listed, so completing Shed takes it out
        // of the tree and the selection falls to its parent, the root.
        Doc().SetStatusFilter(1);
        Tree().SelectCategory(2);
        QCOMPARE(Tree().CommandCheck(Cmd::Complete), int(ICommandTarget::Unchecked));
        Tree().ExecuteCommand(Cmd::Complete);
        Category stored;
        QVERIFY(Doc().Read().GetCategory(2, stored));
        QVERIFY(stored.isCompleted());
        QVERIFY(!Item(2).isValid());
        QCOMPARE(Tree().SelectedCategory(), 0);
        // Shown again under "All tasks", checked, and completing again reopens it.
        Doc().SetStatusFilter(0);
        // Hiding Shed moved the selection to the root, so it is selected again before the second
        // toggle.
        Tree().SelectCategory(2);
        QCOMPARE(Tree().CommandCheck(Cmd::Complete), int(ICommandTarget::Checked));
        Tree().ExecuteCommand(Cmd::Complete);
        QVERIFY(Doc().Read().GetCategory(2, stored));
        QVERIFY(!stored.isCompleted());
        QVERIFY(Item(2).isValid());
    }

    void copyAndPasteABranch()
    {
        MakeViews();
        Tree().SelectCategory(2);
        Tree().ExecuteCommand(Cmd::Copy);
        QVERIFY(HasClipboardText());
        QVERIFY(Tree().IsCommandEnabled(Cmd::Paste));
        Tree().SelectCategory(3);
        Tree().ExecuteCommand(Cmd::Paste);
        const QList<Category> children = Doc().Read().GetSubcategories(3);
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first().name(), QString("Shed"));
        QVERIFY(Item(children.first().id()).isValid());
        // Paste leaves the selection on the category pasted into, unlike Add, which moves it to
        // the new item.
        QCOMPARE(Tree().SelectedCategory(), 3);
    }

    // Tasks cut in the list and pasted on a category of the tree move there: the same task, with
    // its status, not a copy.
    void tasksCutInTheListMoveWhenPastedOnACategory()
    {
        MakeViews();
        // Dig belongs to Garden, so Garden has to be selected for the list to show it and let it
        // be cut.
        Tree().SelectCategory(1);
        m_list->SelectTasks({10});
        m_list->ExecuteCommand(Cmd::Cut);
        QVERIFY(m_list->Model()->IsCut(10));
        Tree().SelectCategory(2);
        Tree().ExecuteCommand(Cmd::Paste);
        // The task is looked up by its old ID 10, which proves a move; a copy would have an ID of
        // its own.
        QCOMPARE(Doc().Read().GetTaskCategoryId(10), 2);
        Task moved;
        QVERIFY(Doc().Read().GetTask(10, moved));
        QCOMPARE(moved.status(), int(Task::InProgress));
        QCOMPARE(ListedTasks(), (QStringList{"Dig", "Paint"}));
        QVERIFY(!m_list->Model()->IsCut(10));
        // The cut is over: pasting again adds a copy.
        Tree().ExecuteCommand(Cmd::Paste);
        QCOMPARE(ListedTasks(), (QStringList{"Dig", "Dig", "Paint"}));
    }

    void dropsTasksOntoACategory()
    {
        MakeViews();
        const InternalDrag running;
        // The two tasks come from different places, Call from the root and Dig from Garden, and
        // one drop moves both.
        std::unique_ptr<QMimeData> tasks(Block(DragBlock::Tasks, {30, 10}));
        QVERIFY(Tree().CanAcceptDrop(tasks.get(), Item(2)));
        QVERIFY(!Tree().CanAcceptDrop(tasks.get(), QModelIndex())); // outside any item
        QVERIFY(Tree().DropData(tasks.get(), Item(2)));
        QCOMPARE(Doc().Read().GetTaskCategoryId(30), 2);
        QCOMPARE(Doc().Read().GetTaskCategoryId(10), 2);
        // The tree rebuilt and kept its selection, and the list followed.
        QCOMPARE(Tree().SelectedCategory(), 3);
        // The tree still has Beds selected, which shows neither task, so Shed is selected to see
        // them arrive.
        Tree().SelectCategory(2);
        QCOMPARE(ListedTasks(), (QStringList{"Call", "Dig", "Paint"}));
    }

    // One flag serves three checks: whether the drop is accepted, whether it is carried out and
    // whether the plan counts as modified. The parent is the one expected afterwards, so for a
    // refused drop it is the old one.
    void dropsACategoryButNotIntoItsOwnBranch_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("parent");
        QTest::newRow("into another") << 2 << 3 << true << 3;
        QTest::newRow("onto All tasks") << 3 << 0 << true << 0;
        // Garden (1) contains Beds (3) and, through Pond, Fish (5). Moving it onto itself or
        // either of them would make it its own ancestor, so its parent stays 0.
        QTest::newRow("onto itself") << 1 << 1 << false << 0;
        QTest::newRow("onto its child") << 1 << 3 << false << 0;
        QTest::newRow("onto its grandchild") << 1 << 5 << false << 0;
    }
    void dropsACategoryButNotIntoItsOwnBranch()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(bool, moved);
        QFETCH(int, parent);
        MakeViews();
        Tree().expand(Item(4));
        // Cleared so that the last check sees only what the drop changed.
        Doc().SetModifiedFlag(false);
        const InternalDrag running;
        std::unique_ptr<QMimeData> block(Block(DragBlock::Categories, {dragged}));
        // Asked separately because DropData has to refuse by itself too, not only when hovering
        // was refused.
        QCOMPARE(Tree().CanAcceptDrop(block.get(), Item(target)), moved);
        QCOMPARE(Tree().DropData(block.get(), Item(target)), moved);
        QCOMPARE(Doc().Data().GetParentCategoryId(dragged), parent);
        // A top-level item's parent is the root item, whose ID is 0, so the same number fits the
        // plan and the tree.
        QCOMPARE(Model().CategoryIdAt(Item(dragged).parent()), parent);
        // A refused drop leaves the plan as it was.
        QCOMPARE(Doc().IsModified(), moved);
    }

    void dropsOnlyWhatTheProgramDrags()
    {
        MakeViews();
        std::unique_ptr<QMimeData> tasks(Block(DragBlock::Tasks, {30}));
        QVERIFY(!Tree().CanAcceptDrop(tasks.get(), Item(2))); // no drag of ours running
        const InternalDrag running;
        // A running drag is not enough: a block of this kind is refused as well.
        std::unique_ptr<QMimeData> entries(Block(DragBlock::PlanEntries, {1}));
        QVERIFY(!Tree().CanAcceptDrop(entries.get(), Item(2)));
        // A block with two categories is refused on hovering and on dropping alike.
        std::unique_ptr<QMimeData> two(Block(DragBlock::Categories, {2, 3}));
        QVERIFY(!Tree().CanAcceptDrop(two.get(), Item(1)));
        QVERIFY(!Tree().DropData(two.get(), Item(1)));
        QCOMPARE(Doc().Read().GetTaskCategoryId(30), 0);
    }

    void dragsACategoryAsKindZero()
    {
        MakeViews();
        std::unique_ptr<QMimeData> data(Tree().DragData(Item(3)));
        QVERIFY(data);
        // A drag carries the same encoded block that the drop side takes, here the kind and the
        // single ID 3.
        QCOMPARE(data->data(ClipboardMimeType()), DragBlock::Encode(DragBlock::Categories, {3}));
        // The root cannot be dragged, so it yields null.
        QVERIFY(!Tree().DragData(Model().RootIndex()));
    }

    void restingOverACollapsedItemOpensIt()
    {
        MakeViews();
        QVERIFY(!Tree().isExpanded(Item(4)));
        const InternalDrag running;
        std::unique_ptr<QMimeData> tasks(Block(DragBlock::Tasks, {30}));
        // visualRect gives viewport coordinates, so the events below are sent to the viewport and
        // not to the tree itself.
        const QPoint over = Tree().visualRect(Item(4)).center();
        QDragEnterEvent enter(over, Qt::MoveAction | Qt::CopyAction, tasks.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(over, Qt::MoveAction | Qt::CopyAction, tasks.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &move);
        QCOMPARE(Tree().DropHighlight(), Item(4));
        QVERIFY(Tree().IsExpandTimerRunning());
        // After one second Pond must still be closed, and it then has two more to open. The
        // opening delay may thus lie anywhere between about one and three seconds.
        QTest::qWait(1000);
        QVERIFY(!Tree().isExpanded(Item(4)));
        QTRY_VERIFY_WITH_TIMEOUT(Tree().isExpanded(Item(4)), 2000);
        // Leaving has to remove the highlight and stop the timer, or an item could open after the
        // drag has gone.
        QDragLeaveEvent leave;
        QApplication::sendEvent(Tree().viewport(), &leave);
        QVERIFY(!Tree().DropHighlight().isValid());
        QVERIFY(!Tree().IsExpandTimerRunning());
    }

    void theBottomBandScrollsTheTree()
    {
        // Enough categories to scroll.
        QByteArray plan = "<ROOT>";
        // Adding 100 gives names of equal length, C101 to C160, so their alphabetical order is
        // also their numeric order.
        for (int i = 1; i <= 60; ++i)
            plan += QByteArray("<CATEGORY ID=\"") + QByteArray::number(i) + "\" NAME=\"C" +
                    QByteArray::number(100 + i) + "\" STATUS=\"0\"/>";
        plan += "</ROOT>";
        MakeViews(plan.constData());
        QScrollBar *bar = Tree().verticalScrollBar();
        // A tree that fits its window has nothing to scroll, and the rest of the test would prove
        // nothing.
        QVERIFY(bar->maximum() > 0);
        const int before = bar->value();
        const InternalDrag running;
        std::unique_ptr<QMimeData> tasks(Block(DragBlock::Tasks, {}));
        // Five pixels above the lower edge, which lies inside the bottom band.
        const QPoint inBand(Tree().viewport()->width() / 2, Tree().viewport()->height() - 5);
        QDragEnterEvent enter(inBand, Qt::MoveAction, tasks.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &enter);
        QCOMPARE(Tree().HoverZone(), int(NavigationHelper::BottomZone));
        // No further event is sent, so the bar moves on the timer alone while the pointer rests.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= before + 2, 2000);
        QDragLeaveEvent leave;
        QApplication::sendEvent(Tree().viewport(), &leave);
        QCOMPARE(Tree().TimerZone(), int(NavigationHelper::NoZone));
        // Taken after the leave event; the bar then has to hold this value for 700 ms, which shows
        // that scrolling has stopped.
        const int after = bar->value();
        QTest::qWait(700);
        QCOMPARE(bar->value(), after);
    }

    void backToAllTasksIsTheTrees()
    {
        MakeViews();
        // MakeViews gave the command up on the list's side, so only the tree answers for it.
        QVERIFY(!m_list->HandlesCommand(Cmd::BackToAllTasks));
        QVERIFY(Tree().IsCommandEnabled(Cmd::BackToAllTasks));
        Tree().ExecuteCommand(Cmd::BackToAllTasks);
        QCOMPARE(Tree().SelectedCategory(), 0);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 0);
        QCOMPARE(ListedTasks().size(), 5);
    }

    void rebaseAnnouncesTheCategory()
    {
        MakeViews();
        Tree().SelectCategory(1);
        Tree().ExecuteCommand(Cmd::RebaseEstimate);
        Task dig;
        QVERIFY(Doc().Read().GetTask(10, dig));
        // Dig lies in the selected Garden, so its current estimate of 4.0 becomes its original
        // one.
        QCOMPARE(dig.originalEstimate(), 4.0);
        Task call;
        QVERIFY(Doc().Read().GetTask(30, call));
        QVERIFY(!call.hasBaseline()); // outside the branch
    }

    void browsesForACategory()
    {
        MakeViews();
        {
            // The dialog starts on the given category and opens the item's parent, so Fish is
            // visible at once.
            CBrowseForCategoryDialog dialog(Doc(), 5);
            QCOMPARE(dialog.CategoryId(), 5);
            QVERIFY(dialog.Tree()->isExpanded(dialog.Tree()->currentIndex().parent()));
        }
        {
            // An ID that is not in the plan falls back to the root, 0.
            CBrowseForCategoryDialog dialog(Doc(), 999);
            QCOMPARE(dialog.CategoryId(), 0);
        }
        // Serves as both input and result: the dialog starts on Beds (3), one step up is Garden,
        // and accepting writes 1 back.
        int chosen = 3;
        WhenDialogOpens<CBrowseForCategoryDialog>([](CBrowseForCategoryDialog *dialog) {
            QTest::keyClick(dialog->Tree(), Qt::Key_Up); // Garden
            dialog->accept();
        });
        QVERIFY(CBrowseForCategoryDialog::Browse(nullptr, Doc(), chosen));
        QCOMPARE(chosen, 1);
        WhenDialogOpens<CBrowseForCategoryDialog>([](CBrowseForCategoryDialog *dialog) { dialog->reject(); });
        // Cancelling returns false and leaves the earlier choice of 1 untouched.
        QVERIFY(!CBrowseForCategoryDialog::Browse(nullptr, Doc(), chosen));
        QCOMPARE(chosen, 1);
    }
};

ZENTORA_TEST_MAIN(CategoriesTreeTest)
#include "categories_tree_test.moc"
