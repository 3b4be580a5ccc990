// The report step over the built-in report templates: the figures each one shows for a small plan,
// the parameters every report receives, the UTF-16 output file and the messages of broken templates.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/report_run.h"
#include "foundation/clock.h"
#include "foundation/file.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "report_fixture.h"
#include "report_html.h"
#include "zenfind/support/zen_error.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Runs the report step over a two-week plan and checks what comes out: figures and rows of the
// built-in templates, the parameters handed to a stylesheet, the bytes of the output file, and the
// errors for bad input. The plan is written once and shared, while init resets the options and the
// clock before each test, since several tests change them. TransformReport returns the page as a
// string and RunReport writes it to a file; one test holds the two against each other. Templates
// that are not built in are written to the temporary folder by Write.
class ReportRunTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_plan;

    static QString BuiltIn(const QString &name) { return ProgramFolderFile(QStringLiteral("Reports/") + name); }
    // Puts a template or other input into the temporary folder and returns its path. An existing
    // file of that name is overwritten, so data rows can share one name. The QFile closes when the
    // function returns, which flushes the text before the caller hands the path on.
    QString Write(const QString &name, const QByteArray &text)
    {
        const QString path = m_home.filePath(name);
        QFile f(path);
        // The helper returns a value, so QVERIFY cannot be used in it. qFatal ends the whole run
        // rather than letting a test go on with a missing file.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text);
        return path;
    }
    QString Run(const QString &stylesheet, int category, int from, int to)
    {
        return TransformReport(BuiltIn(stylesheet), m_plan, category, from, to);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        m_plan = m_home.filePath(QStringLiteral("plan.znt"));
        // The tests use this file as input only, so one copy serves them all.
        QVERIFY(ReportFixture::Write(m_plan));
    }

    // Qt Test calls this before each test function and again for each data row. That is what lets
    // userForms, parameters and regularHoursDriveOvertime change the options without restoring
    // them.
    void init()
    {
        OptionsSettings::SetTimeFormat(1);
        OptionsSettings::SetStartOfWeek(2);
        OptionsSettings::SetRegularHours(8.0);
        // Reports tell worked from planned by the moment they run: the Monday after the fixture's
        // fortnight, so all of its time has been worked.
        Clock::pin(QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
    }

    // Releases the moment that init pinned for the tests.
    void cleanupTestCase() { Clock::pin(QDateTime()); }

    void builtInFigures_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        const int week = ReportFixture::kWeekStart;
        const int before = ReportFixture::kPreviousWeekStart;
        // Monday 4.5, Tuesday 3.8 and Thursday 1.0 make 9.3. The entry of 2026-03-02 lies before
        // the period and stays out.
        QTest::newRow("status hours") << "weekly_status.xsl" << 0 << week << "total-hours"
                                      << "9.3";
        QTest::newRow("status entries") << "weekly_status.xsl" << 0 << week << "entry-count"
                                        << "5";
        // The plan has four tasks, but "Loose task" has no entries, so three were worked on.
        QTest::newRow("status tasks") << "weekly_status.xsl" << 0 << week << "task-count"
                                      << "3";
        // A category takes in its subcategories: 5.5 hours from "Design" below "Website" and 3.0
        // booked on "Contact form" make 8.5.
        QTest::newRow("status branch hours") << "weekly_status.xsl" << 1 << week << "total-hours"
                                             << "8.5";
        QTest::newRow("status branch tasks") << "weekly_status.xsl" << 1 << week << "task-count"
                                             << "2";
        QTest::newRow("status subcategory") << "weekly_status.xsl" << 3 << week << "total-hours"
                                            << "5.5";
        QTest::newRow("sheet hours") << "time_sheet.xsl" << 0 << week << "total-hours"
                                     << "9.3";
        QTest::newRow("sheet days") << "time_sheet.xsl" << 0 << week << "day-count"
                                    << "3";
        // Starting a week earlier adds the single hour of 2026-03-02 to the 9.3.
        QTest::newRow("sheet two weeks") << "time_sheet.xsl" << 0 << before << "total-hours"
                                         << "10.3";
        QTest::newRow("sheet branch") << "time_sheet.xsl" << 2 << before << "total-hours"
                                      << "0.8";
        // This report covers the tasks of the plan whether or not they have time in the period, so
        // "Loose task" counts here.
        QTest::newRow("accuracy tasks") << "estimation_accuracy.xsl" << 0 << week << "task-count"
                                        << "4";
        QTest::newRow("accuracy estimate") << "estimation_accuracy.xsl" << 0 << week << "total-estimate"
                                           << "15.0";
        // The period starts on 2026-03-09, yet the hour from the week before is included: spent
        // time is compared with an estimate for the whole task, not for one week.
        QTest::newRow("accuracy spent, all time") << "estimation_accuracy.xsl" << 0 << week << "total-spent"
                                                  << "10.3";
        // Only two tasks carry an ORIGINALESTIMATION, 4.0 and 5.0. The others add nothing and do
        // not fall back to their current estimate.
        QTest::newRow("accuracy baseline") << "estimation_accuracy.xsl" << 0 << week << "total-original"
                                           << "9.0";
        // 5.5 on "Home page" and 4.0 on "Contact form", again with the hour from the earlier week.
        QTest::newRow("accuracy branch") << "estimation_accuracy.xsl" << 1 << week << "total-spent"
                                         << "9.5";
        // Seen from the Monday after the fortnight: both open tasks due in it are overdue.
        QTest::newRow("deadlines overdue") << "deadlines.xsl" << 0 << week << "overdue-count"
                                           << "2";
        // "Invoices" is still open but due on 2026-03-20, after the period ends. For the same
        // reason its branch shows no overdue task in the next row.
        QTest::newRow("deadlines due") << "deadlines.xsl" << 0 << week << "due-count"
                                       << "0";
        QTest::newRow("deadlines branch") << "deadlines.xsl" << 2 << week << "overdue-count"
                                          << "0";
    }

    void builtInFigures()
    {
        QFETCH(QString, stylesheet);
        QFETCH(int, category);
        QFETCH(int, from);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        // The end is fixed, so the "from" column alone decides whether a row sees one week or two.
        const QString html = Run(stylesheet, category, from, ReportFixture::kWeekEnd);
        QCOMPARE(ReportHtml::TextOfId(html, id), expected);
    }

    void builtInRows_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("cells");
        // Names come back escaped exactly once: "&amp;" in the HTML is "&" on the page.
        const QString home = QStringLiteral("Home page &amp; &lt;nav&gt;");
        // Days without time are empty cells in a task's row, while the totals row below prints 0.0
        // for them.
        QTest::newRow("status per day") << "weekly_status.xsl"
                                        << "task-hours" << home
                                        << QStringList{home, "Website / Design", "2.5", "3.0", "", "", "", "", "",
                                                       "5.5"};
        QTest::newRow("status daily totals")
            << "weekly_status.xsl"
            << "task-hours"
            << "Total" << QStringList{"Total", "4.5", "3.8", "0.0", "1.0", "0.0", "0.0", "0.0", "9.3"};
        QTest::newRow("status completed") << "weekly_status.xsl"
                                          << "completed" << home << QStringList{home, "Website / Design", "6.0", "5.5"};
        // The deadline of 2026-03-04 lies before the period, and the task is listed all the same.
        // Its 4.0 hours are the 3.0 of this week plus the 1.0 of the week before.
        QTest::newRow("status overdue") << "weekly_status.xsl"
                                        << "overdue"
                                        << "Contact form"
                                        << QStringList{"Contact form", "Website", "2026-03-04", "5.0", "4.0"};
        // Two entries fall on this Monday, and RowWith returns the first row whose first cell
        // matches, which is the one at 09:00. The bold tags typed into the note have to appear as
        // escaped text.
        QTest::newRow("sheet entry with note") << "time_sheet.xsl"
                                               << "time-sheet"
                                               << "Mon 2026-03-09" << QStringList{"Mon 2026-03-09",
                                                                                  "09:00",
                                                                                  "11:30",
                                                                                  home,
                                                                                  "Website / Design",
                                                                                  "Layout &lt;b&gt;draft&lt;/b&gt;",
                                                                                  "2.5",
                                                                                  "",
                                                                                  ""};
        // On a day off there are no regular hours to fill first, so the one hour worked is
        // overtime from its start.
        QTest::newRow("sheet holiday is a day off with overtime")
            << "time_sheet.xsl"
            << "time-sheet"
            << "Total 2026-03-12 (day off)" << QStringList{"Total 2026-03-12 (day off)", "1.0", "", "1.0"};
        // The week's overtime is Thursday's hour alone, as Monday's 4.5 and Tuesday's 3.8 both
        // stay below 8.0.
        QTest::newRow("sheet week") << "time_sheet.xsl"
                                    << "time-sheet"
                                    << "Week of 2026-03-09" << QStringList{"Week of 2026-03-09", "9.3", "", "1.0"};
        // The percentages measure 5.5 spent against each estimate: 1.5 over the original 4.0 is
        // 37.5%, shown as +38%, and 0.5 under the current 6.0 is -8%.
        QTest::newRow("accuracy task") << "estimation_accuracy.xsl"
                                       << "tasks" << home << QStringList{home,        "Website / Design",
                                                                         "Completed", "4.0",
                                                                         "6.0",       "5.5",
                                                                         "+38%",      "-8%"};
        // "Invoices" has no original estimate, so the baseline is 0.0 and its deviation is a dash,
        // as there is nothing to divide by. Against the current 3.0, the 0.8 spent is 2.2 short,
        // or -73%.
        QTest::newRow("accuracy category")
            << "estimation_accuracy.xsl"
            << "categories"
            << "Backoffice" << QStringList{"Backoffice", "1", "0.0", "3.0", "0.8", "–", "-73%"};
        // A mood is set against the hours of the day it was noted on: Happy on Monday goes with
        // Monday's 4.5.
        QTest::newRow("mood against hours") << "mood_diary.xsl"
                                            << "moods"
                                            << "Happy" << QStringList{"Happy", "1", "4.5"};
        QTest::newRow("mood day") << "mood_diary.xsl"
                                  << "days"
                                  << "Tue 2026-03-10" << QStringList{"Tue 2026-03-10", "15:00 Tired", "3.8"};
    }

    void builtInRows()
    {
        QFETCH(QString, stylesheet);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, cells);
        const QString html = Run(stylesheet, 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        QCOMPARE(ReportHtml::RowWith(html, table, key), cells);
    }

    // Nothing from the plan reaches the page as markup, and charts are inline SVG.
    void builtInEscapeAndDrawWithoutScript_data()
    {
        QTest::addColumn<QString>("stylesheet");
        // The stylesheet's file name doubles as the row name, so a failure says which report it
        // was.
        for (const char *s : {"weekly_status.xsl", "time_sheet.xsl", "estimation_accuracy.xsl", "deadlines.xsl",
                              "mood_diary.xsl", "mood_and_work.xsl"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void builtInEscapeAndDrawWithoutScript()
    {
        QFETCH(QString, stylesheet);
        const QString html = Run(stylesheet, 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        // These three strings come from a task name, an entry's note and the author property. Each
        // stands escaped in the plan's XML and is plain markup once parsed, so it would show up
        // here if a template copied it through unescaped.
        QVERIFY(!html.contains(QStringLiteral("<nav>")));
        QVERIFY(!html.contains(QStringLiteral("<b>draft")));
        QVERIFY(!html.contains(QStringLiteral("<Tester>")));
        QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE")));
    }

    void chartsAreSvg_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<int>("bars");
        // One bar for each day of the week, although just three of the days have time.
        QTest::newRow("hours per day") << "weekly_status.xsl" << 7;
        // Two bars for each of the four tasks, and two more besides.
        QTest::newRow("estimate against spent") << "estimation_accuracy.xsl" << 2 * 4 + 2;
        QTest::newRow("mood days") << "mood_diary.xsl" << 2;
    }

    void chartsAreSvg()
    {
        QFETCH(QString, stylesheet);
        QFETCH(int, bars);
        const QString html = Run(stylesheet, 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        // The counts are exact, so a second chart or a further rectangle anywhere on the page
        // fails this test as well.
        QCOMPARE(html.count(QStringLiteral("<svg")), 1);
        QCOMPARE(html.count(QStringLiteral("<rect")), bars);
    }

    void userForms_data()
    {
        QTest::addColumn<int>("timeFormat");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("24-hour, Monday") << 1 << 2
                                         << QStringList{"Mon 2026-03-09", "09:00", "Week of 2026-03-09",
                                                        "Week of 2026-03-02"};
        // A week is headed by its first day even where that lies outside the period: with Sunday
        // as the start, Monday 2026-03-02 belongs to the week of 2026-03-01.
        QTest::newRow("12-hour, Sunday") << 2 << 1
                                         << QStringList{"9:00 AM", "3:00 PM", "Week of 2026-03-08",
                                                        "Week of 2026-03-01"};
    }

    void userForms()
    {
        QFETCH(int, timeFormat);
        QFETCH(int, startOfWeek);
        QFETCH(QStringList, expected);
        OptionsSettings::SetTimeFormat(timeFormat);
        OptionsSettings::SetStartOfWeek(startOfWeek);
        // The period covers both weeks because each row expects two week headings.
        const QString html =
            Run(QStringLiteral("time_sheet.xsl"), 0, ReportFixture::kPreviousWeekStart, ReportFixture::kWeekEnd);
        for (const QString &text : expected)
            QVERIFY2(html.contains(text), qPrintable(text));
    }

    // Seen from the first morning of the week, the regular hours left up to a deadline count the
    // working days from today on, the holiday on Thursday left out.
    void deadlineCapacityFromToday()
    {
        // Replaces the moment set by init, by which the whole fortnight would be past and nothing
        // would still be due.
        Clock::pin(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
        const QString html =
            Run(QStringLiteral("deadlines.xsl"), 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        // Put back before the checks, since a failing QCOMPARE returns from the function at once.
        Clock::pin(QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
        // "Contact form", due on 2026-03-04, is the one open task whose deadline has passed by
        // this Monday.
        QCOMPARE(ReportHtml::TextOfId(html, QStringLiteral("overdue-count")), QStringLiteral("1"));
        // Monday, Tuesday and Wednesday at 8.0 hours give 24.0, and the deadline day itself adds
        // nothing because it is the holiday. The task has no IMPORTANCE attribute and shows as
        // "Normal".
        QCOMPARE(
            ReportHtml::RowWith(html, QStringLiteral("due"), QStringLiteral("2026-03-12")),
            (QStringList{"2026-03-12", "Loose task", "(no category)", "Normal", "1.0", "0.0", "0.0", "1.0", "24.0"}));
    }

    void regularHoursDriveOvertime()
    {
        OptionsSettings::SetRegularHours(4.0);
        const QString html =
            Run(QStringLiteral("time_sheet.xsl"), 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        // Monday's 4.5 hours exceed the 4.0 set above by 0.5. With the 8.0 from init the same day
        // would have no overtime.
        QCOMPARE(ReportHtml::RowWith(html, QStringLiteral("time-sheet"), QStringLiteral("Total 2026-03-09")),
                 (QStringList{"Total 2026-03-09", "4.5", "", "0.5"}));
    }

    // The six parameters arrive in their types; the period's ends are truncated to whole days.
    void parameters()
    {
        // All three values differ from those of init, so a parameter that ignored the options
        // would be noticed.
        OptionsSettings::SetStartOfWeek(1);
        OptionsSettings::SetTimeFormat(2);
        OptionsSettings::SetRegularHours(7.5);
        // The stylesheet prints the parameters joined by bars. With text output the result is
        // exactly that string, without markup around it, and the white space between the
        // template's elements is dropped by XSLT.
        const QString stylesheet = Write(
            QStringLiteral("params.xsl"),
            "<?xml version=\"1.0\"?>\n"
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
            "  <xsl:output method=\"text\"/>\n"
            "  <xsl:param name=\"AffectedCategory\"/><xsl:param name=\"StartOfWeek\"/><xsl:param "
            "name=\"Is24HoursFormat\"/>\n"
            "  <xsl:param name=\"ReportingPeriodStart\"/><xsl:param name=\"ReportingPeriodEnd\"/><xsl:param "
            "name=\"RegularHours\"/>\n"
            "  <xsl:template match=\"/\">\n"
            "    <xsl:value-of select=\"concat($AffectedCategory, '|', $StartOfWeek, '|', $Is24HoursFormat, '|',\n"
            "      $ReportingPeriodStart, '|', $ReportingPeriodEnd, '|', $RegularHours, '|', $RegularHours * 2)\"/>\n"
            "  </xsl:template>\n"
            "</xsl:stylesheet>");
        // Time format 2 arrives as 0 in Is24HoursFormat. The ends 46090.75 and 46096.5 lose their
        // fractions, and 46096.5 is not rounded up to the next day.
        QCOMPARE(TransformReport(stylesheet, m_plan, 3, 46090.75, 46096.5), QStringLiteral("3|1|0|46090|46096|7.5|15"));
    }

    void outputIsUtf16WithByteOrderMark()
    {
        const QString output = m_home.filePath(QStringLiteral("out.htm"));
        // If the old file were not truncated, its remaining bytes would follow the report and
        // break the comparison below.
        Write(QStringLiteral("out.htm"), QByteArray(4096, 'x')); // replaced, not appended to
        RunReport(BuiltIn(QStringLiteral("weekly_status.xsl")), m_plan, output, 0, ReportFixture::kWeekStart,
                  ReportFixture::kWeekEnd);
        QFile f(output);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // FF FE is the byte order mark of little-endian UTF-16. The length is given so that the
        // array holds these two bytes and no more.
        QCOMPARE(bytes.left(2), QByteArray("\xFF\xFE", 2));
        // The mark is skipped by hand and the rest is counted in two-byte units. Without a mark
        // fromUtf16 assumes the machine's own byte order, so this reading expects a little-endian
        // one.
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        // The file has to hold the same page that TransformReport returns as a string, character
        // for character.
        QCOMPARE(text, TransformReport(BuiltIn(QStringLiteral("weekly_status.xsl")), m_plan, 0,
                                       ReportFixture::kWeekStart, ReportFixture::kWeekEnd));
        QVERIFY(text.contains(QStringLiteral("Home page &amp; &lt;nav&gt;")));
    }

    // A broken template tells the engine's message and where; nothing is written.
    void brokenTemplates_data()
    {
        QTest::addColumn<QByteArray>("stylesheet");
        QTest::addColumn<QStringList>("message");
        // The parenthesis opened after count( is never closed, and the expression stands on the
        // fourth line of the stylesheet.
        QTest::newRow("bad expression")
            << QByteArray("<?xml version=\"1.0\"?>\n"
                          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                          "  <xsl:template match=\"/\">\n"
                          "    <p><xsl:value-of select=\"count((/ROOT)\"/></p>\n"
                          "  </xsl:template>\n"
                          "</xsl:stylesheet>")
            << QStringList{"line 4"};
        QTest::newRow("unknown template")
            << QByteArray("<?xml version=\"1.0\"?>\n"
                          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                          "  <xsl:template match=\"/\">\n"
                          "    <xsl:call-template name=\"missing\"/>\n"
                          "  </xsl:template>\n"
                          "</xsl:stylesheet>")
            << QStringList{"missing", "line 4"};
        QTest::newRow("not well-formed")
            << QByteArray("<?xml version=\"1.0\"?>\n"
                          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                          "  <xsl:template match=\"/\">\n"
                          "    <p>\n"
                          "  </xsl:template>\n"
                          "</xsl:stylesheet>")
            << QStringList{"line 5"};
    }

    void brokenTemplates()
    {
        QFETCH(QByteArray, stylesheet);
        QFETCH(QStringList, message);
        const QString path = Write(QStringLiteral("broken.xsl"), stylesheet);
        const QString output = m_home.filePath(QStringLiteral("broken.htm"));
        // The rows share one output name, so a file left by an earlier row would make the last
        // check fail for the wrong reason.
        QFile::remove(output);
        try {
            RunReport(path, m_plan, output, 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
            // QFAIL returns from the test, so a template that runs through is reported here and
            // the check of the output file is not reached.
            QFAIL("the broken template ran");
        } catch (const ZenError &e) {
            // Only fragments are looked for, which leaves the engine free to word the rest of its
            // message.
            for (const QString &part : message)
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
        }
        // RunReport must not leave an empty or half-written page behind when the transformation
        // fails.
        QVERIFY(!QFile::exists(output));
    }

    void missingFilesFail_data()
    {
        QTest::addColumn<bool>("missingPlan");
        QTest::newRow("stylesheet") << false;
        QTest::newRow("plan") << true;
    }

    void missingFilesFail()
    {
        QFETCH(bool, missingPlan);
        // Nothing creates a file of this name. Each row puts it in place of one of the two inputs
        // and keeps the other valid, so the error can have one cause only.
        const QString missing = m_home.filePath(QStringLiteral("nothing-here"));
        const QString stylesheet = missingPlan ? BuiltIn(QStringLiteral("time_sheet.xsl")) : missing;
        const QString plan = missingPlan ? missing : m_plan;
        try {
            TransformReport(stylesheet, plan, 0, 0, 0);
            QFAIL("ran without its file");
        } catch (const ZenError &e) {
            // The message has to name the path that was not found, which tells the user whether it
            // was the plan or the template.
            QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
        }
    }

    // Every page a report writes opens with the policy, before any element a template wrote, so
    // not even a template's own first element can load something from outside.
    void everyPageCarriesTheContentPolicy_data()
    {
        QTest::addColumn<QString>("stylesheet"); // a built-in one's name, or a user template's text
        QTest::newRow("deadlines") << QStringLiteral("deadlines.xsl");
        QTest::newRow("estimation accuracy") << QStringLiteral("estimation_accuracy.xsl");
        QTest::newRow("mood diary") << QStringLiteral("mood_diary.xsl");
        QTest::newRow("mood and work") << QStringLiteral("mood_and_work.xsl");
        QTest::newRow("time sheet") << QStringLiteral("time_sheet.xsl");
        QTest::newRow("weekly status") << QStringLiteral("weekly_status.xsl");
        // The image is the first thing this page writes, and a policy in a meta element does not
        // cover what stands before it.
        QTest::newRow("user page without head") << QStringLiteral("<img src=\"http://127.0.0.1:9/leak\"/><p>x</p>");
        // The page's own, wider policy may stay, as long as the report's comes first. Browsers
        // enforce several policies together, so a later one cannot loosen an earlier one.
        QTest::newRow("user page with its own policy")
            << QStringLiteral("<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"default-src *\"/>"
                              "</head><body/></html>");
    }

    void everyPageCarriesTheContentPolicy()
    {
        QFETCH(QString, stylesheet);
        QString path = BuiltIn(stylesheet);
        // An opening angle bracket marks the row as template text. It is then wrapped in a minimal
        // stylesheet with HTML output, and the path built from it above is replaced.
        if (stylesheet.contains(u'<'))
            path =
                Write(QStringLiteral("user.xsl"),
                      QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                 "<xsl:output method=\"html\"/><xsl:template match=\"/\">") +
                          stylesheet.toUtf8() + "</xsl:template></xsl:stylesheet>");
        const QString html = TransformReport(path, m_plan, 0, ReportFixture::kWeekStart, ReportFixture::kWeekEnd);
        // Compared as one exact string, so a change to the policy the report step writes has to be
        // made here as well.
        const QString meta = QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                                            "'none'; style-src 'unsafe-inline'; img-src data:\">");
        const qsizetype at = html.indexOf(meta);
        QVERIFY2(at >= 0, qPrintable(html.left(300)));
        // Only the prolog comes before it.
        QString before = html.left(at);
        // Removes a doctype, an XML declaration and white space, in either letter case. Anything
        // left over fails the test, even an html or head start tag, so the policy has to stand in
        // front of those too.
        before.remove(QRegularExpression(QStringLiteral("<!DOCTYPE[^>]*>|<\\?xml[^>]*>|\\s"),
                                         QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(before.isEmpty(), qPrintable(before));
    }

    // The folder in this path does not exist and is not created on the way, so opening the output
    // fails. The caller gets a ZenError, as for a broken template, and not a silent return.
    void outputThatCannotBeCreated()
    {
        const QString output = m_home.filePath(QStringLiteral("no-such-folder/report.htm"));
        QVERIFY_THROWS_EXCEPTION(ZenError, RunReport(BuiltIn(QStringLiteral("time_sheet.xsl")), m_plan, output, 0,
                                                     ReportFixture::kWeekStart, ReportFixture::kWeekEnd));
    }
};

ZENTORA_TEST_GUILESS_MAIN(ReportRunTest)
#include "report_run_test.moc"
