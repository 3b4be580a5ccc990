// Plan-level commands: create a plan, and check what a plan holds.

#include "cli/cli_command.h"
#include "cli/cli_plan_audit.h"
#include "model/data_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// By the time run is called, CliPlanSession::Open has refused a PLAN that exists or whose folder
// is missing, and has set up the empty plan in memory. The lambda only fills and reports it; the
// file is written afterwards by CliPlanSession::Finish.
const CliRegistrar registerNew{CliCommand{.name = QStringLiteral("new"),
                                          .synopsis = QStringLiteral("new PLAN"),
                                          .summary = QStringLiteral("Create an empty plan; fails when PLAN exists."),
                                          .plan = CliCommand::CreatesPlan,
                                          .run = [](CliContext &cx) {
                                              // The moods the program would give the plan, so it opens there unchanged.
                                              cx.plan().EnsureDefaultMoods();
                                              // Made absolute so that the reported path does not
                                              // depend on the working directory. The JSON keeps
                                              // Qt's forward slashes, while the text shows the
                                              // platform's own separators.
                                              const QString path = QFileInfo(cx.planPath()).absoluteFilePath();
                                              const QString shown = QDir::toNativeSeparators(path);
                                              QJsonObject json{{QStringLiteral("path"), path}};
                                              // The key "created" appears only on --dry-run, as
                                              // false; a real run reports the path alone. Finish
                                              // returns early on --dry-run, so the plan built here
                                              // is then dropped without a save.
                                              if (cx.dryRun())
                                                  json.insert(QStringLiteral("created"), false);
                                              cx.output(json, cx.dryRun()
                                                                  ? QStringLiteral("Would create %1 (--dry-run: "
                                                                                   "nothing was written)")
                                                                        .arg(shown)
                                                                  : QStringLiteral("Created %1").arg(shown));
                                          }}};

// Declared ReadsPlan and without a part, so the session reads the whole plan, takes no lock and
// stores the counts that planCounts() hands out below.
const CliRegistrar registerCheck{CliCommand{
    .name = QStringLiteral("check"),
    .synopsis = QStringLiteral("check PLAN [--strict]"),
    .summary =
        QStringLiteral("Load a plan and report how many items of each kind it holds and its ID counters. --strict "
                       "also lists the values the program reads as something else (dates that are no date, "
                       "times that are no time, hours that are not a finite, non-negative number, duplicate "
                       "IDs, entries naming no task, ...), each with its element path, and exits with 1 when "
                       "there are any."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{QStringLiteral("--strict"), false, QString()}},
    .run = [](CliContext &cx) {
        // Gathered during the load, so the plan is not walked a second time here.
        const PlanCounts n = cx.planCounts();
        QJsonObject counters;
        QStringList counterText;
        // The text lists the counters in this order as "element=value" pairs; QJsonObject sorts
        // its keys, so the JSON does not keep it. A new IdKind has to be added here to be
        // reported.
        for (IdKind kind :
             {IdKind::Category, IdKind::Task, IdKind::PlanEntry, IdKind::Mood, IdKind::MoodState, IdKind::Goal}) {
            counters.insert(XmlDataElements::KindElement(kind), XmlDataElements::Counter(kind));
            counterText.append(
                QStringLiteral("%1=%2").arg(XmlDataElements::KindElement(kind)).arg(XmlDataElements::Counter(kind)));
        }
        const QJsonObject json{
            {QStringLiteral("categories"), n.categories},
            {QStringLiteral("tasks"), n.tasks},
            {QStringLiteral("days"), n.days},
            {QStringLiteral("entries"), n.entries},
            {QStringLiteral("moods"), n.moods},
            {QStringLiteral("moodStates"), n.moodStates},
            {QStringLiteral("recurrences"), n.recurrences},
            {QStringLiteral("holidays"), n.holidays},
            {QStringLiteral("counters"), counters},
        };
        // Each arg() fills the lowest-numbered marker left, so the calls must stay in the order of
        // the markers. %10 is read as marker ten, not as %1 followed by a zero.
        const QString text =
            QStringLiteral("%1: %2 categories, %3 tasks, %4 days, %5 plan entries, %6 moods, %7 mood records, "
                           "%8 recurrences, %9 holidays\nID counters: %10")
                .arg(QDir::toNativeSeparators(cx.planPath()))
                .arg(n.categories)
                .arg(n.tasks)
                .arg(n.days)
                .arg(n.entries)
                .arg(n.moods)
                .arg(n.moodStates)
                .arg(n.recurrences)
                .arg(n.holidays)
                .arg(counterText.join(u' '));
        // Prints in both modes, so this command calls cx.output nowhere itself.
        OutputCheck(cx, json, text);
    }}};

} // namespace
