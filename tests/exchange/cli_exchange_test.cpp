// zentora-cli export and import end to end, with the shipped conversion scripts: each export read by
// another program's parser, export and import round trips, every sample file other programs wrote,
// and a failing script that leaves the plan as it was.

#include "../support/cli_runner.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Names with separators, quotes, line breaks and a long non-ASCII text, so that quoting, escaping
// and folding all have work to do.
const char kPlan[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ROOT>
  <CATEGORY ID="1" NAME="Work, &quot;main&quot;" STATUS="0" DEADLINE="2026-12-31">
    <DESCRIPTION/>
    <TASK ID="1" NAME="Write report; draft, v2" STATUS="1" IMPORTANCE="0" DEADLINE="2026-12-20" ESTIMATION="3.5" ORIGINALESTIMATION="2.0"><DESCRIPTION>Line one
Line "two", with comma\ and backslash</DESCRIPTION></TASK>
    <CATEGORY ID="2" NAME="Sub" STATUS="0" DEADLINE="2026-12-31">
      <DESCRIPTION/>
      <TASK ID="2" NAME="Überprüfung der größeren Änderungen am Jahresplan für das nächste Geschäftsjahr — Teil zwei" STATUS="2" IMPORTANCE="2" DEADLINE="2026-12-19" ESTIMATION="1.0"><DESCRIPTION/></TASK>
    </CATEGORY>
    <TASK ID="3" NAME="Plain" STATUS="0" IMPORTANCE="1" DEADLINE="2026-12-22" ESTIMATION="0.0"><DESCRIPTION/></TASK>
  </CATEGORY>
  <CATEGORY ID="3" NAME="Other" STATUS="0" DEADLINE="2026-12-31"><DESCRIPTION/></CATEGORY>
  <DAILY>
    <DAY DATE="2026-12-18">
      <PLANENTRY ID="1" TASKID="1" STARTTIME="09:00" ENDTIME="10:30" FIXEDTIME="1"><DESCRIPTION>first part</DESCRIPTION></PLANENTRY>
      <PLANENTRY ID="2" TASKID="2" STARTTIME="11:00" ENDTIME="12:00" FIXEDTIME="0"><DESCRIPTION/></PLANENTRY>
    </DAY>
  </DAILY>
</ROOT>
)";

// A file that can't be opened reads as empty bytes, the same as an empty file. Callers that must
// tell the two apart check the path or the exit code first, as the export tests do with isEmpty on
// the returned path.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so a name used by several tests, such as input.txt, starts over each time.
// The file is closed when f leaves scope, so the bytes are on disk before the caller starts the
// program. A failing QVERIFY marks the test as failed but returns from this helper only; the
// caller goes on.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString Shipped(const QString &set, const QString &name)
{
    return QDir(qEnvironmentVariable("ZENTORA_BIN_DIR")).filePath(set + u'/' + name);
}

struct Python
{
    // Stays at -1 when the interpreter did not start or did not finish in time.
    int exitCode = -1;
    QString out;
    QString err;
};

// On a timeout the result has empty texts. The tests compare err first, which passes then, and the
// comparison of out with the expected lines fails.
Python RunPython(const QString &code, const QStringList &args)
{
    // The system's interpreter, where Debian's python3-icalendar lives, before any other on the path.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    // The code goes in as one argument without a shell, so its quotes and line breaks need no
    // escaping. What stands in args after it reaches the code from sys.argv[1] on.
    p.start(python, QStringList{QStringLiteral("-c"), code} + args);
    // Also false when the interpreter can't be started. After 60 seconds the QProcess destructor
    // ends a process that still runs.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The ICS without the moment it was written.
QByteArray WithoutStamps(QByteArray ics)
{
    // Splitting at LF leaves the CR at the end of each piece, and the join puts the LF back. All
    // other lines stay byte for byte as they were, so the callers still compare line ends too.
    QList<QByteArray> lines = ics.split('\n');
    // DTSTAMP carries the time at which the calendar was written, so two exports made seconds
    // apart would differ in these lines alone.
    lines.removeIf([](const QByteArray &l) { return l.startsWith("DTSTAMP:"); });
    return lines.join('\n');
}

// The first process whose parent is pid, from /proc; 0 when there is none.
qint64 ChildOf(qint64 pid)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        // /proc also holds folders such as sys and self; the conversion fails for them and they
        // are passed over.
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(candidate));
        // A process may end between the listing and this open, which is no error here.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold spaces, so the fields count from its end.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // For "4711 (my host) S 4700 ..." the text after the last bracket is "S 4700 ...", so
        // field 0 is the state S and field 1 the parent 4700. The size check guards against a text
        // cut short.
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            return candidate;
    }
    return 0;
}

// Whether the process still runs (a zombie has ended).
bool ProcessLives(qint64 pid)
{
    // Once a process has ended and been reaped, its folder in /proc is gone and the open fails.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state is the first letter after the bracketed name. A zombie keeps its /proc entry until
    // its parent collects it, so the mere presence of the file would make an ended process look
    // alive.
    return !text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

} // namespace

