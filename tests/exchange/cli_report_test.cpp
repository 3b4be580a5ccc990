// zentora-cli report end to end: the file it writes, the period options and its failures.

#include "../support/cli_runner.h"
#include "../support/test_home.h"
#include "../support/test_main.h"
#include "report_fixture.h"
#include "report_html.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Runs zentora-cli through CliRunner and checks exit code, JSON answer, error text and the report
// file that results. One temporary folder serves as the user's home and also holds the plan and
// the outputs, so initTestCase must fill the paths before any other slot uses them. The periods
// and failures slots take their cases from the matching _data slots, while autoreports is one long
// sequence in which later runs depend on the last-run time stored by earlier ones.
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
        // The error cases return text that no expected value equals, so a missing or wrongly
        // encoded file fails the caller's comparison.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = f.readAll();
        if (!bytes.startsWith(QByteArray("\xFF\xFE", 2)))
            return QStringLiteral("<no byte order mark>");
        // Skips the two mark bytes and converts the remaining byte count to 16-bit units: a
        // 10-byte file gives (10 - 2) / 2 = 4 units.
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The home has to be redirected before the first CLI call, because autoreports later
        // places its definitions under data/Zentora in this folder and expects the program to find
        // them there.
        TestHome::UseAsHome(m_dir);
        m_plan = m_dir.filePath(QStringLiteral("plan.znt"));
        QVERIFY(ReportFixture::Write(m_plan));
        // Ends in a slash, so stylesheet names are appended to it directly.
        m_reports = qEnvironmentVariable("ZENTORA_BIN_DIR") + QStringLiteral("/Reports/");
    }

    void periods_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("from");
        // The totals fit together: the week from 9 March has 9.3 hours and the one from 2 March
        // has 1.0, hence 10.3 for the two-week range below.
        QTest::newRow("range") << QStringList{"--from", "2026-03-09", "--to", "2026-03-15"} << "9.3"
                               << "2026-03-09";
        QTest::newRow("two weeks") << QStringList{"--from", "2026-03-02", "--to", "2026-03-15"} << "10.3"
                                   << "2026-03-02";
        // At noon on Wednesday, Thursday's hour is still planned, not worked.
        QTest::newRow("this week") << QStringList{"--today", "2026-03-11"} << "8.3"
                                   << "2026-03-09";
        // 18 March is a Wednesday. Period 1 steps back one week to Monday 9 March, and period 2 in
        // the next row to 2 March.
        QTest::newRow("last week") << QStringList{"--today", "2026-03-18", "--period", "1"} << "9.3"
                                   << "2026-03-09";
        QTest::newRow("two weeks ago") << QStringList{"--today", "2026-03-18", "--period", "2"} << "1.0"
                                       << "2026-03-02";
        QTest::newRow("category") << QStringList{"--from", "2026-03-09", "--to", "2026-03-15", "--category", "2"}
                                  << "0.8"
                                  << "2026-03-09";
        // A reversed range is accepted rather than refused: the run exits with 0, keeps the given
        // start and reports 4.5 hours.
        QTest::newRow("end before start") << QStringList{"--from", "2026-03-09", "--to", "2026-03-01"} << "4.5"
                                          << "2026-03-09";
    }

    void periods()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, hours);
        QFETCH(QString, from);
        const QString output = Output(QStringLiteral("week.htm"));
        const CliRunner::Result r =
            CliRunner::Run(QStringList{"--json", "report", m_plan, m_reports + "time_sheet.xsl", output} + options);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The row without explicit dates shows here that the start was worked out as the Monday of
        // the week.
        QCOMPARE(r.json().toObject().value("from").toString(), from);
        QCOMPARE(r.json().toObject().value("output").toString(), output);
        QCOMPARE(ReportHtml::TextOfId(ReadReport(output), QStringLiteral("total-hours")), hours);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after "report"; PLAN, STYLESHEET and OUTPUT as %p %s %o
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 2 stands for arguments that don't fit together, and 1, in the last three rows,
        // for a file or folder that can't be used.
        QTest::newRow("from without to") << QStringList{"%p", "%s", "%o", "--from", "2026-03-09"} << 2 << "--to";
        QTest::newRow("range and period")
            << QStringList{"%p", "%s", "%o", "--from", "2026-03-09", "--to", "2026-03-10", "--period", "1"} << 2
            << "either";
        QTest::newRow("period out of range") << QStringList{"%p", "%s", "%o", "--period", "3"} << 2 << "--period";
        // Any text contains the empty string, so this row checks the exit code but not the
        // wording.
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
        // Removes what an earlier row may have left, so the final existence check speaks for this
        // run alone.
        QFile::remove(output);
        QStringList args{"report"};
        // Taken by value because replace() changes the string in place, and the fetched list
        // should stay as it is.
        for (QString a : arguments)
            args.append(a.replace("%p", m_plan)
                            .replace("%s", m_reports + "time_sheet.xsl")
                            .replace("%o", output)
                            .replace("%d", m_dir.path()));
        const CliRunner::Result r = CliRunner::Run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(output));
    }

    // Definitions written as the dialog writes them, then sent by the command line.
    void autoreports()
    {
        const QString out = m_dir.filePath(QStringLiteral("share"));
        // Only the first definition's folder is made. The second one points to its "missing"
        // subfolder, which makes its send fail later.
        QDir().mkpath(out);
        QDir().mkpath(m_dir.filePath(QStringLiteral("data/Zentora")));
        QFile file(m_dir.filePath(QStringLiteral("data/Zentora/AutoReports.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two-argument arg() fills both %1 places and both %2 places in one pass. The &lt; and
        // &gt; entities become angle brackets once the XML is parsed, giving the placeholders
        // <name>, <project> and <date>.
        file.write(
            QStringLiteral(
                "<AUTOREPORTS>"
                "<AR FILEPATTERN=\"&lt;name&gt; of &lt;project&gt; &lt;date&gt;.htm\" TPATH=\"%1weekly_status.xsl\""
                " CATEGORY=\"1\" ARPERIOD=\"1\" SCHEDULETIME=\"09:30\" SCHEDULETYPE=\"1\" SCHEDULEDAY=\"0\""
                " SENDTYPE=\"0\" DESTINATIONURL=\"%2\"/>"
                "<AR FILEPATTERN=\"x.htm\" TPATH=\"%1time_sheet.xsl\" SCHEDULETYPE=\"0\" SENDTYPE=\"0\""
                " DESTINATIONURL=\"%2/missing\"/>"
                "</AUTOREPORTS>")
                .arg(m_reports, out)
                .toUtf8());
        // Closing flushes the buffered bytes, so the definitions are complete on disk before the
        // CLI reads them.
        file.close();

        CliRunner::Result r = CliRunner::Run({"--json", "autoreports", "list"});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray list = r.json().toArray();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toObject().value("templateName").toString(), QStringLiteral("Weekly status"));
        QCOMPARE(list.at(0).toObject().value("schedule").toString(), QStringLiteral("Every day at 09:30"));
        QCOMPARE(list.at(1).toObject().value("destination").toString(), QStringLiteral("File:") + out + "/missing");

        // 09:30 has passed and the daily report has no earlier run, so it is due. The second
        // definition, with SCHEDULETYPE 0, isn't sent.
        r = CliRunner::Run({"--now", "2026-03-18 10:00", "--json", "autoreports", "run-due", m_plan});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toArray().size(), 1);
        // The date in the name comes from --now and not from the real clock, which keeps the
        // expected path fixed.
        const QString sent = out + QStringLiteral("/Weekly status of Website 2026-03-18.htm");
        QCOMPARE(r.json().toArray().at(0).toObject().value("target").toString(), sent);
        // Equals last week's 9.3 hours less the 0.8 that periods_data expects for category 2.
        QCOMPARE(ReportHtml::TextOfId(ReadReport(sent), QStringLiteral("total-hours")), QStringLiteral("8.5"));

        // Later on the same day nothing is due, since the 10:00 run already covered that day's
        // 09:30.
        r = CliRunner::Run({"--now", "2026-03-18 16:00", "--json", "autoreports", "run-due", m_plan});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().toArray().size(), 0);
        // The scheduled minute itself counts as due, so 09:30 exactly sends the next day's report.
        r = CliRunner::Run({"--now", "2026-03-19 09:30", "--json", "autoreports", "run-due", m_plan});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.json().toArray().size(), 1);
        QVERIFY(QFile::exists(out + QStringLiteral("/Weekly status of Website 2026-03-19.htm")));
        r = CliRunner::Run({"--json", "autoreports", "list"});
        QCOMPARE(r.json().toArray().at(0).toObject().value("lastRun").toString(), QStringLiteral("2026-03-19 09:30"));

        // Sent on request whatever the schedule; a failed send says why.
        r = CliRunner::Run({"autoreports", "run", "2", m_plan});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("does not exist"), r.err.constData());
        // Definitions are numbered from 1, so with two of them 3 is the first number out of range.
        r = CliRunner::Run({"autoreports", "run", "3", m_plan});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("2 are defined"), r.err.constData());
        r = CliRunner::Run({"autoreports", "send", m_plan});
        QCOMPARE(r.exitCode, 2);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
ZENTORA_TEST_GUILESS_MAIN(CliReportTest)
#include "cli_report_test.moc"
