#include "doc_fixture.h"

#include "../support/cli_runner.h"
#include "../support/stopped_cli.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/document/plan_file_watcher.h"
#include "app/document/qt_prompts.h"
#include "app/document/restore_version_dialog.h"
#include "app/notify/hints.h"
#include "foundation/plan_generations.h"
#include "model/data_manager.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace DocFixtures;

namespace {

// What zentora-cli does while the program has the plan open: a task "Theirs" in Garden.
void AddTaskOutside(const QString &plan, const char *name = "Theirs")
{
    const CliRunner::Result r =
        CliRunner::Run({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QString::fromLatin1(name),
                        QStringLiteral("--category"), QStringLiteral("1")});
    if (r.exitCode != 0)
        qFatal("add-task failed: %s", r.err.constData());
}

// A view that keeps its state in the plan when asked to, as the categories tree does, and writes
// down what it finds there after each load.
class StateView : public IObserver
{
public:
    CZentoraDoc *doc = nullptr;
    int selected = 2;
    QList<int> expanded{1};
    int loads = 0;
    int selectedAfterLoad = -1;
    QList<int> expandedAfterLoad;

    void update(ObserverRegistry *, int hint) override
    {
        if (hint == Hint::StoreViewState) {
            doc->ViewState().SetSelectedCategory(selected);
            doc->ViewState().SetExpandedCategories(expanded);
        } else if (hint == Hint::PlanLoaded) {
            ++loads;
            selectedAfterLoad = doc->ViewState().GetSelectedCategory();
            expandedAfterLoad = doc->ViewState().GetExpandedCategories();
        }
    }
};

} // namespace

// A plan file that something else changes while the program has it open: the question before a
// save, the reload of an unmodified plan, the document's own saves, auto-save, and restoring an
// earlier version.
class OutsideChangeTest : public DocTestCase
{
    Q_OBJECT

    QString m_plan;
    StateView m_view;

    QByteArray Disk() const { return ReadFileBytes(m_plan); }
    bool InDocument(const char *text) { return Doc().Data().GetXml().contains(QLatin1String(text)); }

    // The plan open and a change of the user's in it.
    void OpenAndChange()
    {
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        Doc().Edits().AddTask(1, Task("Mine", QString(), 0.0, 1.0));
        QVERIFY(Doc().IsModified());
    }

    // Every test starts from the Garden plan on disk, with the state view attached.
    void Prepare()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        m_plan = PlanFile();
        QDir(PlanGenerations::FolderFor(m_plan)).removeRecursively();
        m_view = StateView();
        m_view.doc = &Doc();
        Doc().SetViews({&m_view});
    }