// Drives the command line program as a separate process and judges it by exit code, output and the
// files it leaves. Qt Test calls initTestCase first and then the slots in the order they are
// declared; a slot with a _data twin runs once for each row. The tests share one temporary
// directory, but each plan gets a file of its own, so an import in one test can't change what
// another sees.
class CliExchangeTest : public QObject
{
    Q_OBJECT

private:
    // Holds the plans, scripts and exports of all tests and is removed with the test object.
    QTemporaryDir m_dir;
    // Shared by FixturePlan and EmptyPlan and counted up before use, so the names run plan1,
    // empty2, plan3 and no two plans meet in one file.
    int m_plans = 0;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    static CliRunner::Result Cli(const QStringList &args)
    {
        // Fixing today's date keeps the expected values stable: a task imported without a deadline
        // gets 2026-12-18 on whatever day the tests run. JSON output lets the tests read counts
        // and lists by key instead of parsing text meant for people.
        return CliRunner::Run(
            QStringList{QStringLiteral("--json"), QStringLiteral("--today"), QStringLiteral("2026-12-18")} + args);
    }

    // Gives a fresh copy of kPlan, so a test may change it freely. Category 1 holds all three
    // tasks, one of them in its subcategory 2; category 3 is empty and lies outside the branch
    // that the tests export.
    QString FixturePlan()
    {
        const QString plan = Path(QStringLiteral("plan%1.znt").arg(++m_plans));
        Write(plan, kPlan);
        return plan;
    }

    // The program's own new command makes the plan. Since this returns a value, QVERIFY can't be
    // used in it; qFatal ends the whole run instead, as the tests that build on an empty plan
    // would have nothing to work with.
    QString EmptyPlan()
    {
        const QString plan = Path(QStringLiteral("empty%1.znt").arg(++m_plans));
        const auto r = Cli({QStringLiteral("new"), plan});
        if (r.exitCode != 0)
            qFatal("new failed: %s", r.err.constData());
        return plan;
    }

    // An empty script name leaves out --script and so picks the built-in XML export. Gives back
    // the output path on success and an empty string on failure, which callers must check before
    // they read the file.
    QString Export(const QString &plan, int category, const QString &script, const QString &output)
    {
        QStringList args{QStringLiteral("export"), plan, QString::number(category), output};
        if (!script.isEmpty())
            args << QStringLiteral("--script") << Shipped(QStringLiteral("Export"), script);
        const auto r = Cli(args);
        // The caller sees only the empty path, so the program's message goes to the test log here.
        if (r.exitCode != 0)
            qWarning("export failed: %s", r.err.constData());
        return r.exitCode == 0 ? output : QString();
    }

private Q_SLOTS:
    // The zone is set through the environment so that it reaches the programs started later.
    // samplesAsShown changes it for its own runs and puts UTC back.
    void initTestCase()
    {
        // All paths come from this directory. When initTestCase fails, Qt Test runs none of the
        // tests that follow.
        QVERIFY(m_dir.isValid());
        TestHome::UseAsHome(m_dir);
        // Calendar times convert to the computer's zone; the expectations are in UTC.
        qputenv("TZ", "UTC");
    }

