// Categories and tasks.

#include "cli/cli_command.h"
#include "cli/cli_json_writer.h"
#include "cli/cli_plan_session.h"
#include "cli/cli_targets.h"
#include "cli/cli_values.h"

#include "foundation/date_value.h"
#include "foundation/file.h"
#include "foundation/options_settings.h"
#include "model/plan_rules.h"
#include "zenfind/support/zen_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace {

// Stands ahead of the option lists and registrars that copy it. Objects at namespace scope are
// constructed in the order of their definition within a file, so further down it would be copied
// before it exists.
const QString kCategoryOpt = QStringLiteral("--category");

// Descriptions are kept with the line breaks of the program's edit fields (CR LF); a script gets
// them back as it gave them.
QString PlainLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Hours worked out from entries (minutes over sixty) as the task list shows them: two decimals.
double ShownHours(double hours)
{
    // 100 minutes are 1.6667 hours and come out as 1.67.
    return std::round(hours * 100.0) / 100.0;
}

// The path is given twice, once as the store returns it and once with each backslash turned into a
// slash. The replacement works on a second, temporary string, so ancestorPath keeps its form for
// scripts that rely on it.
QJsonObject CategoryJson(DataManager &plan, const Category &c)
{
    return QJsonObject{
        {QStringLiteral("id"), c.id()},
        {QStringLiteral("name"), c.name()},
        {QStringLiteral("status"), c.status()},
        {QStringLiteral("deadline"), CliFormat::Date(c.GetDeadline())},
        {QStringLiteral("deadlineSet"), c.hasDeadline()},
        {QStringLiteral("description"), PlainLines(c.description())},
        {QStringLiteral("ancestorPath"), plan.GetAncestorPath(c.id())},
        // The readable twins of the numbers, named as a task's are.
        {QStringLiteral("statusName"), c.isCompleted() ? QStringLiteral("completed") : QStringLiteral("open")},
        {QStringLiteral("categoryPath"), plan.GetAncestorPath(c.id()).replace(u'\\', u'/')}};
}

// Adds one object to a writer whose array the caller has already opened. Status and importance
// appear as numbers and as names; the names come from the tables filed under the options --status
// and --priority, and both tables must exist, since the result is dereferenced unchecked. A task
// without a baseline gets an empty value for originalEstimate, not 0.
void WriteTaskJson(CliJsonWriter &json, const Task &t)
{
    json.Object(
        {{QLatin1StringView("id"), t.id()},
         {QLatin1StringView("name"), t.name()},
         {QLatin1StringView("status"), t.status()},
         {QLatin1StringView("statusName"), CliValues::EnumNames(QStringLiteral("--status"))->value(t.status())},
         {QLatin1StringView("importance"), t.importance()},
         {QLatin1StringView("priority"), CliValues::EnumNames(QStringLiteral("--priority"))->value(t.importance())},
         {QLatin1StringView("deadline"), CliFormat::Date(t.GetDeadline())},
         {QLatin1StringView("deadlineSet"), t.hasDeadline()},
         {QLatin1StringView("estimate"), t.estimate()},
         {QLatin1StringView("originalEstimate"),
          t.hasBaseline() ? CliJsonWriter::Value(t.originalEstimate()) : CliJsonWriter::Value()},
         {QLatin1StringView("spent"), ShownHours(t.spentHours())},
         {QLatin1StringView("planned"), ShownHours(t.plannedHours())},
         {QLatin1StringView("remaining"), ShownHours(t.remainingHours())},
         {QLatin1StringView("categoryId"), t.categoryId()},
         {QLatin1StringView("categoryPath"), t.categoryPath()},
         {QLatin1StringView("description"), PlainLines(t.description())}});
}

// One decimal for the text output. The JSON is finer for hours worked out from entries: 1.67 spent
// there reads 1.7 in the task table.
QString HoursText(double h)
{
    return QString::number(h, 'f', 1);
}

