// zentora-cli's search and locate commands on a plan file, through the search library.

#include "search_fixture.h"

#include "../support/cli_runner.h"
#include "../support/test_main.h"

#include <QFile>
#include <QJsonObject>
#include <QtTest/QtTest>

using namespace SearchFixture;

namespace {

using CliRunner::Result;

// The --json switch goes in front of the command name, because callers pass args that begin with
// "search" or "locate", or with a further switch such as --verbose. Tests of the readable output
// call CliRunner::Run directly instead.
Result Cli(const QStringList &args)
{
    return CliRunner::Run(QStringList{QStringLiteral("--json")} + args);
}

// Callers compare this object as a whole with the parsed output, so a missing or additional key
// fails a row just as a wrong value does. A category hit is expected with task 0, and a search
// without a hit with both ids 0.
QJsonObject Hit(bool found, bool isTask, int category, int task)
{
    return QJsonObject{{QStringLiteral("found"), found},
                       {QStringLiteral("isTask"), isTask},
                       {QStringLiteral("categoryId"), category},
                       {QStringLiteral("taskId"), task}};
}

// The day is a QJsonValue rather than a string so that a row can expect null: without an entry the
// output must still hold the key "day", with null as its value, beside id -1.
QJsonObject Entry(bool found, int id, const QJsonValue &day)
{
    return QJsonObject{{QStringLiteral("found"), found}, {QStringLiteral("id"), id}, {QStringLiteral("day"), day}};
}

} // namespace

// One plan file with categories and one with only root-level tasks are written once in
// initTestCase; the tests after it only read them, so they don't depend on each other's order. The
// _data functions supply arguments and the expected result, and the test of the same name
// completes the command line, runs it and compares exit code and output.
class SearchCliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void search_data();
    void search();
    void invalidExpressionFails_data();
    void invalidExpressionFails();
    void rootLevelTasks_data();
    void rootLevelTasks();
    void usageErrors();
    void locate_data();
    void locate();

private:
    // Deletes its folder when destroyed. Both plan files lie in it, so it has to live as long as
    // the test object and not just during initTestCase.
    QTemporaryDir m_home;
    QString m_plan;
    QString m_rootPlan; // tasks kept directly under the root, no category
};

