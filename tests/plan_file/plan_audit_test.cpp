// The plan audit: each value the readers take as something else is found, named by its path, and
// a plan written in the plan's own forms has no problem at all.

#include "model/data_manager.h"
#include "model/plan_audit.h"

#include "../support/model_helpers.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QtTest>

namespace {

// One expected problem: the path exactly, and a piece of the message.
QString Expect(const QString &path, const QString &says)
{
    // problems() splits the text again at the first " :: ", so a path must not contain that
    // separator.
    return path + QStringLiteral(" :: ") + says;
}

// A plan written as the program writes it, with every kind of element.
const char *kClean =
    "<CATEGORY ID=\"1\" NAME=\"c\" STATUS=\"0\" DEADLINE=\"2026-03-01\">"
    "<TASK ID=\"2\" NAME=\"t\" STATUS=\"1\" IMPORTANCE=\"0\" DEADLINE=\"2026-03-02\" ESTIMATION=\"8.0\" "
    "ORIGINALESTIMATION=\"0.0\"/>"
    "</CATEGORY>"
    "<TASK ID=\"3\" NAME=\"root\" STATUS=\"0\" DEADLINE=\"\" ESTIMATION=\"\"/>"
    "<DAILY><DAY DATE=\"2026-03-01\"><PLANENTRY ID=\"1\" TASKID=\"3\" STARTTIME=\"09:00\" ENDTIME=\"10:30\" "
    "FIXEDTIME=\"1\">"
    "<DESCRIPTION>25:61 is only text</DESCRIPTION></PLANENTRY>"
    "<PLANENTRY ID=\"2\" TASKID=\"2\" STARTTIME=\"0:00\" ENDTIME=\"12am\" FIXEDTIME=\"0\"/></DAY><DAY "
    "DATE=\"2026-03-02\"/></DAILY>"
    "<MOODSDAILY><DAY DATE=\"2026-03-01\"><MOODSTATE ID=\"1\" STARTTIME=\"08:15\" MOODID=\"1\"/></DAY></MOODSDAILY>"
    "<AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"Calm\" COLOR=\"11EE11\"/></AVAILABLEMOODS>"
    "<RECURRENCESECTION><RECURRENCE ID=\"2\" PATTERNPERIOD=\"1\" ENDTYPE=\"0\" STARTDATE=\"2026-03-01\" ENDDATE=\"\""
    " STARTTIME=\"09:00\" ENDTIME=\"10:00\"/></RECURRENCESECTION>"
    "<HOLIDAYS><HOLIDAY DATE=\"38412\"/></HOLIDAYS><AVAILABLEGOALS><GOAL ID=\"1\"/><GOAL ID=\"2\"/></AVAILABLEGOALS>";

} // namespace

// Runs the audit over one small plan per table row and compares the problems it returns, in order,
// with the row's list. A row is meant to trigger only the problems it names, so its other values
// have to be valid and its references have to resolve.
class PlanAuditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first row, so the temporary home is in place before any
    // DataManager is made.
    void initTestCase() { TestHome::UseAsHome(m_home); }
    void problems_data();
    void problems();

private:
    // The directory is deleted together with this object, so it lasts through all the rows.
    QTemporaryDir m_home;
};