private Q_SLOTS:

    // ---- Ctrl+S over a plan file changed outside ----

    void saveAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("overwrite") << int(IPrompts::OverwriteOnDisk) << true;
        QTest::newRow("reload") << int(IPrompts::ReloadFromDisk) << true;
        QTest::newRow("save mine elsewhere") << int(IPrompts::SaveMineElsewhere) << true;
        QTest::newRow("keep editing") << int(IPrompts::KeepEditing) << false;
    }
    void saveAsksFirst()
    {
        Prepare();
        QFETCH(int, answer);
        QFETCH(bool, saved);
        OpenAndChange();
        AddTaskOutside(m_plan);
        m_prompts->outsideChangeAnswer = IPrompts::OutsideChangeAnswer(answer);
        const QString mine = CombinePath(m_home.path(), QStringLiteral("garden mine.znt"));
        m_prompts->savePathAnswer = mine;

        QCOMPARE(Doc().DoFileSave(), saved);
        QCOMPARE(m_prompts->outsideChangeQuestions, QStringList{"garden"});
        QCOMPARE(Doc().IsModified(), !saved);
        switch (answer) {
        case IPrompts::OverwriteOnDisk:
            QVERIFY(Disk().contains("Mine") && !Disk().contains("Theirs"));
            break;
        case IPrompts::ReloadFromDisk:
            QVERIFY(InDocument("Theirs") && !InDocument("Mine"));
            QVERIFY(Disk().contains("Theirs"));
            QCOMPARE(m_view.selectedAfterLoad, 2);
            break;
        case IPrompts::SaveMineElsewhere:
            QCOMPARE(m_prompts->savePathQuestions, 1);
            QCOMPARE(Doc().PathName(), mine);
            QVERIFY(Disk().contains("Theirs") && !Disk().contains("Mine"));
            QVERIFY(ReadFileBytes(mine).contains("Mine") && !ReadFileBytes(mine).contains("Theirs"));
            break;
        default:
            QVERIFY(Disk().contains("Theirs") && !Disk().contains("Mine"));
            QVERIFY(InDocument("Mine"));
            break;
        }
        // Whatever was chosen, the next save does not ask again.
        Doc().SetModifiedFlag(true);
        if (answer != IPrompts::KeepEditing) {
            QVERIFY(Doc().DoFileSave());
            QCOMPARE(m_prompts->outsideChangeQuestions.size(), 1);
        }
    }

    void ownSavesAndTouchesAreNoChange()
    {
        Prepare();
        OpenAndChange();
        QVERIFY(Doc().DoFileSave());
        Doc().SetModifiedFlag(true);
        QVERIFY(Doc().DoFileSave());
        // The same bytes with a newer time (a sync that copied the file back) are the same plan.
        QFile file(m_plan);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QFileInfo(m_plan).lastModified().addSecs(120), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(!Doc().PlanFileChangedOutside());
        Doc().SetModifiedFlag(true);
        QVERIFY(Doc().DoFileSave());
        QVERIFY(m_prompts->outsideChangeQuestions.isEmpty());

        // Nor does the watcher read the plan again after the document's own saves.
        QTest::qWait(PlanFileWatcher::kQuietMs * 3);
        QCOMPARE(m_view.loads, 1);
    }

    void copiesForReportsAreNotThePlanFile_data()
    {
        QTest::addColumn<bool>("temporary");
        QTest::newRow("saved copy for a report") << false;
        QTest::newRow("temporary copy") << true;
    }
    void copiesForReportsAreNotThePlanFile()
    {
        Prepare();
        QFETCH(bool, temporary);
        OpenAndChange();
        QVERIFY(Doc().DoFileSave());
        Doc().Edits().AddTask(2, Task("Later", QString(), 0.0, 1.0));
        Clock::pin(Clock::now().addDays(2));
        const QString copy = temporary ? Doc().TemporaryCopy() : Doc().SavedCopyPath();
        QVERIFY(ReadFileBytes(copy).contains("Later"));
        QFile::remove(copy);
        // What the plan file was is still known, and the copy has no earlier versions.
        QVERIFY(!Doc().PlanFileChangedOutside());
        QVERIFY(PlanGenerations::List(copy).isEmpty());
        QVERIFY(Doc().DoFileSave());
        QVERIFY(m_prompts->outsideChangeQuestions.isEmpty());
    }

    // ---- the plan changed while the program is idle ----

    void unmodifiedPlanIsReadAgainKeepingTheView()
    {
        Prepare();
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        Doc().ViewState().SetCurrentCategory(1);
        Doc().SetStatusFilter(2);
        Doc().SetModifiedFlag(false);
        AddTaskOutside(m_plan);
        Doc().CheckPlanFile();
        QVERIFY(InDocument("Theirs"));
        QVERIFY(!Doc().IsModified());
        QCOMPARE(m_view.loads, 2);
        QCOMPARE(m_view.selectedAfterLoad, 2);
        QCOMPARE(m_view.expandedAfterLoad, QList<int>{1});
        QCOMPARE(Doc().ViewState().CurrentCategory(), 1);
        QCOMPARE(Doc().StatusFilter(), 2);
        QCOMPARE(Doc().PathName(), m_plan);
    }

    void aCategoryThatWentAwayIsNotKept()
    {
        Prepare();
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        Doc().ViewState().SetCurrentCategory(2);
        Doc().SetModifiedFlag(false);
        const CliRunner::Result r = CliRunner::Run({QStringLiteral("delete-category"), m_plan, QStringLiteral("2")});
        QCOMPARE(r.exitCode, 0);
        Doc().CheckPlanFile();
        QCOMPARE(m_view.selectedAfterLoad, 0);
        QCOMPARE(Doc().ViewState().CurrentCategory(), 0);
    }

    void anUnreadableFileLeavesThePlanAsItWas()
    {
        Prepare();
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        Doc().ViewState().SetCurrentCategory(1);
        Doc().SetModifiedFlag(false);
        QVERIFY(WriteText(m_plan, "<ROOT><CATEGORY"));
        Doc().CheckPlanFile();
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(InDocument("Garden"));
        QCOMPARE(m_view.loads, 1);
        // Once the writer is done, the plan is read with the view as it is then.
        QVERIFY(WriteText(m_plan, kPlan));
        AddTaskOutside(m_plan);
        Doc().CheckPlanFile();
        QVERIFY(InDocument("Theirs"));
        QCOMPARE(Doc().ViewState().CurrentCategory(), 1);
    }

    void theWatcherSeesEachOutsideSaveOnce()
    {
        Prepare();
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        Doc().SetModifiedFlag(false);
        QVERIFY(Doc().Watcher());
        AddTaskOutside(m_plan);
        QTRY_VERIFY_WITH_TIMEOUT(InDocument("Theirs"), 5000);
        QTest::qWait(PlanFileWatcher::kQuietMs * 2);
        QCOMPARE(m_view.loads, 2);
        // The writer replaced the file by rename; the next change is seen all the same.
        AddTaskOutside(m_plan, "Theirs again");
        QTRY_VERIFY_WITH_TIMEOUT(InDocument("Theirs again"), 5000);
        QTest::qWait(PlanFileWatcher::kQuietMs * 2);
        QCOMPARE(m_view.loads, 3);
    }

    void aModifiedPlanIsLeftAloneUntilTheNextSave()
    {
        Prepare();
        OpenAndChange();
        AddTaskOutside(m_plan);
        Doc().CheckPlanFile();
        QVERIFY(InDocument("Mine") && !InDocument("Theirs"));
        QVERIFY(Doc().IsModified());
        QVERIFY(m_prompts->outsideChangeQuestions.isEmpty());
        QCOMPARE(m_view.loads, 1);
    }

    // Ctrl+S while zentora-cli holds the lock: the save looked at the file before the CLI wrote
    // and waited for the lock after; the look under the lock finds the CLI's change and asks.
    void saveWaitingForTheLockAsksAboutWhatCameIn()
    {
        Prepare();
        OpenAndChange();
        StoppedCli cli;
        QVERIFY(cli.Start({QStringLiteral("add-task"), m_plan, QStringLiteral("--name"), QStringLiteral("Theirs"),
                           QStringLiteral("--category"), QStringLiteral("1")}));
        cli.ContinueWhenLockIsWaitedFor();
        m_prompts->outsideChangeAnswer = IPrompts::KeepEditing;
        QVERIFY(!Doc().DoFileSave());
        QCOMPARE(cli.Finish(), 0);
        QCOMPARE(m_prompts->outsideChangeQuestions, QStringList{"garden"});
        QVERIFY(Disk().contains("Theirs") && !Disk().contains("Mine"));
        QVERIFY(Doc().IsModified());
        // Reloading takes the CLI's change in.
        m_prompts->outsideChangeAnswer = IPrompts::ReloadFromDisk;
        QVERIFY(Doc().DoFileSave());
        QVERIFY(InDocument("Theirs"));
    }

    // A plan the user made read-only opens read-only: the title says so, and a save is refused
    // with the reason instead of replacing the file.
    void aReadOnlyPlanIsNeverReplaced()
    {
        Prepare();
        QVERIFY(QFile::setPermissions(m_plan, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = Disk();
        QVERIFY(Doc().OpenDocumentFile(m_plan));
        QVERIFY2(Doc().FrameTitle().contains(QStringLiteral("read-only")), qPrintable(Doc().FrameTitle()));
        Doc().Edits().AddTask(1, Task("Mine", QString(), 0.0, 1.0));
        QVERIFY(!Doc().DoFileSave());
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.first().contains(QStringLiteral("is read-only")),
                 qPrintable(m_prompts->errors.first()));
        QCOMPARE(Disk(), before);
        QVERIFY(Doc().IsModified());
        QFile::setPermissions(m_plan, QFile::ReadOwner | QFile::WriteOwner);
    }

    // ---- saves nobody is asked about ----

    void autoSaveAndFocusLossNeverAskNorOverwrite()
    {
        Prepare();
        OptionsSettings::SetSaveOnFocusLost(1);
        OpenAndChange();
        AddTaskOutside(m_plan);
        const QByteArray theirs = Disk();
        Doc().AutoSave();
        Doc().SaveOnFocusLost();
        QVERIFY(m_prompts->outsideChangeQuestions.isEmpty());
        QCOMPARE(Disk(), theirs);
        QVERIFY(ReadFileBytes(Doc().RecoveryPath()).contains("Mine"));
        QVERIFY(Doc().IsModified());
        // Copies are not the plan: no earlier versions of them are kept.
        QVERIFY(PlanGenerations::List(Doc().RecoveryPath()).isEmpty());
        // And the next save still asks.
        QVERIFY(!Doc().DoFileSave());
        QCOMPARE(m_prompts->outsideChangeQuestions.size(), 1);
    }

    void sessionEndKeepsBothVersions()
    {
        Prepare();
        OpenAndChange();
        AddTaskOutside(m_plan);
        const QByteArray theirs = Disk();
        Doc().SaveAtSessionEnd();
        QVERIFY(m_prompts->outsideChangeQuestions.isEmpty());
        QCOMPARE(Disk(), theirs);
        QCOMPARE(OptionsSettings::GetRestorePath(), Doc().RecoveryPath());
        QVERIFY(ReadFileBytes(Doc().RecoveryPath()).contains("Mine"));
    }

    // ---- restoring an earlier version ----

    void restoreAnEarlierVersion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("discard");
        QTest::addColumn<bool>("restored");
        QTest::newRow("saved") << false << true << true;
        QTest::newRow("modified, changes discarded") << true << true << true;
        QTest::newRow("modified, changes kept") << true << false << false;
    }
    void restoreAnEarlierVersion()
    {
        Prepare();
        QFETCH(bool, modified);
        QFETCH(bool, discard);
        QFETCH(bool, restored);
        const QByteArray original = Disk();
        OpenAndChange();
        QVERIFY(Doc().DoFileSave());
        const QList<PlanGeneration> kept = PlanGenerations::List(m_plan);
        QCOMPARE(kept.size(), 1);
        if (modified)
            Doc().Edits().AddTask(2, Task("Unsaved", QString(), 0.0, 1.0));
        m_prompts->discardAnswer = discard;
        m_prompts->generationAnswer = kept.first().id;
        Clock::pin(Clock::now().addSecs(60));

        QCOMPARE(Doc().RestoreEarlierVersion(), restored);
        QCOMPARE(m_prompts->discardQuestions.size(), modified ? 1 : 0);
        if (!restored) {
            QVERIFY(InDocument("Unsaved"));
            QVERIFY(Disk().contains("Mine"));
            return;
        }
        QCOMPARE(m_prompts->generationsShown.size(), 1);
        QCOMPARE(Disk(), original);
        QVERIFY(!InDocument("Mine") && !InDocument("Unsaved"));
        QVERIFY(!Doc().IsModified());
        // What was replaced can be brought back the same way.
        QCOMPARE(PlanGenerations::List(m_plan).size(), 2);
        QVERIFY(ReadFileBytes(PlanGenerations::List(m_plan).first().path).contains("Mine"));
    }

    void restoreThroughTheDialog()
    {
        Prepare();
        const QByteArray original = Disk();
        OpenAndChange();
        QVERIFY(Doc().DoFileSave());
        Clock::pin(Clock::now().addDays(1));
        Doc().Edits().AddTask(2, Task("Tomorrow", QString(), 0.0, 1.0));
        QVERIFY(Doc().DoFileSave());
        QCOMPARE(PlanGenerations::List(m_plan).size(), 2);

        CQtPrompts qtPrompts;
        Doc().SetPrompts(&qtPrompts);
        int rows = 0;
        QTimer::singleShot(0, [&rows] {
            QTRY_VERIFY(qobject_cast<CRestoreVersionDialog *>(QApplication::activeModalWidget()));
            auto *dialog = qobject_cast<CRestoreVersionDialog *>(QApplication::activeModalWidget());
            QTreeWidget *list = dialog->List();
            rows = list->topLevelItemCount();
            // The older of the two: the plan as it was before the first save.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(1)).center());
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        });
        Doc().ExecuteCommand(Cmd::FileRestoreVersion);
        Doc().SetPrompts(m_prompts);
        QCOMPARE(rows, 2);
        QCOMPARE(Disk(), original);
        QVERIFY(!InDocument("Mine") && !InDocument("Tomorrow"));
        QVERIFY(!Doc().IsModified());
    }
};

ZENTORA_TEST_MAIN(OutsideChangeTest)
#include "outside_change_test.moc"
