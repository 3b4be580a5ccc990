// The find dialog in the running program: Ctrl+F opens it, typing and Enter search, F3 goes on
// and wraps, an invalid expression is shown and changes nothing, Cancel keeps the values, and F3
// before any search opens the dialog.
#include "find_fixture.h"

#include "../support/test_home.h"

#include "../support/test_main.h"
#include "app/find/find_dialog.h"
#include "app/frame/main_frame.h"
#include "app/frame/pane_bars.h"
#include "app/startup/zentora_app.h"
#include "foundation/clock.h"
#include "foundation/options_settings.h"
#include "views/categories/categories_tree.h"
#include "views/task_list/zentora_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace FindFixture;

// Starts the whole program on a small plan for each test, sends it keys and clicks, and checks
// what the user would see. Keys go either to the dialog's edit or, through PressOnFrame(), to the
// main window. A search passes through the document, whose hints the observer records as
// "category/task" hits; the tests compare those with the dialog's feedback label and the status
// bar. The observer is attached after the program has opened the plan, and must be detached before
// the program is destroyed.
class FindDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlFTypeEnterFinds();
    void f3GoesOnAndWraps();
    void invalidExpressionShowsTheMessage();
    void noMatchIsSaid();
    void findNextNeedsText();
    void cancelKeepsTheValues();
    void f3BeforeAnySearchOpensTheDialog();
    void screenshot();

private:
    CFindDialog *OpenWithCtrlF();
    void PressOnFrame(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QTemporaryDir m_home;
    // The program gets a pointer to this object. Declared before m_app, it is destroyed after it.
    BusyRecordingPrompts m_prompts;
    std::unique_ptr<CZentoraApp> m_app;
    std::unique_ptr<SelectingObserver> m_observer;
};

void FindDialogTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    TestHome::UseAsHome(m_home);
    QStandardPaths::setTestModeEnabled(true);
}

void FindDialogTest::init()
{
    Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
    // The task list's order decides which hit comes first, so the sort is set back to the first
    // column, ascending, for each test.
    OptionsSettings::SetSortField(0, 0);
    OptionsSettings::SetSortDirection(0, 1);
    const QString plan = m_home.filePath(QStringLiteral("garden.znt"));
    QFile file(plan);
    // Truncate writes the plan afresh, so nothing an earlier test changed in the file carries
    // over.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kPlan);
    file.close();
    // Assigning a new value empties the recorded errors and busy calls while the object's address
    // stays the same.
    m_prompts = BusyRecordingPrompts();
    CZentoraApp::StartOptions options;
    options.loadLanguage = false;
    options.showTip = false;
    options.showWindow = true;
    options.prompts = &m_prompts;
    m_app = std::make_unique<CZentoraApp>();
    QVERIFY(m_app->InitInstance({QStringLiteral("zentora"), plan}, options));
    // The document exists only once InitInstance() has run. Attaching here also keeps the hints
    // sent while the plan opens out of the record.
    m_observer = std::make_unique<SelectingObserver>(*m_app->Document());
    m_app->Document()->Registry().Attach(m_observer.get());
    CMainFrame *frame = m_app->Frame();
    frame->activateWindow();
    // Shortcuts are matched against the active window, so a test must not press keys before the
    // frame is active.
    QVERIFY(QTest::qWaitForWindowActive(frame));
}

void FindDialogTest::cleanup()
{
    if (m_app && m_app->Document())
        m_app->Document()->Registry().Detach(m_observer.get());
    m_observer.reset();
    // The observer's reading of a task can add an empty description to the plan, so the modified
    // flag is cleared before the program goes down.
    if (m_app)
        m_app->Document()->SetModifiedFlag(false);
    m_app.reset();
    Clock::pin(QDateTime());
}

