/*
 * Exercises recurrence patterns at three levels: the bare day walk of a Recurrence, the
 * DataManager calls that read, write, delete and rekey the RECURRENCE element, and the completion
 * of a recurring task. Most tests build a small XML plan around one pattern string, load it, fetch
 * the pattern with GetRecurrence and compare dates as text. A second, slower reading of the rules
 * serves as reference for 300 random patterns. The clock is pinned to 2005-03-01 before each test,
 * and since "today" and the week start are process-wide state, expected dates depend on both being
 * set before the call under test.
 */
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include "../support/data_manager_internals.h"
#include "../support/model_helpers.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns date text into the day serial that the pattern calls take. Serial 0 is 1899-12-30, so
// 2005-03-07 becomes 38418.
double D(const QString &text)
{
    return ParseDate(text).value();
}
// Inverse of D for comparisons. NextOccurrence reports "no occurrence" as 0.0, which would
// otherwise print as a date in 1899, so it is mapped to "none" and the data rows can state that
// outcome as plain text.
QString Text(double day)
{
    return day == 0.0 ? QStringLiteral("none") : FormatDateText(DateValue(day));
}

using ModelHelpers::ErrorCode;
using ModelHelpers::Load;

// A plan with task 1 "Backup" in category "Admin", whose RECURRENCE carries the given attributes,
// and the given holidays (day serials).
QString PlanWithPattern(const QString &attributes, const QStringList &holidays = {})
{
    // HOLIDAY elements carry the serial rather than date text, printed with no decimals:
    // 2005-03-07 gives DATE="38418".
    QString h;
    for (const QString &d : holidays)
        h += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(QString::number(D(d), 'f', 0));
    // The task's deadline equals the pinned day, and its category has ID 1. The completion tests
    // rely on both: the next instance is looked for after 2005-03-01, and "still in category 1"
    // means the task was not moved. Both arguments go through one arg() call, so a percent sign
    // inside the attributes is not taken for a placeholder.
    return QStringLiteral(R"(<ROOT>
  <CATEGORY ID="1" NAME="Admin" STATUS="0" DEADLINE="2005-03-31">
    <TASK ID="1" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <RECURRENCESECTION><RECURRENCE ID="1" %1/></RECURRENCESECTION>
  <HOLIDAYS>%2</HOLIDAYS>
</ROOT>)")
        .arg(attributes, h);
}

} // namespace

// The pattern rules read day by day with QDate, to compare the store's walk with on many random
// patterns.
namespace PatternModel {

// Mirrors the RECURRENCE attributes one to one, with QDate in place of serials. The every...
// fields hold the interval minus one: 0 means each period, 1 every other, 2 every third. Values
// outside the known range are legal here, because the random test feeds them on purpose.
struct Pattern
{
    int period, everyDay, dayWorkday, everyWeek, monthPattern, monthDay, everyDayOfMonth;
    int everyWeekdayOfMonth, weekNo, weekdayMonth, endType, occurrences;
    int weekdays[7];
    QDate start, end;
    QSet<QDate> holidays;
};

// Qt numbers Monday 1 to Sunday 7. The remainder folds Sunday to 0 before the shift, so Sunday
// gives 1, Monday 2 and Saturday 7. Subtracting one gives the index into weekdays.
int Weekday(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
} // 1 Sunday .. 7 Saturday

// Decides a single day by replaying the pattern from its start date, because both the interval
// counter and the occurrence count depend on all earlier days. The cost grows with the distance
// from the start, which is acceptable for the 150-day window used below.
bool OccursOn(const Pattern &p, const QDate &x, bool sundayFirst)
{
    if (p.start > x)
        return false;
    // Counts qualifying days, week starts or month starts since the last active one; zero means
    // the current period is active. Being 64-bit, and compared with an index plus 1LL, it cannot
    // overflow at large index values.
    long long counter = 0;
    int count = 0;
    bool occurs = false;
    for (QDate d = p.start; d <= x; d = d.addDays(1)) {
        // Cleared on every pass, so after the loop it describes day x alone, while count keeps the
        // total up to and including x.
        occurs = false;
        if (p.period == 0) {
            // A holiday inverts the day: on a weekday it makes a day off, on a weekend a working
            // day. With Saturday 2005-03-05 listed as a holiday, true != true gives false, so that
            // Saturday counts as working.
            const bool off = (Weekday(d) == 1 || Weekday(d) == 7) != p.holidays.contains(d);
            const bool qualifies = p.dayWorkday == 0 || (p.dayWorkday == 1 && !off) || (p.dayWorkday == 2 && off);
            // Days that don't qualify leave the counter alone, so intervals are measured in
            // qualifying days. Every other working day from Thursday 2005-03-03 passes Friday,
            // skips the weekend and lands on Monday 2005-03-07.
            if (qualifies) {
                // Wraps before the test for zero. With everyDay 1 the counter runs 0, 1, then 2
                // becomes 0 again. With -1 the wrap value is 0, which the counter doesn't return
                // to after the first increment, so the pattern occurs once and then stops.
                if (counter == p.everyDay + 1LL)
                    counter = 0;
                occurs = counter == 0;
                ++counter;
            }
        } else if (p.period == 1) {
            // Weeks advance at the configured first weekday, not seven days after the start. The
            // start day is excluded, otherwise a pattern starting on that weekday would begin in
            // its second week and an every-other-week pattern would miss its first one.
            if (d != p.start && Weekday(d) == (sundayFirst ? 1 : 2))
                ++counter;
            if (counter == p.everyWeek + 1LL)
                counter = 0;
            // The weekday flags are read only in an active week. A pattern with no flag set
            // therefore runs through its weeks without occurring.
            occurs = counter == 0 && p.weekdays[Weekday(d) - 1];
        } else if (p.period == 2 && (p.monthPattern == 0 || p.monthPattern == 1)) {
            // The month containing the start counts as active even if its target day has passed.
            // Day 15 of every third month from 2005-01-20 counts January as 0, February 1, March
            // 2, and April wraps to 0, so the first occurrence is 2005-04-15.
            if (d != p.start && d.day() == 1)
                ++counter;
            // The two month patterns keep their intervals in separate fields. The counting is
            // shared, so the field that belongs to the pattern has to be picked before the wrap.
            const int every = p.monthPattern == 0 ? p.everyDayOfMonth : p.everyWeekdayOfMonth;
            if (counter == every + 1LL)
                counter = 0;
            if (counter == 0) {
                if (p.monthPattern == 0) {
                    // A month without that day has no occurrence and nothing is moved to a
                    // neighbouring day: day 31 skips April. Values 0 and 32 match no day.
                    occurs = d.day() == p.monthDay;
                } else if (Weekday(d) == p.weekdayMonth + 1) {
                    // Finds which instance of its weekday d is by counting the earlier ones in the
                    // month. For Friday 2005-04-22 the Fridays 1, 8 and 15 precede it, so the
                    // ordinal is 4.
                    int ordinal = 1;
                    for (QDate e = QDate(d.year(), d.month(), 1); e < d; e = e.addDays(1))
                        ordinal += Weekday(e) == Weekday(d) ? 1 : 0;
                    // weekNo 0 to 3 stand for the first to fourth instance. -1 gives 0 and 5 gives
                    // 6, ordinals that no day can have, so such patterns don't occur.
                    int k = p.weekNo + 1;
                    // 4 means the last instance, so k becomes the number of such weekdays in the
                    // month. April 2005 has five Fridays, making the last one the 29th, while
                    // March 2005 has four, making it the 25th.
                    if (p.weekNo == 4) {
                        k = 0;
                        for (int day = 1; day <= d.daysInMonth(); ++day)
                            k += Weekday(QDate(d.year(), d.month(), day)) == Weekday(d) ? 1 : 0;
                    }
                    occurs = ordinal == k;
                }
            }
        }
        if (occurs)
            ++count;
    }
    // Must precede the end rules: on a day between occurrences count may still be within the
    // limit, and the switch would otherwise accept it.
    if (!occurs)
        return false;
    // The end rule is applied after the walk. For a limit of 3 the count already includes x, so
    // the third occurrence passes and the fourth fails. The end date itself is still included, and
    // an unknown end kind rejects every day.
    switch (p.endType) {
    case 0:
        return true;
    case 1:
        return count <= p.occurrences;
    case 2:
        return x <= p.end;
    default:
        return false;
    }
}

} // namespace PatternModel

