// zentora-cli report end to end: the file it writes, the period options and its failures.

#include "report_fixture.h"
#include "report_html.h"
#include "../support/cli_runner.h"
#include "../support/test_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class CliReportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_plan;
    QString m_reports;

    QString Output(const QString &name) const { return m_dir.filePath(name); }
    static QString ReadReport(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = f.readAll();
        if (!bytes.startsWith(QByteArray("\xFF\xFE", 2)))
            return QStringLiteral("<no byte order mark>");
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestHome::UseAsHome(m_dir);
        m_plan = m_dir.filePath(QStringLiteral("plan.znt"));
        QVERIFY(ReportFixture::Write(m_plan));
        m_reports = qEnvironmentVariable("ZENTORA_BIN_DIR") + QStringLiteral("/Reports/");
    }

    void periods_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("from");
        QTest::newRow("range") << QStringList{"--from", "2026-03-09", "--to", "2026-03-15"} << "9.3" << "2026-03-09";
        QTest::newRow("two weeks") << QStringList{"--from", "2026-03-02", "--to", "2026-03-15"} << "10.3" << "2026-03-02";
        QTest::newRow("this week") << QStringList{"--today", "2026-03-11"} << "9.3" << "2026-03-09";
        QTest::newRow("last week") << QStringList{"--today", "2026-03-18", "--period", "1"} << "9.3" << "2026-03-09";
        QTest::newRow("two weeks ago") << QStringList{"--today", "2026-03-18", "--period", "2"} << "1.0" << "2026-03-02";
        QTest::newRow("category")
            << QStringList{"--from", "2026-03-09", "--to", "2026-03-15", "--category", "2"} << "0.8" << "2026-03-09";
        QTest::newRow("end before start") << QStringList{"--from", "2026-03-09", "--to", "2026-03-01"} << "4.5" << "2026-03-09";
    }

    void periods()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, hours);
        QFETCH(QString, from);
        const QString output = Output(QStringLiteral("week.htm"));
        const CliRunner::Result r = CliRunner::Run(QStringList{"--json", "report", m_plan, m_reports + "time_sheet.xsl", output} + options);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toObject().value("from").toString(), from);
        QCOMPARE(r.json().toObject().value("output").toString(), output);
        QCOMPARE(ReportHtml::TextOfId(ReadReport(output), QStringLiteral("total-hours")), hours);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after "report"; PLAN, STYLESHEET and OUTPUT as %p %s %o
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("from without to") << QStringList{"%p", "%s", "%o", "--from", "2026-03-09"} << 2 << "--to";
        QTest::newRow("range and period") << QStringList{"%p", "%s", "%o", "--from", "2026-03-09", "--to", "2026-03-10", "--period", "1"} << 2 << "either";
        QTest::newRow("period out of range") << QStringList{"%p", "%s", "%o", "--period", "3"} << 2 << "--period";
        QTest::newRow("missing output") << QStringList{"%p", "%s"} << 2 << "";
        QTest::newRow("missing stylesheet") << QStringList{"%p", "%d/none.xsl", "%o"} << 1 << "none.xsl";
        QTest::newRow("missing plan") << QStringList{"%d/none.znt", "%s", "%o"} << 1 << "none.znt";
        QTest::newRow("output folder missing") << QStringList{"%p", "%s", "%d/no/dir/out.htm"} << 1 << "out.htm";
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString output = Output(QStringLiteral("failed.htm"));
        QFile::remove(output);
        QStringList args{"report"};
        for (QString a : arguments)
            args.append(a.replace("%p", m_plan).replace("%s", m_reports + "time_sheet.xsl").replace("%o", output).replace("%d", m_dir.path()));
        const CliRunner::Result r = CliRunner::Run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(output));
    }
};

QTEST_GUILESS_MAIN(CliReportTest)
#include "cli_report_test.moc"
