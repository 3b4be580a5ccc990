/*
 * Drives zentora-cli on throwaway plan files and checks its exit codes, its JSON replies and, for
 * refused commands, the bytes of the file. A test makes its own plan with NewPlan, fills it
 * through AddTask and Cli, then reads the outcome back with further commands, so a change counts
 * only once a later run can see it in the plan. The tests share nothing but one temporary
 * directory, which is also the home directory and must be set up before the first run.
 */
#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using CliRunner::Result;

// Every run sees the same day, 2005-03-01 (a Tuesday), and prints JSON.
Result Cli(const QStringList &args)
{
    // The fixed options come before the command word, so callers pass the command first and its
    // arguments after it. Expected dates below depend on this day: moving it changes deadlines and
    // next occurrences.
    return CliRunner::Run(
        QStringList{QStringLiteral("--today"), QStringLiteral("2005-03-01"), QStringLiteral("--json")} + args);
}

} // namespace

// The daily plan and recurrence commands of zentora-cli on real plan files.
class CliDaysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others and runs no test if it fails.
    void initTestCase();
    void entriesAreFittedIntoTheirDay();
    void completingARecurringEntryRollsTheTaskForward();
    void holidaysAndDaysOff();
    void occurrencesAndNextOccurrence();
    // Qt Test pairs this with the slot of the same name without _data, so the two must be renamed
    // together.
    void failuresLeaveThePlanAsItWas_data();
    void failuresLeaveThePlanAsItWas();

private:
    QString NewPlan(const QString &name);
    int AddTask(const QString &plan, const QString &name);
    QJsonObject TaskById(const QString &plan, int id);

    // Holds the plans of all tests, so plan names must differ. The directory is removed when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

void CliDaysTest::initTestCase()
{
    QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
    TestHome::UseAsHome(m_dir);
}

// Creates a plan and returns its path. QVERIFY and QCOMPARE return without a value on failure, so
// they cannot be used in a function that returns one; qFatal ends the whole run instead.
QString CliDaysTest::NewPlan(const QString &name)
{
    const QString plan = m_dir.filePath(name);
    const Result r = Cli({QStringLiteral("new"), plan});
    if (r.exitCode != 0)
        qFatal("new failed: %s", r.err.constData());
    return plan;
}

// Returns the id from the JSON reply, or 0 if the reply holds none. The exit code is not looked at
// here.
int CliDaysTest::AddTask(const QString &plan, const QString &name)
{
    const Result r = Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), name,
                          QStringLiteral("--estimate"), QStringLiteral("4")});
    return r.json().toObject().value(QStringLiteral("id")).toInt();
}

// Lists the tasks afresh at each call, so it shows the plan as the last command left it. An
// unknown id gives an empty object, whose status reads as 0, the same number as a New task.
QJsonObject CliDaysTest::TaskById(const QString &plan, int id)
{
    const Result r = Cli({QStringLiteral("tasks"), plan});
    for (const QJsonValue &v : r.json().toArray())
        if (v.toObject().value(QStringLiteral("id")).toInt() == id)
            return v.toObject();
    return {};
}

