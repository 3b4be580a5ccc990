// Time tracking and completing tasks: the daily commands of a person at the command line.
//
// The program knows the tracked entry from its memory while it runs. Each run of zentora-cli ends,
// so the tracked entry is noted beside the plan in ".PLAN.tracking" (as the lock is ".PLAN.lock"):
// the plan file keeps its form for every reader, and the note is written only after the plan with
// the new entry was saved, and removed once tracking stopped.

#include "cli/cli_command.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "model/plan_rules.h"
#include "model/time_tracking.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

// The entry is named by its ID, its task and its start: an entry that was deleted and whose ID
// went to another one must not be taken for the tracked one.
struct TrackingNote
{
    int entryId = 0;
    int taskId = 0;
    double day = 0.0;
    QString start; // "HH:MM"; empty in a note of an older build
    // When tracking began, as an instant: the minutes tracked are the real ones, also across a
    // change of the clocks (0: a note of an older build).
    qint64 startedAtMs = 0;
};

QString NotePath(const QString &planPath)
{
    const QFileInfo plan(planPath);
    return plan.dir().filePath(QStringLiteral(".%1.tracking").arg(plan.fileName()));
}

std::optional<TrackingNote> ReadNote(const QString &planPath)
{
    QFile file(NotePath(planPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    TrackingNote note{o.value(QStringLiteral("entryId")).toInt(), o.value(QStringLiteral("taskId")).toInt(), 0.0,
                      o.value(QStringLiteral("start")).toString(),
                      qint64(o.value(QStringLiteral("startedAt")).toDouble())};
    const QDate day = QDate::fromString(o.value(QStringLiteral("day")).toString(), QStringLiteral("yyyy-MM-dd"));
    if (note.entryId <= 0 || !day.isValid())
        return std::nullopt;
    note.day = DateValue::fromQDate(day).value();
    return note;
}

void WriteNote(const QString &planPath, const TrackingNote &note)
{
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("entryId"), note.entryId},
                                                       {QStringLiteral("taskId"), note.taskId},
                                                       {QStringLiteral("day"), CliFormat::Date(note.day)},
                                                       {QStringLiteral("start"), note.start},
                                                       {QStringLiteral("startedAt"), double(note.startedAtMs)}})
                                 .toJson(QJsonDocument::Compact);
    try {
        // As private as the plan: its group and mode, as the lock file has them.
        DurableFile file(NotePath(planPath));
        file.TakeAttributesOf(planPath);
        file.WriteTemporary(bytes);
        file.Replace();
    } catch (const ZenError &) {
        throw ZenError(
            ZenCode::AccessDenied,
            QStringLiteral("The plan was saved, but the note of the tracked entry \"%1\" could not be written.")
                .arg(NotePath(planPath)));
    }
}

void RemoveNote(const QString &planPath)
{
    QFile::remove(NotePath(planPath));
}

QString EntryDayText(const PlanEntry &entry, double day)
{
    return QStringLiteral("%1 %2").arg(CliFormat::Date(day), CliFormat::Time(entry.start()));
}

// Ends the tracking the note names: the entry's end comes up to the clock. False when the entry
// is gone (the note is then stale).
bool StopNoted(DataManager &plan, const TrackingNote &note, PlanEntry &entry)
{
    if (!TimeTracking::FollowClock(plan, note.entryId, entry, note.day))
        return false;
    if ((note.taskId > 0 && entry.taskId() != note.taskId) ||
        (!note.start.isEmpty() && CliFormat::Time(entry.start()) != note.start))
        return false; // the ID went to another entry since
    // The wall clock may have jumped (summer time) since tracking began: the entry lasts the real
    // minutes. Tracking that began on an earlier day ends with its day, as FollowClock has it.
    if (note.startedAtMs > 0 && note.day == DateValue::fromQDate(Clock::today()).value()) {
        const qint64 minutes = std::max<qint64>(0, (Clock::now().toMSecsSinceEpoch() - note.startedAtMs) / 60000);
        entry.setEnd(entry.start() + double(minutes) / 1440.0);
    }
    PlanRules(plan).UpdateEntry(entry);
    return true;
}

