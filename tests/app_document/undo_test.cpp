// Undo and redo through the document: every kind of change is one step; undoing it gives back the
// plan file exactly as it was before, redoing it the file exactly as it was after.
#include "doc_fixture.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/document/plan_history.h"
#include "model/data_manager.h"

#include <QtTest>
#include <functional>

using namespace DocFixtures;

namespace {

// Two customers with nested work, a recurring task, entries on two days, a holiday and a mood.
const char *kUndoPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Customer A" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"><DESCRIPTION>Deep
and wide</DESCRIPTION></TASK>
    <TASK ID="11" NAME="Plant" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="3.0" ORIGINALESTIMATION="2.5"/>
    <CATEGORY ID="3" NAME="Beds" STATUS="0" DEADLINE="2024-05-25">
      <TASK ID="12" NAME="Weed" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-12" ESTIMATION="1.5"/>
    </CATEGORY>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Customer B" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="13" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-06" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY>
    <DAY DATE="2024-05-08"><PLANENTRY ID="20" TASKID="10" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/><PLANENTRY ID="21" TASKID="11" STARTTIME="10:00" ENDTIME="11:30" FIXEDTIME="0"/></DAY>
    <DAY DATE="2024-05-09"><PLANENTRY ID="22" TASKID="12" STARTTIME="13:00" ENDTIME="14:00" FIXEDTIME="0"/></DAY>
  </DAILY>
  <RECURRENCESECTION><RECURRENCE ID="13" PATTERNPERIOD="1" MONDAY="1" STARTDATE="2024-04-01"/></RECURRENCESECTION>
  <HOLIDAYS><HOLIDAY DATE="2024-05-01"/></HOLIDAYS>
  <AVAILABLEMOODS><MOOD ID="1" NAME="Calm" COLOR="16744448"/></AVAILABLEMOODS>
</ROOT>)";

using Action = std::function<void(CZentoraDoc &)>;

// One row of the table. eachChangeIsOneStep runs setUp and change each inside a RunCommand of its
// own, so whatever setUp does is already in the "before" file and only change is undone.
struct Case
{
    // Serves both as the row name in the test report and, through fromLatin1, as the name of the
    // step, so keep it to Latin-1 characters and unique in the table.
    const char *name;
    Action setUp; // before the plan is saved as "before"; may be empty
    // May make several edits, since the surrounding RunCommand has to gather them into one step.
    // It must alter the saved file, or the row fails.
    Action change;
};

// Returns a copy: changes to it reach the plan only through UpdateTask. The result of GetTask is
// dropped, so a mistyped id does not fail here but in whatever the caller does next.
Task TaskOf(CZentoraDoc &doc, int id)
{
    Task task;
    doc.Read().GetTask(id, task);
    return task;
}

// The same for a plan entry, read through Data(); a changed copy goes back with UpdateEntry.
PlanEntry EntryOf(CZentoraDoc &doc, int id)
{
    PlanEntry entry;
    doc.Data().GetEntry(id, entry);
    return entry;
}

// The edits take a day as a double and a time of day as a fraction of it, so 09:00 is written as
// 9.0 / 24, which is 0.375.
double Day(int y, int m, int d)
{
    return DateValue::fromQDate(QDate(y, m, d)).value();
}

