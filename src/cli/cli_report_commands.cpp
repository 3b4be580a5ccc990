// Reports: one report template over a plan file, as the program's "Prepare report" runs it, and
// the automated report definitions.

#include "cli/cli_command.h"

#include "exchange/auto_report_manager.h"
#include "exchange/report_run.h"
#include "exchange/stop_signals.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "foundation/report_periods.h"
#include "zenfind/support/zen_error.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The plan is an ordinary first positional here, since NoPlan leaves the handler to resolve its
// path and pass it to RunReport. The handler settles the period, category and limits before
// RunReport is called, so a usage error stops the command before any report is started.
const CliRegistrar registerReport{CliCommand{
    .name = QStringLiteral("report"),
    .synopsis = QStringLiteral(
        "report PLAN STYLESHEET OUTPUT [--category ID] [--from D --to D | --period 0-2] [--time-limit SECONDS]"),
    .summary = QStringLiteral("Write the report of a report template over the plan (UTF-16 HTML); the period "
                              "defaults to this week."),
    // The report reads the saved file itself, as the program does for a saved plan.
    .plan = CliCommand::NoPlan,
    .positionals = 3,
    .options = {CliOption{QStringLiteral("--category"), true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--from"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--period"), true, QStringLiteral("0-2")},
                CliOption{QStringLiteral("--time-limit"), true, QStringLiteral("SECONDS")}},
    .run = [](CliContext &cx) {
        const QString plan = cx.positional(0, "plan");
        const QString stylesheet = cx.positional(1, "stylesheet");
        const QString output = cx.positional(2, "output");
        // Either option alone selects the range form. A lone --from therefore reaches the pairing
        // check below instead of being ignored in favour of the default period.
        const bool range = cx.has(QStringLiteral("--from")) || cx.has(QStringLiteral("--to"));
        // Both forms set the same first and last day, so accepting them together would mean
        // silently dropping one.
        if (range && cx.has(QStringLiteral("--period")))
            throw CliUsageError(QStringLiteral("report: give either --from and --to or --period"));
        if (range && !(cx.has(QStringLiteral("--from")) && cx.has(QStringLiteral("--to"))))
            throw CliUsageError(QStringLiteral("report: --from and --to go together"));
        ReportPeriod period;
        if (range) {
            period.first = cx.dateValue(QStringLiteral("--from"));
            period.last = cx.dateValue(QStringLiteral("--to"));
            // A reversed range shrinks to its first day rather than failing: from the 10th to the
            // 5th becomes the 10th alone.
            if (period.last < period.first)
                period.last = period.first;
        } else {
            // The last argument, 0, is the period used when the option is absent. The bounds keep
            // the value passed to BuiltIn between 0 and 2.
            period = ReportPeriods::BuiltIn(cx.intValue(QStringLiteral("--period"), 0, 2, 0));
        }
        // Any int is accepted, negative ones included, because this handler has no loaded plan to
        // check the ID against.
        const int category = cx.intValue(QStringLiteral("--category"), INT_MIN, INT_MAX);
        // This needs a name: an unnamed temporary would end with its own statement, while this one
        // lasts through RunReport and the output, and also ends when an exception leaves the
        // handler.
        const StopSignals::RunScope running;
        ReportLimits limits;
        // The address is passed rather than the current value, so a stop requested while the
        // report is running can still be seen.
        limits.cancel = &StopSignals::Requested();
        // The upper bound is one day, 86400 seconds; 0 is both the lowest accepted value and the
        // one used without the option.
        limits.seconds = cx.intValue(QStringLiteral("--time-limit"), 0, 24 * 3600, 0);
        // The stylesheet comes before the plan here, the reverse of the command line. All three
        // paths are strings, so the compiler would not notice a swap.
        RunReport(FullPath(stylesheet), FullPath(plan), FullPath(output), category, period.first, period.last, limits);
        // These are the dates actually used, so a reversed range shows the same day twice. An
        // exception from RunReport skips this output.
        cx.output(QJsonObject{{QStringLiteral("output"), FullPath(output)},
                              {QStringLiteral("from"), CliFormat::Date(period.first)},
                              {QStringLiteral("to"), CliFormat::Date(period.last)},
                              {QStringLiteral("category"), category}},
                  QStringLiteral("Wrote %1 (%2 to %3)")
                      .arg(FullPath(output), CliFormat::Date(period.first), CliFormat::Date(period.last)));
    }}};

} // namespace

