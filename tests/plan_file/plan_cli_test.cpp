#include "../support/cli_runner.h"
#include "../support/test_home.h"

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
    void failuresAndUsageErrors_data();
    void failuresAndUsageErrors();

private:
    QTemporaryDir m_dir;
};

void PlanCliTest::initTestCase()
{
    QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
    TestHome::UseAsHome(m_dir);
}

void PlanCliTest::newCreatesOnceAndCheckCounts()
{
    const QString plan = m_dir.filePath(QStringLiteral("fresh.znt"));
    Result r = Cli({QStringLiteral("--json"), QStringLiteral("new"), plan});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("path")).toString(), plan);
    r = Cli({QStringLiteral("new"), plan});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.contains("0x"));
    r = Cli({QStringLiteral("check"), plan, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(QStringLiteral("tasks")).toInt(), 0);
    QCOMPARE(o.value(QStringLiteral("counters")).toObject().value(QStringLiteral("CATEGORY")).toInt(), 0);
}

void PlanCliTest::checkReportsEveryKind()
{
    const QString plan = m_dir.filePath(QStringLiteral("full.znt"));
    QFile f(plan);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<ROOT><CATEGORY ID=\"2\" NAME=\"c\"><TASK ID=\"57\" NAME=\"t\"/></CATEGORY><TASK ID=\"3\" NAME=\"u\"/>"
            "<DAILY><DAY DATE=\"2005-03-01\"><PLANENTRY ID=\"90\" TASKID=\"57\"/></DAY><DAY DATE=\"2005-03-02\"/></DAILY>"
            "<MOODSDAILY><DAY DATE=\"2005-03-01\"><MOODSTATE ID=\"5\" MOODID=\"1\"/></DAY></MOODSDAILY>"
            "<AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"Calm\" COLOR=\"11ee11\"/></AVAILABLEMOODS>"
            "<RECURRENCESECTION><RECURRENCE ID=\"57\"/></RECURRENCESECTION><HOLIDAYS><HOLIDAY DATE=\"38412\"/></HOLIDAYS></ROOT>");
    f.close();
    const Result r = Cli({QStringLiteral("--json"), QStringLiteral("check"), plan});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QList<QPair<QString, int>> expected = {{"categories", 1}, {"tasks", 2}, {"days", 2}, {"entries", 1}, {"moods", 1},
                                                 {"moodStates", 1}, {"recurrences", 1}, {"holidays", 1}};
    for (const auto &[key, n] : expected)
        QCOMPARE(o.value(key).toInt(), n);
    const QJsonObject c = o.value(QStringLiteral("counters")).toObject();
    QCOMPARE(c.value(QStringLiteral("TASK")).toInt(), 57);
    QCOMPARE(c.value(QStringLiteral("PLANENTRY")).toInt(), 90);
    QCOMPARE(c.value(QStringLiteral("MOODSTATE")).toInt(), 5);
    QCOMPARE(c.value(QStringLiteral("GOAL")).toInt(), 0);
}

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
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(mentions), r.err.constData());
    } else {
        QVERIFY(r.out.contains("Usage"));
    }
}

QTEST_GUILESS_MAIN(PlanCliTest)
#include "plan_cli_test.moc"
