// Automated report definitions: the stored file, target names, delivery settings, schedules and
// sends on worker threads.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/auto_report_manager.h"
#include "exchange/target_pattern.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <unistd.h>

namespace {

// Opening for writing truncates, so a file left by an earlier test is replaced as a whole. A
// failure ends the run through qFatal, because QVERIFY returns without a value and cannot be used
// in a function that returns a QString. The path is returned so that a call can stand directly
// where the file's name is needed.
QString WriteText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(text);
    return path;
}

// Gives a local date and time in the number form that SetLastRun takes and LastRun returns.
double Moment(const QDate &d, int hour, int minute)
{
    return MakeDateTime(d.year(), d.month(), d.day(), hour, minute).value();
}

} // namespace

// The tests share one definition file, one plan and the pinned clock. A test that checks loaded
// definitions therefore writes or removes the file first instead of relying on what an earlier
// test left.
class AutoReportsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // Written once in initTestCase and read by many tests, so it must outlive each delivery: tests
    // hand it to SetSource with false, which leaves the file to them.
    QString m_plan;

    QString FilePath() const { return m_home.filePath(QStringLiteral("AutoReports.xml")); }
    // The title of this template, "Weekly status", is what <name> becomes in the file names the
    // tests expect.
    static QString Weekly() { return ProgramFolderFile(QStringLiteral("Reports/weekly_status.xsl")); }

    // A definition that CanSend accepts. The schedule and the period keep their defaults (manual,
    // this week) and no source is set, so a test that delivers must add one.
    AutoReport Definition(const QString &folder) const
    {
        AutoReport r;
        r.SetTemplatePath(Weekly());
        r.SetCategoryId(1);
        r.SetFilePattern(TargetPattern::DefaultPattern());
        // The send type goes before the destination: changing the type clears the destination, as
        // destinations() shows.
        r.SetSendType(ConnectionSettings::FileShare);
        r.SetDestination(folder);
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        // Fixed here so that the expected texts and week limits do not depend on defaults. The
        // expected times read like "13:05", and the expected weeks start on a Monday, such as
        // 2026-03-16.
        OptionsSettings::SetTimeFormat(1);
        OptionsSettings::SetStartOfWeek(2);
        m_plan = m_home.filePath(QStringLiteral("plan.znt"));
        QVERIFY(ReportFixture::Write(m_plan));
    }

    // Runs before each test and each data row, so a test that moves the clock does not affect the
    // next one. Wednesday 2026-03-18 at 10:00 is the "now" behind the expected dates.
    void init() { Clock::pin(QDateTime(QDate(2026, 3, 18), QTime(10, 0))); }

    void emptyDefinitionReadsAsDefaults()
    {
        WriteText(FilePath(), "<AUTOREPORTS><AR/></AUTOREPORTS>");
        AutoReportsVector list(FilePath());
        list.Load();
        // An element without attributes still counts as a definition; its fields fall back to
        // empty, zero or the first choice.
        QCOMPARE(list.Count(), 1);
        const AutoReport &r = list.At(0);
        QCOMPARE(r.TemplatePath(), QString());
        QCOMPARE(r.FilePattern(), QString());
        QCOMPARE(r.CategoryId(), 0);
        QCOMPARE(r.Period(), 0);
        QCOMPARE(r.ScheduleType(), int(AutoReport::Manually));
        QCOMPARE(r.ScheduleText(), QStringLiteral("Manually"));
        QCOMPARE(r.GetSendType(), int(ConnectionSettings::FileShare));
        QCOMPARE(r.Destination(), QString());
        QCOMPARE(r.LastRun(), 0.0);
    }

    void missingOrBrokenFileGivesNoDefinitions_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not well-formed") << QByteArray("<AUTOREPORTS><AR>");
    }

    void missingOrBrokenFileGivesNoDefinitions()
    {
        QFETCH(QByteArray, content);
        // The file of an earlier test may still be there, and the "missing" row needs it gone.
        QFile::remove(FilePath());
        if (!content.isEmpty())
            WriteText(FilePath(), content);
        AutoReportsVector list(FilePath());
        // The entry added before Load shows that a failed load also empties the list: without
        // that, Count would be 1 here.
        list.Add(AutoReport());
        list.Load();
        QCOMPARE(list.Count(), 0);
    }

    // Every field comes back as written, the removed definition stays out, and the schedule time is
    // written as HH:MM.
    void roundTrip()
    {
        AutoReportsVector list(FilePath());
        AutoReport a = Definition(QStringLiteral("/srv/reports"));
        a.SetPeriod(2);
        a.SetScheduleType(AutoReport::Weekly);
        a.SetScheduleDay(3);
        a.SetScheduleTime(ParseTypedTime(QStringLiteral("13:05")));
        a.SetLastRun(Moment(QDate(2026, 3, 11), 13, 5));
        // Marked as removed but still added to the list, so it is Save that has to leave it out:
        // three go in and two elements are written.
        AutoReport removed;
        removed.SetRemoved(true);
        AutoReport b;
        b.SetSendType(ConnectionSettings::Email);
        // The characters & < > have a meaning in XML, so this name only survives if it is escaped
        // on writing and restored on reading.
        b.SetFilePattern(QStringLiteral("plain & <simple>.htm"));
        list.Add(a);
        list.Add(removed);
        list.Add(b);
        list.Save();

        QFile f(FilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QCOMPARE(text.count("<AR "), 2);
        QVERIFY(text.contains("SCHEDULETIME=\"13:05\""));
        QVERIFY(text.contains("LASTRUN=\"2026-03-11 13:05\""));
        // The order of the attributes is part of the file format and is not alphabetical: SENDTYPE
        // stands before DESTINATIONURL.
        QVERIFY(text.indexOf("FILEPATTERN") < text.indexOf("TPATH"));
        QVERIFY(text.indexOf("SENDTYPE") < text.indexOf("DESTINATIONURL"));

        // A second list on the same path has nothing in memory from the first, so what it returns
        // must come from the file.
        AutoReportsVector back(FilePath());
        back.Load();
        QCOMPARE(back.Count(), 2);
        const AutoReport &r = back.At(0);
        QCOMPARE(r.TemplatePath(), Weekly());
        QCOMPARE(r.FilePattern(), TargetPattern::DefaultPattern());
        QCOMPARE(r.CategoryId(), 1);
        QCOMPARE(r.Period(), 2);
        QCOMPARE(r.ScheduleType(), int(AutoReport::Weekly));
        QCOMPARE(r.ScheduleDay(), 3);
        // Compared as text because the file keeps the time only as HH:MM.
        QCOMPARE(FormatTimeText(DateValue(r.ScheduleTime())), QStringLiteral("13:05"));
        QCOMPARE(r.Destination(), QStringLiteral("/srv/reports"));
        QCOMPARE(r.LastRun(), Moment(QDate(2026, 3, 11), 13, 5));
        // Day 3 is Wednesday, the same numbering that the rows of due_data use.
        QCOMPARE(r.ScheduleText(), QStringLiteral("Every Wednesday at 13:05"));
        QCOMPARE(back.At(1).GetSendType(), int(ConnectionSettings::Email));
        QCOMPARE(back.At(1).FilePattern(), QStringLiteral("plain & <simple>.htm"));
    }

    void periods_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("start");
        QTest::newRow("this week") << 0 << QDate(2026, 3, 16);
        QTest::newRow("last week") << 1 << QDate(2026, 3, 9);
        QTest::newRow("two weeks ago") << 2 << QDate(2026, 3, 2);
        // A period outside the known choices is not an error and falls back to the current week.
        QTest::newRow("out of range is this week") << 5 << QDate(2026, 3, 16);
    }

    void periods()
    {
        QFETCH(int, period);
        QFETCH(QDate, start);
        AutoReport r;
        r.SetPeriod(period);
        // Counted from the pinned Wednesday 2026-03-18: period 0 starts on Monday the 16th, and
        // period 1 seven days earlier, on the 9th. The end is the last day of the week and not the
        // start of the next, so for period 0 it is 16 + 6, the 22nd.
        QCOMPARE(r.PeriodStart(), DateValue::fromQDate(start).value());
        QCOMPARE(r.PeriodEnd(), r.PeriodStart() + 6);
    }

    void targetNames_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << TargetPattern::DefaultPattern() << "Weekly status of Website since 2006-03-13.htm";
        QTest::newRow("no placeholders") << "report.htm"
                                         << "report.htm";
        // Each occurrence is replaced, not just the first, and the text between placeholders
        // stays. <start> and <end> come from SetPeriod, while <date> and <time> come from the
        // pinned clock.
        QTest::newRow("every placeholder twice")
            << "<name>-<name> <project> <start>..<end> <date> <time> <start>"
            << "Weekly status-Weekly status Website 2006-03-13..2006-03-19 2026-03-18 10:00 2006-03-13";
        // An empty pattern gives an empty name; the default pattern does not step in.
        QTest::newRow("empty") << ""
                               << "";
    }

    void targetNames()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        TargetPattern target(pattern);
        target.SetName(QStringLiteral("Weekly status"));
        target.SetProject(QStringLiteral("Website"));
        // A period in 2006, twenty years before the pinned clock, makes a mix-up of <start> and
        // <date> visible in the result.
        target.SetPeriod(DateValue::fromQDate(QDate(2006, 3, 13)).value(),
                         DateValue::fromQDate(QDate(2006, 3, 19)).value());
        QCOMPARE(target.Expand(), expected);
    }

    void definitionTargetUsesTemplateTitleAndCategory()
    {
        AutoReport r = Definition(QStringLiteral("/srv"));
        r.SetPeriod(1);
        DataManager plan;
        plan.Load(m_plan);
        // Looks up category 1 in the plan and keeps its name, which TargetFileName then uses for
        // <project>. Period 1 counted from 2026-03-18 gives the start date 2026-03-09.
        r.FillCategory(plan);
        QCOMPARE(r.TargetFileName(), QStringLiteral("Weekly status of Website since 2026-03-09.htm"));
        // With an id the plan does not know, FillCategory must clear the name found before, or the
        // report would carry "Website" for another category.
        r.SetCategoryId(99);
        r.FillCategory(plan);
        QCOMPARE(r.CategoryName(), QString());
    }

    void destinations()
    {
        AutoReport r = Definition(QStringLiteral("/srv/out"));
        QCOMPARE(r.DestinationDisplay(), QStringLiteral("File:/srv/out"));
        QVERIFY(r.CanSend());
        // A folder makes no sense as an FTP address, so a change of type drops the destination,
        // and the definition can no longer be sent.
        r.SetSendType(ConnectionSettings::Ftp);
        QCOMPARE(r.Destination(), QString());
        QCOMPARE(r.DestinationDisplay(), QString());
        QVERIFY(!r.CanSend());
        // Going back to the first type does not bring the old folder back; it has to be set again.
        r.SetSendType(ConnectionSettings::FileShare);
        QVERIFY(!r.CanSend());
        r.SetDestination(QStringLiteral("/srv/out"));
        // The destination is valid again at this point, so the refusal comes from the empty file
        // pattern alone.
        r.SetFilePattern(QString());
        QVERIFY(!r.CanSend());
        QCOMPARE(ConnectionSettings::SchemePrefix(3), QStringLiteral("mailto:"));
        // A type outside the known range gives an empty prefix.
        QCOMPARE(ConnectionSettings::SchemePrefix(7), QString());
    }

    void copiesLeaveTheSourceWithItsOwner()
    {
        const QString source = WriteText(m_home.filePath(QStringLiteral("copy.znt")), ReportFixture::PlanXml());
        {
            AutoReport owner = Definition(QStringLiteral("/srv"));
            // With true the definition owns the file and deletes it when it is destroyed.
            owner.SetSource(source, true);
            {
                // A copy takes the settings but not the source. If it took the path and the
                // ownership too, the end of this inner block would delete the file while the owner
                // still needs it.
                AutoReport copy(owner);
                QCOMPARE(copy.SourcePath(), QString());
                QCOMPARE(copy.FilePattern(), owner.FilePattern());
            }
            QVERIFY(QFile::exists(source));
        }
        QVERIFY(!QFile::exists(source));
    }

    // The schedule time is 09:30 in all rows. A report is due when a scheduled moment has passed
    // since its last run, which the rows check on both sides of that moment.
    void due_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDateTime>("lastRun"); // invalid: never ran
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDateTime never;
        // 2026-03-18 is a Wednesday (3).
        QTest::newRow("manual never") << 0 << 0 << never << QDateTime(QDate(2026, 3, 18), QTime(10, 0)) << false;
        QTest::newRow("daily never ran") << 1 << 0 << never << QDateTime(QDate(2026, 3, 18), QTime(10, 0)) << true;
        QTest::newRow("daily ran today") << 1 << 0 << QDateTime(QDate(2026, 3, 18), QTime(9, 31))
                                         << QDateTime(QDate(2026, 3, 18), QTime(23, 0)) << false;
        QTest::newRow("daily before its time") << 1 << 0 << QDateTime(QDate(2026, 3, 17), QTime(9, 40))
                                               << QDateTime(QDate(2026, 3, 18), QTime(9, 29)) << false;
        // The scheduled minute itself counts as reached: due at 09:30, but not at 09:29 in the row
        // above.
        QTest::newRow("daily at its time") << 1 << 0 << QDateTime(QDate(2026, 3, 17), QTime(9, 40))
                                           << QDateTime(QDate(2026, 3, 18), QTime(9, 30)) << true;
        // Today's 09:30 is still ahead at 08:00, but the moments from 2 to 17 March passed without
        // a run, so the report is due at once instead of waiting for today's time.
        QTest::newRow("daily missed days") << 1 << 0 << QDateTime(QDate(2026, 3, 1), QTime(9, 40))
                                           << QDateTime(QDate(2026, 3, 18), QTime(8, 0)) << true;
        // The last run falls exactly on Monday's scheduled moment, 2026-03-16 at 09:30, and counts
        // as having served it.
        QTest::newRow("weekly ran this week") << 2 << 1 << QDateTime(QDate(2026, 3, 16), QTime(9, 30))
                                              << QDateTime(QDate(2026, 3, 18), QTime(10, 0)) << false;
        QTest::newRow("weekly last week") << 2 << 1 << QDateTime(QDate(2026, 3, 9), QTime(9, 30))
                                          << QDateTime(QDate(2026, 3, 18), QTime(10, 0)) << true;
        // At 09:00 on Wednesday the latest scheduled moment is still the one of 11 March, which
        // the last run has covered. Half an hour later, in the next row, the new one is reached.
        QTest::newRow("weekly today later") << 2 << 3 << QDateTime(QDate(2026, 3, 11), QTime(9, 30))
                                            << QDateTime(QDate(2026, 3, 18), QTime(9, 0)) << false;
        QTest::newRow("weekly today past") << 2 << 3 << QDateTime(QDate(2026, 3, 11), QTime(9, 30))
                                           << QDateTime(QDate(2026, 3, 18), QTime(9, 30)) << true;
    }

    void due()
    {
        QFETCH(int, type);
        QFETCH(int, day);
        QFETCH(QDateTime, lastRun);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        AutoReport r;
        r.SetScheduleType(type);
        r.SetScheduleDay(day);
        r.SetScheduleTime(ParseTypedTime(QStringLiteral("09:30")));
        // For an invalid date the last run is left untouched at 0.0, which stands for "never ran".
        if (lastRun.isValid())
            r.SetLastRun(DateValue::fromQDateTime(lastRun).value());
        QCOMPARE(r.IsDue(DateValue::fromQDateTime(now).value()), due);
    }

    void deliverFailures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("templatePath");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder") << "" << Weekly() << "destination folder";
        QTest::newRow("missing folder") << "missing" << Weekly() << "does not exist";
        // Here the folder exists, so the template is the only thing that can fail, and the message
        // has to name it.
        QTest::newRow("missing template") << "out"
                                          << "nothing.xsl"
                                          << "nothing.xsl";
    }

    void deliverFailures()
    {
        QFETCH(QString, folder);
        QFETCH(QString, templatePath);
        QFETCH(QString, message);
        QDir(m_home.path()).mkpath(QStringLiteral("out"));
        // The empty folder is passed on as it is: filePath with an empty name would give the home
        // folder, which exists, and the "no folder" row would test something else.
        AutoReport r = Definition(folder.isEmpty() ? QString() : m_home.filePath(folder));
        // Weekly() is a full path and contains a slash; a bare name is placed in the home folder,
        // where no such template exists.
        r.SetTemplatePath(templatePath.contains(u'/') ? templatePath : m_home.filePath(templatePath));
        r.SetSource(m_plan, false);
        const SendResult result = DeliverReport(r);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
    }

    void deliverWithoutWriteAccess()
    {
        // Permission bits do not hold root back, so the delivery would succeed and the test would
        // fail for no reason.
        if (geteuid() == 0)
            QSKIP("root may write anywhere");
        const QString folder = m_home.filePath(QStringLiteral("locked"));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        AutoReport r = Definition(folder);
        r.SetSource(m_plan, false);
        const SendResult result = DeliverReport(r);
        // Write access is restored before the checks, because a failing check leaves the function
        // at once and would leave the folder locked.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(QStringLiteral("write access")), qPrintable(result.message));
    }

    // Names from the plan stay one file name inside the destination.
    void targetStaysInItsFolder()
    {
        const QString folder = m_home.filePath(QStringLiteral("flat"));
        QDir().mkpath(folder);
        AutoReport r = Definition(folder);
        r.SetFilePattern(QStringLiteral("../<name>/x.htm"));
        r.SetSource(m_plan, false);
        const SendResult result = DeliverReport(r);
        QVERIFY2(result.ok, qPrintable(result.message));
        // Each slash of the expanded pattern becomes a hyphen: "../<name>/x.htm" turns into the
        // single name "..-Weekly status-x.htm". The leading dots are then just characters and no
        // longer lead out of the folder.
        QCOMPARE(result.target, folder + QStringLiteral("/..-Weekly status-x.htm"));
        QVERIFY(QFile::exists(result.target));
    }

    // Sends with the same target name at the same time each deliver their own report.
    void concurrentSendsKeepApart()
    {
        AutoReportManager manager(FilePath());
        // Atomic because the callbacks of several sends may count at the same time.
        std::atomic<int> sent{0};
        QStringList folders;
        for (int i = 0; i < 6; ++i) {
            const QString folder = m_home.filePath(QStringLiteral("share%1").arg(i));
            QDir().mkpath(folder);
            folders.append(folder);
            AutoReport r = Definition(folder);
            // Even numbers report on Website and odd ones on Backoffice, so a report that ends up
            // in another send's folder shows in its text.
            r.SetCategoryId(i % 2 ? 2 : 1);
            // The folders differ but the name is the same, so an intermediate file named after the
            // target would be shared by all six sends.
            r.SetFilePattern(QStringLiteral("same.htm"));
            // Each send gets a plan copy of its own and, through the true below, also the duty to
            // delete it.
            const QString source =
                WriteText(m_home.filePath(QStringLiteral("source%1.znt").arg(i)), ReportFixture::PlanXml());
            manager.Send(r, source, true, [&sent](const SendResult &result) {
                if (result.ok)
                    ++sent;
            });
        }
        // Must come before the checks and before this function ends: the callbacks hold a
        // reference to the local counter, and the files are complete only once the sends are done.
        manager.WaitForSends();
        QCOMPARE(sent.load(), 6);
        for (int i = 0; i < 6; ++i) {
            QFile f(folders.at(i) + QStringLiteral("/same.htm"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // The report is UTF-16: the first two bytes, the byte order mark, are skipped, and the
            // remaining byte count is halved to get the number of 16-bit units.
            const QString text =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
            QVERIFY(text.contains(i % 2 ? QStringLiteral("Backoffice") : QStringLiteral("Website")));
            // The copy handed over with the send is gone once the send is finished.
            QVERIFY(!QFile::exists(m_home.filePath(QStringLiteral("source%1.znt").arg(i))));
        }
    }

    void runDueSendsOncePerScheduledTime()
    {
        const QString folder = m_home.filePath(QStringLiteral("due"));
        // The file lists below are compared as a whole, so nothing may be left in the folder.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        AutoReportsVector list(FilePath());
        AutoReport daily = Definition(folder);
        daily.SetScheduleType(AutoReport::Daily);
        daily.SetScheduleTime(ParseTypedTime(QStringLiteral("09:30")));
        // The date in the name gives each day its own file, so the folder listing shows on which
        // days a report was sent.
        daily.SetFilePattern(QStringLiteral("daily <date>.htm"));
        // Keeps the manual schedule and is never due; if it were sent too, the first run would
        // return 2.
        AutoReport manual = Definition(folder);
        list.Add(daily);
        list.Add(manual);
        list.Save();

        // The clock is what zentora-cli --now sets: the moment of the run and the <date> of the name.
        auto run = [&](const QDateTime &now) {
            Clock::pin(now);
            // Each run loads the list again, as a new process would. The second run can only stay
            // quiet if RunDueReports has stored the time of the first one in the file.
            AutoReportsVector reports(FilePath());
            reports.Load();
            return RunDueReports(reports, m_plan, Now().value()).size();
        };
        const QDateTime first(QDate(2026, 3, 18), QTime(10, 0));
        QCOMPARE(run(first), 1);
        // At 11:00 the 09:30 moment of this day is already served by the run at 10:00; the next
        // one comes on the following day.
        QCOMPARE(run(first.addSecs(3600)), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"daily 2026-03-18.htm"});
        QCOMPARE(run(first.addDays(1)), 1);
        QCOMPARE(run(first.addDays(1).addSecs(60)), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"daily 2026-03-18.htm", "daily 2026-03-19.htm"}));
    }

    void theProgramsTimerSendsWhatIsDueOnce()
    {
        const QString folder = m_home.filePath(QStringLiteral("timer"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        {
            AutoReportsVector list(FilePath());
            AutoReport daily = Definition(folder);
            daily.SetScheduleType(AutoReport::Daily);
            daily.SetScheduleTime(ParseTypedTime(QStringLiteral("09:30")));
            daily.SetFilePattern(QStringLiteral("timer <date>.htm"));
            list.Add(daily);
            list.Save();
        }
        AutoReportManager manager(FilePath());
        int asked = 0;
        // Counts how often the manager asks for a plan, since providing one costs a copy in the
        // real program.
        const auto source = [&] {
            ++asked;
            return m_plan;
        };
        const QDateTime morning(QDate(2026, 3, 18), QTime(10, 0));
        Clock::pin(morning);
        QCOMPARE(manager.OnTimer(source, Now().value()).size(), 1);
        QCOMPARE(asked, 1);
        QVERIFY(manager.OnTimer(source, Now().value()).isEmpty());
        QCOMPARE(asked, 1); // nothing due: no copy of the plan is made

        // The next day zentora-cli's run-due sends first: the program reads the stored list again
        // and does not send the same report a second time.
        Clock::pin(morning.addDays(1));
        {
            // This list stands for the other process: it shares nothing with the manager except
            // the file, where its run leaves the new last-run time.
            AutoReportsVector reports(FilePath());
            reports.Load();
            QCOMPARE(RunDueReports(reports, m_plan, Now().value()).size(), 1);
        }
        // If the manager relied on the list it had in memory, the last run would still be that of
        // 18 March and the report would go out twice.
        QVERIFY(manager.OnTimer(source, Now().value()).isEmpty());
        QCOMPARE(asked, 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"timer 2026-03-18.htm", "timer 2026-03-19.htm"}));
    }
};

ZENTORA_TEST_GUILESS_MAIN(AutoReportsTest)
#include "auto_reports_test.moc"
