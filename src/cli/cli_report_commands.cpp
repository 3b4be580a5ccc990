// Reports: one report template over a plan file, as the program's "Prepare report" runs it.

#include "cli/cli_command.h"

#include "exchange/report_run.h"
#include "foundation/file_paths.h"
#include "foundation/report_periods.h"

#include <QJsonObject>

namespace {

const CliRegistrar registerReport{CliCommand{
    .name = QStringLiteral("report"),
    .synopsis = QStringLiteral("report PLAN STYLESHEET OUTPUT [--category ID] [--from D --to D | --period 0-2]"),
    .summary = QStringLiteral("Write the report of a report template over the plan (UTF-16 HTML); the period "
                              "defaults to this week."),
    // The report reads the saved file itself, as the program does for a saved plan.
    .plan = CliCommand::NoPlan,
    .positionals = 3,
    .options = {CliOption{QStringLiteral("--category"), true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--from"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--period"), true, QStringLiteral("0-2")}},
    .run = [](CliContext &cx) {
        const QString plan = cx.positional(0, "plan");
        const QString stylesheet = cx.positional(1, "stylesheet");
        const QString output = cx.positional(2, "output");
        const bool range = cx.has(QStringLiteral("--from")) || cx.has(QStringLiteral("--to"));
        if (range && cx.has(QStringLiteral("--period")))
            throw CliUsageError(QStringLiteral("report: give either --from and --to or --period"));
        if (range && !(cx.has(QStringLiteral("--from")) && cx.has(QStringLiteral("--to"))))
            throw CliUsageError(QStringLiteral("report: --from and --to go together"));
        ReportPeriod period;
        if (range) {
            period.first = cx.dateValue(QStringLiteral("--from"));
            period.last = cx.dateValue(QStringLiteral("--to"));
            if (period.last < period.first)
                period.last = period.first;
        } else {
            period = ReportPeriods::BuiltIn(cx.intValue(QStringLiteral("--period"), 0, 2, 0));
        }
        int category = 0;
        if (cx.has(QStringLiteral("--category")))
            category = CliContext::ParseInt(cx.value(QStringLiteral("--category")), QStringLiteral("--category"));
        RunReport(FullPath(stylesheet), FullPath(plan), FullPath(output), category, period.first, period.last);
        cx.output(QJsonObject{{QStringLiteral("output"), FullPath(output)},
                              {QStringLiteral("from"), CliFormat::Date(period.first)},
                              {QStringLiteral("to"), CliFormat::Date(period.last)},
                              {QStringLiteral("category"), category}},
                  QStringLiteral("Wrote %1 (%2 to %3)")
                      .arg(FullPath(output), CliFormat::Date(period.first), CliFormat::Date(period.last)));
    }}};

} // namespace
