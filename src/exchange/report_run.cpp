#include "exchange/report_run.h"

#include "foundation/display_forms.h"
#include "foundation/file.h"
#include "foundation/options_settings.h"
#include "model/plan_file.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/xml/xsl_transform.h"

#include <QStringEncoder>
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
    return transform.Transform();
}

void RunReport(const QString &stylesheet, const QString &source, const QString &output, int categoryId,
               double periodStart, double periodEnd)
{
    PlanFile::RefuseAsOutput(output, source);
    const QString text = TransformReport(stylesheet, source, categoryId, periodStart, periodEnd);
    // Whole or not at all: on a full disk the previous report stays, and the message names the file.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    QByteArray bytes("\xFF\xFE", 2);
    bytes += encoder.encode(text);
    DurableFile file(output);
    file.WriteTemporary(bytes);
    file.Replace();
}
