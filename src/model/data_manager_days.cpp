// The daily plan's operations: listing a day, adding, changing, deleting and moving entries, and
// the commands that fill a day at once (schedule tasks, reschedule tomorrow, insert recurring
// tasks), plus the span of days the deadlines calendar shows.

#include "model/data_manager.h"
#include "model/node_lookup.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "zenfind/support/zen_error.h"

#include <QSet>
#include <algorithm>
#include <vector>

using namespace PlanScan;

namespace {

bool SimultaneousAllowed()
{
    return OptionsSettings::GetAllowSimultaneous() != 0;
}

double DayBegin()
{
    return ParseTypedTime(OptionsSettings::GetDayBegin());
}

ZenError NoEntry(int id)
{
    return ZenError(ZenCode::Pointer, QStringLiteral("There is no plan entry with the ID %1.").arg(id));
}

// An entry that ends before it starts would count negative hours and be fitted into its day at
// a place nobody chose; it is refused before anything is written.
void RequireOrderedTimes(const PlanEntry &entry)
{
    if (entry.end() < entry.start())
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("A plan entry cannot end (%1) before it starts (%2).")
                           .arg(FormatTimeText(DateValue(entry.end())), FormatTimeText(DateValue(entry.start()))));
}

} // namespace

void DataManager::GetDayEntries(DayValue date, QList<PlanEntry> &entries)
{
    entries.clear();
    XmlNode day = GetOrCreateDayNode(date);
    NodeLookup index(*this, GetDocumentElement());
    index.WantTasksOfDay(day);
    for (XmlNode n = FirstNamedChild(day, PlanNames::PlanEntry); n; n = NextNamed(n, PlanNames::PlanEntry)) {
        PlanEntry entry;
        ReadEntryNode(n, entry, &index);
        entries.append(entry);
    }
}

void DataManager::AddEntryNode(DayValue date, const PlanEntry &entry, bool setDeadline, NodeLookup *index)
{
    XmlNode day = GetOrCreateDayNode(date);
    // The overlap adjustment may rewrite any entry of the day, and with it its task.
    index->Want(entry.taskId());
    index->WantTasksOfDay(day);
    XmlNode node = CreateElement(PlanNames::PlanEntry);
    InsertIntoDay(day, node, entry.start());
    if (entry.id() == 0) {
        // A record that never got an ID would be unreachable by ID once stored.
        PlanEntry withId = entry;
        withId.setId(NextId(IdKind::PlanEntry));
        WriteEntry(node, withId, index);
    } else {
        WriteEntry(node, entry, index);
    }
    if (!SimultaneousAllowed())
        Adjust(node, index);

    if (entry.dailyRecurring()) {
        // The entry's box stands for the simple daily pattern; an earlier pattern of the task gives
        // up only its start date.
        double startDate = date;
        if (XmlNode rec = FindRecurrenceNode(entry.taskId()))
            startDate = XmlValues::ReadDate(*this, rec, PlanNames::StartDate);
        WriteSimpleDaily(entry, startDate, setDeadline);
    }
}

void DataManager::AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline)
{
    RequireOrderedTimes(entry);
    AddStoredEntry(date, entry, setDeadline);
}

void DataManager::AddStoredEntry(DayValue date, const PlanEntry &entry, bool setDeadline)
{
    NodeLookup index(*this, GetDocumentElement());
    AddEntryNode(date, entry, setDeadline, &index);
}

void DataManager::UpdateEntry(const PlanEntry &entry, bool noAdjust)
{
    XmlNode node = FindEntryNode(entry.id());
    if (!node)
        throw NoEntry(entry.id());
    RequireOrderedTimes(entry);

    double startDate = 0.0;
    if (XmlNode rec = FindRecurrenceNode(entry.taskId())) {
        startDate = XmlValues::ReadDate(*this, rec, PlanNames::StartDate);
        if (IsSimpleDailyNode(rec))
            RemoveNode(rec);
    }

    NodeLookup index(*this, GetDocumentElement());
    index.Want(entry.taskId());
    index.WantTasksOfDay(node->parent);
    WriteEntry(node, entry, &index);
    Resort(node);
    if (!noAdjust)
        Adjust(node, &index);

    if (entry.dailyRecurring() && !entry.isCompleted())
        WriteSimpleDaily(entry, startDate, true);
}

void DataManager::DeleteEntryNode(XmlNode node, NodeLookup *index)
{
    PlanEntry entry;
    ReadEntryTimes(node, entry);
    DeleteSimpleDaily(entry.taskId());
    RemoveNode(node);

    if (TaskHasEntries(entry.taskId()))
        return;
    // A task whose last entry went was never worked on as far as the plan knows.
    XmlNode taskNode = LookupTask(entry.taskId(), index);
    if (!taskNode)
        return; // an entry left behind by a removed task
    Task task;
    ReadTask(taskNode, task);
    task.setStatus(Task::New);
    WriteTask(taskNode, task);
}

