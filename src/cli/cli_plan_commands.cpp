// Plan-level commands: create a plan, and check what a plan holds.

#include "cli/cli_command.h"
#include "cli/cli_plan_audit.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <cstring>

namespace {

// Counts every element of the names we report in one walk over the tree.
QMap<QString, int> CountElements(DataManager &plan)
{
    static const char *names[] = {"CATEGORY", "TASK", "DAY", "PLANENTRY", "MOOD", "MOODSTATE", "RECURRENCE", "HOLIDAY"};
    QMap<QString, int> counts;
    xmlNode *root = plan.GetDocumentElement();
    for (const char *n : names) {
        int count = 0;
        if (std::strcmp(n, "DAY") == 0) {
            // Only the days of the plan, not the days of recorded moods.
            for (xmlNode *daily : XmlDoc::ChildElements(root, QStringLiteral("DAILY")))
                count += int(XmlDoc::ChildElements(daily, QStringLiteral("DAY")).size());
        } else if (std::strcmp(n, "MOOD") == 0) {
            for (xmlNode *moods : XmlDoc::ChildElements(root, QStringLiteral("AVAILABLEMOODS")))
                count += int(XmlDoc::ChildElements(moods, QStringLiteral("MOOD")).size());
        } else {
            count = int(XmlDoc::DescendantElements(root, QString::fromLatin1(n)).size());
        }
        counts.insert(QString::fromLatin1(n), count);
    }
    return counts;
}

const CliRegistrar registerNew{CliCommand{
    .name = QStringLiteral("new"),
    .synopsis = QStringLiteral("new PLAN"),
    .summary = QStringLiteral("Create an empty plan; fails when PLAN exists."),
    .plan = CliCommand::CreatesPlan,
    .run = [](CliContext &cx) {
        const QString path = QFileInfo(cx.planPath()).absoluteFilePath();
        cx.output(QJsonObject{{QStringLiteral("path"), path}}, QStringLiteral("Created %1").arg(QDir::toNativeSeparators(path)));
    }}};

const CliRegistrar registerCheck{CliCommand{
    .name = QStringLiteral("check"),
    .synopsis = QStringLiteral("check PLAN [--strict]"),
    .summary = QStringLiteral("Load a plan and report how many items of each kind it holds and its ID counters. --strict "
                              "also lists the values the program reads as something else (dates that are no date, "
                              "times that are no time, hours that are not a finite, non-negative number, duplicate "
                              "IDs, entries naming no task, ...), each with its element path, and exits with 1 when "
                              "there are any."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{QStringLiteral("--strict"), false, QString()}},
    .run = [](CliContext &cx) {
        const QMap<QString, int> n = CountElements(cx.plan());
        QJsonObject counters;
        QStringList counterText;
        for (IdKind kind : {IdKind::Category, IdKind::Task, IdKind::PlanEntry, IdKind::Mood, IdKind::MoodState, IdKind::Goal}) {
            counters.insert(XmlDataElements::KindElement(kind), XmlDataElements::Counter(kind));
            counterText.append(QStringLiteral("%1=%2").arg(XmlDataElements::KindElement(kind)).arg(XmlDataElements::Counter(kind)));
        }
        const QJsonObject json{
            {QStringLiteral("categories"), n.value(QStringLiteral("CATEGORY"))},
            {QStringLiteral("tasks"), n.value(QStringLiteral("TASK"))},
            {QStringLiteral("days"), n.value(QStringLiteral("DAY"))},
            {QStringLiteral("entries"), n.value(QStringLiteral("PLANENTRY"))},
            {QStringLiteral("moods"), n.value(QStringLiteral("MOOD"))},
            {QStringLiteral("moodStates"), n.value(QStringLiteral("MOODSTATE"))},
            {QStringLiteral("recurrences"), n.value(QStringLiteral("RECURRENCE"))},
            {QStringLiteral("holidays"), n.value(QStringLiteral("HOLIDAY"))},
            {QStringLiteral("counters"), counters},
        };
        const QString text = QStringLiteral(
                                 "%1: %2 categories, %3 tasks, %4 days, %5 plan entries, %6 moods, %7 mood records, "
                                 "%8 recurrences, %9 holidays\nID counters: %10")
                                 .arg(QDir::toNativeSeparators(cx.planPath()))
                                 .arg(n.value(QStringLiteral("CATEGORY")))
                                 .arg(n.value(QStringLiteral("TASK")))
                                 .arg(n.value(QStringLiteral("DAY")))
                                 .arg(n.value(QStringLiteral("PLANENTRY")))
                                 .arg(n.value(QStringLiteral("MOOD")))
                                 .arg(n.value(QStringLiteral("MOODSTATE")))
                                 .arg(n.value(QStringLiteral("RECURRENCE")))
                                 .arg(n.value(QStringLiteral("HOLIDAY")))
                                 .arg(counterText.join(u' '));
        OutputCheck(cx, json, text);
    }}};

} // namespace
