/*
 * Runs the command-line program as a separate run per call and checks its exit code, its standard
 * output and its standard error. Each test writes or creates a plan in one temporary folder,
 * passes its path through Cli and then reads the answer, as JSON where numbers or paths matter.
 * Exit code 0 stands for success, 1 for a run that failed or found problems, 2 for a command line
 * that could not be understood. The table-driven tests take their cases from the slot of the same
 * name ending in _data.
 */
#include "../support/cli_runner.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

using CliRunner::Result;

// Each test names --json where it reads the answer.
Result Cli(const QStringList &args)
{
    return CliRunner::Run(args);
}

} // namespace

class PlanCliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newCreatesOnceAndCheckCounts();
    void checkReportsEveryKind();
    void checkStrict_data();
    void checkStrict();
    void failuresAndUsageErrors_data();
    void failuresAndUsageErrors();

private:
    // Serves as the home folder and also holds the plans. All tests share it, so each uses its own
    // file name.
    QTemporaryDir m_dir;
};

void PlanCliTest::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip every test function, so an unset variable gives
    // one clear failure instead of one per test.
    QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
    TestHome::UseAsHome(m_dir);
}

void PlanCliTest::newCreatesOnceAndCheckCounts()
{
    const QString plan = m_dir.filePath(QStringLiteral("fresh.znt"));
    // The first run has to succeed, since the two refusals below depend on the file it leaves
    // behind.
    Result r = Cli({QStringLiteral("--json"), QStringLiteral("new"), plan});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("path")).toString(), plan);
    // The error's code only with --verbose; the message always.
    r = Cli({QStringLiteral("new"), plan});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("already exists") && !r.err.contains("0x"), r.err.constData());
    r = Cli({QStringLiteral("--verbose"), QStringLiteral("new"), plan});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("already exists") && r.err.contains("(0x80070005)"), r.err.constData());
    // Here --json follows the command and the plan, while the first call put it in front; both
    // places have to work. The zero counts also show that the two refused runs left a readable,
    // empty plan.
    r = Cli({QStringLiteral("check"), plan, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(QStringLiteral("tasks")).toInt(), 0);
    QCOMPARE(o.value(QStringLiteral("counters")).toObject().value(QStringLiteral("CATEGORY")).toInt(), 0);
}

// Separates counts from ID counters. The two tasks have the IDs 57 and 3, so "tasks" is 2 while
// the TASK counter is 57, the highest ID and not the last one read.
void PlanCliTest::checkReportsEveryKind()
{
    const QString plan = m_dir.filePath(QStringLiteral("full.znt"));
    QFile f(plan);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "<ROOT><CATEGORY ID=\"2\" NAME=\"c\"><TASK ID=\"57\" NAME=\"t\"/></CATEGORY><TASK ID=\"3\" NAME=\"u\"/>"
        "<DAILY><DAY DATE=\"2005-03-01\"><PLANENTRY ID=\"90\" TASKID=\"57\"/></DAY><DAY DATE=\"2005-03-02\"/></DAILY>"
        "<MOODSDAILY><DAY DATE=\"2005-03-01\"><MOODSTATE ID=\"5\" MOODID=\"1\"/></DAY></MOODSDAILY>"
        "<AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"Calm\" COLOR=\"11ee11\"/></AVAILABLEMOODS>"
        "<RECURRENCESECTION><RECURRENCE ID=\"57\"/></RECURRENCESECTION><HOLIDAYS><HOLIDAY "
        "DATE=\"38412\"/></HOLIDAYS></ROOT>");
    // Closing flushes QFile's buffer; without it the other process could read an empty or partial
    // plan.
    f.close();
    const Result r = Cli({QStringLiteral("--json"), QStringLiteral("check"), plan});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // Three DAY elements are in the text but "days" is 2: the one under MOODSDAILY is not counted.
    // The second day under DAILY has no entry and counts all the same.
    const QList<QPair<QString, int>> expected = {{"categories", 1},  {"tasks", 2},   {"days", 2},
                                                 {"entries", 1},     {"moods", 1},   {"moodStates", 1},
                                                 {"recurrences", 1}, {"holidays", 1}};
    for (const auto &[key, n] : expected)
        QCOMPARE(o.value(key).toInt(), n);
    const QJsonObject c = o.value(QStringLiteral("counters")).toObject();
    QCOMPARE(c.value(QStringLiteral("TASK")).toInt(), 57);
    QCOMPARE(c.value(QStringLiteral("PLANENTRY")).toInt(), 90);
    QCOMPARE(c.value(QStringLiteral("MOODSTATE")).toInt(), 5);
    // The plan has no GOAL element, and the counter reads 0.
    QCOMPARE(c.value(QStringLiteral("GOAL")).toInt(), 0);
}

