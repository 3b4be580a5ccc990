// The daily plan, recurrence, mood and plan-state operations of the document.
#include "app/document/zentora_doc.h"

#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"

// ---- recurrence ----

bool CZentoraDoc::GetRecurrence(int taskId, Recurrence &recurrence)
{
    bool exists = false;
    Guarded([&] { exists = Data().GetRecurrence(taskId, recurrence); });
    return exists;
}

void CZentoraDoc::WriteRecurrence(const Recurrence &recurrence, bool setDeadline)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().WriteRecurrence(recurrence, setDeadline); });
}

bool CZentoraDoc::DeleteRecurrence(int taskId)
{
    SetModifiedFlag(true);
    bool existed = false;
    Guarded([&] { existed = Data().DeleteRecurrence(taskId); });
    return existed;
}

// ---- days and plan entries ----

bool CZentoraDoc::GetEntry(int id, PlanEntry &entry)
{
    return Guarded([&] { Data().GetEntry(id, entry); });
}

QList<PlanEntry> CZentoraDoc::GetDayEntries(DayValue date)
{
    QList<PlanEntry> entries;
    if (!Guarded([&] { Data().GetDayEntries(date, entries); }))
        entries.clear();
    return entries;
}

void CZentoraDoc::AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().AddEntry(date, entry, setDeadline); });
}

void CZentoraDoc::UpdateEntry(const PlanEntry &entry)
{
    SetModifiedFlag(true);
    Guarded([&] { PlanRules(Data()).UpdateEntry(entry); });
}

void CZentoraDoc::DeleteEntry(int id)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().DeleteEntry(id); });
}

void CZentoraDoc::MoveEntries(const QList<int> &ids, DayValue date, int referenceId)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().MoveEntries(ids, date, referenceId); });
}

void CZentoraDoc::ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours,
                                Hours maxHours)
{
    SetModifiedFlag(true);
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
    Guarded([&] { Data().ProlongPrevious(id, selectedId); });
}

void CZentoraDoc::RescheduleTomorrow()
{
    SetModifiedFlag(true);
    Guarded([&] { Data().RescheduleTomorrow(); });
}

void CZentoraDoc::InsertRecurring(DayValue date)
{
    SetModifiedFlag(true);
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
    return Guarded([&] { Data().GetCalendarRange(m_state.currentCategory, m_state.statusFilter, first, last); });
}

bool CZentoraDoc::GetCalendarRange(double &first, double &last, const QList<int> &lastEntryOf,
                                   QHash<int, double> &lastEntryDates)
{
    first = last = 0.0;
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
    Guarded([&] { Data().ToggleHoliday(date); });
}

// ---- moods ----

void CZentoraDoc::AddMood(const Mood &mood)
{
    SetModifiedFlag(true);
    if (Guarded([&] { Data().AddMood(mood); }))
        m_state.currentMood = mood.id();
    // The moods list rebuilds even after a failure: the store may have changed part of it.
    Notify(nullptr, Hint::MoodsChanged);
}

void CZentoraDoc::UpdateMood(const Mood &mood)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().UpdateMood(mood); });
    Notify(nullptr, Hint::MoodsChanged);
}

void CZentoraDoc::DeleteMood(int id)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().DeleteMood(id); });
    Notify(nullptr, Hint::MoodsChanged);
}

bool CZentoraDoc::GetMood(int id, Mood &mood)
{
    return Guarded([&] { Data().GetMood(id, mood); });
}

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