void PlanAuditTest::problems_data()
{
    // The body is what goes between the ROOT tags, which is why the expected paths start with
    // /ROOT.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");

    const QString task = QStringLiteral("<CATEGORY ID=\"1\" NAME=\"c\">%1</CATEGORY>");
    // Task 9 is there so that entries with TASKID 9 name a real task; without it each such entry
    // would add a problem of its own.
    const QString day = QStringLiteral("<TASK ID=\"9\" NAME=\"t\"/><DAILY>%1</DAILY>");
    // The day around the entries has a valid date, so a row that uses this can fail only through
    // its entries.
    const QString entry = QStringLiteral("<TASK ID=\"9\" NAME=\"t\"/><DAILY><DAY DATE=\"2026-03-01\">%1</DAY></DAILY>");

    // This plan also holds values that come close to a problem: ID 1 and 2 used by several kinds
    // of element, empty deadlines, a time-like text in a description, and an entry from 0:00 to
    // 12am, which is midnight twice and so has no negative length.
    QTest::newRow("clean plan") << QString::fromLatin1(kClean) << QStringList();

    // Dates.
    QTest::newRow("impossible deadline") << task.arg(QStringLiteral("<TASK ID=\"2\" DEADLINE=\"2026-02-30\"/>"))
                                         << QStringList{
                                                Expect("/ROOT/CATEGORY[1]/TASK[1]/@DEADLINE",
                                                       "\"2026-02-30\" is not a date; it reads as no deadline")};
    // 1850-01-01 is a real calendar date, so this row tests the lower limit and not the parsing.
    QTest::newRow("category deadline before the epoch")
        << QStringLiteral("<CATEGORY ID=\"1\" DEADLINE=\"1850-01-01\"/>")
        << QStringList{Expect("/ROOT/CATEGORY[1]/@DEADLINE", "before 1899-12-31")};
    // Task 2 exists because a recurrence carries the ID of its task; without it the row would also
    // report a missing task.
    QTest::newRow("recurrence start that is no date")
        << QStringLiteral(
               "<TASK ID=\"2\"/><RECURRENCESECTION><RECURRENCE ID=\"2\" STARTDATE=\"soon\"/></RECURRENCESECTION>")
        << QStringList{Expect("/ROOT/RECURRENCESECTION/RECURRENCE[1]/@STARTDATE", "\"soon\" is not a date")};
    // Positions in a path count from 1 among siblings of the same name, valid ones included, so
    // the bad day is DAY[2]. Its entries are fine in themselves and are only counted in the day's
    // message.
    QTest::newRow("impossible day hides its entries")
        << day.arg(
               QStringLiteral("<DAY DATE=\"2026-03-01\"/><DAY DATE=\"2026-02-30\"><PLANENTRY ID=\"1\" TASKID=\"9\"/>"
                              "<PLANENTRY ID=\"2\" TASKID=\"9\"/></DAY>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[2]/@DATE", "Its 2 plan entries are never shown")};
    // The text can be read as a date, but days are looked up by their text with leading zeros, so
    // "2026-3-5" does not match "2026-03-05".
    QTest::newRow("day in another form is never found")
        << day.arg(QStringLiteral("<DAY DATE=\"2026-3-5\"><PLANENTRY ID=\"1\" TASKID=\"9\"/></DAY>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[1]/@DATE", "looked up as \"2026-03-05\"")};
    // With no attribute to point at, the path ends at the element. A missing TASKID differs: it
    // reads as 0 and is reported under @TASKID.
    QTest::newRow("day without a date") << day.arg(QStringLiteral("<DAY/>"))
                                        << QStringList{Expect("/ROOT/DAILY/DAY[1]", "The DAY has no DATE")};
    // The daily plan shows the last DAY of a date; the earlier one's entries are hidden.
    QTest::newRow("two days of one date")
        << day.arg(QStringLiteral("<DAY DATE=\"2026-03-01\"><PLANENTRY ID=\"1\" TASKID=\"9\" STARTTIME=\"xx\"/></DAY>"
                                  "<DAY DATE=\"2026-03-01\"/>"))
        << QStringList{
               Expect("/ROOT/DAILY/DAY[1]/@DATE",
                      "also the date of /ROOT/DAILY/DAY[2], which is the day the daily plan shows. Its plan entry"),
               Expect("/ROOT/DAILY/DAY[1]/PLANENTRY[1]/@STARTTIME", "\"xx\" is not a time of day")};
    // Mood records are found in the first DAY of a date.
    QTest::newRow("two mood days of one date")
        << QStringLiteral("<MOODSDAILY><DAY DATE=\"2026-03-01\"/><DAY DATE=\"2026-03-01\"/></MOODSDAILY>")
        << QStringList{Expect("/ROOT/MOODSDAILY/DAY[2]/@DATE", "also the date of /ROOT/MOODSDAILY/DAY[1]")};

    // Times.
    QTest::newRow("time out of range")
        << entry.arg(QStringLiteral("<PLANENTRY ID=\"1\" TASKID=\"9\" STARTTIME=\"25:61\" ENDTIME=\"10:00\"/>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[1]/PLANENTRY[1]/@STARTTIME",
                              "\"25:61\" is not a time of day; it reads as 00:00")};
    // From 10:00 to 09:30 is -0.5 hours, and the problem is put on the end time, not on the start.
    QTest::newRow("end before start")
        << entry.arg(QStringLiteral("<PLANENTRY ID=\"1\" TASKID=\"9\" STARTTIME=\"10:00\" ENDTIME=\"09:30\"/>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[1]/PLANENTRY[1]/@ENDTIME", "counts -0.5 hours")};
    // Mood 1 is declared so that MOODID resolves and only the time is wrong.
    QTest::newRow("mood record time")
        << QStringLiteral("<AVAILABLEMOODS><MOOD ID=\"1\"/></AVAILABLEMOODS><MOODSDAILY><DAY DATE=\"2026-03-01\">"
                          "<MOODSTATE ID=\"1\" MOODID=\"1\" STARTTIME=\"9h\"/></DAY></MOODSDAILY>")
        << QStringList{Expect("/ROOT/MOODSDAILY/DAY[1]/MOODSTATE[1]/@STARTTIME", "\"9h\" is not a time of day")};

    // Hours.
    QTest::newRow("not a number")
        << task.arg(QStringLiteral("<TASK ID=\"2\" ESTIMATION=\"nan\"/><TASK ID=\"3\" ESTIMATION=\"inf\"/>"))
        << QStringList{
               Expect("/ROOT/CATEGORY[1]/TASK[1]/@ESTIMATION", "\"nan\" is not a number of hours; it reads as 0.0"),
               Expect("/ROOT/CATEGORY[1]/TASK[2]/@ESTIMATION", "\"inf\" is not a number of hours")};
    // Unlike the word "inf", 1e999 is written as a number, but it is too large for a double, so it
    // gets a message of its own.
    QTest::newRow("infinite") << task.arg(QStringLiteral("<TASK ID=\"2\" ESTIMATION=\"1e999\"/>"))
                              << QStringList{Expect("/ROOT/CATEGORY[1]/TASK[1]/@ESTIMATION", "not a finite number")};
    // The two attributes are judged separately, so one task gives two problems, the estimate
    // before the baseline.
    QTest::newRow("negative")
        << task.arg(QStringLiteral("<TASK ID=\"2\" ESTIMATION=\"-1.5\" ORIGINALESTIMATION=\"-2.0\"/>"))
        << QStringList{Expect("/ROOT/CATEGORY[1]/TASK[1]/@ESTIMATION", "-1.5 hours is negative"),
                       Expect("/ROOT/CATEGORY[1]/TASK[1]/@ORIGINALESTIMATION", "the baseline is dropped")};
    // Reading stops at the comma, so 1,5 counts as 1.0 hours. Hours typed by the user follow
    // another rule, where 2,5 is 2.5.
    QTest::newRow("decimal comma") << task.arg(QStringLiteral("<TASK ID=\"2\" ESTIMATION=\"1,5\"/>"))
                                   << QStringList{Expect("/ROOT/CATEGORY[1]/TASK[1]/@ESTIMATION",
                                                         "\"1,5\" reads as 1.0 hours; the rest (\",5\") is ignored")};

    // IDs, per element kind.
    QTest::newRow("duplicate task") << task.arg(QStringLiteral("<TASK ID=\"2\"/>")) +
                                           QStringLiteral("<TASK ID=\"2\"/><CATEGORY ID=\"2\"/>")
                                    << QStringList{Expect("/ROOT/TASK[1]/@ID",
                                                          "ID 2 is also the ID of /ROOT/CATEGORY[1]/TASK[1]")};
    // Entry IDs have to be unique over the whole plan and not just within a day. The later element
    // gets the problem, and its message names the earlier one.
    QTest::newRow("duplicate entry across days")
        << day.arg(QStringLiteral("<DAY DATE=\"2026-03-01\"><PLANENTRY ID=\"4\" TASKID=\"9\"/></DAY>"
                                  "<DAY DATE=\"2026-03-02\"><PLANENTRY ID=\"4\" TASKID=\"9\"/></DAY>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[2]/PLANENTRY[1]/@ID", "also the ID of /ROOT/DAILY/DAY[1]/PLANENTRY[1]")};
    QTest::newRow("duplicate mood and goal")
        << QStringLiteral("<AVAILABLEMOODS><MOOD ID=\"1\"/><MOOD ID=\"1\"/></AVAILABLEMOODS><AVAILABLEGOALS><GOAL "
                          "ID=\"3\"/><GOAL ID=\"3\"/></AVAILABLEGOALS>")
        << QStringList{Expect("/ROOT/AVAILABLEMOODS/MOOD[2]/@ID", "ID 1 is also"),
                       Expect("/ROOT/AVAILABLEGOALS/GOAL[2]/@ID", "ID 3 is also")};
    // "07" has the value 7, but the lookups go by the written form and miss it. A reference is
    // read more loosely: TASKID " 9" in the entry row below still names task 9.
    QTest::newRow("ID the lookups do not match")
        << task.arg(QStringLiteral("<TASK ID=\"07\"/>"))
        << QStringList{Expect("/ROOT/CATEGORY[1]/TASK[1]/@ID", "lookups of ID 7 do not find this TASK")};
    // The ID is unique here, but 0 already stands for the root level, so a category may not use
    // it.
    QTest::newRow("category 0") << QStringLiteral("<CATEGORY ID=\"0\"/>")
                                << QStringList{Expect("/ROOT/CATEGORY[1]/@ID", "root level's")};
    QTest::newRow("task without ID") << QStringLiteral("<TASK NAME=\"x\"/>")
                                     << QStringList{Expect("/ROOT/TASK[1]", "has no ID")};

    // References.
    QTest::newRow("entry of no task")
        << entry.arg(QStringLiteral(
               "<PLANENTRY ID=\"1\" TASKID=\"7\"/><PLANENTRY ID=\"2\" TASKID=\" 9\"/><PLANENTRY ID=\"3\"/>"))
        << QStringList{Expect("/ROOT/DAILY/DAY[1]/PLANENTRY[1]/@TASKID",
                              "TASKID 7 names no task; the entry shows as \"Task was removed!\""),
                       Expect("/ROOT/DAILY/DAY[1]/PLANENTRY[3]/@TASKID", "TASKID 0 names no task")};
    // The task may come after its entries in the file.
    QTest::newRow("task after its entries")
        << QStringLiteral(
               "<DAILY><DAY DATE=\"2026-03-01\"><PLANENTRY ID=\"1\" TASKID=\"9\"/></DAY></DAILY><TASK ID=\"9\"/>")
        << QStringList();
    // A recurrence's ID is a reference to its task, so a repeated ID means a second pattern for
    // one task, and an ID without a task is a broken reference. Both checks show in this one row.
    QTest::newRow("recurrences")
        << QStringLiteral("<TASK ID=\"2\"/><RECURRENCESECTION><RECURRENCE ID=\"2\"/><RECURRENCE ID=\"2\"/><RECURRENCE "
                          "ID=\"5\"/></RECURRENCESECTION>")
        << QStringList{
               Expect("/ROOT/RECURRENCESECTION/RECURRENCE[2]/@ID",
                      "Task 2 has a second recurrence pattern (the first is /ROOT/RECURRENCESECTION/RECURRENCE[1])"),
               Expect("/ROOT/RECURRENCESECTION/RECURRENCE[3]/@ID", "Task 5 does not exist")};
    // No moods are declared at all, so MOODID 4 cannot resolve; the time is valid to keep this to
    // one problem.
    QTest::newRow("mood record of no mood")
        << QStringLiteral("<MOODSDAILY><DAY DATE=\"2026-03-01\"><MOODSTATE ID=\"1\" MOODID=\"4\" "
                          "STARTTIME=\"09:00\"/></DAY></MOODSDAILY>")
        << QStringList{Expect("/ROOT/MOODSDAILY/DAY[1]/MOODSTATE[1]/@MOODID", "MOODID 4 names no mood")};

    // Codes and other forms.
    QTest::newRow("codes out of range")
        << QStringLiteral("<CATEGORY ID=\"1\" STATUS=\"2\"><TASK ID=\"2\" STATUS=\"3\" IMPORTANCE=\"-1\"/></CATEGORY>")
        << QStringList{Expect("/ROOT/CATEGORY[1]/@STATUS", "2 is none of 0 open, 1 completed"),
                       Expect("/ROOT/CATEGORY[1]/TASK[1]/@STATUS", "3 is none of"),
                       Expect("/ROOT/CATEGORY[1]/TASK[1]/@IMPORTANCE", "-1 is none of")};
    // A word gets another message than a number outside the list, such as the 3 in the row above.
    QTest::newRow("status that is no number")
        << QStringLiteral("<TASK ID=\"2\" STATUS=\"done\"/>")
        << QStringList{Expect("/ROOT/TASK[1]/@STATUS", "\"done\" is not a whole number")};
    // Colours are six hex digits without a leading sign, like 11EE11 in the clean plan; colour
    // names are not looked up.
    QTest::newRow("colour") << QStringLiteral("<AVAILABLEMOODS><MOOD ID=\"1\" COLOR=\"red\"/></AVAILABLEMOODS>")
                            << QStringList{
                                   Expect("/ROOT/AVAILABLEMOODS/MOOD[1]/@COLOR", "\"red\" is not an rrggbb colour")};
    // Holidays are stored as a whole day number, and 38412 is 2005-03-01. With ".0" the value
    // still reads as that day, but the form is reported.
    QTest::newRow("holiday") << QStringLiteral("<HOLIDAYS><HOLIDAY DATE=\"38412.0\"/></HOLIDAYS>")
                             << QStringList{Expect("/ROOT/HOLIDAYS/HOLIDAY[1]/@DATE", "it reads as 2005-03-01")};
}

