/*
 * Keeps the category, filters and display switches that decide which tasks are shown, along with
 * the count and hours for the summary. A filter setter stores its value, recounts from it and then
 * notifies, so observers find the new totals. Changing the category recounts but sends no notice,
 * while the two switches save their choice in the options and ask for a refresh without
 * recounting.
 */
#include "app/document/zentora_doc.h"

#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/task_filter.h"

#include <cmath>

void CZentoraDoc::SetCurrentCategory(int id)
{
    m_state.currentCategory = id;
    Recount();
}

void CZentoraDoc::SetStatusFilter(int index)
{
    m_state.statusFilter = index;
    Recount();
    Notify(nullptr, Hint::DataChanged);
}

void CZentoraDoc::SetDeadlineFilter(int index)
{
    m_state.deadlineFilter = index;
    Recount();
    Notify(nullptr, Hint::DataChanged);
}

void CZentoraDoc::ToggleTransparentCategories()
{
    m_state.transparentCategories = !m_state.transparentCategories;
    OptionsSettings::SetTransparentCategories(m_state.transparentCategories ? 1 : 0);
    Notify(nullptr, Hint::Refresh);
}

void CZentoraDoc::ToggleLowPriorityTasks()
{
    m_state.lowPriorityShown = !m_state.lowPriorityShown;
    OptionsSettings::SetLowPriorityTasks(m_state.lowPriorityShown ? 1 : 0);
    Notify(nullptr, Hint::Refresh);
}

void CZentoraDoc::Recount()
{
    try {
        const TaskFilter filter(m_state.statusFilter, m_state.deadlineFilter);
        m_state.taskCount = Data().CountTasks(m_state.currentCategory, filter);
        m_state.taskHours = Data().SumEstimates(m_state.currentCategory, filter);
    } catch (...) {
        // The summary is only a hint; a plan it cannot count shows nothing rather than a message
        // at every selection change.
        m_state.taskCount = 0;
        m_state.taskHours = 0;
    }
}

QString CZentoraDoc::SummaryText() const
{
    const double regular = OptionsSettings::GetRegularHours();
    // Part days round up: 20 hours at 8 regular hours a day is 2.5, shown as 3. Regular hours of 0
    // or less give 0 days and avoid the division.
    const int days = regular > 0 ? int(std::ceil(m_state.taskHours / regular)) : 0;
    return tr("Approximate time for %1 tasks is %2 hours or %3 days")
        .arg(m_state.taskCount)
        .arg(m_state.taskHours)
        .arg(days);
}

DayValue CZentoraDoc::DefaultDeadline() const
{
    return Now().value() + OptionsSettings::GetDeadlinePeriod();
}

// Completed categories are hidden except under AllTasks and CompletedOnly. An open category passes
// under every filter, CompletedOnly included.
bool CZentoraDoc::IsVisibleUnderFilter(const Category &category) const
{
    return m_state.statusFilter == TaskFilter::AllTasks || m_state.statusFilter == TaskFilter::CompletedOnly ||
           !category.isCompleted();
}

bool CZentoraDoc::IsVisibleUnderFilter(const Task &task) const
{
    return m_state.statusFilter == TaskFilter::AllTasks || m_state.statusFilter == TaskFilter::CompletedOnly ||
           !task.isCompleted();
}

bool CZentoraDoc::GetFirstSelectedTask(Task &task) const
{
    // With nothing selected, task is left untouched, so check the result before using it.
    if (m_state.taskSelection.isEmpty())
        return false;
    task = m_state.taskSelection.first();
    return true;
}