// Recurrence patterns: the day walks of the four patterns, the range, the next occurrence, and
// the RECURRENCE element with the operations around it.
class RecurrenceTest : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration and home directory for the whole run; QTemporaryDir removes it when
    // the test object is destroyed.
    QTemporaryDir m_home;

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The redirection comes before the first
    // settings call, so the values set here go to the temporary directory and not to the user's
    // own configuration.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsConfigAndHome(m_home);
        OptionsSettings::SetStartOfWeek(1);
        OptionsSettings::SetDayBegin(QStringLiteral("09:00"));
    }
    void init() { Clock::pin(QDateTime(QDate(2005, 3, 1), QTime(12, 0))); } // a Tuesday
    // Runs after each test, also after a failed one. The week start is static state that walks()
    // changes for each row, so it is put back here to keep later tests on Sunday weeks.
    void cleanup()
    {
        Clock::pin(QDateTime());
        OptionsSettings::SetStartOfWeek(1);
    }

    // Qt Test pairs a slot with the slot of the same name plus _data and calls it once for each
    // row. The names have to stay in step, or the rows are no longer fed to the test.
    void walks_data();
    void walks();
    void countIsTheOccurrencesUpToTheDay_data();
    void countIsTheOccurrencesUpToTheDay();
    void nextOccurrence_data();
    void nextOccurrence();
    void nextOccurrenceFromZeroIsFromToday();
    void walksOnRandomPatterns();
    void weekStartFollowsTheSetting();

    void newPatternDefaults();
    void patternOfAMissingTaskFails();
    void readWriteRoundTripInFileOrder();
    void attributeThatIsNotANumberFails();
    void writeWithDeadlineSetsTheFirstOccurrence();
    void deleteAndIsRecurring();
    void allRecurrencesInDocumentOrder();
    void simpleDailyIsOnlyDeletedWhenSimple_data();
    void simpleDailyIsOnlyDeletedWhenSimple();
    void writeSimpleDailyOverwritesAnEarlierPattern();
    void rekey();
    void completingCreatesTheNextInstanceInAHolderCategory();
    void completingWithoutFurtherOccurrenceDropsThePattern();
    void completingWithoutPatternDoesNothingUnlessForced();
};

