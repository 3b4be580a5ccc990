/*
 * Keeps the view state the panes share and tells them when a filter or display option changes.
 * Changing the category or a filter recounts the tasks first, and SummaryText() words those cached
 * numbers without reading the plan again. Display options are also written to the settings. The
 * tree's selected and expanded categories live in the plan itself and are reached through the
 * guard.
 */
#include "app/document/shared_view_state.h"

#include "app/document/plan_guard.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/options_settings.h"
#include "model/category.h"
#include "model/data_manager.h"
#include "model/task_filter.h"

#include <cmath>

SharedViewState::SharedViewState(DataManager &data, ObserverRegistry &registry, PlanGuard &guard,
                                 std::function<void()> markModified)
    : m_data(data), m_registry(registry), m_guard(guard), m_markModified(std::move(markModified))
{
    m_statusFilter = OptionsSettings::GetFilterField();
    m_deadlineFilter = OptionsSettings::GetDeadlineFilterField();
    m_transparentCategories = OptionsSettings::GetTransparentCategories() != 0;
}

// Clears the category and the cached counts without reading the plan or notifying anyone. The
// filters stay as the user set them.
void SharedViewState::Reset()
{
    m_currentCategory = 0;
    m_taskCount = 0;
    m_taskHours = 0;
}

void SharedViewState::SetCurrentCategory(int id)
{
    // Unlike the filter setters, this recounts but sends no notification.
    m_currentCategory = id;
    Recount();
}

void SharedViewState::SetStatusFilter(int index)
{
    m_statusFilter = index;
    // Recount before notifying, so an observer that reads the summary while handling the hint gets
    // numbers for the new filter. SetDeadlineFilter keeps the same order.
    Recount();
    m_registry.Notify(nullptr, Hint::DataChanged);
}

void SharedViewState::SetDeadlineFilter(int index)
{
    m_deadlineFilter = index;
    Recount();
    m_registry.Notify(nullptr, Hint::DataChanged);
}

TaskFilter SharedViewState::Filter() const
{
    return TaskFilter(m_statusFilter, m_deadlineFilter);
}

void SharedViewState::ToggleTransparentCategories()
{
    // The flag and the stored option are both updated before the hint goes out, so observers see
    // the new value. The counts take only the category and the two filters, so no recount is
    // needed.
    m_transparentCategories = !m_transparentCategories;
    OptionsSettings::SetTransparentCategories(m_transparentCategories ? 1 : 0);
    m_registry.Notify(nullptr, Hint::Refresh);
}

void SharedViewState::ToggleLowPriorityTasks()
{
    m_lowPriorityShown = !m_lowPriorityShown;
    OptionsSettings::SetLowPriorityTasks(m_lowPriorityShown ? 1 : 0);
    m_registry.Notify(nullptr, Hint::Refresh);
}

void SharedViewState::Recount()
{
    try {
        const TaskFilter filter = Filter();
        m_taskCount = m_data.CountTasks(m_currentCategory, filter);
        m_taskHours = m_data.SumEstimates(m_currentCategory, filter);
    } catch (...) {
        // The summary is only a hint; a plan it cannot count shows nothing rather than a message
        // at every selection change.
        m_taskCount = 0;
        m_taskHours = 0;
    }
}

QString SharedViewState::SummaryText() const
{
    const double regular = OptionsSettings::GetRegularHours();
    // Part days round up: 17 hours at 8 a day is 2.125, shown as 3 days. Regular hours of zero or
    // less give 0 days instead of a division by zero.
    const int days = regular > 0 ? int(std::ceil(m_taskHours / regular)) : 0;
    // The plural of the sentence is only right for numbers other than one ("1 tasks" reads wrong).
    if (m_taskCount != 1 && m_taskHours != 1 && days != 1)
        return tr("Approximate time for %1 tasks is %2 hours or %3 days").arg(m_taskCount).arg(m_taskHours).arg(days);
    // Reached when at least one number is one, so each part picks its own singular or plural: "1
    // task", "8 hours", "1 day".
    const QString tasks = m_taskCount == 1 ? tr("1 task") : tr("%1 tasks").arg(m_taskCount);
    const QString hours = m_taskHours == 1 ? tr("1 hour") : tr("%1 hours").arg(m_taskHours);
    const QString dayText = days == 1 ? tr("1 day") : tr("%1 days").arg(days);
    return tr("Approximate time for %1 is %2 or %3").arg(tasks, hours, dayText);
}

DayValue SharedViewState::DefaultDeadline() const
{
    return Now().value() + OptionsSettings::GetDeadlinePeriod();
}

bool SharedViewState::IsVisibleUnderFilter(const Category &category) const
{
    // Decides only whether a completed category is hidden; one that is not completed passes under
    // every status filter. The deadline filter plays no part. The task overload follows the same
    // rule.
    return m_statusFilter == TaskFilter::AllTasks || m_statusFilter == TaskFilter::CompletedOnly ||
           !category.isCompleted();
}

bool SharedViewState::IsVisibleUnderFilter(const Task &task) const
{
    return m_statusFilter == TaskFilter::AllTasks || m_statusFilter == TaskFilter::CompletedOnly || !task.isCompleted();
}

// The first task in the list's order; when nothing is selected, the caller's task is left
// untouched.
bool SharedViewState::GetFirstSelectedTask(Task &task) const
{
    if (m_taskSelection.isEmpty())
        return false;
    task = m_taskSelection.first();
    return true;
}

void SharedViewState::SetTracking(bool tracking, int entryId)
{
    m_tracking = tracking;
    m_trackedEntry = entryId;
}

// The tree's selection and open branches are kept in the plan and saved with it, but browsing is
// no change: it never marks the plan modified, asks to save or holds up a reload.
void SharedViewState::SetSelectedCategory(int id)
{
    m_guard.Run([&] { m_data.SetSelectedCategory(id); });
}

int SharedViewState::GetSelectedCategory()
{
    // Stays 0, meaning no category, if the guarded read ends before assigning it.
    int id = 0;
    m_guard.Run([&] { id = m_data.GetSelectedCategory(); });
    return id;
}

void SharedViewState::SetExpandedCategories(const QList<int> &ids)
{
    m_guard.Run([&] { m_data.SetExpandedCategories(ids); });
}

QList<int> SharedViewState::GetExpandedCategories()
{
    QList<int> ids;
    // A read that fails midway may have added some ids already; the caller gets an empty list
    // rather than part of one.
    if (!m_guard.Run([&] { m_data.GetExpandedCategories(ids); }))
        ids.clear();
    return ids;
}
