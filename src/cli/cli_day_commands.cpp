// The daily plan: days, plan entries, the commands that fill days, holidays and the calendar span.

#include "cli/cli_command.h"
#include "cli/cli_plan_session.h"
#include "cli/cli_targets.h"

#include "foundation/date_value.h"
#include "model/plan_rules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <climits>

namespace {

// Registers the command-line commands that read and change the days of a plan. Each command is a
// namespace-scope CliRegistrar holding a description and a run lambda; the lambda takes its
// arguments from the CliContext, works on the plan through cx.plan() and hands cx.output() the
// same result twice, as JSON and as text. Days and times of day are doubles in which 1.0 is one
// day. The option names stand first because the objects of one file are initialized in order of
// declaration, and the registrars below read these strings while they are being built.
const QString kTaskOpt = QStringLiteral("--task");
const QString kStartOpt = QStringLiteral("--start");
const QString kEndOpt = QStringLiteral("--end");
const QString kFixedOpt = QStringLiteral("--fixed");
const QString kDailyOpt = QStringLiteral("--daily");
const QString kCompletedOpt = QStringLiteral("--completed");
const QString kDescriptionOpt = QStringLiteral("--description");

// The JSON form of a plan entry, shared by the day and schedule commands so that both give the
// same keys. Times go out as formatted text, not as the stored day fractions.
QJsonObject EntryJson(const PlanEntry &e)
{
    // The daily mark is a number in the entry, so it is compared with 0 to come out as a JSON
    // boolean. The description is copied before its line ends are changed from CR LF to LF, since
    // replace() works in place and the entry is const.
    return QJsonObject{{QStringLiteral("id"), e.id()},
                       {QStringLiteral("taskId"), e.taskId()},
                       {QStringLiteral("name"), e.name()},
                       {QStringLiteral("start"), CliFormat::Time(e.start())},
                       {QStringLiteral("end"), CliFormat::Time(e.end())},
                       {QStringLiteral("fixed"), e.isFixed()},
                       {QStringLiteral("dailyRecurring"), e.dailyRecurring() != 0},
                       {QStringLiteral("completed"), e.isCompleted()},
                       {QStringLiteral("description"),
                        QString(e.description()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))}};
}

// Text for a yes/no table column: an unset flag leaves the cell blank, so the set ones stand out.
QString Flag(bool on)
{
    return on ? QStringLiteral("yes") : QString();
}

// Runs an operation that adds entries to a day and reports how many it added.
void ReportEntriesAdded(CliContext &cx, double day, const std::function<void()> &operation)
{
    // The count is the size of the day after the operation less its size before, so the day passed
    // in has to be the one the operation writes to. With 2 entries before and 5 after it reports
    // 3. It is a net figure: an operation that also removed entries would report fewer than it
    // added.
    QList<PlanEntry> before;
    cx.plan().GetDayEntries(day, before);
    operation();
    QList<PlanEntry> after;
    cx.plan().GetDayEntries(day, after);
    const int added = int(after.size() - before.size());
    // The plural is made by completing "entr": 1 gives "Added 1 plan entry", 0 or 3 gives
    // "entries".
    cx.output(
        QJsonObject{{QStringLiteral("added"), added}},
        QStringLiteral("Added %1 plan entr%2 to %3").arg(added).arg(added == 1 ? "y" : "ies", CliFormat::Date(day)));
}

