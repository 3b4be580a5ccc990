/*
 * Answers the views' questions about the plan by running store reads through one of two wrappers.
 * Silently turns whatever a read throws into an empty optional, while m_guard.Run takes the read
 * as a lambda and reports by a bool whether its result may be used. The current category, filters
 * and switches are taken from the shared view state at the moment of each call, so the same call
 * can answer differently once the view has changed.
 */
#include "app/document/plan_reader.h"

#include "app/document/plan_guard.h"
#include "app/document/shared_view_state.h"
#include "exchange/script_arguments.h"
#include "foundation/date_value.h"
#include "foundation/week_conventions.h"
#include "model/task_filter.h"

// Keeps references only, so the store, the view state and the guard must all outlive the reader.
PlanReader::PlanReader(DataManager &data, const SharedViewState &view, PlanGuard &guard)
    : m_data(data), m_view(view), m_guard(guard)
{
}

// T cannot be deduced from the arguments, so each caller names it. The catch takes every
// exception, not just ZenError, which means that an empty result does not tell a missing item from
// a store that failed.
template <typename T, typename F> std::optional<T> PlanReader::Silently(F &&read) const
{
    try {
        return read();
    } catch (...) {
        return std::nullopt;
    }
}

// ---- lookups that may miss ----

std::optional<Category> PlanReader::FindCategory(int id) const
{
    // The item is filled in a local and leaves only by the return, so a read that throws halfway
    // hands out nothing instead of a half-filled item. The other Find reads of single items work
    // the same way.
    return Silently<Category>([&] {
        Category category;
        m_data.GetCategory(id, category);
        return category;
    });
}

std::optional<Task> PlanReader::FindTask(int id) const
{
    return Silently<Task>([&] {
        Task task;
        m_data.GetTask(id, task);
        return task;
    });
}

std::optional<Task> PlanReader::FindTaskWithHours(int id) const
{
    return Silently<Task>([&] {
        Task task;
        m_data.GetTaskWithHours(id, task);
        return task;
    });
}

std::optional<PlanEntry> PlanReader::FindEntry(int id) const
{
    return Silently<PlanEntry>([&] {
        PlanEntry entry;
        m_data.GetEntry(id, entry);
        return entry;
    });
}

std::optional<QHash<int, DataManager::BookedHours>> PlanReader::FindTaskHours(const QList<int> &taskIds) const
{
    // One throw loses the hours of all the tasks asked for, not just those of the task that caused
    // it.
    return Silently<QHash<int, DataManager::BookedHours>>([&] { return m_data.ComputeTaskHours(taskIds); });
}

std::optional<int> PlanReader::FindParentCategoryId(int id) const
{
    return Silently<int>([&] { return m_data.GetParentCategoryId(id); });
}

int PlanReader::GetTaskCategoryIdSilently(int taskId) const
{
    return Silently<int>([&] { return m_data.GetTaskCategoryId(taskId); }).value_or(0);
}

// Tests the task in hand first and asks the store for categories only when the filter, the
// priority and the "all tasks" case have not settled the answer. The filter and priority tests use
// the task as passed, so a stale copy gives a stale answer.
bool PlanReader::IsListed(const Task &task) const
{
    const double today = Today().value();
    if (!m_view.Filter().Passes(task, today, WeekStart(today)))
        return false;
    if (!m_view.LowPriorityShown() && task.importance() == Task::Low)
        return false;
    const int current = m_view.CurrentCategory();
    // "All tasks" with the branches shown: every task the plan holds.
    if (current == 0 && m_view.TransparentCategories())
        return true;
    // GetTaskCategoryIdSilently would not do here: it gives 0 for a failed lookup, and with
    // current at 0 a task that has gone would then count as listed at the root.
    const std::optional<int> category = Silently<int>([&] { return m_data.GetTaskCategoryId(task.id()); });
    if (!category)
        return false;
    if (*category == current)
        return true;
    if (!m_view.TransparentCategories())
        return false;
    if (current == 0)
        return true;
    // Climbs from the task's category towards the root. With current 2 and a task in 7, where 7
    // lies under 4 and 4 under 2, id runs 4, 2 and the answer is true. A failed parent lookup
    // gives 0 and ends the climb like the top level does.
    for (int id = FindParentCategoryId(*category).value_or(0); id > 0; id = FindParentCategoryId(id).value_or(0)) {
        if (id == current)
            return true;
    }
    return false;
}

std::optional<int> PlanReader::FindOpenTaskCount(int categoryId) const
{
    // New and In progress are what the "Future tasks" filter lets through.
    return Silently<int>(
        [&] { return m_data.CountTasks(categoryId, TaskFilter(TaskFilter::FutureTasks, TaskFilter::AllDates)); });
}

QList<DataManager::CategoryInTree> PlanReader::CategoryTree() const
{
    // Declared outside the try so that the entries added before a throw survive it.
    QList<DataManager::CategoryInTree> categories;
    try {
        m_data.GetCategoryTree(categories);
    } catch (...) {
        // A plan the store cannot read shows what was read so far; the command the user takes on
        // it shows the message.
    }
    return categories;
}

bool PlanReader::IsRecurring(int taskId) const
{
    return Silently<bool>([&] { return m_data.IsRecurring(taskId); }).value_or(false);
}

