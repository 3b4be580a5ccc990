/*
 * Runs the commands for categories and tasks on plan files and checks the JSON they print, their
 * exit codes and what they leave on disk. Each command is a run of its own, so a change made by
 * one reaches the next through the saved plan alone. Plans are either built up with commands from
 * an empty one or written as XML by Plan, and Cli runs the commands with a fixed day and JSON
 * output. The last test compares two runs that differ in one environment variable.
 */
#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The categories and tasks commands of zentora-cli, run on real plan files.
namespace {

using CliRunner::Result;

// Asks for JSON each time so that results can be read as values. Today is Wednesday 2024-05-08,
// which the expected default deadline and the next recurring date are counted from.
Result Cli(const QStringList &args)
{
    return CliRunner::Run(
        QStringList{QStringLiteral("--today"), QStringLiteral("2024-05-08"), QStringLiteral("--json")} + args);
}

// Replaces what the file held before. It is closed when f goes out of scope, so the bytes are on
// disk before the next command starts. QVERIFY needs a function that returns nothing, and on
// failure it leaves this function, not the calling test.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Finds a task by its ID because the order of the list is not what these tests are about. An
// unknown ID gives an empty object, whose fields then read as 0 or empty text.
QJsonObject TaskById(const QJsonArray &tasks, int id)
{
    for (const QJsonValue &v : tasks)
        if (v.toObject().value(QStringLiteral("id")).toInt() == id)
            return v.toObject();
    return QJsonObject();
}

} // namespace