// QtTest runs this before the other slots, and a failed check here keeps them from running against
// plans that don't exist.
void SearchCliTest::initTestCase()
{
    // Has to come before the first command runs, so that settings and documents are already
    // redirected by then.
    UseTemporaryHome(m_home);
    // Names, priorities and deadlines are chosen so that each order gives a recognisable result.
    // In Work, task 10 has the higher priority but the later deadline, and comes second by name; a
    // sort by the wrong column therefore shows up as the wrong first hit.
    m_plan = m_home.filePath(QStringLiteral("plan.znt"));
    // Work (1): "report draft" (10, High, 12.0 h), "plan the weekly report" (11, Low, 9.5 h);
    // Home (2): "fix roof" (20, described on its second line), sub Garden (3): "report plants" (30).
    const QString plan =
        Plan(QStringLiteral("<DESCRIPTION/>") +
             QStringLiteral("<CATEGORY ID=\"1\" NAME=\"Work\" STATUS=\"0\" DEADLINE=\"2026-05-01\">"
                            "<TASK ID=\"10\" NAME=\"report draft\" STATUS=\"1\" IMPORTANCE=\"0\" "
                            "DEADLINE=\"2026-05-09\" ESTIMATION=\"12.0\"/>"
                            "<TASK ID=\"11\" NAME=\"plan the weekly report\" STATUS=\"0\" IMPORTANCE=\"2\" "
                            "DEADLINE=\"2026-05-02\" ESTIMATION=\"9.5\"/>"
                            "</CATEGORY>") +
             QStringLiteral("<CATEGORY ID=\"2\" NAME=\"Home\" STATUS=\"0\" DEADLINE=\"2026-05-01\">"
                            "<CATEGORY ID=\"3\" NAME=\"Garden\" STATUS=\"0\" DEADLINE=\"2026-05-01\">"
                            "<TASK ID=\"30\" NAME=\"report plants\" STATUS=\"2\" IMPORTANCE=\"1\" "
                            "DEADLINE=\"2026-05-01\" ESTIMATION=\"1.0\"/>"
                            "</CATEGORY>"
                            "<TASK ID=\"20\" NAME=\"fix roof\" STATUS=\"0\" IMPORTANCE=\"1\" DEADLINE=\"2026-05-01\" "
                            "ESTIMATION=\"3.0\">"
                            "<DESCRIPTION>ladder needed&#13;&#10;report to landlord</DESCRIPTION></TASK>"
                            "</CATEGORY>") +
             QStringLiteral("<DAILY><DAY DATE=\"2026-05-03\">"
                            "<PLANENTRY ID=\"1\" TASKID=\"10\" STARTTIME=\"09:00\" ENDTIME=\"10:00\" FIXEDTIME=\"0\"/>"
                            "<PLANENTRY ID=\"2\" TASKID=\"10\" STARTTIME=\"14:00\" ENDTIME=\"15:00\" FIXEDTIME=\"0\"/>"
                            "</DAY><DAY DATE=\"2026-05-05\">"
                            "<PLANENTRY ID=\"3\" TASKID=\"10\" STARTTIME=\"10:00\" ENDTIME=\"11:00\" FIXEDTIME=\"0\"/>"
                            "</DAY></DAILY>"));
    // Both QFile objects close, and so flush, when they go out of scope at the end of this
    // function, which is before any test reads the plans.
    QFile file(m_plan);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(plan.toUtf8());

    // The ids run against the names here: 5 is "report b" and 6 is "report a". Results in name
    // order can thus be told from results in id or file order.
    m_rootPlan = m_home.filePath(QStringLiteral("root.znt"));
    QFile root(m_rootPlan);
    QVERIFY(root.open(QIODevice::WriteOnly));
    root.write(
        Plan(Task(5, QStringLiteral("report b")) + Task(6, QStringLiteral("report a")) +
             QStringLiteral("<DAILY><DAY DATE=\"2026-05-04\">"
                            "<PLANENTRY ID=\"1\" TASKID=\"5\" STARTTIME=\"09:00\" ENDTIME=\"10:00\" FIXEDTIME=\"0\"/>"
                            "</DAY></DAILY>"))
            .toUtf8());
}