void CliDaysTest::entriesAreFittedIntoTheirDay()
{
    const QString plan = NewPlan(QStringLiteral("entries.znt"));
    const int a = AddTask(plan, QStringLiteral("Write"));
    const int b = AddTask(plan, QStringLiteral("Review"));
    Result r = Cli({QStringLiteral("add-entry"), plan, QStringLiteral("2005-03-02"), QStringLiteral("--task"),
                    QString::number(a), QStringLiteral("--start"), QStringLiteral("09:00"), QStringLiteral("--end"),
                    QStringLiteral("10:00"), QStringLiteral("--description"), QStringLiteral("draft")});
    QCOMPARE(r.exitCode, 0);
    const int first = r.json().toObject().value(QStringLiteral("id")).toInt();
    // Asks for 09:30 to 11:00, which overlaps the first entry by half an hour. The command still
    // succeeds, and the reply's id is kept for the deletion further down.
    r = Cli({QStringLiteral("add-entry"), plan, QStringLiteral("2005-03-02"), QStringLiteral("--task"),
             QString::number(b), QStringLiteral("--start"), QStringLiteral("09:30"), QStringLiteral("--end"),
             QStringLiteral("11:00")});
    QCOMPARE(r.exitCode, 0);
    const int second = r.json().toObject().value(QStringLiteral("id")).toInt();
    QVERIFY(second > first);

    r = Cli({QStringLiteral("day"), plan, QStringLiteral("2005-03-02")});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray day = r.json().toArray();
    // A wrong size ends the test here, so both elements exist when they are read below.
    QCOMPARE(day.size(), 2);
    const QJsonObject e1 = day.at(0).toObject();
    QCOMPARE(e1.value(QStringLiteral("id")).toInt(), first);
    QCOMPARE(e1.value(QStringLiteral("taskId")).toInt(), a);
    QCOMPARE(e1.value(QStringLiteral("name")).toString(), QStringLiteral("Write"));
    QCOMPARE(e1.value(QStringLiteral("description")).toString(), QStringLiteral("draft"));
    QCOMPARE(e1.value(QStringLiteral("fixed")).toBool(), false);
    QCOMPARE(e1.value(QStringLiteral("dailyRecurring")).toBool(), false);
    QCOMPARE(e1.value(QStringLiteral("completed")).toBool(), false);
    const QJsonObject e2 = day.at(1).toObject();
    // The second entry keeps its hour and a half but starts when the first ends: 09:30 to 11:00
    // becomes 10:00 to 11:30.
    QCOMPARE(e2.value(QStringLiteral("start")).toString(), QStringLiteral("10:00"));
    QCOMPARE(e2.value(QStringLiteral("end")).toString(), QStringLiteral("11:30"));
    // Being planned is enough to take a task from status 0 to 1.
    QCOMPARE(TaskById(plan, b).value(QStringLiteral("status")).toInt(), 1);

    // The day is taken from 09:00 to 11:30 without a gap, so the hour is offered right after the
    // last entry.
    r = Cli({QStringLiteral("suggest-start"), plan, QStringLiteral("2005-03-02"), QStringLiteral("--hours"),
             QStringLiteral("1")});
    QCOMPARE(r.json().toObject().value(QStringLiteral("start")).toString(), QStringLiteral("11:30"));
    r = Cli({QStringLiteral("calendar-range"), plan});
    // The span follows the tasks' deadlines, two days from today by default: the first day is the
    // first entry's.
    QCOMPARE(r.json().toObject().value(QStringLiteral("first")).toString(), QStringLiteral("2005-03-02"));
    QCOMPARE(r.json().toObject().value(QStringLiteral("last")).toString(), QStringLiteral("2005-04-13"));

    // Moving the first one to the next day, then deleting the other: its task is New again.
    r = Cli({QStringLiteral("move-entries"), plan, QString::number(first), QStringLiteral("--to"),
             QStringLiteral("2005-03-03")});
    QCOMPARE(r.exitCode, 0);
    r = Cli({QStringLiteral("day"), plan, QStringLiteral("2005-03-03")});
    // Only the date changes in a move; the entry keeps its 09:00 start.
    QCOMPARE(r.json().toArray().at(0).toObject().value(QStringLiteral("start")).toString(), QStringLiteral("09:00"));
    r = Cli({QStringLiteral("delete-entry"), plan, QString::number(second)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(TaskById(plan, b).value(QStringLiteral("status")).toInt(), 0);
    // The first task still has its entry, now on the next day, so it stays at 1.
    QCOMPARE(TaskById(plan, a).value(QStringLiteral("status")).toInt(), 1);
}

void CliDaysTest::completingARecurringEntryRollsTheTaskForward()
{
    const QString plan = NewPlan(QStringLiteral("recurring.znt"));
    const int task = AddTask(plan, QStringLiteral("Backup"));
    // A weekly Friday pattern that began a month before today.
    Result r =
        Cli({QStringLiteral("set-recurrence"), plan, QString::number(task), QStringLiteral("PATTERNPERIOD=1"),
             QStringLiteral("FRIDAY=1"), QStringLiteral("STARTDATE=2005-02-01"), QStringLiteral("STARTTIME=16:00"),
             QStringLiteral("ENDTIME=16:30"), QStringLiteral("--set-deadline")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.json().toObject().value(QStringLiteral("FRIDAY")).toInt(), 1);
    // The deadline is the first Friday from today on, 2005-03-04, and not the first after
    // STARTDATE, which would be 2005-02-04.
    QCOMPARE(TaskById(plan, task).value(QStringLiteral("deadline")).toString(), QStringLiteral("2005-03-04"));

    r = Cli({QStringLiteral("insert-recurring"), plan, QStringLiteral("2005-03-04")});
    QCOMPARE(r.json().toObject().value(QStringLiteral("added")).toInt(), 1);
    r = Cli({QStringLiteral("day"), plan, QStringLiteral("2005-03-04")});
    const QJsonObject entry = r.json().toArray().at(0).toObject();
    // The inserted entry takes its time from the recurrence's STARTTIME.
    QCOMPARE(entry.value(QStringLiteral("start")).toString(), QStringLiteral("16:00"));

    r = Cli({QStringLiteral("update-entry"), plan, QString::number(entry.value(QStringLiteral("id")).toInt()),
             QStringLiteral("--completed"), QStringLiteral("1")});
    QCOMPARE(r.exitCode, 0);
    // Completing the entry completes its task too, and that is what sets off the next instance.
    QCOMPARE(TaskById(plan, task).value(QStringLiteral("status")).toInt(), 2);
    r = Cli({QStringLiteral("recurrence"), plan, QString::number(task)});
    // The recurrence passes to the new task, so the completed one no longer has it.
    QCOMPARE(r.json().toObject().value(QStringLiteral("exists")).toBool(), false);

    const QJsonArray tasks = Cli({QStringLiteral("tasks"), plan}).json().toArray();
    QCOMPARE(tasks.size(), 2);
    // With exactly two tasks in the plan, the one whose id is not the old one is the new instance.
    QJsonObject next;
    for (const QJsonValue &v : tasks)
        if (v.toObject().value(QStringLiteral("id")).toInt() != task)
            next = v.toObject();
    QCOMPARE(next.value(QStringLiteral("name")).toString(), QStringLiteral("Backup"));
    QCOMPARE(next.value(QStringLiteral("status")).toInt(), 0);
    // One week after the completed Friday, 2005-03-04.
    QCOMPARE(next.value(QStringLiteral("deadline")).toString(), QStringLiteral("2005-03-11"));
    // The new instance lies in a category named after the task.
    QCOMPARE(next.value(QStringLiteral("categoryPath")).toString(), QStringLiteral("Backup"));
    r = Cli({QStringLiteral("recurrence"), plan, QString::number(next.value(QStringLiteral("id")).toInt())});
    QCOMPARE(r.json().toObject().value(QStringLiteral("exists")).toBool(), true);
}

void CliDaysTest::holidaysAndDaysOff()
{
    const QString plan = NewPlan(QStringLiteral("holidays.znt"));
    Result r = Cli({QStringLiteral("day-off"), plan, QStringLiteral("2005-03-05")});
    // A Saturday is a day off before anything is toggled.
    QCOMPARE(r.json().toObject().value(QStringLiteral("dayOff")).toBool(), true);
    QCOMPARE(Cli({QStringLiteral("toggle-holiday"), plan, QStringLiteral("2005-03-05")}).exitCode, 0);
    QCOMPARE(Cli({QStringLiteral("toggle-holiday"), plan, QStringLiteral("2005-03-01")}).exitCode, 0);
    r = Cli({QStringLiteral("holidays"), plan});
    // The list keeps the order of toggling, not of dates. The inner parentheses stop the macro
    // from splitting the array at its comma.
    QCOMPARE(r.json().toArray(), (QJsonArray{QStringLiteral("2005-03-05"), QStringLiteral("2005-03-01")}));
    // Toggling reverses a day's usual state: the Saturday becomes a working day, and the Tuesday
    // checked next becomes a day off.
    QCOMPARE(Cli({QStringLiteral("day-off"), plan, QStringLiteral("2005-03-05")})
                 .json()
                 .toObject()
                 .value(QStringLiteral("dayOff"))
                 .toBool(),
             false);
    QCOMPARE(Cli({QStringLiteral("day-off"), plan, QStringLiteral("2005-03-01")})
                 .json()
                 .toObject()
                 .value(QStringLiteral("dayOff"))
                 .toBool(),
             true);
    // A second toggle takes the date out of the list again.
    Cli({QStringLiteral("toggle-holiday"), plan, QStringLiteral("2005-03-05")});
    QCOMPARE(Cli({QStringLiteral("holidays"), plan}).json().toArray(), QJsonArray{QStringLiteral("2005-03-01")});
}

void CliDaysTest::occurrencesAndNextOccurrence()
{
    const QString plan = NewPlan(QStringLiteral("occurrences.znt"));
    const int task = AddTask(plan, QStringLiteral("Report"));
    // A task that does not recur has no next occurrence to give: a failure naming it.
    Result r = Cli({QStringLiteral("next-occurrence"), plan, QString::number(task)});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty() && r.err.contains("does not recur"), r.err.constData());
    // A monthly pattern that ends after four occurrences.
    Cli({QStringLiteral("set-recurrence"), plan, QString::number(task), QStringLiteral("PATTERNPERIOD=2"),
         QStringLiteral("MONTHPATTERN=1"), QStringLiteral("WEEKNOMONTH=4"), QStringLiteral("WEEKDAYMONTH=5"),
         QStringLiteral("STARTDATE=2005-01-01"), QStringLiteral("ENDTYPE=1"), QStringLiteral("OCCURRENCESNUMBER=4")});
    r = Cli({QStringLiteral("occurrences"), plan, QString::number(task), QStringLiteral("--from"),
             QStringLiteral("2005-01-01"), QStringLiteral("--to"), QStringLiteral("2005-06-30")});
    // These are the last Fridays of four months. April shows that it is the last and not the
    // fourth: its Fridays are 1, 8, 15, 22 and 29, and 29 is expected. The range runs to the end
    // of June, but the count of four stops the list before May.
    QCOMPARE(r.json().toArray(), (QJsonArray{QStringLiteral("2005-01-28"), QStringLiteral("2005-02-25"),
                                             QStringLiteral("2005-03-25"), QStringLiteral("2005-04-29")}));
    r = Cli({QStringLiteral("next-occurrence"), plan, QString::number(task)});
    // Without --from the search starts at today, 2005-03-01, so January and February are passed
    // over.
    QCOMPARE(r.json().toObject().value(QStringLiteral("next")).toString(), QStringLiteral("2005-03-25"));
    r = Cli({QStringLiteral("next-occurrence"), plan, QString::number(task), QStringLiteral("--from"),
             QStringLiteral("2005-04-30")});
    // The fourth and last occurrence is behind this date. The key must be present with a JSON
    // null: a missing key would read as undefined, for which isNull() is false.
    QVERIFY(r.json().toObject().value(QStringLiteral("next")).isNull());
    r = Cli({QStringLiteral("delete-recurrence"), plan, QString::number(task)});
    QCOMPARE(r.json().toObject().value(QStringLiteral("deleted")).toBool(), true);
}

// Exit code 1 is for well-formed commands that name an entry or task the plan does not have, 2 for
// arguments that are missing, malformed or unknown. Values in a row follow the order of the
// columns.
void CliDaysTest::failuresLeaveThePlanAsItWas_data()
{
    QTest::addColumn<QStringList>("args"); // after the plan
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("exitCode");

    // The plan under test has one task and no entries, so no entry id can match.
    QTest::newRow("update of a missing entry") << QStringList{"99", "--start", "10:00"} << "update-entry" << 1;
    QTest::newRow("entry of a missing task")
        << QStringList{"2005-03-02", "--task", "42", "--start", "09:00", "--end", "10:00"} << "add-entry" << 1;
    QTest::newRow("entry without a start")
        << QStringList{"2005-03-02", "--task", "1", "--end", "10:00"} << "add-entry" << 2;
    QTest::newRow("malformed time") << QStringList{"2005-03-02", "--task", "1", "--start", "9h", "--end", "10:00"}
                                    << "add-entry" << 2;
    QTest::newRow("unknown recurrence attribute") << QStringList{"1", "EVERYHOUR=1"} << "set-recurrence" << 2;
    QTest::newRow("recurrence flag that is not 0 or 1") << QStringList{"1", "MONDAY=2"} << "set-recurrence" << 2;
    QTest::newRow("recurrence of a missing task") << QStringList{"42", "PATTERNPERIOD=1"} << "set-recurrence" << 1;
}

void CliDaysTest::failuresLeaveThePlanAsItWas()
{
    QFETCH(QStringList, args);
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    // Each row gets its own file, named after its tag: "malformed time" gives
    // fail-malformed-time.znt. A new tag must therefore be unique and usable in a file name.
    const QString plan = NewPlan(QStringLiteral("fail-%1.znt").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    AddTask(plan, QStringLiteral("Task"));
    // Taken after the task is added, so that only the failing command can make a difference.
    const QByteArray before = ReadFileBytes(plan);
    const Result r = Cli(QStringList{command, plan} + args);
    QCOMPARE(r.exitCode, exitCode);
    // Even with --json a failure prints nothing on standard output; the message goes to standard
    // error.
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.isEmpty());
    // Comparing bytes also catches a plan that was saved again with the same content in another
    // form.
    QCOMPARE(ReadFileBytes(plan), before);
}

// Supplies main(). The .moc include after it is needed because a Q_OBJECT class is defined in this
// source file.
ZENTORA_TEST_GUILESS_MAIN(CliDaysTest)
#include "cli_days_test.moc"
