/*
 * Exercises the plan document through its Edits, Read and ViewState parts, its commands and its
 * observer registry. A typical test opens the fixture plan, performs an operation and compares
 * what can be read back, which hints a RecordingObserver received and what m_prompts noted. Where
 * a test opens a plan and also watches hints, it attaches the observer after opening, so the list
 * holds just what the operation sent. Tests that depend on a particular time pin Clock before the
 * call that reads it. Many expected numbers rest on the fixture plan, where category 1 is Garden,
 * with two tasks of 3 hours together, and task 10 is its last open one.
 */
#include "doc_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QtTest>

using namespace DocFixtures;

// The document's operations on the plan: store errors, notifications, the shared view state, the
// category-completion check, recurring tasks, time tracking and the properties.
class DocOperationsTest : public DocTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // ---- facades and their errors ----

    void errorText_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        // A description is passed on word for word and takes precedence over the text that the
        // code would give.
        QTest::newRow("description wins") << quint32(ZenCode::Fail) << "Cannot read \"x\"."
                                          << "Cannot read \"x\".";
        // 0x80040205 lies 5 above 0x80040200, the base from which these interface errors are
        // counted, hence #5.
        QTest::newRow("interface code") << quint32(0x80040205) << ""
                                        << "IDispatch error #5";
        QTest::newRow("unknown code") << quint32(0x12345678) << ""
                                      << "Unknown error 0x12345678";
    }
    // Needs no open plan, since ErrorText is called on the class and works from the error alone.
    void errorText()
    {
        QFETCH(quint32, code);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(CZentoraDoc::ErrorText(ZenError(code, description)), expected);
    }

    // Category 99 is not in the plan, so the store refuses the task and one error is shown. The
    // modified flag is set all the same: a failed edit counts as a change, and code that relies on
    // the flag must not take it as proof that something was stored.
    void failedChangeIsStillMarkedModified()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().Edits().AddTask(99, Task("Lost", QString(), 0.0, 1.0));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(Doc().IsModified());
    }

    // The read counterpart of the failed edit: GetTask returns false and reports one error, but
    // the plan stays unmodified.
    void failedReadGivesANeutralResult()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Task task;
        QVERIFY(!Doc().Read().GetTask(99, task));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(!Doc().IsModified());
        // An unknown id gives an empty path here without a second error, so the count below stays
        // at 1.
        QCOMPARE(Doc().Read().GetAncestorPath(99), QString());
        QCOMPARE(m_prompts->errors.size(), 1);
    }

    // Follows the totals of the current category through an added task. Garden starts with 2 tasks
    // and 3 hours; the new 4-hour task makes that 3 tasks and 7 hours without the category being
    // chosen again.
    void addTaskRecounts()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().ViewState().SetCurrentCategory(1);
        QCOMPARE(Doc().ViewState().TaskCount(), 2);
        QCOMPARE(Doc().ViewState().TaskHours(), 3);
        Doc().Edits().AddTask(1, Task("Water", QString(), 0.0, 4.0));
        QCOMPARE(Doc().ViewState().TaskCount(), 3);
        QCOMPARE(Doc().ViewState().TaskHours(), 7);
        // Days are the hours divided by the regular hours of a day, rounded up: 7 / 6 is a little
        // over 1 and gives 2 days, while 7 / 8 below is under 1 and still gives 1 day.
        OptionsSettings::SetRegularHours(6.0);
        QCOMPARE(Doc().SummaryText(), QStringLiteral("Approximate time for 3 tasks is 7 hours or 2 days"));
        // One of anything is said in the singular.
        OptionsSettings::SetRegularHours(8.0);
        QCOMPARE(Doc().SummaryText(), QStringLiteral("Approximate time for 3 tasks is 7 hours or 1 day"));
        // Category 2 has nothing to count before this, so the one-hour task alone makes the
        // summary, with task, hour and day all in the singular.
        Doc().ViewState().SetCurrentCategory(2);
        Doc().Edits().AddTask(2, Task("Sweep", QString(), 0.0, 1.0));
        QCOMPARE(Doc().SummaryText(), QStringLiteral("Approximate time for 1 task is 1 hour or 1 day"));
    }

    // Adding a mood also makes it the current one, and both adding and deleting send MoodsChanged
    // once.
    void moodsAreAnnouncedAndRemembered()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        const Mood calm("Calm", Mood::MakeColor(0, 128, 255));
        Doc().Edits().AddMood(calm);
        QCOMPARE(view.hints, QList<int>{Hint::MoodsChanged});
        QCOMPARE(Doc().ViewState().CurrentMood(), calm.id());
        QVERIFY(Doc().IsModified());
        Doc().Edits().DeleteMood(calm.id());
        QCOMPARE(view.hints, (QList<int>{Hint::MoodsChanged, Hint::MoodsChanged}));
    }

    // The default moods a plan without any gets are what the program would show anyway: adding
    // them asks for no save.
    void defaultMoodsNeverMarkModified()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QVERIFY(!Doc().Edits().GetMoods().isEmpty());
        QVERIFY(!Doc().IsModified());
        // The second read finds the moods already there and must leave the flag alone just as the
        // first did.
        QVERIFY(!Doc().Edits().GetMoods().isEmpty());
        QVERIFY(!Doc().IsModified());
    }

    // Selection and expansion travel in the plan file itself, which is why the test saves and
    // opens the same path again before comparing them.
    void treeStateIsKeptInThePlan()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().ViewState().SetSelectedCategory(2);
        // Browsing is no change: saved with the plan, but never asked for.
        QVERIFY(!Doc().IsModified());
        Doc().ViewState().SetExpandedCategories({1});
        QVERIFY(!Doc().IsModified());
        // The save is called directly because the flag is still clear, and it has to write the
        // file even so; otherwise the reopened plan would lack the tree state.
        QVERIFY(Doc().DoFileSave());
        QVERIFY(Doc().OpenDocumentFile(Doc().PathName()));
        QCOMPARE(Doc().ViewState().GetSelectedCategory(), 2);
        QCOMPARE(Doc().ViewState().GetExpandedCategories(), QList<int>{1});
        QVERIFY(!Doc().IsModified());
    }

    // ---- shared view state ----

    void filtersRecountAndNotify()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        Doc().ViewState().SetCurrentCategory(1);
        // Choosing a category recounts quietly. The filters below are what send DataChanged, one
        // hint for each call.
        QVERIFY(view.hints.isEmpty());
        Doc().SetStatusFilter(1);
        // Status filter 1 keeps one of the two Garden tasks in the count.
        QCOMPARE(Doc().ViewState().TaskCount(), 1);
        Doc().SetDeadlineFilter(4);
        QCOMPARE(view.hints, (QList<int>{Hint::DataChanged, Hint::DataChanged}));
        QCOMPARE(Doc().StatusFilter(), 1);
        QCOMPARE(Doc().DeadlineFilter(), 4);
    }

    // Checks that a toggle command changes the view state, the stored option and the menu check
    // together, with one Refresh for each command. No plan is opened for this.
    void togglesWriteTheirSettings()
    {
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        // The starting value is read instead of assumed, and the expectations are worked out from
        // it, so the test holds whichever way the option was set.
        const bool transparent = Doc().ViewState().TransparentCategories();
        QCOMPARE(Doc().CommandCheck(Cmd::TransparentCategories), transparent ? 1 : 0);
        Doc().ExecuteCommand(Cmd::TransparentCategories);
        QCOMPARE(Doc().ViewState().TransparentCategories(), !transparent);
        QCOMPARE(OptionsSettings::GetTransparentCategories(), transparent ? 0 : 1);
        QVERIFY(Doc().ViewState().LowPriorityShown());
        Doc().ExecuteCommand(Cmd::LowPriorityTasks);
        QVERIFY(!Doc().ViewState().LowPriorityShown());
        QCOMPARE(Doc().CommandCheck(Cmd::LowPriorityTasks), 0);
        QCOMPARE(view.hints, (QList<int>{Hint::Refresh, Hint::Refresh}));
        // Toggles the option back to its starting value. This comes after the hints were compared
        // because it sends another one.
        Doc().ExecuteCommand(Cmd::TransparentCategories);
    }

    // The filter numbers are the ones SetStatusFilter takes. A completed category shows under 0
    // and 4 and is hidden under 1, 2 and 3.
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
        QCOMPARE(Doc().ViewState().IsVisibleUnderFilter(category), completedVisible);
        category.setStatus(Category::Open);
        // An open category stays visible under all five filters, even the one for completed tasks.
        QVERIFY(Doc().ViewState().IsVisibleUnderFilter(category));
    }

    void defaultDeadlineAndSelection()
    {
        OptionsSettings::SetDeadlinePeriod(3);
        // A period of 3 days ending at noon on 11 May means the clock stands at noon on 8 May
        // 2024. This test does not pin it, so it relies on the clock being set before it starts.
        QCOMPARE(Doc().ViewState().DefaultDeadline(), MakeDateTime(2024, 5, 11, 12, 0).value());
        Task task;
        QVERIFY(!Doc().ViewState().GetFirstSelectedTask(task));
        Task a, b;
        a.setId(3);
        b.setId(4);
        Doc().ViewState().SetTaskSelection({a, b});
        QVERIFY(Doc().ViewState().GetFirstSelectedTask(task));
        // The first task is the first in the list handed over: 3, then 4, gives 3.
        QCOMPARE(task.id(), 3);
    }

    // ---- update task: the category-completion check ----

    void completingTheLastTask_data()
    {
        // The first column is the stored option and the next two are what the prompt will reply.
        // The last three are the outcome: whether the question came up, whether Garden ended up
        // completed, and whether DataChanged was sent.
        QTest::addColumn<int>("promptSetting");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("doNotAsk");
        QTest::addColumn<int>("statusFilter");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("categoryCompleted");
        QTest::addColumn<bool>("hintZero");
        QTest::newRow("yes, filter all") << 1 << true << false << 0 << true << true << false;
        // Filter 1 hides completed categories, so completing Garden takes it out of sight and the
        // views need DataChanged. Under filter 0 it stays visible and that hint is not sent.
        QTest::newRow("yes, future tasks hides it") << 1 << true << false << 1 << true << true << true;
        QTest::newRow("no") << 1 << false << false << 1 << true << false << false;
        QTest::newRow("no, do not ask again") << 1 << false << true << 0 << true << false << false;
        QTest::newRow("question switched off") << 0 << true << false << 0 << false << false << false;
    }
    // Completes task 10 through UpdateTask, which then decides from the option and the reply
    // whether the whole category follows.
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
        // Attached after the filter is set, because SetStatusFilter sends DataChanged itself and
        // would spoil the check for that hint further down.
        RecordingObserver view;
        Doc().Registry().Attach(&view);
        m_prompts->completeAnswer = answer;
        m_prompts->doNotAskAgainAnswer = doNotAsk;

        Task dig;
        QVERIFY(Doc().Read().GetTask(10, dig));
        dig.setStatus(Task::Completed);
        Doc().Edits().UpdateTask(dig);

        QCOMPARE(m_prompts->completeQuestions, asked ? QStringList{"Garden"} : QStringList());
        Category garden;
        QVERIFY(Doc().Read().GetCategory(1, garden));
        QCOMPARE(garden.isCompleted(), categoryCompleted);
        QCOMPARE(view.hints.contains(Hint::DataChanged), hintZero);
        // Ticking the box writes 0 to the option even when the answer was no, so the question
        // stays off from then on. An option that was 0 already remains 0.
        QCOMPARE(OptionsSettings::GetPromptForCompletingCategory(), (doNotAsk || !promptSetting) ? 0 : 1);
        // The task itself changed, so the plan is modified whatever happened to the category.
        QVERIFY(Doc().IsModified());
        QVERIFY(m_prompts->errors.isEmpty());
    }

    // The added task is open, so completing task 10 does not leave Garden finished and nothing is
    // asked.
    void noQuestionWhileTasksStayOpen()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().Edits().AddTask(1, Task("Water", QString(), 0.0, 1.0));
        Task dig;
        QVERIFY(Doc().Read().GetTask(10, dig));
        dig.setStatus(Task::Completed);
        Doc().Edits().UpdateTask(dig);
        QVERIFY(m_prompts->completeQuestions.isEmpty());
        // Completing it again is no new completion.
        Doc().Edits().UpdateTask(dig);
        QVERIFY(m_prompts->completeQuestions.isEmpty());
    }

    // The two rows reach the same end by different ways: completing the task directly, or
    // completing entry 4, which has to complete task 1 along with it.
    void completingARecurringTaskRollsItForward_data()
    {
        QTest::addColumn<bool>("throughEntry");
        QTest::newRow("task") << false;
        QTest::newRow("plan entry") << true;
    }
    void completingARecurringTaskRollsItForward()
    {
        QFETCH(bool, throughEntry);
        // Pinned before the plan is opened, so that loading and rolling forward both work from 1
        // March 2005.
        Clock::pin(QDateTime(QDate(2005, 3, 1), QTime(12, 0)));
        QVERIFY(Doc().OpenDocumentFile(PlanFile("backup.znt", kRecurringPlan)));
        if (throughEntry) {
            PlanEntry entry;
            QVERIFY(Doc().Read().GetEntry(4, entry));
            entry.setCompleted(true);
            Doc().Edits().UpdateEntry(entry);
        } else {
            Task backup;
            QVERIFY(Doc().Read().GetTask(1, backup));
            backup.setStatus(Task::Completed);
            Doc().Edits().UpdateTask(backup);
        }
        QVERIFY(m_prompts->errors.isEmpty());
        Task done;
        QVERIFY(Doc().Read().GetTask(1, done));
        QVERIFY(done.isCompleted());
        Recurrence old;
        // The finished task gives up its recurrence, so completing it cannot start the series a
        // second time.
        QVERIFY(!Doc().Read().GetRecurrence(1, old));
        // The next instance waits in the holder category, so that is not offered for completion.
        const int holder = Doc().Read().GetTaskCategoryId(1);
        Category category;
        QVERIFY(Doc().Read().GetCategory(holder, category));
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
        QVERIFY(Doc().Read().GetTask(10, dig));
        // StartTracking takes its task from the selection, so this must come first.
        Doc().ViewState().SetTaskSelection({dig});
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
        Doc().Edits().StartTracking();
        QVERIFY(Doc().ViewState().IsTracking());
        QVERIFY(Doc().ViewState().TrackedEntry() > 0);
        QCOMPARE(view.hints, QList<int>{Hint::Refresh});

        const double today = MakeDateTime(2024, 5, 8).value();
        QList<PlanEntry> entries = Doc().Read().GetDayEntries(today);
        QCOMPARE(entries.size(), 1);
        // The new entry starts out empty, with start and end both at 10:00. Its end moves later,
        // and by 10:07 it covers seven minutes.
        QCOMPARE(FormatTimeText(entries[0].start()), QStringLiteral("10:00"));
        QCOMPARE(FormatTimeText(entries[0].end()), QStringLiteral("10:00"));
        QVERIFY(entries[0].isFixed());

        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 5)));
        // A tick sends no hint of its own, so the count stays at the one Refresh from the start.
        Doc().Edits().TickTracking();
        QCOMPARE(view.hints.size(), 1);
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(10, 7)));
        // Stopping writes the current time as the end, clears the tracked entry to 0 and sends the
        // second Refresh.
        Doc().Edits().StopTracking();
        QVERIFY(!Doc().ViewState().IsTracking());
        QCOMPARE(Doc().ViewState().TrackedEntry(), 0);
        entries = Doc().Read().GetDayEntries(today);
        QCOMPARE(FormatTimeText(entries[0].end()), QStringLiteral("10:07"));
        QCOMPARE(view.hints, (QList<int>{Hint::Refresh, Hint::Refresh}));
    }

    // The earlier entry ends at 09:30 and tracking starts at 09:45. The gap is closed only when
    // the option is on and that entry is selected; otherwise 09:30 stands.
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
        Doc().Edits().AddEntry(today, earlier, false);
        Doc().ViewState().SetSelectedEntry(selectIt ? earlier.id() : 0);
        Task dig;
        QVERIFY(Doc().Read().GetTask(10, dig));
        Doc().ViewState().SetTaskSelection({dig});
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(9, 45)));
        Doc().Edits().StartTracking();
        PlanEntry prolonged;
        // Read while tracking is still running, which shows that the stretching is done by
        // StartTracking and not by StopTracking.
        QVERIFY(Doc().Read().GetEntry(earlier.id(), prolonged));
        QCOMPARE(FormatTimeText(prolonged.end()), end);
        Doc().Edits().StopTracking();
        // Leaves the option off, so that tracking started after this does not stretch an entry.
        OptionsSettings::SetProlongPrevious(0);
    }

    // With no task selected the tracking state still switches on, but there is no entry behind it,
    // so the id stays 0. Ticking and stopping must cope with that 0 without reporting an error.
    void trackingWithoutASelectionStaysOnUntilStopped()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        Doc().Edits().StartTracking();
        QVERIFY(Doc().ViewState().IsTracking());
        QCOMPARE(Doc().ViewState().TrackedEntry(), 0);
        Doc().Edits().TickTracking();
        Doc().Edits().StopTracking();
        QVERIFY(!Doc().ViewState().IsTracking());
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
        // The dialog is now refused: EditProperties returns false and the plan stays unmodified.
        // What the prompt was offered still shows that the author came back from the saved file.
        m_prompts->propertiesAccepted = false;
        QVERIFY(!Doc().EditProperties());
        QCOMPARE(m_prompts->propertiesShown.author(), QStringLiteral("Ann"));
        QVERIFY(!Doc().IsModified());
    }

    // Lists commands the document claims as its own, and two that it must leave unclaimed.
    void documentCommands()
    {
        for (int id :
             {Cmd::FileSave, Cmd::FileSaveAs, Cmd::Properties, Cmd::TransparentCategories, Cmd::LowPriorityTasks})
            QVERIFY(Doc().HandlesCommand(id));
        QVERIFY(!Doc().HandlesCommand(Cmd::FileNew));
        QVERIFY(!Doc().HandlesCommand(Cmd::Add));
    }
};

// The .moc include has to follow the class: Q_OBJECT is used in a .cpp file here, and the
// generated code needs the full class definition before it.
ZENTORA_TEST_MAIN(DocOperationsTest)
#include "doc_operations_test.moc"
