// zentora-cli end to end where a plan could be lost: a full disk, parallel writers, a plan that
// someone else is changing, files that are not plans and ID counters at their end.

#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/small_file_system.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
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
        QTest::newRow("nested too deep") << QByteArray("<ROOT>").append(QByteArray("<CATEGORY>").repeated(300))
                                         << "its elements are nested deeper than any plan can be";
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

    // Runs that must fail and leave the plan byte for byte as it was: an export or report onto the
    // plan itself (also through a link), and any change of a plan the user made read-only.
    void refusedRunsLeaveThePlan_data()
    {
        QTest::addColumn<QStringList>("args"); // PLAN and LINK stand for the plan and a link to it
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expected");
        QTest::newRow("export onto the plan")
            << QStringList{"export", "PLAN", "1", "PLAN"} << false << "is the plan itself";
        QTest::newRow("export onto a link to it")
            << QStringList{"export", "PLAN", "1", "LINK"} << false << "is the plan itself";
        QTest::newRow("report onto the plan")
            << QStringList{"report", "PLAN", "STYLE", "PLAN"} << false << "is the plan itself";
        QTest::newRow("add-task, read-only")
            << QStringList{"add-task", "PLAN", "--name", "x"} << true << "is read-only.";
    }
    void refusedRunsLeaveThePlan()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, readOnly);
        QFETCH(QString, expected);
        const QString plan = m_dir.filePath(QStringLiteral("own.znt"));
        const QString link = m_dir.filePath(QStringLiteral("own-link.znt"));
        const QString style = m_dir.filePath(QStringLiteral("style.xsl"));
        QFile::remove(plan);
        QFile::remove(link);
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        QCOMPARE(Cli({QStringLiteral("add-category"), plan, QStringLiteral("--name"), QStringLiteral("c")}).exitCode,
                 0);
        QCOMPARE(Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QStringLiteral("t"),
                      QStringLiteral("--category"), QStringLiteral("1")})
                     .exitCode,
                 0);
        QVERIFY(QFile::link(plan, link));
        WriteBytes(style, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:template match=\"/\">r</xsl:template></xsl:stylesheet>");
        if (readOnly)
            QVERIFY(QFile::setPermissions(plan, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = ReadFileBytes(plan);
        for (QString &a : args)
            a = a == QLatin1String("PLAN")    ? plan
                : a == QLatin1String("LINK")  ? link
                : a == QLatin1String("STYLE") ? style
                                              : a;
        const Result r = Cli(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(expected), r.err.constData());
        QCOMPARE(ReadFileBytes(plan), before);
        QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Output that cannot be written is a failed run, not a cut-off list with exit status 0.
    void outputThatIsNotWrittenFails()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        const QString plan = m_dir.filePath(QStringLiteral("output.znt"));
        QFile::remove(plan);
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Cli({QStringLiteral("add-task"), plan, QStringLiteral("--name"), QString(3000, u'n')}).exitCode,
                     0);
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(qEnvironmentVariable("ZENTORA_CLI"), {QStringLiteral("--json"), QStringLiteral("tasks"), plan});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains("the output could not be written: No space left on device"), "");
    }

    // A control character in a text option is stored as a space, so the plan stays readable; a plan
    // an earlier version damaged is refused with where, and check --strict names every one.
    void controlCharactersNeverDamageThePlan()
    {
        const QString plan = m_dir.filePath(QStringLiteral("control.znt"));
        QFile::remove(plan);
        QCOMPARE(Cli({QStringLiteral("new"), plan}).exitCode, 0);
        const QString bad = QStringLiteral("Notes: \x1b[1mx\x1b[0m\x0b");
        Result r = Cli(
            {QStringLiteral("add-task"), plan, QStringLiteral("--name"), bad, QStringLiteral("--description"), bad});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(TaskCount(plan), 1);
        QVERIFY(ReadFileBytes(plan).contains("Notes:  [1mx [0m "));

        const QString damaged = m_dir.filePath(QStringLiteral("damaged.znt"));
        const QByteArray bytes =
            "<ROOT>\n<TASK ID=\"2001\" NAME=\"a\x1b b\"/>\n<TASK ID=\"2002\" NAME=\"c&#x0B;d\"/></ROOT>";
        WriteBytes(damaged, bytes);
        r = Cli({QStringLiteral("add-task"), damaged, QStringLiteral("--name"), QStringLiteral("x")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("U+001B in TASK 2001 (line 2)"), r.err.constData());
        r = Cli({QStringLiteral("check"), damaged, QStringLiteral("--strict")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains("U+001B in TASK 2001 (line 2)") && r.out.contains("U+000B in TASK 2002 (line 3)"),
                 r.out.constData());
        QCOMPARE(ReadFileBytes(damaged), bytes);
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
};

ZENTORA_TEST_GUILESS_MAIN(PlanCliSafetyTest)
#include "plan_cli_safety_test.moc"