// The list is built once, on the first call, and both eachChangeIsOneStep_data and the test read
// it. That is why a plain index is enough to find a row again. The actions capture nothing and get
// the document as an argument, because each row opens the plan afresh. The ids in them are those
// of kUndoPlan.
const QList<Case> &Cases()
{
    static const QList<Case> cases = {
        {"add category", {}, [](CZentoraDoc &d) { d.Edits().AddCategory(1, Category("New", "x", 0.0, 0)); }},
        {"edit category",
         {},
         [](CZentoraDoc &d) {
             Category c;
             d.Data().GetCategory(1, c);
             c.setName(QStringLiteral("Customer Z"));
             d.Edits().UpdateCategory(c);
         }},
        {"delete category", {}, [](CZentoraDoc &d) { d.Edits().DeleteCategory(1); }},
        {"move category", {}, [](CZentoraDoc &d) { d.Edits().MoveCategory(3, 2); }},
        {"add task", {}, [](CZentoraDoc &d) { d.Edits().AddTask(3, Task("Water", "daily", 0.0, 4.0)); }},
        {"edit task",
         {},
         [](CZentoraDoc &d) {
             Task t = TaskOf(d, 10);
             t.setName(QStringLiteral("Dig deeper"));
             t.setDescription(QStringLiteral("Much deeper"));
             d.Edits().UpdateTask(t);
         }},
        {"delete task", {}, [](CZentoraDoc &d) { d.Edits().DeleteTask(13); }},
        {"move (drop) tasks",
         {},
         [](CZentoraDoc &d) {
             // Task 10 lies directly in category 1 and task 12 in the nested category 3, so undo
             // has to put the two back under different parents.
             d.Edits().MoveTasks({10, 12}, 2);
         }},
        {"paste with entries", {}, [](CZentoraDoc &d) { d.Edits().Paste(2, d.Data().CopyCategory(1), true); }},
        {"complete, with the category's answer",
         {},
         [](CZentoraDoc &d) {
             // Task 12 is the only task in category 3, so completing it leaves no open task there.
             Task t = TaskOf(d, 12);
             t.setStatus(Task::Completed);
             d.Edits().UpdateTask(t);
         }},
        {"complete a recurring task",
         {},
         [](CZentoraDoc &d) {
             // Task 13 is the one the RECURRENCE element of the plan refers to.
             Task t = TaskOf(d, 13);
             t.setStatus(Task::Completed);
             d.Edits().UpdateTask(t);
         }},
        {"priority of several tasks",
         {},
         [](CZentoraDoc &d) {
             // Three separate UpdateTask calls. Without the grouping by RunCommand they would be
             // three steps, and the check for steps + 1 would fail.
             for (int id : {10, 11, 12}) {
                 Task t = TaskOf(d, id);
                 t.setImportance(Task::High);
                 d.Edits().UpdateTask(t);
             }
         }},
        {"split", {}, [](CZentoraDoc &d) { d.Edits().SplitTask(10); }},
        {"rebase", {}, [](CZentoraDoc &d) { d.Edits().RebaseEstimates(1); }},
        {"arrange deadlines", [](CZentoraDoc &d) { d.ViewState().SetCurrentCategory(1); },
         [](CZentoraDoc &d) { d.Edits().ArrangeDeadlines(Day(2024, 5, 13), 2.0); }},
        {"reschedule tomorrow", {}, [](CZentoraDoc &d) { d.Edits().RescheduleTomorrow(); }},
        {"insert recurring tasks", {}, [](CZentoraDoc &d) { d.Edits().InsertRecurring(Day(2024, 5, 13)); }},
        {"schedule",
         {},
         [](CZentoraDoc &d) {
             d.Edits().ScheduleTasks(Day(2024, 5, 10), 9.0 / 24, {10, 12}, 0.5, 2.0);
         }},
        {"start tracking", [](CZentoraDoc &d) { d.ViewState().SetTaskSelection({TaskOf(d, 12)}); },
         [](CZentoraDoc &d) { d.Edits().StartTracking(); }},
        {"stop tracking",
         [](CZentoraDoc &d) {
             // Tracking is started and ticked once here, so that the "before" file already holds a
             // running track and the step under test is the stop alone.
             d.ViewState().SetTaskSelection({TaskOf(d, 12)});
             d.Edits().StartTracking();
             // A pinned clock makes the times written to the plan the same in each run.
             Clock::Pin(QDateTime(QDate(2024, 5, 8), QTime(12, 40)));
             d.Edits().TickTracking();
         },
         [](CZentoraDoc &d) {
             // Half an hour after the tick at 12:40, so stopping has a later time to record than
             // the one already in the plan.
             Clock::Pin(QDateTime(QDate(2024, 5, 8), QTime(13, 10)));
             d.Edits().StopTracking();
         }},
        {"entry edit that moves its neighbour",
         {},
         [](CZentoraDoc &d) {
             // Entry 20 ends at 10:00, just where entry 21 begins. The new end 10.5 / 24 is 10:30,
             // half an hour into entry 21, so one edit touches two entries and undo must restore
             // both.
             PlanEntry e = EntryOf(d, 20);
             e.setEnd(10.5 / 24);
             d.Edits().UpdateEntry(e);
         }},
        {"add entry",
         {},
         [](CZentoraDoc &d) {
             // The plan has no DAY element for 11 May, so undoing must leave no trace of that day
             // in the file either, as the comparison is byte for byte.
             d.Edits().AddEntry(Day(2024, 5, 11), PlanEntry(12, 8.0 / 24, 9.0 / 24, "new", QString(), 0, 0), false);
         }},
        {"delete entry", {}, [](CZentoraDoc &d) { d.Edits().DeleteEntry(21); }},
        {"move (drop) entries",
         {},
         [](CZentoraDoc &d) {
             // Takes both entries of 8 May to 9 May, where entry 22 already lies, so two days
             // change in one step.
             d.Edits().MoveEntries({20, 21}, Day(2024, 5, 9), 22);
         }},
        {"holiday", {}, [](CZentoraDoc &d) { d.Edits().ToggleHoliday(Day(2024, 5, 1)); }},
        {"add mood", {}, [](CZentoraDoc &d) { d.Edits().AddMood(Mood("Busy", 255)); }},
        {"edit mood", {}, [](CZentoraDoc &d) { d.Edits().UpdateMood(Mood(1, QStringLiteral("Very calm"), 65280)); }},
        {"delete mood", {}, [](CZentoraDoc &d) { d.Edits().DeleteMood(1); }},
        {"record mood", {}, [](CZentoraDoc &d) { d.Edits().RecordMood(Day(2024, 5, 8), 1); }},
        {"import",
         {},
         [](CZentoraDoc &d) {
             // The imported text carries a day with an entry besides the task, and the option has
             // to be on for a row that is meant to cover both.
             PlanImportOptions options;
             options.withEntries = true;
             d.Edits().ImportIntoCategory(
                 3,
                 QStringLiteral("<ROOT><TASK ID=\"500\" NAME=\"Imported\" STATUS=\"0\" ESTIMATION=\"1.0\"/>"
                                "<DAILY><DAY DATE=\"2024-05-14\"><PLANENTRY ID=\"501\" TASKID=\"500\" "
                                "STARTTIME=\"09:00\" ENDTIME=\"10:00\" FIXEDTIME=\"0\"/></DAY></DAILY></ROOT>"),
                 options);
         }},
        {"properties", {}, [](CZentoraDoc &d) { d.EditProperties(); }},
    };
    return cases;
}

