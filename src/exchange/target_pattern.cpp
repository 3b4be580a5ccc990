/*
 * Builds a file name by replacing placeholders one after another in a copy of the pattern, so a
 * "<date>" inside the name or project is expanded too.
 */
#include "exchange/target_pattern.h"

#include "foundation/date_value.h"

QString TargetPattern::Expand() const
{
    QString text = m_pattern;
    // Read once, so date and time agree even around midnight.
    const DateValue now = Now();
    text.replace(QStringLiteral("<name>"), m_name);
    text.replace(QStringLiteral("<project>"), m_project);
    text.replace(QStringLiteral("<start>"), FormatDateText(DateValue(m_periodStart)));
    text.replace(QStringLiteral("<end>"), FormatDateText(DateValue(m_periodEnd)));
    text.replace(QStringLiteral("<date>"), FormatDateText(DateValue(DatePart(now.value()))));
    text.replace(QStringLiteral("<time>"), FormatTimeText(now));
    return text;
}