// Rows list days that must occur and days that must not. The second list mostly holds near misses,
// such as a neighbouring day, the wrong week or the next month, because a walk that is off by one
// would still hit some of the expected days.
void RecurrenceTest::walks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("holidays");
    QTest::addColumn<bool>("sundayFirst");
    QTest::addColumn<QStringList>("occurrences");
    QTest::addColumn<QStringList>("nonOccurrences");

    QTest::newRow("daily every other from a Monday")
        << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\" DAYWORKDAY=\"0\" STARTDATE=\"2005-02-28\"" << QStringList() << true
        << QStringList{"2005-02-28", "2005-03-02", "2005-03-04", "2005-03-06", "2005-03-08"}
        << QStringList{"2005-02-27", "2005-03-01", "2005-03-03", "2005-03-05", "2005-03-07"};
    QTest::newRow("daily every day") << "PATTERNPERIOD=\"0\" STARTDATE=\"2005-03-01\"" << QStringList() << true
                                     << QStringList{"2005-03-01", "2005-03-05", "2006-07-14"}
                                     << QStringList{"2005-02-28"};
    // Friday 2005-03-04 is followed by Monday the 7th, so the weekend must be skipped. The next
    // two rows add a holiday to the same pattern, once on the Monday and once on the Saturday, to
    // check both directions of the inversion.
    QTest::newRow("daily working days from a Friday")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-04\"" << QStringList() << true
        << QStringList{"2005-03-04", "2005-03-07", "2005-03-08"} << QStringList{"2005-03-05", "2005-03-06"};
    QTest::newRow("daily working days, holiday on Monday")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-04\"" << QStringList{"2005-03-07"} << true
        << QStringList{"2005-03-04", "2005-03-08"} << QStringList{"2005-03-05", "2005-03-06", "2005-03-07"};
    QTest::newRow("daily working days, holiday on a Saturday works")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-04\"" << QStringList{"2005-03-05"} << true
        << QStringList{"2005-03-04", "2005-03-05", "2005-03-07"} << QStringList{"2005-03-06"};
    QTest::newRow("daily every other working day")
        << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-03\"" << QStringList() << true
        << QStringList{"2005-03-03", "2005-03-07", "2005-03-09"}
        << QStringList{"2005-03-04", "2005-03-08", "2005-03-05"};
    QTest::newRow("daily days off") << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"2\" STARTDATE=\"2005-03-04\"" << QStringList()
                                    << true << QStringList{"2005-03-05", "2005-03-06", "2005-03-12"}
                                    << QStringList{"2005-03-04", "2005-03-07"};
    QTest::newRow("daily with an unknown day kind never occurs")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"3\" STARTDATE=\"2005-03-01\"" << QStringList() << true << QStringList()
        << QStringList{"2005-03-01", "2005-03-05"};
    // The week starts on Sunday and the pattern on Wednesday, so the first active week ends on
    // Saturday 2005-03-05. The week from the 6th is skipped and the one from the 13th is active
    // again, which gives the 14th and 17th.
    QTest::newRow("weekly every other Monday and Thursday, Sunday weeks")
        << "PATTERNPERIOD=\"1\" EVERYWEEKINDEX=\"1\" MONDAY=\"1\" THURSDAY=\"1\" STARTDATE=\"2005-03-02\""
        << QStringList() << true << QStringList{"2005-03-03", "2005-03-14", "2005-03-17"}
        << QStringList{"2005-03-02", "2005-03-07", "2005-03-10", "2005-02-28"};
    QTest::newRow("weekly every other Sunday, Sunday weeks")
        << "PATTERNPERIOD=\"1\" EVERYWEEKINDEX=\"1\" SUNDAY=\"1\" STARTDATE=\"2005-03-06\"" << QStringList() << true
        << QStringList{"2005-03-06", "2005-03-20", "2005-04-03"} << QStringList{"2005-03-13", "2005-03-27"};
    QTest::newRow("weekly every other Sunday and Monday, Sunday weeks")
        << "PATTERNPERIOD=\"1\" EVERYWEEKINDEX=\"1\" SUNDAY=\"1\" MONDAY=\"1\" STARTDATE=\"2005-03-06\""
        << QStringList() << true << QStringList{"2005-03-06", "2005-03-07", "2005-03-20", "2005-03-21"}
        << QStringList{"2005-03-13", "2005-03-14"};
    // Same pattern as the row above with weeks starting on Monday. Sunday 2005-03-06 now closes
    // the first active week, so Monday the 7th falls in the skipped one, and Sunday and Monday
    // occur in alternate calendar pairs: the 14th and the 20th.
    QTest::newRow("weekly every other Sunday and Monday, Monday weeks")
        << "PATTERNPERIOD=\"1\" EVERYWEEKINDEX=\"1\" SUNDAY=\"1\" MONDAY=\"1\" STARTDATE=\"2005-03-06\""
        << QStringList() << false << QStringList{"2005-03-06", "2005-03-14", "2005-03-20", "2005-03-28"}
        << QStringList{"2005-03-07", "2005-03-13", "2005-03-21"};
    QTest::newRow("weekly without weekdays never occurs")
        << "PATTERNPERIOD=\"1\" STARTDATE=\"2005-03-01\"" << QStringList() << true << QStringList()
        << QStringList{"2005-03-01", "2005-03-02", "2005-03-08"};
    QTest::newRow("monthly day 31 skips short months")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"0\" MONTHDAY=\"31\" STARTDATE=\"2005-01-01\"" << QStringList() << true
        << QStringList{"2005-01-31", "2005-03-31", "2005-05-31", "2005-07-31", "2005-08-31"}
        << QStringList{"2005-04-30", "2005-05-01", "2005-06-30", "2005-09-30", "2005-11-30", "2005-02-28"};
    QTest::newRow("monthly first day every other month")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"0\" MONTHDAY=\"1\" EVERYDAYOFMONTH=\"1\" STARTDATE=\"2005-01-01\""
        << QStringList() << true << QStringList{"2005-01-01", "2005-03-01", "2005-05-01"}
        << QStringList{"2005-02-01", "2005-04-01"};
    QTest::newRow("monthly day 15 every third month from mid-month")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"0\" MONTHDAY=\"15\" EVERYDAYOFMONTH=\"2\" STARTDATE=\"2005-01-20\""
        << QStringList() << true << QStringList{"2005-04-15", "2005-07-15"}
        << QStringList{"2005-01-15", "2005-02-15", "2005-03-15"};
    QTest::newRow("monthly last Friday")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"1\" WEEKNOMONTH=\"4\" WEEKDAYMONTH=\"5\" STARTDATE=\"2005-01-01\""
        << QStringList() << true << QStringList{"2005-03-25", "2005-04-29", "2005-01-28"}
        << QStringList{"2005-04-22", "2005-03-18", "2005-03-24"};
    QTest::newRow("monthly second Tuesday")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"1\" WEEKNOMONTH=\"1\" WEEKDAYMONTH=\"2\" STARTDATE=\"2005-01-01\""
        << QStringList() << true << QStringList{"2005-03-08", "2005-04-12", "2005-02-08"}
        << QStringList{"2005-03-01", "2005-03-15", "2005-04-05"};
    // Separates "fourth" from "last": April 2005 has Fridays on the 1st, 8th, 15th, 22nd and 29th,
    // so the 22nd must match and the 29th must not. In March both rules give the 25th.
    QTest::newRow("monthly fourth Friday of a five-Friday month")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"1\" WEEKNOMONTH=\"3\" WEEKDAYMONTH=\"5\" STARTDATE=\"2005-01-01\""
        << QStringList() << true << QStringList{"2005-04-22", "2005-03-25"} << QStringList{"2005-04-29"};
    QTest::newRow("monthly first Sunday every other month")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"1\" WEEKNOMONTH=\"0\" WEEKDAYMONTH=\"0\" EVERYWEEKDAYOFMONTH=\"1\" "
           "STARTDATE=\"2005-01-01\""
        << QStringList() << true << QStringList{"2005-01-02", "2005-03-06"} << QStringList{"2005-02-06", "2005-04-03"};
    QTest::newRow("unknown month pattern never occurs")
        << "PATTERNPERIOD=\"2\" MONTHPATTERN=\"2\" MONTHDAY=\"1\" STARTDATE=\"2005-01-01\"" << QStringList() << true
        << QStringList() << QStringList{"2005-02-01", "2005-03-01"};
    QTest::newRow("unknown period never occurs") << "PATTERNPERIOD=\"3\" STARTDATE=\"2005-01-01\"" << QStringList()
                                                 << true << QStringList() << QStringList{"2005-01-01", "2005-03-01"};
    QTest::newRow("end after three occurrences")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"1\" OCCURRENCESNUMBER=\"3\" STARTDATE=\"2005-03-01\"" << QStringList() << true
        << QStringList{"2005-03-01", "2005-03-02", "2005-03-03"} << QStringList{"2005-03-04", "2005-03-05"};
    QTest::newRow("end by date includes the end date")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"2\" STARTDATE=\"2005-03-01\" ENDDATE=\"2005-03-03\"" << QStringList() << true
        << QStringList{"2005-03-01", "2005-03-03"} << QStringList{"2005-03-04"};
    QTest::newRow("end date before start date: nothing")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"2\" STARTDATE=\"2005-03-05\" ENDDATE=\"2005-03-01\"" << QStringList() << true
        << QStringList() << QStringList{"2005-03-01", "2005-03-05", "2005-03-06"};
    QTest::newRow("unknown end kind: nothing") << "PATTERNPERIOD=\"0\" ENDTYPE=\"3\" STARTDATE=\"2005-03-01\""
                                               << QStringList() << true << QStringList() << QStringList{"2005-03-01"};
    // An unreadable start date counts as serial 0 instead of failing the read. Every other day
    // from there means even serials, so 2005-03-01 (38412) occurs and the day after does not.
    QTest::newRow("start date that does not parse walks from 1899")
        << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\" STARTDATE=\"someday\"" << QStringList() << true
        << QStringList{"1899-12-30", "2005-03-01"} << QStringList{"2005-03-02"};
}