// Where two saved files part, with a little of each, for a failure message.
QByteArray Difference(const QByteArray &got, const QByteArray &expected)
{
    // Stops at the first byte that differs, or at the end of the shorter array when one is the
    // beginning of the other.
    qsizetype at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    // Starts up to 80 bytes early to show some context, but not before the start: a difference at
    // byte 300 prints from 220, one at byte 50 prints from 0. Both excerpts use the same offset,
    // so they line up.
    const qsizetype from = std::max<qsizetype>(0, at - 80);
    return "at byte " + QByteArray::number(at) + ":\n" + got.mid(from, 200) + "\n--- expected ---\n" +
           expected.mid(from, 200);
}

} // namespace

// A macro and not a function, because QVERIFY2 leaves the function it stands in; inside a helper
// the test would carry on after a failure. The arguments are stored first so that each is
// evaluated once, which matters for Saved(), as it writes the file and clears the modified flag.
#define COMPARE_FILES(got, expected)                                                                                   \
    do {                                                                                                               \
        const QByteArray g = (got), e = (expected);                                                                    \
        QVERIFY2(g == e, Difference(g, e).constData());                                                                \
    } while (false)

// Each test calls Open() first, which sets m_path; Saved() then writes to that path and reads it
// back. Comparing whole files rather than items also catches changes in order, ids and attributes
// that reading single items would miss.
class UndoTest : public DocTestCase
{
    Q_OBJECT

    QString m_path;

    // A real save of the document, not just a look at it: it moves the point that IsModified()
    // measures from, so where a test calls it is part of the test. A failed save returns a marker
    // text, which then shows up in the comparison.
    QByteArray Saved()
    {
        if (!Doc().OnSaveDocument(m_path))
            return QByteArray("save failed");
        return ReadFileBytes(m_path);
    }

    // Reading an item that has no DESCRIPTION gives it an empty one, as reading always has; the
    // views read everything after an undo, so the plan is read once before "before" is saved.
    void SettleReads()
    {
        QList<Task> tasks;
        Doc().Data().ListTasks(0, TaskFilter(), true, true, tasks);
        QList<DataManager::CategoryInTree> categories;
        Doc().Data().GetCategoryTree(categories);
        // Covers the days that hold entries in the plan, 8 and 9 May, and those the cases schedule
        // to, up to 14 May.
        for (int day = 6; day <= 15; ++day) {
            QList<PlanEntry> entries;
            Doc().Data().GetDayEntries(Day(2024, 5, day), entries);
        }
        DocumentProperties properties;
        Doc().Data().GetProperties(properties);
        Doc().Edits().GetMoods();
        Doc().ViewState().Recount();
    }