// Every entry is put out twice, as a JSON object and as a table row, in the order GetDayEntries
// returns them. The row has no room for the task ID and the description; those are in the JSON
// alone.
const CliRegistrar registerDay{CliCommand{
    .name = QStringLiteral("day"),
    .synopsis = QStringLiteral("day PLAN D"),
    .summary = QStringLiteral("List the plan entries of a day in their stored order."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {},
    .run =
        [](CliContext &cx) {
            // Index 0 is D: PLAN is not counted among the positionals, which is why the command
            // declares one and not two.
            const double day = cx.positionalDate(0, "day");
            QList<PlanEntry> entries;
            cx.plan().GetDayEntries(day, entries);
            QJsonArray json;
            QList<QStringList> rows;
            for (const PlanEntry &e : entries) {
                json.append(EntryJson(e));
                rows.append({QString::number(e.id()), CliFormat::Time(e.start()), CliFormat::Time(e.end()), e.name(),
                             Flag(e.isFixed()), Flag(e.dailyRecurring() != 0), Flag(e.isCompleted())});
            }
            cx.output(json, CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Start"), QStringLiteral("End"),
                                              QStringLiteral("Task"), QStringLiteral("Fixed"), QStringLiteral("Daily"),
                                              QStringLiteral("Completed")},
                                             rows));
        },
    // Only the day asked for: the entries of every other day are not read.
    .part = [](const CliContext &cx) { return CliPlanParts::WithDay(cx.positionalDate(0, "day")); }}};

// Here --fixed and --daily are bare switches whose presence means yes, unlike in update-entry,
// where they take 0 or 1.
const CliRegistrar registerAddEntry{CliCommand{
    .name = QStringLiteral("add-entry"),
    .synopsis =
        QStringLiteral("add-entry PLAN D --task ID --start HH:MM --end HH:MM [--fixed] [--daily] [--description TEXT]"),
    .summary =
        QStringLiteral("Add a plan entry to a day; unless simultaneous entries are allowed, overlaps are resolved."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{kTaskOpt, true, QStringLiteral("ID")}, CliOption{kStartOpt, true, QStringLiteral("HH:MM")},
                CliOption{kEndOpt, true, QStringLiteral("HH:MM")}, CliOption{kFixedOpt, false, QString()},
                CliOption{kDailyOpt, false, QString()}, CliOption{kDescriptionOpt, true, QStringLiteral("TEXT")}},
    .run = [](CliContext &cx) {
        const double day = cx.positionalDate(0, "day");
        // The three options are declared like the optional ones, so their absence is caught here,
        // before the plan is used. The error names the first one missing: with neither --start nor
        // --end given it names --start.
        for (const QString &required : {kTaskOpt, kStartOpt, kEndOpt})
            if (!cx.has(required))
                throw CliUsageError(QStringLiteral("add-entry: %1 is required").arg(required));
        DataManager &plan = cx.plan();
        // The whole int range is let through; whether the number belongs to a task is left to the
        // lookup below.
        const int taskId = cx.intValue(kTaskOpt, INT_MIN, INT_MAX);
        Task task;
        // The task is read for its name, which the entry keeps as its own copy beside the task ID.
        plan.GetTask(taskId, task);
        PlanEntry entry(taskId, cx.timeValue(kStartOpt), cx.timeValue(kEndOpt), cx.value(kDescriptionOpt), task.name(),
                        cx.has(kFixedOpt) ? 1 : 0, cx.has(kDailyOpt) ? 1 : 0);
        // The entry is built without an ID, and the ID reported below is read from the same object
        // after this call, so the output has to come after it.
        plan.AddEntry(day, entry, true);
        cx.output(QJsonObject{{QStringLiteral("id"), entry.id()}},
                  QStringLiteral("Added plan entry %1").arg(entry.id()));
    }}};

