// What the built-in reports call worked, planned and overdue, seen from a pinned moment in the
// middle of a week: every figure against the fixture, and the same week through the task list's
// hours and zentora-cli summary, which must agree with the reports.

#include "../support/cli_runner.h"
#include "../support/model_helpers.h"
#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/report_run.h"
#include "foundation/clock.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "report_html.h"
#include "report_now_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built-in reports over one small plan with the clock held at Friday 10:30 and compares
// the figures they print with hand-computed values. initTestCase writes the plan, sets the options
// and pins the clock, and the tests rely on all three staying as they are. Run turns a stylesheet
// into HTML, and the ReportHtml helpers read single elements or table rows back out of it. The
// last test takes the same week through DataManager and the command line and holds their sums
// against the weekly status page.
class ReportFiguresTest : public QObject
{
    Q_OBJECT

private:
    // QTemporaryDir deletes its folder when the test object goes, so the plan file written into it
    // needs no cleanup of its own.
    QTemporaryDir m_home;
    QString m_plan;

    // Category 0 leaves the report unrestricted, and the default period is the fixture's Monday to
    // Sunday. Only longPeriodIsSummedUp passes other dates.
    QString Run(const QString &stylesheet, int from = ReportNowFixture::kWeekStart, int to = ReportNowFixture::kWeekEnd)
    {
        return TransformReport(ProgramFolderFile(QStringLiteral("Reports/") + stylesheet), m_plan, 0, from, to);
    }

    // zentora-cli summary of the fixture's week at the fixture's moment.
    QJsonObject Summary()
    {
        // The moment travels as an argument here, while the reports take theirs from the pinned
        // clock. Both come from ReportNowFixture::Now(), so the two sides split the running entry
        // at the same minute.
        const CliRunner::Result r = CliRunner::Run(
            {QStringLiteral("--now"), ReportNowFixture::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             QStringLiteral("--json"), QStringLiteral("summary"), m_plan, QStringLiteral("--from"),
             QStringLiteral("2026-03-09"), QStringLiteral("--to"), QStringLiteral("2026-03-15")});
        // QVERIFY returns from a void function and cannot be used in this one, so a failing run
        // prints its error output. A result without days then sums to 0.0, which the caller's
        // comparison with the report rejects.
        if (r.exitCode != 0)
            qWarning("%s", r.err.constData());
        return r.json().toObject();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
        m_plan = m_home.filePath(QStringLiteral("plan.znt"));
        QVERIFY(ReportNowFixture::Write(m_plan));
        // The expected cells depend on these three: 1 gives times such as "09:00", 2 makes Monday
        // the first of the seven day columns, and 8.0 is the capacity of one working day.
        OptionsSettings::SetTimeFormat(1);
        OptionsSettings::SetStartOfWeek(2);
        OptionsSettings::SetRegularHours(8.0);
        // Without a fixed moment the split between worked and planned, and the overdue count,
        // would change with the day the tests are run.
        Clock::pin(ReportNowFixture::Now());
    }

    // Takes back the pin from initTestCase once the last test has run.
    void cleanupTestCase() { Clock::pin(QDateTime()); }