const CliRegistrar registerTrack{CliCommand{
    .name = QStringLiteral("track"),
    .synopsis = QStringLiteral("track PLAN TASK"),
    .summary = QStringLiteral("Start time tracking of a task: a fixed-time plan entry of today from now, whose end "
                              "track-stop brings up to the clock. Tracking that runs already is stopped first."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const int taskId = cx.positionalInt(0, "task ID");
        Task task;
        plan.GetTask(taskId, task);
        QString stopped;
        if (const auto running = ReadNote(cx.planPath())) {
            PlanEntry previous;
            if (StopNoted(plan, *running, previous))
                stopped = QStringLiteral("Stopped tracking plan entry %1 at %2; ")
                              .arg(previous.id())
                              .arg(CliFormat::Time(previous.end()));
        }
        const PlanEntry entry = TimeTracking::NewEntry(task);
        TimeTracking::Start(plan, entry);
        // Work on a completed task opens it again, as in the program; a person is told.
        Task after;
        plan.GetTask(taskId, after);
        const bool reopened = task.isCompleted() && !after.isCompleted();
        const TrackingNote note{entry.id(), taskId, DateValue::fromQDate(Clock::today()).value(),
                                CliFormat::Time(entry.start()), Clock::now().toMSecsSinceEpoch()};
        const QString path = cx.planPath();
        cx.afterSave([path, note] { WriteNote(path, note); });
        QJsonObject json{{QStringLiteral("entryId"), entry.id()},
                         {QStringLiteral("taskId"), taskId},
                         {QStringLiteral("start"), CliFormat::Time(entry.start())}};
        if (reopened)
            json.insert(QStringLiteral("reopened"), true);
        cx.output(json, stopped +
                            QStringLiteral("Tracking \"%1\" from %2 (plan entry %3)")
                                .arg(task.name(), CliFormat::Time(entry.start()))
                                .arg(entry.id()) +
                            (reopened ? QStringLiteral("; the task was completed and is %1 again")
                                            .arg(Task::StatusText(after.status()).toLower())
                                      : QString()));
    }}};

const CliRegistrar registerTrackStop{CliCommand{
    .name = QStringLiteral("track-stop"),
    .synopsis = QStringLiteral("track-stop PLAN"),
    .summary = QStringLiteral("Stop time tracking: the tracked plan entry ends now (at the end of its day when it "
                              "was started on an earlier day)."),
    .plan = CliCommand::ChangesPlan,
    .options = {},
    .run = [](CliContext &cx) {
        const auto note = ReadNote(cx.planPath());
        if (!note)
            throw ZenError(ZenCode::Pointer, QStringLiteral("Nothing is being tracked in this plan."));
        PlanEntry entry;
        if (!StopNoted(cx.plan(), *note, entry)) {
            RemoveNote(cx.planPath());
            throw ZenError(
                ZenCode::Pointer,
                QStringLiteral("The tracked plan entry %1 no longer exists (it was deleted, or its ID now belongs to "
                               "another entry); tracking has ended and nothing was changed.")
                    .arg(note->entryId));
        }
        const QString path = cx.planPath();
        cx.afterSave([path] { RemoveNote(path); });
        const int minutes = note->startedAtMs > 0 ? int(std::lround((entry.end() - entry.start()) * 1440.0))
                                                  : TimeTracking::MinutesSoFar(entry, note->day);
        cx.output(QJsonObject{{QStringLiteral("entryId"), entry.id()},
                              {QStringLiteral("taskId"), entry.taskId()},
                              {QStringLiteral("start"), CliFormat::Time(entry.start())},
                              {QStringLiteral("end"), CliFormat::Time(entry.end())},
                              {QStringLiteral("minutes"), minutes}},
                  QStringLiteral("Tracked \"%1\" %2-%3 (%4 min)")
                      .arg(entry.name(), CliFormat::Time(entry.start()), CliFormat::Time(entry.end()))
                      .arg(minutes));
    }}};