// For the commands that add something, where a missing name and an empty one are the same mistake.
// The command's name is passed in so that the message says which one was called.
void RequireName(CliContext &cx, const char *command)
{
    if (!cx.has(QStringLiteral("--name")) || cx.value(QStringLiteral("--name")).isEmpty())
        throw CliUsageError(QStringLiteral("%1: --name is required").arg(QLatin1String(command)));
}

// A change may leave the name as it is, but not make it empty: adding refuses that too.
void RefuseEmptyName(CliContext &cx, const char *command)
{
    if (cx.has(QStringLiteral("--name")) && cx.value(QStringLiteral("--name")).trimmed().isEmpty())
        throw CliUsageError(QStringLiteral("%1: --name cannot be empty").arg(QLatin1String(command)));
}

// Shared by add-task and update-task. ApplyTaskOptions covers them except --category: the place in
// the tree is not set through the record, so each of the two commands deals with it separately.
const QList<CliOption> kTaskOptions = {
    CliOption{QStringLiteral("--name"), true, QStringLiteral("TEXT")},
    CliOption{kCategoryOpt, true, QStringLiteral("ID")},
    CliOption{QStringLiteral("--estimate"), true, QStringLiteral("H")},
    CliOption{QStringLiteral("--deadline"), true, QStringLiteral("D")},
    CliOption{QStringLiteral("--priority"), true, QStringLiteral("0-2")},
    CliOption{QStringLiteral("--status"), true, QStringLiteral("0-2")},
    CliOption{QStringLiteral("--description"), true, QStringLiteral("TEXT")},
};

// Completing a task may finish its category; the program asks, the command line is told.
const QString kCompleteCategoryOpt = QStringLiteral("--complete-category");
// Copies kTaskOptions while the program starts and therefore has to stay below it. The extra
// switch takes no value, and add-task does not accept it.
const QList<CliOption> kUpdateTaskOptions =
    kTaskOptions + QList<CliOption>{CliOption{kCompleteCategoryOpt, false, QString()}};

// The task options given on the command line, applied over a record.
void ApplyTaskOptions(CliContext &cx, Task &task)
{
    // An option that is absent leaves its field alone, so an update keeps the stored value and a
    // new task keeps what was set before the call.
    if (cx.has(QStringLiteral("--name")))
        task.setName(cx.value(QStringLiteral("--name")));
    if (cx.has(QStringLiteral("--estimate")))
        task.setEstimate(cx.hoursValue(QStringLiteral("--estimate")));
    if (cx.has(QStringLiteral("--deadline")))
        task.setDate(cx.dateValue(QStringLiteral("--deadline")));
    // Both limits belong to the range, in step with the 0-2 that the usage text promises here and
    // for --status. A new level would have to be added in both places.
    if (cx.has(QStringLiteral("--priority")))
        task.setImportance(cx.intValue(QStringLiteral("--priority"), 0, 2));
    if (cx.has(QStringLiteral("--status")))
        task.setStatus(cx.intValue(QStringLiteral("--status"), 0, 2));
    if (cx.has(QStringLiteral("--description")))
        task.setDescription(cx.value(QStringLiteral("--description")));
}

// The plan keeps hours with one decimal: an estimate it rounds is said, so that 0.25 given and
// 0.3 stored is no surprise.
void ReportStoredEstimate(CliContext &cx, const Task &given, const Task &stored, QJsonObject &json, QString &text)
{
    if (!cx.has(QStringLiteral("--estimate")))
        return;
    // Gives the value the plan kept, so the record passed as stored has to be read back after the
    // change, not before it.
    json.insert(QStringLiteral("estimate"), stored.estimate());
    // The tolerance absorbs the tiny errors of decimal fractions in a double. With 7.5 given and
    // kept nothing is said; 0.25 kept as 0.3 differs by 0.05 and adds the note, which quotes the
    // estimate as it was typed.
    if (std::abs(given.estimate() - stored.estimate()) > 1e-9)
        text += QStringLiteral("; the estimate %1 h is kept as %2 h (one decimal)")
                    .arg(cx.value(QStringLiteral("--estimate")), HoursText(stored.estimate()));
}