void RecurrenceTest::walks()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, holidays);
    QFETCH(bool, sundayFirst);
    QFETCH(QStringList, occurrences);
    QFETCH(QStringList, nonOccurrences);

    // Set before the OccursOn calls because the DataManager version takes no week start argument;
    // it follows this setting, where 1 is Sunday and 2 is Monday.
    OptionsSettings::SetStartOfWeek(sundayFirst ? 1 : 2);
    DataManager dm;
    Load(dm, PlanWithPattern(pattern, holidays));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    for (const QString &day : occurrences) {
        QVERIFY2(dm.OccursOn(rec, D(day)), qPrintable(day));
        // Serials carry the time of day as a fraction, 0.75 being 18:00. The answer must depend on
        // the day alone.
        QVERIFY2(dm.OccursOn(rec, D(day) + 0.75), qPrintable(day + " with a time of day"));
    }
    for (const QString &day : nonOccurrences)
        QVERIFY2(!dm.OccursOn(rec, D(day)), qPrintable(day));
}

// The count is what the "end after n occurrences" rule is compared with, so it is checked
// separately from the yes or no answer, including on a day that is not an occurrence itself.
void RecurrenceTest::countIsTheOccurrencesUpToTheDay_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("occurs");
    QTest::addColumn<int>("count");

    QTest::newRow("every other day, fourth") << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\" STARTDATE=\"2005-02-28\""
                                             << "2005-03-06" << true << 4;
    // The occurrences are 02-28, 03-02, 03-04 and 03-06. On 03-07 the pattern doesn't occur, yet
    // the count stays at 4 instead of dropping to zero.
    QTest::newRow("every other day, between") << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\" STARTDATE=\"2005-02-28\""
                                              << "2005-03-07" << false << 4;
    QTest::newRow("before the start") << "PATTERNPERIOD=\"0\" STARTDATE=\"2005-03-10\""
                                      << "2005-03-09" << false << 0;
    QTest::newRow("weekly Mondays") << "PATTERNPERIOD=\"1\" MONDAY=\"1\" STARTDATE=\"2005-03-01\""
                                    << "2005-03-28" << true << 4;
}

void RecurrenceTest::countIsTheOccurrencesUpToTheDay()
{
    QFETCH(QString, pattern);
    QFETCH(QString, day);
    QFETCH(bool, occurs);
    QFETCH(int, count);
    DataManager dm;
    Load(dm, PlanWithPattern(pattern));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    // Calls the walk on the Recurrence directly, with Sunday weeks passed in, so this test does
    // not depend on the week start setting.
    const Recurrence::Walk walk = rec.WalkTo(D(day), true);
    QCOMPARE(walk.occurs, occurs);
    QCOMPARE(walk.count, count);
}

