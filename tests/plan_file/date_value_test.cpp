/*
 * Checks date functions that keep a moment as one double: whole days from 1899-12-30, with the
 * time of day in the fraction. Most tests come in pairs, where a _data slot fills a table and
 * QtTest runs the slot of the same name once per row, fetching the columns by name. The
 * conversions are checked through their results alone, while the last test sets a shared clock and
 * has to release it again.
 */
#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"

#include <QtTest>

class DateValueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedForms();
    void construction_data();
    void construction();
    void typedTimes_data();
    void typedTimes();
    void typedHours_data();
    void typedHours();
    void roundHalfUp_data();
    void roundHalfUp();
    void spans();
    void negativeValuesCompareLinearly();
    void parseDate_data();
    void parseDate();
    void clockDrivesNowAndToday();
};

void DateValueTest::fixedForms()
{
    // 2005-03-01 is 38412 days after 1899-12-30, and a Tuesday counted as 3 means that the week
    // starts with Sunday as 1.
    const DateValue d = MakeDateTime(2005, 3, 1);
    QCOMPARE(FormatDateText(d), QStringLiteral("2005-03-01"));
    QCOMPARE(DatePart(d.value()), 38412.0);
    QCOMPARE(Weekday(d.value()), 3); // Tuesday
    QCOMPARE(FormatTimeText(DateValue(0.375)), QStringLiteral("09:00"));
    QCOMPARE(FormatTimeText(DateValue(17.5 / 24)), QStringLiteral("17:30"));
    QCOMPARE(FormatStoredHours(8), QStringLiteral("8.0"));
    QCOMPARE(FormatStoredHours(0), QStringLiteral("0.0"));
    // An invalid value prints a fixed text while a null one prints nothing, so callers can tell
    // the two apart on screen.
    QCOMPARE(FormatDateText(DateValue::invalid()), QStringLiteral("Invalid DateTime"));
    QCOMPARE(FormatDateText(DateValue::null()), QString());
}

void DateValueTest::construction_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("epoch") << 1899 << 12 << 30 << 0 << true << 0.0;
    QTest::newRow("noon") << 1899 << 12 << 30 << 12 << true << 0.5;
    // Before the epoch the whole part counts days backwards but the fraction still counts forward
    // from midnight: 06:00 on the day before is day -1 with 0.25, written -1.25 and not -0.75.
    QTest::newRow("day before epoch, 6am") << 1899 << 12 << 29 << 6 << true << -1.25;
    QTest::newRow("leap day") << 2004 << 2 << 29 << 0 << true << 38046.0;
    QTest::newRow("no leap day") << 2005 << 2 << 29 << 0 << false << 0.0;
    QTest::newRow("year 99") << 99 << 1 << 1 << 0 << false << 0.0;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << 0 << false << 0.0;
    QTest::newRow("hour 24") << 2005 << 1 << 1 << 24 << false << 0.0;
}

void DateValueTest::construction()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const DateValue v = MakeDateTime(year, month, day, hour);
    QCOMPARE(v.isValid(), valid);
    if (valid) {
        // QCOMPARE allows doubles a tiny relative error, which shrinks to nothing at zero, so the
        // epoch row needs exactly 0.0.
        QCOMPARE(v.value(), value);
        QCOMPARE(Year(v.value()), year);
        QCOMPARE(Day(v.value()), day);
        QCOMPARE(Hour(v.value()), hour);
    }
}

void DateValueTest::typedTimes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("time");
    QTest::newRow("9") << "9"
                       << "09:00";
    QTest::newRow("14") << "14"
                        << "14:00";
    // Without a separator the last two digits are the minutes, so 930 and 0930 both give 09:30.
    QTest::newRow("930") << "930"
                         << "09:30";
    QTest::newRow("0930") << "0930"
                          << "09:30";
    QTest::newRow("9.30") << "9.30"
                          << "09:30";
    QTest::newRow("9,30") << "9,30"
                          << "09:30";
    QTest::newRow("12:45") << "12:45"
                           << "12:45";
    QTest::newRow("9pm") << "9pm"
                         << "21:00";
    QTest::newRow("9 pm") << "9 pm"
                          << "21:00";
    // Twelve is the special case of the 12-hour clock: 12am is hour 0 and 12 PM stays 12.
    QTest::newRow("12am") << "12am"
                          << "00:00";
    QTest::newRow("12 PM") << "12 PM"
                           << "12:00";
    QTest::newRow("930a") << "930a"
                          << "09:30";
    QTest::newRow("empty") << ""
                           << "00:00";
    QTest::newRow("nonsense") << "xyz"
                              << "00:00";
    // An hour out of range is not wrapped round to 01:00; it gives midnight, the same result as
    // empty or unreadable text.
    QTest::newRow("25:00") << "25:00"
                           << "00:00";
}