// The switches take a value here because an update must be able to clear a flag as well as set it,
// and an option left out has to mean "leave as it is", not "no".
const CliRegistrar registerUpdateEntry{CliCommand{
    .name = QStringLiteral("update-entry"),
    .synopsis = QStringLiteral("update-entry PLAN ID [--task ID] [--start HH:MM] [--end HH:MM] [--fixed 0|1] [--daily "
                               "0|1] [--completed 0|1] [--description TEXT]"),
    .summary = QStringLiteral(
        "Change a plan entry; completing the entry of a recurring task creates the task's next instance first."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{kTaskOpt, true, QStringLiteral("ID")}, CliOption{kStartOpt, true, QStringLiteral("HH:MM")},
                CliOption{kEndOpt, true, QStringLiteral("HH:MM")}, CliOption{kFixedOpt, true, QStringLiteral("0|1")},
                CliOption{kDailyOpt, true, QStringLiteral("0|1")},
                CliOption{kCompletedOpt, true, QStringLiteral("0|1")},
                CliOption{kDescriptionOpt, true, QStringLiteral("TEXT")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const int id = cx.positionalInt(0, "plan entry ID");
        PlanEntry stored;
        // The stored entry is the starting point, so a field whose option is not given is written
        // back with the value it had.
        plan.GetEntry(id, stored);
        PlanEntry entry = stored;
        if (cx.has(kTaskOpt)) {
            const int taskId = cx.intValue(kTaskOpt, INT_MIN, INT_MAX);
            Task task;
            plan.GetTask(taskId, task);
            // The ID, the task and the name are set together, because the entry holds all three;
            // changing just the ID would leave it showing the former task's name.
            entry.setTaskId(taskId);
            entry.setTask(task);
            entry.setName(task.name());
        }
        // A new start moves the entry keeping its length; a new end then sets the length.
        if (cx.has(kStartOpt))
            entry.setStart(cx.timeValue(kStartOpt));
        // The end has to be applied after the start. Take an entry from 09:00 to 10:00 with
        // --start 13:00 --end 15:30: the start moves it to 13:00-14:00, then the end makes it
        // 13:00-15:30. The other way round, the end would first stretch it to 09:00-15:30 and the
        // start would then carry that length along to 19:30.
        if (cx.has(kEndOpt))
            entry.setEnd(cx.timeValue(kEndOpt));
        if (cx.has(kFixedOpt))
            entry.setFixedTime(cx.boolValue(kFixedOpt) ? 1 : 0);
        if (cx.has(kDailyOpt))
            entry.setDailyRecurring(cx.boolValue(kDailyOpt) ? 1 : 0);
        // Completion is just noted on the copy here; what follows from it for a recurring task is
        // left to the call that saves the entry.
        if (cx.has(kCompletedOpt))
            entry.setCompleted(cx.boolValue(kCompletedOpt));
        if (cx.has(kDescriptionOpt))
            entry.setDescription(cx.value(kDescriptionOpt));

        // The save goes through PlanRules and not straight to the DataManager as in the
        // neighbouring commands, since completing an entry can involve more than the entry itself.
        // Every option has been read by now, so the changes go in together.
        PlanRules(plan).UpdateEntry(entry);
        cx.output(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Updated plan entry %1").arg(id));
    }}};

// Takes one argument that may hold several IDs separated by commas, and treats them as one
// request.
const CliRegistrar registerDeleteEntry{CliCommand{
    .name = QStringLiteral("delete-entry"),
    .synopsis = QStringLiteral("delete-entry PLAN ID[,ID...]"),
    .summary = QStringLiteral("Delete plan entries; a task left without entries becomes New."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        const QList<int> ids = cx.positionalIdList(0, "plan entry IDs");
        // The whole list is checked before the first deletion. With 4,5,99 and no entry 99, the
        // command stops here and entries 4 and 5 stay in the plan.
        for (int id : ids)
            CliTargets::RequireEntry(cx.plan(), id);
        cx.plan().DeleteEntries(ids);
        QJsonArray json;
        for (int id : ids)
            json.append(id);
        // The IDs and the count are those of the request; DeleteEntries is not asked what it did.
        cx.output(QJsonObject{{QStringLiteral("deleted"), json}},
                  QStringLiteral("Deleted %1 plan entr%2").arg(ids.size()).arg(ids.size() == 1 ? "y" : "ies"));
    }}};

// The IDs go to MoveEntries as one list, since the entries are placed one after another and the
// start of one depends on those before it.
const CliRegistrar registerMoveEntries{
    CliCommand{.name = QStringLiteral("move-entries"),
               .synopsis = QStringLiteral("move-entries PLAN ID[,ID...] --to D [--reference ID]"),
               .summary = QStringLiteral("Move plan entries to a day, one after another from the suggested start."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {CliOption{QStringLiteral("--to"), true, QStringLiteral("D")},
                           CliOption{QStringLiteral("--reference"), true, QStringLiteral("ID")}},
               .run = [](CliContext &cx) {
                   const QList<int> ids = cx.positionalIdList(0, "plan entry IDs");
                   if (!cx.has(QStringLiteral("--to")))
                       throw CliUsageError(QStringLiteral("move-entries: --to is required"));
                   const double day = cx.dateValue(QStringLiteral("--to"));
                   // 0 stands for "no reference", which is also the value when the option is left
                   // out, so --reference 0 and no --reference come to the same and neither is
                   // looked up.
                   const int reference = cx.intValue(QStringLiteral("--reference"), INT_MIN, INT_MAX, 0);
                   if (reference != 0)
                       CliTargets::RequireEntry(cx.plan(), reference);
                   cx.plan().MoveEntries(ids, day, reference);
                   cx.output(QJsonObject{{QStringLiteral("moved"), int(ids.size())}},
                             QStringLiteral("Moved %1 plan entr%2 to %3")
                                 .arg(ids.size())
                                 .arg(ids.size() == 1 ? "y" : "ies", CliFormat::Date(day)));
               }}};

// Works in three steps: sort the given tasks into those to plan and those to skip, let
// ScheduleTasks fill the day, then compare the day before and after to tell what was added and
// what was moved. ScheduleTasks is not asked for a report, so the comparison is the source of both
// lists.
const CliRegistrar registerSchedule{CliCommand{
    .name = QStringLiteral("schedule"),
    .synopsis = QStringLiteral("schedule PLAN D --start HH:MM --tasks ID[,ID...] [--min H] [--max H]"),
    .summary =
        QStringLiteral("Plan tasks one after another on a day, each for its remaining hours within min and max."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{kStartOpt, true, QStringLiteral("HH:MM")},
                CliOption{QStringLiteral("--tasks"), true, QStringLiteral("ID[,ID...]")},
                CliOption{QStringLiteral("--min"), true, QStringLiteral("H")},
                CliOption{QStringLiteral("--max"), true, QStringLiteral("H")}},
    .run = [](CliContext &cx) {
        const double day = cx.positionalDate(0, "day");
        if (!cx.has(kStartOpt) || !cx.has(QStringLiteral("--tasks")))
            throw CliUsageError(QStringLiteral("schedule: --start and --tasks are required"));
        const QList<int> tasks = cx.idList(QStringLiteral("--tasks"));
        // Left out, the limits are 0 and 24 hours, so a task gets its remaining hours up to a full
        // day.
        const double minHours = cx.hoursValue(QStringLiteral("--min"), 0.0);
        const double maxHours = cx.hoursValue(QStringLiteral("--max"), 24.0);
        // Equal limits are accepted: --min 2 --max 2 asks for two hours for each task, whatever it
        // has left.
        if (maxHours < minHours)
            throw CliUsageError(QStringLiteral("schedule: --min %1 is more than --max %2")
                                    .arg(cx.value(QStringLiteral("--min")), cx.value(QStringLiteral("--max"))));
        DataManager &plan = cx.plan();
        // A task with nothing left to do would get an entry of no length: it is left out, and said.
        QList<int> planned;
        QJsonArray skipped;
        QStringList report;
        // The order of the IDs on the command line is kept in both lists, and for the planned ones
        // it is the order handed to ScheduleTasks.
        for (int id : tasks) {
            Task task;
            plan.GetTaskWithHours(id, task);
            // Both conditions are needed. A task with 0 hours left is skipped under the default
            // minimum of 0, but with --min 1 it is planned, because the minimum gives its entry a
            // length. A task with half an hour left is planned either way.
            if (task.remainingHours() <= 0.0 && minHours <= 0.0) {
                skipped.append(id);
                // The name is filled in last, so a percent sign and digit inside a task name is
                // not taken for a placeholder.
                report.append(QStringLiteral("skipped task %1 \"%2\": no hours remaining").arg(id).arg(task.name()));
            } else {
                planned.append(id);
            }
        }
        // What was on the day before, to say which entries the fitting moved.
        QList<PlanEntry> before;
        // This reading has to come before ScheduleTasks, which may shift entries already on the
        // day.
        plan.GetDayEntries(day, before);
        // Keyed by entry ID, as that is what ties an entry to its earlier self once its times have
        // changed.
        QHash<int, PlanEntry> was;
        for (const PlanEntry &e : before)
            was.insert(e.id(), e);
        // With every task skipped there is nothing to schedule, and the context is told that this
        // plan-changing command changed nothing. The comparison below still runs, finds the day
        // equal to itself and leaves both lists empty.
        if (!planned.isEmpty())
            plan.ScheduleTasks(day, cx.timeValue(kStartOpt), planned, minHours, maxHours);
        else
            cx.setUnchanged();
        QList<PlanEntry> after;
        plan.GetDayEntries(day, after);
        QJsonArray added;
        QJsonArray moved;
        QStringList addedText;
        QStringList movedText;
        // The return type is spelled out so that a finished QString comes back. With Qt's string
        // builder switched on, the sum would otherwise be an expression that refers to temporaries
        // already gone.
        auto span = [](const PlanEntry &e) -> QString {
            return CliFormat::Time(e.start()) + u'-' + CliFormat::Time(e.end());
        };
        for (const PlanEntry &e : after) {
            // An ID not there before is an added entry; a known ID with another start or end is a
            // moved one; an entry with the same times is not mentioned. Say entry 7 stood at
            // 09:00-10:00 and the new entry 12 takes that place, pushing 7 to 10:00-11:00: 12 is
            // listed as added and 7 as moved. Times are compared as formatted text, so a tiny
            // rounding difference between two doubles that print alike does not count as a move.
            const auto it = was.constFind(e.id());
            if (it == was.constEnd()) {
                added.append(EntryJson(e));
                addedText.append(QStringLiteral("%1 %2").arg(e.name(), span(e)));
            } else if (CliFormat::Time(it->start()) != CliFormat::Time(e.start()) ||
                       CliFormat::Time(it->end()) != CliFormat::Time(e.end())) {
                // The JSON gives the old times as fromStart and fromEnd beside the new ones, so a
                // reader need not have listed the day beforehand.
                moved.append(QJsonObject{{QStringLiteral("id"), e.id()},
                                         {QStringLiteral("taskId"), e.taskId()},
                                         {QStringLiteral("name"), e.name()},
                                         {QStringLiteral("fromStart"), CliFormat::Time(it->start())},
                                         {QStringLiteral("fromEnd"), CliFormat::Time(it->end())},
                                         {QStringLiteral("start"), CliFormat::Time(e.start())},
                                         {QStringLiteral("end"), CliFormat::Time(e.end())}});
                // The name and both spans are filled in by one arg() call, which replaces its
                // placeholders in a single pass; a name containing "%3" therefore stays as
                // written.
                movedText.append(QStringLiteral("moved entry %1 \"%2\" from %3 to %4")
                                     .arg(e.id())
                                     .arg(e.name(), span(*it), span(e)));
            }
        }
        // The text grows in parts, and an empty part leaves no stray separator. Added entries
        // follow a colon and are joined by commas; moves and skips follow semicolons. One of each
        // reads: Scheduled 1 task(s) on the day: Write 09:00-10:00; moved entry 7 "Read" from
        // 09:00-10:00 to 10:00-11:00; skipped task 5 "Old": no hours remaining.
        QString text = QStringLiteral("Scheduled %1 task(s) on %2").arg(planned.size()).arg(CliFormat::Date(day));
        if (!addedText.isEmpty())
            text += QStringLiteral(": ") + addedText.join(QStringLiteral(", "));
        // Moves are put before skips, although the skips were collected first.
        report = movedText + report;
        if (!report.isEmpty())
            text += QStringLiteral("; ") + report.join(QStringLiteral("; "));
        // "scheduled" counts the tasks handed to ScheduleTasks, while "entries" lists what was
        // found new on the day; the two are reached independently.
        cx.output(QJsonObject{{QStringLiteral("scheduled"), int(planned.size())},
                              {QStringLiteral("entries"), added},
                              {QStringLiteral("moved"), moved},
                              {QStringLiteral("skipped"), skipped}},
                  text);
    }}};

// Asks for the suggestion without planning anything, so the plan is opened for reading.
const CliRegistrar registerSuggestStart{
    CliCommand{.name = QStringLiteral("suggest-start"),
               .synopsis = QStringLiteral("suggest-start PLAN D [--reference ID] [--hours H]"),
               .summary = QStringLiteral("The start the daily plan suggests for new work of that length on a day."),
               .plan = CliCommand::ReadsPlan,
               .positionals = 1,
               .options = {CliOption{QStringLiteral("--reference"), true, QStringLiteral("ID")},
                           CliOption{QStringLiteral("--hours"), true, QStringLiteral("H")}},
               .run = [](CliContext &cx) {
                   const double day = cx.positionalDate(0, "day");
                   const int reference = cx.intValue(QStringLiteral("--reference"), INT_MIN, INT_MAX, 0);
                   // As in move-entries, 0 means no reference and is not looked up; another number
                   // must belong to an entry.
                   if (reference != 0)
                       CliTargets::RequireEntry(cx.plan(), reference);
                   const double hours = cx.hoursValue(QStringLiteral("--hours"), 0.0);
                   // The length is passed as a fraction of a day: 1.5 hours become 0.0625. Without
                   // --hours it is 0.
                   const double start = cx.plan().SuggestStart(day, reference, hours / 24.0);
                   cx.output(QJsonObject{{QStringLiteral("start"), CliFormat::Time(start)}}, CliFormat::Time(start));
               }}};

// Takes no day, since both days follow from the current date, and so declares no positionals.
const CliRegistrar registerRescheduleTomorrow{CliCommand{
    .name = QStringLiteral("reschedule-tomorrow"),
    .synopsis = QStringLiteral("reschedule-tomorrow PLAN"),
    .summary = QStringLiteral("Copy today's incomplete plan entries to tomorrow, from the workday beginning on."),
    .plan = CliCommand::ChangesPlan,
    .options = {},
    .run = [](CliContext &cx) {
        // Adding 1.0 to today's value gives tomorrow. RescheduleTomorrow takes no day, so the day
        // counted here has to match the one it fills by itself.
        ReportEntriesAdded(cx, Today().value() + 1.0, [&] { cx.plan().RescheduleTomorrow(); });
    }}};

const CliRegistrar registerInsertRecurring{
    CliCommand{.name = QStringLiteral("insert-recurring"),
               .synopsis = QStringLiteral("insert-recurring PLAN D"),
               .summary = QStringLiteral("Add the recurring tasks that occur on a day and are not planned there yet."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {},
               .run = [](CliContext &cx) {
                   const double day = cx.positionalDate(0, "day");
                   // The same day goes to the count and to the operation. If the day's recurring
                   // tasks are already planned, nothing is added and the report says 0.
                   ReportEntriesAdded(cx, day, [&] { cx.plan().InsertRecurring(day); });
               }}};

// One command both sets and removes the mark, so running it twice brings the day back to what it
// was.
const CliRegistrar registerToggleHoliday{CliCommand{
    .name = QStringLiteral("toggle-holiday"),
    .synopsis = QStringLiteral("toggle-holiday PLAN D"),
    .summary = QStringLiteral("Mark a day as a holiday (a worked day for a weekend), or remove the mark."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const double day = cx.positionalDate(0, "day");
        plan.ToggleHoliday(day);
        // Asked after the toggle, so the answer is the new state. An unmarked Wednesday becomes a
        // day off, an unmarked Saturday a working day, and the text says which.
        const bool off = plan.IsDayOff(day);
        cx.output(QJsonObject{{QStringLiteral("dayOff"), off}},
                  QStringLiteral("%1 is now a %2")
                      .arg(CliFormat::Date(day), off ? QStringLiteral("day off") : QStringLiteral("working day")));
    }}};

const CliRegistrar registerHolidays{CliCommand{
    .name = QStringLiteral("holidays"),
    .synopsis = QStringLiteral("holidays PLAN"),
    .summary = QStringLiteral("List the marked days, each with what the mark makes of it: a working day made a "
                              "holiday, or a day off (a weekend day) made a working day."),
    .plan = CliCommand::ReadsPlan,
    .options = {},
    .run = [](CliContext &cx) {
        QList<double> days;
        cx.plan().GetHolidays(days);
        QJsonArray json;
        QList<QStringList> rows;
        // The list holds marks, not days off: a marked Saturday is in it although it is a working
        // day. The JSON carries just the dates; the kind of day is worked out for the table.
        for (double d : days) {
            json.append(CliFormat::Date(d));
            // A mark turns the day's kind around: a weekend day becomes a working day, any other
            // day a holiday.
            const bool off = cx.plan().IsDayOff(d);
            // IsDayOff already takes the mark into account, so its answer is the day's kind after
            // turning. Yes means the day was a working day before the mark, and no means it was a
            // weekend day. The weekday is written in full so that this can be seen in the table.
            rows.append({CliFormat::Date(d), DateValue(d).toQDate().toString(QStringLiteral("dddd")),
                         off ? QStringLiteral("holiday (a working day made a day off)")
                             : QStringLiteral("worked (a day off made a working day)")});
        }
        // Without marks the text is a sentence in place of a bare table heading, while the JSON
        // stays an array, an empty one, so a script can read it the same way in both cases.
        cx.output(json, rows.isEmpty() ? QStringLiteral("No marked days")
                                       : CliFormat::Table({QStringLiteral("Day"), QStringLiteral("Weekday"),
                                                           QStringLiteral("Marked as")},
                                                          rows));
    }}};

const CliRegistrar registerDayOff{CliCommand{
    .name = QStringLiteral("day-off"),
    .synopsis = QStringLiteral("day-off PLAN D"),
    .summary = QStringLiteral("Whether a day is a day off."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        const double day = cx.positionalDate(0, "day");
        // The answer covers weekends as well as marks, so a weekend day marked as worked is
        // reported as a working day.
        const bool off = cx.plan().IsDayOff(day);
        cx.output(QJsonObject{{QStringLiteral("dayOff"), off}},
                  QStringLiteral("%1 is a %2")
                      .arg(CliFormat::Date(day), off ? QStringLiteral("day off") : QStringLiteral("working day")));
    }}};

const CliRegistrar registerCalendarRange{
    CliCommand{.name = QStringLiteral("calendar-range"),
               .synopsis = QStringLiteral("calendar-range PLAN [--category ID] [--filter 0-4]"),
               .summary = QStringLiteral("The span of days the deadlines calendar shows for a category."),
               .plan = CliCommand::ReadsPlan,
               .options = {CliOption{QStringLiteral("--category"), true, QStringLiteral("ID")},
                           CliOption{QStringLiteral("--filter"), true, QStringLiteral("0-4")}},
               .run = [](CliContext &cx) {
                   // Both options fall back to 0, the lowest value their ranges allow, and are
                   // passed on as plain numbers; the filter must lie from 0 to 4.
                   const int category = cx.intValue(QStringLiteral("--category"), 0, INT_MAX, 0);
                   const int filter = cx.intValue(QStringLiteral("--filter"), 0, 4, 0);
                   double first = 0.0, last = 0.0;
                   // The span comes back through the last two arguments, which is why they are
                   // declared beforehand and formatted only after the call.
                   cx.plan().GetCalendarRange(category, filter, first, last);
                   cx.output(QJsonObject{{QStringLiteral("first"), CliFormat::Date(first)},
                                         {QStringLiteral("last"), CliFormat::Date(last)}},
                             QStringLiteral("%1 to %2").arg(CliFormat::Date(first), CliFormat::Date(last)));
               }}};

} // namespace