// The search includes the day it starts from, and finding nothing is a normal result, shown as
// "none". Rows cover a start before the pattern begins, an exhausted count, a passed end date and
// the limit of the search.
void RecurrenceTest::nextOccurrence_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("holidays");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("next");

    QTest::newRow("working days over a holiday Monday")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-04\"" << QStringList{"2005-03-07"} << "2005-03-05"
        << "2005-03-08";
    QTest::newRow("from the occurrence itself")
        << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\" STARTDATE=\"2005-03-04\"" << QStringList() << "2005-03-04"
        << "2005-03-04";
    QTest::newRow("before the start date")
        << "PATTERNPERIOD=\"1\" THURSDAY=\"1\" STARTDATE=\"2005-03-08\"" << QStringList() << "2005-03-01"
        << "2005-03-10";
    QTest::newRow("beyond the last of three")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"1\" OCCURRENCESNUMBER=\"3\" STARTDATE=\"2005-03-01\"" << QStringList()
        << "2005-03-04"
        << "none";
    QTest::newRow("third of three")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"1\" OCCURRENCESNUMBER=\"3\" STARTDATE=\"2005-03-01\"" << QStringList()
        << "2005-03-03"
        << "2005-03-03";
    QTest::newRow("after the end date")
        << "PATTERNPERIOD=\"0\" ENDTYPE=\"2\" STARTDATE=\"2005-03-01\" ENDDATE=\"2005-03-03\"" << QStringList()
        << "2005-03-04"
        << "none";
    QTest::newRow("day 31 from April") << "PATTERNPERIOD=\"2\" MONTHDAY=\"31\" STARTDATE=\"2005-01-01\""
                                       << QStringList() << "2005-04-01"
                                       << "2005-05-31";
    // An index of 11 means every twelfth month, so only Februaries are active. 2007 has no 29th,
    // and the search has to carry on to 2008-02-29, 392 days after its start.
    QTest::newRow("day 29 of February waits for a leap year")
        << "PATTERNPERIOD=\"2\" MONTHDAY=\"29\" EVERYDAYOFMONTH=\"11\" STARTDATE=\"2007-02-01\"" << QStringList()
        << "2007-02-02"
        << "2008-02-29";
    // The same kind of pattern, started so that the next 29 February is 1095 days away. That lies
    // past the search limit of 1000 days, so the result is "none" although the pattern would occur
    // later.
    QTest::newRow("nothing within 1000 days")
        << "PATTERNPERIOD=\"2\" MONTHDAY=\"29\" EVERYDAYOFMONTH=\"11\" STARTDATE=\"2005-02-01\"" << QStringList()
        << "2005-03-01"
        << "none";
}

void RecurrenceTest::nextOccurrence()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, holidays);
    QFETCH(QString, from);
    QFETCH(QString, next);
    DataManager dm;
    Load(dm, PlanWithPattern(pattern, holidays));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    QCOMPARE(Text(dm.NextOccurrence(rec, D(from))), next);
}

// The pattern has Fridays from 2005-01-07 on, so getting 2005-03-04 shows that 0 is replaced by
// the pinned day and not by the start of the pattern.
void RecurrenceTest::nextOccurrenceFromZeroIsFromToday()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\" FRIDAY=\"1\" STARTDATE=\"2005-01-01\""));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    QCOMPARE(Text(dm.NextOccurrence(rec, 0.0)), QStringLiteral("2005-03-04"));
}

// Compares Recurrence with the reference model day by day, without a DataManager or XML in
// between. Holidays and week start are handed over directly, so a mismatch lies in the walk or in
// the model, not in reading the plan.
void RecurrenceTest::walksOnRandomPatterns()
{
    // The fixed seed makes each run draw the same patterns, so a reported round can be reproduced.
    // Adding, removing or reordering a draw below shifts the sequence and changes all patterns
    // after it.
    QRandomGenerator random(38412);
    const QDate epoch(1899, 12, 30);
    for (int round = 0; round < 300; ++round) {
        PatternModel::Pattern p;
        // The upper bound of bounded() is exclusive, so period runs from 0 to 3 and 3 is an
        // unknown kind. The ranges below likewise reach past the valid values: -1 for intervals, 0
        // and 32 for the month day, -1 and 5 for the week number.
        p.period = random.bounded(0, 4);
        p.everyDay = random.bounded(-1, 4);
        p.dayWorkday = random.bounded(0, 4);
        p.everyWeek = random.bounded(-1, 3);
        p.monthPattern = random.bounded(0, 3);
        p.monthDay = random.bounded(0, 33);
        p.everyDayOfMonth = random.bounded(-1, 3);
        p.everyWeekdayOfMonth = random.bounded(-1, 3);
        p.weekNo = random.bounded(-1, 6);
        p.weekdayMonth = random.bounded(-1, 8);
        p.endType = random.bounded(0, 4);
        p.occurrences = random.bounded(0, 8);
        for (int &w : p.weekdays)
            w = random.bounded(3) == 0 ? 1 : 0;
        p.start = QDate(2004, 1, 1).addDays(random.bounded(0, 900));
        // Up to 20 days before the start, so patterns that end before they begin are covered too.
        p.end = p.start.addDays(random.bounded(-20, 200));
        // Draws may repeat and the set merges them, so a pattern can have fewer than six holidays.
        // The merging matters: a holiday inverts a day once, however often it was drawn.
        for (int i = 0; i < 6; ++i)
            p.holidays.insert(p.start.addDays(random.bounded(-10, 120)));
        const bool sundayFirst = random.bounded(2) == 0;

        Recurrence rec;
        rec.setPatternPeriod(p.period);
        rec.setEveryDayIndex(p.everyDay);
        rec.setDayWorkday(p.dayWorkday);
        rec.setEveryWeekIndex(p.everyWeek);
        for (int i = 0; i < 7; ++i)
            rec.setWeekday(i, p.weekdays[i]);
        rec.setMonthPattern(p.monthPattern);
        rec.setMonthDay(p.monthDay);
        rec.setEveryDayOfMonth(p.everyDayOfMonth);
        rec.setEveryWeekdayOfMonth(p.everyWeekdayOfMonth);
        rec.setWeekNoMonth(p.weekNo);
        rec.setWeekdayMonth(p.weekdayMonth);
        rec.setEndType(p.endType);
        rec.setOccurrences(p.occurrences);
        // QDate differences from 1899-12-30 are the serials the Recurrence works with, the same
        // scale that D returns.
        rec.setStartDate(epoch.daysTo(p.start));
        rec.setEndDate(epoch.daysTo(p.end));
        QList<double> days;
        for (const QDate &h : std::as_const(p.holidays))
            days.append(double(epoch.daysTo(h)));
        rec.setHolidays(days);

        QDate firstSeen;
        const QDate from = p.start.addDays(random.bounded(-5, 60));
        // Begins three days before the start to check that nothing occurs there. The search start
        // may lie even earlier, up to five days before, which is harmless because no day before
        // the start can be an occurrence.
        for (QDate x = p.start.addDays(-3); x <= p.start.addDays(150); x = x.addDays(1)) {
            const bool expected = PatternModel::OccursOn(p, x, sundayFirst);
            QVERIFY2(rec.OccursOn(double(epoch.daysTo(x)), sundayFirst) == expected,
                     qPrintable(QStringLiteral("round %1, %2").arg(round).arg(x.toString(Qt::ISODate))));
            // Remembers the first occurrence on or after the search start as the model sees it, so
            // one pass gives the expected result for NextOccurrence as well.
            if (expected && !firstSeen.isValid() && x >= from)
                firstSeen = x;
        }
        const double next = rec.NextOccurrence(double(epoch.daysTo(from)), sundayFirst);
        // The model has looked at 150 days only. If it found nothing there, NextOccurrence may
        // return 0 or a later date, but a date inside the window would contradict the day-by-day
        // comparison.
        if (firstSeen.isValid())
            QCOMPARE(epoch.addDays(qint64(next)), firstSeen);
        else
            QVERIFY(next == 0.0 || epoch.addDays(qint64(next)) > p.start.addDays(150));
    }
}

