#include "model/plan_rules.h"

#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/task_filter.h"

namespace {

void Record(const DataManager::RecurrenceStep &step, PlanRules::Outcome &outcome)
{
    outcome.nextInstanceId = step.nextInstanceId;
    outcome.nextDeadline = step.nextDeadline;
    outcome.instancesCategoryId = step.instancesCategoryId;
    outcome.recurrenceEnded = step.recurrenceEnded;
}

} // namespace

PlanRules::Outcome PlanRules::UpdateTask(const Task &task, const CategoryQuestion &ask)
{
    Task stored;
    bool found = false;
    try {
        m_plan.GetTask(task.id(), stored);
        found = true;
    } catch (...) {
        // A task that is not there yet is simply written; there is nothing to roll forward, and
        // UpdateTask below says that it is missing.
    }
    // A recurring task that is now done moves on to its next occurrence first, so the update
    // below writes over the rolled-forward copy and keeps what the user entered.
    Outcome outcome;
    if (found && !stored.isCompleted() && task.isCompleted())
        Record(m_plan.CompleteRecurring(task.id(), false), outcome);
    m_plan.UpdateTask(task);
    if (found)
        outcome.completedCategory = CheckCategoryCompletion(task, stored, ask);
    return outcome;
}

std::optional<Category> PlanRules::CheckCategoryCompletion(const Task &newVersion, const Task &stored,
                                                           const CategoryQuestion &ask)
{
    if (stored.isCompleted() || !newVersion.isCompleted())
        return std::nullopt;
    const int categoryId = m_plan.GetTaskCategoryId(newVersion.id());
    if (categoryId <= 0)
        return std::nullopt;
    // Open means not completed, wherever in the branch it lies and however unimportant.
    QList<Task> open;
    m_plan.ListTasks(categoryId, TaskFilter(TaskFilter::FutureTasks, TaskFilter::AllDates), true, true, open);
    if (!open.isEmpty())
        return std::nullopt;
    Category category;
    m_plan.GetCategory(categoryId, category);
    if (!OptionsSettings::GetPromptForCompletingCategory() || !ask)
        return std::nullopt;
    const CategoryAnswer answer = ask(category);
    if (answer.doNotAskAgain)
        OptionsSettings::SetPromptForCompletingCategory(0);
    if (!answer.complete)
        return std::nullopt;
    category.setStatus(Category::Completed);
    m_plan.UpdateCategory(category);
    return category;
}

PlanRules::Outcome PlanRules::UpdateEntry(const PlanEntry &entry)
{
    PlanEntry stored;
    bool found = false;
    try {
        m_plan.GetEntry(entry.id(), stored);
        found = true;
    } catch (...) {
        // UpdateEntry below reports the missing entry.
    }
    // An entry whose completion finishes a recurring task rolls the task forward first.
    Outcome outcome;
    if (found && !stored.isCompleted() && entry.isCompleted())
        Record(m_plan.CompleteRecurring(entry.taskId(), entry.dailyRecurring() != 0), outcome);
    m_plan.UpdateEntry(entry, OptionsSettings::GetAllowSimultaneous() != 0);
    return outcome;
}

bool PlanRules::GetMoods(QList<Mood> &moods)
{
    const bool added = m_plan.EnsureDefaultMoods();
    m_plan.GetMoods(moods);
    return added;
}