// Lists one level without descending. It works on categories alone, so its part function asks for
// the plan without the days.
const CliRegistrar registerCategories{
    CliCommand{.name = QStringLiteral("categories"),
               .synopsis = QStringLiteral("categories PLAN [--parent ID]"),
               .summary = QStringLiteral("List the direct subcategories of a category (the top level by default)."),
               .plan = CliCommand::ReadsPlan,
               .options = {CliOption{QStringLiteral("--parent"), true, QStringLiteral("ID")}},
               .run =
                   [](CliContext &cx) {
                       DataManager &plan = cx.plan();
                       QList<Category> categories;
                       plan.GetSubcategories(cx.intValue(QStringLiteral("--parent"), 0, INT_MAX), categories);
                       QJsonArray json;
                       QList<QStringList> rows;
                       for (const Category &c : categories) {
                           // The JSON carries the description and paths as well, while the table
                           // row below keeps to four columns.
                           json.append(CategoryJson(plan, c));
                           rows.append({QString::number(c.id()), c.name(),
                                        c.isCompleted() ? QStringLiteral("completed") : QStringLiteral("open"),
                                        CliFormat::Date(c.GetDeadline())});
                       }
                       cx.output(json, CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Name"),
                                                         QStringLiteral("Status"), QStringLiteral("Deadline")},
                                                        rows));
                   },
               .part = [](const CliContext &) { return CliPlanParts::WithoutDays(); }}};

// Builds the whole record from the options first and hands it to the plan in one step, so a value
// that cannot be read fails before anything is added.
const CliRegistrar registerAddCategory{CliCommand{
    .name = QStringLiteral("add-category"),
    .synopsis =
        QStringLiteral("add-category PLAN --name TEXT [--parent ID] [--deadline D] [--description TEXT] [--completed]"),
    .summary = QStringLiteral("Add a category as the last child of its parent."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--name"), true, QStringLiteral("TEXT")},
                CliOption{QStringLiteral("--parent"), true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--deadline"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--description"), true, QStringLiteral("TEXT")},
                CliOption{QStringLiteral("--completed"), false, QString()}},
    .run = [](CliContext &cx) {
        RequireName(cx, "add-category");
        const int parent = cx.intValue(QStringLiteral("--parent"), 0, INT_MAX);
        const Category category(cx.value(QStringLiteral("--name")), cx.value(QStringLiteral("--description")),
                                cx.dateValue(QStringLiteral("--deadline")),
                                cx.has(QStringLiteral("--completed")) ? Category::Completed : Category::Open);
        // The ID is read from the category after this call; the constructor was given none, so
        // before it there is nothing to report.
        cx.plan().AddCategory(parent, category);
        cx.output(QJsonObject{{QStringLiteral("id"), category.id()}},
                  QStringLiteral("Added category %1").arg(category.id()));
    }}};

