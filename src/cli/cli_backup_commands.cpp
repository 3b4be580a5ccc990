// Earlier versions of a plan: listing them and bringing one back.

#include "cli/cli_command.h"

#include "foundation/file_paths.h"
#include "foundation/plan_generations.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Both the JSON and the table of backups take their time from here, so the two forms agree, to the
// second.
QString TimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The generation commands work on the file, not on its content, so they take PLAN themselves
// instead of having it opened: a plan that no longer parses can still be restored.
QString PlanArgument(const CliContext &cx)
{
    return FullPath(cx.positional(0, "plan file"));
}

// With NoPlan nothing opens the file beforehand, so PLAN is counted among the positionals: index 0
// is the plan and, for restore, index 1 the generation. That is why the counts here are 1 and 2.
const CliRegistrar registerBackups{CliCommand{
    .name = QStringLiteral("backups"),
    .synopsis = QStringLiteral("backups PLAN"),
    .summary = QStringLiteral("List the earlier versions of the plan that were kept, newest first."),
    .plan = CliCommand::NoPlan,
    .positionals = 1,
    .run = [](CliContext &cx) {
        const QString plan = PlanArgument(cx);
        QJsonArray json;
        QList<QStringList> rows;
        for (const PlanGeneration &g : PlanGenerations::List(plan)) {
            // The id goes out unchanged because restore takes it back as its second argument. The
            // size is stored as a double, which is exact for whole numbers up to 2^53.
            json.append(QJsonObject{{QStringLiteral("id"), g.id},
                                    {QStringLiteral("time"), TimeText(g.time)},
                                    {QStringLiteral("size"), double(g.size)}});
            rows.append({g.id, TimeText(g.time), QString::number(g.size)});
        }
        // Having no generations is not an error: the text says so in a sentence, while the JSON is
        // an empty array that a script can loop over as usual.
        const QString text =
            rows.isEmpty() ? QStringLiteral("No earlier versions of %1 were kept.").arg(QDir::toNativeSeparators(plan))
                           : CliFormat::Table(
                                 {QStringLiteral("Generation"), QStringLiteral("Time"), QStringLiteral("Size")}, rows);
        cx.output(json, text);
    }}};

const CliRegistrar registerRestore{CliCommand{
    .name = QStringLiteral("restore"),
    .synopsis = QStringLiteral("restore PLAN GENERATION"),
    .summary =
        QStringLiteral("Bring back an earlier version of the plan (see backups); the version it replaces is kept "
                       "as a generation, so it can be restored in turn."),
    .plan = CliCommand::NoPlan,
    .positionals = 2,
    .run = [](CliContext &cx) {
        const QString plan = PlanArgument(cx);
        const QString generation = cx.positional(1, "generation");
        // This comes before the output is set, so that a restore that throws leaves no message
        // claiming success behind.
        PlanGenerations::Restore(plan, generation);
        cx.output(QJsonObject{{QStringLiteral("path"), plan}, {QStringLiteral("restored"), generation}},
                  QStringLiteral("Restored %1 from %2").arg(QDir::toNativeSeparators(plan), generation));
    }}};

} // namespace