const CliRegistrar registerTrackStatus{CliCommand{
    .name = QStringLiteral("track-status"),
    .synopsis = QStringLiteral("track-status PLAN"),
    .summary = QStringLiteral("Whether time is being tracked, of which task and entry, since when and for how many "
                              "minutes so far."),
    .plan = CliCommand::ReadsPlan,
    .options = {},
    .run = [](CliContext &cx) {
        const auto note = ReadNote(cx.planPath());
        PlanEntry entry;
        if (!note || !TimeTracking::FollowClock(cx.plan(), note->entryId, entry, note->day)) {
            cx.output(QJsonObject{{QStringLiteral("tracking"), false},
                                  {QStringLiteral("taskId"), QJsonValue()},
                                  {QStringLiteral("entryId"), QJsonValue()},
                                  {QStringLiteral("start"), QJsonValue()},
                                  {QStringLiteral("minutes"), 0}},
                      QStringLiteral("Not tracking"));
            return;
        }
        const int minutes = TimeTracking::MinutesSoFar(entry, note->day);
        cx.output(QJsonObject{{QStringLiteral("tracking"), true},
                              {QStringLiteral("taskId"), entry.taskId()},
                              {QStringLiteral("entryId"), entry.id()},
                              {QStringLiteral("start"), CliFormat::Time(entry.start())},
                              {QStringLiteral("minutes"), minutes}},
                  QStringLiteral("Tracking \"%1\" since %2 (%3 min)")
                      .arg(entry.name(), EntryDayText(entry, note->day))
                      .arg(minutes));
    }}};

const QString kCompleteCategoryOpt = QStringLiteral("--complete-category");

const CliRegistrar registerDone{CliCommand{
    .name = QStringLiteral("done"),
    .synopsis = QStringLiteral("done PLAN TASK [--complete-category]"),
    .summary =
        QStringLiteral("Complete a task as the program's Complete does: a recurring task moves on to its next "
                       "instance; with --complete-category a category left without open tasks is completed too."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {CliOption{kCompleteCategoryOpt, false, QString()}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const int id = cx.positionalInt(0, "task ID");
        Task task;
        plan.GetTask(id, task);
        if (task.isCompleted())
            throw ZenError(ZenCode::InvalidArg, QStringLiteral("Task %1 is completed already.").arg(id));
        task.setStatus(Task::Completed);
        const bool completeCategory = cx.has(kCompleteCategoryOpt);
        const PlanRules::Outcome outcome = PlanRules(plan).UpdateTask(task, [completeCategory](const Category &) {
            return PlanRules::CategoryAnswer{.complete = completeCategory, .doNotAskAgain = false};
        });
        const std::optional<Category> &category = outcome.completedCategory;
        Task after;
        plan.GetTask(id, after);
        // A recurring task either stays completed beside its next instance, or (without one) is
        // the instance itself, open again with its next deadline.
        const bool completed = after.isCompleted();
        const int nextId = outcome.nextInstanceId != 0 ? outcome.nextInstanceId : (completed ? 0 : id);
        const QJsonValue nextDeadline =
            outcome.nextInstanceId != 0 ? QJsonValue(CliFormat::Date(outcome.nextDeadline))
                                        : (completed ? QJsonValue() : QJsonValue(CliFormat::Date(after.GetDeadline())));
        QString text = completed
                           ? QStringLiteral("Completed task %1").arg(id)
                           : QStringLiteral("Task %1 recurs: it is due again %2").arg(id).arg(nextDeadline.toString());
        if (outcome.nextInstanceId != 0)
            text += QStringLiteral("; it recurs: the next instance is task %1, due %2")
                        .arg(outcome.nextInstanceId)
                        .arg(nextDeadline.toString());
        if (outcome.instancesCategoryId != 0)
            text += QStringLiteral(" (in the new category %1, which gathers its instances)")
                        .arg(outcome.instancesCategoryId);
        if (outcome.recurrenceEnded)
            text += QStringLiteral("; its recurrence has no further occurrence and ended");
        if (category)
            text += QStringLiteral("; category %1 \"%2\" is completed too").arg(category->id()).arg(category->name());
        cx.output(
            QJsonObject{{QStringLiteral("id"), id},
                        {QStringLiteral("completed"), completed},
                        {QStringLiteral("nextInstanceId"), nextId != 0 ? QJsonValue(nextId) : QJsonValue()},
                        {QStringLiteral("nextDeadline"), nextDeadline},
                        {QStringLiteral("instancesCategoryId"),
                         outcome.instancesCategoryId != 0 ? QJsonValue(outcome.instancesCategoryId) : QJsonValue()},
                        {QStringLiteral("recurrenceEnded"), outcome.recurrenceEnded},
                        {QStringLiteral("categoryCompleted"), category ? QJsonValue(category->id()) : QJsonValue()}},
            text);
    }}};

} // namespace
