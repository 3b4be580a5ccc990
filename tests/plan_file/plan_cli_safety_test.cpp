// zentora-cli end to end where a plan could be lost: a full disk, parallel writers, a plan that
// someone else is changing, files that are not plans and ID counters at their end.

#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/small_file_system.h"
#include "../support/test_home.h"

#include "foundation/plan_lock.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSet>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

using CliRunner::Result;

Result Cli(const QStringList &args)
{
    return CliRunner::Run(args);
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

int TaskCount(const QString &plan)
{
    const Result r = Cli({QStringLiteral("--json"), QStringLiteral("check"), plan});
    return r.exitCode == 0 ? r.json().toObject().value(QStringLiteral("tasks")).toInt() : -1;
}

} // namespace

class PlanCliSafetyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        TestHome::UseAsHome(m_home);
    }

    // On a full file system add-task and new fail with the disk-full code and leave the file as it was.
    void fullDisk()
    {
        SmallFileSystem fs;
        if (!fs.IsReady())
            QSKIP(qPrintable(QStringLiteral("no small file system: ") + fs.WhyNot()));
        const QString plan = fs.FilePath(QStringLiteral("plan.znt"));
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        QCOMPARE(Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("first")}).exitCode,
                 0);
        const QByteArray before = ReadFileBytes(plan);
        QVERIFY(before.contains("first"));
        QVERIFY(fs.FillLeaving(4096));

        Result r = Cli({QStringLiteral("--verbose"), QStringLiteral("add-task"), plan, QStringLiteral("--name"),
                        QStringLiteral("second"), QStringLiteral("--description"), QString(12000, u'd')});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains("No space left on device") && r.err.contains("(0x80070070)"), r.err.constData());
        QCOMPARE(ReadFileBytes(plan), before);

        const QString fresh = fs.FilePath(QStringLiteral("fresh.znt"));
        QVERIFY(fs.FillLeaving(0));
        r = Cli({QStringLiteral("--verbose"), QStringLiteral("new"), fresh});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("(0x80070070)"), r.err.constData());
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // Twenty writers at once: each waits for the one before, so every task is kept.
    void parallelWritersKeepEveryChange()
    {
        const QString plan = m_dir.filePath(QStringLiteral("parallel.znt"));
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 20; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(qEnvironmentVariable("ZENTORA_CLI"), {QStringLiteral("--json"), QStringLiteral("add-task"), plan,
                                                           QStringLiteral("--name"), QStringLiteral("task %1").arg(i)});
            runs.push_back(std::move(p));
        }
        QSet<int> ids;
        for (auto &p : runs) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            ids.insert(
                QJsonDocument::fromJson(p->readAllStandardOutput()).object().value(QStringLiteral("id")).toInt());
        }
        QCOMPARE(ids.size(), 20);
        QCOMPARE(TaskCount(plan), 20);
    }

    // While another program holds the plan's lock a writer waits --wait-lock seconds, then gives
    // up and changes nothing; a reader does not wait.
    void heldLockMakesWritersWaitThenFail()
    {
        const QString plan = m_dir.filePath(QStringLiteral("locked.znt"));
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        const QByteArray before = ReadFileBytes(plan);
        const PlanLock held(plan); // a lock of this process, which the CLI's own process must respect
        QElapsedTimer waited;
        waited.start();
        const Result r = Cli({QStringLiteral("--verbose"), QStringLiteral("--wait-lock"), QStringLiteral("1"),
                              QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("blocked")});
        QVERIFY(waited.elapsed() >= 900);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("is being changed by another program; try again") && r.err.contains("(0x80070020)"),
                 r.err.constData());
        QCOMPARE(ReadFileBytes(plan), before);
        QCOMPARE(TaskCount(plan), 0);
        const Result usage =
            Cli({QStringLiteral("--wait-lock"), QStringLiteral("soon"), QStringLiteral("check"), plan});
        QCOMPARE(usage.exitCode, 2);
    }

    // Files that are not plans are refused and never rewritten; ID counters at their end refuse to count on.
    void refusedFilesStayAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("html") << QByteArray("<html><head><title>t</title></head><body/></html>")
                              << "is not a Zentora plan: its document element is <html>, not <ROOT>.";
        QTest::newRow("task ID at its end")
            << QByteArray("<ROOT><TASK ID=\"2147483647\" NAME=\"last\"/></ROOT>") << "No new TASK can be added";
        QTest::newRow("device") << QByteArray() << "it is a device, not a regular file";
        QTest::newRow("named pipe") << QByteArray("fifo") << "it is a named pipe, not a regular file";
    }
    void refusedFilesStayAsTheyWere()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QString path = QStringLiteral("/dev/zero");
        if (content == "fifo") {
            path = m_dir.filePath(QStringLiteral("pipe.znt"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (!content.isEmpty()) {
            path = m_dir.filePath(QStringLiteral("refused.znt"));
            WriteBytes(path, content);
        }
        const Result r = Cli({QStringLiteral("add-task"), path, QStringLiteral("--name"), QStringLiteral("x")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(expected), r.err.constData());
        if (!content.isEmpty() && content != "fifo")
            QCOMPARE(ReadFileBytes(path), content);
        // Only what this test made goes (the device belongs to the system).
        if (path.startsWith(m_dir.path() + u'/'))
            QFile::remove(path);
    }

    // A category tree as deep as a plan can hold, and the refusal of one level more.
    void categoryDepth()
    {
        const QString plan = m_dir.filePath(QStringLiteral("deep.znt"));
        QByteArray xml = "<ROOT>";
        for (int i = 1; i <= 250; ++i)
            xml += "<CATEGORY ID=\"" + QByteArray::number(i) + "\" NAME=\"c\">";
        for (int i = 1; i <= 250; ++i)
            xml += "</CATEGORY>";
        WriteBytes(plan, xml + "</ROOT>");
        const QByteArray before = ReadFileBytes(plan);
        const Result r = Cli({QStringLiteral("add-category"), plan, QStringLiteral("--name"), QStringLiteral("x"),
                              QStringLiteral("--parent"), QStringLiteral("250")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("at most 250 levels"), r.err.constData());
        QCOMPARE(ReadFileBytes(plan), before);
        QCOMPARE(Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("t"),
                      QStringLiteral("--category"), QStringLiteral("250"), QStringLiteral("--description"),
                      QStringLiteral("d")})
                     .exitCode,
                 0);
        QCOMPARE(TaskCount(plan), 1);
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(PlanCliSafetyTest)
#include "plan_cli_safety_test.moc"
