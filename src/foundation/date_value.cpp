/*
 * Converts between calendar dates, times, typed text and a day count held in a double: whole days
 * from 30 December 1899, with the time of day as the fraction. Before that day the fraction is
 * written away from zero but still counts forward from midnight, so -1.25 is 06:00 on 29 December
 * 1899. Split takes such a value apart and Compose builds one, and the calendar and clock readers
 * go through Split. The current moment comes from Clock, so pinning that fixes Now and Today as
 * well.
 */
#include "foundation/date_value.h"

#include "foundation/clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kDayEnd = 86399.0 / kSecondsPerDay; // 23:59:59
constexpr double kMaxSpanDays = 3615897.0;
const QDate kEpoch(1899, 12, 30);

// Splits a value into its day number and second of the day, rounding to the nearest second so
// that stored fractions such as 0.375 read back as exactly 09:00.
bool Split(double v, qint64 &day, int &second)
{
    // Refuses NaN and infinity, and keeps the rounding below well inside the range of a qint64.
    // The last day of 9999 is 2958465, so the years MakeDateTime accepts all fit.
    if (!std::isfinite(v) || std::fabs(v) > 3000000.0)
        return false;
    if (v >= 0) {
        // Rounding the whole value lets a late second carry into the next day: 0.999999 is
        // 86399.91 seconds, which becomes day 1, 00:00:00.
        const qint64 total = std::llround(v * kSecondsPerDay);
        day = total / 86400;
        second = int(total % 86400);
    } else {
        const double whole = std::trunc(v);
        day = qint64(whole);
        qint64 s = std::llround(std::fabs(v - whole) * kSecondsPerDay);
        // Here the day is already fixed, so a fraction that rounds up to 86400 is held at 23:59:59
        // instead of carrying.
        second = int(std::min<qint64>(s, 86399));
    }
    return true;
}

double Compose(qint64 day, int second)
{
    const double frac = second / kSecondsPerDay;
    // For day -1 at 06:00 this gives -1.25; adding the fraction would give -0.75, which Split
    // reads as 18:00 on day 0.
    return day >= 0 ? double(day) + frac : double(day) - frac;
}

} // namespace

double DateValue::linear() const
{
    if (m_value >= 0)
        return m_value;
    // Turns the fraction round so that values lie on one even line, later moments being larger:
    // -1.25 becomes -1 + 0.25 = -0.75.
    const double c = std::trunc(m_value);
    return c - (m_value - c);
}

DateValue DateValue::operator-(const DateValue &o) const
{
    if (!isValid() || !o.isValid())
        return DateValue::invalid();
    // Needed when a span crosses day 0: from -1.25 to 0.25 is 0.25 + 0.75 = 1 day, where plain
    // subtraction would give 1.5.
    const double span = linear() - o.linear();
    if (std::fabs(span) > kMaxSpanDays)
        return DateValue::invalid();
    return DateValue(span);
}

QDate DateValue::toQDate() const
{
    qint64 day;
    int second;
    if (!isValid() || !Split(m_value, day, second))
        return QDate();
    return kEpoch.addDays(day);
}

QTime DateValue::toQTime() const
{
    qint64 day;
    int second;
    if (!isValid() || !Split(m_value, day, second))
        return QTime();
    return QTime(0, 0).addSecs(second);
}

QDateTime DateValue::toQDateTime() const
{
    const QDate d = toQDate();
    if (!d.isValid())
        return QDateTime();
    return QDateTime(d, toQTime());
}

DateValue DateValue::fromQDate(const QDate &d)
{
    if (!d.isValid())
        return DateValue::invalid();
    return DateValue(double(kEpoch.daysTo(d)));
}

DateValue DateValue::fromQDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return DateValue::invalid();
    const QTime t = dt.time();
    return DateValue(Compose(kEpoch.daysTo(dt.date()), t.hour() * 3600 + t.minute() * 60 + t.second()));
}

double DateValue::fromTime(const QTime &t)
{
    if (!t.isValid())
        return 0.0;
    return (t.hour() * 3600 + t.minute() * 60 + t.second()) / kSecondsPerDay;
}