void RecurrenceTest::weekStartFollowsTheSetting()
{
    OptionsSettings::SetStartOfWeek(1);
    QVERIFY(DataManager::WeekStartsOnSunday());
    OptionsSettings::SetStartOfWeek(2);
    QVERIFY(!DataManager::WeekStartsOnSunday());
}

// GetRecurrence returns false when the task has no pattern, but still fills the object with
// defaults a caller can edit and write. The helper plan contains a RECURRENCE element even for
// empty attributes, so it is deleted first.
void RecurrenceTest::newPatternDefaults()
{
    OptionsSettings::SetDayBegin(QStringLiteral("08:30"));
    DataManager dm;
    Load(dm, PlanWithPattern(QString()));
    dm.DeleteRecurrence(1);
    Recurrence rec;
    QVERIFY(!dm.GetRecurrence(1, rec));
    // Put back before the comparisons, because a failing QCOMPARE returns from the function at
    // once and would leave 08:30 in force for later tests. The pattern has already taken its start
    // time, so it still shows 08:30.
    OptionsSettings::SetDayBegin(QStringLiteral("09:00"));
    QCOMPARE(rec.id(), 1);
    QCOMPARE(rec.name(), QStringLiteral("Backup"));
    QCOMPARE(FormatTimeText(rec.start()), QStringLiteral("08:30"));
    QCOMPARE(FormatTimeText(rec.end()), QStringLiteral("09:00"));
    QCOMPARE(rec.patternPeriod(), 0);
    QCOMPARE(rec.monthDay(), 1);
    QCOMPARE(rec.weekdayMonth(), 1);
    QCOMPARE(rec.occurrences(), 1);
    QCOMPARE(rec.endType(), 0);
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2005-03-01"));
    QCOMPARE(Text(rec.endDate()), QStringLiteral("2005-03-01"));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(rec.weekday(i), 0);
    QVERIFY(!dm.IsRecurring(1)); // reading does not create one
}

// A task without a pattern gives false and defaults, but an ID with no task behind it is an error.
// Task 99 is not in the plan, so no name or defaults can be supplied for it.
void RecurrenceTest::patternOfAMissingTaskFails()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"0\""));
    Recurrence rec;
    QCOMPARE(ErrorCode([&] { dm.GetRecurrence(99, rec); }), ZenCode::Pointer);
}

// Checks the written element itself and then what a second read makes of it. DataManagerInternals
// gives the test access to the XML node.
void RecurrenceTest::readWriteRoundTripInFileOrder()
{
    DataManagerInternals dm;
    Load(dm, PlanWithPattern(QString()));
    dm.DeleteRecurrence(1);
    Recurrence rec;
    QVERIFY(!dm.GetRecurrence(1, rec));
    rec.setPatternPeriod(Recurrence::Monthly);
    rec.setMonthPattern(Recurrence::WeekdayOfMonth);
    rec.setWeekNoMonth(Recurrence::Last);
    rec.setWeekdayMonth(5);
    rec.setEveryWeekdayOfMonth(2);
    // Weekday indexes start at 0 for Sunday, so 3 is Wednesday, confirmed by the WEDNESDAY
    // attribute below.
    rec.setWeekday(3, 1);
    rec.setStartDate(D("2005-03-02"));
    rec.setEndDate(D("2005-12-31"));
    rec.setEndType(Recurrence::EndByDate);
    rec.setOccurrences(7);
    // Times are fractions of a day: 0.375 * 24 = 9:00 and 0.4375 * 24 = 10:30.
    rec.setStart(0.375);
    rec.setEnd(0.4375);
    rec.setFixedTime(1);
    dm.WriteRecurrence(rec, false);

    XmlNode node = dm.FindRecurrenceNode(1);
    QVERIFY(node);
    QStringList names;
    // Walks the attribute list of libxml2, which keeps document order, so the comparison fails on
    // a changed order as well as on a missing or extra name. Fields left at their defaults, such
    // as EVERYDAYINDEX, must be written too.
    for (xmlAttr *a = node->properties; a; a = a->next)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(a->name)));
    QCOMPARE(names, (QStringList{"ID",
                                 "PATTERNPERIOD",
                                 "EVERYDAYINDEX",
                                 "DAYWORKDAY",
                                 "EVERYWEEKINDEX",
                                 "SUNDAY",
                                 "MONDAY",
                                 "TUESDAY",
                                 "WEDNESDAY",
                                 "THURSDAY",
                                 "FRIDAY",
                                 "SATURDAY",
                                 "MONTHPATTERN",
                                 "MONTHDAY",
                                 "EVERYDAYOFMONTH",
                                 "EVERYWEEKDAYOFMONTH",
                                 "WEEKNOMONTH",
                                 "WEEKDAYMONTH",
                                 "STARTDATE",
                                 "ENDDATE",
                                 "ENDTYPE",
                                 "OCCURRENCESNUMBER",
                                 "STARTTIME",
                                 "ENDTIME",
                                 "FIXEDTIME"}));
    QCOMPARE(dm.GetAttributeText(node, "STARTDATE"), QStringLiteral("2005-03-02"));
    QCOMPARE(dm.GetAttributeText(node, "STARTTIME"), QStringLiteral("09:00"));
    QCOMPARE(dm.GetAttributeText(node, "ENDTIME"), QStringLiteral("10:30"));
    QCOMPARE(dm.GetAttributeText(node, "WEDNESDAY"), QStringLiteral("1"));

    Recurrence back;
    QVERIFY(dm.GetRecurrence(1, back));
    QCOMPARE(back.patternPeriod(), 2);
    QCOMPARE(back.monthPattern(), 1);
    QCOMPARE(back.weekNoMonth(), 4);
    QCOMPARE(back.weekdayMonth(), 5);
    QCOMPARE(back.everyWeekdayOfMonth(), 2);
    QCOMPARE(back.weekday(3), 1);
    QCOMPARE(back.endType(), 2);
    QCOMPARE(back.occurrences(), 7);
    QCOMPARE(Text(back.endDate()), QStringLiteral("2005-12-31"));
    QCOMPARE(back.fixedTime(), 1);
    QCOMPARE(FormatTimeText(back.end()), QStringLiteral("10:30"));
}

