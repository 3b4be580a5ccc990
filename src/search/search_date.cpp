/*
 * Turns a year-month-day date into days since 1899-12-30, so 1900-01-01 gives 2; blank text,
 * invalid dates and years below 100 give 0.
 */
#include "search/search_date.h"

#include <QDate>

double SearchDayFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-M-d"));
    if (!date.isValid() || date.year() < 100)
        return 0.0;
    return double(QDate(1899, 12, 30).daysTo(date));
}
