// The daily plan, recurrence, mood and plan-state operations of the document.
#include "app/document/zentora_doc.h"

#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"
#include "model/xml_data_elements.h"

// ---- recurrence ----

bool CZentoraDoc::GetRecurrence(int taskId, Recurrence &recurrence)
{
    bool exists = false;
    // A failed lookup leaves exists at false, so the caller gets the same answer as for a task
    // with no recurrence.
    Guarded([&] { exists = Data().GetRecurrence(taskId, recurrence); });
    return exists;
}

// The account is written after the store call because RecordTaskChanged walks up the task's
// categories in the store. Both records are made even when the write fails, so the views then read
// the plan again.
void CZentoraDoc::WriteRecurrence(const Recurrence &recurrence, bool setDeadline)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().WriteRecurrence(recurrence, setDeadline); });
    // The deadline may follow the pattern; a simple daily pattern puts entries on the days.
    RecordTaskChanged(recurrence.id());
    RecordWholePlan();
}

// Returns whether there was a recurrence to delete. The task is recorded as changed either way,
// also when the deletion fails and the result is false.
bool CZentoraDoc::DeleteRecurrence(int taskId)
{
    SetModifiedFlag(true);
    bool existed = false;
    Guarded([&] { existed = Data().DeleteRecurrence(taskId); });
    RecordTaskChanged(taskId);
    return existed;
}

// ---- days and plan entries ----

bool CZentoraDoc::GetEntry(int id, PlanEntry &entry)
{
    return Guarded([&] { Data().GetEntry(id, entry); });
}

// A failed read may have filled part of the list, so the list is emptied and the caller gets
// either the full day or nothing.
QList<PlanEntry> CZentoraDoc::GetDayEntries(DayValue date)
{
    QList<PlanEntry> entries;
    if (!Guarded([&] { Data().GetDayEntries(date, entries); }))
        entries.clear();
    return entries;
}

// The task is read before and after the store call, and the two copies decide whether the summary
// must be counted again. The recount itself waits for the next Notify, so several edits before one
// notice cost one count.
void CZentoraDoc::AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline)
{
    SetModifiedFlag(true);
    Task before;
    // An entry with task ID 0 has no task to read: known stays false, and the test at the end asks
    // for a recount without comparing anything.
    const bool known = entry.taskId() > 0 && Guarded([&] { Data().GetTask(entry.taskId(), before); });
    if (Guarded([&] { Data().AddEntry(date, entry, setDeadline); }))
        m_change.entries.Add(entry.id());
    else
        RecordWholePlan();
    RecordEntryChanged(entry.id(), entry.taskId());
    // The deadline may have moved to the entry's day.
    Task after;
    if (!known || !Guarded([&] { Data().GetTask(entry.taskId(), after); }) || SummaryMayHaveMoved(before, after))
        m_recountDue = true;
}

// Updating an entry can change its task and also make new tasks or entries, so the method compares
// the state from before the update with the state after it and records the differences for the
// next notice.
void CZentoraDoc::UpdateEntry(const PlanEntry &entry)
{
    SetModifiedFlag(true);
    // The entry's completed state goes to its task.
    const int taskCounter = XmlDataElements::Counter(IdKind::Task);
    // Both counters must be read before the update, as RecordMadeSince takes every later ID as
    // new. With a task counter of 40 before and 42 after, tasks 41 and 42 are recorded as added.
    const int entryCounter = XmlDataElements::Counter(IdKind::PlanEntry);
    Task before;
    const bool known = entry.taskId() > 0 && Guarded([&] { Data().GetTask(entry.taskId(), before); });
    if (!Guarded([&] { PlanRules(Data()).UpdateEntry(entry); }))
        RecordWholePlan();
    RecordEntryChanged(entry.id(), entry.taskId());
    // RecordEntryChanged has already marked the task; this call adds the categories above it,
    // whose completed state may follow the task's.
    if (entry.taskId() > 0)
        RecordTaskChanged(entry.taskId());
    RecordMadeSince(taskCounter, entryCounter);
    Task after;
    // The summary is counted again if the task could not be read on either side, if its status,
    // estimate or deadline differs, or if the update made a new task.
    if (!known || !Guarded([&] { Data().GetTask(entry.taskId(), after); }) || SummaryMayHaveMoved(before, after) ||
        XmlDataElements::Counter(IdKind::Task) != taskCounter)
        m_recountDue = true;
}

void CZentoraDoc::DeleteEntry(int id)
{
    SetModifiedFlag(true);
    PlanEntry entry;
    int taskId = 0;
    try {
        // The task ID has to be read while the entry still exists. If the read fails, taskId stays
        // 0, no task is recorded, and the deletion is still tried.
        Data().GetEntry(id, entry);
        taskId = entry.taskId();
    } catch (...) {
        // Nothing to delete.
    }
    Guarded([&] { Data().DeleteEntry(id); });
    RecordEntryChanged(id, taskId);
    m_change.entries.Remove(id);
}

void CZentoraDoc::MoveEntries(const QList<int> &ids, DayValue date, int referenceId)
{
    SetModifiedFlag(true);
    // Moving entries can touch several days and tasks, so the whole plan is recorded instead of
    // single IDs. Doing it before the store call covers a move that fails halfway. Nothing is sent
    // from here; the account waits for the next Notify.
    RecordWholePlan();
    Guarded([&] { Data().MoveEntries(ids, date, referenceId); });
}

