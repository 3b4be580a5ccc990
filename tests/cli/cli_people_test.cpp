/*
 * Checks the command-line program from its user's side: words such as tomorrow or high must equal
 * their raw values, the daily commands must report and store the right figures, and refusals must
 * leave the plan alone. A test copies the XML fixture with Plan(), runs commands on the copy,
 * mostly through Cli(), and compares JSON, exit status or stored bytes. Some tests chain several
 * runs on one plan. State then passes between processes in the plan file and, for tracking, in a
 * note file beside it, so the order of those runs matters.
 */
#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// zentora-cli as a person uses it: readable values, the daily commands, and honest failures.
namespace {

using CliRunner::Result;

// Every run sees Wednesday 2024-05-08 at 12:00 unless it gives its own --now, and prints JSON.
Result Cli(const QStringList &args)
{
    // A test's own --now stands at the front of args and so follows --today. It takes precedence
    // even with another date, which the test that stops tracking on the next day relies on.
    return CliRunner::Run(
        QStringList{QStringLiteral("--today"), QStringLiteral("2024-05-08"), QStringLiteral("--json")} + args);
}

// Work (1) holds Report (5) and, in Drafts (2), Outline (6); Errand (7) is at the top level.
// Report has one plan entry (10) on the day before and one (11) today in the afternoon.
const QByteArray kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2024-05-31">
    <TASK ID="5" NAME="Report" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <CATEGORY ID="2" NAME="Drafts" STATUS="0" DEADLINE="2024-05-31">
      <TASK ID="6" NAME="Outline report" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    </CATEGORY>
  </CATEGORY>
  <TASK ID="7" NAME="Errand" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-09" ESTIMATION="0.5"/>
  <DAILY>
    <DAY DATE="2024-05-07"><PLANENTRY ID="10" TASKID="5" STARTTIME="09:00" ENDTIME="10:30" FIXEDTIME="0"/></DAY>
    <DAY DATE="2024-05-08"><PLANENTRY ID="11" TASKID="5" STARTTIME="14:00" ENDTIME="15:00" FIXEDTIME="0"/></DAY>
  </DAILY>
  <AVAILABLEMOODS><MOOD ID="1" NAME="Calm" COLOR="0000ff"/><MOOD ID="2" NAME="Busy" COLOR="ff0000"/></AVAILABLEMOODS>
  <MOODSDAILY>
    <DAY DATE="2024-05-06"><MOODSTATE ID="1" STARTTIME="08:00" MOODID="1"/></DAY>
    <DAY DATE="2024-05-08"><MOODSTATE ID="2" STARTTIME="09:15" MOODID="2"/><MOODSTATE ID="3" STARTTIME="11:00" MOODID="9"/></DAY>
  </MOODSDAILY>
</ROOT>)";

// toObject() gives an empty object if the answer is something else, and lookups in that yield 0,
// false or an empty string. A missing answer therefore shows as a plain mismatch, except where a
// test expects one of those values.
QJsonObject Object(const Result &r)
{
    return r.json().toObject();
}

} // namespace

