#pragma once

#include "foundation/date_value.h"
#include "model/task.h"

#include <QCoreApplication>
#include <QList>
#include <functional>

class Category;
class DataManager;
class ObserverRegistry;
class PlanGuard;
class TaskFilter;

// Where the user is in the plan and how the task list is filtered, shared by every pane: the one
// place the current category, the selections and the filters are kept. Only the categories tree's
// selected and expanded categories go into the plan file (SetSelectedCategory and
// SetExpandedCategories), the rest lives in memory.
class SharedViewState
{
    Q_DECLARE_TR_FUNCTIONS(SharedViewState)

public:
    SharedViewState(DataManager &data, ObserverRegistry &registry, PlanGuard &guard,
                    std::function<void()> markModified);

    // Forgets where the user was, for a new or newly read plan.
    void Reset();

    // ---- the current category and the filters ----
    int CurrentCategory() const { return m_currentCategory; }
    void SetCurrentCategory(int id);
    int StatusFilter() const { return m_statusFilter; }
    int DeadlineFilter() const { return m_deadlineFilter; }
    void SetStatusFilter(int index);
    void SetDeadlineFilter(int index);
    TaskFilter Filter() const;
    bool TransparentCategories() const { return m_transparentCategories; }
    void ToggleTransparentCategories();
    bool LowPriorityShown() const { return m_lowPriorityShown; }
    void ToggleLowPriorityTasks();
    bool IsVisibleUnderFilter(const Category &category) const;
    bool IsVisibleUnderFilter(const Task &task) const;
    DayValue DefaultDeadline() const;

    // ---- the status bar's summary of the current category under the filters ----
    void Recount();
    int TaskCount() const { return m_taskCount; }
    int TaskHours() const { return m_taskHours; }
    bool HasCountedTasks() const { return m_taskCount > 0; }
    QString SummaryText() const;

    // ---- selections ----
    void SetTaskSelection(const QList<Task> &tasks) { m_taskSelection = tasks; }
    const QList<Task> &TaskSelection() const { return m_taskSelection; }
    bool GetFirstSelectedTask(Task &task) const;
    int CurrentMood() const { return m_currentMood; }
    void SetCurrentMood(int id) { m_currentMood = id; }
    int SelectedEntry() const { return m_selectedEntry; }
    void SetSelectedEntry(int id) { m_selectedEntry = id; }

    // ---- time tracking (started and stopped by the edits) ----
    bool IsTracking() const { return m_tracking; }
    int TrackedEntry() const { return m_trackedEntry; }
    void SetTracking(bool tracking, int entryId);

    // ---- the categories tree's state, kept in the plan file ----
    void SetSelectedCategory(int id);
    int GetSelectedCategory();
    void SetExpandedCategories(const QList<int> &ids);
    QList<int> GetExpandedCategories();

private:
    DataManager &m_data;
    ObserverRegistry &m_registry;
    PlanGuard &m_guard;
    std::function<void()> m_markModified;

    int m_currentCategory = 0;           // 0: no category selected in the tree
    int m_statusFilter = 0;              // index of the frame's status filter list
    int m_deadlineFilter = 0;            // index of the frame's date filter list
    bool m_transparentCategories = true; // the task list also shows tasks of subcategories
    bool m_lowPriorityShown = true;      // shown at every start, whatever was chosen last time
    int m_taskCount = 0;
    int m_taskHours = 0;
    QList<Task> m_taskSelection; // written by the task list, in its order
    int m_currentMood = 0;       // mood added or selected last in the moods list
    bool m_tracking = false;
    int m_trackedEntry = 0;
    int m_selectedEntry = 0; // current entry of the daily plan list
};
