#include "exchange/report_run.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/file.h"
#include "foundation/options_settings.h"
#include "model/plan_file.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/xml/xsl_transform.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <unistd.h>

qint64 ReportLimits::DefaultMemoryBytes()
{
    const qint64 pages = sysconf(_SC_PHYS_PAGES);
    const qint64 size = sysconf(_SC_PAGESIZE);
    const qint64 total = pages > 0 && size > 0 ? pages * size : qint64(4) << 30;
    return std::clamp(total / 4, qint64(512) << 20, qint64(2) << 30);
}

QString TransformReport(const QString &stylesheet, const QString &source, int categoryId, double periodStart,
                        double periodEnd, const ReportLimits &limits)
{
    XslTransform transform;
    transform.LoadSourceFromFile(source);
    transform.LoadStylesheetFromFile(stylesheet);
    transform.SetLimits(XslLimits{limits.cancel, limits.seconds, limits.memoryBytes, limits.depth});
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
    const QString text = transform.Transform();
    // A text report is no page; anything else is opened by a browser.
    return transform.OutputMethod() == QLatin1String("text") ? text : WithContentPolicy(text);
}

void RunReport(const QString &stylesheet, const QString &source, const QString &output, int categoryId,
               double periodStart, double periodEnd, const ReportLimits &limits)
{
    PlanFile::RefuseAsOutput(output, source);
    const QString text = TransformReport(stylesheet, source, categoryId, periodStart, periodEnd, limits);
    // Whole or not at all: on a full disk the previous report stays, and the message names the file.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    QByteArray bytes("\xFF\xFE", 2);
    bytes += encoder.encode(text);
    DurableFile file(output);
    file.WriteTemporary(bytes);
    file.Replace();
}

QString ReportContentPolicy()
{
    return QStringLiteral("default-src 'none'; style-src 'unsafe-inline'; img-src data:");
}

QString WithContentPolicy(const QString &html)
{
    // Only an XML declaration, a document type, comments and white space may come before it: a
    // META before any other markup opens the page's head, so the policy holds from the first
    // element a template wrote.
    static const QRegularExpression prolog(
        QStringLiteral("^\\x{FEFF}?(?:\\s+|<\\?xml[^>]*\\?>|<!--.*?-->|<!DOCTYPE[^>]*>)*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const qsizetype at = prolog.match(html).capturedLength();
    const QString meta =
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">").arg(ReportContentPolicy());
    QString text = html;
    text.insert(at, meta);
    return text;
}

void ReleaseReportMemory()
{
    // A report's trees and strings are freed into the allocator's lists; without this the window
    // keeps the peak of the largest report it ever made.
    malloc_trim(0);
}