    // Writes a fresh copy of the plan and opens it. The answers for the properties dialog are set
    // beforehand because the "properties" case calls EditProperties without any of its own;
    // kUndoPlan names no author or company, so they make a difference in the file.
    bool Open()
    {
        m_path = PlanFile("undo.znt", kUndoPlan);
        m_prompts->propertiesAnswer.setAuthor(QStringLiteral("Pat"));
        m_prompts->propertiesAnswer.setCompany(QStringLiteral("Greens"));
        return Doc().OpenDocumentFile(m_path);
    }

private Q_SLOTS:
    void eachChangeIsOneStep_data()
    {
        // Only the index goes through the test table, since Case holds std::function members and
        // is no registered meta type that QFETCH could deliver.
        QTest::addColumn<int>("index");
        for (int i = 0; i < Cases().size(); ++i)
            QTest::newRow(Cases()[i].name) << i;
    }
    void eachChangeIsOneStep()
    {
        QFETCH(int, index);
        const Case &c = Cases()[index];
        QVERIFY(Open());
        // The set-up may add steps to the history itself, so the count is taken after it and
        // compared relatively.
        if (c.setUp)
            Doc().RunCommand(QStringLiteral("Set up"), [&] { c.setUp(Doc()); });
        SettleReads();
        const QByteArray before = Saved();
        const int steps = Doc().History().StepCount();
        Doc().RunCommand(QString::fromLatin1(c.name), [&] { c.change(Doc()); });
        QVERIFY(m_prompts->errors.isEmpty());
        QCOMPARE(Doc().History().StepCount(), steps + 1);
        QVERIFY(Doc().IsModified());
        const QByteArray after = Saved();
        // If both files were equal, the comparisons after undo and redo would prove nothing.
        QVERIFY2(after != before, "the change changed nothing");

        QVERIFY(Doc().Undo());
        QVERIFY(Doc().IsModified()); // saved after the change
        COMPARE_FILES(Saved(), before);
        QVERIFY(Doc().Redo());
        COMPARE_FILES(Saved(), after);
        // The second undo shows that a redone step can be undone again with the same result.
        QVERIFY(Doc().Undo());
        COMPARE_FILES(Saved(), before);
        QVERIFY(m_prompts->errors.isEmpty());
    }

    // Undoing back to what was saved clears the modified flag; the history outlives saves.
    void modifiedFollowsTheSavedStep()
    {
        QVERIFY(Open());
        // An edit called outside RunCommand makes a step of its own, which the Undo below takes
        // back.
        Doc().Edits().DeleteTask(10);
        QVERIFY(Doc().IsModified());
        QVERIFY(Doc().Undo());
        // The plan as opened counts as saved, so getting back to it is enough; no save is needed.
        QVERIFY(!Doc().IsModified());
        QVERIFY(Doc().Redo());
        QVERIFY(Doc().IsModified());
        const QByteArray saved = Saved();
        QVERIFY(!Doc().IsModified());
        // Undo after the save, then save: the file is the earlier plan again.
        QVERIFY(Doc().Undo());
        // The save moved the saved point to the redone step, so the undo that cleared the flag
        // earlier now sets it.
        QVERIFY(Doc().IsModified());
        const QByteArray undone = Saved();
        QVERIFY(undone != saved);
        QVERIFY(Doc().Redo());
        COMPARE_FILES(Saved(), saved);
        QVERIFY(Doc().Undo());
        Doc().Edits().DeleteTask(11);
        QVERIFY(!Doc().History().CanRedo()); // a new change drops what was undone
        QVERIFY(Doc().Undo());
        // Both deletions are gone: the first was undone before the second was made, and the second
        // just now.
        COMPARE_FILES(Saved(), undone);
    }