    // Checks the calendar twice: its raw bytes for the line rules, which a tolerant parser might
    // let pass, and then its meaning through a parser that shares no code with the export script.
    void calendarExportReadByAnotherParser()
    {
        const QString ics = Export(FixturePlan(), 1, QStringLiteral("Calendar_ics.js"), Path("out.ics"));
        QVERIFY(!ics.isEmpty());
        const QByteArray bytes = Read(ics);
        // Every line ends with CR LF and is at most 75 octets long.
        QVERIFY(bytes.endsWith("\r\n"));
        // The split at LF leaves an empty piece after the last line end, which the loop skips.
        for (const QByteArray &line : bytes.split('\n')) {
            if (line.isEmpty())
                continue;
            // Each piece must still carry its CR; a bare LF anywhere in the file shows up here.
            QVERIFY2(line.endsWith('\r'), line.constData());
            // The CR is taken off because the limit doesn't count the line break. The size is in
            // bytes, so an Ü counts as two. The name of task 2 alone is longer than 75 octets and
            // can pass only when the export folds it.
            QVERIFY2(line.size() - 1 <= 75, line.constData());
        }
        // The code prints one line for each task and then one for each event. Line breaks inside a
        // description become slashes, so that the output can be split at LF and compared as a
        // list.
        const Python py = RunPython(QStringLiteral(R"(
import sys
try:
    import icalendar
except ImportError:
    print("SKIP"); sys.exit(0)
# icalendar 4.0 splits a category list at escaped commas too; joined again, the name is whole.
cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
for t in cal.walk("VTODO"):
    print("TODO|%s|%s|%s|%s|%s|%s" % (t["SUMMARY"], t.decoded("DUE").isoformat(), t["PRIORITY"], t["STATUS"],
                                   ",".join(t["CATEGORIES"].cats),
                                   t.get("DESCRIPTION", "").replace("\n", "/")))
for e in cal.walk("VEVENT"):
    print("EVENT|%s|%s|%s|%s" % (e["SUMMARY"], e.decoded("DTSTART").isoformat(), e.decoded("DTEND").isoformat(),
                                 e.get("DESCRIPTION", "")))
)"),
                                    {ics});
        // A parser error ends in a traceback on stderr, so it is reported here with its text and
        // not as a puzzling difference in the list below.
        QCOMPARE(py.err, QString());
        if (py.out.startsWith(u"SKIP"))
            QSKIP("python3-icalendar is not installed");
        // Shows how the plan's numbers turn into calendar values: importance 0, 1 and 2 become
        // priority 1, 5 and 9, and status 0, 1 and 2 become NEEDS-ACTION, IN-PROCESS and
        // COMPLETED. The category is the whole path from the exported branch down, so task 2 has
        // "Sub" after a slash.
        QCOMPARE(py.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{
                     "TODO|Write report; draft, v2|2026-12-20|1|IN-PROCESS|Work, \"main\"|Line one/Line \"two\", "
                     "with comma\\ and backslash",
                     "TODO|Überprüfung der größeren Änderungen am Jahresplan für das nächste Geschäftsjahr — Teil "
                     "zwei|2026-12-19|9|COMPLETED|Work, \"main\"/Sub|",
                     "TODO|Plain|2026-12-22|5|NEEDS-ACTION|Work, \"main\"|",
                     // Timed events in the computer's zone, here UTC.
                     "EVENT|Write report; draft, v2|2026-12-18T09:00:00+00:00|2026-12-18T10:30:00+00:00|first part",
                     "EVENT|Überprüfung der größeren Änderungen am Jahresplan für das nächste Geschäftsjahr — Teil "
                     "zwei|2026-12-18T11:00:00+00:00|2026-12-18T12:00:00+00:00|",
                 }));
    }

    void spreadsheetExportReadByAnotherParser()
    {
        const QString csv = Export(FixturePlan(), 1, QStringLiteral("Spreadsheet_csv.js"), Path("out.csv"));
        QVERIFY(!csv.isEmpty());
        // With strict set, the reader raises an error on bad quoting instead of guessing. The
        // empty newline argument keeps CR LF inside a cell as it is, so the break in the first
        // description arrives as CR LF and is printed as a slash.
        const Python py = RunPython(QStringLiteral(R"(
import csv, sys
# The byte order mark is there for spreadsheet programs; utf-8-sig takes it off.
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    for row in csv.reader(f, strict=True):
        print("|".join(c.replace("\r\n", "/") for c in row))
)"),
                                    {csv});
        QCOMPARE(py.err, QString());
        // Only the first task has an original estimate, so the other two leave that column empty,
        // and their empty description follows it. There is no column for the day's entries, which
        // is why roundTrip expects none back from this format.
        QCOMPARE(py.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{
                     "Category|Task|Status|Priority|Deadline|Estimate|Original estimate|Description",
                     "Work, \"main\"|Write report; draft, v2|In progress|High|2026-12-20|3.5|2.0|Line one/Line "
                     "\"two\", with comma\\ and backslash",
                     "Work, \"main\"/Sub|Überprüfung der größeren Änderungen am Jahresplan für das nächste "
                     "Geschäftsjahr — Teil zwei|Completed|Low|2026-12-19|1.0||",
                     "Work, \"main\"|Plain|New|Normal|2026-12-22|0.0||",
                 }));
    }

    // Looks for single pieces of the text instead of the whole file, so the wording around them
    // may change without breaking the test.
    void outlineExport()
    {
        const QString md = Export(FixturePlan(), 1, QStringLiteral("Outline_md.js"), Path("out.md"));
        QVERIFY(!md.isEmpty());
        const QString text = QString::fromUtf8(Read(md));
        // A task in progress keeps the open box and says its state in words; importance 0 reads as
        // high priority.
        QVERIFY2(text.contains(u"- [ ] Write report; draft, v2 (in progress, high priority, due 2026-12-20, 3.5 h)"),
                 qPrintable(text));
        // The line breaks on both sides make sure the heading has a line to itself and stands at
        // exactly the second level; "### Sub" would not match.
        QVERIFY2(text.contains(u"\n## Sub\n"), qPrintable(text));
        // Status 2 is the one that ticks the box.
        QVERIFY2(text.contains(u"- [x] Überprüfung"), qPrintable(text));
    }

    // Exporting, importing into another plan with the entries and exporting again gives the same file.
    void roundTrip_data()
    {
        // An empty script stands for the built-in XML. The extension is more than a file name
        // here: roundTrip uses it to choose the expected number of entries and the way the files
        // are compared.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("extension");
        QTest::newRow("XML") << QString() << "xml";
        QTest::newRow("calendar") << "Calendar_ics.js"
                                  << "ics";
        QTest::newRow("spreadsheet") << "Spreadsheet_csv.js"
                                     << "csv";
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, extension);
        const QString first = Export(FixturePlan(), 1, script, Path("first." + extension));
        QVERIFY(!first.isEmpty());
        const QString target = EmptyPlan();
        // Target 0 is the root level, so the branch becomes a top-level category again, as it was
        // in the plan it came from.
        QStringList args{QStringLiteral("import"), target, QStringLiteral("0"), first,
                         QStringLiteral("--with-entries")};
        if (!script.isEmpty())
            args << QStringLiteral("--script") << Shipped(QStringLiteral("Import"), script);
        const auto imported = Cli(args);
        QVERIFY2(imported.exitCode == 0, imported.err.constData());
        // Three tasks and the two categories "Work" and "Sub"; the category "Other" lies outside
        // the exported branch and must not turn up.
        QCOMPARE(imported.json().toObject().value("tasks").toInt(), 3);
        QCOMPARE(imported.json().toObject().value("categories").toInt(), 2);
        // The spreadsheet has no place for the two entries of 2026-12-18, while XML and calendar
        // carry both.
        QCOMPARE(imported.json().toObject().value("entries").toInt(), extension == u"csv" ? 0 : 2);
        // In the empty plan the imported branch gets ID 1, so the same number names the same
        // branch in both plans.
        const QString second = Export(target, 1, script, Path("second." + extension));
        QVERIFY(!second.isEmpty());
        if (extension == u"xml") {
            // The category's own deadline and the tasks' statuses travel; the IDs are the new plan's.
            QCOMPARE(Read(second), Read(first));
        } else {
            // Only the DTSTAMP lines may differ. All else in the calendar must match byte for
            // byte, the UIDs included, so these can't depend on which plan writes them. A
            // spreadsheet has no such lines and is compared whole.
            QCOMPARE(WithoutStamps(Read(second)), WithoutStamps(Read(first)));
        }
    }

    // Without the history the plan's own XML comes in as new work; another program's file keeps
    // each task's state.
    void importWithoutEntries_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("statuses");
        // The exported tasks have the statuses 1, 2 and 0, so three zeros mean that each was
        // reset, while the calendar row expects the same three back.
        QTest::newRow("XML") << QString() << QList<int>{0, 0, 0};
        QTest::newRow("calendar") << "Calendar_ics.js" << QList<int>{1, 2, 0};
    }

    void importWithoutEntries()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, statuses);
        const QString file = Export(FixturePlan(), 1, script, Path(script.isEmpty() ? "hist.xml" : "hist.ics"));
        const QString target = EmptyPlan();
        QStringList args{"import", target, "0", file};
        if (!script.isEmpty())
            args << "--script" << Shipped("Import", script);
        const auto r = Cli(args);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The file does hold two entries; they must stay out because --with-entries was not given.
        QCOMPARE(r.json().toObject().value("entries").toInt(), 0);
        QList<int> found;
        for (const QJsonValue &t : Cli({"tasks", target}).json().toArray())
            found.append(t.toObject().value("status").toInt());
        QCOMPARE(found, statuses);
    }

    void failingScriptMergesNothing()
    {
        const QString plan = FixturePlan();
        // The whole file is compared after each refused import, so even a rewrite of the plan with
        // the same content in another form would be noticed.
        const QByteArray before = Read(plan);
        // The script first writes output that could be merged and then throws on its second line.
        // This proves that the exit of the script is judged before its output is used.
        Write(Path("half.js"), "Host.writeText(Host.arguments[1], '<ROOT><TASK ID=\"1\" NAME=\"half\"/></ROOT>');\n"
                               "throw new Error('the input ends early');\n");
        Write(Path("input.txt"), "anything");
        const auto r = Cli({"import", plan, "1", Path("input.txt"), "--script", Path("half.js")});
        QCOMPARE(r.exitCode, 1);
        // The message names the script, the line and the error, so that whoever wrote the script
        // can find the place. The 2 is the line of the throw, after the line break that ends the
        // first string.
        QVERIFY2(QString::fromUtf8(r.err).contains(Path("half.js") + ":2: Error: the input ends early"),
                 r.err.constData());
        QCOMPARE(Read(plan), before);

        const auto refused = Cli({"import", plan, "1", Path("input.txt"), "--script", Path("convert.vbs")});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(Read(plan), before);

        // The XML entry with a file that is not XML: the parser's message, and nothing merged.
        const auto notXml = Cli({"import", plan, "1", Path("input.txt")});
        QCOMPARE(notXml.exitCode, 1);
        // The wording comes from the XML parser, so the test asks only that there is a message.
        QVERIFY2(!notXml.err.isEmpty(), notXml.out.constData());
        QCOMPARE(Read(plan), before);
    }

    void runawayScriptEndsAtItsTimeLimit()
    {
        const QString plan = FixturePlan();
        const QByteArray before = Read(plan);
        // The loop never ends or hands back control, so nothing but the limit can stop the run.
        Write(Path("spin.js"), "for (;;) {}\n");
        Write(Path("input.txt"), "anything");
        // The limit is given in seconds. One second keeps the test short, and the same number must
        // appear in the message.
        const auto r = Cli({"import", plan, "1", Path("input.txt"), "--script", Path("spin.js"), "--time-limit", "1"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("limit of 1 s"), r.err.constData());
        QCOMPARE(Read(plan), before);
    }

    // A run ended from outside takes its script host with it; asked to end (Ctrl+C, SIGTERM) it
    // also removes its temporary file.
    void interruptedRunLeavesNothingBehind_data()
    {
        // SIGTERM and SIGINT can be handled by the program, so it has a chance to tidy up. SIGKILL
        // can't be caught, so the end of the script host must not depend on any code that the
        // program runs when it ends.
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }

    void interruptedRunLeavesNothingBehind()
    {
        QFETCH(int, signal);
        const QString plan = FixturePlan();
        Write(Path("forever.js"), "for (;;) {}\n");
        Write(Path("input.txt"), "anything");
        // A temporary directory for this one run. Since no other program writes there, any file
        // found in it afterwards was left by the run.
        QTemporaryDir temp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        // Started directly and not through Cli, because the test needs the process ID while the
        // program is still running.
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(qEnvironmentVariable("ZENTORA_CLI"),
                  {"import", plan, "1", Path("input.txt"), "--script", Path("forever.js")});
        QVERIFY(cli.waitForStarted());
        qint64 host = 0;
        // The assignment inside the condition is repeated at each poll, so host keeps the ID from
        // the poll that succeeded. It must be found now: once the program has ended, the host no
        // longer has it as its parent.
        QTRY_VERIFY_WITH_TIMEOUT((host = ChildOf(cli.processId())) > 0, 20000);
        // Waits until the run has put something in its temporary directory. A signal sent earlier
        // would find nothing to remove, and the check for an empty directory would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(temp.path()).isEmpty(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), 5000);
        ::kill(pid_t(cli.processId()), signal);
        // Also collects the ended program, so that it is truly gone before the script host is
        // looked at.
        QVERIFY(cli.waitForFinished(20000));
        // The host may end a little after the program, hence the polling. It may also stay a
        // zombie until its new parent collects it, which ProcessLives counts as ended.
        QTRY_VERIFY_WITH_TIMEOUT(!ProcessLives(host), 10000);
        // Hidden files are included, as a temporary file may have a name that starts with a dot.
        // After SIGKILL the program had no chance to delete anything, so the directory is not
        // checked.
        if (signal != SIGKILL)
            QVERIFY2(QDir(temp.path()).isEmpty(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                     qPrintable(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ')));
    }

    // 0 is a valid target for an import, where it means the root level, but an export needs a
    // category. The exit code is 2 here, unlike the 1 of a failing script, and no output file may
    // be left behind.
    void rootLevelIsNoBranch()
    {
        const auto r = Cli({"export", FixturePlan(), "0", Path("root.xml")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!QFileInfo::exists(Path("root.xml")));
    }

    void emptyScriptOutputImportsNothing()
    {
        const QString plan = FixturePlan();
        // A script that ends normally without writing anything counts as success with nothing to
        // import, in contrast to one that throws.
        Write(Path("nothing.js"), "// writes nothing\n");
        const auto r = Cli({"import", plan, "1", Path("input.txt"), "--script", Path("nothing.js")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toObject().value("tasks").toInt(), 0);
    }

    // What the plan held keeps its times; the import's entries keep theirs, overlaps counted. The
    // same calendar again updates what it gave instead of adding it twice.
    void importKeepsEntriesAndUpdatesByUid()
    {
        const QString plan = Path(QStringLiteral("held.znt"));
        // The two entries lie on the day of the holiday imported below, and one of them has no
        // fixed time. An all-day entry covers both, so the test would notice if the import moved
        // either to make room.
        Write(plan, R"(<?xml version="1.0" encoding="UTF-8"?>
<ROOT><TASK ID="1" NAME="Mine" STATUS="1" IMPORTANCE="1" DEADLINE="" ESTIMATION="4.0"><DESCRIPTION/></TASK>
<DAILY><DAY DATE="2008-05-01">
<PLANENTRY ID="1" TASKID="1" STARTTIME="09:00" ENDTIME="12:00" FIXEDTIME="0"><DESCRIPTION/></PLANENTRY>
<PLANENTRY ID="2" TASKID="1" STARTTIME="14:00" ENDTIME="15:00" FIXEDTIME="1"><DESCRIPTION/></PLANENTRY>
</DAY></DAILY></ROOT>
)");
        // The event has a date without a time and no end, which in a calendar means that one whole
        // day. The task is completed and has no due date.
        Write(Path("holiday.ics"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:may-day\r\n"
              "SUMMARY:Labour Day\r\nDTSTART;VALUE=DATE:20080501\r\nEND:VEVENT\r\nBEGIN:VTODO\r\n"
              "UID:todo-1\r\nSUMMARY:Paint\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        // The same arguments serve for both runs, so the second import differs from the first only
        // in what the plan already holds.
        const QStringList import{"import",
                                 plan,
                                 "0",
                                 Path("holiday.ics"),
                                 "--with-entries",
                                 "--script",
                                 Shipped("Import", "Calendar_ics.js")};
        const auto first = Cli(import);
        QVERIFY2(first.exitCode == 0, first.err.constData());
        QCOMPARE(first.json().toObject().value("entries").toInt(), 1);
        // Counts the imported entries that overlap, not the overlaps: the one all-day entry covers
        // two others and still counts as one.
        QCOMPARE(first.json().toObject().value("overlapping").toInt(), 1);
        const auto again = Cli(import);
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QCOMPARE(again.json().toObject().value("tasks").toInt(), 0);
        // The event brings a task of its own beside its entry, so "Labour Day" and "Paint" make
        // two updated tasks, while only the event has an entry to replace.
        QCOMPARE(again.json().toObject().value("updatedTasks").toInt(), 2);
        QCOMPARE(again.json().toObject().value("replacedEntries").toInt(), 1);

        QStringList day;
        for (const QJsonValue &e : Cli({"day", plan, "2008-05-01"}).json().toArray())
            day.append(e.toObject().value("start").toString() + u'-' + e.toObject().value("end").toString());
        // Three entries and not four: the second import put its all-day entry in the place of the
        // first one. The plan's own entries still have their times.
        QCOMPARE(day, (QStringList{"00:00-23:59", "09:00-12:00", "14:00-15:00"}));
        QStringList tasks;
        for (const QJsonValue &t : Cli({"tasks", plan}).json().toArray())
            tasks.append(t.toObject().value("name").toString() + u':' +
                         QString::number(t.toObject().value("status").toInt()));
        // "Mine" keeps its status and "Paint" is completed as the file says. "Labour Day" is in
        // progress because it has an entry in the plan.
        QCOMPARE(tasks, (QStringList{"Mine:1", "Paint:2", "Labour Day:1"}));
    }

    // The person hears what was left out; bytes that are no text are refused before any script.
    void warningsAndRefusals()
    {
        const QString plan = EmptyPlan();
        // April has 30 days, so the start of the first event is no date. The second event breaks
        // off before its end line, and the calendar with it. Both are left out with a warning, and
        // the import still succeeds.
        Write(Path("odd.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:Never\r\n"
                               "DTSTART;VALUE=DATE:20260431\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:y\r\nSUMMARY:Cut\r\n");
        const auto r = Cli({"import", plan, "0", Path("odd.ics"), "--script", Shipped("Import", "Calendar_ics.js")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(u"warning: 1 event(s) with a start that is no real date") &&
                     err.contains(u"warning: The calendar ends early"),
                 qPrintable(err));

        // Taken only now, since the import above was allowed to write to the plan.
        const QByteArray before = Read(plan);
        QByteArray noise;
        // A fixed start value makes the generator give the same 4096 bytes in each run, so a
        // failure can be repeated.
        quint32 x = 2463534242u;
        for (int i = 0; i < 4096; ++i) {
            // One xorshift step: each shift works on the result of the one before, so their order
            // matters. The state can't become zero when it didn't start there.
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            noise.append(char(x & 0xff));
        }
        Write(Path("noise.txt"), noise);
        const auto refused =
            Cli({"import", plan, "0", Path("noise.txt"), "--script", Shipped("Import", "Todo_txt.js")});
        QCOMPARE(refused.exitCode, 1);
        // The text proves that the file was refused for its bytes; exit code 1 alone could also
        // come from a script that failed on them.
        QVERIFY2(refused.err.contains("is not a text file"), refused.err.constData());
        QCOMPARE(Read(plan), before);
    }

    // Files of other task programs, each field where the plan keeps it; priorities as each program
    // numbers them.
    void foreignFormats_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("content");
        // name:status:importance:deadline:category; a task without a deadline has today's, as every
        // task the plan makes.
        QTest::addColumn<QStringList>("tasks");
        // The section line becomes the category of the tasks after it, and the note makes no task.
        // Priority 4 gives importance 0 and priority 1 gives 1. "every monday" names no single
        // day, so that task gets today's date, 2026-12-18.
        QTest::newRow("Todoist, older columns")
            << "Todoist_csv.js"
            << QByteArray("TYPE,CONTENT,PRIORITY,INDENT,AUTHOR,RESPONSIBLE,DATE,DATE_LANG,TIMEZONE\r\n"
                          "section,Errands,,,,,,,\r\ntask,Buy milk,4,1,Ann (1),,2026-01-05,en,Europe/Berlin\r\n"
                          "note,semi-skimmed,,,,,,,\r\ntask,Call Bob,1,1,Ann (1),,every monday,en,Europe/Berlin\r\n")
            << QStringList{"Buy milk:0:0:2026-01-05:Errands", "Call Bob:0:1:2026-12-18:Errands"};
        // DESCRIPTION stands before PRIORITY here, so the later columns sit one place further
        // right than in the older layout. Without a section line the task has no category.
        QTest::newRow("Todoist, newer columns")
            << "Todoist_csv.js"
            << QByteArray("TYPE,CONTENT,DESCRIPTION,PRIORITY,INDENT,AUTHOR,RESPONSIBLE,DATE,DATE_LANG,TIMEZONE,"
                          "DURATION,DURATION_UNIT\r\ntask,Write,draft,2,1,,,2026-02-01,en,UTC,90,minute\r\n")
            << QStringList{"Write:0:2:2026-02-01:"};
        // "3 Top" gives importance 0, while "0 Low" and "-1" both give 2. A completion date makes
        // a task completed, but 0000-00-00 means there is none. "No Folder" is no category, and
        // tasks without one are listed first, which is why "Plan trip" comes last.
        QTest::newRow("Toodledo")
            << "Toodledo_csv.js"
            << QByteArray("TASK,FOLDER,CONTEXT,GOAL,DUEDATE,LENGTH,PRIORITY,STATUS,NOTE,COMPLETED\r\n"
                          "Plan trip,Travel,Home,,2026-03-01,120,0 Low,Next Action,bring maps,\r\n"
                          "Pay rent,,,,2026-02-28,,3 Top,,,2026-02-27\r\n"
                          "Maybe,No Folder,,,,,-1,,,0000-00-00\r\n")
            << QStringList{"Pay rent:2:0:2026-02-28:", "Maybe:0:2:2026-12-18:", "Plan trip:0:2:2026-03-01:Travel"};
        // Three records give two tasks, as the deleted one is left out. The dot in the project
        // makes nested categories, Home/Garden. Priority H is importance 0 and a missing one is 1.
        // The completed task has an end but no due date, so its deadline is today's and not the
        // end.
        QTest::newRow("Taskwarrior")
            << "Taskwarrior_json.js"
            << QByteArray(
                   R"([{"uuid":"0f0c4a3e-1b2c-4d5e-8f90-123456789abc","description":"Prune","status":"pending",)"
                   R"("project":"Home.Garden","priority":"H","due":"20260410T120000Z","entry":"20260101T000000Z"},)"
                   R"({"uuid":"1f0c4a3e-1b2c-4d5e-8f90-123456789abc","description":"Old","status":"deleted"},)"
                   R"({"uuid":"2f0c4a3e-1b2c-4d5e-8f90-123456789abc","description":"Done","status":"completed",)"
                   R"("end":"20260102T000000Z"}])")
            << QStringList{"Prune:0:0:2026-04-10:Home/Garden", "Done:2:1:2026-12-18:"};
    }

    void foreignFormats()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, tasks);
        // Starts empty, so the list below holds nothing but the imported tasks, and a task too
        // many fails the comparison as well as a missing one.
        const QString plan = EmptyPlan();
        Write(Path("foreign.in"), content);
        // The ending .in says nothing about the format; the script named here decides how the file
        // is read.
        const auto r = Cli({"import", plan, "0", Path("foreign.in"), "--script", Shipped("Import", script)});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QStringList found;
        for (const QJsonValue &v : Cli({"tasks", plan}).json().toArray()) {
            const QJsonObject t = v.toObject();
            found.append(QStringLiteral("%1:%2:%3:%4:%5")
                             .arg(t.value("name").toString())
                             .arg(t.value("status").toInt())
                             .arg(t.value("importance").toInt())
                             .arg(t.value("deadline").toString(), t.value("categoryPath").toString()));
        }
        // Compares order as well as content, so each row lists its tasks as the plan does, not as
        // the file does.
        QCOMPARE(found, tasks);
    }

    // Written, read back and written again, every line comes back (the plan lists a category's
    // tasks before its subcategories, so the order may change).
    void foreignRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("todo.txt") << "Todo_txt.js";
        QTest::newRow("Taskwarrior") << "Taskwarrior_json.js";
    }

    void foreignRoundTrip()
    {
        QFETCH(QString, script);
        const QString first = Export(FixturePlan(), 1, script, Path("first.foreign"));
        QVERIFY(!first.isEmpty());
        const QString target = EmptyPlan();
        const auto r = Cli({"import", target, "0", first, "--script", Shipped("Import", script)});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(r.json().toObject().value("tasks").toInt(), 3);
        const QString second = Export(target, 1, script, Path("second.foreign"));
        // Turns an export into a sorted list of lines, so that two files with the same lines in
        // another order are equal.
        auto lines = [](const QString &path) {
            QList<QByteArray> out = Read(path).split('\n');
            // The moments of the export itself differ from run to run.
            out.removeIf([](const QByteArray &l) {
                // Drops whole lines, which works because the JSON export puts each field on a line
                // of its own; with a task on one line, the whole task would escape the comparison.
                // The uuid lines go too, so the test doesn't ask for the same identifiers in both
                // plans.
                return l.contains("\"entry\"") || l.contains("\"end\"") || l.contains("\"start\"") ||
                       l.contains("\"uuid\"");
            });
            std::sort(out.begin(), out.end());
            return out;
        };
        QCOMPARE(lines(second), lines(first));
    }

    // Every calendar and todo.txt file other programs wrote imports.
    void samplesImport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("script");
        // The path is compiled in. Rows are made from what the folders hold, so a new sample file
        // is tested without a change here.
        const QDir samples(QStringLiteral(ZENTORA_EXCHANGE_SAMPLES));
        for (const QString &name : QDir(samples.filePath("ics")).entryList({"*.ics"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << samples.filePath("ics/" + name) << "Calendar_ics.js";
        for (const QString &name : QDir(samples.filePath("todotxt")).entryList({"*.txt"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << samples.filePath("todotxt/" + name) << "Todo_txt.js";
    }

    void samplesImport()
    {
        QFETCH(QString, file);
        QFETCH(QString, script);
        const QString plan = EmptyPlan();
        const auto r = Cli({"import", plan, "0", file, "--script", Shipped("Import", script), "--with-entries"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject counts = r.json().toObject();
        // A blank file may rightly give no tasks; any other sample must give at least one, so a
        // script that quietly skips everything fails.
        const bool hasLines = !Read(file).trimmed().isEmpty();
        QVERIFY2(!hasLines || counts.value("tasks").toInt() > 0, r.out.constData());
    }

    // Days of the real files as their calendar programs show them to a person in that zone.
    void samplesAsShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("entries");
        // In December New York is five hours behind UTC, so 21:00 there is 02:00 UTC on the 23rd.
        // The conversion has to move the day as well as the hour.
        QTest::newRow("UTC times of a calendar kept in New York")
            << "03-google-utc-x-wr-timezone-crlf.ics"
            << "America/New_York"
            << "2021-12-22" << QStringList{"12:00-13:00", "21:00-22:00"};
        // An empty list means that the day must have no entries. The next row looks at the same
        // series one week later, so an import that lost the whole series can't pass both.
        QTest::newRow("weekly, the second week left out") << "17-nextcloud-sabredav-weekly-exdate-crlf.ics"
                                                          << "Europe/Berlin"
                                                          << "2019-03-11" << QStringList{};
        QTest::newRow("weekly, the third week there") << "17-nextcloud-sabredav-weekly-exdate-crlf.ics"
                                                      << "Europe/Berlin"
                                                      << "2019-03-18" << QStringList{"00:30-01:00"};
        // The same event is expected at 15:00 UTC in sampleContent. In October 2013 New York was
        // on summer time, four hours behind, which gives 11:00.
        QTest::newRow("a Vienna time seen in New York") << "21-evolution-vienna-tzid-with-slashes.ics"
                                                        << "America/New_York"
                                                        << "2013-10-09" << QStringList{"11:00-12:00"};
        // A whole day belongs to no zone. If it were converted like a time, Tokyo could see it
        // spill into a neighbouring day.
        QTest::newRow("a holiday of the German calendar") << "05-outlook2007-germany-holidays-crlf.ics"
                                                          << "Asia/Tokyo"
                                                          << "2020-10-03" << QStringList{"00:00-23:59"};
    }

    void samplesAsShown()
    {
        QFETCH(QString, file);
        QFETCH(QString, zone);
        QFETCH(QString, day);
        QFETCH(QStringList, entries);
        // Set before the program starts, as the zone is read from the environment of the new
        // process.
        qputenv("TZ", zone.toLatin1());
        const QString plan = EmptyPlan();
        // The range covers the days of all rows, from 2013-10-09 to 2021-12-22.
        const auto r =
            Cli({"import", plan, "0", QStringLiteral(ZENTORA_EXCHANGE_SAMPLES "/ics/") + file, "--script",
                 Shipped("Import", "Calendar_ics.js"), "--with-entries", "--from", "2010-01-01", "--to", "2022-12-31"});
        QStringList found;
        for (const QJsonValue &e : Cli({"day", plan, day}).json().toArray())
            found.append(e.toObject().value("start").toString() + u'-' + e.toObject().value("end").toString());
        // Put back before the checks: a failing one returns at once, and the tests after it would
        // then run in the wrong zone.
        qputenv("TZ", "UTC");
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(found, entries);
    }

    // What a few of them give, field by field. A task with a plan entry is in progress, as the plan
    // makes any task it schedules.
    void sampleContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        // -1 means that the importance is not checked. In the same way an empty name, deadline or
        // day leaves out its check; the status is compared in each row.
        QTest::addColumn<int>("importance");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<QString>("entry");
        QTest::newRow("completed reminder") << "ics/11-apple-ios-reminder-completed.ics"
                                            << ""
                                            << "" << 2 << -1 << ""
                                            << "";
        QTest::newRow("due and priority") << "ics/15-nextcloud-tasks-due-priority.ics"
                                          << ""
                                          << "Test title" << 0 << 1 << "2018-04-17"
                                          << "";
        // The umlauts must come out right although the bytes are not UTF-8, so such a file is
        // decoded and not refused as the noise in warningsAndRefusals is.
        QTest::newRow("Latin-1 bytes") << "ics/27-vtodo-latin1-not-utf8.ics"
                                       << ""
                                       << "äöüß" << 0 << 1 << ""
                                       << "";
        // The time is in UTC here, as initTestCase set the zone.
        QTest::newRow("zone with a vendor prefix") << "ics/21-evolution-vienna-tzid-with-slashes.ics"
                                                   << "2013-10-09"
                                                   << "Test-Ereignis im schönen Wien" << 1 << 1 << ""
                                                   << "15:00-16:00";
        QTest::newRow("all-day event") << "ics/05-outlook2007-germany-holidays-crlf.ics"
                                       << "2020-05-21"
                                       << "" << 1 << 1 << ""
                                       << "00:00-23:59";
        QTest::newRow("todo.txt priority and project") << "todotxt/t1320-listproj--02-todo.txt"
                                                       << ""
                                                       << "" << 0 << -1 << ""
                                                       << "";
    }

    void sampleContent()
    {
        QFETCH(QString, file);
        QFETCH(QString, day);
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(int, importance);
        QFETCH(QString, deadline);
        QFETCH(QString, entry);
        const QString path = QStringLiteral(ZENTORA_EXCHANGE_SAMPLES "/") + file;
        const QString plan = EmptyPlan();
        // The folder at the start of the sample's path decides which script reads it.
        const QString script = file.startsWith(u"ics") ? "Calendar_ics.js" : "Todo_txt.js";
        const auto r = Cli({"import", plan, "0", path, "--script", Shipped("Import", script), "--with-entries"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonArray tasks = Cli({"tasks", plan}).json().toArray();
        QVERIFY(!tasks.isEmpty());
        // Only the first task in the plan's order is looked at, so the expected values in a row
        // belong to that one, even when the sample holds many.
        const QJsonObject task = tasks.first().toObject();
        if (!name.isEmpty())
            QCOMPARE(task.value("name").toString(), name);
        QCOMPARE(task.value("status").toInt(), status);
        if (importance >= 0)
            QCOMPARE(task.value("importance").toInt(), importance);
        if (!deadline.isEmpty())
            QCOMPARE(task.value("deadline").toString(), deadline);
        // The entry column counts only in rows that name a day, and it is compared with the
        // earliest listed entry of that day.
        if (!day.isEmpty()) {
            const QJsonArray entries = Cli({"day", plan, day}).json().toArray();
            QVERIFY(!entries.isEmpty());
            const QJsonObject e = entries.first().toObject();
            QCOMPARE(e.value("start").toString() + u'-' + e.value("end").toString(), entry);
        }
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included after it, as the last line does.
ZENTORA_TEST_GUILESS_MAIN(CliExchangeTest)
#include "cli_exchange_test.moc"