void DateValueTest::typedTimes()
{
    QFETCH(QString, typed);
    QFETCH(QString, time);
    QCOMPARE(FormatTimeText(DateValue(ParseTypedTime(typed))), time);
}

void DateValueTest::typedHours_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("hours");
    QTest::newRow("comma") << "2,5" << 2.5;
    QTest::newRow("full stop") << "2.5" << 2.5;
    QTest::newRow("trailing text") << "3h" << 3.0;
    QTest::newRow("none") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void DateValueTest::typedHours()
{
    QFETCH(QString, typed);
    QFETCH(double, hours);
    QCOMPARE(ParseTypedHours(typed), hours);
}

void DateValueTest::roundHalfUp_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");
    // 2.25 is exact in binary, so this is a true tie and shows that halves go up; rounding half to
    // even would give 2.2.
    QTest::newRow("2.25") << 2.25 << 1 << 2.3;
    // 2.345 is stored as 2.34499..., so it rounds down at one decimal.
    QTest::newRow("2.345") << 2.345 << 1 << 2.3;
    QTest::newRow("2.35 at 0") << 2.35 << 0 << 2.0;
    QTest::newRow("2.5 at 0") << 2.5 << 0 << 3.0;
}

void DateValueTest::roundHalfUp()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, expected);
    QCOMPARE(RoundHalfUp(x, n), expected);
}

void DateValueTest::spans()
{
    double start = 10.0 / 24, end = 11.0 / 24;
    // Moving the start keeps the length of one hour, which would end at 00:30 the next day, so the
    // end is held at 23:59:59.
    SetSpanStart(start, end, 23.5 / 24);
    QCOMPARE(FormatTimeText(DateValue(end)), QStringLiteral("23:59"));
    QCOMPARE(Second(end), 59);
    bool clamped = false;
    QCOMPARE(ClampToDayEnd(0.5, &clamped), 0.5);
    QVERIFY(!clamped);
    ClampToDayEnd(1.0, &clamped);
    QVERIFY(clamped);
    // 23:59:59 is 23 + 3599/3600 hours, about 23.9997.
    QVERIFY(qAbs(DurationHours(0, ClampToDayEnd(1.0)) - 23.9997) < 0.0001);
    // The 45 seconds are dropped, leaving 09:30, which is 9.5/24.
    QCOMPARE(TimeOnly(MakeDateTime(2005, 3, 1, 9, 30, 45).value()), 9.5 / 24);
}

void DateValueTest::negativeValuesCompareLinearly()
{
    // -1.25 is 1899-12-29 06:00 and -1.75 is 1899-12-29 18:00: the later one is "more".
    QVERIFY(DateValue(-1.75) > DateValue(-1.25));
    QVERIFY(DateValue(-1.25) < DateValue(0.0));
    // The difference is the real time between them, 12 hours or 0.5, where subtracting the raw
    // doubles would give -0.5.
    QCOMPARE((DateValue(-1.75) - DateValue(-1.25)).value(), 0.5);
    QVERIFY(!(DateValue(4000000.0) - DateValue(0.0)).isValid());
}

void DateValueTest::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("date text") << "2005-03-01" << true << 38412.0;
    // Empty text is a valid value of 0, unlike text that cannot be read.
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("nonsense") << "tomorrow-ish" << false << 0.0;
    QTest::newRow("bad day") << "2005-02-30" << false << 0.0;
}

void DateValueTest::parseDate()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const DateValue v = ParseDate(text);
    QCOMPARE(v.isValid(), valid);
    // Compared for refused rows too: an invalid result must still carry 0.0.
    QCOMPARE(v.value(), value);
}

void DateValueTest::clockDrivesNowAndToday()
{
    Clock::pin(QDateTime(QDate(2005, 3, 1), QTime(14, 30)));
    QCOMPARE(Today().value(), 38412.0);
    QCOMPARE(Now().value(), 38412.0 + 14.5 / 24);
    // A null QDateTime releases the clock, which would otherwise stand still for whatever runs
    // later in this process.
    Clock::pin(QDateTime());
    QVERIFY(!Clock::isPinned());
}

ZENTORA_TEST_GUILESS_MAIN(DateValueTest)
#include "date_value_test.moc"