// The tests share just the directory. Each uses plan files with names of its own and so does not
// depend on the others having run.
class CliTasksTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the file anew on each call. A test with several rows can reuse one name and still
    // start each row from the same plan.
    QString Plan(const QString &name, const QByteArray &xml)
    {
        const QString path = m_dir.filePath(name);
        WriteFile(path, xml);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        // Set before any command runs, so that all of them run with the test's own home.
        TestHome::UseAsHome(m_dir);
    }

    // Follows one task through its life in a single plan: added, listed, given a new estimate,
    // split, and part of a move that is refused. The steps build on each other, so their order
    // matters.
    void addListAndUpdate()
    {
        const QString plan = m_dir.filePath(QStringLiteral("plan.znt"));
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        Result r = Cli({QStringLiteral("add-category"), plan, QStringLiteral("--name"), QStringLiteral("Work")});
        QCOMPARE(r.exitCode, 0);
        const int work = r.json().toObject().value(QStringLiteral("id")).toInt();
        // In an empty plan numbering starts at 1.
        QCOMPARE(work, 1);
        r = Cli({QStringLiteral("add-category"), plan, QStringLiteral("--name"), QStringLiteral("Reports"),
                 QStringLiteral("--parent"), QString::number(work), QStringLiteral("--deadline"),
                 QStringLiteral("2024-06-01")});
        const int reports = r.json().toObject().value(QStringLiteral("id")).toInt();
        // The priority goes in as the number 0 and comes out below as high.
        r = Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("Monthly"),
                 QStringLiteral("--category"), QString::number(reports), QStringLiteral("--estimate"),
                 QStringLiteral("2.5"), QStringLiteral("--priority"), QStringLiteral("0"),
                 QStringLiteral("--description"), QStringLiteral("first")});
        QCOMPARE(r.exitCode, 0);
        const int task = r.json().toObject().value(QStringLiteral("id")).toInt();
        // Tasks are numbered apart from categories. Two categories exist by now, and the first
        // task still gets 1.
        QCOMPARE(task, 1);

        r = Cli({QStringLiteral("categories"), plan, QStringLiteral("--parent"), QString::number(work)});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject cat = r.json().toArray().at(0).toObject();
        // keys() gives the names in sorted order, so the expected list has to be sorted too.
        // Comparing the whole list fixes the shape of the output: a field added, dropped or
        // renamed fails here, since scripts may read it.
        QCOMPARE(cat.keys(), (QStringList{"ancestorPath", "categoryPath", "deadline", "deadlineSet", "description",
                                          "id", "name", "status", "statusName"}));
        QCOMPARE(cat.value(QStringLiteral("statusName")).toString(), QStringLiteral("open"));
        // For a category the path is that of the one it lies in, so Reports gives Work and not
        // Work/Reports. For a task, further down, it is the full path of its category.
        QCOMPARE(cat.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Work"));
        QCOMPARE(cat.value(QStringLiteral("name")).toString(), QStringLiteral("Reports"));
        QCOMPARE(cat.value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-06-01"));
        QCOMPARE(cat.value(QStringLiteral("ancestorPath")).toString(), QStringLiteral("Work"));

        r = Cli({QStringLiteral("tasks"), plan});
        QCOMPARE(r.exitCode, 0);
        QJsonObject t = r.json().toArray().at(0).toObject();
        // Also in sorted order, whatever the layout in columns suggests.
        const QStringList keys{"categoryId", "categoryPath", "deadline", "deadlineSet",      "description", "estimate",
                               "id",         "importance",   "name",     "originalEstimate", "planned",     "priority",
                               "remaining",  "spent",        "status",   "statusName"};
        QCOMPARE(t.keys(), keys);
        QCOMPARE(t.value(QStringLiteral("priority")).toString(), QStringLiteral("high"));
        QCOMPARE(t.value(QStringLiteral("statusName")).toString(), QStringLiteral("new"));
        QCOMPARE(t.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Work/Reports"));
        QCOMPARE(t.value(QStringLiteral("categoryId")).toInt(), reports);
        QCOMPARE(t.value(QStringLiteral("estimate")).toDouble(), 2.5);
        // No time has been spent yet, so all of the 2.5 hours remain.
        QCOMPARE(t.value(QStringLiteral("remaining")).toDouble(), 2.5);
        // Null until rebase has stored an original estimate, which tells it apart from an estimate
        // of 0.
        QVERIFY(t.value(QStringLiteral("originalEstimate")).isNull());
        // Without --deadline the default one: today plus "DeadlinePeriod" (2 days).
        QCOMPARE(t.value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-05-10"));
        // A deadline filled in by default counts as set, just like one that was typed.
        QCOMPARE(t.value(QStringLiteral("deadlineSet")).toBool(), true);

        // Rebase keeps the current 2.5 hours as the original estimate. It has to come before the
        // update to 4 hours, or the original would be 4 as well and the two could not be told
        // apart below.
        QCOMPARE(Cli({QStringLiteral("rebase"), plan, QStringLiteral("--task"), QString::number(task)}).exitCode, 0);
        QCOMPARE(Cli({QStringLiteral("update-task"), plan, QString::number(task), QStringLiteral("--estimate"),
                      QStringLiteral("4"), QStringLiteral("--status"), QStringLiteral("1")})
                     .exitCode,
                 0);
        // The task lies in Reports, a level below Work, and is found because nested categories are
        // included. The same query with --direct must find nothing.
        r = Cli({QStringLiteral("tasks"), plan, QStringLiteral("--category"), QString::number(work),
                 QStringLiteral("--filter"), QStringLiteral("3")});
        t = r.json().toArray().at(0).toObject();
        QCOMPARE(t.value(QStringLiteral("originalEstimate")).toDouble(), 2.5);
        QCOMPARE(t.value(QStringLiteral("estimate")).toDouble(), 4.0);
        QCOMPARE(Cli({QStringLiteral("tasks"), plan, QStringLiteral("--category"), QString::number(work),
                      QStringLiteral("--direct")})
                     .json()
                     .toArray()
                     .size(),
                 0);

        // Splitting makes a new category named after the task and moves the task into it, so the
        // path grows from Work/Reports to Work/Reports/Monthly. The reply gives the ID of that
        // category.
        r = Cli({QStringLiteral("split-task"), plan, QString::number(task)});
        QCOMPARE(r.exitCode, 0);
        const int holder = r.json().toObject().value(QStringLiteral("categoryId")).toInt();
        t = Cli({QStringLiteral("tasks"), plan}).json().toArray().at(0).toObject();
        QCOMPARE(t.value(QStringLiteral("categoryId")).toInt(), holder);
        QCOMPARE(t.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Work/Reports/Monthly"));

        // A move into its own branch is refused as a failure, and the plan stays as it was.
        const QByteArray beforeMove = ReadFileBytes(plan);
        // The target is a category inside Reports, which is inside Work. Accepting the move would
        // make Work its own descendant and cut the branch off from the top level.
        r = Cli({QStringLiteral("move-category"), plan, QString::number(work), QStringLiteral("--to"),
                 QString::number(holder)});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(ReadFileBytes(plan), beforeMove);
    }

    void completingRecurringTaskRollsForward()
    {
        // Backup is due today and recurs from 2024-05-01 on. Task and recurrence are tied together
        // by having the same ID, 5.
        const QString plan = Plan(QStringLiteral("recurring.znt"), R"(<ROOT>
            <CATEGORY ID="1" NAME="Admin" STATUS="0" DEADLINE="2024-06-01">
              <TASK ID="5" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-08" ESTIMATION="1.0"/>
            </CATEGORY>
            <RECURRENCESECTION><RECURRENCE ID="5" PATTERNPERIOD="0" EVERYDAYINDEX="0" DAYWORKDAY="0" STARTDATE="2024-05-01" ENDTYPE="0" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></RECURRENCESECTION>
            </ROOT>)");
        // Status 2 is the finished state, and setting it is what triggers the next round.
        QCOMPARE(Cli({QStringLiteral("update-task"), plan, QStringLiteral("5"), QStringLiteral("--status"),
                      QStringLiteral("2")})
                     .exitCode,
                 0);
        const QJsonArray tasks = Cli({QStringLiteral("tasks"), plan}).json().toArray();
        // The finished task stays in the plan and a second one is added for the next day.
        QCOMPARE(tasks.size(), 2);
        const QJsonObject done = TaskById(tasks, 5);
        QCOMPARE(done.value(QStringLiteral("status")).toInt(), 2);
        // Both tasks end up in a new category named after the task, which keeps the rounds
        // together.
        QCOMPARE(done.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Admin/Backup"));
        // 5 is the highest task ID in the plan, so the new task gets 6. It starts again at status
        // 0 and is due one day later, on 2024-05-09.
        const QJsonObject next = TaskById(tasks, 6);
        QCOMPARE(next.value(QStringLiteral("name")).toString(), QStringLiteral("Backup"));
        QCOMPARE(next.value(QStringLiteral("status")).toInt(), 0);
        QCOMPARE(next.value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-05-09"));
        QCOMPARE(next.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Admin/Backup"));
    }

    void arrangeCopyAndPaste()
    {
        // Three tasks of 6 hours each, where the second is finished and the third has one hour
        // behind it from the entry of 2024-05-07. That leaves 6 hours for the first and 5 for the
        // third.
        const QString plan = Plan(QStringLiteral("arrange.znt"), R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-06-01">
              <TASK ID="1" NAME="one" STATUS="0" DEADLINE="2024-05-01" ESTIMATION="6.0"/>
              <TASK ID="2" NAME="two" STATUS="2" DEADLINE="2024-05-01" ESTIMATION="6.0"/>
              <TASK ID="3" NAME="three" STATUS="1" DEADLINE="2024-05-01" ESTIMATION="6.0"/>
            </CATEGORY>
            <DAILY><DAY DATE="2024-05-07"><PLANENTRY ID="4" TASKID="3" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
            </ROOT>)");
        // The start is a Friday, and a day holds 8 hours.
        Result r =
            Cli({QStringLiteral("arrange"), plan, QStringLiteral("--start"), QStringLiteral("2024-05-10"),
                 QStringLiteral("--hours"), QStringLiteral("8"), QStringLiteral("--category"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray tasks = Cli({QStringLiteral("tasks"), plan}).json().toArray();
        // 6 hours fit into the 8 of the first day, so this task is due on the start date itself.
        QCOMPARE(TaskById(tasks, 1).value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-05-10"));
        // A finished task is passed over. It keeps its old deadline and takes no hours from the
        // day.
        QCOMPARE(TaskById(tasks, 2).value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-05-01"));
        // 6 + 5 remaining hours: the naive Saturday is pushed over the weekend.
        QCOMPARE(TaskById(tasks, 3).value(QStringLiteral("deadline")).toString(), QStringLiteral("2024-05-13"));

        r = Cli({QStringLiteral("copy"), plan, QStringLiteral("--category"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 0);
        const QString text = r.json().toObject().value(QStringLiteral("text")).toString();
        QVERIFY(text.startsWith(QStringLiteral("<ROOT><CATEGORY")));
        // The planned times travel with the tasks, so a paste can bring them back.
        QVERIFY(text.contains(QStringLiteral("<DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY ID=\"4\"")));
        const QString clip = m_dir.filePath(QStringLiteral("clip.xml"));
        // Paste reads its text from a file, so the copied text goes there first.
        WriteFile(clip, text.toUtf8());
        r = Cli({QStringLiteral("paste"), plan, QStringLiteral("--text-file"), clip, QStringLiteral("--with-entries")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().toObject().value(QStringLiteral("tasks")).toInt(), 3);
        // The pasted category gets the next free ID, 2, and its tasks get 4, 5 and 6 in the order
        // they were copied.
        const QJsonArray after =
            Cli({QStringLiteral("tasks"), plan, QStringLiteral("--category"), QStringLiteral("2")}).json().toArray();
        QCOMPARE(after.size(), 3);
        // Task 6 is the copy of task 3. Its spent hour shows that the entry was pasted too and now
        // points to the new ID and not to the old one.
        QCOMPARE(TaskById(after, 6).value(QStringLiteral("spent")).toDouble(), 1.0);
        // The copy of the finished task is still finished.
        QCOMPARE(TaskById(after, 5).value(QStringLiteral("status")).toInt(), 2);
    }

    void failuresLeaveThePlan_data()
    {
        // PLAN and CLIP stand for file paths that the test fills in. Code 1 is for a command that
        // was understood but failed on its data, 2 for arguments that are wrong in themselves.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("missing task") << QStringList{"update-task", "PLAN", "99", "--name", "x"} << 1;
        QTest::newRow("missing category") << QStringList{"delete-category", "PLAN", "42"} << 1;
        QTest::newRow("bad filter") << QStringList{"tasks", "PLAN", "--filter", "5"} << 2;
        QTest::newRow("bad date filter") << QStringList{"tasks", "PLAN", "--date-filter", "6"} << 2;
        QTest::newRow("no name") << QStringList{"add-task", "PLAN"} << 2;
        // A day without hours could never hold any work, so the value is turned down before the
        // plan is changed.
        QTest::newRow("zero hours") << QStringList{"arrange", "PLAN", "--start", "2024-05-10", "--hours", "0"} << 2;
        QTest::newRow("rebase needs one") << QStringList{"rebase", "PLAN"} << 2;
        QTest::newRow("paste of no xml") << QStringList{"paste", "PLAN", "--text-file", "CLIP"} << 1;
    }
    void failuresLeaveThePlan()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QByteArray xml =
            R"(<ROOT><TASK ID="1" NAME="t" STATUS="0" DEADLINE="2024-05-01" ESTIMATION="1.0"/></ROOT>)";
        // Writes the plan again for each row, so one row cannot spoil the next.
        const QString plan = Plan(QStringLiteral("fail.znt"), xml);
        const QString clip = m_dir.filePath(QStringLiteral("bad.txt"));
        WriteFile(clip, "not xml <");
        args.replaceInStrings(QStringLiteral("PLAN"), plan);
        args.replaceInStrings(QStringLiteral("CLIP"), clip);
        const Result r = Cli(args);
        QCOMPARE(r.exitCode, exitCode);
        // A failed command prints nothing to standard output even when JSON is asked for, so a
        // script never takes an error for data. The message goes to standard error.
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
        // Compares bytes and not content, so loading the plan and saving it again unchanged would
        // fail as well.
        QCOMPARE(ReadFileBytes(plan), xml);
    }

    void endingWithoutTeardownLosesNothing_data()
    {
        // The rows cover long and short output, a run that ends with an error code, and two that
        // save. Each row runs twice, once for each way of ending.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("tasks as JSON") << QStringList{"--json", "tasks", "PLAN"};
        QTest::newRow("tasks as text") << QStringList{"tasks", "PLAN"};
        QTest::newRow("check with findings") << QStringList{"check", "PLAN", "--strict"};
        QTest::newRow("a change, saved") << QStringList{"--json", "add-task",   "PLAN", "--name",
                                                        "new",    "--category", "1"};
        QTest::newRow("the clean-up, saved") << QStringList{"update-task", "PLAN", "2", "--name", "renamed"};
    }
    void endingWithoutTeardownLosesNothing()
    {
        // A run ends without freeing the plan unless ZENTORA_CLI_TEARDOWN is set; either way the
        // same output must be flushed (to a pipe, which is buffered) and the same plan saved.
        QFETCH(QStringList, args);
        // The plan has two oddities on purpose: an original estimate of -1.0 and an entry for task
        // 9, which does not exist. They give check something to find and saving something to clean
        // up.
        const QByteArray xml = R"(<ROOT><CATEGORY ID="1" NAME="Work"><TASK ID="2" NAME="t" STATUS="0" )"
                               R"(ORIGINALESTIMATION="-1.0" ESTIMATION="1.0"><DESCRIPTION>a</DESCRIPTION></TASK>)"
                               R"(</CATEGORY><DAILY><DAY DATE="2024-05-08"><PLANENTRY ID="3" TASKID="9" )"
                               R"(START="09:00" END="10:00"/></DAY></DAILY></ROOT>)";
        // Taken out in case the environment of the test run has it set, which would make both runs
        // end the same way.
        QProcessEnvironment fast = QProcessEnvironment::systemEnvironment();
        fast.remove(QStringLiteral("ZENTORA_CLI_TEARDOWN"));
        QProcessEnvironment full = fast;
        full.insert(QStringLiteral("ZENTORA_CLI_TEARDOWN"), QStringLiteral("1"));
        QList<Result> results;
        QList<QByteArray> plans;
        for (const QProcessEnvironment &env : {fast, full}) {
            // Both runs use the same path on a freshly written plan. A path in the output is then
            // equal in both, and the first run's change is not there for the second.
            const QString plan = Plan(QStringLiteral("teardown.znt"), xml);
            QStringList run = args;
            run.replaceInStrings(QStringLiteral("PLAN"), plan);
            // Does not go through Cli, which would add --json to the rows meant to print text and
            // takes no environment.
            results.append(
                CliRunner::Run(QStringList{QStringLiteral("--today"), QStringLiteral("2024-05-08")} + run, env));
            plans.append(ReadFileBytes(plan));
        }
        // Two runs that both lost their output would compare as equal, so there must be some.
        QVERIFY(!results[0].out.isEmpty());
        QCOMPARE(results[0].out, results[1].out);
        QCOMPARE(results[0].err, results[1].err);
        QCOMPARE(results[0].exitCode, results[1].exitCode);
        QCOMPARE(plans[0], plans[1]);
        // With --strict the findings turn into exit code 1, and that code has to survive the quick
        // ending too. For the rows that save, the -1.0 must be gone from the file, which shows
        // that the new plan was really written.
        if (args.contains(QStringLiteral("--strict")))
            QCOMPARE(results[0].exitCode, 1);
        else if (args.contains(QStringLiteral("update-task")) || args.contains(QStringLiteral("add-task")))
            QVERIFY(!plans[0].contains("-1.0") && plans[0] != xml);
    }
};

ZENTORA_TEST_GUILESS_MAIN(CliTasksTest)
#include "cli_tasks_test.moc"
