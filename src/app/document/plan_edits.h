#pragma once

#include "app/document/plan_guard.h"
#include "app/document/plan_history.h"
#include "app/notify/plan_change.h"
#include "foundation/date_value.h"
#include "model/category.h"
#include "model/mood.h"
#include "model/plan_entry.h"
#include "model/plan_import.h"
#include "model/plan_rules.h"
#include "model/recurrence.h"
#include "model/task.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>

class DataManager;
class IObserver;
class ObserverRegistry;
class PlanHistory;
class PlanReader;
class SharedViewState;

// Every change the views make to the plan. An edit marks the document modified before it calls the
// store, so a change that fails half-way is still saved; a store error is shown through the prompts
// and the edit gives a neutral result. Nothing is rolled back.
class PlanEdits
{
    Q_DECLARE_TR_FUNCTIONS(PlanEdits)

public:
    PlanEdits(DataManager &data, SharedViewState &view, const PlanReader &read, ObserverRegistry &registry,
              PlanGuard &guard, std::function<void()> markModified);

    // Every edit is one step of this history (or part of the user command's step around it).
    void SetHistory(PlanHistory *history) { m_history = history; }

    // ---- what the edits changed (plan_edits_change.cpp) ----
    // Every edit adds to an account of the records it added, changed and removed; the next notice
    // carries it (see PlanChange), so the views update those rows. A notice without an account
    // says that anything may have changed.
    void Notify(IObserver *sender, int hint);
    // The account since the last notice. A view that made the edits applies it to its own rows
    // before it notifies the others, since the notice skips its sender.
    const PlanChange &PendingChange() const { return m_change; }
    // A new plan: nothing of the old one is still to be told.
    void ForgetChange();

    // ---- categories and tasks ----
    void AddCategory(int parentId, const Category &category);
    void UpdateCategory(const Category &category);
    void DeleteCategory(int id);
    bool MoveCategory(int id, int newParentId);
    void MoveTasks(const QList<int> &ids, int categoryId);
    void AddTask(int categoryId, const Task &task);
    // What the rules did on the way: a recurring task's next instance, a completed category.
    PlanRules::Outcome UpdateTask(const Task &task);
    void DeleteTask(int id);
    void RebaseEstimate(int taskId);
    void RebaseEstimates(int categoryId);
    int SplitTask(int taskId);
    void ArrangeDeadlines(DayValue startDate, Hours hoursPerDay);
    void Paste(int categoryId, const QString &text, bool withEntries);
    // Merges an imported file (DataManager::Import) and says what it brought.
    PlanImportResult ImportIntoCategory(int categoryId, const QString &text, const PlanImportOptions &options);

    // ---- recurrence ----
    void WriteRecurrence(const Recurrence &recurrence, bool setDeadline);
    bool DeleteRecurrence(int taskId);

    // ---- days, plan entries and holidays ----
    void AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline);
    PlanRules::Outcome UpdateEntry(const PlanEntry &entry);
    void DeleteEntry(int id);
    void MoveEntries(const QList<int> &ids, DayValue date, int referenceId);
    void ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours, Hours maxHours);
    void ProlongPrevious(int id, int selectedId);
    void RescheduleTomorrow();
    void InsertRecurring(DayValue date);
    void ToggleHoliday(DayValue date);

    // ---- moods ----
    void AddMood(const Mood &mood);
    void UpdateMood(const Mood &mood);
    void DeleteMood(int id);
    // The moods, the default ones added first to a plan that has none (which modifies it).
    QList<Mood> GetMoods();
    void RecordMood(DayValue date, int moodId);

    // ---- time tracking of the selected task ----
    // Start and stop announce hint -1; the tick does not (the task list, which owns the clock,
    // announces it to the other views).
    void StartTracking();
    void TickTracking();
    void StopTracking();

private:
    // One changing store call: the document is marked modified first, a thrown error is shown
    // and gives false.
    // The step is named for the undo and redo commands ("Delete category 'Customer A'").
    template <typename F> bool Change(const QString &name, F &&call);
    QString CategoryName(int id) const;
    QString TaskName(int id) const;
    void Notify(int hint) { Notify(nullptr, hint); }
    // The task, with the categories above it, whose status a change of the task may change.
    void RecordTaskChanged(int taskId);
    // An entry and its task. The entries around it on its day may have given way, which moves
    // their tasks' hours too; a change of entries has the task list read the hours of its rows.
    void RecordEntryChanged(int entryId, int taskId);
    void RecordOutcome(const PlanRules::Outcome &outcome);
    // An edit whose effects are not listed: the views take everything again.
    void RecordWholePlan() { m_change.wholePlan = true; }
    // The summary counts every task of the branch: only a change of what it counts asks for that.
    static bool SummaryMayHaveMoved(const Task &before, const Task &after);
    void RecountLater() { m_recountDue = true; }
    // The completion question of the plan rules, answered through the prompts.
    PlanRules::CategoryQuestion CategoryQuestion();

    DataManager &m_data;
    SharedViewState &m_view;
    const PlanReader &m_read;
    ObserverRegistry &m_registry;
    PlanGuard &m_guard;
    std::function<void()> m_markModified;
    PlanHistory *m_history = nullptr;
    PlanChange m_change;
    // The summary is counted again once, at the next notice, however many edits came first.
    bool m_recountDue = false;
};

template <typename F> bool PlanEdits::Change(const QString &name, F &&call)
{
    const PlanHistory::Scope step(m_history, name);
    m_markModified();
    return m_guard.Run(std::forward<F>(call));
}
