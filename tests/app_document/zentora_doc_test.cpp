/*
 * Drives a document through its file operations and checks the result in memory, on disk and in
 * the questions and errors it raised. No real dialog opens: a test puts the answers into m_prompts
 * before it makes the call, because they are asked for while the call runs, and afterwards reads
 * from the same object what was asked. Most checks come in pairs, one for what has to change and
 * one for what must stay, such as the modified flag, the path or the earlier file. Tests with a
 * _data function run once per row.
 */
#include "doc_fixture.h"

#include "../support/test_main.h"
#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "zenfind/support/durable_file.h"

#include <QtTest>
#include <cerrno>

using namespace DocFixtures;

// The document's life cycle: title, derived paths, new, open, save, the save question, auto-save,
// focus loss, session end, close and the recovered copy.
class ZentoraDocTest : public DocTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // ---- title and paths ----

    void titleFollowsPathAndModifiedFlag()
    {
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled"));
        Doc().SetModifiedFlag(true);
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled *"));
        // Setting the flag again must not append a second star.
        Doc().SetModifiedFlag(true);
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled *"));
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QCOMPARE(Doc().Title(), QStringLiteral("garden"));
        QCOMPARE(Doc().FrameTitle(), QStringLiteral("garden - Zentora"));
        Doc().SetModifiedFlag(true);
        // The star belongs to the plan's name and stands before the application's part of the
        // frame title.
        QCOMPARE(Doc().FrameTitle(), QStringLiteral("garden * - Zentora"));
    }

    // The last row shows that the lowest free number is taken and not one past the highest: with
    // plan, plan1 and plan3 in the folder the answer is plan2.
    void defaultNewPath_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList() << "plan.znt";
        QTest::newRow("plan taken") << QStringList{"plan.znt"} << "plan1.znt";
        QTest::newRow("gap") << QStringList{"plan.znt", "plan1.znt", "plan3.znt"} << "plan2.znt";
    }
    void defaultNewPath()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // Real files are needed, since the name is chosen by what exists in the folder.
        for (const QString &name : existing)
            QVERIFY(WriteText(CombinePath(Documents(), name), "<ROOT/>"));
        QCOMPARE(CZentoraDoc::DefaultNewPath(), CombinePath(Documents(), expected));
        // An untitled plan has no path to derive the copy from, so it borrows the name it would
        // get by default.
        QCOMPARE(Doc().RecoveryPath(), CombinePath(Documents(), expected) + ".auto");
    }

    // The suffix is appended to the full file name and does not replace the extension, so
    // garden.znt gives garden.znt.auto.
    void recoveryPathOfATitledPlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QCOMPARE(Doc().RecoveryPath(), path + ".auto");
    }

    // An unmodified plan is already on disk as it is, so its own path is returned. A modified one
    // is written to a temporary file, and the plan's file is not what the caller gets.
    void savedCopyPath()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QCOMPARE(Doc().SavedCopyPath(), path);
        QVERIFY(!Doc().IsModified());

        Doc().SetModifiedFlag(true);
        const QString copy = Doc().SavedCopyPath();
        // The folder is joined without a separator, so TempFolder() has to end with one.
        QCOMPARE(copy, TempFolder() + "temp.znt");
        QVERIFY(ReadFileBytes(copy).contains("Garden"));
        // Writing the copy is not a save of the plan, so the changes still count as unsaved.
        QVERIFY(Doc().IsModified());
    }

    void temporaryCopyKeepsTheModifiedFlag_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("saved") << false;
    }
    // Both rows are needed: a copy that cleared the flag would lose the user's changes on close,
    // one that set it would ask a needless question.
    void temporaryCopyKeepsTheModifiedFlag()
    {
        QFETCH(bool, modified);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(modified);
        const QString copy = Doc().TemporaryCopy();
        QVERIFY(!copy.isEmpty());
        QVERIFY(ReadFileBytes(copy).contains("Garden"));
        QCOMPARE(Doc().IsModified(), modified);
        // The test removes the copy it asked for, so that none is left in the temporary folder.
        QFile::remove(copy);
    }

    // ---- new and open ----

    void openResetsStateAndReattachesViews()
    {
        // All three observers write to this one list as "name:hint", which makes the order between
        // views visible. It is declared before them because they keep a pointer to it.
        QStringList journal;
        RecordingObserver moods("moods", &journal), tree("tree", &journal), list("list", &journal);
        Doc().SetViews({&moods, &tree, &list});
        // Attached by hand to play the part of a view from before the open. The others are just in
        // the list given to SetViews, so they do not get the first hint.
        Doc().Registry().Attach(&tree);
        // A selection other than 0, so that the reset checked below can be seen.
        Doc().ViewState().SetCurrentCategory(1);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        // The old views store their state, then the new set hears the plan is loaded, in order.
        QCOMPARE(journal, (QStringList{"tree:-11", "moods:-10", "tree:-10", "list:-10"}));
        QCOMPARE(Doc().ViewState().CurrentCategory(), 0);
        QCOMPARE(Doc().ViewState().TaskCount(), 0);
        QVERIFY(!Doc().IsModified());
        // The tree view was attached before the open and is also in the new set, yet it is counted
        // once.
        QCOMPARE(Doc().Registry().Count(), 3);
        QVERIFY(m_prompts->errors.isEmpty());
    }

    // The counters are asked for on the class and not through the document, so opening a plan has
    // to set them to fit the plan just read.
    void openSetsTheIdCounters()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QCOMPARE(XmlDataElements::Counter(IdKind::Task), 11);
        QCOMPARE(XmlDataElements::Counter(IdKind::Category), 2);
    }

    // Loading itself changes this plan, here by taking the baseline from task 5. The file on disk
    // no longer matches, so the plan is modified without any edit.
    void openWithLegacyCleanUpIsModified()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile("legacy.znt", kLegacyPlan)));
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("legacy *"));
        Task task;
        QVERIFY(Doc().Read().GetTask(5, task));
        QVERIFY(!task.hasBaseline());
    }

    // The path and the contents are both checked, because a half-done open could keep one and lose
    // the other. The user gets exactly one error, naming the file that failed.
    void failedOpenKeepsThePreviousPlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QVERIFY(!Doc().OpenDocumentFile(CombinePath(m_home.path(), "missing.znt")));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(m_prompts->errors[0].contains("missing.znt"));
        QCOMPARE(Doc().PathName(), path);
        Category garden;
        QVERIFY(Doc().Read().GetCategory(1, garden));
        QCOMPARE(garden.name(), QStringLiteral("Garden"));
    }

    // A plan that takes long to parse is read on a worker: after half a second the progress
    // dialog shows, and its Cancel leaves the plan that was open.
    void slowOpenShowsProgress_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("fast plan: no dialog") << false << false;
        QTest::newRow("slow plan") << true << false;
        QTest::newRow("slow plan, cancelled") << true << true;
    }
    // The open still looks like one plain call: it returns when the plan is in place or the user
    // has cancelled. Cancelling returns false but is no error, so no message appears in any row.
    void slowOpenShowsProgress()
    {
        QFETCH(bool, slow);
        QFETCH(bool, cancel);
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        // Thousands of attributes on one element: the parser's duplicate check makes this slow.
        QByteArray text = "<ROOT><CATEGORY ID=\"7\" NAME=\"Slow\"";
        // The condition includes slow, so the fast row adds no attributes. The names a0 to a19999
        // are all different, as a repeated one would make the text invalid XML.
        for (int i = 0; slow && i < 20000; ++i)
            text += " a" + QByteArray::number(i) + "=\"1\"";
        text += "/></ROOT>";
        const QString other = CombinePath(m_home.path(), QStringLiteral("slow.znt"));
        DocFixtures::WriteText(other, text.constData());
        // Has to be set before the open, which does not return while the dialog is up.
        m_prompts->cancelProgress = cancel;
        QCOMPARE(Doc().OpenDocumentFile(other), !cancel);
        QCOMPARE(m_prompts->progressLabels.size(), slow ? 1 : 0);
        QVERIFY(m_prompts->errors.isEmpty());
        Category category;
        if (cancel) {
            QCOMPARE(Doc().PathName(), path);
            QVERIFY(Doc().Read().GetCategory(1, category));
            QCOMPARE(category.name(), QStringLiteral("Garden"));
        } else {
            QCOMPARE(Doc().PathName(), other);
            QVERIFY(Doc().Read().GetCategory(7, category));
            QCOMPARE(category.name(), QStringLiteral("Slow"));
            if (slow) {
                // Progress is counted in bytes of the file and has to end at the full size.
                QCOMPARE(m_prompts->progressTotalSeen, QFileInfo(other).size());
                QCOMPARE(m_prompts->progressDoneSeen, m_prompts->progressTotalSeen);
            }
        }
    }

    void newMakesAnEmptyUntitledPlan()
    {
        RecordingObserver view;
        Doc().SetViews({&view});
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        // The open above has already sent hints to the view; without clearing them the list would
        // not show what NewDocument sends.
        view.hints.clear();
        QVERIFY(Doc().NewDocument());
        QCOMPARE(view.hints, (QList<int>{Hint::StoreViewState, Hint::PlanLoaded}));
        QVERIFY(Doc().PathName().isEmpty());
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled"));
        QCOMPARE(Doc().Read().GetSubcategories(0).size(), 0);
    }

    void cancelledChooserKeepsThePlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        m_prompts->templateAccepted = false;
        // The result is true although no new plan was made, so a caller cannot tell from it
        // whether the plan was replaced.
        QVERIFY(Doc().NewDocument());
        QCOMPARE(m_prompts->templateQuestions, 1);
        QCOMPARE(Doc().PathName(), path);
        QCOMPARE(Doc().Read().GetSubcategories(0).size(), 2);
    }

    // The contents come from the template but its path is not kept, so a later save has to ask for
    // a name and cannot write over the template.
    void newFromATemplateHasNoPath()
    {
        m_prompts->templateAnswer = PlanFile("template.znt");
        QVERIFY(Doc().NewDocument());
        QVERIFY(Doc().PathName().isEmpty());
        QCOMPARE(Doc().Read().GetSubcategories(0).size(), 2);
    }

    // ---- save ----

    void saveClearsTheMark()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        // The edit alone marks the plan as modified; no SetModifiedFlag is needed.
        Doc().Edits().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        QVERIFY(Doc().IsModified());
        QVERIFY(Doc().DoFileSave());
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("garden"));
        QVERIFY(ReadFileBytes(path).contains("Kitchen"));
    }

    void failedSaveKeepsTheMark()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        // Saving does not create missing folders, which makes this a dependable way to let it
        // fail.
        QVERIFY(!Doc().OnSaveDocument(CombinePath(m_home.path(), "no/such/folder/plan.znt")));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(Doc().IsModified());
    }

    // A disk that fills up while saving: the plan and its auto-save copy stay as they were.
    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::newRow("save") << false;
        QTest::newRow("auto-save copy") << true;
    }
    void fullDiskKeepsTheFile()
    {
        QFETCH(bool, autoSave);
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        Doc().Edits().AddCategory(0, Category(QStringLiteral("Shed"), QString(), 0, Category::Open));
        // Makes a first copy while writing still works, as there has to be an existing file that
        // the failing write could damage.
        if (autoSave)
            Doc().AutoSave();
        const QString target = autoSave ? Doc().RecoveryPath() : path;
        const QByteArray before = ReadFileBytes(target);
        QVERIFY(!before.isEmpty());
        // The second edit makes the plan differ from the target, so an unchanged target shows that
        // nothing of the new contents got through.
        Doc().Edits().AddCategory(0, Category(QStringLiteral("Greenhouse"), QString(), 0, Category::Open));
        // Behaves as the system's write call does on a full disk: it returns -1 and leaves the
        // reason in errno, from which the text checked below comes.
        DurableFile::SetWriteFunction([](int, const void *, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        if (autoSave)
            Doc().AutoSave();
        else
            QVERIFY(!Doc().OnSaveDocument(path));
        // The function is set for the class and not for one document, so it is put back before
        // anything else writes a file.
        DurableFile::SetWriteFunction(nullptr);
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors[0].contains(QLatin1String("No space left on device")),
                 qPrintable(m_prompts->errors[0]));
        QCOMPARE(ReadFileBytes(target), before);
        QVERIFY(Doc().IsModified());
    }

    void saveAsTakesTheNewPath()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QStringList used;
        Doc().SetPathUsedHandler([&](const QString &p) { used << p; });
        // The answer has no extension on purpose: the plan has to be saved as copy.znt, and the
        // handler has to hear that final path and not the one typed.
        m_prompts->savePathAnswer = CombinePath(m_home.path(), "copy");
        // An empty path makes DoSave ask for one, even though the plan already has a path.
        QVERIFY(Doc().DoSave(QString()));
        const QString expected = CombinePath(m_home.path(), "copy.znt");
        QCOMPARE(Doc().PathName(), expected);
        QCOMPARE(used, QStringList{expected});
        QVERIFY(QFileInfo::exists(expected));
    }

    // proceeds and saved are separate columns because "no" goes on without saving. In the last row
    // the user says yes but then cancels the file dialog, which has to stop the operation just as
    // "cancel" does.
    void askToSave_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savePath"); // what the save-as dialog answers
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("name");
        QTest::newRow("yes") << true << int(IPrompts::Yes) << "" << true << true << "garden";
        QTest::newRow("no") << true << int(IPrompts::No) << "" << true << false << "garden";
        QTest::newRow("cancel") << true << int(IPrompts::Cancel) << "" << false << false << "garden";
        QTest::newRow("yes untitled") << false << int(IPrompts::Yes) << "new.znt" << true << true << "Untitled";
        QTest::newRow("yes untitled, dialog cancelled")
            << false << int(IPrompts::Yes) << "" << false << false << "Untitled";
    }
    void askToSave()
    {
        QFETCH(bool, titled);
        QFETCH(int, answer);
        QFETCH(QString, savePath);
        QFETCH(bool, proceeds);
        QFETCH(bool, saved);
        QFETCH(QString, name);
        if (titled)
            QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        m_prompts->saveAnswer = IPrompts::Answer(answer);
        // With an empty savePath the prompts keep the answer they start with, which stands for a
        // cancelled dialog.
        if (!savePath.isEmpty())
            m_prompts->savePathAnswer = CombinePath(m_home.path(), savePath);
        QCOMPARE(Doc().SaveModified(), proceeds);
        QCOMPARE(m_prompts->saveQuestions, QStringList{name});
        // Unless the plan was really saved, the flag stays, even after "no".
        QCOMPARE(Doc().IsModified(), !saved);
    }

    void unmodifiedPlanIsNotQuestioned()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QVERIFY(Doc().SaveModified());
        QVERIFY(m_prompts->saveQuestions.isEmpty());
    }

    // ---- auto-save, focus loss, session end, close ----

    void autoSaveOfAnUntitledPlan_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("unmodified") << false;
    }
    // An auto-save does not look at the flag and does not touch it: the copy is written for an
    // unmodified plan too, and the plan's own state stays as it was.
    void autoSaveOfAnUntitledPlan()
    {
        QFETCH(bool, modified);
        QVERIFY(Doc().NewDocument());
        Doc().Edits().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        // Set after the edit, because the edit marks the plan as modified and would spoil the
        // "unmodified" row.
        Doc().SetModifiedFlag(modified);
        Doc().AutoSave();
        const QString copy = CombinePath(Documents(), "plan.znt.auto");
        QVERIFY(ReadFileBytes(copy).contains("Kitchen"));
        // The path is remembered in the settings, so that the copy can be found again on a later
        // start.
        QCOMPARE(OptionsSettings::GetRestorePath(), copy);
        QCOMPARE(Doc().IsModified(), modified);
        QCOMPARE(Doc().Title().endsWith(" *"), modified);
    }

    void autoSavesOverwriteOneCopyAndCloseForgetsIt()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        // This first copy is made without "Kitchen", so finding it after the second auto-save
        // proves that the copy was overwritten.
        Doc().AutoSave();
        Doc().Edits().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        Doc().AutoSave();
        QVERIFY(ReadFileBytes(path + ".auto").contains("Kitchen"));
        QVERIFY(!ReadFileBytes(path).contains("Kitchen"));
        // The pattern ends with a star to catch numbered or leftover temporary files next to the
        // one copy.
        QCOMPARE(QDir(m_home.path()).entryList({"*.auto*"}, QDir::Files), QStringList{"garden.znt.auto"});
        QCOMPARE(OptionsSettings::GetRestorePath(), path + ".auto");
        // The edit is still unsaved, so closing asks; "no" lets it go on without saving.
        m_prompts->saveAnswer = IPrompts::No;
        QVERIFY(Doc().CloseForFrame());
        QVERIFY(OptionsSettings::GetRestorePath().isEmpty());
    }

    // After a cancelled close the plan is still open with unsaved changes, so the remembered copy
    // must not be forgotten yet.
    void cancelledCloseKeepsRecovery()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        Doc().AutoSave();
        m_prompts->saveAnswer = IPrompts::Cancel;
        QVERIFY(!Doc().CloseForFrame());
        QVERIFY(!OptionsSettings::GetRestorePath().isEmpty());
    }

    void saveOnFocusLost_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::newRow("titled plan is saved") << true;
        QTest::newRow("untitled plan is not") << false;
    }
    void saveOnFocusLost()
    {
        QFETCH(bool, titled);
        if (titled)
            QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        Doc().SaveOnFocusLost();
        QCOMPARE(Doc().IsModified(), !titled);
        QCOMPARE(Doc().Title().endsWith(" *"), !titled);
        // Losing the focus must not quietly create a file under the default name, unlike the end
        // of the session, which does just that.
        QVERIFY(!QFileInfo::exists(CombinePath(Documents(), "plan.znt")));
    }

    void saveOnFocusLostLeavesAnUnmodifiedPlanAlone()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QVERIFY(!Doc().IsModified());
        // A write would bring the file back; nothing changed, so nothing may be written.
        QVERIFY(QFile::remove(path));
        Doc().SaveOnFocusLost();
        QVERIFY(!QFileInfo::exists(path));
    }

    // There is no time for a dialog when the session ends, so an untitled plan is saved under its
    // default name in the documents folder. The path is reported to the handler as for any other
    // save.
    void saveAtSessionEndOfAnUntitledPlan()
    {
        QStringList used;
        Doc().SetPathUsedHandler([&](const QString &p) { used << p; });
        QVERIFY(Doc().NewDocument());
        Doc().Edits().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        Doc().SaveAtSessionEnd();
        const QString path = CombinePath(Documents(), "plan.znt");
        QVERIFY(ReadFileBytes(path).contains("Kitchen"));
        QCOMPARE(used, QStringList{path});
        QVERIFY(!Doc().IsModified());
    }

    // The contents come from the first path and the identity from the second. The plan is modified
    // from the start, because the file under its own name still holds the older state until the
    // save at the end writes the recovered one there.
    void recoveryCopyOpensUnderThePlansName()
    {
        const QString path = PlanFile();
        QVERIFY(WriteText(path + ".auto", "<ROOT><CATEGORY ID=\"7\" NAME=\"Recovered\" STATUS=\"0\"/></ROOT>"));
        QVERIFY(Doc().OpenRecoveryCopy(path + ".auto", path));
        QCOMPARE(Doc().PathName(), path);
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("garden *"));
        Category recovered;
        QVERIFY(Doc().Read().GetCategory(7, recovered));
        QVERIFY(Doc().DoFileSave());
        QVERIFY(ReadFileBytes(path).contains("Recovered"));
    }
};

// As the class is defined in this .cpp file, its moc output has to be included after it.
ZENTORA_TEST_MAIN(ZentoraDocTest)
#include "zentora_doc_test.moc"
