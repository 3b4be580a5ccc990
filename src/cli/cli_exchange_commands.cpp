// Export and import: a category branch out to a file, a file into a category, through the plan's XML
// or a conversion script, as the program's categories tree does it.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "exchange/branch_exchange.h"
#include "exchange/import_report.h"
#include "exchange/script_arguments.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "model/xml_data_elements.h"

#include <QJsonArray>
#include <QJsonObject>
#include <climits>
#include <cstdio>

namespace {

// Shared by both commands for declaring the option and for reading it, so the two spellings cannot
// drift apart.
const QString kScriptOpt = QStringLiteral("--script");
const QString kTimeLimitOpt = QStringLiteral("--time-limit");
const CliOption kTimeLimit{kTimeLimitOpt, true, QStringLiteral("SECONDS")};

// The script's time, in seconds; 0 (the default) lets it run until it ends or is interrupted.
int TimeLimit(const CliContext &cx)
{
    // The accepted range ends at 86400 seconds, one day. Both commands hand the result straight to
    // BranchExchange.
    return cx.intValue(kTimeLimitOpt, 0, 24 * 3600, 0);
}

// Registration happens when this object is constructed at program start, and the run function
// holds the command's work. The order in it matters: arguments are resolved and refused first, the
// branch is then copied out of the plan as text, and only the last step is given the output path.
// It is declared as reading the plan, so nothing in it may change the plan.
const CliRegistrar registerExport{CliCommand{
    .name = QStringLiteral("export"),
    .synopsis = QStringLiteral(
        "export PLAN CATEGORY OUTPUT [--script PATH] [--filter 0-4] [--transparent] [--time-limit SECONDS]"),
    .summary = QStringLiteral("Write a category branch to a file: the plan's XML, or what an export script "
                              "makes of it. The script gets /Filter, /ProjectPath and /TransparentCategories."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 2,
    .options = {CliOption{kScriptOpt, true, QStringLiteral("PATH")},
                CliOption{QStringLiteral("--filter"), true, QStringLiteral("0-4")},
                CliOption{QStringLiteral("--transparent"), false, QString()}, kTimeLimit},
    .run = [](CliContext &cx) {
        const int category = CliTargets::ResolveCategory(cx.plan(), cx.positional(0, "category"), "category");
        const QString output = FullPath(cx.positional(1, "output"));
        // Resolving accepts 0, which import takes as the top level, so the root has to be turned
        // down here rather than in CliTargets.
        if (category == 0)
            throw CliUsageError(QStringLiteral("export: the root level is no branch; give a category ID"));
        // Has to stand before ExportText, the step that is handed the output path; otherwise an
        // output naming the plan's own file would be noticed too late.
        PlanFile::RefuseAsOutput(output, cx.planPath());
        DataManager &plan = cx.plan();
        const QString text = plan.CopyCategory(category);
        // FullPath is applied only to a script that was given, so without the option the path
        // stays empty, and that selects the plan's own XML.
        const QString script = cx.has(kScriptOpt) ? FullPath(cx.value(kScriptOpt)) : QString();
        // Built whether or not there is a script. A missing --filter counts as 0, and
        // --transparent is a plain switch whose presence is the value.
        const ScriptArguments named = ExportScriptArguments(
            plan, category, cx.intValue(QStringLiteral("--filter"), 0, 4, 0), cx.has(QStringLiteral("--transparent")));
        BranchExchange::ExportText(text, script, output, named, {}, TimeLimit(cx));
        cx.output(QJsonObject{{QStringLiteral("output"), output}, {QStringLiteral("category"), category}},
                  QStringLiteral("Exported category %1 to %2").arg(category).arg(output));
    }}};

// Works in two stages: ImportText turns the file into plan XML plus warnings without being given
// the plan, then Import merges that XML into the category. A failure thrown in the first stage
// therefore comes before the merge has begun.
const CliRegistrar registerImport{CliCommand{
    .name = QStringLiteral("import"),
    .synopsis = QStringLiteral("import PLAN CATEGORY INPUT [--script PATH] [--with-entries] [--from DATE] [--to DATE] "
                               "[--time-limit SECONDS]"),
    .summary = QStringLiteral("Merge a file into a category (0 = top level): the plan's XML, or what an import "
                              "script makes of the file; --with-entries keeps the plan entries. The script's "
                              "warnings go to standard error."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 2,
    .options = {CliOption{kScriptOpt, true, QStringLiteral("PATH")},
                CliOption{QStringLiteral("--with-entries"), false, QString()},
                CliOption{QStringLiteral("--from"), true, QStringLiteral("DATE"),
                          QStringLiteral("first day of the window for repeating events (a year back by default)")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("DATE"),
                          QStringLiteral("last day of that window (a year ahead by default)")},
                kTimeLimit},
    .run =
        [](CliContext &cx) {
            const int category = CliTargets::ResolveCategory(cx.plan(), cx.positional(0, "category"), "category");
            const QString input = FullPath(cx.positional(1, "input"));
            const QString script = cx.has(kScriptOpt) ? FullPath(cx.value(kScriptOpt)) : QString();
            // Holds only the bounds the user gave. With neither option it stays empty, so the
            // default window of a year each way is not worked out here.
            ScriptArguments named;
            // The date is parsed by the context and then written out again by FormatDateText, so
            // the script receives one form of date whatever form was typed. Each bound stands
            // alone: --from without --to adds just From.
            if (cx.has(QStringLiteral("--from")))
                named.append(
                    {QStringLiteral("From"), FormatDateText(DateValue(cx.dateValue(QStringLiteral("--from"))))});
            if (cx.has(QStringLiteral("--to")))
                named.append({QStringLiteral("To"), FormatDateText(DateValue(cx.dateValue(QStringLiteral("--to"))))});
            const BranchExchange::Imported imported =
                BranchExchange::ImportText(input, script, named, {}, TimeLimit(cx));
            // Warnings are written before the merge, so they are seen even when Import throws.
            // They go to standard error to keep standard output for the result, which may be a
            // JSON document that a program parses.
            for (const QString &warning : imported.warnings) {
                const QByteArray line = QStringLiteral("warning: %1\n").arg(warning).toUtf8();
                // Written by length and not as a format string, so a percent sign in a warning
                // comes out as it is.
                std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            }
            PlanImportResult result;
            // With no XML there is nothing to merge, and the report below is made from a
            // default-constructed result.
            if (!imported.xml.isEmpty())
                result = cx.plan().Import(category, imported.xml,
                                          ImportReport::OptionsFor(script, cx.has(QStringLiteral("--with-entries"))));
            // The warnings are repeated here so that a caller reading the JSON need not collect
            // standard error as well.
            cx.output(QJsonObject{{QStringLiteral("tasks"), result.tasks},
                                  {QStringLiteral("categories"), result.categories},
                                  {QStringLiteral("entries"), result.entries},
                                  {QStringLiteral("recurrences"), result.recurrences},
                                  {QStringLiteral("updatedTasks"), result.updatedTasks},
                                  {QStringLiteral("updatedCategories"), result.updatedCategories},
                                  {QStringLiteral("replacedEntries"), result.replacedEntries},
                                  {QStringLiteral("overlapping"), result.overlapping},
                                  {QStringLiteral("warnings"), QJsonArray::fromStringList(imported.warnings)}},
                      ImportReport::Summary(result));
        },
    .details = QStringLiteral("Entries keep their times: neither the plan's entries nor the imported ones are "
                              "moved, and the result counts the imported entries that overlap others. Items "
                              "imported before (the same UIDs) are updated instead of added again. A file of "
                              "another program keeps its tasks' completion.")}};

} // namespace
