/*
 * Turns dates, times and hours into text for the user. The date and time formatters pass their
 * value through ShowsAsText first, which settles null and invalid values, and then test the
 * converted Qt value or day number as well, because a valid status alone does not prove that the
 * number can be converted to a calendar day. Settings and the system locale are asked for during
 * the call and nothing is cached, so a changed option shows at the next repaint. Hours take a
 * separate path that rounds, trims and adds the sign by hand.
 */
#include "foundation/display_forms.h"

#include "foundation/options_settings.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

const char *const kWeekdayNames[] = {
    QT_TRANSLATE_NOOP("DisplayForms", "Sun"), QT_TRANSLATE_NOOP("DisplayForms", "Mon"),
    QT_TRANSLATE_NOOP("DisplayForms", "Tue"), QT_TRANSLATE_NOOP("DisplayForms", "Wed"),
    QT_TRANSLATE_NOOP("DisplayForms", "Thu"), QT_TRANSLATE_NOOP("DisplayForms", "Fri"),
    QT_TRANSLATE_NOOP("DisplayForms", "Sat"),
};

const char *const kMonthNames[] = {
    QT_TRANSLATE_NOOP("DisplayForms", "January"),   QT_TRANSLATE_NOOP("DisplayForms", "February"),
    QT_TRANSLATE_NOOP("DisplayForms", "March"),     QT_TRANSLATE_NOOP("DisplayForms", "April"),
    QT_TRANSLATE_NOOP("DisplayForms", "May"),       QT_TRANSLATE_NOOP("DisplayForms", "June"),
    QT_TRANSLATE_NOOP("DisplayForms", "July"),      QT_TRANSLATE_NOOP("DisplayForms", "August"),
    QT_TRANSLATE_NOOP("DisplayForms", "September"), QT_TRANSLATE_NOOP("DisplayForms", "October"),
    QT_TRANSLATE_NOOP("DisplayForms", "November"),  QT_TRANSLATE_NOOP("DisplayForms", "December"),
};

// Whether a locale time format shows AM/PM, looking past quoted literal text.
bool HasAmPm(const QString &format)
{
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote, the escape for a literal one, flips the flag twice and so leaves it as
        // it was. "h:mm AP" gives true, "HH 'a' mm" false.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return true;
    }
    return false;
}

// True means the value can go on to be formatted and *special is untouched; false means *special
// already holds the finished text, which the caller returns as it is.
bool ShowsAsText(const DateValue &v, QString *special)
{
    if (v.isNull()) {
        *special = QString();
        return false;
    }
    if (!v.isValid()) {
        *special = kInvalidDateTimeText;
        return false;
    }
    return true;
}

QString ShortDate(const DateValue &v)
{
    QString special;
    if (!ShowsAsText(v, &special))
        return special;
    const QDate date = v.toQDate();
    if (!date.isValid())
        return kInvalidDateTimeText;
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace

bool Is24HourMode()
{
    const int mode = OptionsSettings::GetTimeFormat();
    if (mode == 1)
        return true;
    // Settings other than 0 and 1 mean the 12-hour form; only 0 goes on to ask the locale.
    if (mode != 0)
        return false;
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // A locale that gives no time format counts as 24-hour.
    return format.isEmpty() || !HasAmPm(format);
}

int DisplayTimeFieldWidth()
{
    // "14:05" takes 5 characters, "02:05 PM" takes 8. This must stay in step with the patterns in
    // FormatDisplayTime.
    return Is24HourMode() ? 5 : 8;
}

QString FormatDisplayTime(const DateValue &v)
{
    QString special;
    if (!ShowsAsText(v, &special))
        return special;
    const QTime time = v.toQTime();
    if (!time.isValid())
        return kInvalidDateTimeText;
    // AM and PM in every language, as the 12-hour form has always shown them.
    return QLocale::c().toString(time, Is24HourMode() ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
}

QString FormatDisplayDate(const DateValue &v, bool longForm)
{
    QString special;
    if (!ShowsAsText(v, &special))
        return special;
    const QDate date = v.toQDate();
    if (!date.isValid())
        return kInvalidDateTimeText;
    // The argument can only ask for the long form: passing false still gives it when the option is
    // 1.
    const bool useLong = longForm || OptionsSettings::GetIsLongDateFormat() == 1;
    return QLocale::system().toString(date, useLong ? QLocale::LongFormat : QLocale::ShortFormat);
}

QString FormatDayLabel(const DateValue &v)
{
    QString special;
    if (!ShowsAsText(v, &special))
        return special;
    const int weekday = Weekday(v.value());
    const int day = Day(v.value());
    // Weekday gives -1 for a value it cannot convert, so this test must come before the number is
    // used for a name.
    if (weekday < 1 || day < 1)
        return kInvalidDateTimeText;
    return QStringLiteral("%1, %2").arg(ShortWeekdayName(weekday)).arg(day);
}

QString ShortWeekdayName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return QString();
    // The table keeps the English source texts and the translation is looked up here, at call
    // time, so the name follows the translator installed now. Weekday 1 is entry 0.
    return QCoreApplication::translate("DisplayForms", kWeekdayNames[weekday - 1]);
}

QString MonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QCoreApplication::translate("DisplayForms", kMonthNames[month - 1]);
}

QString FormatDateRange(const DateValue &first, const DateValue &last)
{
    // Each side is settled separately: a null end leaves its side empty, as in "first-".
    return ShortDate(first) + QLatin1Char('-') + ShortDate(last);
}

QString FormatDisplayHours(double hours)
{
    if (!std::isfinite(hours))
        return QStringLiteral("0");
    QString separator = QLocale::system().decimalPoint();
    if (separator.isEmpty())
        separator = QStringLiteral(".");
    // Hours come from times of day kept as fractions of a day, so a quarter of an hour arrives as
    // 0.2499999…; it is first put back on the microhour it stands for, so that it rounds the same
    // (0.3) wherever it is shown. Fixed-point with one decimal; QString::number always writes a
    // full stop and a leading 0.
    const double cleaned = std::round(std::fabs(hours) * 1e6) / 1e6;
    // The sign was dropped by fabs and returns at the end, so the rounding treats -1.5 and 1.5
    // alike.
    QString text = QString::number(cleaned, 'f', 1);
    // A value that rounds to zero shows as 0, never as -0.
    const bool negative = hours < 0 && text != QLatin1String("0.0");
    // Split at the full stop so that trailing zeros and the separator can go together: "8.0"
    // leaves no fraction and shows as 8, while "2.5" becomes 2, the locale's separator and 5.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString fraction = text.mid(dot + 1);
    text.truncate(dot);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += separator + fraction;
    if (text.isEmpty())
        text = QStringLiteral("0");
    return negative ? QLatin1Char('-') + text : text;
}