// Automated reports: the stored definitions, sent now or by their schedule.
namespace {

// Expects the index already counted from 1, so that the printed number can be given back to
// "autoreports run". A last run of 0 becomes a JSON null; any other value becomes the date and the
// time joined by a space.
QJsonObject DefinitionJson(int index, const AutoReport &r)
{
    return QJsonObject{{QStringLiteral("index"), index},
                       {QStringLiteral("template"), r.TemplatePath()},
                       {QStringLiteral("templateName"), r.TemplateDisplayName()},
                       {QStringLiteral("category"), r.CategoryId()},
                       {QStringLiteral("period"), r.Period()},
                       {QStringLiteral("pattern"), r.FilePattern()},
                       {QStringLiteral("sendType"), ConnectionSettings::SendTypeName(r.GetSendType())},
                       {QStringLiteral("destination"), r.DestinationDisplay()},
                       {QStringLiteral("schedule"), r.ScheduleText()},
                       {QStringLiteral("lastRun"), r.LastRun() == 0 ? QJsonValue()
                                                                    : QJsonValue(CliFormat::Date(r.LastRun()) + u' ' +
                                                                                 CliFormat::Time(r.LastRun()))}};
}

// Like DefinitionJson, takes an index counted from 1. The error key is added only for a failed
// send, so a reader should look at "sent" first.
QJsonObject ResultJson(int index, const SendResult &result)
{
    QJsonObject o{{QStringLiteral("index"), index},
                  {QStringLiteral("sent"), result.ok},
                  {QStringLiteral("target"), result.target}};
    if (!result.ok)
        o.insert(QStringLiteral("error"), result.message);
    return o;
}

// Three actions with different argument counts share this command, so the declared range is 1 to 3
// and each action checks its exact count itself.
const CliRegistrar registerAutoReports{CliCommand{
    .name = QStringLiteral("autoreports"),
    .synopsis = QStringLiteral("autoreports list | autoreports run INDEX PLAN | autoreports run-due PLAN"),
    .summary = QStringLiteral("The automated report definitions of AutoReports.xml: list them, send one now (INDEX as "
                              "listed, from 1), or send every daily or weekly one whose time has come since its "
                              "last run (use --now to set the clock)."),
    .plan = CliCommand::NoPlan,
    .positionals = 1,
    .maxPositionals = 3,
    .run = [](CliContext &cx) {
        const QString action = cx.positional(0, "action");
        // The list itself, not the program's manager: a command-line run rewrites the file only
        // when a scheduled send changed it, so a file it cannot read is never replaced.
        AutoReportsVector reports;
        // All actions number the definitions by their position in this list plus one. If the
        // definitions change between a list and a later run, the same INDEX can mean another
        // report.
        reports.Load();
        if (action == QStringLiteral("list")) {
            // The count includes the action word itself, hence 1 for list, 3 for run and 2 for
            // run-due.
            if (cx.positionalCount() != 1)
                throw CliUsageError(QStringLiteral("autoreports list takes no further arguments"));
            QJsonArray json;
            QList<QStringList> rows;
            for (int i = 0; i < reports.Count(); ++i) {
                const AutoReport &r = reports.At(i);
                // The JSON and the table row must both use i + 1, the numbering that run accepts.
                json.append(DefinitionJson(i + 1, r));
                rows.append({QString::number(i + 1), r.TemplateDisplayName(), QString::number(r.CategoryId()),
                             r.DestinationDisplay(), r.ScheduleText()});
            }
            cx.output(json,
                      CliFormat::Table({QStringLiteral("#"), QStringLiteral("Template"), QStringLiteral("Category"),
                                        QStringLiteral("Send via"), QStringLiteral("Schedule")},
                                       rows));
            return;
        }
        if (action == QStringLiteral("run")) {
            if (cx.positionalCount() != 3)
                throw CliUsageError(QStringLiteral("usage: autoreports run INDEX PLAN"));
            const int index = cx.positionalInt(1, "index");
            // This must come before At(index - 1). With three definitions, 1 to 3 pass while 0 and
            // 4 are refused; with none defined, every index is refused.
            if (index < 1 || index > reports.Count())
                throw ZenError(
                    ZenCode::InvalidArg,
                    QStringLiteral("There is no automated report %1; %2 are defined.").arg(index).arg(reports.Count()));
            const QString plan = FullPath(cx.positional(2, "plan"));
            // The category and the source are set on a copy, not on the entry held in the list.
            AutoReport copy(reports.At(index - 1));
            DataManager data;
            // The plan has to be loaded before FillCategory, which takes its data from it;
            // SetSource gets only the path.
            data.Load(plan);
            copy.FillCategory(data);
            copy.SetSource(plan, false);
            const SendResult result = DeliverReport(copy);
            // A failed delivery turns into an exception, so reaching the output below means the
            // report was sent.
            if (!result.ok)
                throw ZenError(ZenCode::Fail, result.message);
            cx.output(ResultJson(index, result), QStringLiteral("Sent %1").arg(result.target));
            return;
        }
        if (action == QStringLiteral("run-due")) {
            if (cx.positionalCount() != 2)
                throw CliUsageError(QStringLiteral("usage: autoreports run-due PLAN"));
            // There is no INDEX in this action, so the plan is at position 1 and not at 2 as in
            // run.
            const QString plan = FullPath(cx.positional(1, "plan"));
            // A missing path or a directory is refused once here, before any report is tried.
            if (!QFileInfo(plan).isFile())
                throw ZenError(ZenCode::FileNotFound, QStringLiteral("The plan \"%1\" cannot be found.").arg(plan));
            // The time is taken once and passed in, so the whole batch is given the same moment.
            // Each result comes paired with its definition's index, counted from 0.
            const auto results = RunDueReports(reports, plan, Now().value());
            QJsonArray json;
            QStringList lines;
            QStringList failures;
            // Adding 1 restores the listed numbering: a success at index 0 reads "Sent 1" followed
            // by its target.
            for (const auto &[index, result] : results) {
                json.append(ResultJson(index + 1, result));
                if (result.ok)
                    lines.append(QStringLiteral("Sent %1 (%2)").arg(index + 1).arg(result.target));
                else
                    failures.append(QStringLiteral("%1: %2").arg(index + 1).arg(result.message));
            }
            // Testing after the loop gathers all failures into one message, such as "Not sent: 2:
            // ...; 5: ...". A single failure makes the command fail even when other reports were
            // sent.
            if (!failures.isEmpty())
                throw ZenError(ZenCode::Fail, QStringLiteral("Not sent: ") + failures.join(QStringLiteral("; ")));
            // Failures have already thrown, so no lines at this point means that there were no
            // results at all.
            cx.output(json, lines.isEmpty() ? QStringLiteral("Nothing is due.") : lines.join(u'\n'));
            return;
        }
        // Each action above returns or throws, so only an unmatched word gets here. The comparison
        // is case-sensitive: "List" is unknown.
        throw CliUsageError(QStringLiteral("autoreports: unknown action \"%1\"; use list, run or run-due").arg(action));
    }}};

} // namespace