void CZentoraDoc::ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours,
                                Hours maxHours)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().ScheduleTasks(date, start, taskIds, minHours, maxHours); });
}

TimeOfDay CZentoraDoc::SuggestStart(DayValue date, int referenceId, DaySpan duration)
{
    double start = 0.0;
    Guarded([&] { start = Data().SuggestStart(date, referenceId, duration); });
    return start;
}

Hours CZentoraDoc::GetLargestRemaining(const QList<int> &taskIds)
{
    double hours = 0.0;
    Guarded([&] { hours = Data().GetLargestRemaining(taskIds); });
    return hours;
}

void CZentoraDoc::ProlongPrevious(int id, int selectedId)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().ProlongPrevious(id, selectedId); });
}

void CZentoraDoc::RescheduleTomorrow()
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().RescheduleTomorrow(); });
}

// Unlike the other operations here that record the whole plan, this one sends the notice itself,
// so a caller need not follow it with Notify.
void CZentoraDoc::InsertRecurring(DayValue date)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().InsertRecurring(date); });
    // Even a failed insertion may have added some tasks already.
    Notify(nullptr, Hint::DataChanged);
}

DayValue CZentoraDoc::GetLastEntryDate(int taskId)
{
    double date = 0.0;
    Guarded([&] { date = Data().GetLastEntryDate(taskId); });
    return date;
}

bool CZentoraDoc::IsDayOff(DayValue date)
{
    bool off = false;
    Guarded([&] { off = Data().IsDayOff(date); });
    return off;
}

bool CZentoraDoc::GetCalendarRange(DayValue &first, DayValue &last)
{
    first = last = 0.0;
    // The range follows the current category and the status filter; the deadline filter plays no
    // part. Use the two dates only when the result is true.
    return Guarded([&] { Data().GetCalendarRange(m_state.currentCategory, m_state.statusFilter, first, last); });
}

bool CZentoraDoc::GetCalendarRange(double &first, double &last, const QList<int> &lastEntryOf,
                                   QHash<int, double> &lastEntryDates)
{
    first = last = 0.0;
    // Cleared first so that dates from an earlier call cannot pass for results of this one.
    lastEntryDates.clear();
    return Guarded([&] {
        Data().GetCalendarRange(m_state.currentCategory, m_state.statusFilter, first, last, lastEntryOf,
                                &lastEntryDates);
    });
}

QList<double> CZentoraDoc::GetHolidays()
{
    QList<double> holidays;
    if (!Guarded([&] { Data().GetHolidays(holidays); }))
        holidays.clear();
    return holidays;
}

void CZentoraDoc::ToggleHoliday(DayValue date)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().ToggleHoliday(date); });
}

// ---- moods ----

void CZentoraDoc::AddMood(const Mood &mood)
{
    SetModifiedFlag(true);
    // The new mood becomes the current one only if the store took it; after a failure the previous
    // choice stays.
    if (Guarded([&] { Data().AddMood(mood); }))
        m_state.currentMood = mood.id();
    m_change.moods.Add(mood.id());
    // The moods list rebuilds even after a failure: the store may have changed part of it.
    Notify(nullptr, Hint::MoodsChanged);
}

void CZentoraDoc::UpdateMood(const Mood &mood)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().UpdateMood(mood); });
    m_change.moods.Change(mood.id());
    Notify(nullptr, Hint::MoodsChanged);
}

void CZentoraDoc::DeleteMood(int id)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().DeleteMood(id); });
    m_change.moods.Remove(id);
    Notify(nullptr, Hint::MoodsChanged);
}

bool CZentoraDoc::GetMood(int id, Mood &mood)
{
    return Guarded([&] { Data().GetMood(id, mood); });
}

// This read can change the plan: when PlanRules returns true the document is marked modified. A
// failure gives an empty list.
QList<Mood> CZentoraDoc::GetMoods()
{
    QList<Mood> moods;
    if (!Guarded([&] {
            if (PlanRules(Data()).GetMoods(moods))
                SetModifiedFlag(true);
        }))
        moods.clear();
    return moods;
}

void CZentoraDoc::RecordMood(DayValue date, int moodId)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().RecordMood(date, moodId); });
}

// ---- the categories tree's state and the document properties ----

void CZentoraDoc::SetSelectedCategory(int id)
{
    // Even this view state marks the plan modified, which is why ReloadFromDisk remembers the flag
    // before it asks the views to store their state.
    SetModifiedFlag(true);
    Guarded([&] { Data().SetSelectedCategory(id); });
}

int CZentoraDoc::GetSelectedCategory()
{
    int id = 0;
    Guarded([&] { id = Data().GetSelectedCategory(); });
    return id;
}

void CZentoraDoc::SetExpandedCategories(const QList<int> &ids)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().SetExpandedCategories(ids); });
}

QList<int> CZentoraDoc::GetExpandedCategories()
{
    QList<int> ids;
    if (!Guarded([&] { Data().GetExpandedCategories(ids); }))
        ids.clear();
    return ids;
}

// The dialog works on a local copy, so cancelling leaves both the plan and its modified flag as
// they were. Without prompts, or when the properties cannot be read, nothing is asked and the
// result is false.
bool CZentoraDoc::EditProperties()
{
    DocumentProperties properties;
    if (!Guarded([&] { Data().GetProperties(properties); }) || !m_prompts)
        return false;
    if (!m_prompts->EditProperties(properties))
        return false;
    SetModifiedFlag(true);
    Guarded([&] { Data().SetProperties(properties); });
    return true;
}