QString PlanReader::GetAncestorPath(int id) const
{
    return Silently<QString>([&] { return m_data.GetAncestorPath(id); }).value_or(QString());
}

// ---- categories and tasks ----

bool PlanReader::GetCategory(int id, Category &category) const
{
    // The store writes straight into the caller's object and nothing here resets it, so its
    // content counts only when the result is true.
    return m_guard.Run([&] { m_data.GetCategory(id, category); });
}

QList<Category> PlanReader::GetSubcategories(int id) const
{
    QList<Category> categories;
    // A failed read empties the list, so callers get the whole list or none of it, and an empty
    // one can mean either no subcategories or an error.
    if (!m_guard.Run([&] { m_data.GetSubcategories(id, categories); }))
        categories.clear();
    return categories;
}

int PlanReader::GetTaskCategoryId(int taskId) const
{
    // The starting value is the neutral result: a read that throws never reaches the assignment,
    // so 0 is returned.
    int id = 0;
    m_guard.Run([&] { id = m_data.GetTaskCategoryId(taskId); });
    return id;
}

bool PlanReader::GetTask(int id, Task &task) const
{
    return m_guard.Run([&] { m_data.GetTask(id, task); });
}

QList<Task> PlanReader::ListTasks() const
{
    QList<Task> tasks;
    // IsListed applies these same view settings to a single task; a change to what is listed has
    // to be made in both places.
    const TaskFilter filter = m_view.Filter();
    if (!m_guard.Run([&] {
            m_data.ListTasks(m_view.CurrentCategory(), filter, m_view.TransparentCategories(),
                             m_view.LowPriorityShown(), tasks);
        }))
        tasks.clear();
    return tasks;
}

QString PlanReader::CopyCategory(int id) const
{
    QString text;
    if (!m_guard.Run([&] { text = m_data.CopyCategory(id); }))
        text.clear();
    return text;
}

QString PlanReader::CopyTasks(const QList<int> &ids) const
{
    QString text;
    if (!m_guard.Run([&] { text = m_data.CopyTasks(ids); }))
        text.clear();
    return text;
}

QList<std::pair<QString, QString>> PlanReader::ExportScriptArguments(int categoryId) const
{
    // The leading :: selects the free function; without it the name would find this method itself.
    // The call does not go through the guard, so what it throws reaches the caller.
    return ::ExportScriptArguments(m_data, categoryId, m_view.StatusFilter(), m_view.TransparentCategories());
}

bool PlanReader::GetRecurrence(int taskId, Recurrence &recurrence) const
{
    // False covers both a task without a recurrence and a read that failed.
    bool exists = false;
    m_guard.Run([&] { exists = m_data.GetRecurrence(taskId, recurrence); });
    return exists;
}

// ---- days, plan entries and holidays ----

bool PlanReader::GetEntry(int id, PlanEntry &entry) const
{
    return m_guard.Run([&] { m_data.GetEntry(id, entry); });
}

QList<PlanEntry> PlanReader::GetDayEntries(DayValue date) const
{
    QList<PlanEntry> entries;
    if (!m_guard.Run([&] { m_data.GetDayEntries(date, entries); }))
        entries.clear();
    return entries;
}

TimeOfDay PlanReader::SuggestStart(DayValue date, int referenceId, DaySpan duration) const
{
    // After a failed read 0.0 is returned, which the caller cannot tell from a real suggestion of
    // 0.
    double start = 0.0;
    m_guard.Run([&] { start = m_data.SuggestStart(date, referenceId, duration); });
    return start;
}

Hours PlanReader::GetLargestRemaining(const QList<int> &taskIds) const
{
    double hours = 0.0;
    m_guard.Run([&] { hours = m_data.GetLargestRemaining(taskIds); });
    return hours;
}

DayValue PlanReader::GetLastEntryDate(int taskId) const
{
    double date = 0.0;
    m_guard.Run([&] { date = m_data.GetLastEntryDate(taskId); });
    return date;
}

bool PlanReader::IsDayOff(DayValue date) const
{
    bool off = false;
    m_guard.Run([&] { off = m_data.IsDayOff(date); });
    return off;
}

bool PlanReader::GetCalendarRange(DayValue &first, DayValue &last) const
{
    // Reset before the read, so values from an earlier call cannot pass for the result when the
    // store throws early.
    first = last = 0.0;
    return m_guard.Run([&] { m_data.GetCalendarRange(m_view.CurrentCategory(), m_view.StatusFilter(), first, last); });
}

bool PlanReader::GetCalendarRange(DayValue &first, DayValue &last, const QList<int> &lastEntryOf,
                                  QHash<int, DayValue> &lastEntryDates) const
{
    first = last = 0.0;
    // The caller's hash may be reused between calls; emptying it first keeps out dates of tasks no
    // longer asked for.
    lastEntryDates.clear();
    return m_guard.Run([&] {
        m_data.GetCalendarRange(m_view.CurrentCategory(), m_view.StatusFilter(), first, last, lastEntryOf,
                                &lastEntryDates);
    });
}

QList<DayValue> PlanReader::GetHolidays() const
{
    QList<double> holidays;
    if (!m_guard.Run([&] { m_data.GetHolidays(holidays); }))
        holidays.clear();
    return holidays;
}

bool PlanReader::GetMood(int id, Mood &mood) const
{
    return m_guard.Run([&] { m_data.GetMood(id, mood); });
}
