#include "recording_prompts.h"

#include "app/document/zentora_doc.h"
#include "app/frame/command_ids.h"
#include "app/notify/hints.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "foundation/zen_error.h"
#include "model/data_manager.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Garden (1) holds one open and one completed task; Shed (2) is empty.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0" DEADLINE="2024-05-20"/>
</ROOT>)";

// An older writer's marker for "no baseline".
const char *kLegacyPlan = R"(<ROOT>
  <TASK ID="5" NAME="Old" STATUS="0" DEADLINE="2024-05-10" ESTIMATION="2.0" ORIGINALESTIMATION="-1.0"/>
</ROOT>)";

// A weekly task on Mondays, with one entry of it on its deadline day.
const char *kRecurringPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Admin" STATUS="0" DEADLINE="2005-03-31">
    <TASK ID="1" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY><DAY DATE="2005-03-01"><PLANENTRY ID="4" TASKID="1" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
  <RECURRENCESECTION><RECURRENCE ID="1" PATTERNPERIOD="1" MONDAY="1" STARTDATE="2005-02-01"/></RECURRENCESECTION>
</ROOT>)";

bool WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ZentoraDocTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    RecordingPrompts *m_prompts = nullptr;
    std::unique_ptr<CZentoraDoc> m_doc;

    QString Documents() const { return DocumentsFolder(); }
    QString PlanFile(const char *name = "garden.znt", const char *text = kPlan)
    {
        const QString path = CombinePath(m_home.path(), QString::fromLatin1(name));
        WriteText(path, text);
        return path;
    }
    CZentoraDoc &Doc() { return *m_doc; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
        QDir(Documents()).removeRecursively();
        OptionsSettings::SetRestorePath(QString());
        OptionsSettings::SetPromptForCompletingCategory(1);
        OptionsSettings::SetFilterField(0);
        OptionsSettings::SetDeadlineFilterField(0);
        m_prompts = new RecordingPrompts;
        m_doc = std::make_unique<CZentoraDoc>();
        m_doc->SetPrompts(m_prompts);
    }

    void cleanup()
    {
        m_doc.reset();
        delete m_prompts;
        m_prompts = nullptr;
        Clock::pin(QDateTime());
    }

    // ---- title and paths ----

    void titleFollowsPathAndModifiedFlag()
    {
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled"));
        Doc().SetModifiedFlag(true);
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled *"));
        Doc().SetModifiedFlag(true);
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled *"));
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QCOMPARE(Doc().Title(), QStringLiteral("garden"));
        QCOMPARE(Doc().FrameTitle(), QStringLiteral("garden - Zentora"));
        Doc().SetModifiedFlag(true);
        QCOMPARE(Doc().FrameTitle(), QStringLiteral("garden * - Zentora"));
    }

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
        for (const QString &name : existing)
            QVERIFY(WriteText(CombinePath(Documents(), name), "<ROOT/>"));
        QCOMPARE(CZentoraDoc::DefaultNewPath(), CombinePath(Documents(), expected));
        QCOMPARE(Doc().RecoveryPath(), CombinePath(Documents(), expected) + ".auto");
    }

    void recoveryPathOfATitledPlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QCOMPARE(Doc().RecoveryPath(), path + ".auto");
    }

    void savedCopyPath()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QCOMPARE(Doc().SavedCopyPath(), path);
        QVERIFY(!Doc().IsModified());

        Doc().SetModifiedFlag(true);
        const QString copy = Doc().SavedCopyPath();
        QCOMPARE(copy, TempFolder() + "temp.znt");
        QVERIFY(ReadText(copy).contains("Garden"));
        QVERIFY(Doc().IsModified());
    }

    void temporaryCopyKeepsTheModifiedFlag_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("saved") << false;
    }
    void temporaryCopyKeepsTheModifiedFlag()
    {
        QFETCH(bool, modified);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(modified);
        const QString copy = Doc().TemporaryCopy();
        QVERIFY(!copy.isEmpty());
        QVERIFY(ReadText(copy).contains("Garden"));
        QCOMPARE(Doc().IsModified(), modified);
        QFile::remove(copy);
    }

    // ---- new and open ----

    void openResetsStateAndReattachesViews()
    {
        QStringList journal;
        RecordingObserver moods("moods", &journal), tree("tree", &journal), list("list", &journal);
        Doc().SetViews({&moods, &tree, &list});
        Doc().Registry().Attach(&tree);
        Doc().SetCurrentCategory(1);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        // The old views store their state, then the new set hears the plan is loaded, in order.
        QCOMPARE(journal, (QStringList{"tree:-11", "moods:-10", "tree:-10", "list:-10"}));
        QCOMPARE(Doc().CurrentCategory(), 0);
        QCOMPARE(Doc().TaskCount(), 0);
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().Registry().Count(), 3);
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void openSetsTheIdCounters()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QCOMPARE(XmlDataElements::Counter(IdKind::Task), 11);
        QCOMPARE(XmlDataElements::Counter(IdKind::Category), 2);
    }

    void openWithLegacyCleanUpIsModified()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile("legacy.znt", kLegacyPlan)));
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("legacy *"));
        Task task;
        QVERIFY(Doc().GetTask(5, task));
        QVERIFY(!task.hasBaseline());
    }

    void failedOpenKeepsThePreviousPlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        QVERIFY(!Doc().OpenDocumentFile(CombinePath(m_home.path(), "missing.znt")));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(m_prompts->errors[0].contains("missing.znt"));
        QCOMPARE(Doc().PathName(), path);
        Category garden;
        QVERIFY(Doc().GetCategory(1, garden));
        QCOMPARE(garden.name(), QStringLiteral("Garden"));
    }

    void newMakesAnEmptyUntitledPlan()
    {
        RecordingObserver view;
        Doc().SetViews({&view});
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        view.hints.clear();
        QVERIFY(Doc().NewDocument());
        QCOMPARE(view.hints, (QList<int>{Hint::StoreViewState, Hint::PlanLoaded}));
        QVERIFY(Doc().PathName().isEmpty());
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("Untitled"));
        QCOMPARE(Doc().GetSubcategories(0).size(), 0);
    }

    void cancelledChooserKeepsThePlan()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        m_prompts->templateAccepted = false;
        QVERIFY(Doc().NewDocument());
        QCOMPARE(m_prompts->templateQuestions, 1);
        QCOMPARE(Doc().PathName(), path);
        QCOMPARE(Doc().GetSubcategories(0).size(), 2);
    }

    void newFromATemplateHasNoPath()
    {
        m_prompts->templateAnswer = PlanFile("template.znt");
        QVERIFY(Doc().NewDocument());
        QVERIFY(Doc().PathName().isEmpty());
        QCOMPARE(Doc().GetSubcategories(0).size(), 2);
    }

    // ---- save ----

    void saveClearsTheMark()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        Doc().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        QVERIFY(Doc().IsModified());
        QVERIFY(Doc().DoFileSave());
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("garden"));
        QVERIFY(ReadText(path).contains("Kitchen"));
    }

    void failedSaveKeepsTheMark()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetModifiedFlag(true);
        QVERIFY(!Doc().OnSaveDocument(CombinePath(m_home.path(), "no/such/folder/plan.znt")));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(Doc().IsModified());
    }

    void saveAsTakesTheNewPath()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QStringList used;
        Doc().SetPathUsedHandler([&](const QString &p) { used << p; });
        m_prompts->savePathAnswer = CombinePath(m_home.path(), "copy");
        QVERIFY(Doc().DoSave(QString()));
        const QString expected = CombinePath(m_home.path(), "copy.znt");
        QCOMPARE(Doc().PathName(), expected);
        QCOMPARE(used, QStringList{expected});
        QVERIFY(QFileInfo::exists(expected));
    }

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
        if (!savePath.isEmpty())
            m_prompts->savePathAnswer = CombinePath(m_home.path(), savePath);
        QCOMPARE(Doc().SaveModified(), proceeds);
        QCOMPARE(m_prompts->saveQuestions, QStringList{name});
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
    void autoSaveOfAnUntitledPlan()
    {
        QFETCH(bool, modified);
        QVERIFY(Doc().NewDocument());
        Doc().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        Doc().SetModifiedFlag(modified);
        Doc().AutoSave();
        const QString copy = CombinePath(Documents(), "plan.znt.auto");
        QVERIFY(ReadText(copy).contains("Kitchen"));
        QCOMPARE(OptionsSettings::GetRestorePath(), copy);
        QCOMPARE(Doc().IsModified(), modified);
        QCOMPARE(Doc().Title().endsWith(" *"), modified);
    }

    void autoSavesOverwriteOneCopyAndCloseForgetsIt()
    {
        const QString path = PlanFile();
        QVERIFY(Doc().OpenDocumentFile(path));
        Doc().AutoSave();
        Doc().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        Doc().AutoSave();
        QVERIFY(ReadText(path + ".auto").contains("Kitchen"));
        QVERIFY(!ReadText(path).contains("Kitchen"));
        QCOMPARE(QDir(m_home.path()).entryList({"*.auto*"}, QDir::Files), QStringList{"garden.znt.auto"});
        QCOMPARE(OptionsSettings::GetRestorePath(), path + ".auto");
        m_prompts->saveAnswer = IPrompts::No;
        QVERIFY(Doc().CloseForFrame());
        QVERIFY(OptionsSettings::GetRestorePath().isEmpty());
    }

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
        QVERIFY(!QFileInfo::exists(CombinePath(Documents(), "plan.znt")));
    }

    void saveAtSessionEndOfAnUntitledPlan()
    {
        QStringList used;
        Doc().SetPathUsedHandler([&](const QString &p) { used << p; });
        QVERIFY(Doc().NewDocument());
        Doc().AddCategory(0, Category("Kitchen", QString(), 0.0, Category::Open));
        Doc().SaveAtSessionEnd();
        const QString path = CombinePath(Documents(), "plan.znt");
        QVERIFY(ReadText(path).contains("Kitchen"));
        QCOMPARE(used, QStringList{path});
        QVERIFY(!Doc().IsModified());
    }

    void recoveryCopyOpensUnderThePlansName()
    {
        const QString path = PlanFile();
        QVERIFY(WriteText(path + ".auto", "<ROOT><CATEGORY ID=\"7\" NAME=\"Recovered\" STATUS=\"0\"/></ROOT>"));
        QVERIFY(Doc().OpenRecoveryCopy(path + ".auto", path));
        QCOMPARE(Doc().PathName(), path);
        QVERIFY(Doc().IsModified());
        QCOMPARE(Doc().Title(), QStringLiteral("garden *"));
        Category recovered;
        QVERIFY(Doc().GetCategory(7, recovered));
        QVERIFY(Doc().DoFileSave());
        QVERIFY(ReadText(path).contains("Recovered"));
    }

    // ---- facades and their errors ----

    void errorText_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description wins") << quint32(ZenCode::Fail) << "Cannot read \"x\"."
                                          << "Cannot read \"x\".";
        QTest::newRow("interface code") << quint32(0x80040205) << ""
                                        << "IDispatch error #5";
        QTest::newRow("unknown code") << quint32(0x12345678) << ""
                                      << "Unknown error 0x12345678";
    }
    void errorText()
    {
        QFETCH(quint32, code);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(CZentoraDoc::ErrorText(ZenError(code, description)), expected);
    }

    void failedChangeIsStillMarkedModified()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().AddTask(99, Task("Lost", QString(), 0.0, 1.0));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(Doc().IsModified());
    }

    void failedReadGivesANeutralResult()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Task task;
        QVERIFY(!Doc().GetTask(99, task));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(!Doc().IsModified());
        QCOMPARE(Doc().GetAncestorPath(99), QString());
        QCOMPARE(m_prompts->errors.size(), 1);
    }

    void addTaskRecounts()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetCurrentCategory(1);
        QCOMPARE(Doc().TaskCount(), 2);
        QCOMPARE(Doc().TaskHours(), 3);
        Doc().AddTask(1, Task("Water", QString(), 0.0, 4.0));
        QCOMPARE(Doc().TaskCount(), 3);
        QCOMPARE(Doc().TaskHours(), 7);
        OptionsSettings::SetRegularHours(6.0);
        QCOMPARE(Doc().SummaryText(), QStringLiteral("Approximate time for 3 tasks is 7 hours or 2 days"));
        OptionsSettings::SetRegularHours(8.0);
    }

    void moodsAreAnnouncedAndRemembered()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        const Mood calm("Calm", Mood::MakeColor(0, 128, 255));
        Doc().AddMood(calm);
        QCOMPARE(view.hints, QList<int>{Hint::MoodsChanged});
        QCOMPARE(Doc().CurrentMood(), calm.id());
        QVERIFY(Doc().IsModified());
        Doc().DeleteMood(calm.id());
        QCOMPARE(view.hints, (QList<int>{Hint::MoodsChanged, Hint::MoodsChanged}));
    }

    void defaultMoodsMarkModifiedOnlyWhenCreated()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QVERIFY(!Doc().GetMoods().isEmpty());
        QVERIFY(Doc().IsModified());
        Doc().SetModifiedFlag(false);
        QVERIFY(!Doc().GetMoods().isEmpty());
        QVERIFY(!Doc().IsModified());
    }

    void treeStateIsKeptInThePlan()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetSelectedCategory(2);
        QVERIFY(Doc().IsModified());
        Doc().SetExpandedCategories({1});
        QVERIFY(Doc().DoFileSave());
        QVERIFY(Doc().OpenDocumentFile(Doc().PathName()));
        QCOMPARE(Doc().GetSelectedCategory(), 2);
        QCOMPARE(Doc().GetExpandedCategories(), QList<int>{1});
        QVERIFY(!Doc().IsModified());
    }

    // ---- shared view state ----

    void filtersRecountAndNotify()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        Doc().SetCurrentCategory(1);
        QVERIFY(view.hints.isEmpty());
        Doc().SetStatusFilter(1);
        QCOMPARE(Doc().TaskCount(), 1);
        Doc().SetDeadlineFilter(4);
        QCOMPARE(view.hints, (QList<int>{Hint::DataChanged, Hint::DataChanged}));
        QCOMPARE(Doc().StatusFilter(), 1);
        QCOMPARE(Doc().DeadlineFilter(), 4);
    }

    void togglesWriteTheirSettings()
    {
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        const bool transparent = Doc().TransparentCategories();
        QCOMPARE(Doc().CommandCheck(Cmd::TransparentCategories), transparent ? 1 : 0);
        Doc().ExecuteCommand(Cmd::TransparentCategories);
        QCOMPARE(Doc().TransparentCategories(), !transparent);
        QCOMPARE(OptionsSettings::GetTransparentCategories(), transparent ? 0 : 1);
        QVERIFY(Doc().LowPriorityShown());
        Doc().ExecuteCommand(Cmd::LowPriorityTasks);
        QVERIFY(!Doc().LowPriorityShown());
        QCOMPARE(Doc().CommandCheck(Cmd::LowPriorityTasks), 0);
        QCOMPARE(view.hints, (QList<int>{Hint::Refresh, Hint::Refresh}));
        Doc().ExecuteCommand(Cmd::TransparentCategories);
    }

    void visibilityUnderTheFilter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("completedVisible");
        QTest::newRow("all") << 0 << true;
        QTest::newRow("future") << 1 << false;
        QTest::newRow("new") << 2 << false;
        QTest::newRow("in progress") << 3 << false;
        QTest::newRow("completed") << 4 << true;
    }
    void visibilityUnderTheFilter()
    {
        QFETCH(int, filter);
        QFETCH(bool, completedVisible);
        Doc().SetStatusFilter(filter);
        Category category;
        category.setStatus(Category::Completed);
        QCOMPARE(Doc().IsVisibleUnderFilter(category), completedVisible);
        category.setStatus(Category::Open);
        QVERIFY(Doc().IsVisibleUnderFilter(category));
    }

    void defaultDeadlineAndSelection()
    {
        OptionsSettings::SetDeadlinePeriod(3);
        QCOMPARE(Doc().DefaultDeadline(), MakeDateTime(2024, 5, 11, 12, 0).value());
        Task task;
        QVERIFY(!Doc().GetFirstSelectedTask(task));
        Task a, b;
        a.setId(3);
        b.setId(4);
        Doc().SetTaskSelection({a, b});
        QVERIFY(Doc().GetFirstSelectedTask(task));
        QCOMPARE(task.id(), 3);
    }

    // ---- update task: the category-completion check ----

    void completingTheLastTask_data()
    {
        QTest::addColumn<int>("promptSetting");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("doNotAsk");
        QTest::addColumn<int>("statusFilter");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("categoryCompleted");
        QTest::addColumn<bool>("hintZero");
        QTest::newRow("yes, filter all") << 1 << true << false << 0 << true << true << false;
        QTest::newRow("yes, future tasks hides it") << 1 << true << false << 1 << true << true << true;
        QTest::newRow("no") << 1 << false << false << 1 << true << false << false;
        QTest::newRow("no, do not ask again") << 1 << false << true << 0 << true << false << false;
        QTest::newRow("question switched off") << 0 << true << false << 0 << false << false << false;
    }
    void completingTheLastTask()
    {
        QFETCH(int, promptSetting);
        QFETCH(bool, answer);
        QFETCH(bool, doNotAsk);
        QFETCH(int, statusFilter);
        QFETCH(bool, asked);
        QFETCH(bool, categoryCompleted);
        QFETCH(bool, hintZero);
        OptionsSettings::SetPromptForCompletingCategory(promptSetting);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().SetStatusFilter(statusFilter);
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        m_prompts->completeAnswer = answer;
        m_prompts->doNotAskAgainAnswer = doNotAsk;

        Task dig;
        QVERIFY(Doc().GetTask(10, dig));
        dig.setStatus(Task::Completed);
        Doc().UpdateTask(dig);

        QCOMPARE(m_prompts->completeQuestions, asked ? QStringList{"Garden"} : QStringList());
        Category garden;
        QVERIFY(Doc().GetCategory(1, garden));
        QCOMPARE(garden.isCompleted(), categoryCompleted);
        QCOMPARE(view.hints.contains(Hint::DataChanged), hintZero);
        QCOMPARE(OptionsSettings::GetPromptForCompletingCategory(), (doNotAsk || !promptSetting) ? 0 : 1);
        QVERIFY(Doc().IsModified());
        QVERIFY(m_prompts->errors.isEmpty());
    }

    void noQuestionWhileTasksStayOpen()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().AddTask(1, Task("Water", QString(), 0.0, 1.0));
        Task dig;
        QVERIFY(Doc().GetTask(10, dig));
        dig.setStatus(Task::Completed);
        Doc().UpdateTask(dig);
        QVERIFY(m_prompts->completeQuestions.isEmpty());
        // Completing it again is no new completion.
        Doc().UpdateTask(dig);
        QVERIFY(m_prompts->completeQuestions.isEmpty());
    }

    void completingARecurringTaskRollsItForward_data()
    {
        QTest::addColumn<bool>("throughEntry");
        QTest::newRow("task") << false;
        QTest::newRow("plan entry") << true;
    }
    void completingARecurringTaskRollsItForward()
    {
        QFETCH(bool, throughEntry);
        Clock::pin(QDateTime(QDate(2005, 3, 1), QTime(12, 0)));
        QVERIFY(Doc().OpenDocumentFile(PlanFile("backup.znt", kRecurringPlan)));
        if (throughEntry) {
            PlanEntry entry;
            QVERIFY(Doc().GetEntry(4, entry));
            entry.setCompleted(true);
            Doc().UpdateEntry(entry);
        } else {
            Task backup;
            QVERIFY(Doc().GetTask(1, backup));
            backup.setStatus(Task::Completed);
            Doc().UpdateTask(backup);
        }
        QVERIFY(m_prompts->errors.isEmpty());
        Task done;
        QVERIFY(Doc().GetTask(1, done));
        QVERIFY(done.isCompleted());
        Recurrence old;
        QVERIFY(!Doc().GetRecurrence(1, old));
        // The next instance waits in the holder category, so that is not offered for completion.
        const int holder = Doc().GetTaskCategoryId(1);
        Category category;
        QVERIFY(Doc().GetCategory(holder, category));
        QCOMPARE(category.name(), QStringLiteral("Backup"));
        QVERIFY(m_prompts->completeQuestions.isEmpty());
    }

    // ---- time tracking ----

    void trackingFollowsTheClock()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        Task dig;
        QVERIFY(Doc().GetTask(10, dig));
        Doc().SetTaskSelection({dig});
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
        Doc().StartTracking();
        QVERIFY(Doc().IsTracking());
        QVERIFY(Doc().TrackedEntry() > 0);
        QCOMPARE(view.hints, QList<int>{Hint::Refresh});

        const double today = MakeDateTime(2024, 5, 8).value();
        QList<PlanEntry> entries = Doc().GetDayEntries(today);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(FormatTimeText(entries[0].start()), QStringLiteral("10:00"));
        QCOMPARE(FormatTimeText(entries[0].end()), QStringLiteral("10:00"));
        QVERIFY(entries[0].isFixed());

        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 5)));
        Doc().TickTracking();
        QCOMPARE(view.hints.size(), 1);
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 7)));
        Doc().StopTracking();
        QVERIFY(!Doc().IsTracking());
        QCOMPARE(Doc().TrackedEntry(), 0);
        entries = Doc().GetDayEntries(today);
        QCOMPARE(FormatTimeText(entries[0].end()), QStringLiteral("10:07"));
        QCOMPARE(view.hints, (QList<int>{Hint::Refresh, Hint::Refresh}));
    }

    void trackingProlongsTheSelectedEntry_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("selectIt");
        QTest::addColumn<QString>("end");
        QTest::newRow("prolonged") << 1 << true << "09:45";
        QTest::newRow("option off") << 0 << true << "09:30";
        QTest::newRow("not selected") << 1 << false << "09:30";
    }
    void trackingProlongsTheSelectedEntry()
    {
        QFETCH(int, option);
        QFETCH(bool, selectIt);
        QFETCH(QString, end);
        OptionsSettings::SetProlongPrevious(option);
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        const double today = MakeDateTime(2024, 5, 8).value();
        const PlanEntry earlier(10, DateValue::fromTime(QTime(9, 0)), DateValue::fromTime(QTime(9, 30)), QString(),
                                "Dig", 0, 0);
        Doc().AddEntry(today, earlier, false);
        Doc().SetSelectedEntry(selectIt ? earlier.id() : 0);
        Task dig;
        QVERIFY(Doc().GetTask(10, dig));
        Doc().SetTaskSelection({dig});
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(9, 45)));
        Doc().StartTracking();
        PlanEntry prolonged;
        QVERIFY(Doc().GetEntry(earlier.id(), prolonged));
        QCOMPARE(FormatTimeText(prolonged.end()), end);
        Doc().StopTracking();
        OptionsSettings::SetProlongPrevious(0);
    }

    void trackingWithoutASelectionStaysOnUntilStopped()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().StartTracking();
        QVERIFY(Doc().IsTracking());
        QCOMPARE(Doc().TrackedEntry(), 0);
        Doc().TickTracking();
        Doc().StopTracking();
        QVERIFY(!Doc().IsTracking());
        QVERIFY(m_prompts->errors.isEmpty());
    }

    // ---- properties ----

    void propertiesOkWritesAndMarks()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        m_prompts->propertiesAnswer.setAuthor("Ann");
        m_prompts->propertiesAnswer.setAddress("1 Lane\r\nTown");
        Doc().ExecuteCommand(Cmd::Properties);
        QVERIFY(Doc().IsModified());
        QVERIFY(Doc().DoFileSave());
        QVERIFY(Doc().OpenDocumentFile(Doc().PathName()));
        m_prompts->propertiesAccepted = false;
        QVERIFY(!Doc().EditProperties());
        QCOMPARE(m_prompts->propertiesShown.author(), QStringLiteral("Ann"));
        QVERIFY(!Doc().IsModified());
    }

    void documentCommands()
    {
        for (int id :
             {Cmd::FileSave, Cmd::FileSaveAs, Cmd::Properties, Cmd::TransparentCategories, Cmd::LowPriorityTasks})
            QVERIFY(Doc().HandlesCommand(id));
        QVERIFY(!Doc().HandlesCommand(Cmd::FileNew));
        QVERIFY(!Doc().HandlesCommand(Cmd::Add));
    }
};

QTEST_MAIN(ZentoraDocTest)
#include "zentora_doc_test.moc"