void DataManager::DeleteEntry(int id)
{
    XmlNode node = FindEntryNode(id);
    if (!node)
        return;
    DeleteEntryNode(node, nullptr);
}

void DataManager::DeleteEntries(const QList<int> &ids)
{
    for (int id : ids)
        DeleteEntry(id);
}

void DataManager::MoveEntries(const QList<int> &ids, DayValue date, int referenceId)
{
    QList<PlanEntry> entries;
    double total = 0.0;
    for (int id : ids) {
        PlanEntry entry;
        GetEntry(id, entry);
        total += entry.durationDays();
        entries.append(entry);
    }

    double start = SuggestStart(date, referenceId, total);
    for (int id : ids) {
        // Read again: moving the earlier ones may have re-timed this one.
        PlanEntry entry;
        GetEntry(id, entry);
        entry.setStart(start);
        // dailyRecurring stays as read: only the simple daily pattern follows the entry, so a
        // weekly or monthly pattern of the task is never replaced by a move.
        DeleteEntry(id);
        AddStoredEntry(date, entry, true);
        start = entry.end();
    }
}

TimeOfDay DataManager::SuggestStart(DayValue date, int referenceId, DaySpan duration)
{
    struct Span
    {
        int id;
        double start;
        double end;
        bool fixed;
    };
    QList<Span> spans;
    XmlNode day = GetOrCreateDayNode(date);
    for (XmlNode n = FirstNamedChild(day, PlanNames::PlanEntry); n; n = NextNamed(n, PlanNames::PlanEntry)) {
        PlanEntry e;
        ReadEntryTimes(n, e);
        spans.append({e.id(), e.start(), e.end(), e.isFixed()});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });

    int at = -1;
    if (referenceId != 0) {
        for (int i = 0; i < spans.size(); ++i)
            if (spans[i].id == referenceId) {
                at = i;
                break;
            }
    }
    if (at > 0)
        return spans[at - 1].end;
    if (at == 0) {
        const Span &first = spans.first();
        return first.fixed ? std::max(0.0, first.start - duration) : first.start;
    }
    if (!spans.isEmpty())
        return spans.last().end;
    if (DatePart(date) != Today().value())
        return DayBegin();
    return TimePart(Now().value());
}

void DataManager::ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours,
                                Hours maxHours)
{
    for (int taskId : taskIds) {
        Task task;
        GetTaskWithHours(taskId, task);
        double hours = std::min(task.remainingHours(), maxHours);
        hours = std::max(hours, minHours);
        PlanEntry entry(taskId, start, ClampToDayEnd(start + hours / 24.0), QString(), task.name(), 0, 0);
        AddEntry(date, entry, true);
        start = entry.end();
    }
}

Hours DataManager::GetLargestRemaining(const QList<int> &taskIds)
{
    if (taskIds.isEmpty())
        return 0.0;
    const QHash<int, BookedHours> hours = ComputeTaskHours(taskIds);
    double largest = 0.0;
    for (int taskId : taskIds) {
        Task task;
        GetTask(taskId, task);
        const BookedHours booked = hours.value(taskId);
        task.setSpentHours(booked.spent);
        task.setPlannedHours(booked.planned);
        largest = std::max(largest, task.remainingHours());
    }
    return largest;
}

void DataManager::RescheduleTomorrow()
{
    const double today = Today().value();
    QList<PlanEntry> entries;
    GetDayEntries(today, entries);

    const double begin = DayBegin();
    QSet<int> handled;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const PlanEntry &entry = *it;
        if (entry.isCompleted() || IsRecurring(entry.taskId()) || handled.contains(entry.taskId()))
            continue;
        handled.insert(entry.taskId());

        double hours = entry.durationHours();
        Task task;
        try {
            GetTaskWithHours(entry.taskId(), task);
            const double remaining = task.remainingHours();
            if (remaining > 0.09 && remaining <= 2.0)
                hours = remaining;
        } catch (const ZenError &) {
            // An entry of a removed task moves with its own length.
        }
        PlanEntry next(entry.taskId(), begin, begin + hours / 24.0, entry.description(), entry.name(), 0, 0);
        AddStoredEntry(today + 1, next, true);
    }
}

