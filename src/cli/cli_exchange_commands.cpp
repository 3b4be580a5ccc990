// Export and import: a category branch out to a file, a file into a category, through the plan's XML
// or a conversion script, as the program's categories tree does it.

#include "cli/cli_command.h"

#include "exchange/branch_exchange.h"
#include "exchange/script_arguments.h"
#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "model/xml_data_elements.h"

#include <QJsonObject>
#include <climits>

namespace {

const QString kScriptOpt = QStringLiteral("--script");
const QString kTimeLimitOpt = QStringLiteral("--time-limit");
const CliOption kTimeLimit{kTimeLimitOpt, true, QStringLiteral("SECONDS")};

// The script's time, in seconds; 0 (the default) lets it run until it ends or is interrupted.
int TimeLimit(const CliContext &cx)
{
    return cx.intValue(kTimeLimitOpt, 0, 24 * 3600, 0);
}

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
        const int category = cx.positionalInt(0, "category");
        const QString output = FullPath(cx.positional(1, "output"));
        if (category == 0)
            throw CliUsageError(QStringLiteral("export: the root level is no branch; give a category ID"));
        DataManager &plan = cx.plan();
        const QString text = plan.CopyCategory(category);
        const QString script = cx.has(kScriptOpt) ? FullPath(cx.value(kScriptOpt)) : QString();
        const ScriptArguments named = ExportScriptArguments(
            plan, category, cx.intValue(QStringLiteral("--filter"), 0, 4, 0), cx.has(QStringLiteral("--transparent")));
        BranchExchange::ExportText(text, script, output, named, {}, TimeLimit(cx));
        cx.output(QJsonObject{{QStringLiteral("output"), output}, {QStringLiteral("category"), category}},
                  QStringLiteral("Exported category %1 to %2").arg(category).arg(output));
    }}};

const CliRegistrar registerImport{CliCommand{
    .name = QStringLiteral("import"),
    .synopsis = QStringLiteral("import PLAN CATEGORY INPUT [--script PATH] [--with-entries] [--time-limit SECONDS]"),
    .summary = QStringLiteral("Merge a file into a category (0 = top level): the plan's XML, or what an import "
                              "script makes of the file; --with-entries keeps the plan entries."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 2,
    .options = {CliOption{kScriptOpt, true, QStringLiteral("PATH")},
                CliOption{QStringLiteral("--with-entries"), false, QString()}, kTimeLimit},
    .run = [](CliContext &cx) {
        const int category = cx.positionalInt(0, "category");
        const QString input = FullPath(cx.positional(1, "input"));
        const QString script = cx.has(kScriptOpt) ? FullPath(cx.value(kScriptOpt)) : QString();
        const QString text = BranchExchange::ImportText(input, script, {}, TimeLimit(cx));
        const int lastTask = XmlDataElements::Counter(IdKind::Task);
        const int lastCategory = XmlDataElements::Counter(IdKind::Category);
        const int lastEntry = XmlDataElements::Counter(IdKind::PlanEntry);
        if (!text.isEmpty())
            cx.plan().Paste(category, text, cx.has(QStringLiteral("--with-entries")));
        const int tasks = XmlDataElements::Counter(IdKind::Task) - lastTask;
        const int categories = XmlDataElements::Counter(IdKind::Category) - lastCategory;
        const int entries = XmlDataElements::Counter(IdKind::PlanEntry) - lastEntry;
        cx.output(QJsonObject{{QStringLiteral("tasks"), tasks},
                              {QStringLiteral("categories"), categories},
                              {QStringLiteral("entries"), entries}},
                  QStringLiteral("Imported %1 task(s), %2 categor%3 and %4 plan entr%5")
                      .arg(tasks)
                      .arg(categories)
                      .arg(categories == 1 ? "y" : "ies")
                      .arg(entries)
                      .arg(entries == 1 ? "y" : "ies"));
    }}};

} // namespace
