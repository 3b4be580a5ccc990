// Recurrence patterns as RECURRENCE elements, and what follows from them: the simple daily pattern
// of a plan entry, entry times that carry over to the pattern, and the next instance of a task that
// is completed.

#include "model/data_manager.h"
#include "model/node_lookup.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/week_conventions.h"
#include "zenfind/support/zen_error.h"

using namespace PlanScan;

namespace {

// Keeps repeat patterns in a section of their own, joined to tasks only by the task ID, so the
// name and the days off are filled in on reading and never written here. ReadRecurrence and
// WriteRecurrenceNode carry the same set of values and must stay in step. When a recurring task is
// completed, the next date is computed, a new task is made for it and the pattern's ID is changed
// to the new task's, so one pattern travels along the chain of instances. Times of day are
// fractions of a day.
constexpr double kHalfHour = 0.020833333333333336;

} // namespace

bool DataManager::WeekStartsOnSunday()
{
    return FirstDayOfWeek() == Qt::Sunday;
}

// The index is searched by ID across the plan, so the parent test keeps only an element that sits
// directly in the recurrence section. Null means the task has no pattern.
XmlNode DataManager::FindRecurrenceNode(int taskId)
{
    XmlNode section = GetOrCreateSection(PlanNames::RecurrenceSection);
    return PlanIndex::First(Index().WithId(PlanIndex::Recurrences, taskId),
                            [section](XmlNode n) { return n->parent == section; });
}

// Tests the same four values that WriteSimpleDaily sets, so a change to one needs the same change
// to the other. Times and dates are not compared: a daily pattern with a shifted start still
// counts as simple.
bool DataManager::IsSimpleDailyNode(XmlNode node)
{
    if (!node)
        return false;
    return ReadInteger(*this, node, PlanNames::PatternPeriod) == Recurrence::Daily &&
           ReadInteger(*this, node, PlanNames::EveryDayIndex) == 0 &&
           ReadInteger(*this, node, PlanNames::DayWorkday) == Recurrence::AnyDay &&
           ReadInteger(*this, node, PlanNames::EndType) == Recurrence::NoEnd;
}

void DataManager::ReadRecurrence(XmlNode node, Recurrence &rec)
{
    RequireNode(node, "recurrence");
    // An absent attribute reads as 0 unless the call names another value.
    auto integer = [&](const char *name, int absent = 0) { return ReadInteger(*this, node, name, absent); };
    rec.setId(integer(PlanNames::Id));
    rec.setPatternPeriod(integer(PlanNames::PatternPeriod));
    rec.setEveryDayIndex(integer(PlanNames::EveryDayIndex));
    rec.setDayWorkday(integer(PlanNames::DayWorkday));
    rec.setEveryWeekIndex(integer(PlanNames::EveryWeekIndex));
    // Any non-zero flag becomes 1, so a weekday is held as exactly 0 or 1.
    for (int i = 0; i < 7; ++i)
        rec.setWeekday(i, integer(PlanNames::WeekdayFlags[i]) != 0 ? 1 : 0);
    rec.setMonthPattern(integer(PlanNames::MonthPattern));
    // Month days count from 1, so an absent one falls back to the first, not to 0.
    rec.setMonthDay(integer(PlanNames::MonthDay, 1));
    rec.setEveryDayOfMonth(integer(PlanNames::EveryDayOfMonth));
    rec.setEveryWeekdayOfMonth(integer(PlanNames::EveryWeekdayOfMonth));
    rec.setWeekNoMonth(integer(PlanNames::WeekNoMonth));
    rec.setWeekdayMonth(integer(PlanNames::WeekdayMonth, 1));
    rec.setStartDate(XmlValues::ReadDate(*this, node, PlanNames::StartDate));
    rec.setEndDate(XmlValues::ReadDate(*this, node, PlanNames::EndDate));
    rec.setEndType(integer(PlanNames::EndType));
    rec.setOccurrences(integer(PlanNames::OccurrencesNumber, 1));
    rec.setStart(ReadTime(node, PlanNames::StartTime));
    rec.setEnd(ReadTime(node, PlanNames::EndTime));
    rec.setFixedTime(integer(PlanNames::FixedTime) != 0 ? 1 : 0);
}

