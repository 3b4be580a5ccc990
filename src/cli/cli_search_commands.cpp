// Finding tasks and categories by text, and stepping through a task's schedule, through the search
// library exactly as the program calls it: the plan as it was read is the source, searched in place.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"
#include "zenfind/search/sort_column.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <climits>

namespace {

struct Hit
{
    bool isTask = false;
    int categoryId = 0;
    int taskId = 0;
    bool operator==(const Hit &) const = default;
};

// Every hit in the order Find Next visits them: the search is repeated from each hit until it
// comes round to the first one again, so the order is the program's by construction.
void ListAllHits(CliContext &cx, SearchResults &search)
{
    QList<Hit> hits;
    while (search.DoSearch() != 0) {
        const Hit hit{search.IsTask() != 0, int(search.GetCategoryId()), search.IsTask() ? int(search.GetTaskId()) : 0};
        if (hits.contains(hit))
            break;
        hits.append(hit);
        search.SetSelection(hit.categoryId, hit.taskId);
    }
    DataManager &plan = cx.plan();
    QJsonArray json;
    QList<QStringList> rows;
    for (const Hit &hit : hits) {
        QString name;
        QString path;
        if (hit.isTask) {
            Task task;
            plan.GetTask(hit.taskId, task);
            name = task.name();
            path = task.categoryPath();
        } else {
            Category category;
            plan.GetCategory(hit.categoryId, category);
            name = category.name();
            path = plan.GetAncestorPath(hit.categoryId);
        }
        json.append(QJsonObject{{QStringLiteral("isTask"), hit.isTask},
                                {QStringLiteral("categoryId"), hit.categoryId},
                                {QStringLiteral("taskId"), hit.taskId},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("path"), path}});
        rows.append({hit.isTask ? QStringLiteral("task") : QStringLiteral("category"),
                     QString::number(hit.isTask ? hit.taskId : hit.categoryId), name, path});
    }
    cx.output(json, hits.isEmpty() ? QStringLiteral("Not found")
                                   : CliFormat::Table({QStringLiteral("Kind"), QStringLiteral("ID"),
                                                       QStringLiteral("Name"), QStringLiteral("Path")},
                                                      rows));
}

const CliRegistrar registerSearch{CliCommand{
    .name = QStringLiteral("search"),
    .synopsis = QStringLiteral("search PLAN CRITERIA [--up] [--match-case] [--whole-word] [--regex] [--filter 0-4] "
                               "[--category ID] [--task ID] [--sort N] [--descending] [--all]"),
    .summary = QStringLiteral("Find the next task or category whose name or description matches, after the selection "
                              "given by --category and --task (or before it with --up), wrapping around. --sort is the "
                              "task list's sort column."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--up"), false, QString()},
                CliOption{QStringLiteral("--match-case"), false, QString()},
                CliOption{QStringLiteral("--whole-word"), false, QString()},
                CliOption{QStringLiteral("--regex"), false, QString()},
                CliOption{QStringLiteral("--filter"), true, QStringLiteral("0-4")},
                CliOption{QStringLiteral("--category"), true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--task"), true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--sort"), true, QStringLiteral("N")},
                CliOption{QStringLiteral("--descending"), false, QString()},
                CliOption{QStringLiteral("--all"), false, QString(),
                          QStringLiteral("list every hit in search order, with names and category paths")}},
    .run = [](CliContext &cx) {
        const QString criteria = cx.positional(0, "criteria");
        SearchResults search;
        // The same order of calls as the program's find command.
        search.SetSourceDocument(cx.plan());
        search.SetCriteria(criteria);
        search.SetFilter(cx.intValue(QStringLiteral("--filter"), 0, 4));
        const int selectedCategory = cx.intValue(QStringLiteral("--category"), INT_MIN, INT_MAX);
        const int selectedTask = cx.intValue(QStringLiteral("--task"), INT_MIN, INT_MAX);
        CliTargets::RequireCategory(cx.plan(), selectedCategory);
        if (selectedTask != 0)
            CliTargets::RequireTask(cx.plan(), selectedTask);
        search.SetSelection(selectedCategory, selectedTask);
        search.SetOptions(!cx.has(QStringLiteral("--up")), cx.has(QStringLiteral("--match-case")),
                          cx.has(QStringLiteral("--whole-word")), cx.has(QStringLiteral("--regex")));
        search.SetSortOptions(SearchSortForTaskColumn(cx.intValue(QStringLiteral("--sort"), INT_MIN, INT_MAX)),
                              !cx.has(QStringLiteral("--descending")));
        if (cx.has(QStringLiteral("--all"))) {
            ListAllHits(cx, search);
            return;
        }
        const bool found = search.DoSearch() != 0;
        const bool isTask = found && search.IsTask();
        const int categoryId = found ? int(search.GetCategoryId()) : 0;
        const int taskId = isTask ? int(search.GetTaskId()) : 0;
        QString text;
        if (!found)
            text = QStringLiteral("Not found");
        else if (isTask && categoryId == 0)
            text = QStringLiteral("Task %1 at the root (category 0)").arg(taskId);
        else if (isTask)
            text = QStringLiteral("Task %1 in category %2").arg(taskId).arg(categoryId);
        else
            text = QStringLiteral("Category %1").arg(categoryId);
        cx.output(QJsonObject{{QStringLiteral("found"), found},
                              {QStringLiteral("isTask"), isTask},
                              {QStringLiteral("categoryId"), categoryId},
                              {QStringLiteral("taskId"), taskId}},
                  text);
    }}};

const CliRegistrar registerLocate{CliCommand{
    .name = QStringLiteral("locate"),
    .synopsis = QStringLiteral("locate PLAN TASK [--current ID]"),
    .summary = QStringLiteral("Find the task's next plan entry in schedule order after --current (most recent day "
                              "first, by start time within a day, wrapping around); without --current the first entry "
                              "of the most recent day the task is scheduled on."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--current"), true, QStringLiteral("ID")}},
    .run = [](CliContext &cx) {
        const int taskId = cx.positionalInt(0, "task");
        const int current = cx.intValue(QStringLiteral("--current"), INT_MIN, INT_MAX, -1);
        CliTargets::RequireTask(cx.plan(), taskId);
        if (cx.has(QStringLiteral("--current")))
            CliTargets::RequireEntry(cx.plan(), current);
        PlanEntryFinder finder;
        finder.SetSourceDocument(cx.plan());
        finder.SetTaskId(taskId);
        finder.SetCurrentPlanEntryId(current);
        const bool found = finder.DoSearch() != 0;
        // A day of 0 (an unreadable date) names no day the daily plan could show.
        const QJsonValue day =
            found && finder.GetDay() > 0 ? QJsonValue(CliFormat::Date(finder.GetDay())) : QJsonValue();
        QString text = QStringLiteral("Not found");
        if (found)
            text = QStringLiteral("Plan entry %1 on %2")
                       .arg(finder.GetFoundId())
                       .arg(day.isNull() ? QStringLiteral("an unknown day") : day.toString());
        cx.output(QJsonObject{{QStringLiteral("found"), found},
                              {QStringLiteral("id"), found ? int(finder.GetFoundId()) : -1},
                              {QStringLiteral("day"), day}},
                  text);
    }}};

} // namespace