// A failed QVERIFY here returns from this helper only: the test is marked as failed, but its next
// lines still run.
void FindDialogTest::PressOnFrame(int key, Qt::KeyboardModifiers modifiers)
{
    CMainFrame *frame = m_app->Frame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    // The key goes to the widget with the focus, as real typing would, and to the frame when
    // nothing has it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The dialog is a child of the frame and is found by its type. The result is null if Ctrl+F
// created none, so callers check it first. The wait only gives the window time to become active;
// when it times out the dialog is still returned.
CFindDialog *FindDialogTest::OpenWithCtrlF()
{
    PressOnFrame(Qt::Key_F, Qt::ControlModifier);
    auto *dialog = m_app->Frame()->findChild<CFindDialog *>();
    if (dialog && QTest::qWaitForWindowActive(dialog))
        return dialog;
    return dialog;
}

void FindDialogTest::ctrlFTypeEnterFinds()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // A modeless dialog leaves the main window usable, which the F3 presses on the frame depend
    // on.
    QVERIFY(!dialog->isModal());
    // The focus may arrive only after further events, so the check is repeated until it holds or
    // times out.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->CriteriaEdit()));
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("beds"));
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    QCOMPARE(m_observer->hints, QList<int>{Hint::SearchHit});
    const SearchResults &found = m_app->Document()->Search();
    QVERIFY(found.IsTask());
    QCOMPARE(int(found.GetTaskId()), 10);
    QCOMPARE(int(found.GetCategoryId()), 1);
    // The views show the hit: the tree selects its category, the task list its row.
    auto *tree = qobject_cast<CategoriesTree *>(m_app->Frame()->CategoriesBar()->View());
    // qobject_cast gives null when the pane holds another kind of view, so this fails cleanly
    // before the pointer is used.
    QVERIFY(tree);
    QCOMPARE(tree->SelectedCategory(), 1);
    auto *list = qobject_cast<CZentoraView *>(m_app->Frame()->centralWidget());
    QVERIFY(list);
    QCOMPARE(list->SelectedTaskIds(), QList<int>{10});
    // The dialog stays open; Enter again goes on from the new selection.
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    QCOMPARE(m_observer->hits, QStringList({QStringLiteral("1/10"), QStringLiteral("2/20")}));
}

// Enter finds 1/10 and F3 in the dialog 2/20. The two presses on the frame then wrap to 1/10 and
// reach 2/20 again.
void FindDialogTest::f3GoesOnAndWraps()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("beds"));
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    // F3 in the dialog searches again, from the new selection.
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_F3);
    dialog->hide();
    PressOnFrame(Qt::Key_F3);
    PressOnFrame(Qt::Key_F3);
    QCOMPARE(m_observer->hits.join(QLatin1Char(' ')), QStringLiteral("1/10 2/20 1/10 2/20"));
    // With criteria stored, F3 searches directly and does not bring the hidden dialog back.
    QVERIFY(dialog->isHidden());
}

void FindDialogTest::invalidExpressionShowsTheMessage()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    dialog->findChild<QCheckBox *>(QStringLiteral("regularExpression"))->setChecked(true);
    QStringList warnings;
    QWidget *over = nullptr;
    // The handler records the message and its parent in place of the usual warning. It holds
    // references to locals of this test, which is sound because init() builds a new program, and
    // so a new dialog, for the next one.
    dialog->SetWarning([&](QWidget *parent, const QString &message) {
        warnings << message;
        over = parent;
    });
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("be(ds"));
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    // In the program's words, with the place a person counts (the sixth character ends the text
    // where ")" is missing), over the dialog, which keeps the focus for the correction.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("The search expression is not valid at position 6: ")),
             qPrintable(warnings.first()));
    QVERIFY2(!warnings.first().contains(QStringLiteral("transformation")), qPrintable(warnings.first()));
    QCOMPARE(over, static_cast<QWidget *>(dialog));
    QCOMPARE(dialog->FeedbackLabel()->text(), warnings.first());
    QCOMPARE(m_app->Frame()->statusBar()->currentMessage(), warnings.first());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->CriteriaEdit()));
    // The dialog reports the fault itself, so the document's prompts stay empty and the user is
    // told once.
    QCOMPARE(m_prompts.errors, QStringList());
    QVERIFY(m_observer->hints.isEmpty());
    QCOMPARE(m_app->Document()->ViewState().CurrentCategory(), 0);
    // The busy cursor is released on the failing path too.
    QCOMPARE(m_prompts.busyDepth, 0);
}