// A numeric attribute with other text raises TypeMismatch and is not read as 0, which would
// silently turn the pattern into a daily one. The start date is more lenient: the "someday" row
// above loads without an error.
void RecurrenceTest::attributeThatIsNotANumberFails()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"weekly\""));
    Recurrence rec;
    QCOMPARE(ErrorCode([&] { dm.GetRecurrence(1, rec); }), ZenCode::TypeMismatch);
}

// With the flag set, writing the pattern also moves the task's deadline to the next occurrence.
// The pattern starts in January, but the deadline becomes Friday 2005-03-04, the first one from
// the pinned day on.
void RecurrenceTest::writeWithDeadlineSetsTheFirstOccurrence()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\" FRIDAY=\"1\" STARTDATE=\"2005-01-01\""));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    dm.WriteRecurrence(rec, true);
    Task task;
    dm.GetTask(1, task);
    QCOMPARE(Text(task.date()), QStringLiteral("2005-03-04"));

    // Without the flag the deadline stays.
    rec.setWeekday(5, 0);
    // Moves the pattern from Friday to Monday. A deadline update would give 2005-03-07, so finding
    // 03-04 again shows the task was left alone.
    rec.setWeekday(1, 1);
    dm.WriteRecurrence(rec, false);
    dm.GetTask(1, task);
    QCOMPARE(Text(task.date()), QStringLiteral("2005-03-04"));
}

// DeleteRecurrence reports whether there was something to delete; a second call is allowed and
// returns false.
void RecurrenceTest::deleteAndIsRecurring()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\""));
    QVERIFY(dm.IsRecurring(1));
    QVERIFY(dm.DeleteRecurrence(1));
    QVERIFY(!dm.IsRecurring(1));
    QVERIFY(!dm.DeleteRecurrence(1));
}

// The tasks appear as 4, 2 and the patterns as 2, 4, 9, so the result shows that the order comes
// from the RECURRENCE elements. Unlike GetRecurrence, the listing tolerates a pattern whose task
// doesn't exist and leaves its name empty. The plan's holidays are passed to the patterns in the
// list.
void RecurrenceTest::allRecurrencesInDocumentOrder()
{
    DataManager dm;
    Load(dm, QStringLiteral(R"(<ROOT>
  <TASK ID="4" NAME="Four" STATUS="0" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  <TASK ID="2" NAME="Two" STATUS="0" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  <RECURRENCESECTION>
    <RECURRENCE ID="2" PATTERNPERIOD="1" MONDAY="1"/>
    <RECURRENCE ID="4" PATTERNPERIOD="0"/>
    <RECURRENCE ID="9" PATTERNPERIOD="0"/>
  </RECURRENCESECTION>
  <HOLIDAYS><HOLIDAY DATE="38418"/></HOLIDAYS>
</ROOT>)"));
    QList<Recurrence> all;
    dm.GetAllRecurrences(all);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].id(), 2);
    QCOMPARE(all[0].name(), QStringLiteral("Two"));
    QCOMPARE(all[0].weekday(1), 1);
    QCOMPARE(all[1].name(), QStringLiteral("Four"));
    QCOMPARE(all[2].name(), QString()); // its task is gone
    QCOMPARE(all[1].holidays(), QList<double>{38418.0});
}

// Simple means daily, each day, any kind of day and no end. MONDAY in the first row must not
// matter, since a daily pattern ignores weekdays, and absent attributes count as 0. Each later row
// breaks one of the conditions and must survive.
void RecurrenceTest::simpleDailyIsOnlyDeletedWhenSimple_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("simple") << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"0\" DAYWORKDAY=\"0\" ENDTYPE=\"0\" MONDAY=\"1\""
                            << true;
    QTest::newRow("simple, attributes absent") << "" << true;
    QTest::newRow("every other day") << "PATTERNPERIOD=\"0\" EVERYDAYINDEX=\"1\"" << false;
    QTest::newRow("working days") << "PATTERNPERIOD=\"0\" DAYWORKDAY=\"1\"" << false;
    QTest::newRow("with an end") << "PATTERNPERIOD=\"0\" ENDTYPE=\"1\"" << false;
    QTest::newRow("weekly") << "PATTERNPERIOD=\"1\"" << false;
}