void PlanCliTest::checkStrict_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("paths"); // of the problems, in document order
    QTest::newRow("clean")
        << QByteArray("<ROOT><CATEGORY ID=\"1\" NAME=\"c\"><TASK ID=\"2\" NAME=\"t\" ESTIMATION=\"1.0\"/></CATEGORY>"
                      "<DAILY><DAY DATE=\"2026-03-01\"><PLANENTRY ID=\"1\" TASKID=\"2\" STARTTIME=\"09:00\" "
                      "ENDTIME=\"10:00\"/></DAY></DAILY></ROOT>")
        << QStringList();
    // Five faults in one plan: a negative estimate, a task ID used twice, a date that does not
    // exist, an impossible time and a TASKID that no task has. The second TASK is blamed for the
    // duplicate, not the first. Positions in the paths count from 1 among siblings of the same
    // name, so the bad day is DAY[2] after a good one.
    QTest::newRow("faults")
        << QByteArray("<ROOT><CATEGORY ID=\"1\" NAME=\"c\"><TASK ID=\"2\" NAME=\"t\" ESTIMATION=\"-1.0\"/>"
                      "<TASK ID=\"2\" NAME=\"u\"/></CATEGORY><DAILY><DAY DATE=\"2026-03-01\"/><DAY DATE=\"2026-02-30\">"
                      "<PLANENTRY ID=\"1\" TASKID=\"5\" STARTTIME=\"25:61\"/></DAY></DAILY></ROOT>")
        << QStringList{"/ROOT/CATEGORY[1]/TASK[1]/@ESTIMATION", "/ROOT/CATEGORY[1]/TASK[2]/@ID",
                       "/ROOT/DAILY/DAY[2]/@DATE", "/ROOT/DAILY/DAY[2]/PLANENTRY[1]/@STARTTIME",
                       "/ROOT/DAILY/DAY[2]/PLANENTRY[1]/@TASKID"};
}

// Checks the same plan four times, with and without --strict and as JSON and as text, so that
// strict mode is shown to add to the plain answer and never to alter it.
void PlanCliTest::checkStrict()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, paths);
    const QString plan = m_dir.filePath(QStringLiteral("strict.znt"));
    QFile f(plan);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
    f.close();
    const int exitCode = paths.isEmpty() ? 0 : 1;

    // Without --strict nothing changes: the counts alone, and success.
    const Result plain = Cli({QStringLiteral("--json"), QStringLiteral("check"), plan});
    QCOMPARE(plain.exitCode, 0);
    const QJsonObject counts = QJsonDocument::fromJson(plain.out).object();
    QVERIFY(!counts.contains(QStringLiteral("problems")));

    const Result strict = Cli({QStringLiteral("--json"), QStringLiteral("check"), plan, QStringLiteral("--strict")});
    QCOMPARE(strict.exitCode, exitCode);
    QJsonObject o = QJsonDocument::fromJson(strict.out).object();
    // take() removes the problems from the object, so what is left can be compared whole with the
    // plain counts.
    const QJsonArray problems = o.take(QStringLiteral("problems")).toArray();
    QCOMPARE(o, counts);
    QStringList found;
    for (const QJsonValue &p : problems) {
        found.append(p[QStringLiteral("path")].toString());
        QVERIFY(!p[QStringLiteral("message")].toString().isEmpty());
    }
    // Compares order as well as content, so a problem reported twice, missing or out of place
    // fails here.
    QCOMPARE(found, paths);
    // One summary line on standard error, only when there is something to say.
    QCOMPARE(strict.err.isEmpty(), paths.isEmpty());
    if (!paths.isEmpty()) {
        // For the "faults" row this expects a single line that contains "5 problems".
        QCOMPARE(strict.err.count('\n'), 1);
        QVERIFY2(strict.err.contains(QByteArray(QByteArray::number(paths.size()) + " problems")),
                 strict.err.constData());
    }

    const Result text = Cli({QStringLiteral("check"), plan, QStringLiteral("--strict")});
    QCOMPARE(text.exitCode, exitCode);
    const QByteArray plainText = Cli({QStringLiteral("check"), plan}).out;
    // The plain text is trimmed so that its closing line break does not have to match what follows
    // the counts in strict mode.
    QVERIFY(text.out.startsWith(plainText.trimmed()));
    for (const QString &path : paths)
        QVERIFY2(text.out.contains(QByteArray(path.toUtf8() + ": ")), text.out.constData());
}

// The missing plan is a well-formed command that fails, hence 1; the rows with 2 are wrong before
// a plan matters, so x.znt need not exist.
void PlanCliTest::failuresAndUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("missing plan") << QStringList{"check", "/nonexistent/plan.znt"} << 1 << "/nonexistent/plan.znt";
    QTest::newRow("unknown command") << QStringList{"frobnicate", "x.znt"} << 2 << "frobnicate";
    QTest::newRow("unknown option") << QStringList{"check", "x.znt", "--loud"} << 2 << "--loud";
    QTest::newRow("bad clock") << QStringList{"--now", "yesterday", "check", "x.znt"} << 2 << "--now";
    QTest::newRow("no command") << QStringList{"--json"} << 2 << "command";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
}

void PlanCliTest::failuresAndUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, mentions);
    const Result r = Cli(args);
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode != 0) {
        // Scripts read standard output, so a failed run has to leave it empty and put its message
        // on standard error.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(mentions), r.err.constData());
    } else {
        QVERIFY(r.out.contains("Usage"));
    }
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for the meta-object code to be compiled.
ZENTORA_TEST_GUILESS_MAIN(PlanCliTest)
#include "plan_cli_test.moc"