// Works as read, change, write back. The checks on the name and the ID come before the record is
// fetched.
const CliRegistrar registerUpdateCategory{CliCommand{
    .name = QStringLiteral("update-category"),
    .synopsis =
        QStringLiteral("update-category PLAN ID [--name TEXT] [--deadline D] [--description TEXT] [--completed 0|1]"),
    .summary = QStringLiteral("Change a category."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--name"), true, QStringLiteral("TEXT")},
                CliOption{QStringLiteral("--deadline"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--description"), true, QStringLiteral("TEXT")},
                CliOption{QStringLiteral("--completed"), true, QStringLiteral("0|1")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        RefuseEmptyName(cx, "update-category");
        const int id = cx.positionalInt(0, "category ID");
        // 0 is accepted as a parent or a target elsewhere, but it stands for the top level, which
        // has no record to change.
        if (id == 0)
            throw CliUsageError(QStringLiteral("update-category: the top level (0) is not a category"));
        Category c;
        // Fetches the full record because UpdateCategory is given a full one: the fields that no
        // option names go back with their old values.
        plan.GetCategory(id, c);
        if (cx.has(QStringLiteral("--name")))
            c.setName(cx.value(QStringLiteral("--name")));
        if (cx.has(QStringLiteral("--deadline")))
            c.setDate(cx.dateValue(QStringLiteral("--deadline")));
        if (cx.has(QStringLiteral("--description")))
            c.setDescription(cx.value(QStringLiteral("--description")));
        // Takes 0 or 1, unlike the bare switch of add-category, so that a completed category can
        // also be opened again. Left out, the status stays as it is.
        if (cx.has(QStringLiteral("--completed")))
            c.setStatus(cx.boolValue(QStringLiteral("--completed")) ? Category::Completed : Category::Open);
        plan.UpdateCategory(c);
        cx.output(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Updated category %1").arg(id));
    }}};

const CliRegistrar registerDeleteCategory{CliCommand{
    .name = QStringLiteral("delete-category"),
    .synopsis = QStringLiteral("delete-category PLAN ID"),
    .summary = QStringLiteral("Delete a category with its subcategories and tasks (their plan entries stay)."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        const int id = cx.positionalInt(0, "category ID");
        cx.plan().DeleteCategory(id);
        cx.output(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Deleted category %1").arg(id));
    }}};

// A move needs two existing ends and no cycle. The ends are checked here, the cycle by
// MoveCategory.
const CliRegistrar registerMoveCategory{CliCommand{
    .name = QStringLiteral("move-category"),
    .synopsis = QStringLiteral("move-category PLAN ID --to PARENT"),
    .summary =
        QStringLiteral("Move a category under another one (0: the top level); a move into its own branch is refused."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--to"), true, QStringLiteral("PARENT")}},
    .run = [](CliContext &cx) {
        if (!cx.has(QStringLiteral("--to")))
            throw CliUsageError(QStringLiteral("move-category: --to is required"));
        const int id = cx.positionalInt(0, "category ID");
        const int to = cx.intValue(QStringLiteral("--to"), 0, INT_MAX);
        // Both IDs are looked up first, so that a missing category is reported as missing. The
        // message further down can then speak of the cycle alone: moving 5 under 8 when 8 lies
        // inside 5.
        CliTargets::RequireCategory(cx.plan(), id);
        CliTargets::RequireCategory(cx.plan(), to);
        // A refused move still re-appends the category to its old parent; the run fails, so
        // nothing of it is saved.
        if (!cx.plan().MoveCategory(id, to))
            throw ZenError(ZenCode::InvalidArg,
                           QStringLiteral("Category %1 cannot go into %2, which is the category itself or one of its "
                                          "subcategories.")
                               .arg(id)
                               .arg(to));
        // Can be a constant, because a refused move has already left through the exception above.
        cx.output(QJsonObject{{QStringLiteral("moved"), true}},
                  QStringLiteral("Moved category %1 to %2").arg(id).arg(to));
    }}};

const CliRegistrar registerTasks{CliCommand{
    .name = QStringLiteral("tasks"),
    .synopsis = QStringLiteral("tasks PLAN [--category ID] [--filter 0-4] [--date-filter 0-5] [--direct] [--no-low]"),
    .summary = QStringLiteral("List the tasks of a category and its subcategories through the task list's filters."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{kCategoryOpt, true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--filter"), true, QStringLiteral("0-4")},
                CliOption{QStringLiteral("--date-filter"), true, QStringLiteral("0-5")},
                CliOption{QStringLiteral("--direct"), false, QString()},
                CliOption{QStringLiteral("--no-low"), false, QString()}},
    .run = [](CliContext &cx) {
        // Both filters are numbers whose limits are included; they must stay in step with the
        // ranges in the usage text and the options.
        const TaskFilter filter(cx.intValue(QStringLiteral("--filter"), 0, 4),
                                cx.intValue(QStringLiteral("--date-filter"), 0, 5));
        QList<Task> tasks;
        // The two switches take something away, so their presence is negated. With neither given
        // both arguments are true and the list is at its widest.
        cx.plan().ListTasks(cx.intValue(kCategoryOpt, 0, INT_MAX), filter, !cx.has(QStringLiteral("--direct")),
                            !cx.has(QStringLiteral("--no-low")), tasks);
        // Passes two functions instead of finished values, so neither form is built before
        // outputWritten calls for it. Each captures the list by value; QList shares its data until
        // someone writes, so no tasks are copied.
        cx.outputWritten(
            [tasks] {
                CliJsonWriter json;
                // The array is opened before the loop, so a list without tasks still has an array
                // in its output.
                json.BeginArray();
                for (const Task &t : tasks)
                    WriteTaskJson(json, t);
                return json.Finish();
            },
            [tasks] {
                QList<QStringList> rows;
                for (const Task &t : tasks)
                    rows.append({QString::number(t.id()), t.name(), Task::StatusText(t.status()),
                                 Task::ImportanceText(t.importance()), CliFormat::Date(t.GetDeadline()),
                                 HoursText(t.estimate()), HoursText(t.spentHours()), HoursText(t.plannedHours()),
                                 HoursText(t.remainingHours()), t.categoryPath()});
                return CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Status"),
                                         QStringLiteral("Priority"), QStringLiteral("Deadline"),
                                         QStringLiteral("Estimate"), QStringLiteral("Spent"), QStringLiteral("Planned"),
                                         QStringLiteral("Remaining"), QStringLiteral("Category")},
                                        rows);
            });
    }}};

// Fills in a deadline when none was given, applies the options, adds the task, and then reports
// from a copy read back out of the plan.
const CliRegistrar registerAddTask{CliCommand{
    .name = QStringLiteral("add-task"),
    .synopsis = QStringLiteral("add-task PLAN --name TEXT [--category ID] [--estimate H] [--deadline D] [--priority "
                               "0-2] [--status 0-2] [--description TEXT]"),
    .summary = QStringLiteral("Add a task as the last one of its category."),
    .plan = CliCommand::ChangesPlan,
    .options = kTaskOptions,
    .run = [](CliContext &cx) {
        RequireName(cx, "add-task");
        const int category = cx.intValue(kCategoryOpt, 0, INT_MAX);
        // Starts with empty texts and zeros, which stay in place for whatever the options do not
        // set.
        Task task(QString(), QString(), 0.0, 0.0);
        // Without a deadline the task gets the one the program's new task dialog proposes.
        const bool defaultDeadline = !cx.has(QStringLiteral("--deadline"));
        // The sum still carries the time of day, and DatePart drops it: noon on day 100 is 100.5,
        // a period of 7 makes it 107.5, and the deadline becomes day 107.
        if (defaultDeadline)
            task.setDate(DatePart(Now().value() + OptionsSettings::GetDeadlinePeriod()));
        // Does not undo the default deadline, since that was set only when --deadline is absent.
        ApplyTaskOptions(cx, task);
        // Gives the task its place and its ID; task.id() is used only from here on.
        cx.plan().AddTask(category, task);
        Task stored;
        // Read back because the plan may keep something other than what it was given, such as a
        // rounded estimate. task still holds the values as typed, which is what the comparison in
        // ReportStoredEstimate needs.
        cx.plan().GetTask(task.id(), stored);
        QString text = QStringLiteral("Added task %1").arg(task.id());
        // The stored day, since "friday" or "+3" leave it to the reader to work out.
        text += QStringLiteral(", due %1").arg(CliFormat::Date(stored.GetDeadline()));
        if (defaultDeadline)
            text += QStringLiteral(" (the default deadline)");
        QJsonObject json{{QStringLiteral("id"), task.id()},
                         {QStringLiteral("deadline"), CliFormat::Date(stored.GetDeadline())}};
        ReportStoredEstimate(cx, task, stored, json, text);
        cx.output(json, text);
    }}};

// The order is: read the record, apply the options, update under the plan's rules, move if asked,
// read back. The report at the end compares the record as given with the one the plan kept.
const CliRegistrar registerUpdateTask{CliCommand{
    .name = QStringLiteral("update-task"),
    .synopsis = QStringLiteral("update-task PLAN ID [--name TEXT] [--category ID] [--estimate H] [--deadline D] "
                               "[--priority 0-2] [--status 0-2] [--description TEXT] [--complete-category]"),
    .summary = QStringLiteral("Change a task; a recurring task that becomes completed gets its next instance first, "
                              "and with --complete-category a category left without open tasks is completed too."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = kUpdateTaskOptions,
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        RefuseEmptyName(cx, "update-task");
        const int id = cx.positionalInt(0, "task ID");
        Task stored;
        // The changes start from the stored record, so fields without an option are written back
        // as they were.
        plan.GetTask(id, stored);
        Task task = stored;
        ApplyTaskOptions(cx, task);
        // The program asks whether the whole category is done now; here the option answers.
        const bool completeCategory = cx.has(kCompleteCategoryOpt);
        // Goes through PlanRules instead of straight to the plan, because completing a task has
        // consequences: the next instance of a recurring task and perhaps a finished category. The
        // callback stands in for the question to the user, and its answer does not ask to be
        // remembered.
        PlanRules(plan).UpdateTask(task, [completeCategory](const Category &) {
            return PlanRules::CategoryAnswer{.complete = completeCategory, .doNotAskAgain = false};
        });
        // Comes after the update, so a task being completed is still in its old category when the
        // rules look at it.
        if (cx.has(kCategoryOpt)) {
            const int category = cx.intValue(kCategoryOpt, 0, INT_MAX);
            // Moving puts a task at the end of the target, so naming the category it is already in
            // would change its position. The comparison leaves it where it is.
            if (category != plan.GetTaskCategoryId(id))
                plan.MoveTasks({id}, category);
        }
        Task after;
        // Read after the update and the move, so the estimate reported is the one now in the plan.
        plan.GetTask(id, after);
        QString text = QStringLiteral("Updated task %1").arg(id);
        QJsonObject json{{QStringLiteral("id"), id}};
        ReportStoredEstimate(cx, task, after, json, text);
        cx.output(json, text);
    }}};

const CliRegistrar registerDeleteTask{
    CliCommand{.name = QStringLiteral("delete-task"),
               .synopsis = QStringLiteral("delete-task PLAN ID"),
               .summary = QStringLiteral("Delete a task and its recurrence (its plan entries stay)."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {},
               .run = [](CliContext &cx) {
                   const int id = cx.positionalInt(0, "task ID");
                   cx.plan().DeleteTask(id);
                   cx.output(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Deleted task %1").arg(id));
               }}};

// Hands the IDs to the plan in a single call instead of moving them one by one.
const CliRegistrar registerMoveTasks{
    CliCommand{.name = QStringLiteral("move-tasks"),
               .synopsis = QStringLiteral("move-tasks PLAN ID[,ID...] --to CATEGORY"),
               .summary = QStringLiteral("Move tasks to the end of a category (0: the top level)."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {CliOption{QStringLiteral("--to"), true, QStringLiteral("CATEGORY")}},
               .run = [](CliContext &cx) {
                   if (!cx.has(QStringLiteral("--to")))
                       throw CliUsageError(QStringLiteral("move-tasks: --to is required"));
                   // The IDs are one argument, separated by commas: "4,7,9" gives a list of three.
                   // A list with spaces would arrive as several arguments, and the command takes
                   // one.
                   const QList<int> ids = cx.positionalIdList(0, "task IDs");
                   const int to = cx.intValue(QStringLiteral("--to"), 0, INT_MAX);
                   cx.plan().MoveTasks(ids, to);
                   // Repeats the list as it was parsed, in the order given, so a script can see
                   // which IDs its argument was read as.
                   QJsonArray moved;
                   for (int id : ids)
                       moved.append(id);
                   cx.output(QJsonObject{{QStringLiteral("moved"), moved}},
                             QStringLiteral("Moved %1 task(s) to %2").arg(ids.size()).arg(to));
               }}};

const CliRegistrar registerSplitTask{
    CliCommand{.name = QStringLiteral("split-task"),
               .synopsis = QStringLiteral("split-task PLAN ID"),
               .summary = QStringLiteral("Turn a task into a category of its own name that holds it."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {},
               .run = [](CliContext &cx) {
                   // What comes back is the ID of the new category, not of the task, and the
                   // output names it categoryId for that reason.
                   const int category = cx.plan().SplitTask(cx.positionalInt(0, "task ID"));
                   cx.output(QJsonObject{{QStringLiteral("categoryId"), category}},
                             QStringLiteral("Created category %1").arg(category));
               }}};

// Either one task or a whole branch, with a separate call to the plan and a separate key in the
// JSON, so a script can tell which was done.
const CliRegistrar registerRebase{CliCommand{
    .name = QStringLiteral("rebase"),
    .synopsis = QStringLiteral("rebase PLAN --task ID | --category ID"),
    .summary = QStringLiteral("Record the current estimates as the baseline of a task or of every task of a branch."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--task"), true, QStringLiteral("ID")},
                CliOption{kCategoryOpt, true, QStringLiteral("ID")}},
    .run = [](CliContext &cx) {
        const bool byTask = cx.has(QStringLiteral("--task"));
        // The two flags are equal when both options are given or neither is, so this one
        // comparison refuses both cases and leaves exactly one.
        if (byTask == cx.has(kCategoryOpt))
            throw CliUsageError(QStringLiteral("rebase: give either --task or --category"));
        if (byTask) {
            // The range holds back no number at all, unlike that of the category below, which
            // starts at 0.
            const int id = cx.intValue(QStringLiteral("--task"), INT_MIN, INT_MAX);
            cx.plan().RebaseEstimate(id);
            cx.output(QJsonObject{{QStringLiteral("task"), id}}, QStringLiteral("Rebased task %1").arg(id));
        } else {
            const int id = cx.intValue(kCategoryOpt, 0, INT_MAX);
            cx.plan().RebaseEstimates(id);
            cx.output(QJsonObject{{QStringLiteral("category"), id}},
                      QStringLiteral("Rebased the tasks of category %1").arg(id));
        }
    }}};

// Changes the deadlines first and then lists the tasks again, so the output comes from the plan
// and not from a calculation made here.
const CliRegistrar registerArrange{CliCommand{
    .name = QStringLiteral("arrange"),
    .synopsis = QStringLiteral("arrange PLAN --start D --hours H [--category ID] [--filter 0-4]"),
    .summary =
        QStringLiteral("Give the open tasks of a branch deadlines from their remaining hours and the hours per day."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--start"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--hours"), true, QStringLiteral("H")},
                CliOption{kCategoryOpt, true, QStringLiteral("ID")},
                CliOption{QStringLiteral("--filter"), true, QStringLiteral("0-4")}},
    .run = [](CliContext &cx) {
        // Neither value has a default, since both the first day and the hours per day decide every
        // date that results.
        if (!cx.has(QStringLiteral("--start")) || !cx.has(QStringLiteral("--hours")))
            throw CliUsageError(QStringLiteral("arrange: --start and --hours are required"));
        const double start = cx.dateValue(QStringLiteral("--start"));
        const double hours = cx.hoursValue(QStringLiteral("--hours"));
        // Written as a negated comparison so that a value that is not a number is refused as well:
        // comparing it with 0 is false either way, and "hours <= 0.0" would let it pass.
        if (!(hours > 0.0))
            throw CliUsageError(QStringLiteral("arrange: --hours must be more than 0"));
        const int category = cx.intValue(kCategoryOpt, 0, INT_MAX);
        const int filter = cx.intValue(QStringLiteral("--filter"), 0, 4);
        DataManager &plan = cx.plan();
        plan.ArrangeDeadlines(category, filter, start, hours);
        QList<Task> tasks;
        // Uses the same category and filter as the change. The date filter is left wide open, or a
        // task could drop out of the list because of the deadline it has just been given. The two
        // true arguments take in subcategories and low priorities, as the tasks command does by
        // default.
        plan.ListTasks(category, TaskFilter(filter, TaskFilter::AllDates), true, true, tasks);
        QJsonArray json;
        QList<QStringList> rows;
        for (const Task &t : tasks) {
            json.append(QJsonObject{{QStringLiteral("id"), t.id()},
                                    {QStringLiteral("deadline"), CliFormat::Date(t.GetDeadline())}});
            rows.append({QString::number(t.id()), t.name(), CliFormat::Date(t.GetDeadline())});
        }
        cx.output(json,
                  CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Deadline")}, rows));
    }}};

// Reads the plan without changing it. The text it prints is what the paste command takes from a
// file.
const CliRegistrar registerCopy{CliCommand{
    .name = QStringLiteral("copy"),
    .synopsis = QStringLiteral("copy PLAN --tasks ID[,ID...] | --category ID"),
    .summary = QStringLiteral("Print the clipboard text of tasks, or of a category branch with its plan entries."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{QStringLiteral("--tasks"), true, QStringLiteral("ID[,ID...]")},
                CliOption{kCategoryOpt, true, QStringLiteral("ID")}},
    .run = [](CliContext &cx) {
        const bool tasks = cx.has(QStringLiteral("--tasks"));
        // Equal flags mean both or neither, and both are refused, as in rebase.
        if (tasks == cx.has(kCategoryOpt))
            throw CliUsageError(QStringLiteral("copy: give either --tasks or --category"));
        // Only the option that was given is parsed, since the conditional operator evaluates one
        // side.
        const QString text = tasks ? cx.plan().CopyTasks(cx.idList(QStringLiteral("--tasks")))
                                   : cx.plan().CopyCategory(cx.intValue(kCategoryOpt, 0, INT_MAX));
        // The same text goes out in both forms; the JSON merely wraps it under one key.
        cx.output(QJsonObject{{QStringLiteral("text"), text}}, text);
    }}};

// Paste gives no count back here, so the command works out what was added from the ID counters
// before and after the call.
const CliRegistrar registerPaste{
    CliCommand{.name = QStringLiteral("paste"),
               .synopsis = QStringLiteral("paste PLAN --text-file FILE [--category ID] [--with-entries]"),
               .summary = QStringLiteral("Paste copied tasks or categories into a category, with new IDs."),
               .plan = CliCommand::ChangesPlan,
               .options = {CliOption{QStringLiteral("--text-file"), true, QStringLiteral("FILE")},
                           CliOption{kCategoryOpt, true, QStringLiteral("ID")},
                           CliOption{QStringLiteral("--with-entries"), false, QString()}},
               .run = [](CliContext &cx) {
                   if (!cx.has(QStringLiteral("--text-file")))
                       throw CliUsageError(QStringLiteral("paste: --text-file is required"));
                   // Read before the plan is touched, so the text is in hand when the pasting
                   // begins.
                   const QString text = File::ReadAllText(cx.value(QStringLiteral("--text-file")));
                   const int category = cx.intValue(kCategoryOpt, 0, INT_MAX);
                   // Pasted items get new IDs, so the growth of a counter is the number of items:
                   // 40 before and 43 after means three tasks. Both counters have to be read
                   // before Paste, and nothing else may hand out IDs in between.
                   const int lastTask = XmlDataElements::Counter(IdKind::Task);
                   const int lastCategory = XmlDataElements::Counter(IdKind::Category);
                   cx.plan().Paste(category, text, cx.has(QStringLiteral("--with-entries")));
                   // The difference covers subcategories and their tasks too, since each of them
                   // takes an ID of its own kind.
                   const int tasks = XmlDataElements::Counter(IdKind::Task) - lastTask;
                   const int categories = XmlDataElements::Counter(IdKind::Category) - lastCategory;
                   // The ending completes the word: 1 gives "category", while 0 and 2 give
                   // "categories".
                   cx.output(QJsonObject{{QStringLiteral("tasks"), tasks}, {QStringLiteral("categories"), categories}},
                             QStringLiteral("Pasted %1 task(s) and %2 categor%3")
                                 .arg(tasks)
                                 .arg(categories)
                                 .arg(categories == 1 ? "y" : "ies"));
               }}};

} // namespace
