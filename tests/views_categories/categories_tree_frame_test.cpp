/*
 * Runs the categories tree and the task list inside a real main frame and checks that keys and
 * routed commands reach the right view. InitEach joins frame, document, list and tree and only
 * then opens the plan, so loading fills both views. The tests give one view the focus, let the
 * frame refresh its actions, and read the outcome from the tree's selection, the view state and
 * the list's row count. Questions are recorded and answered with no, so a Delete key leaves the
 * plan intact.
 */
#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/notify/hints.h"
#include "app/tray/tray_icon.h"
#include "views/categories/categories_tree.h"
#include "views/task_list/task_list_model.h"
#include "views/task_list/zentora_view.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Beds (3) is stored as selected and holds one task, while the whole plan holds three. A row count
// of 1 or 3 therefore tells which of the two the list shows.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0">
    <CATEGORY ID="3" NAME="Beds" STATUS="0"><TASK ID="31" NAME="Weed" STATUS="0" ESTIMATION="1.0"/></CATEGORY>
    <TASK ID="10" NAME="Dig" STATUS="0" ESTIMATION="4.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0"/>
  <TASK ID="30" NAME="Call" STATUS="0" ESTIMATION="0.5"/>
  <STATESECTION SELECTEDCATEGORY="3"><CATEGORYSTATE ID="1"/></STATESECTION>
</ROOT>)";

} // namespace

// The tree in its pane beside the task list, as the program puts them together: the frame's keys
// and routing reach it, and "Back to all tasks" is the tree's from every pane.
class CategoriesTreeFrameTest : public ViewTestCase
{
    Q_OBJECT

    std::unique_ptr<CMainFrame> m_frame;
    // The test never deletes the two views itself; CleanupEach only clears the pointers once the
    // frame is gone.
    CZentoraView *m_list = nullptr;
    CategoriesTree *m_tree = nullptr;
    QStringList m_questions;

    void InitEach() override
    {
        // Set before the frame is built and handed back with nullopt in CleanupEach, so the
        // outcome does not depend on the desktop having a tray.
        CTrayIcon::ForceAvailability(false);
        m_questions.clear();
        m_frame = std::make_unique<CMainFrame>();
        m_frame->SetDocument(m_doc.get());
        m_frame->SetDocumentTarget(m_doc.get());
        m_doc->SetFrame(m_frame.get());
        m_list = new CZentoraView(Doc());
        m_frame->SetTaskListView(m_list);
        m_tree = new CategoriesTree(Doc());
        m_tree->SetQuestion([this](QWidget *, const QString &text) {
            m_questions << text;
            return false;
        });
        m_frame->CategoriesBar()->SetView(m_tree);
        // Leaves BackToAllTasks with a single owner, whichever of the two views is active.
        m_list->LeaveBackToAllTasksToTree();
        Doc().SetViews({m_tree, m_list});
        QVERIFY(OpenPlan(kPlan));
        m_frame->resize(1000, 600);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    void CleanupEach() override
    {
        m_frame.reset();
        m_list = nullptr;
        m_tree = nullptr;
        CTrayIcon::ForceAvailability(std::nullopt);
    }
    int ListedRows() const { return m_list->Model()->rowCount(); }

private Q_SLOTS:
    void backToAllTasksFromEitherView_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::newRow("task list active") << false;
        QTest::newRow("tree active") << true;
    }
    void backToAllTasksFromEitherView()
    {
        QFETCH(bool, fromTree);
        QCOMPARE(m_tree->SelectedCategory(), 3);
        QCOMPARE(ListedRows(), 1);
        // The cast gives the conditional a common type, as neither view class converts to the
        // other.
        QWidget *active = fromTree ? static_cast<QWidget *>(m_tree) : m_list;
        active->setFocus();
        // Focus may arrive only when the window is activated, so the check retries while events
        // are processed.
        QTRY_COMPARE(Doc().Registry().GetActiveView(), active);
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::BackToAllTasks)->isEnabled());
        QVERIFY(m_frame->ExecuteRouted(Cmd::BackToAllTasks));
        QCOMPARE(m_tree->SelectedCategory(), 0);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 0);
        QCOMPARE(ListedRows(), 3);
    }

    void theFramesKeysReachTheTree()
    {
        m_tree->setFocus();
        QTRY_COMPARE(Doc().Registry().GetActiveView(), static_cast<QWidget *>(m_tree));
        m_frame->UpdateCommandUi();
        QVERIFY(m_frame->Action(Cmd::Delete)->isEnabled());
        QVERIFY(!m_frame->Action(Cmd::Split)->isEnabled()); // the task list's own command
        QTest::keyClick(m_tree, Qt::Key_Delete);
        // One question proves that the key reached the tree's Delete. The answer was no, so Beds
        // is still there for the rename below.
        QCOMPARE(m_questions.size(), 1);
        // F2 on a category renames it in place, Delete then belongs to the edit box.
        QTest::keyClick(m_tree, Qt::Key_F2);
        QVERIFY(m_tree->IsEditing());
        auto *editor = m_tree->findChild<QLineEdit *>();
        QVERIFY(editor);
        // "Beds" loses its last letter to Backspace and its first to Delete, which leaves "ed".
        // The question count stays at 1 because the edit box used both keys.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(m_questions.size(), 1);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!m_tree->IsEditing());
        Category stored;
        QVERIFY(Doc().Read().GetCategory(3, stored));
        QCOMPARE(stored.name(), QString("ed"));
        // On "All tasks" F2 stays the frame's "Back to all tasks" (the root is selected already).
        QTest::keyClick(m_tree, Qt::Key_Home);
        QTest::keyClick(m_tree, Qt::Key_F2);
        QVERIFY(!m_tree->IsEditing());
        QCOMPARE(m_tree->SelectedCategory(), 0);
    }

    // Browsing the tree leaves the title without the modified mark.
    void selectingLeavesTheTitleUnmarked()
    {
        QVERIFY(!Doc().IsModified());
        m_tree->setFocus();
        // Beds has no children, so the next visible row is Shed (2).
        QTest::keyClick(m_tree, Qt::Key_Down);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 2);
        QVERIFY(!Doc().IsModified());
        QVERIFY(!m_frame->windowTitle().contains(" *"));
    }
};

ZENTORA_TEST_MAIN(CategoriesTreeFrameTest)
#include "categories_tree_frame_test.moc"
