#include "exchange/report_run.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/file.h"
#include "foundation/options_settings.h"
#include "zenfind/xml/xsl_transform.h"

#include <cmath>

QString TransformReport(const QString &stylesheet, const QString &source, int categoryId, double periodStart,
                        double periodEnd)
{
    XslTransform transform;
    transform.LoadSourceFromFile(source);
    transform.LoadStylesheetFromFile(stylesheet);
    // Report templates rely on this order and these types; a template ignores what it does not
    // declare.
    transform.AddParameter(QStringLiteral("AffectedCategory"), qint32(categoryId));
    transform.AddParameter(QStringLiteral("StartOfWeek"), qint32(OptionsSettings::GetStartOfWeek()));
    transform.AddParameter(QStringLiteral("Is24HoursFormat"), qint32(Is24HourMode() ? 1 : 0));
    transform.AddParameter(QStringLiteral("ReportingPeriodStart"), qint32(std::trunc(periodStart)));
    transform.AddParameter(QStringLiteral("ReportingPeriodEnd"), qint32(std::trunc(periodEnd)));
    transform.AddParameter(QStringLiteral("RegularHours"), double(OptionsSettings::GetRegularHours()));
    // The moment of the run, as a date value with its time of day: what has been worked is what
    // ended before it, and "overdue" is a deadline before its day.
    const QDateTime now = Clock::now();
    transform.AddParameter(QStringLiteral("Now"),
                           DateValue::fromQDate(now.date()).value() + DateValue::fromTime(now.time()));
    return transform.Transform();
}

void RunReport(const QString &stylesheet, const QString &source, const QString &output, int categoryId,
               double periodStart, double periodEnd)
{
    const QString text = TransformReport(stylesheet, source, categoryId, periodStart, periodEnd);
    File::WriteText(output, text);
}