DateValue MakeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999)
        return DateValue::invalid();
    const QDate d(year, month, day);
    // Parts out of range are refused, not carried over, so hour 24 does not become the next day's
    // midnight.
    if (!d.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return DateValue::invalid();
    return DateValue(Compose(kEpoch.daysTo(d), hour * 3600 + minute * 60 + second));
}

DateValue FromTimeT(qint64 secondsSinceEpoch)
{
    // The moment is expressed in local time, as Clock::Now does.
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    if (!dt.isValid())
        return DateValue::invalid();
    const QDate d = dt.date();
    const QTime t = dt.time();
    return MakeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

DateValue Now()
{
    return DateValue::fromQDateTime(Clock::Now());
}

DateValue Today()
{
    return DateValue(std::floor(Now().value()));
}

double DatePart(double v)
{
    return std::floor(v);
}

double TimePart(double v)
{
    return v - std::trunc(v);
}

double TimeOnly(double v)
{
    // Rebuilding the time from hour and minute drops the day, the seconds and any rounding noise:
    // 10.3753 is 09:00:26 and gives 540 / 1440 = 0.375. A value that cannot be split gives 0.
    const int h = Hour(v), m = Minute(v);
    if (h < 0 || m < 0)
        return 0.0;
    return (h * 60 + m) / 1440.0;
}

double ClampToDayEnd(double v, bool *clamped)
{
    // Only the upper end is limited: 1.0 comes back as 23:59:59, while a negative value passes
    // unchanged.
    const bool over = v > kDayEnd;
    if (clamped)
        *clamped = over;
    return over ? kDayEnd : v;
}

int Weekday(double v)
{
    const QDate d = DateValue(v).toQDate();
    // Qt counts Monday as 1 to Sunday as 7; this makes Sunday 1 and Saturday 7, so Monday 1
    // becomes 2 and Sunday 7 becomes 1.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : -1;
}

int Day(double v)
{
    const QDate d = DateValue(v).toQDate();
    return d.isValid() ? d.day() : -1;
}

int Month(double v)
{
    const QDate d = DateValue(v).toQDate();
    return d.isValid() ? d.month() : -1;
}

int Year(double v)
{
    const QDate d = DateValue(v).toQDate();
    return d.isValid() ? d.year() : -1;
}

int Hour(double v)
{
    qint64 day;
    int s;
    return Split(v, day, s) ? s / 3600 : -1;
}

int Minute(double v)
{
    qint64 day;
    int s;
    return Split(v, day, s) ? (s / 60) % 60 : -1;
}

int Second(double v)
{
    qint64 day;
    int s;
    return Split(v, day, s) ? s % 60 : -1;
}

double DurationHours(double start, double end)
{
    // The days play no part: 10.375 to 11.5 is 3 hours, and an end earlier in the day than the
    // start gives a negative result.
    return (TimePart(end) - TimePart(start)) * 24.0;
}

double RoundHalfUp(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double y = x * scale;
    const double f = std::floor(y);
    // Halves go towards positive infinity: with no decimals 2.5 gives 3 and -2.5 gives -2.
    return (y - f < 0.5 ? f : std::ceil(y)) / scale;
}

QString FormatDateText(const DateValue &v)
{
    if (v.isNull())
        return QString();
    const QDate d = v.toQDate();
    if (!d.isValid())
        return kInvalidDateTimeText;
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QString FormatTimeText(const DateValue &v)
{
    if (v.isNull())
        return QString();
    const int h = v.isValid() ? Hour(v.value()) : -1;
    if (h < 0)
        return kInvalidDateTimeText;
    // Hour and minute come from the same rounded second, so 08:59:59.7 prints as 09:00.
    return QString::asprintf("%02d:%02d", h, Minute(v.value()));
}

QString FormatStoredHours(double hours)
{
    // QString::asprintf always formats with a full stop, whatever the locale.
    return QString::asprintf("%.1f", hours);
}

DateValue ParseDate(const QString &text)
{
    const QString t = text.trimmed();
    // Empty text is the value 0, which callers can tell from the invalid value given for text that
    // cannot be read.
    if (t.isEmpty())
        return DateValue(0.0);
    // Tried before the locale, so that a year-month-day text reads alike on every machine;
    // one-digit months and days are accepted, as in 2024-3-5.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto m = iso.match(t);
    QDate d;
    if (m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid()) {
        const QLocale locale = QLocale::system();
        // The first format that yields a real date wins.
        for (auto format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
            d = locale.toDate(t, format);
            if (d.isValid())
                break;
        }
    }
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999) {
        DateValue bad = DateValue::invalid();
        return bad;
    }
    return DateValue::fromQDate(d);
}

// Reads times the way people type them, such as "9", "930", "9.30" or "9:30 pm". The ok flag is
// cleared first and set only at the very end, so a 0 from a failed reading can be told from a
// typed midnight.
double ParseTypedTime(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    if (text.trimmed().isEmpty())
        return 0.0;
    // Split off an AM/PM suffix at the first a/p, then normalise the clock part.
    qsizetype cut = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'A' || c == u'P' || c == u'a' || c == u'p') {
            cut = i;
            break;
        }
    }
    QString clock = cut < 0 ? text : text.left(cut);
    const QString suffix = cut < 0 ? QString() : text.mid(cut);
    // Without this the blank in "930 pm" would count as a character below and spoil the choice by
    // length.
    while (!clock.isEmpty() && (clock.back() == u' ' || clock.back() == u'\t'))
        clock.chop(1);
    // The suffix is already split off, so the dots of "p.m." are not turned into colons.
    clock.replace(u'.', u':').replace(u',', u':');
    // The number of characters decides where the colon goes: "9" becomes "9:00", "930" becomes
    // "9:30" and "1730" becomes "17:30". Other lengths stay as they are and fail the pattern
    // below.
    if (!clock.contains(u':')) {
        const qsizetype n = clock.size();
        if (n == 1 || n == 2)
            clock += QStringLiteral(":00");
        else if (n == 3)
            clock.insert(1, u':');
        else if (n == 4)
            clock.insert(2, u':');
    }
    const QString normal = QString(clock + suffix).trimmed();

    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(\\S.*)?$"));
    const auto m = form.match(normal);
    if (!m.hasMatch())
        return 0.0;
    int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int sec = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString marker = m.captured(4).trimmed().toLower().remove(u'.');
    if (!marker.isEmpty()) {
        const QLocale locale = QLocale::system();
        const QString am = locale.amText().toLower().remove(u'.');
        const QString pm = locale.pmText().toLower().remove(u'.');
        const bool isAm =
            marker == QLatin1String("am") || marker == QLatin1String("a") || (!am.isEmpty() && marker == am);
        const bool isPm =
            marker == QLatin1String("pm") || marker == QLatin1String("p") || (!pm.isEmpty() && marker == pm);
        // A marker means a 12-hour clock, so "13 pm" and "0 am" are refused.
        if ((!isAm && !isPm) || h < 1 || h > 12)
            return 0.0;
        // Twelve is the exception both ways: 1 pm becomes 13 but 12 pm stays 12, and 12 am becomes
        // 0.
        if (isPm && h != 12)
            h += 12;
        if (isAm && h == 12)
            h = 0;
    }
    if (h > 23 || min > 59 || sec > 59)
        return 0.0;
    if (ok)
        *ok = true;
    return (h * 3600 + min * 60 + sec) / kSecondsPerDay;
}

double ParsePosixNumber(const QString &text)
{
    // Anchored at the start only, so text after the number is ignored: "7.5 h" gives 7.5.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return 0.0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok); // QString::toDouble is locale-independent
    // A number too large for a double, such as "1e999", gives 0 rather than infinity.
    return ok && std::isfinite(v) ? v : 0.0;
}

double ParseTypedHours(const QString &text)
{
    QString t = text;
    // The number pattern knows only the full stop, so "1,5" has to become "1.5" first.
    t.replace(u',', u'.');
    return ParsePosixNumber(t);
}

void SetSpanStart(double &start, double &end, double newStart)
{
    // Taken before start is overwritten. Moving 09:00-12:00 to 10:00 ends it at 13:00; moving it
    // to 22:00 would end at 25:00, so the end is held at 23:59:59.
    const double duration = TimePart(end) - TimePart(start);
    start = newStart;
    end = ClampToDayEnd(TimePart(newStart) + duration);
}

void SetSpanEnd(double &end, double newEnd)
{
    // An end typed as 24:00 (1.0) is held at 23:59:59, which keeps it within the day.
    end = ClampToDayEnd(newEnd);
}
