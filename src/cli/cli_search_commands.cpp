// Finding tasks and categories by text, and stepping through a task's schedule, through the search
// library exactly as the program calls it: the plan as it was read is the source, searched in place.

#include "cli/cli_command.h"
#include "cli/cli_plan_session.h"
#include "cli/cli_targets.h"

#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"
#include "zenfind/search/sort_column.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <climits>

namespace {

// The name and category path a person reads for a hit.
struct HitText
{
    QString name;
    QString path;
};

// Looks up one hit. Only the ID that matches isTask is used, so a caller with a category hit may
// pass 0 as the task. A task's path is that of its category, while a category's path is that of
// its ancestors.
HitText DescribeHit(DataManager &plan, bool isTask, int categoryId, int taskId)
{
    if (isTask) {
        Task task;
        plan.GetTask(taskId, task);
        return {task.name(), task.categoryPath()};
    }
    Category category;
    plan.GetCategory(categoryId, category);
    return {category.name(), plan.GetAncestorPath(categoryId)};
}

// Every hit in the order Find Next visits them, from one run of the search.
void ListAllHits(CliContext &cx, SearchResults &search)
{
    // The caller must have set the source, criteria, filter, selection, options and sort order by
    // now. No hits gives an empty JSON array and the text "Not found".
    const QList<SearchHit> hits = search.DoSearchAll();
    DataManager &plan = cx.plan();
    // The tasks' names and paths from one walk over the plan, not one lookup per hit.
    QList<int> taskIds;
    // Task IDs are gathered in hit order, with category hits left out; the second loop depends on
    // that order.
    for (const SearchHit &hit : hits)
        if (hit.isTask)
            taskIds.append(int(hit.taskId));
    QList<Task> tasks;
    // The tasks are matched to their hits by position, not by ID, so the result must hold one task
    // per requested ID in the requested order.
    plan.GetTasks(taskIds, tasks);
    QJsonArray json;
    QList<QStringList> rows;
    // Counts task hits only. For task 7, category 3, task 9, the fetched list holds 7 and 9, so
    // the third hit reads position 1, not 2.
    qsizetype nextTask = 0;
    for (const SearchHit &hit : hits) {
        HitText text;
        if (hit.isTask) {
            const Task &task = tasks.at(nextTask++);
            text = {task.name(), task.categoryPath()};
        } else {
            // Category hits are still looked up one at a time.
            text = DescribeHit(plan, false, int(hit.categoryId), 0);
        }
        // The path is given twice: as stored, and with each backslash turned into a slash, so
        // Work\Calls also appears as Work/Calls. Since replace changes its string in place, it
        // works on a copy; the table row below still needs the original.
        json.append(QJsonObject{{QStringLiteral("isTask"), hit.isTask},
                                {QStringLiteral("categoryId"), int(hit.categoryId)},
                                {QStringLiteral("taskId"), int(hit.taskId)},
                                {QStringLiteral("name"), text.name},
                                {QStringLiteral("path"), text.path},
                                {QStringLiteral("categoryPath"), QString(text.path).replace(u'\\', u'/')}});
        // The ID column holds a task ID or a category ID, and the Kind column tells which.
        rows.append({hit.isTask ? QStringLiteral("task") : QStringLiteral("category"),
                     QString::number(hit.isTask ? hit.taskId : hit.categoryId), text.name, text.path});
    }
    cx.output(json, hits.isEmpty() ? QStringLiteral("Not found")
                                   : CliFormat::Table({QStringLiteral("Kind"), QStringLiteral("ID"),
                                                       QStringLiteral("Name"), QStringLiteral("Path")},
                                                      rows));
}

// --sort: the task list's column by its number or its name.
const QStringList kSortColumns{QStringLiteral("name"),     QStringLiteral("estimate"), QStringLiteral("spent"),
                               QStringLiteral("planned"),  QStringLiteral("original"), QStringLiteral("priority"),
                               QStringLiteral("deadline"), QStringLiteral("status"),   QStringLiteral("category")};

// Returns a position in kSortColumns, 0 to 8, which is also the number a user may type. Reordering
// that list or inserting into it would therefore change what the existing numbers select. Without
// the option the result is 0, the name column.
int SortColumn(CliContext &cx)
{
    const QString option = QStringLiteral("--sort");
    if (!cx.has(option))
        return 0;
    // Spaces around the word and its letter case do not matter: " Deadline " becomes "deadline"
    // and gives 6.
    const QString text = cx.value(option).trimmed().toLower();
    const qsizetype named = kSortColumns.indexOf(text);
    if (named >= 0)
        return int(named);
    bool isNumber = false;
    const int column = text.toInt(&isNumber);
    // The flag is needed because toInt also returns 0 for text that is no number, which would
    // otherwise pass as the name column. Numbers such as -1 and 9 fail the range test and go on to
    // the error.
    if (isNumber && column >= 0 && column < kSortColumns.size())
        return column;
    QStringList forms;
    // The choices are built from the same list as the lookup, as "0 name", "1 estimate" and so on,
    // so the message stays in step with it.
    for (qsizetype i = 0; i < kSortColumns.size(); ++i)
        forms.append(QStringLiteral("%1 %2").arg(i).arg(kSortColumns.at(i)));
    // Quotes the value as typed, not its trimmed lower-case form.
    throw CliUsageError(QStringLiteral("--sort: \"%1\" is none of %2").arg(cx.value(option), forms.join(", ")));
}

// ReadsPlan makes the plan available through cx.plan(), so the criteria are positional 0 although
// PLAN comes first in the synopsis. The handler configures one SearchResults object completely,
// then either lists all hits or reports a single one.
const CliRegistrar registerSearch{CliCommand{
    .name = QStringLiteral("search"),
    .synopsis = QStringLiteral("search PLAN CRITERIA [--up] [--match-case] [--whole-word] [--regex] [--filter 0-4] "
                               "[--category ID] [--task ID] [--sort COLUMN] [--descending] [--all]"),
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
                CliOption{QStringLiteral("--sort"), true, QStringLiteral("COLUMN"),
                          QStringLiteral("the task list's sort column: name, estimate, spent, planned, original, "
                                         "priority, deadline, status, category (or 0-8)")},
                CliOption{QStringLiteral("--descending"), false, QString()},
                CliOption{QStringLiteral("--all"), false, QString(),
                          QStringLiteral("list every hit in search order, with names and category paths")}},
    .run =
        [](CliContext &cx) {
            const QString criteria = cx.positional(0, "criteria");
            SearchResults search;
            // The same order of calls as the program's find command.
            search.SetSourceDocument(cx.plan());
            search.SetCriteria(criteria);
            search.SetFilter(cx.intValue(QStringLiteral("--filter"), 0, 4));
            // The full int range is allowed for both IDs because the plan, not a numeric bound,
            // decides below whether they are usable.
            const int selectedCategory = cx.intValue(QStringLiteral("--category"), INT_MIN, INT_MAX);
            const int selectedTask = cx.intValue(QStringLiteral("--task"), INT_MIN, INT_MAX);
            CliTargets::RequireCategory(cx.plan(), selectedCategory);
            // A task ID of 0 is not looked up and goes into the selection as it is. The category
            // is checked in every case.
            if (selectedTask != 0)
                CliTargets::RequireTask(cx.plan(), selectedTask);
            search.SetSelection(selectedCategory, selectedTask);
            // The first argument means searching forward, so --up is negated; the other three are
            // passed as given.
            search.SetOptions(!cx.has(QStringLiteral("--up")), cx.has(QStringLiteral("--match-case")),
                              cx.has(QStringLiteral("--whole-word")), cx.has(QStringLiteral("--regex")));
            // The direction argument means ascending, hence the negation. SortColumn can still
            // throw a usage error here, before any search has run.
            search.SetSortOptions(SearchSortForTaskColumn(SortColumn(cx)), !cx.has(QStringLiteral("--descending")));
            // This branch has to follow all the setters, since ListAllHits runs the search on the
            // object just as it stands.
            if (cx.has(QStringLiteral("--all"))) {
                ListAllHits(cx, search);
                return;
            }
            const bool found = search.DoSearch() != 0;
            // The getters are read only after a hit. Without one the values stay false and 0, so
            // the JSON has the same four keys whatever the outcome.
            const bool isTask = found && search.IsTask();
            const int categoryId = found ? int(search.GetCategoryId()) : 0;
            // A category hit reports task ID 0, with its own ID in categoryId.
            const int taskId = isTask ? int(search.GetTaskId()) : 0;
            const QJsonObject json{{QStringLiteral("found"), found},
                                   {QStringLiteral("isTask"), isTask},
                                   {QStringLiteral("categoryId"), categoryId},
                                   {QStringLiteral("taskId"), taskId}};
            if (!found) {
                cx.output(json, QStringLiteral("Not found"));
                return;
            }
            // What a person reads: the hit's name and where it is, beside its IDs (the JSON stays the
            // IDs scripts use).
            const HitText hit = DescribeHit(cx.plan(), isTask, categoryId, taskId);
            const QString where =
                hit.path.isEmpty() ? QStringLiteral("at the top level") : QStringLiteral("in ") + hit.path;
            // The text for a task also names its category ID, for example: Task 12 "Call back" in
            // Work (category 3). A category hit has only its own ID to give.
            cx.output(
                json,
                isTask
                    ? QStringLiteral("Task %1 \"%2\" %3 (category %4)").arg(taskId).arg(hit.name, where).arg(categoryId)
                    : QStringLiteral("Category %1 \"%2\" %3").arg(categoryId).arg(hit.name, where));
        },
    // The search walks the categories and tasks; the days are not read.
    .part = [](const CliContext &) { return CliPlanParts::WithoutDays(); }}};

