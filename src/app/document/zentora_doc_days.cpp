// The daily plan, recurrence, mood and plan-state operations of the document.
#include "app/document/zentora_doc.h"

#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"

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

QList<PlanEntry> CZentoraDoc::GetDayEntries(double date)
{
    QList<PlanEntry> entries;
    if (!Guarded([&] { Data().GetDayEntries(date, entries); }))
        entries.clear();
    return entries;
}

void CZentoraDoc::AddEntry(double date, const PlanEntry &entry, bool setDeadline)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().AddEntry(date, entry, setDeadline); });
}

void CZentoraDoc::UpdateEntry(const PlanEntry &entry)
{
    SetModifiedFlag(true);
    Guarded([&] {
        PlanEntry stored;
        bool found = false;
        try {
            Data().GetEntry(entry.id(), stored);
            found = true;
        } catch (...) {
            // UpdateEntry below reports the missing entry.
        }
        if (found && !stored.isCompleted() && entry.isCompleted())
            Data().CompleteRecurring(entry.taskId(), entry.dailyRecurring() != 0);
        Data().UpdateEntry(entry, OptionsSettings::GetAllowSimultaneous() != 0);
    });
}

void CZentoraDoc::DeleteEntry(int id)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().DeleteEntry(id); });
}

void CZentoraDoc::MoveEntries(const QList<int> &ids, double date, int referenceId)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().MoveEntries(ids, date, referenceId); });
}

void CZentoraDoc::ScheduleTasks(double date, double start, const QList<int> &taskIds, double minHours, double maxHours)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().ScheduleTasks(date, start, taskIds, minHours, maxHours); });
}

double CZentoraDoc::SuggestStart(double date, int referenceId, double duration)
{
    double start = 0.0;
    Guarded([&] { start = Data().SuggestStart(date, referenceId, duration); });
    return start;
}

double CZentoraDoc::GetLargestRemaining(const QList<int> &taskIds)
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

void CZentoraDoc::InsertRecurring(double date)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().InsertRecurring(date); });
    // Even a failed insertion may have added some tasks already.
    Notify(nullptr, Hint::DataChanged);
}

double CZentoraDoc::GetLastEntryDate(int taskId)
{
    double date = 0.0;
    Guarded([&] { date = Data().GetLastEntryDate(taskId); });
    return date;
}

bool CZentoraDoc::IsDayOff(double date)
{
    bool off = false;
    Guarded([&] { off = Data().IsDayOff(date); });
    return off;
}

bool CZentoraDoc::GetCalendarRange(double &first, double &last)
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

void CZentoraDoc::ToggleHoliday(double date)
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
            if (Data().EnsureDefaultMoods())
                SetModifiedFlag(true);
            Data().GetMoods(moods);
        }))
        moods.clear();
    return moods;
}

void CZentoraDoc::RecordMood(double date, int moodId)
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