// Overwrites every stored value, the ID included, so the pattern passed in must be complete: to
// change one field, read the element first, as FollowEntryTimesNode does.
void DataManager::WriteRecurrenceNode(XmlNode node, const Recurrence &rec)
{
    auto integer = [&](const char *name, int value) {
        XmlValues::WriteInteger(*this, node, QString::fromLatin1(name), value);
    };
    integer(PlanNames::Id, rec.id());
    integer(PlanNames::PatternPeriod, rec.patternPeriod());
    integer(PlanNames::EveryDayIndex, rec.everyDayIndex());
    integer(PlanNames::DayWorkday, rec.dayWorkday());
    integer(PlanNames::EveryWeekIndex, rec.everyWeekIndex());
    for (int i = 0; i < 7; ++i)
        XmlValues::WriteFlag(*this, node, QString::fromLatin1(PlanNames::WeekdayFlags[i]), rec.weekday(i) != 0);
    integer(PlanNames::MonthPattern, rec.monthPattern());
    integer(PlanNames::MonthDay, rec.monthDay());
    integer(PlanNames::EveryDayOfMonth, rec.everyDayOfMonth());
    integer(PlanNames::EveryWeekdayOfMonth, rec.everyWeekdayOfMonth());
    integer(PlanNames::WeekNoMonth, rec.weekNoMonth());
    integer(PlanNames::WeekdayMonth, rec.weekdayMonth());
    XmlValues::WriteDate(*this, node, PlanNames::StartDate, rec.startDate());
    XmlValues::WriteDate(*this, node, PlanNames::EndDate, rec.endDate());
    integer(PlanNames::EndType, rec.endType());
    integer(PlanNames::OccurrencesNumber, rec.occurrences());
    XmlValues::WriteTime(*this, node, PlanNames::StartTime, rec.start());
    XmlValues::WriteTime(*this, node, PlanNames::EndTime, rec.end());
    XmlValues::WriteFlag(*this, node, PlanNames::FixedTime, rec.isFixed());
}

// Returns true for a stored pattern and false when rec holds only a proposal for a new one. Both
// come back with ID, name and days off set; an unknown task throws before rec is touched.
bool DataManager::GetRecurrence(int taskId, Recurrence &rec)
{
    XmlNode taskNode = LookupTask(taskId, nullptr);
    if (!taskNode)
        throw ZenError(ZenCode::Pointer, QStringLiteral("There is no task with the ID %1.").arg(taskId));
    const QString name = XmlValues::ReadText(*this, taskNode, PlanNames::Name);

    rec = Recurrence();
    bool found = false;
    if (XmlNode node = FindRecurrenceNode(taskId)) {
        ReadRecurrence(node, rec);
        found = true;
    } else {
        // A proposal starts at the beginning of the working day and lasts 1/48 of a day. A day
        // that begins at 9:00 (0.375) gives an end of about 0.3958, which is 9:30.
        const double begin = ParseTypedTime(OptionsSettings::GetDayBegin());
        rec.setStart(begin);
        rec.setEnd(begin + kHalfHour);
    }
    // The days off of the working-day pattern are the plan's, for a new pattern as well.
    rec.setHolidays(ReadHolidays());
    rec.setId(taskId);
    rec.setName(name);
    return found;
}

// Stores the pattern under its own ID, reusing the element already there so that a task keeps a
// single pattern. That happens before the deadline is tried, so a missing task or a ZenError in
// the second part does not undo it.
void DataManager::WriteRecurrence(const Recurrence &rec, bool setDeadline)
{
    XmlNode node = FindRecurrenceNode(rec.id());
    if (!node)
        node = AppendChild(GetOrCreateSection(PlanNames::RecurrenceSection), CreateElement(PlanNames::Recurrence));
    WriteRecurrenceNode(node, rec);

    if (!setDeadline)
        return;
    try {
        XmlNode taskNode = LookupTask(rec.id(), nullptr);
        if (!taskNode)
            return;
        Task task;
        ReadTask(taskNode, task);
        // The search starts at day 0, not at today or at the task's current deadline.
        task.setDate(NextOccurrence(rec, 0.0));
        // For an open task this also reopens completed categories around it.
        WriteTask(taskNode, task);
    } catch (const ZenError &) {
        // The pattern is stored; the deadline simply stays as it was.
    }
}

// Returns false when there was nothing to delete, which is no error: DeleteTask calls this for
// each task it removes, recurring or not.
bool DataManager::DeleteRecurrence(int taskId)
{
    XmlNode node = FindRecurrenceNode(taskId);
    if (!node)
        return false;
    RemoveNode(node);
    return true;
}

bool DataManager::IsRecurring(int taskId)
{
    return FindRecurrenceNode(taskId) != nullptr;
}

