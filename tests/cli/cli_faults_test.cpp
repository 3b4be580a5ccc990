/*
 * Runs the command-line program on small throwaway plan files and checks its exit status, both
 * output streams and the plan afterwards. A test usually writes a fresh copy of one XML fixture
 * with Plan(), hands its path to the program and reads the Result. Rows of the data-driven tests
 * hold the words PLAN, NODIR and VALUE, which are swapped for real values just before the run.
 * Cli() pins the date and asks for JSON; tests of the wording meant for people call
 * CliRunner::Run() without --json.
 */
#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// zentora-cli does what it was asked or says why not: each case once with the plan left as it was
// (exit status and the value named on standard error), and the commands whose report used to
// leave out what they did.
namespace {

using CliRunner::Result;

Result Cli(const QStringList &args)
{
    // The fixed date makes today, yesterday and +7 mean the same on whatever day the tests run,
    // and the fixture's dates are laid out around it. Both options go before the command name,
    // which is the first of args.
    return CliRunner::Run(
        QStringList{QStringLiteral("--today"), QStringLiteral("2024-05-08"), QStringLiteral("--json")} + args);
}

// Work (1) holds Report (5, 2.0 h estimated, 2.0 h spent the day before) and Call (6, completed);
// Errand (7) with a two-line description and Backup (8, recurring daily) are at the top level.
// Today (2024-05-08) holds Errand 09:00-10:00 (entry 11) and Call 10:00-11:00 (entry 12).
const QByteArray kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2024-05-31">
    <TASK ID="5" NAME="Report" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="6" NAME="Call" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
  <TASK ID="7" NAME="Errand" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-09" ESTIMATION="3.0"><DESCRIPTION>line one
line two</DESCRIPTION></TASK>
  <TASK ID="8" NAME="Backup" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-08" ESTIMATION="1.0"/>
  <DAILY>
    <DAY DATE="2024-05-07">
      <PLANENTRY ID="10" TASKID="5" STARTTIME="09:10" ENDTIME="09:30" FIXEDTIME="0"/>
      <PLANENTRY ID="13" TASKID="5" STARTTIME="10:10" ENDTIME="10:30" FIXEDTIME="0"/>
      <PLANENTRY ID="14" TASKID="5" STARTTIME="11:10" ENDTIME="11:30" FIXEDTIME="0"/>
      <PLANENTRY ID="15" TASKID="5" STARTTIME="13:00" ENDTIME="14:00" FIXEDTIME="0"/>
      <PLANENTRY ID="16" TASKID="7" STARTTIME="14:00" ENDTIME="14:04" FIXEDTIME="0"/>
    </DAY>
    <DAY DATE="2024-05-08">
      <PLANENTRY ID="11" TASKID="7" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/>
      <PLANENTRY ID="12" TASKID="6" STARTTIME="10:00" ENDTIME="11:00" FIXEDTIME="0"/>
    </DAY>
  </DAILY>
  <RECURRENCESECTION><RECURRENCE ID="8" PATTERNPERIOD="0" EVERYDAYINDEX="0" DAYWORKDAY="0" STARTDATE="2024-05-01" ENDTYPE="0" STARTTIME="07:00" ENDTIME="08:00" FIXEDTIME="0"/></RECURRENCESECTION>
</ROOT>)";

} // namespace