// Rows hold only what follows the plan path; search() puts the command and the path in front.
// Without --category and --task there is no selection, and the search begins at the first item of
// the order.
void SearchCliTest::search_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonObject>("expected");
    // Categories by name: Home (2) with its task 20, then Garden (3) below it, then Work (1).
    QTest::newRow("first hit") << QStringList{QStringLiteral("report")} << Hit(true, true, 2, 20);
    // Passing the ids of the previous hit continues behind it: after task 20 in Home comes Garden,
    // whose name doesn't match, and then its task 30, "report plants".
    QTest::newRow("next after it") << QStringList{QStringLiteral("report"), QStringLiteral("--category"),
                                                  QStringLiteral("2"), QStringLiteral("--task"), QStringLiteral("20")}
                                   << Hit(true, true, 3, 30);
    // Same start as the row above, but task 30 has STATUS 2 and is passed over. The next match is
    // in Work, where "plan the weekly report" (11) sorts before "report draft" (10).
    QTest::newRow("filter open tasks skips completed")
        << QStringList{QStringLiteral("report"), QStringLiteral("--category"), QStringLiteral("2"),
                       QStringLiteral("--task"), QStringLiteral("20"),         QStringLiteral("--filter"),
                       QStringLiteral("1")}
        << Hit(true, true, 1, 11);
    // With nothing selected, going up starts from the end of the order 20, 30, 11, 10.
    QTest::newRow("up wraps to the last")
        << QStringList{QStringLiteral("report"), QStringLiteral("--up")} << Hit(true, true, 1, 10);
    // Sort column 5 is the priority: High (0) before Low (2), so 10 comes first in Work.
    QTest::newRow("by priority column") << QStringList{QStringLiteral("report"), QStringLiteral("--category"),
                                                       QStringLiteral("1"), QStringLiteral("--sort"),
                                                       QStringLiteral("5")}
                                        << Hit(true, true, 1, 10);
    // The same two tasks with the order reversed: Low (2) now comes before High (0), so 11 is met
    // first.
    QTest::newRow("by priority, descending")
        << QStringList{QStringLiteral("report"), QStringLiteral("--category"), QStringLiteral("1"),
                       QStringLiteral("--sort"), QStringLiteral("5"),          QStringLiteral("--descending")}
        << Hit(true, true, 1, 11);
    // Column 6 is the deadline: 11 (2 May) before 10 (9 May).
    QTest::newRow("by deadline column") << QStringList{QStringLiteral("report"), QStringLiteral("--category"),
                                                       QStringLiteral("1"), QStringLiteral("--sort"),
                                                       QStringLiteral("6")}
                                        << Hit(true, true, 1, 11);
    // The space stands for "the weekly" and the blanks around it in task 11. Task 30, "report
    // plants", comes earlier in the order but has its "plan" after "report", so it must not match.
    QTest::newRow("space rule") << QStringList{QStringLiteral("plan report")} << Hit(true, true, 1, 11);
    // "repo" is only the beginning of "report", with no separator behind it. Finding nothing still
    // counts as success: search() demands exit code 0 for this row too.
    QTest::newRow("whole word") << QStringList{QStringLiteral("repo"), QStringLiteral("--whole-word")}
                                << Hit(false, false, 0, 0);
    // The plan spells "report" in lower case throughout, so the capital R rules out each task once
    // case matters.
    QTest::newRow("case") << QStringList{QStringLiteral("Report"), QStringLiteral("--match-case")}
                          << Hit(false, false, 0, 0);
    // The caret has to match after the CR LF inside the description of task 20, whose second line
    // is "report to landlord". Tasks 10 and 30 also begin with "report" but go on differently.
    QTest::newRow("regex line start") << QStringList{QStringLiteral("^report to"), QStringLiteral("--regex")}
                                      << Hit(true, true, 2, 20);
    // Category names are searched as well, here with case ignored. The hit is the category itself,
    // hence isTask false and task 0.
    QTest::newRow("category by name") << QStringList{QStringLiteral("garden")} << Hit(true, false, 3, 0);
}

void SearchCliTest::search()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonObject, expected);
    // Prepending works backwards: the path goes in first and the command second, which gives
    // search, plan path, then the row's arguments.
    args.prepend(m_plan);
    args.prepend(QStringLiteral("search"));
    const Result r = Cli(args);
    // Checked before the output is parsed, so that a failing command is reported with its own
    // error text and not as a JSON mismatch.
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(r.json().toObject(), expected);
}

// The second row uses the plan that has no category at all: a bad expression must be reported
// there too, not passed over because there is no category to visit.
void SearchCliTest::invalidExpressionFails_data()
{
    QTest::addColumn<bool>("rootOnly");
    QTest::newRow("categories") << false;
    QTest::newRow("only root-level tasks") << true;
}

void SearchCliTest::invalidExpressionFails()
{
    QFETCH(bool, rootOnly);
    // "(report" is seven characters long, so the missing parenthesis is noticed at offset 7, the
    // end of the expression.
    const Result r = Cli({QStringLiteral("--verbose"), QStringLiteral("search"), rootOnly ? m_rootPlan : m_plan,
                          QStringLiteral("(report"), QStringLiteral("--regex")});
    // Exit code 1 means that the command was understood but failed; usageErrors() expects 2 for a
    // command line that can't be accepted.
    QCOMPARE(r.exitCode, 1);
    // Even with --json nothing may reach standard output on failure, so a caller can't take an
    // error for a result.
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains("missing closing parenthesis at offset 7"), r.err.constData());
    QVERIFY2(r.err.contains("0x80004005"), r.err.constData());
}