void DataManager::GetAllRecurrences(QList<Recurrence> &recurrences)
{
    recurrences.clear();
    const QList<double> holidays = ReadHolidays();
    NodeLookup index(*this, GetDocumentElement());
    XmlNode section = GetOrCreateSection(PlanNames::RecurrenceSection);
    // The first pass only announces the task IDs to the lookup, and the second reads the patterns
    // and asks for their tasks, so the passes cannot be merged.
    for (XmlNode n = FirstNamedChild(section, PlanNames::Recurrence); n; n = NextNamed(n, PlanNames::Recurrence))
        index.Want(ReadInteger(*this, n, PlanNames::Id));
    for (XmlNode n = FirstNamedChild(section, PlanNames::Recurrence); n; n = NextNamed(n, PlanNames::Recurrence)) {
        Recurrence rec;
        ReadRecurrence(n, rec);
        rec.setHolidays(holidays);
        // A pattern whose task is gone (its category was deleted) reads without a name.
        if (XmlNode taskNode = LookupTask(rec.id(), &index))
            rec.setName(XmlValues::ReadText(*this, taskNode, PlanNames::Name));
        recurrences.append(rec);
    }
}

// Leaves a pattern alone once it is anything other than plain daily.
void DataManager::DeleteSimpleDaily(int taskId)
{
    XmlNode node = FindRecurrenceNode(taskId);
    if (node && IsSimpleDailyNode(node))
        RemoveNode(node);
}

// Builds an endless every-day pattern from the entry's times. It replaces whatever pattern the
// task already has, and a start date of 0 means today.
void DataManager::WriteSimpleDaily(const PlanEntry &entry, DayValue startDate, bool setDeadline)
{
    Recurrence rec;
    rec.setId(entry.taskId());
    rec.setName(entry.name());
    rec.setStartDate(startDate != 0.0 ? startDate : Today().value());
    rec.setEndType(Recurrence::NoEnd);
    rec.setStart(entry.start());
    rec.setEnd(entry.end());
    rec.setFixedTime(entry.fixedTime());
    rec.setPatternPeriod(Recurrence::Daily);
    rec.setEveryDayIndex(0);
    rec.setDayWorkday(Recurrence::AnyDay);
    WriteRecurrence(rec, setDeadline);
}

void DataManager::FollowEntryTimes(const PlanEntry &entry)
{
    FollowEntryTimesNode(FindRecurrenceNode(entry.taskId()), entry);
}

// Changes only the start and end times; the rest is read and written back unchanged. A null node,
// meaning no pattern, is accepted and does nothing.
void DataManager::FollowEntryTimesNode(XmlNode node, const PlanEntry &entry)
{
    if (!node)
        return;
    Recurrence rec;
    ReadRecurrence(node, rec);
    rec.setStart(entry.start());
    rec.setEnd(entry.end());
    WriteRecurrenceNode(node, rec);
}

// Hands the pattern over to another task, after which the old task is no longer recurring.
void DataManager::RekeyRecurrence(int oldTaskId, int newTaskId)
{
    if (XmlNode node = FindRecurrenceNode(oldTaskId))
        XmlValues::WriteInteger(*this, node, PlanNames::Id, newTaskId);
}

bool DataManager::OccursOn(const Recurrence &rec, DayValue day)
{
    return rec.OccursOn(day, WeekStartsOnSunday());
}

DayValue DataManager::NextOccurrence(const Recurrence &rec, DayValue from)
{
    return rec.NextOccurrence(from, WeekStartsOnSunday());
}

// Leaves the status of the completed task itself alone. The force flag only skips the early check:
// a task without a pattern still gets an empty step from the GetRecurrence test below.
DataManager::RecurrenceStep DataManager::CompleteRecurring(int taskId, bool force)
{
    RecurrenceStep step;
    if (!force && !IsRecurring(taskId))
        return step;
    Task task;
    GetTask(taskId, task);
    Recurrence rec;
    if (!GetRecurrence(taskId, rec))
        return step;

    // The extra day keeps the current deadline from being found again: a task due on day 45000 is
    // searched from 45001.
    const double next = NextOccurrence(rec, task.GetDeadline() + 1.0);
    if (next == 0.0) {
        DeleteRecurrence(taskId);
        step.recurrenceEnded = true;
        return step;
    }

    // The instances of a recurring task gather in a category of its name.
    int holder = GetTaskCategoryId(taskId);
    Category category;
    GetCategory(holder, category);
    // The first completion splits the task off into a category named after it. Later completions
    // find the names equal and reuse that category.
    if (category.name() != task.name()) {
        holder = SplitTask(taskId);
        step.instancesCategoryId = holder;
    }

    // The copy still carries the category it was read with, but AddTask places it by holder.
    // Status New makes it open, so writing it also reopens a completed holder.
    Task instance = task;
    instance.setId(NextId(IdKind::Task));
    instance.setStatus(Task::New);
    instance.setDate(next);
    AddTask(holder, instance);
    // Done after AddTask, so that the pattern stays with the old task if adding the new one
    // throws.
    RekeyRecurrence(taskId, instance.id());
    step.nextInstanceId = instance.id();
    step.nextDeadline = next;
    return step;
}