void RecurrenceTest::simpleDailyIsOnlyDeletedWhenSimple()
{
    QFETCH(QString, pattern);
    QFETCH(bool, deleted);
    DataManager dm;
    Load(dm, PlanWithPattern(pattern));
    dm.DeleteSimpleDaily(1);
    QCOMPARE(!dm.IsRecurring(1), deleted);
}

// Starts from a weekly pattern with many fields set, so a value left over from it would show.
// Thursday and the week interval must be cleared even though a daily pattern doesn't use them, or
// they would return if the period were switched back to weekly.
void RecurrenceTest::writeSimpleDailyOverwritesAnEarlierPattern()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\" EVERYWEEKINDEX=\"2\" DAYWORKDAY=\"2\" ENDTYPE=\"1\" THURSDAY=\"1\" "
                             "STARTDATE=\"2004-11-01\""));
    // The plan entry supplies the times: 0.625 is 15:00 and 0.6875 is 16:30. The pattern takes
    // them over together with the fixed-time mark.
    PlanEntry entry(1, 0.625, 0.6875, QString(), QStringLiteral("Backup"), 1, 1);
    dm.WriteSimpleDaily(entry, D("2004-11-01"), false);
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    QVERIFY(rec.IsSimpleDaily());
    QCOMPARE(rec.weekday(4), 0);
    QCOMPARE(rec.everyWeekIndex(), 0);
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2004-11-01"));
    QCOMPARE(FormatTimeText(rec.start()), QStringLiteral("15:00"));
    QCOMPARE(FormatTimeText(rec.end()), QStringLiteral("16:30"));
    QCOMPARE(rec.fixedTime(), 1);

    // A start date of 0 is today.
    dm.WriteSimpleDaily(entry, 0.0, false);
    QVERIFY(dm.GetRecurrence(1, rec));
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2005-03-01"));
}

// Moves the pattern from one ID to another. No task 7 exists in the plan, so neither the call nor
// IsRecurring requires one.
void RecurrenceTest::rekey()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\""));
    dm.RekeyRecurrence(1, 7);
    QVERIFY(!dm.IsRecurring(1));
    QVERIFY(dm.IsRecurring(7));
    dm.RekeyRecurrence(3, 8); // none: nothing happens
    QVERIFY(!dm.IsRecurring(8));
}

// Completing a recurring task puts it in a subcategory named after it, next to a new task for the
// following occurrence. The pattern passes to the new task, so the completed one stops recurring.
void RecurrenceTest::completingCreatesTheNextInstanceInAHolderCategory()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"1\" MONDAY=\"1\" STARTDATE=\"2005-02-01\""));
    Task task;
    // This copy is read before CompleteRecurring and written back after it. The checks below thus
    // also show that storing the older copy sets the status without taking the task out of its new
    // category.
    dm.GetTask(1, task);
    task.setStatus(Task::Completed);
    dm.CompleteRecurring(1, false);
    dm.UpdateTask(task);

    const int holder = dm.GetTaskCategoryId(1);
    Category category;
    dm.GetCategory(holder, category);
    QCOMPARE(category.name(), QStringLiteral("Backup"));
    QCOMPARE(dm.GetParentCategoryId(holder), 1);
    QVERIFY(!dm.IsRecurring(1));
    dm.GetTask(1, task);
    QCOMPARE(task.status(), int(Task::Completed));

    QList<Task> tasks;
    dm.ListTasks(holder, TaskFilter(), false, true, tasks);
    QCOMPARE(tasks.size(), 2);
    const Task next = tasks.at(1);
    QCOMPARE(next.name(), QStringLiteral("Backup"));
    QCOMPARE(next.status(), int(Task::New));
    QCOMPARE(Text(next.date()), QStringLiteral("2005-03-07")); // the Monday after the deadline day
    QVERIFY(dm.IsRecurring(next.id()));

    // The next completion adds to the same holder.
    dm.CompleteRecurring(next.id(), false);
    dm.ListTasks(holder, TaskFilter(), false, true, tasks);
    QCOMPARE(tasks.size(), 3);
    QCOMPARE(Text(tasks.at(2).date()), QStringLiteral("2005-03-14"));
    QList<Category> subs;
    dm.GetSubcategories(holder, subs);
    QVERIFY(subs.isEmpty());
}

// The end date equals the task's deadline, so the search after 2005-03-01 finds nothing. The
// pattern is removed and no holder category is created, leaving the task where it was.
void RecurrenceTest::completingWithoutFurtherOccurrenceDropsThePattern()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"0\" ENDTYPE=\"2\" STARTDATE=\"2005-02-01\" ENDDATE=\"2005-03-01\""));
    dm.CompleteRecurring(1, false);
    QVERIFY(!dm.IsRecurring(1));
    QCOMPARE(dm.GetTaskCategoryId(1), 1); // not split
}

// A task still in category 1 means no holder was created. The last check tells the forced call
// from a plain no-op: with an unknown ID it fails while reading the task.
void RecurrenceTest::completingWithoutPatternDoesNothingUnlessForced()
{
    DataManager dm;
    Load(dm, PlanWithPattern("PATTERNPERIOD=\"0\""));
    dm.DeleteRecurrence(1);
    dm.CompleteRecurring(1, false);
    QCOMPARE(dm.GetTaskCategoryId(1), 1);
    // Forced, the task is still read (a missing one fails), but without a pattern nothing follows.
    dm.CompleteRecurring(1, true);
    QCOMPARE(dm.GetTaskCategoryId(1), 1);
    QCOMPARE(ErrorCode([&] { dm.CompleteRecurring(42, true); }), ZenCode::Pointer);
}

// The Q_OBJECT class is defined in this .cpp, so the code moc generates for it has to be included
// below, after the class; without it the meta-object that Qt Test uses to find the slots would be
// undefined.
ZENTORA_TEST_GUILESS_MAIN(RecurrenceTest)
#include "recurrence_test.moc"
