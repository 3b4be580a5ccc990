// The recurrence, daily plan and mood edits.
#include "app/document/plan_edits.h"

#include "app/document/plan_guard.h"
#include "app/document/plan_reader.h"
#include "app/document/shared_view_state.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"

// ---- recurrence ----

void PlanEdits::WriteRecurrence(const Recurrence &recurrence, bool setDeadline)
{
    Change(tr("Recurrence of '%1'").arg(TaskName(recurrence.id())),
           [&] { m_data.WriteRecurrence(recurrence, setDeadline); });
    // The deadline may follow the pattern, and a simple daily pattern puts entries on the days.
    RecordTaskChanged(recurrence.id());
    RecordWholePlan();
}

bool PlanEdits::DeleteRecurrence(int taskId)
{
    bool existed = false;
    Change(tr("Remove the recurrence of '%1'").arg(TaskName(taskId)),
           [&] { existed = m_data.DeleteRecurrence(taskId); });
    RecordTaskChanged(taskId);
    return existed;
}

// ---- days and plan entries ----

void PlanEdits::AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline)
{
    const std::optional<Task> before = m_read.FindTask(entry.taskId());
    if (Change(tr("Add plan entry"), [&] { m_data.AddEntry(date, entry, setDeadline); }))
        m_change.entries.Add(entry.id());
    else
        RecordWholePlan();
    RecordEntryChanged(entry.id(), entry.taskId());
    // The deadline may have moved to the entry's day.
    const std::optional<Task> after = m_read.FindTask(entry.taskId());
    if (!before || !after || SummaryMayHaveMoved(*before, *after))
        RecountLater();
}

PlanRules::Outcome PlanEdits::UpdateEntry(const PlanEntry &entry)
{
    // The entry's completed state goes to its task.
    const std::optional<Task> before = m_read.FindTask(entry.taskId());
    PlanRules::Outcome outcome;
    if (!Change(tr("Edit plan entry"), [&] { outcome = PlanRules(m_data).UpdateEntry(entry); }))
        RecordWholePlan();
    RecordEntryChanged(entry.id(), entry.taskId());
    if (entry.taskId() > 0)
        RecordTaskChanged(entry.taskId());
    RecordOutcome(outcome);
    const std::optional<Task> after = m_read.FindTask(entry.taskId());
    if (!before || !after || SummaryMayHaveMoved(*before, *after))
        RecountLater();
    return outcome;
}

void PlanEdits::DeleteEntry(int id)
{
    const std::optional<PlanEntry> entry = m_read.FindEntry(id);
    Change(tr("Delete plan entry"), [&] { m_data.DeleteEntry(id); });
    RecordEntryChanged(id, entry ? entry->taskId() : 0);
    m_change.entries.Remove(id);
}

void PlanEdits::MoveEntries(const QList<int> &ids, DayValue date, int referenceId)
{
    RecordWholePlan();
    Change(tr("Move plan entries (%1)").arg(ids.size()), [&] { m_data.MoveEntries(ids, date, referenceId); });
}

void PlanEdits::ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours, Hours maxHours)
{
    RecordWholePlan();
    Change(tr("Schedule tasks (%1)").arg(taskIds.size()),
           [&] { m_data.ScheduleTasks(date, start, taskIds, minHours, maxHours); });
}

void PlanEdits::ProlongPrevious(int id, int selectedId)
{
    RecordWholePlan();
    Change(tr("Prolong plan entry"), [&] { m_data.ProlongPrevious(id, selectedId); });
}

void PlanEdits::RescheduleTomorrow()
{
    RecordWholePlan();
    Change(tr("Reschedule for tomorrow"), [&] { m_data.RescheduleTomorrow(); });
}

void PlanEdits::InsertRecurring(DayValue date)
{
    RecordWholePlan();
    Change(tr("Insert recurring tasks"), [&] { m_data.InsertRecurring(date); });
    // Even a failed insertion may have added some tasks already.
    Notify(Hint::DataChanged);
}

void PlanEdits::ToggleHoliday(DayValue date)
{
    RecordWholePlan();
    Change(tr("Holiday"), [&] { m_data.ToggleHoliday(date); });
}

// ---- moods ----

void PlanEdits::AddMood(const Mood &mood)
{
    if (Change(tr("Add mood '%1'").arg(mood.name()), [&] { m_data.AddMood(mood); }))
        m_view.SetCurrentMood(mood.id());
    m_change.moods.Add(mood.id());
    // The moods list rebuilds even after a failure: the store may have changed part of it.
    Notify(Hint::MoodsChanged);
}

void PlanEdits::UpdateMood(const Mood &mood)
{
    Change(tr("Edit mood '%1'").arg(mood.name()), [&] { m_data.UpdateMood(mood); });
    m_change.moods.Change(mood.id());
    Notify(Hint::MoodsChanged);
}

void PlanEdits::DeleteMood(int id)
{
    Change(tr("Delete mood"), [&] { m_data.DeleteMood(id); });
    m_change.moods.Remove(id);
    Notify(Hint::MoodsChanged);
}

QList<Mood> PlanEdits::GetMoods()
{
    QList<Mood> moods;
    // The default moods of a plan that has none are what the program shows anyway; adding them is
    // no change of the user's (they are saved with the first real one).
    if (!m_guard.Run([&] { PlanRules(m_data).GetMoods(moods); }))
        moods.clear();
    return moods;
}

void PlanEdits::RecordMood(DayValue date, int moodId)
{
    Change(tr("Record mood"), [&] { m_data.RecordMood(date, moodId); });
}
