#pragma once

#include "foundation/date_value.h"
#include "model/category.h"
#include "model/data_manager.h"
#include "model/mood.h"
#include "model/plan_entry.h"
#include "model/recurrence.h"
#include "model/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class PlanGuard;
class SharedViewState;

// The one way the views read the plan. The Get* reads are what a command acts on: a store error is
// shown and the read gives a neutral result. The Find* reads are lookups that may miss (an item
// deleted meanwhile, a state asked at every idle update): they show nothing and give no value.
class PlanReader
{
public:
    PlanReader(DataManager &data, const SharedViewState &view, PlanGuard &guard);

    // ---- lookups that may miss, silent ----
    std::optional<Category> FindCategory(int id) const;
    std::optional<Task> FindTask(int id) const;
    // With the spent and planned hours the task list shows.
    std::optional<Task> FindTaskWithHours(int id) const;
    std::optional<PlanEntry> FindEntry(int id) const;
    // 0 for a category at the top level (and for one the plan does not hold).
    std::optional<int> FindParentCategoryId(int id) const;
    // The task's category, 0 at the root and for a task that has gone.
    int GetTaskCategoryIdSilently(int taskId) const;
    // Whether the task list's query (ListTasks) gives this task: its category under the current
    // one, the filters and the low-priority switch.
    bool IsListed(const Task &task) const;
    // The spent and planned hours of the tasks, from one walk of the plan entries.
    std::optional<QHash<int, DataManager::BookedHours>> FindTaskHours(const QList<int> &taskIds) const;
    // The open tasks (New and In progress) of a branch; none when the plan cannot count them.
    std::optional<int> FindOpenTaskCount(int categoryId) const;
    // Every category, parents before their children; what was read before an error otherwise.
    QList<DataManager::CategoryInTree> CategoryTree() const;
    // False also when the plan cannot tell.
    bool IsRecurring(int taskId) const;
    // Only a label; a category that has gone simply has no path.
    QString GetAncestorPath(int id) const;

    // ---- categories and tasks ----
    bool GetCategory(int id, Category &category) const;
    QList<Category> GetSubcategories(int id) const;
    int GetTaskCategoryId(int taskId) const;
    bool GetTask(int id, Task &task) const;
    // The tasks of the current category under the shared filters.
    QList<Task> ListTasks() const;
    QString CopyCategory(int id) const;
    // The tasks as clipboard text ("<ROOT>", each TASK element in the given order, "</ROOT>").
    QString CopyTasks(const QList<int> &ids) const;
    // The XML and the named arguments a conversion script gets for an export of a branch.
    QList<std::pair<QString, QString>> ExportScriptArguments(int categoryId) const;
    bool GetRecurrence(int taskId, Recurrence &recurrence) const;

    // ---- days, plan entries and holidays ----
    bool GetEntry(int id, PlanEntry &entry) const;
    QList<PlanEntry> GetDayEntries(DayValue date) const;
    TimeOfDay SuggestStart(DayValue date, int referenceId, DaySpan duration) const;
    Hours GetLargestRemaining(const QList<int> &taskIds) const;
    DayValue GetLastEntryDate(int taskId) const;
    bool IsDayOff(DayValue date) const;
    bool GetCalendarRange(DayValue &first, DayValue &last) const;
    // With the latest entry day of each listed task, found in the same walk of the plan.
    bool GetCalendarRange(DayValue &first, DayValue &last, const QList<int> &lastEntryOf,
                          QHash<int, DayValue> &lastEntryDates) const;
    QList<DayValue> GetHolidays() const;
    bool GetMood(int id, Mood &mood) const;

private:
    template <typename T, typename F> std::optional<T> Silently(F &&read) const;

    DataManager &m_data;
    const SharedViewState &m_view;
    PlanGuard &m_guard;
};