// Unlike search, this command does not ask for a plan without days: what it finds is a plan entry
// on a particular day. The handler checks the IDs, sets up the finder, runs it once and reads the
// results from it.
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
        // Without the option the finder receives -1 as the current entry.
        const int current = cx.intValue(QStringLiteral("--current"), INT_MIN, INT_MAX, -1);
        CliTargets::RequireTask(cx.plan(), taskId);
        // The test is on the option, not on its value. The default of -1 is thus not looked up as
        // an entry, while an explicit --current -1 is.
        if (cx.has(QStringLiteral("--current")))
            CliTargets::RequireEntry(cx.plan(), current);
        // The finder needs its source, task and current entry before DoSearch; the found ID and
        // day are read from it afterwards.
        PlanEntryFinder finder;
        finder.SetSourceDocument(cx.plan());
        finder.SetTaskId(taskId);
        finder.SetCurrentPlanEntryId(current);
        const bool found = finder.DoSearch() != 0;
        // A day of 0 (an unreadable date) names no day the daily plan could show.
        const QJsonValue day =
            found && finder.GetDay() > 0 ? QJsonValue(CliFormat::Date(finder.GetDay())) : QJsonValue();
        QString text = QStringLiteral("Not found");
        // An entry without a usable day still counts as found; the text then says "on an unknown
        // day" in place of the date.
        if (found)
            text = QStringLiteral("Plan entry %1 on %2")
                       .arg(finder.GetFoundId())
                       .arg(day.isNull() ? QStringLiteral("an unknown day") : day.toString());
        // The id is -1 when nothing was found. The day is null both then and for an entry whose
        // day is unknown, so "found" is what tells the two apart.
        cx.output(QJsonObject{{QStringLiteral("found"), found},
                              {QStringLiteral("id"), found ? int(finder.GetFoundId()) : -1},
                              {QStringLiteral("day"), day}},
                  text);
    }}};

} // namespace