// Tests that need a plan make their own copy, so they share no more than the directory and the
// counter below, and one failing does not disturb the next.
class CliPeopleTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers run on across the tests. A reused plan name could meet the tracking note that an
    // earlier test left beside the plan of that name.
    int m_plans = 0;

    // A fresh copy of the fixture (or of xml) under a new name.
    QString Plan(const QByteArray &xml = kPlan)
    {
        const QString path = m_dir.filePath(QStringLiteral("plan%1.znt").arg(++m_plans));
        QFile f(path);
        // Compares the length written too, so a plan cut short is caught here and not later as a
        // puzzling error from the program.
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Works on a copy of args, so the caller's list keeps its placeholder. The rows cannot hold
    // the path themselves, because they are built before the plan is written.
    static QStringList WithPlan(QStringList args, const QString &plan)
    {
        args.replaceInStrings(QStringLiteral("PLAN"), plan);
        return args;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If the variable is empty the suite stops here, since QtTest skips the other slots when
        // initTestCase() fails.
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        TestHome::UseAsHome(m_dir);
    }

    // ---- failures that used to pass as success ----

    void missingTargetsAndRefusalsFail_data()
    {
        // Status 1 covers targets that are not in the plan and entry times that contradict each
        // other; status 2 covers values and option combinations that cannot be understood. The
        // missing IDs, 42 and 92 to 99, belong to nothing in the fixture.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named"); // what standard error must name

        // Entry 11 exists and 99 does not. The list is refused as a whole: had 11 been deleted
        // before 99 was found missing, the byte comparison would fail.
        QTest::newRow("delete a missing entry") << QStringList{"delete-entry", "PLAN", "11,99"} << 1 << "99";
        // Drafts (2) lies inside Work (1), so this move would make a category its own ancestor and
        // cut the branch off from the tree.
        QTest::newRow("move into its own branch") << QStringList{"move-category", "PLAN", "1", "--to", "2"} << 1 << "2";
        QTest::newRow("move under a missing parent")
            << QStringList{"move-category", "PLAN", "2", "--to", "42"} << 1 << "42";
        QTest::newRow("locate a missing task") << QStringList{"locate", "PLAN", "99"} << 1 << "99";
        // Task 5 exists here; the entry passed with --current is what is missing, and its ID is
        // the one to name.
        QTest::newRow("locate after a missing entry")
            << QStringList{"locate", "PLAN", "5", "--current", "98"} << 1 << "98";
        QTest::newRow("entry that ends before it starts")
            << QStringList{"add-entry", "PLAN", "2024-05-09", "--task", "5", "--start", "11:00", "--end", "10:00"} << 1
            << "10:00";
        // Gives just the new end, which has to be checked against the stored start of entry 11,
        // 14:00.
        QTest::newRow("entry changed to end before it starts")
            << QStringList{"update-entry", "PLAN", "11", "--end", "13:00"} << 1 << "13:00";
        QTest::newRow("move after a missing entry")
            << QStringList{"move-entries", "PLAN", "10", "--to", "today", "--reference", "97"} << 1 << "97";
        QTest::newRow("start after a missing entry")
            << QStringList{"suggest-start", "PLAN", "today", "--reference", "97"} << 1 << "97";
        // Report exists but does not recur, while in the next row the task itself is missing. Both
        // have to fail.
        QTest::newRow("stop a recurrence there is not") << QStringList{"delete-recurrence", "PLAN", "5"} << 1 << "5";
        QTest::newRow("stop the recurrence of a missing task")
            << QStringList{"delete-recurrence", "PLAN", "96"} << 1 << "96";
        QTest::newRow("search from a missing task")
            << QStringList{"search", "PLAN", "report", "--task", "95"} << 1 << "95";
        QTest::newRow("done of a missing task") << QStringList{"done", "PLAN", "94"} << 1 << "94";
        QTest::newRow("track a missing task") << QStringList{"track", "PLAN", "93"} << 1 << "93";
        // A fresh plan has no tracking note, so there is no ID to name and the message is matched
        // by a word instead.
        QTest::newRow("stop when nothing is tracked") << QStringList{"track-stop", "PLAN"} << 1 << "tracked";
        QTest::newRow("summary of a missing category")
            << QStringList{"summary", "PLAN", "--category", "92"} << 1 << "92";
        QTest::newRow("unknown priority name")
            << QStringList{"add-task", "PLAN", "--name", "x", "--priority", "urgent"} << 2 << "urgent";
        QTest::newRow("unknown relative day")
            << QStringList{"add-entry", "PLAN", "+x", "--task", "5", "--start", "09:00", "--end", "10:00"} << 2 << "+x";
        QTest::newRow("two patterns at once")
            << QStringList{"set-recurrence", "PLAN", "5", "--daily", "--weekly", "mon"} << 2 << "--daily";
        // An ordinal such as 2nd needs a weekday after it; a plain number such as 15 is a day of
        // the month and stands alone.
        QTest::newRow("ordinal without weekday")
            << QStringList{"set-recurrence", "PLAN", "5", "--monthly", "2nd"} << 2 << "2nd";
    }
    void missingTargetsAndRefusalsFail()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        const QString plan = Plan();
        const Result r = Cli(WithPlan(args, plan));
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());
        // A refused command must not rewrite the file at all, not even with the same content in
        // another layout.
        QCOMPARE(ReadFileBytes(plan), kPlan);
    }

    // ---- readable values stand for their numbers ----

    void namesAndRelativeDaysMeanTheirValues_data()
    {
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QStringList>("plain");

        // The two sides differ in the value of a single option, so a difference between the plans
        // can be traced to how that value was read.
        const auto task = [](const QString &option, const QString &value) {
            return QStringList{"add-task", "PLAN", "--name", "x", option, value};
        };
        QTest::newRow("priority high") << task("--priority", "high") << task("--priority", "0");
        // The capital letter is deliberate: names are matched without regard to case, as with Mon
        // further down.
        QTest::newRow("priority low") << task("--priority", "Low") << task("--priority", "2");
        QTest::newRow("status in-progress") << task("--status", "in-progress") << task("--status", "1");
        QTest::newRow("status completed") << task("--status", "completed") << task("--status", "2");
        QTest::newRow("filter future") << QStringList{"tasks", "PLAN", "--filter", "future"}
                                       << QStringList{"tasks", "PLAN", "--filter", "1"};
        QTest::newRow("date filter overdue") << QStringList{"tasks", "PLAN", "--date-filter", "today-and-overdue"}
                                             << QStringList{"tasks", "PLAN", "--date-filter", "5"};
        QTest::newRow("tomorrow") << task("--deadline", "tomorrow") << task("--deadline", "2024-05-09");
        QTest::newRow("yesterday") << task("--deadline", "yesterday") << task("--deadline", "2024-05-07");
        QTest::newRow("days ahead") << task("--deadline", "+12") << task("--deadline", "2024-05-20");
        // The value starts with a dash and must still be taken as the value of --deadline and not
        // as an option. Eight days back from 2024-05-08 crosses the end of the month to
        // 2024-04-30.
        QTest::newRow("days back") << task("--deadline", "-8") << task("--deadline", "2024-04-30");
        QTest::newRow("a later weekday") << task("--deadline", "friday") << task("--deadline", "2024-05-10");
        // A weekday name means the next such day after today, 1 to 7 days ahead. Today is a
        // Wednesday, so wed gives 2024-05-15, friday gives 2024-05-10, and Mon gives 2024-05-13
        // instead of the Monday just past.
        QTest::newRow("today's weekday is next week") << task("--deadline", "wed") << task("--deadline", "2024-05-15");
        QTest::newRow("an earlier weekday") << task("--deadline", "Mon") << task("--deadline", "2024-05-13");
        QTest::newRow("a day as argument")
            << QStringList{"day", "PLAN", "today"} << QStringList{"day", "PLAN", "2024-05-08"};
        // With --today and no --now the clock stands at 12:00, so now as the start has to equal
        // 12:00.
        QTest::newRow("time now") << QStringList{"add-entry", "PLAN", "today", "--task", "7",
                                                 "--start",   "now",  "--end", "13:00"}
                                  << QStringList{"add-entry", "PLAN",  "2024-05-08", "--task", "7",
                                                 "--start",   "12:00", "--end",      "13:00"};
    }
    void namesAndRelativeDaysMeanTheirValues()
    {
        QFETCH(QStringList, readable);
        QFETCH(QStringList, plain);
        // Each form gets its own copy. On a shared plan the second command would find the first
        // one's task there and could not give the same answer.
        const QString a = Plan();
        const QString b = Plan();
        const Result ra = Cli(WithPlan(readable, a));
        const Result rb = Cli(WithPlan(plain, b));
        QCOMPARE(ra.exitCode, 0);
        QCOMPARE(rb.exitCode, 0);
        // The copies have different paths, so equal output also means that the path is not part of
        // it. For rows that merely read, this is the comparison that counts; for the others the
        // stored bytes below matter as well.
        QCOMPARE(ra.out, rb.out);
        QCOMPARE(ReadFileBytes(a), ReadFileBytes(b));
    }

    void readableRecurrenceIsTheRawPattern_data()
    {
        // Raw indexes count from zero where people count from one: --every 2 is EVERYWEEKINDEX=1,
        // --every 3 is EVERYDAYINDEX=2 and 2nd is WEEKNOMONTH=1. The word last is WEEKNOMONTH=4.
        // In WEEKDAYMONTH, tue is 2 and fri is 5.
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QStringList>("raw");

        QTest::newRow("every other week")
            << QStringList{"--weekly", "mon,wed", "--every", "2"}
            << QStringList{"PATTERNPERIOD=1", "EVERYWEEKINDEX=1", "MONDAY=1", "WEDNESDAY=1"};
        QTest::newRow("working days") << QStringList{"--daily", "--working-days", "--count", "5"}
                                      << QStringList{"PATTERNPERIOD=0", "DAYWORKDAY=1", "ENDTYPE=1",
                                                     "OCCURRENCESNUMBER=5"};
        QTest::newRow("every third day") << QStringList{"--daily", "--every", "3"}
                                         << QStringList{"PATTERNPERIOD=0", "EVERYDAYINDEX=2"};
        QTest::newRow("a day of every third month")
            << QStringList{"--monthly", "15", "--every", "3"}
            << QStringList{"PATTERNPERIOD=2", "MONTHPATTERN=0", "MONTHDAY=15", "EVERYDAYOFMONTH=2"};
        QTest::newRow("second tuesday") << QStringList{"--monthly", "2nd", "tue"}
                                        << QStringList{"PATTERNPERIOD=2", "MONTHPATTERN=1", "WEEKNOMONTH=1",
                                                       "WEEKDAYMONTH=2"};
        // The ordinal and the weekday may come as one quoted argument, as here, or as two, as in
        // the row before.
        QTest::newRow("last friday in one word")
            << QStringList{"--monthly", "last fri"}
            << QStringList{"PATTERNPERIOD=2", "MONTHPATTERN=1", "WEEKNOMONTH=4", "WEEKDAYMONTH=5"};
        // From today, monday is 2024-05-13. The +30 counts from today as well, not from that
        // start, and gives 2024-06-07. An hour and a half from 08:00 ends at 09:30. ENDTYPE is 2
        // for an end date, where the row with --count has 1.
        QTest::newRow("range and time") << QStringList{"--daily", "--from", "monday", "--until", "+30",
                                                       "--at",    "08:00",  "--for",  "1.5"}
                                        << QStringList{"PATTERNPERIOD=0",    "STARTDATE=2024-05-13", "ENDTYPE=2",
                                                       "ENDDATE=2024-06-07", "STARTTIME=08:00",      "ENDTIME=09:30"};
        // --weekly fri turns Friday on and FRIDAY=0 turns it off again. The raw side does not
        // mention FRIDAY, so a day switched off must be stored exactly like one that was not set.
        QTest::newRow("raw attributes win")
            << QStringList{"--weekly", "fri", "EVERYWEEKINDEX=3", "FRIDAY=0", "SATURDAY=1"}
            << QStringList{"PATTERNPERIOD=1", "EVERYWEEKINDEX=3", "SATURDAY=1"};
    }
    void readableRecurrenceIsTheRawPattern()
    {
        QFETCH(QStringList, readable);
        QFETCH(QStringList, raw);
        const QString a = Plan();
        const QString b = Plan();
        // Errand (7) has no recurrence in the fixture, so what is stored comes from the arguments
        // and not from an older pattern.
        QCOMPARE(Cli(QStringList{"set-recurrence", a, "7"} + readable).exitCode, 0);
        QCOMPARE(Cli(QStringList{"set-recurrence", b, "7"} + raw).exitCode, 0);
        QCOMPARE(ReadFileBytes(a), ReadFileBytes(b));
    }

    // Takes the command names from the general help and then asks for the help of each one, so a
    // command added to that list is checked without a change here.
    void helpExplainsEveryOption()
    {
        const Result all = CliRunner::Run({QStringLiteral("--help")});
        // Matches lines with exactly two spaces before a lower-case name. MultilineOption lets ^
        // match at the start of each line and not just at the start of the text.
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*) "),
                                                    QRegularExpression::MultilineOption);
        int commands = 0;
        for (auto it = commandLine.globalMatch(QString::fromUtf8(all.out)); it.hasNext();) {
            const QString command = it.next().captured(1);
            ++commands;
            const Result r = CliRunner::Run({QStringLiteral("help"), command});
            QCOMPARE(r.exitCode, 0);
            const QString text = QString::fromUtf8(r.out);
            // The marker is 10 characters long including its two line breaks, which explains the
            // 10 in the arithmetic below. The block runs from there to the next blank line.
            const qsizetype options = text.indexOf(QStringLiteral("\nOptions:\n"));
            // A command without options has no such section and nothing more to check.
            if (options < 0)
                continue;
            const QString block =
                text.mid(options + 10, text.indexOf(QStringLiteral("\n\n"), options + 10) - options - 10);
            // Each option is "  --name FORM  meaning", or the form alone with the meaning below.
            const QStringList lines = block.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Trimming removes the indent, so two spaces found in the line afterwards are a
                // gap inside it, between the form and its meaning.
                const QString line = lines.at(i).trimmed();
                if (!line.startsWith(QStringLiteral("--")))
                    continue;
                const bool meaningHere = line.contains(QStringLiteral("  "));
                // A form too long for its column has its meaning on the next line, indented by at
                // least 20 spaces. The bound on i keeps the last line from reading past the list.
                const bool meaningBelow = i + 1 < lines.size() && lines.at(i + 1).startsWith(QString(20, u' '));
                QVERIFY2(meaningHere || meaningBelow, qPrintable(command + QStringLiteral(": ") + line));
            }
        }
        // Guards the loop above: if the help changed its layout and the pattern matched nothing,
        // the test would otherwise pass without having checked a command.
        QVERIFY(commands > 40);
        const QString priority =
            QString::fromUtf8(CliRunner::Run({QStringLiteral("help"), QStringLiteral("add-task")}).out);
        QVERIFY(priority.contains(QStringLiteral("0 high, 1 normal, 2 low")));
        const QString recurrence =
            QString::fromUtf8(CliRunner::Run({QStringLiteral("help"), QStringLiteral("set-recurrence")}).out);
        QVERIFY(recurrence.contains(QStringLiteral("1 every other week")));
        QVERIFY(recurrence.contains(QStringLiteral("WEEKDAYMONTH")));
    }

    // ---- values the plan keeps differently from how they were given ----

    void addTaskSaysWhatItStored()
    {
        const QString plan = Plan();
        // DeadlinePeriod=5 puts the default deadline five days after 2024-05-08, on 2024-05-13.
        // The estimate of 0.25 h is stored as 0.3 h, and the answer must give the stored figure
        // and not the one typed.
        Result r = Cli({"--option", "DeadlinePeriod=5", "add-task", plan, "--name", "x", "--estimate", "0.25"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Object(r).value("deadline").toString(), QString("2024-05-13"));
        QCOMPARE(Object(r).value("estimate").toDouble(), 0.3);
        // The same plan without --option gives 2024-05-10, so the period set before held for that
        // one run. The text has to mention both the default deadline and the rounded estimate.
        r = CliRunner::Run({"--today", "2024-05-08", "add-task", plan, "--name", "y", "--estimate", "0.25"});
        const QString text = QString::fromUtf8(r.out);
        QVERIFY2(text.contains("due 2024-05-10 (the default deadline)"), r.out.constData());
        QVERIFY2(text.contains("0.25 h is kept as 0.3 h"), r.out.constData());
    }

    void holidaysSayWhatTheMarkMakes()
    {
        const QString plan = Plan();
        // A mark turns round what the day usually is: Saturday 2024-05-11 becomes a worked day,
        // Thursday 2024-05-09 a holiday. The listing has to tell the two apart instead of calling
        // both holidays.
        QCOMPARE(Cli({"toggle-holiday", plan, "saturday"}).exitCode, 0);
        QCOMPARE(Cli({"toggle-holiday", plan, "tomorrow"}).exitCode, 0);
        const QString text = QString::fromUtf8(CliRunner::Run({"--today", "2024-05-08", "holidays", plan}).out);
        QVERIFY2(text.contains(QRegularExpression("2024-05-11 +Saturday +worked")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("2024-05-09 +Thursday +holiday")), qPrintable(text));
    }

    // ---- the daily commands ----

    void trackingFollowsTheClockBetweenRuns()
    {
        const QString plan = Plan();
        // What is being tracked is remembered in a file beside the plan; for plan3.znt it is
        // .plan3.znt.tracking. This name must stay the same as the program's, since the checks
        // that the file is absent would pass with a wrong one.
        const QString note = QFileInfo(plan).dir().filePath("." + QFileInfo(plan).fileName() + ".tracking");
        // A dry run neither stores the entry nor remembers it.
        QCOMPARE(Cli({"--dry-run", "--now", "2024-05-08 09:00", "track", plan, "7"}).exitCode, 0);
        QVERIFY(!QFile::exists(note));
        QCOMPARE(ReadFileBytes(plan), kPlan);

        Result r = Cli({"--now", "2024-05-08 09:00", "track", plan, "7"});
        QCOMPARE(r.exitCode, 0);
        // Remembered so that the entry can be picked out of the day's list by ID further down,
        // without relying on its position.
        const int entry = Object(r).value("entryId").toInt();
        QVERIFY(QFile::exists(note));
        r = Cli({"--now", "2024-05-08 09:40", "track-status", plan});
        QCOMPARE(
            Object(r),
            (QJsonObject{{"tracking", true}, {"taskId", 7}, {"entryId", entry}, {"start", "09:00"}, {"minutes", 40}}));

        // Tracking another task ends the first where the clock stands.
        r = Cli({"--now", "2024-05-08 10:15", "track", plan, "6"});
        QCOMPARE(r.exitCode, 0);
        const int second = Object(r).value("entryId").toInt();
        r = Cli({"--now", "2024-05-08 10:45", "track-stop", plan});
        QCOMPARE(r.exitCode, 0);
        // Counts from 10:15 to 10:45, the second entry alone, and not from 09:00 when tracking
        // first began.
        QCOMPARE(Object(r).value("minutes").toInt(), 30);
        QVERIFY(!QFile::exists(note));
        QCOMPARE(Object(Cli({"track-status", plan})).value("tracking").toBool(), false);

        QJsonObject first, last;
        for (const QJsonValue &v : Cli({"day", plan, "2024-05-08"}).json().toArray()) {
            if (v.toObject().value("id").toInt() == entry)
                first = v.toObject();
            if (v.toObject().value("id").toInt() == second)
                last = v.toObject();
        }
        QCOMPARE(first.value("start").toString(), QString("09:00"));
        QCOMPARE(first.value("end").toString(), QString("10:15"));
        // Tracked entries are stored as fixed, unlike the entries of the fixture, which have
        // FIXEDTIME 0.
        QVERIFY(first.value("fixed").toBool());
        QCOMPARE(last.value("start").toString(), QString("10:15"));
        QCOMPARE(last.value("end").toString(), QString("10:45"));
    }

    // The tracked entry was deleted and its ID went to a new entry of another task: track-stop
    // leaves that entry alone, drops the note and says why.
    void trackStopLeavesAnEntryThatTookTheIdAlone()
    {
        const QString plan = Plan();
        // Keeps the ID of the tracked entry. The note beside the plan still refers to it after the
        // entry is deleted in the next step.
        const int entry = Object(Cli({"--now", "2024-05-08 09:00", "track", plan, "7"})).value("entryId").toInt();
        QCOMPARE(Cli({"delete-entry", plan, QString::number(entry)}).exitCode, 0);
        const Result added =
            Cli({"add-entry", plan, "2024-05-08", "--task", "5", "--start", "16:00", "--end", "16:30"});
        QCOMPARE(added.exitCode, 0);
        // The case depends on the new entry taking the freed ID. Should IDs no longer be reused,
        // this line fails instead of letting the test pass without having met the situation.
        QCOMPARE(Object(added).value("id").toInt(), entry);
        // Read after the delete and the add, so the comparison below shows what track-stop did by
        // itself.
        const QByteArray before = ReadFileBytes(plan);
        const Result r = Cli({"--now", "2024-05-08 09:40", "track-stop", plan});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("no longer exists"), r.err.constData());
        QCOMPARE(ReadFileBytes(plan), before);
        // The stop fails with status 1 and still clears the tracking state, so the user does not
        // meet the same error at each further attempt.
        QCOMPARE(Object(Cli({"track-status", plan})).value("tracking").toBool(), false);
    }

    // Across the change to summer time the tracked entry lasts the real minutes, and a moment the
    // clock skips is explained. The zone is the run's own, whatever the test machine's is.
    void trackingAcrossAChangeOfTheClocks()
    {
        // TZ is set in a copy of the environment that is passed to the child process; the test's
        // own process keeps its zone.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TZ", "Europe/Berlin");
        const QString plan = Plan();
        // Calls CliRunner::Run() directly because Cli() takes no environment. It passes no
        // --today, since each --now below brings its date along.
        const auto run = [&](const QStringList &args) { return CliRunner::Run(QStringList{"--json"} + args, env); };
        QCOMPARE(run({"--now", "2024-03-31 01:50", "track", plan, "7"}).exitCode, 0);
        const Result r = run({"--now", "2024-03-31 03:10", "track-stop", plan});
        QCOMPARE(r.exitCode, 0);
        // Berlin's clocks went from 02:00 straight to 03:00 that night. From 01:50 to 03:10 is
        // therefore 20 real minutes, where subtracting the clock times would give 80.
        QCOMPARE(Object(r).value("minutes").toInt(), 20);
        // 02:30 lies in the skipped hour. It is refused like other bad arguments, with status 2,
        // and not moved quietly to a neighbouring time.
        const Result skipped = run({"--now", "2024-03-31 02:30", "track-status", plan});
        QCOMPARE(skipped.exitCode, 2);
        QVERIFY2(skipped.err.contains("2024-03-31 02:30 does not exist in this time zone"), skipped.err.constData());
    }

    // An entry is kept under a single day. Started at 22:00 and stopped at 08:00 the next morning,
    // it ends at 23:59 on the day it began, and the stop counts as a success.
    void trackingStartedYesterdayEndsWithItsDay()
    {
        const QString plan = Plan();
        QCOMPARE(Cli({"--now", "2024-05-08 22:00", "track", plan, "7"}).exitCode, 0);
        const Result r = Cli({"--now", "2024-05-09 08:00", "track-stop", plan});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Object(r).value("end").toString(), QString("23:59"));
    }

    void doneCompletesAsTheProgramDoes_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("categoryCompleted");
        // Outline report (6) is the one task in Drafts (2), so completing it leaves the category
        // with no open task. Without the option the category must still stay open.
        QTest::newRow("the category stays open") << QStringList{} << false;
        QTest::newRow("the category is completed too") << QStringList{"--complete-category"} << true;
    }
    void doneCompletesAsTheProgramDoes()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, categoryCompleted);
        const QString plan = Plan();
        const Result r = Cli(QStringList{"done", plan, "6"} + options);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Object(r).value("completed").toBool(), true);
        // The member holds the ID of the completed category, here 2, and is not a flag. If it is
        // missing, toInt() gives the 0 expected in the other row.
        QCOMPARE(Object(r).value("categoryCompleted").toInt(), categoryCompleted ? 2 : 0);
        const QJsonArray drafts = Cli({"categories", plan, "--parent", "1"}).json().toArray();
        // Drafts is the one subcategory of Work, hence index 0. A completed category has status 1,
        // while a completed task has 2.
        QCOMPARE(drafts.at(0).toObject().value("status").toInt(), categoryCompleted ? 1 : 0);
        QCOMPARE(Cli({"done", plan, "6"}).exitCode, 1); // completed already
    }

    void moodRecordsOfARange_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("all") << QStringList{}
                             << QStringList{"2024-05-06 08:00", "2024-05-08 09:15", "2024-05-08 11:00"};
        QTest::newRow("from today") << QStringList{"--from", "today"}
                                    << QStringList{"2024-05-08 09:15", "2024-05-08 11:00"};
        QTest::newRow("up to yesterday") << QStringList{"--to", "yesterday"} << QStringList{"2024-05-06 08:00"};
        // 2024-05-07 has no records. That is an empty list with status 0 and not an error. Both
        // values start with a dash and must be read as days.
        QTest::newRow("a day without") << QStringList{"--from", "-1", "--to", "-1"} << QStringList{};
    }
    void moodRecordsOfARange()
    {
        QFETCH(QStringList, range);
        QFETCH(QStringList, times);
        const QString plan = Plan();
        const Result r = Cli(QStringList{"mood-records", plan} + range);
        QCOMPARE(r.exitCode, 0);
        QStringList got;
        for (const QJsonValue &v : r.json().toArray())
            got.append(v.toObject().value("time").toString());
        QCOMPARE(got, times);
        // The indexes below fit the unfiltered row alone, which lists all three records of the
        // fixture.
        if (range.isEmpty()) {
            QCOMPARE(r.json().toArray().at(1).toObject().value("name").toString(), QString("Busy"));
            // isNull() is true for a JSON null but not for a missing member, so the record that
            // refers to mood 9 has to keep its name key.
            QVERIFY(r.json().toArray().at(2).toObject().value("name").isNull()); // a mood no longer listed
        }
    }

    void searchAllListsEveryHitInOrder()
    {
        const QString plan = Plan();
        // The word is in lower case and must find Report as well as Outline report. The task
        // directly in Work comes before the one in its subcategory Drafts.
        const Result r = Cli({"search", plan, "report", "--all"});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray hits = r.json().toArray();
        QCOMPARE(hits.size(), 2);
        // Compares whole objects, so a member too many fails just like one too few. The path names
        // the category a task lies in and leaves out the task itself.
        QCOMPARE(hits.at(0).toObject(), (QJsonObject{{"isTask", true},
                                                     {"categoryId", 1},
                                                     {"taskId", 5},
                                                     {"name", "Report"},
                                                     {"path", "Work"},
                                                     {"categoryPath", "Work"}}));
        QCOMPARE(hits.at(1).toObject(), (QJsonObject{{"isTask", true},
                                                     {"categoryId", 2},
                                                     {"taskId", 6},
                                                     {"name", "Outline report"},
                                                     {"path", "Work/Drafts"},
                                                     {"categoryPath", "Work/Drafts"}}));
        // Without --all the next hit only, after the selection.
        const QJsonObject next = Object(Cli({"search", plan, "report", "--category", "1", "--task", "5"}));
        // Report is the selected task and matches too, so the search has to start behind it and
        // arrive at task 6.
        QCOMPARE(next.value("taskId").toInt(), 6);
        QCOMPARE(Cli({"search", plan, "nothing like it", "--all"}).json().toArray().size(), 0);
    }

    void summaryOfAPeriod()
    {
        const QString plan = Plan();
        // At 14:30 today's entry (14:00-15:00) is running: its first half is spent and the rest still
        // planned, as in the task list.
        Result r = Cli({"--now", "2024-05-08 14:30", "summary", plan});
        QCOMPARE(r.exitCode, 0);
        QJsonObject s = Object(r);
        // Without --from and --to the period is the week around today, Monday to Sunday. Days
        // without entries are listed as well, which gives the seven below.
        QCOMPARE(s.value("from").toString(), QString("2024-05-06"));
        QCOMPARE(s.value("to").toString(), QString("2024-05-12"));
        const QJsonArray days = s.value("days").toArray();
        QCOMPARE(days.size(), 7);
        // Index 1 is Tuesday, where entry 10 runs from 09:00 to 10:30.
        QCOMPARE(days.at(1).toObject(), (QJsonObject{{"day", "2024-05-07"}, {"spent", 1.5}, {"planned", 0}}));
        QCOMPARE(days.at(2).toObject(), (QJsonObject{{"day", "2024-05-08"}, {"spent", 0.5}, {"planned", 0.5}}));
        // Tuesday's 1.5 h and today's 0.5 h make the 2 h spent. Drafts has no entries and does not
        // appear.
        QCOMPARE(s.value("categories").toArray(),
                 (QJsonArray{QJsonObject{{"id", 1}, {"path", "Work"}, {"spent", 2}, {"planned", 0.5}}}));
        QCOMPARE(s.value("tasks").toArray().at(0).toObject().value("estimate").toDouble(), 2.0);
        QCOMPARE(s.value("tasks").toArray().at(0).toObject().value("spent").toDouble(), 2.0);

        // Before the entry, today's hour is still planned; a range of its own and a branch without
        // entries.
        r = Cli({"summary", plan, "--from", "today", "--to", "today"});
        QCOMPARE(Object(r).value("days").toArray(),
                 (QJsonArray{QJsonObject{{"day", "2024-05-08"}, {"spent", 0}, {"planned", 1}}}));
        // Drafts holds just task 6, which has no plan entry, so both lists come back empty.
        r = Cli({"summary", plan, "--category", "2"});
        QCOMPARE(Object(r).value("categories").toArray().size(), 0);
        QCOMPARE(Object(r).value("tasks").toArray().size(), 0);
    }
};

ZENTORA_TEST_GUILESS_MAIN(CliPeopleTest)
#include "cli_people_test.moc"