    void figures_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        // 2.0 on Monday, 1.0 on Tuesday and 0.5 of the running call make 3.5. The planned total
        // happens to be 3.5 as well (0.5 + 3.0), so it is the per-day rows in rows_data that show
        // the two are not swapped.
        QTest::newRow("status worked: ended entries and the running one up to now") << "weekly_status.xsl"
                                                                                    << "total-hours"
                                                                                    << "3.5";
        QTest::newRow("status planned: the rest of the running one and Saturday") << "weekly_status.xsl"
                                                                                  << "planned-hours"
                                                                                  << "3.5";
        QTest::newRow("status entries") << "weekly_status.xsl"
                                        << "entry-count"
                                        << "4";
        // Four entries but three tasks: Monday's and Saturday's both belong to "Report draft", and
        // "Expenses" has no entry at all.
        QTest::newRow("status tasks worked on") << "weekly_status.xsl"
                                                << "task-count"
                                                << "3";
        QTest::newRow("sheet worked") << "time_sheet.xsl"
                                      << "total-hours"
                                      << "3.5";
        QTest::newRow("sheet planned") << "time_sheet.xsl"
                                       << "planned-hours"
                                       << "3.5";
        // Hours worked on a day off count as overtime in full, so Saturday's 3.0 would show here
        // if planned time were treated as worked.
        QTest::newRow("sheet no overtime for planned Saturday") << "time_sheet.xsl"
                                                                << "overtime-hours"
                                                                << "0.0";
        // Saturday counts as a day of the sheet although its time is still planned. The
        // worked-days figure of mood_and_work.xsl leaves it out and gives 3.
        QTest::newRow("sheet days") << "time_sheet.xsl"
                                    << "day-count"
                                    << "4";
        QTest::newRow("deadlines overdue: before today only") << "deadlines.xsl"
                                                              << "overdue-count"
                                                              << "1";
        // That one is "Client call". "Report draft" is open too, but its deadline of 2026-03-20
        // lies after the end of the period.
        QTest::newRow("deadlines due from today on") << "deadlines.xsl"
                                                     << "due-count"
                                                     << "1";
        QTest::newRow("mood and work hours") << "mood_and_work.xsl"
                                             << "total-hours"
                                             << "3.5";
        QTest::newRow("mood and work days") << "mood_and_work.xsl"
                                            << "worked-days"
                                            << "3";
        QTest::newRow("mood and work moods") << "mood_and_work.xsl"
                                             << "mood-count"
                                             << "2";
    }

    void figures()
    {
        QFETCH(QString, stylesheet);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        // For an id that is not on the page TextOfId returns a text naming it, so the failure
        // message tells a missing element from a wrong figure.
        QCOMPARE(ReportHtml::TextOfId(Run(stylesheet), id), expected);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("cells");
        // After the label come Monday to Sunday and then the sum. Saturday reads 0.0 here because
        // its 3.0 hours belong to the planned table.
        QTest::newRow("status worked per day")
            << "weekly_status.xsl"
            << "task-hours"
            << "Total" << QStringList{"Total", "2.0", "1.0", "0.0", "0.0", "0.5", "0.0", "0.0", "3.5"};
        QTest::newRow("status planned apart")
            << "weekly_status.xsl"
            << "planned"
            << "Report draft" << QStringList{"Report draft", "Work", "", "", "", "", "", "3.0", "", "3.0"};
        QTest::newRow("status running entry split")
            << "weekly_status.xsl"
            << "planned"
            << "Client call" << QStringList{"Client call", "Work", "", "", "", "", "0.5", "", "", "0.5"};
        QTest::newRow("status overdue") << "weekly_status.xsl"
                                        << "overdue"
                                        << "Expenses" << QStringList{"Expenses", "Work", "2026-03-12", "1.0", "0.0"};
        QTest::newRow("sheet running entry")
            << "time_sheet.xsl"
            << "time-sheet"
            << "Fri 2026-03-13"
            << QStringList{"Fri 2026-03-13", "10:00", "11:00", "Client call", "Work", "", "0.5", "0.5", ""};
        QTest::newRow("sheet future entry")
            << "time_sheet.xsl"
            << "time-sheet"
            << "Sat 2026-03-14"
            << QStringList{"Sat 2026-03-14", "09:00", "12:00", "Report draft", "Work", "", "", "3.0", ""};
        QTest::newRow("sheet Saturday total")
            << "time_sheet.xsl"
            << "time-sheet"
            << "Total 2026-03-14 (day off)" << QStringList{"Total 2026-03-14 (day off)", "0.0", "3.0", ""};
        // The estimate of 2.0 less 0.5 worked and 0.5 planned leaves 1.0. The closing 8.0 is the
        // regular time up to the deadline: Friday counts as a whole day even at 10:30, and
        // Saturday adds nothing.
        QTest::newRow("deadlines due tomorrow: remaining after worked and planned")
            << "deadlines.xsl"
            << "due"
            << "2026-03-14"
            << QStringList{"2026-03-14", "Client call", "Work", "High", "2.0", "0.5", "0.5", "1.0", "8.0"};
        // With the deadline already past, the last cell holds a dash instead of a number of hours.
        QTest::newRow("deadlines overdue")
            << "deadlines.xsl"
            << "overdue"
            << "2026-03-12" << QStringList{"2026-03-12", "Expenses", "Work", "Normal", "1.0", "0.0", "0.0", "1.0", "–"};
        QTest::newRow("mood with its day's work") << "mood_and_work.xsl"
                                                  << "mood-load"
                                                  << "Tired" << QStringList{"Tired", "1", "0", "0", "0.5"};
        QTest::newRow("day by day") << "mood_and_work.xsl"
                                    << "days"
                                    << "Mon 2026-03-09" << QStringList{"Mon 2026-03-09", "2.0", "09:00 Happy"};
    }

    void rows()
    {
        QFETCH(QString, stylesheet);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, cells);
        // RowWith compares the whole first cell with the key and returns the first match. A
        // missing table or row gives an empty list, which differs from every row expected here.
        QCOMPARE(ReportHtml::RowWith(Run(stylesheet), table, key), cells);
    }

    // The charts of the time sheet and of the deadlines overview: inline SVG, no script.
    void chartsDrawWithoutScript_data()
    {
        QTest::addColumn<QString>("stylesheet");
        QTest::addColumn<QString>("mark");
        QTest::newRow("sheet: worked and planned per day") << "time_sheet.xsl"
                                                           << "class=\"planned\"";
        QTest::newRow("deadlines: capacity per week") << "deadlines.xsl"
                                                      << "class=\"capacity\"";
        QTest::newRow("mood and work: the day's moods") << "mood_and_work.xsl"
                                                        << "class=\"mood\"";
    }

    void chartsDrawWithoutScript()
    {
        QFETCH(QString, stylesheet);
        QFETCH(QString, mark);
        const QString html = Run(stylesheet);
        QVERIFY(html.contains(QStringLiteral("<svg")));
        QVERIFY2(html.contains(mark), qPrintable(mark));
        QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    }

    // A period of more than three months is summed up per month and week, the days folded away.
    void longPeriodIsSummedUp()
    {
        const QString html = Run(QStringLiteral("time_sheet.xsl"), 46023, 46387); // 2026-01-01 .. 2026-12-31
        QCOMPARE(ReportHtml::TextOfId(html, QStringLiteral("total-hours")), QStringLiteral("3.5"));
        // The month carries the same 3.5 worked and 3.5 planned as the single week, an empty
        // overtime cell and four days.
        QCOMPARE(ReportHtml::RowWith(html, QStringLiteral("months"), QStringLiteral("2026-03")),
                 (QStringList{"2026-03", "3.5", "3.5", "", "4"}));
        QVERIFY(html.contains(QStringLiteral("<details")));
        QVERIFY(!html.contains(QStringLiteral("id=\"time-sheet\"")));
    }

    // The task list's Spent and Planned columns and zentora-cli summary follow the same rule.
    void programAndCommandLineAgree()
    {
        DataManager plan;
        ModelHelpers::Load(plan, QString::fromUtf8(ReportNowFixture::PlanXml()));
        // These hours come from the model itself, without a stylesheet. The plan is loaded from
        // the fixture's text, and the pinned clock decides how much of task 2's hour is spent.
        const QHash<int, DataManager::BookedHours> hours = plan.ComputeTaskHours({1, 2, 4});
        QCOMPARE(hours.value(2).spent, 0.5);
        QCOMPARE(hours.value(2).planned, 0.5);
        QCOMPARE(hours.value(1).spent, 2.0);
        QCOMPARE(hours.value(1).planned, 3.0);

        const QJsonObject summary = Summary();
        double spent = 0.0;
        double planned = 0.0;
        QStringList perDay;
        for (const QJsonValue &d : summary.value(QStringLiteral("days")).toArray()) {
            spent += d[QStringLiteral("spent")].toDouble();
            planned += d[QStringLiteral("planned")].toDouble();
            perDay.append(QString::number(d[QStringLiteral("spent")].toDouble(), 'f', 1));
        }
        // Both sides are rounded to one decimal as text before comparing, so tiny differences in
        // summed doubles do not matter.
        const QString status = Run(QStringLiteral("weekly_status.xsl"));
        QCOMPARE(QString::number(spent, 'f', 1), ReportHtml::TextOfId(status, QStringLiteral("total-hours")));
        QCOMPARE(QString::number(planned, 'f', 1), ReportHtml::TextOfId(status, QStringLiteral("planned-hours")));
        // mid(1, 7) drops the "Total" label in front and the week's sum behind. The summary must
        // therefore list all seven days in order, including those without time as 0.0.
        QCOMPARE(perDay, ReportHtml::RowWith(status, QStringLiteral("task-hours"), QStringLiteral("Total")).mid(1, 7));
    }
};

ZENTORA_TEST_GUILESS_MAIN(ReportFiguresTest)
#include "report_figures_test.moc"