void FindDialogTest::noMatchIsSaid()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("nowhere in the plan"));
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    QCOMPARE(dialog->FeedbackLabel()->text(), QStringLiteral("No more matches"));
    QCOMPARE(m_app->Frame()->statusBar()->currentMessage(), QStringLiteral("No more matches"));
    QVERIFY(m_observer->hits.isEmpty());
    // Finding nothing is news, not an error, so no prompt appears.
    QCOMPARE(m_prompts.errors, QStringList());
    // Typing again clears the old news.
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_S);
    QVERIFY(dialog->FeedbackLabel()->text().isEmpty());
}

void FindDialogTest::findNextNeedsText()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QVERIFY(!dialog->FindNextButton()->isEnabled());
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_B);
    QVERIFY(dialog->FindNextButton()->isEnabled());
    // The button follows the text both ways: one letter turns it on, and deleting that letter
    // turns it off.
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Backspace);
    QVERIFY(!dialog->FindNextButton()->isEnabled());
    // Enter on an empty edit searches nothing.
    QTest::keyClick(dialog->CriteriaEdit(), Qt::Key_Return);
    QVERIFY(m_observer->hints.isEmpty());
    QCOMPARE(dialog->CriteriaEdit()->maxLength(), 255);
}

void FindDialogTest::cancelKeepsTheValues()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QVERIFY(dialog->IsDown());
    QVERIFY(!dialog->IsMatchCase());
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("Paint"));
    dialog->findChild<QCheckBox *>(QStringLiteral("matchCase"))->setChecked(true);
    dialog->findChild<QRadioButton *>(QStringLiteral("up"))->setChecked(true);
    // Cancel hides the dialog without searching, although a text and two options were changed.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QVERIFY(m_observer->hints.isEmpty());
    CFindDialog *again = OpenWithCtrlF();
    // Ctrl+F shows the same object again. The values survive because the dialog was hidden, not
    // deleted.
    QCOMPARE(again, dialog);
    QVERIFY(again->isVisible());
    QCOMPARE(again->Criteria(), QStringLiteral("Paint"));
    QVERIFY(again->IsMatchCase());
    QVERIFY(!again->IsDown());
    QTest::mouseClick(again->FindNextButton(), Qt::LeftButton);
    QCOMPARE(m_observer->hits, QStringList{QStringLiteral("2/20")});
}

void FindDialogTest::f3BeforeAnySearchOpensTheDialog()
{
    // The dialog is created on first use, so the one found after F3 must come from that key press.
    QVERIFY(!m_app->Frame()->findChild<CFindDialog *>());
    PressOnFrame(Qt::Key_F3);
    auto *dialog = m_app->Frame()->findChild<CFindDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(m_observer->hints.isEmpty());
}

void FindDialogTest::screenshot()
{
    CFindDialog *dialog = OpenWithCtrlF();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->CriteriaEdit(), QStringLiteral("beds"));
    const QString folder = qEnvironmentVariable("ZENTORA_SCREENSHOTS");
    // An unset variable and an empty one both give an empty string. The test is then skipped, not
    // failed, after the dialog has opened and taken the text.
    if (folder.isEmpty())
        QSKIP("ZENTORA_SCREENSHOTS names no folder");
    // save() returns false if the picture cannot be written, for example when the folder does not
    // exist, and that fails the test. The format follows from the file suffix.
    QVERIFY(dialog->grab().save(folder + QStringLiteral("/find_dialog.png")));
}

ZENTORA_TEST_MAIN(FindDialogTest)
#include "find_dialog_test.moc"