// Unlike the rows of search_data, these carry the command name as their first argument, because
// search and locate share one test. Each row expects both the JSON object and the readable line.
void SearchCliTest::rootLevelTasks_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QByteArray>("text");
    // The root's tasks are category 0's, by name: 6 then 5.
    QTest::newRow("first") << QStringList{QStringLiteral("search"), QStringLiteral("report")} << Hit(true, true, 0, 6)
                           << QByteArray("Task 6 \"report a\" at the top level (category 0)\n");
    // Category 0 together with task 6 is a real position, not "nothing selected": if it were
    // ignored, the search would start over and return 6 again instead of 5.
    QTest::newRow("next") << QStringList{QStringLiteral("search"),     QStringLiteral("report"),
                                         QStringLiteral("--category"), QStringLiteral("0"),
                                         QStringLiteral("--task"),     QStringLiteral("6")}
                          << Hit(true, true, 0, 5) << QByteArray("Task 5 \"report b\" at the top level (category 0)\n");
    // Task 5 has a single plan entry in the root plan, so no --current is needed to pick it.
    QTest::newRow("locate") << QStringList{QStringLiteral("locate"), QStringLiteral("5")}
                            << Entry(true, 1, QStringLiteral("2026-05-04"))
                            << QByteArray("Plan entry 1 on 2026-05-04\n");
}

void SearchCliTest::rootLevelTasks()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonObject, expected);
    QFETCH(QByteArray, text);
    // Index 1 lies between the command and its own arguments, for example locate, plan path, 5.
    args.insert(1, m_rootPlan);
    const Result json = Cli(args);
    QVERIFY2(json.exitCode == 0, json.err.constData());
    QCOMPARE(json.json().toObject(), expected);
    // Same arguments without --json. The text is compared byte for byte, including the line feed
    // at its end.
    const Result readable = CliRunner::Run(args);
    QVERIFY2(readable.exitCode == 0, readable.err.constData());
    QCOMPARE(readable.out, text);
}

// Exit code 2 is expected for three kinds of bad command line: the criteria left out, a filter
// value of 5, and a task id that is no number.
void SearchCliTest::usageErrors()
{
    QCOMPARE(Cli({QStringLiteral("search"), m_plan}).exitCode, 2);
    QCOMPARE(
        Cli({QStringLiteral("search"), m_plan, QStringLiteral("x"), QStringLiteral("--filter"), QStringLiteral("5")})
            .exitCode,
        2);
    QCOMPARE(Cli({QStringLiteral("locate"), m_plan, QStringLiteral("x")}).exitCode, 2);
}

// Task 10 has entry 3 on 5 May and entries 1 and 2 on 3 May. Repeated calls, each given the entry
// found before, go 3, 1, 2 and back to 3: later days first, but within a day by start time.
void SearchCliTest::locate_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("most recent day first")
        << QStringList{QStringLiteral("10")} << Entry(true, 3, QStringLiteral("2026-05-05"));
    QTest::newRow("then the earlier day")
        << QStringList{QStringLiteral("10"), QStringLiteral("--current"), QStringLiteral("3")}
        << Entry(true, 1, QStringLiteral("2026-05-03"));
    // Entry 1 starts at 09:00 and entry 2 at 14:00 on the same day, so the rest of the day is used
    // up before the order moves on.
    QTest::newRow("within the day") << QStringList{QStringLiteral("10"), QStringLiteral("--current"),
                                                   QStringLiteral("1")}
                                    << Entry(true, 2, QStringLiteral("2026-05-03"));
    // Entry 2 is the last in the order, so the next one is again the first, entry 3 on the latest
    // day.
    QTest::newRow("wraps") << QStringList{QStringLiteral("10"), QStringLiteral("--current"), QStringLiteral("2")}
                           << Entry(true, 3, QStringLiteral("2026-05-05"));
    // Task 11 is in the plan but has no entries; that is an ordinary result with exit code 0, not
    // an error.
    QTest::newRow("no entries") << QStringList{QStringLiteral("11")} << Entry(false, -1, QJsonValue());
    // Entry 1 belongs to task 10. Giving it as the current one while asking for task 11 must not
    // lead to task 10's next entry.
    QTest::newRow("entry of another task")
        << QStringList{QStringLiteral("11"), QStringLiteral("--current"), QStringLiteral("1")}
        << Entry(false, -1, QJsonValue());
}

void SearchCliTest::locate()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonObject, expected);
    args.prepend(m_plan);
    // Goes in after the plan path so that it ends up in front of it, as in search().
    args.prepend(QStringLiteral("locate"));
    const Result r = Cli(args);
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(r.json().toObject(), expected);
}

ZENTORA_TEST_GUILESS_MAIN(SearchCliTest)
#include "search_cli_test.moc"