    // The commands name their step, and undo and redo are commands of the document.
    void commandsNameTheStep()
    {
        QVERIFY(Open());
        QVERIFY(!Doc().IsCommandEnabled(Cmd::Undo));
        QCOMPARE(Doc().CommandText(Cmd::Undo), QStringLiteral("&Undo"));
        Doc().RunCommand(QStringLiteral("Delete"), [&] { Doc().Edits().DeleteCategory(1); });
        QVERIFY(Doc().IsCommandEnabled(Cmd::Undo));
        // With a single edit in the command, the text is the edit's own, more precise one and not
        // the "Delete" given to RunCommand.
        QCOMPARE(Doc().CommandText(Cmd::Undo), QStringLiteral("&Undo Delete category 'Customer A'"));
        // An update and an addition in one command: no single edit describes the step, so the name
        // of the command is shown.
        Doc().RunCommand(QStringLiteral("High"), [&] {
            for (int id : {13}) {
                Task t = TaskOf(Doc(), id);
                t.setImportance(Task::High);
                Doc().Edits().UpdateTask(t);
            }
            Doc().Edits().AddTask(2, Task("More", QString(), 0.0, 1.0));
        });
        QCOMPARE(Doc().CommandText(Cmd::Undo), QStringLiteral("&Undo High"));
        Doc().ExecuteCommand(Cmd::Undo);
        QCOMPARE(Doc().CommandText(Cmd::Redo), QStringLiteral("&Redo High"));
        QCOMPARE(Doc().CommandText(Cmd::Undo), QStringLiteral("&Undo Delete category 'Customer A'"));
        // A command that only reads the plan is no step.
        Doc().RunCommand(QStringLiteral("Copy"), [&] { Doc().Data().CopyTasks({13}); });
        QCOMPARE(Doc().CommandText(Cmd::Undo), QStringLiteral("&Undo Delete category 'Customer A'"));
        // The read-only command also leaves the undone "High" step available, whereas a real
        // change would have dropped it.
        QVERIFY(Doc().History().CanRedo());
    }

    // Another plan, or the plan read again after a change outside, starts without a history; the
    // latter says so.
    void historyEndsWithThePlan()
    {
        QVERIFY(Open());
        Doc().Edits().DeleteTask(10);
        QVERIFY(Saved() != QByteArray("save failed"));
        QVERIFY(WriteText(m_path, kUndoPlan)); // changed outside
        QVERIFY(Doc().ReloadFromDisk());
        QVERIFY(!Doc().History().CanUndo());
        // The command stays enabled although there is nothing to undo, so that choosing it can
        // tell the user why. After opening another plan, further down, it is disabled.
        QVERIFY(Doc().IsCommandEnabled(Cmd::Undo));
        QVERIFY(!Doc().Undo());
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.first().contains(QStringLiteral("changed outside")),
                 qPrintable(m_prompts->errors.first()));
        Task dig; // the plan as read again has the task back
        QVERIFY(Doc().Read().GetTask(10, dig));

        // Editing the plan that was read again starts a new history.
        Doc().Edits().DeleteTask(11);
        QVERIFY(Doc().History().CanUndo());
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        QVERIFY(!Doc().History().CanUndo());
        QVERIFY(!Doc().IsCommandEnabled(Cmd::Undo));
    }

    // The oldest steps go when the bounds are reached; the newest stays, and undoing what is left
    // still gives the plan exactly as it was then.
    void boundedHistory()
    {
        QVERIFY(Open());
        // The second bound is set so high that only the limit of three steps takes effect.
        Doc().History().SetLimits(3, 1 << 30);
        // states[0] is the plan as opened and states[i + 1] the plan after adding T0 to Ti, so
        // five additions give six states.
        QList<QByteArray> states{Saved()};
        for (int i = 0; i < 5; ++i) {
            Doc().Edits().AddTask(2, Task(QStringLiteral("T%1").arg(i), QString(), 0.0, 1.0));
            states.append(Saved());
        }
        QCOMPARE(Doc().History().StepCount(), 3);
        // Dropping old steps must not lose track of the saved point.
        QVERIFY(!Doc().IsModified());
        // The plan stands at states[5]. The steps left are those of T2, T3 and T4, so three undos
        // lead to states[4], [3] and [2]; nothing leads back further.
        for (int i = 4; i >= 2; --i) {
            QVERIFY(Doc().Undo());
            COMPARE_FILES(Saved(), states[i]);
        }
        QVERIFY(!Doc().History().CanUndo());
        // Now the count is generous and the second bound so small that one step already reaches
        // it.
        Doc().History().SetLimits(100, 1);
        QCOMPARE(Doc().History().StepCount(), 3); // only done steps go, and none is done now
        // Redo brings T2 back, which is states[3]. Adding "Last" then drops the undone T3 and T4,
        // and the tight bound drops T2, so just the newest step is left and undoing it returns to
        // states[3].
        QVERIFY(Doc().Redo());
        Doc().Edits().AddTask(2, Task(QStringLiteral("Last"), QString(), 0.0, 1.0));
        QCOMPARE(Doc().History().StepCount(), 1);
        QVERIFY(Doc().Undo());
        COMPARE_FILES(Saved(), states[3]);
    }
};

ZENTORA_TEST_MAIN(UndoTest)
#include "undo_test.moc"
