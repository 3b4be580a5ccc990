/*
 * Turns date text into a day number, with or without leading zeros in month and day: 1900-01-01
 * and 1900-1-1 both give 2.
 */
#include "zenfind/search/search_date.h"

#include <QDate>
#include <QRegularExpression>

double SearchDayFromText(const QString &text)
{
    // Only the date part counts; a time after it is dropped.
    QString trimmed = text.trimmed();
    const qsizetype gap = trimmed.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    if (gap > 0)
        trimmed.truncate(gap);
    if (trimmed.isEmpty())
        return 0.0;
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-M-d"));
    // Years below 100 are refused like text that fits neither format.
    if (!date.isValid() || date.year() < 100)
        return 0.0;
    return double(QDate(1899, 12, 30).daysTo(date));
}
