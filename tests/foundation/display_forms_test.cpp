/*
 * Checks how day numbers, times, hours, weeks and report periods turn into text and ranges. Values
 * are doubles counting days, with the time of day as the fraction, and the expected text comes
 * either from fixed English strings or from the system locale asked directly. The option store,
 * overrides, custom periods and pinned clock are shared by the whole process, so init() resets
 * them before every test. The period tests must pin the clock and set the week start before they
 * ask for a period.
 */
#include "foundation/clock.h"
#include "foundation/display_forms.h"
#include "foundation/options_settings.h"
#include "foundation/report_periods.h"
#include "foundation/settings_store.h"
#include "foundation/week_conventions.h"

#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives the whole day number for a date, so a test adds a fraction for the time: Days(2005, 3, 1)
// + 0.5 is noon on that day.
double Days(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}

// Falls back to a dot when the locale gives no decimal point, so displayHours() always has
// something to put in its expected text.
QString Sep()
{
    const QString s = QLocale::system().decimalPoint();
    return s.isEmpty() ? QStringLiteral(".") : s;
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once for each row of the slot with the
// same name plus _data. The class has no state of its own beyond the home folder.
class DisplayFormsTest : public QObject
{
    Q_OBJECT

private:
    // The folder is deleted with the test object, so it outlasts every test that writes settings
    // into it.
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining tests, so none of them runs against the
        // user's real settings.
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    void init()
    {
        // Runs before every test and every data row. Each line drops one kind of leftover: stored
        // options, overrides, custom periods, and the date that the period tests pin.
        SettingsStore().clear();
        OptionsSettings::ClearOverrides();
        ReportPeriods::ClearCustom();
        Clock::pin(QDateTime());
    }

    void displayTime_data()
    {
        QTest::addColumn<int>("timeFormat");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24-hour evening") << 1 << 0.75 << "18:00";
        QTest::newRow("12-hour evening") << 2 << 0.75 << "06:00 PM";
        QTest::newRow("12-hour morning") << 2 << 0.25 << "06:00 AM";
        QTest::newRow("12-hour midnight") << 2 << 0.0 << "12:00 AM";
        QTest::newRow("12-hour noon") << 2 << 0.5 << "12:00 PM";
        // Of the values other than 0, which follows the locale, just 1 means 24-hour; 7 is read
        // like 2.
        QTest::newRow("any other value is 12-hour") << 7 << 0.75 << "06:00 PM";
        // The whole part 38412 is the day and must not affect the result; 9.5 / 24 is half past
        // nine.
        QTest::newRow("24-hour with a date") << 1 << (38412.0 + 9.5 / 24) << "09:30";
    }

    void displayTime()
    {
        QFETCH(int, timeFormat);
        QFETCH(double, value);
        QFETCH(QString, expected);
        OptionsSettings::SetTimeFormat(timeFormat);
        QCOMPARE(FormatDisplayTime(DateValue(value)), expected);
        // The width is the length of the text: five characters for "18:00", eight for "06:00 PM".
        QCOMPARE(DisplayTimeFieldWidth(), timeFormat == 1 ? 5 : 8);
    }

    void timeModeFollowsTheLocale()
    {
        OptionsSettings::SetTimeFormat(0);
        const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
        // Qt marks a 12-hour pattern with AP or ap, so an "a" in any case tells "h:mm AP" from
        // "HH:mm".
        const bool amPm = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
        QCOMPARE(Is24HourMode(), !amPm);
        QCOMPARE(FormatDisplayTime(DateValue(0.75)), amPm ? QStringLiteral("06:00 PM") : QStringLiteral("18:00"));
    }

    void invalidAndNull()
    {
        QCOMPARE(FormatDisplayTime(DateValue::invalid()), QStringLiteral("Invalid DateTime"));
        QCOMPARE(FormatDisplayDate(DateValue::invalid()), QStringLiteral("Invalid DateTime"));
        QCOMPARE(FormatDayLabel(DateValue::invalid()), QStringLiteral("Invalid DateTime"));
        QCOMPARE(FormatDisplayTime(DateValue::null()), QString());
        QCOMPARE(FormatDisplayDate(DateValue::null()), QString());
        // A null end gives empty text but the dash stays, hence "-" followed by the text for the
        // invalid end.
        QCOMPARE(FormatDateRange(DateValue::null(), DateValue::invalid()), QStringLiteral("-Invalid DateTime"));
    }

    void displayDate()
    {
        // Half a day is added so that the date formats are shown to ignore the time.
        const DateValue v(Days(2005, 3, 1) + 0.5);
        const QDate d(2005, 3, 1);
        const QString shortForm = QLocale::system().toString(d, QLocale::ShortFormat);
        const QString longForm = QLocale::system().toString(d, QLocale::LongFormat);
        QCOMPARE(FormatDisplayDate(v), shortForm);
        QCOMPARE(FormatDisplayDate(v, true), longForm);
        // The option changes what the call without a second argument does. A date range keeps the
        // short form even while the option is on, as the comparison after this shows.
        OptionsSettings::SetIsLongDateFormat(1);
        QCOMPARE(FormatDisplayDate(v), longForm);
        QCOMPARE(FormatDateRange(DateValue(Days(2005, 3, 1)), DateValue(Days(2005, 3, 7) + 0.9)),
                 shortForm + QLatin1Char('-') + QLocale::system().toString(QDate(2005, 3, 7), QLocale::ShortFormat));
    }

    void dayLabelAndNames()
    {
        QCOMPARE(FormatDayLabel(DateValue(Days(2005, 3, 6))), QStringLiteral("Sun, 6"));
        // 0.99 is almost midnight, yet the label stays on the 12th: the fraction is cut off, not
        // rounded up to the 13th.
        QCOMPARE(FormatDayLabel(DateValue(Days(2005, 3, 12) + 0.99)), QStringLiteral("Sat, 12"));
        // Weekdays count from 1 for Sunday, so 2 is Monday. Numbers outside the range, such as
        // weekday 0 or month 13, give empty text.
        QCOMPARE(ShortWeekdayName(2), QStringLiteral("Mon"));
        QCOMPARE(ShortWeekdayName(0), QString());
        QCOMPARE(MonthName(1), QStringLiteral("January"));
        QCOMPARE(MonthName(12), QStringLiteral("December"));
        QCOMPARE(MonthName(13), QString());
    }

    void displayHours_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 8.0 << "8";
        QTest::newRow("half") << 0.5 << "0.5";
        // Only a zero behind the decimal point may be dropped; this row and the next would become
        // "1" if trailing zeros were cut blindly.
        QTest::newRow("ten") << 10.0 << "10";
        QTest::newRow("hundred") << 100.0 << "100";
        QTest::newRow("two and a half") << 2.5 << "2.5";
        QTest::newRow("rounded to one decimal") << 12.34 << "12.3";
        // Rounding comes before the ".0" is dropped: 0.96 becomes 1.0 and then "1".
        QTest::newRow("rounds up to whole") << 0.96 << "1";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("almost zero") << 0.04 << "0";
        QTest::newRow("negative") << -1.5 << "-1.5";
        // Halves round away from zero, so -0.25 gives -0.3 and not -0.2.
        QTest::newRow("negative below one") << -0.25 << "-0.3";
        // A quarter of an hour between two times of day is a hair below 0.25; it shows as 0.3 too.
        QTest::newRow("quarter hour from times") << (10.25 / 24.0 - 10.0 / 24.0) * 24.0 << "0.3";
        // A value that rounds to zero loses its sign, so "-0" is never shown.
        QTest::newRow("negative rounding to zero") << -0.04 << "0";
        QTest::newRow("no thousands separator") << 1234.5 << "1234.5";
    }

    void displayHours()
    {
        QFETCH(double, hours);
        QFETCH(QString, expected);
        // The rows are written with a dot and changed to the locale's separator here, so the same
        // table works under any system locale.
        QCOMPARE(FormatDisplayHours(hours), QString(expected).replace(QLatin1Char('.'), Sep()));
    }

    void weekStart_data()
    {
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<double>("today");
        QTest::addColumn<double>("expected");
        QTest::newRow("Sunday, Sunday start") << 1 << Days(2005, 3, 6) << Days(2005, 3, 6);
        // With a Monday start a Sunday is the last day of its week, so the start lies six days
        // back, on 28 February.
        QTest::newRow("Sunday, Monday start") << 2 << Days(2005, 3, 6) << Days(2005, 2, 28);
        QTest::newRow("Monday, Sunday start") << 1 << Days(2005, 3, 7) << Days(2005, 3, 6);
        QTest::newRow("Monday, Monday start") << 2 << Days(2005, 3, 7) << Days(2005, 3, 7);
        QTest::newRow("Saturday, Sunday start") << 1 << Days(2005, 3, 12) << Days(2005, 3, 6);
        QTest::newRow("Saturday, Monday start") << 2 << Days(2005, 3, 12) << Days(2005, 3, 7);
        QTest::newRow("time of day dropped") << 2 << Days(2005, 3, 9) + 0.7 << Days(2005, 3, 7);
        // 1 January 2005 is a Saturday; five days back is Monday, 27 December 2004.
        QTest::newRow("across a year") << 2 << Days(2005, 1, 1) << Days(2004, 12, 27);
    }

    void weekStart()
    {
        QFETCH(int, startOfWeek);
        QFETCH(double, today);
        QFETCH(double, expected);
        OptionsSettings::SetStartOfWeek(startOfWeek);
        QCOMPARE(WeekStart(today), expected);
    }

    void firstDayOfWeek()
    {
        OptionsSettings::SetStartOfWeek(1);
        QCOMPARE(FirstDayOfWeek(), Qt::Sunday);
        // This numbering counts Monday as 0 and Sunday as 6, unlike Qt::DayOfWeek, where they are
        // 1 and 7.
        QCOMPARE(CalendarFirstDayOfWeek(), 6);
        OptionsSettings::SetStartOfWeek(2);
        QCOMPARE(FirstDayOfWeek(), Qt::Monday);
        QCOMPARE(CalendarFirstDayOfWeek(), 0);
        // 0 follows the locale, but only Sunday and Monday are possible starts: a locale whose
        // week begins on Saturday gets Sunday.
        OptionsSettings::SetStartOfWeek(0);
        const Qt::DayOfWeek expected = QLocale::system().firstDayOfWeek() == Qt::Monday ? Qt::Monday : Qt::Sunday;
        QCOMPARE(FirstDayOfWeek(), expected);
        // The command line's override is a setting like any other.
        QVERIFY(OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), 1));
        QCOMPARE(FirstDayOfWeek(), Qt::Sunday);
    }

    void builtInPeriods_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("first");
        // The test pins Wednesday, 9 March 2005, so this week starts on Monday the 7th and each
        // further index goes back seven days. From index 3 on the answer is this week again.
        QTest::newRow("this week") << 0 << Days(2005, 3, 7);
        QTest::newRow("last week") << 1 << Days(2005, 2, 28);
        QTest::newRow("two weeks ago") << 2 << Days(2005, 2, 21);
        QTest::newRow("beyond is this week") << 3 << Days(2005, 3, 7);
        QTest::newRow("far beyond is this week") << 40 << Days(2005, 3, 7);
    }

    void builtInPeriods()
    {
        QFETCH(int, index);
        QFETCH(double, first);
        Clock::pin(QDateTime(QDate(2005, 3, 9), QTime(15, 30)));
        OptionsSettings::SetStartOfWeek(2);
        const ReportPeriod period = ReportPeriods::Period(index);
        QCOMPARE(period.first, first);
        // Both ends belong to the period, so seven days end at first + 6.
        QCOMPARE(period.last, first + 6);
    }

    void customPeriodsComeFirst()
    {
        Clock::pin(QDateTime(QDate(2005, 3, 9), QTime(15, 30)));
        OptionsSettings::SetStartOfWeek(2);
        // Last week is the seven days that end the day before this week's start.
        QCOMPARE(ReportPeriods::Period(1).last, Days(2005, 3, 6));

        // The times 0.4 and 0.99 are dropped, leaving whole days from 3 to 20 January.
        QVERIFY(ReportPeriods::AddCustom(Days(2005, 1, 3) + 0.4, Days(2005, 1, 20) + 0.99));
        QCOMPARE(ReportPeriods::CustomCount(), 1);
        QCOMPARE(ReportPeriods::Period(0), (ReportPeriod{Days(2005, 1, 3), Days(2005, 1, 20)}));
        // Custom periods push the built-in ones back: with one custom period, this week moves from
        // index 0 to 1 and last week to 2.
        QCOMPARE(ReportPeriods::Period(1).first, Days(2005, 3, 7));
        QCOMPARE(ReportPeriods::Period(2).first, Days(2005, 2, 28));

        // The same days count as a duplicate even though the first call gave times with them, and
        // a refused period leaves the count alone.
        QVERIFY(!ReportPeriods::AddCustom(Days(2005, 1, 3), Days(2005, 1, 20)));
        QCOMPARE(ReportPeriods::CustomCount(), 1);
        QVERIFY(ReportPeriods::AddCustom(Days(2005, 2, 1), Days(2005, 2, 2)));
        // The newest custom period comes first, so the January one moves to index 1.
        QCOMPARE(ReportPeriods::Period(0).first, Days(2005, 2, 1));
        QCOMPARE(ReportPeriods::CustomCaption(1),
                 FormatDateRange(DateValue(Days(2005, 1, 3)), DateValue(Days(2005, 1, 20))));
        QCOMPARE(ReportPeriods::CustomCaption(2), QString());
        // Built-in names keep their own numbering: 1 is still "Last week" although two custom
        // periods stand in front.
        QCOMPARE(ReportPeriods::BuiltInName(1), QStringLiteral("Last week"));
    }

    void ownersTakeBackWhatTheyAdded()
    {
        // Added without an owner, so it has to survive when the owners below go away.
        ReportPeriods::AddCustom(Days(2004, 1, 1), Days(2004, 1, 2));
        {
            ReportPeriodOwner owner;
            QVERIFY(owner.Add(Days(2005, 1, 1), Days(2005, 1, 2)));
            // The refused duplicate is not counted as the owner's, so AddedCount() is 2 while the
            // list holds 3.
            QVERIFY(!owner.Add(Days(2005, 1, 1), Days(2005, 1, 2)));
            QVERIFY(owner.Add(Days(2005, 2, 1), Days(2005, 2, 2)));
            QCOMPARE(owner.AddedCount(), 2);
            QCOMPARE(ReportPeriods::CustomCount(), 3);
        }
        // Leaving the block destroyed the owner, which took back its two periods and left the one
        // from 2004.
        QCOMPARE(ReportPeriods::CustomCount(), 1);
        QCOMPARE(ReportPeriods::Period(0).first, Days(2004, 1, 1));
        {
            ReportPeriodOwner owner;
            owner.Add(Days(2006, 1, 1), Days(2006, 1, 2));
            // With keep set, the owner's end leaves its period in the list: one from 2004 plus
            // this one makes 2.
            owner.SetKeep(true);
        }
        QCOMPARE(ReportPeriods::CustomCount(), 2);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included at the
// end, after the class.
ZENTORA_TEST_GUILESS_MAIN(DisplayFormsTest)
#include "display_forms_test.moc"