void DataManager::InsertRecurring(DayValue date)
{
    const double day = DatePart(date);
    QList<Recurrence> recurrences;
    GetAllRecurrences(recurrences);

    struct Existing
    {
        int taskId;
        QString start;
        QString end;
    };
    QList<Existing> existing;
    XmlNode dayNode = GetOrCreateDayNode(day);
    for (XmlNode n = FirstNamedChild(dayNode, PlanNames::PlanEntry); n; n = NextNamed(n, PlanNames::PlanEntry)) {
        PlanEntry e;
        ReadEntryTimes(n, e);
        existing.append({e.taskId(), FormatTimeText(e.start()), FormatTimeText(e.end())});
    }

    QList<PlanEntry> toAdd;
    NodeLookup index(*this, GetDocumentElement());
    index.WantTasksOfDay(dayNode);
    for (const Recurrence &rec : recurrences)
        index.Want(rec.id());
    const bool sundayFirst = WeekStartsOnSunday();
    for (const Recurrence &rec : recurrences) {
        if (!rec.OccursOn(day, sundayFirst))
            continue;
        // A pattern left behind by a task that is gone would only add "removed" entries.
        if (!LookupTask(rec.id(), &index))
            continue;
        PlanEntry entry(rec.id(), rec.start(), rec.end(), QString(), rec.name(), rec.fixedTime(),
                        rec.IsSimpleDaily() ? 1 : 0);
        const QString start = FormatTimeText(entry.start());
        const QString end = FormatTimeText(entry.end());
        const bool present = std::any_of(existing.cbegin(), existing.cend(), [&](const Existing &x) {
            return x.taskId == entry.taskId() && x.start == start && x.end == end;
        });
        if (!present)
            toAdd.append(entry);
    }
    for (const PlanEntry &entry : toAdd)
        AddEntryNode(day, entry, false, &index);
}

void DataManager::GetCalendarRange(int categoryId, int statusFilter, double &first, double &last)
{
    GetCalendarRange(categoryId, statusFilter, first, last, {}, nullptr);
}

void DataManager::GetCalendarRange(int categoryId, int statusFilter, double &first, double &last,
                                   const QList<int> &lastEntryOf, QHash<int, double> *lastEntryDates)
{
    XmlNode category = FindCategoryNode(categoryId);
    if (!category)
        throw ZenError(ZenCode::Pointer, QStringLiteral("There is no category with the ID %1.").arg(categoryId));

    // The tasks of the branch that pass the status filter, with their deadline days.
    const double today = Today().value();
    QSet<int> taskIds;
    bool anyTask = false;
    double earliestDeadline = 0.0, latestDeadline = 0.0;
    for (XmlNode taskNode : BranchTaskElements(category)) {
        const int status = ReadInteger(*this, taskNode, PlanNames::Status);
        if (!TaskFilter::StatusPasses(statusFilter, status))
            continue;
        taskIds.insert(ReadInteger(*this, taskNode, PlanNames::Id));
        const double date = XmlValues::ReadDate(*this, taskNode, PlanNames::Deadline);
        const double deadline = date == 0.0 ? today : DatePart(date);
        if (!anyTask || deadline < earliestDeadline)
            earliestDeadline = deadline;
        if (!anyTask || deadline > latestDeadline)
            latestDeadline = deadline;
        anyTask = true;
    }

    // Their entry days, in one walk of the daily plan.
    bool anyEntry = false;
    double earliestEntry = 0.0, latestEntry = 0.0;
    // The latest entry day of the listed tasks comes from the same walk: the calendar needs both
    // after every change, and each walk of a large daily plan costs about as much as the other.
    const QSet<int> lastWanted(lastEntryOf.begin(), lastEntryOf.end());
    const bool wantLast = lastEntryDates && !lastWanted.isEmpty();
    if (lastEntryDates)
        lastEntryDates->clear();
    if (!taskIds.isEmpty() || wantLast) {
        XmlNode daily = GetOrCreateSection(PlanNames::Daily);
        QByteArray scratch;
        for (XmlNode day = FirstNamedChild(daily, PlanNames::Day); day; day = NextNamed(day, PlanNames::Day)) {
            bool holds = false;
            double date = 0.0;
            bool dateRead = false;
            for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e && (!holds || wantLast);
                 e = NextNamed(e, PlanNames::PlanEntry)) {
                if (!holds)
                    holds = taskIds.contains(ReadInteger(*this, e, PlanNames::TaskId));
                if (!wantLast)
                    continue;
                const std::optional<int> id = CanonicalId(RawAttribute(e, PlanNames::TaskId, scratch));
                if (!id || !lastWanted.contains(*id))
                    continue;
                if (!dateRead) {
                    date = XmlValues::ReadDate(*this, day, PlanNames::Date);
                    dateRead = true;
                }
                auto it = lastEntryDates->find(*id);
                if (it == lastEntryDates->end())
                    lastEntryDates->insert(*id, date);
                else if (date > *it)
                    *it = date;
            }
            if (!holds)
                continue;
            if (!dateRead)
                date = XmlValues::ReadDate(*this, day, PlanNames::Date);
            if (!anyEntry || date < earliestEntry)
                earliestEntry = date;
            if (!anyEntry || date > latestEntry)
                latestEntry = date;
            anyEntry = true;
        }
    }

    first = today;
    if (anyEntry)
        first = earliestEntry;
    if (anyTask && earliestDeadline > 0.0 && earliestDeadline < first)
        first = earliestDeadline;

    last = first + 42.0;
    if (anyTask && latestDeadline > last)
        last = latestDeadline;
    if (anyEntry && latestEntry > last)
        last = latestEntry;

    if (categoryId != 0) {
        Category own;
        ReadCategory(category, own);
        const double deadline = own.GetDeadline();
        first = std::min(first, deadline);
        last = std::max(last, deadline);
    }
}