// QtTest calls initTestCase() first and then the private slots in the order they are declared. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. A failed QVERIFY or QCOMPARE leaves the slot at once, so later checks may rely on earlier
// ones.
class CliFaultsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the plans and is also handed to TestHome as the home directory. It is removed together
    // with the test object.
    QTemporaryDir m_dir;
    // Counts on through the whole run, so two plans do not share a path: the first is plan1.znt,
    // the second plan2.znt.
    int m_plans = 0;

    // Writes the fixture to a new file and returns its path. A failed or short write ends the run
    // through qFatal(), because QVERIFY cannot be used in a function that returns a value.
    QString Plan()
    {
        const QString path = m_dir.filePath(QStringLiteral("plan%1.znt").arg(++m_plans));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(kPlan) != kPlan.size())
            qFatal("cannot write %s", qPrintable(path));
        // The QFile is flushed and closed as it goes out of scope here, so the bytes are in place
        // before the program opens the path.
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QtTest skips the test functions once initTestCase() fails, so a missing variable is
        // reported once and not again for each row.
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        TestHome::UseAsHome(m_dir);
    }

    // What used to pass as success: refused, the value named, the plan byte for byte as it was.
    void refusedWithThePlanUnchanged_data()
    {
        // Status 2 goes with arguments that are wrong in themselves, such as a doubled option or a
        // reversed range. Status 1 goes with well-formed arguments that the plan or the file
        // system cannot satisfy.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");

        QTest::newRow("a recurrence without a pattern") << QStringList{"set-recurrence", "PLAN", "7"} << 2 << "--daily";
        // Today to yesterday is 2024-05-08 to 2024-05-07, so the message has to name the date that
        // was worked out and not the word that was typed.
        QTest::newRow("a recurrence that ends before it starts")
            << QStringList{"set-recurrence", "PLAN", "7", "--daily", "--from", "today", "--until", "yesterday"} << 2
            << "2024-05-07";
        QTest::newRow("an empty task name") << QStringList{"update-task", "PLAN", "5", "--name", ""} << 2 << "--name";
        // The joined --name=value form with two spaces: a name made of blanks counts as empty,
        // like the zero-length argument in the row before.
        QTest::newRow("an empty category name")
            << QStringList{"update-category", "PLAN", "1", "--name=  "} << 2 << "--name";
        // Backup (8) has the one recurrence in the fixture. Errand (7) exists but has none, which
        // must be said instead of answering with an empty list.
        QTest::newRow("the days of a task that does not recur")
            << QStringList{"occurrences", "PLAN", "7", "--from", "today", "--to", "+7"} << 1 << "does not recur";
        QTest::newRow("the next day of a task that does not recur")
            << QStringList{"next-occurrence", "PLAN", "7"} << 1 << "does not recur";
        // Uses the recurring task 8, so the reversed range is the one thing wrong with the
        // request.
        QTest::newRow("occurrences backwards")
            << QStringList{"occurrences", "PLAN", "8", "--from", "today", "--to", "yesterday"} << 2 << "--to";
        QTest::newRow("more at least than at most")
            << QStringList{"schedule", "PLAN", "today", "--start", "09:00", "--tasks", "7", "--min", "3", "--max", "1"}
            << 2 << "--min 3";
        // Neither value may win silently: high followed by low is refused, not settled in favour
        // of the first or the last.
        QTest::newRow("an option twice") << QStringList{"add-task",   "PLAN", "--name",     "a",
                                                        "--priority", "high", "--priority", "low"}
                                         << 2 << "--priority";
        QTest::newRow("a plan in a folder that does not exist")
            << QStringList{"new", "NODIR/x.znt"} << 1 << "does not exist";
        // Work is a category but Report is a task in it, so the path fails at its second step.
        QTest::newRow("a category path that fits none")
            << QStringList{"tasks", "PLAN", "--category", "Work/Report"} << 1 << "Work/Report";
        QTest::newRow("a category name that fits none")
            << QStringList{"add-task", "PLAN", "--name", "x", "--category", "Nowhere"} << 1 << "Nowhere";
    }
    void refusedWithThePlanUnchanged()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        const QString plan = Plan();
        args.replaceInStrings(QStringLiteral("PLAN"), plan);
        // replaceInStrings() also replaces inside an argument, so NODIR/x.znt becomes
        // missing/dir/x.znt under the temporary directory, with two folder levels that do not
        // exist.
        args.replaceInStrings(QStringLiteral("NODIR"), m_dir.filePath(QStringLiteral("missing/dir")));
        const Result r = Cli(args);
        QCOMPARE(r.exitCode, exitCode);
        // Standard output stays empty on a refusal, so a script that reads JSON from it cannot
        // take half an answer for a result.
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());
        // A message about a lock would point the user away from the real cause.
        QVERIFY2(!r.err.contains("lock"), r.err.constData());
        QCOMPARE(ReadFileBytes(plan), kPlan);
        // The refused new must not have created folders on its way to failing, not even the first
        // level.
        QVERIFY(!QDir(m_dir.filePath(QStringLiteral("missing"))).exists());
    }

    // Every text the command line takes keeps the plan readable whatever it holds: each control
    // character no plan file may carry (0x01-0x08, 0x0B, 0x0C, 0x0E-0x1F, ESC among them) is kept as
    // a space, and what reads the text back gets no control character.
    void controlCharactersInEveryTextOption_data()
    {
        QTest::addColumn<QStringList>("args");     // the value goes where VALUE stands
        QTest::addColumn<QStringList>("readBack"); // a command whose output holds the text
        // Tasks, categories and entries are listed by different commands; a row picks the one
        // whose output includes the field it set.
        const QStringList tasks{"tasks", "PLAN"};
        const QStringList categories{"categories", "PLAN"};
        const QStringList day{"day", "PLAN", "today"};
        QTest::newRow("add-task --name") << QStringList{"add-task", "PLAN", "--name", "VALUE"} << tasks;
        QTest::newRow("add-task --description")
            << QStringList{"add-task", "PLAN", "--name", "x", "--description", "VALUE"} << tasks;
        QTest::newRow("update-task --name") << QStringList{"update-task", "PLAN", "5", "--name", "VALUE"} << tasks;
        QTest::newRow("update-task --description")
            << QStringList{"update-task", "PLAN", "5", "--description", "VALUE"} << tasks;
        QTest::newRow("add-category --name") << QStringList{"add-category", "PLAN", "--name", "VALUE"} << categories;
        QTest::newRow("add-category --description")
            << QStringList{"add-category", "PLAN", "--name", "x", "--description", "VALUE"} << categories;
        QTest::newRow("update-category --name")
            << QStringList{"update-category", "PLAN", "1", "--name", "VALUE"} << categories;
        QTest::newRow("update-category --description")
            << QStringList{"update-category", "PLAN", "1", "--description", "VALUE"} << categories;
        QTest::newRow("add-entry --description")
            << QStringList{"add-entry", "PLAN",  "today", "--task",        "7",    "--start",
                           "15:00",     "--end", "16:00", "--description", "VALUE"}
            << day;
        QTest::newRow("update-entry --description")
            << QStringList{"update-entry", "PLAN", "11", "--description", "VALUE"} << day;
        QTest::newRow("add-mood --name") << QStringList{"add-mood", "PLAN", "--name", "VALUE", "--color", "00ff00"}
                                         << QStringList{"moods", "PLAN"};
        // Without a field, properties prints the values, so one command serves both to write and
        // to read back. addRow() formats the row names, for example "properties --author".
        for (const char *field : {"--author", "--manager", "--company", "--title", "--address"})
            QTest::addRow("properties %s", field)
                << QStringList{"properties", "PLAN", field, "VALUE"} << QStringList{"properties", "PLAN"};
    }
    void controlCharactersInEveryTextOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, readBack);
        QString value = QStringLiteral("a");
        // Adds 28 characters: the 31 codes from 0x01 to 0x1F less tab, line feed and carriage
        // return, which XML allows. NUL is left out because a command-line argument cannot carry
        // it.
        for (char16_t c = 0x01; c < 0x20; ++c)
            if (c != u'\t' && c != u'\n' && c != u'\r')
                value += QChar(c);
        // A terminal sequence for bold text around a z. Once ESC has become a space the rest is
        // plain text, so "[1mz" can be searched for below. The letters at both ends of the value
        // keep the control characters away from the edges, where trimming could remove them.
        value += QStringLiteral("\x1b[1mz\x1b[0m");
        const QString plan = Plan();
        args.replaceInStrings(QStringLiteral("PLAN"), plan);
        args.replaceInStrings(QStringLiteral("VALUE"), value);
        Result r = Cli(args);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Runs as a process of its own, so the plan just written has to be read again from the
        // file.
        QCOMPARE(Cli({QStringLiteral("check"), plan}).exitCode, 0);
        r = Cli(readBack.replaceInStrings(QStringLiteral("PLAN"), plan));
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The answer is an array for lists such as tasks and an object for properties, and the
        // text sits in different members. Serialising the whole answer again lets one search cover
        // them.
        const QString text = QString::fromUtf8(
            QJsonDocument(r.json().isArray() ? QJsonDocument(r.json().toArray()) : QJsonDocument(r.json().toObject()))
                .toJson(QJsonDocument::Compact));
        QVERIFY2(text.contains(QStringLiteral("[1mz")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("\\u00")), qPrintable(text)); // no escaped control character
    }

    // Completing a recurring task names its next instance and that instance's deadline.
    void doneOnARecurringTaskNamesTheNextInstance()
    {
        const QString plan = Plan();
        Result r = Cli({QStringLiteral("done"), plan, QStringLiteral("8")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject done = r.json().toObject();
        // toInt() gives 0 for a missing member, so the next check also catches an answer without
        // nextInstanceId.
        const int next = done.value(QStringLiteral("nextInstanceId")).toInt();
        QVERIFY2(next != 0, r.out.constData());
        // Backup recurs daily and was due on 2024-05-08, so its next instance is due one day
        // later.
        QCOMPARE(done.value(QStringLiteral("nextDeadline")).toString(), QStringLiteral("2024-05-09"));
        // Reads the plan back: the new instance must be stored with the reported ID and deadline,
        // not just announced.
        r = Cli({QStringLiteral("tasks"), plan, QStringLiteral("--filter"), QStringLiteral("new")});
        bool listed = false;
        for (const QJsonValue &t : r.json().toArray())
            listed = listed || (t.toObject().value("id").toInt() == next &&
                                t.toObject().value("deadline").toString() == QStringLiteral("2024-05-09"));
        QVERIFY2(listed, r.out.constData());
        // Completes the new instance one day later and without --json. The chain goes on to
        // 2024-05-10, and the text for people has to name the next task too.
        r = CliRunner::Run({QStringLiteral("--today"), QStringLiteral("2024-05-09"), QStringLiteral("done"), plan,
                            QString::number(next)});
        QVERIFY2(r.exitCode == 0 && r.out.contains("next instance is task") && r.out.contains("2024-05-10"),
                 r.out.constData());
    }

    // schedule says what it moved, and leaves out a task with nothing left instead of planning it
    // for no time.
    void scheduleSaysWhatItMovedAndSkipped()
    {
        const QString plan = Plan();
        // Report's estimate of 2.0 h was used up the day before (20 + 20 + 20 + 60 minutes), so
        // nothing is left to plan. Errand has 3.0 h estimated and about one hour spent, so it is
        // the one that gets an entry.
        const Result r = Cli({QStringLiteral("schedule"), plan, QStringLiteral("today"), QStringLiteral("--start"),
                              QStringLiteral("09:00"), QStringLiteral("--tasks"), QStringLiteral("5,7")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = r.json().toObject();
        QCOMPARE(o.value(QStringLiteral("scheduled")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("skipped")).toArray(), QJsonArray{5});
        QCOMPARE(o.value(QStringLiteral("entries")).toArray().size(), 1);
        QCOMPARE(o.value(QStringLiteral("entries")).toArray().at(0).toObject().value("taskId").toInt(), 7);
        // Looks at the whole day and not just at the new entry, so an older entry squeezed to no
        // length would show up as well.
        for (const QJsonValue &entry : Cli({QStringLiteral("day"), plan, QStringLiteral("today")}).json().toArray())
            QVERIFY2(entry.toObject().value("start") != entry.toObject().value("end"),
                     qPrintable(entry.toObject().value("name").toString()));
        // Whatever the fitting moved is in the report, with where it was.
        const Result text =
            CliRunner::Run({QStringLiteral("--today"), QStringLiteral("2024-05-08"), QStringLiteral("schedule"), Plan(),
                            QStringLiteral("today"), QStringLiteral("--start"), QStringLiteral("09:00"),
                            QStringLiteral("--tasks"), QStringLiteral("5,7")});
        QVERIFY2(text.out.contains("skipped task 5 \"Report\": no hours remaining"), text.out.constData());
        // The moved list comes from the JSON run, the text from a second run on a fresh copy. The
        // lookup relies on equal plans giving equal entry IDs.
        for (const QJsonValue &m : o.value(QStringLiteral("moved")).toArray())
            QVERIFY2(text.out.contains(QStringLiteral("moved entry %1").arg(m.toObject().value("id").toInt()).toUtf8()),
                     text.out.constData());
    }

    // Hours as shown: an estimate met exactly is not "over by 0.00", spent comes rounded as
    // remaining does, and a description's line breaks come back as they were given.
    void figuresAndTextAsShown()
    {
        const QString plan = Plan();
        // The range is given as full dates because this run passes no --today.
        Result r = CliRunner::Run({QStringLiteral("summary"), plan, QStringLiteral("--from"),
                                   QStringLiteral("2024-05-06"), QStringLiteral("--to"), QStringLiteral("2024-05-08")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Report's 20-minute entries are thirds of an hour, which a binary fraction cannot hold
        // exactly. Their sum may miss 2.0 h by a tiny amount, and that must not be printed as an
        // overrun.
        QVERIFY2(!r.out.contains("over by 0.00"), r.out.constData());
        r = Cli({QStringLiteral("tasks"), plan});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        for (const QJsonValue &v : r.json().toArray()) {
            const QJsonObject t = v.toObject();
            const double spent = t.value(QStringLiteral("spent")).toDouble();
            // Holds just for values already rounded to two decimals: 64 minutes unrounded are
            // 1.0667 h, which differs from the 1.07 on the right-hand side.
            QCOMPARE(spent, std::round(spent * 100.0) / 100.0);
            if (t.value("id").toInt() == 7) {
                QCOMPARE(spent, 1.07); // 4 minutes yesterday, the hour of this morning

                QCOMPARE(t.value(QStringLiteral("description")).toString(), QStringLiteral("line one\nline two"));
            }
        }
    }

    // Tracking a completed task opens it again, and says so.
    void trackingACompletedTaskSaysItReopens()
    {
        const QString plan = Plan();
        // Call (6) has status 2, completed, in the fixture. At 15:00 both entries of the day are
        // over.
        const Result r = CliRunner::Run({QStringLiteral("--now"), QStringLiteral("2024-05-08 15:00"),
                                         QStringLiteral("track"), plan, QStringLiteral("6")});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY2(r.out.contains("was completed"), r.out.constData());
    }

    // --dry-run new says that nothing was made.
    void dryRunNewCreatesNothingAndSaysSo()
    {
        // Plan() does not write this name, so if the file exists at the end, the dry run made it.
        const QString path = m_dir.filePath(QStringLiteral("dry.znt"));
        const Result r = CliRunner::Run({QStringLiteral("--dry-run"), QStringLiteral("new"), path});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY2(!r.out.startsWith("Created") && r.out.contains("nothing was written"), r.out.constData());
        QVERIFY(!QFile::exists(path));
    }
};

// Comes after the class, as does the moc file below, which needs the full declaration of the
// Q_OBJECT class in this source file.
ZENTORA_TEST_GUILESS_MAIN(CliFaultsTest)
#include "cli_faults_test.moc"