void PlanAuditTest::problems()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    // A new plan for each row, so nothing loaded by one row can reach the next.
    DataManager plan;
    ModelHelpers::Load(plan, QStringLiteral("<ROOT>") + body + QStringLiteral("</ROOT>"));
    const QList<PlanProblem> problems = PlanAudit(plan).Run();
    // These joined texts serve only the failure messages; the comparisons below use the problems
    // themselves.
    QStringList paths;
    for (const PlanProblem &p : problems)
        paths.append(p.path + QStringLiteral(" :: ") + p.message);
    // The count comes first because QVERIFY2 leaves the function when it fails, which keeps at(i)
    // below within range. For a row that expects nothing the loop does not run, so this check is
    // the whole test, and on failure it prints all the problems found.
    QVERIFY2(paths.size() == expected.size(), qPrintable(paths.join(u'\n')));
    // Problems are paired by position, so the order in which the audit reports them is part of
    // what is tested, and a new row has to list them in that order.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString want = expected.at(i);
        // The path ends where the separator begins, and 4 is the separator's length. In
        // "/ROOT/TASK[1] :: has no ID" the cut is at 13, and the message piece starts at 17.
        const qsizetype cut = want.indexOf(QStringLiteral(" :: "));
        QCOMPARE(problems.at(i).path, want.left(cut));
        // The path has to match exactly, but the message only has to contain the piece, so its
        // other wording can change without breaking the row.
        QVERIFY2(problems.at(i).message.contains(want.mid(cut + 4)), qPrintable(paths.at(i)));
    }
}

ZENTORA_TEST_GUILESS_MAIN(PlanAuditTest)
#include "plan_audit_test.moc"
