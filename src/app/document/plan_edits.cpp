// The category and task edits: one store call each, the document marked modified first.
#include "app/document/plan_edits.h"

#include "app/document/plan_guard.h"
#include "app/document/plan_reader.h"
#include "app/document/prompts.h"
#include "app/document/shared_view_state.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"

// Only references are kept, so the store, view state, reader, registry and guard must outlive this
// object. Change() calls markModified without testing it, so it must not be empty.
PlanEdits::PlanEdits(DataManager &data, SharedViewState &view, const PlanReader &read, ObserverRegistry &registry,
                     PlanGuard &guard, std::function<void()> markModified)
    : m_data(data), m_view(view), m_read(read), m_registry(registry), m_guard(guard),
      m_markModified(std::move(markModified))
{
}

QString PlanEdits::CategoryName(int id) const
{
    Category category;
    try {
        m_data.GetCategory(id, category);
    } catch (const std::exception &) {
        // The name is only the step's label; the edit itself reports what is wrong.
    }
    return category.name();
}

QString PlanEdits::TaskName(int id) const
{
    Task task;
    try {
        m_data.GetTask(id, task);
    } catch (const std::exception &) {
    }
    return task.name();
}

void PlanEdits::AddCategory(int parentId, const Category &category)
{
    // Recorded ahead of the store call, so the views reload everything even if it throws half-way.
    RecordWholePlan();
    Change(tr("Add category '%1'").arg(category.name()), [&] { m_data.AddCategory(parentId, category); });
}

void PlanEdits::UpdateCategory(const Category &category)
{
    // A new name shows in every task row of the branch.
    RecordWholePlan();
    Change(tr("Edit category '%1'").arg(category.name()), [&] { m_data.UpdateCategory(category); });
}

void PlanEdits::DeleteCategory(int id)
{
    RecordWholePlan();
    // The label is built before Change() runs the lambda, while the category can still be looked
    // up.
    Change(tr("Delete category '%1'").arg(CategoryName(id)), [&] { m_data.DeleteCategory(id); });
}

bool PlanEdits::MoveCategory(int id, int newParentId)
{
    RecordWholePlan();
    // Stays false if the store throws, so a failed move and a refused one look the same to the
    // caller.
    bool moved = false;
    Change(tr("Move category '%1'").arg(CategoryName(id)), [&] { moved = m_data.MoveCategory(id, newParentId); });
    return moved;
}

void PlanEdits::MoveTasks(const QList<int> &ids, int categoryId)
{
    RecordWholePlan();
    Change(tr("Move tasks (%1)").arg(ids.size()), [&] { m_data.MoveTasks(ids, categoryId); });
}

void PlanEdits::AddTask(int categoryId, const Task &task)
{
    if (Change(tr("Add task '%1'").arg(task.name()), [&] { m_data.AddTask(categoryId, task); })) {
        // The id is read from the caller's task after the store call. The branch above the task is
        // walked only now too, since that lookup needs the task to be in the plan.
        m_change.tasks.Add(task.id());
        RecordTaskChanged(task.id());
        m_view.Recount();
    } else {
        // After a throw nobody knows how much was stored, so single rows can't be named.
        RecordWholePlan();
    }
}

PlanRules::Outcome PlanEdits::UpdateTask(const Task &task)
{
    // Read before the store changes it, for the comparison below: an estimate going from 4 to 6
    // asks for a recount, a new name alone does not. If the task isn't found, it is compared with
    // itself and this check asks for none.
    const Task before = m_read.FindTask(task.id()).value_or(task);
    PlanRules::Outcome outcome;
    if (!Change(tr("Edit task '%1'").arg(task.name()),
                [&] { outcome = PlanRules(m_data).UpdateTask(task, CategoryQuestion()); }))
        RecordWholePlan();
    // Runs after a failure too, because nothing is rolled back. The outcome is then still the
    // default one, as it is assigned only when the rules return.
    RecordTaskChanged(task.id());
    RecordOutcome(outcome);
    if (SummaryMayHaveMoved(before, task))
        RecountLater();
    // A category that the filter now hides must leave the panes, which only a rebuild does.
    if (outcome.completedCategory && !m_view.IsVisibleUnderFilter(*outcome.completedCategory))
        Notify(Hint::DataChanged);
    return outcome;
}

PlanRules::CategoryQuestion PlanEdits::CategoryQuestion()
{
    IPrompts *prompts = m_guard.Prompts();
    // With nobody to ask, the rules get an empty question.
    if (!prompts)
        return {};
    // Captures the bare pointer, so the question must not outlive the prompts; UpdateTask() uses
    // it within one call.
    return [prompts](const Category &category) {
        PlanRules::CategoryAnswer answer;
        answer.complete = prompts->AskCompleteCategory(category.name(), answer.doNotAskAgain);
        return answer;
    };
}

// The branch and the label are both looked up before the store call, while the task can still be
// found.
void PlanEdits::DeleteTask(int id)
{
    // The categories above it may complete or open with it gone.
    RecordTaskChanged(id);
    if (Change(tr("Delete task '%1'").arg(TaskName(id)), [&] { m_data.DeleteTask(id); }))
        m_change.tasks.Remove(id);
    else
        RecordWholePlan();
    RecountLater();
}

void PlanEdits::RebaseEstimate(int taskId)
{
    Change(tr("Rebase estimate of '%1'").arg(TaskName(taskId)), [&] { m_data.RebaseEstimate(taskId); });
    RecordTaskChanged(taskId);
    // Asked for without comparing old and new estimates; the count itself waits for the next
    // notice.
    RecountLater();
}

void PlanEdits::RebaseEstimates(int categoryId)
{
    RecordWholePlan();
    Change(tr("Rebase estimates"), [&] { m_data.RebaseEstimates(categoryId); });
}

int PlanEdits::SplitTask(int taskId)
{
    RecordWholePlan();
    // A split that throws gives 0 as the category.
    int categoryId = 0;
    Change(tr("Split task '%1'").arg(TaskName(taskId)), [&] { categoryId = m_data.SplitTask(taskId); });
    return categoryId;
}

void PlanEdits::ArrangeDeadlines(DayValue startDate, Hours hoursPerDay)
{
    RecordWholePlan();
    Change(tr("Arrange deadlines"),
           [&] { m_data.ArrangeDeadlines(m_view.CurrentCategory(), m_view.StatusFilter(), startDate, hoursPerDay); });
    // Sends the notice itself, with the whole-plan mark set above, whether or not the store call
    // succeeded.
    Notify(Hint::Refresh);
}

void PlanEdits::Paste(int categoryId, const QString &text, bool withEntries)
{
    RecordWholePlan();
    Change(tr("Paste"), [&] { m_data.Paste(categoryId, text, withEntries); });
}

PlanImportResult PlanEdits::ImportIntoCategory(int categoryId, const QString &text, const PlanImportOptions &options)
{
    // Written before the check for empty text, so the choice is remembered even when nothing is
    // imported.
    OptionsSettings::SetImportSchedules(options.withEntries ? 1 : 0);
    PlanImportResult result;
    // Leaves before Change(), so an empty import neither marks the document modified nor opens a
    // history step.
    if (text.isEmpty())
        return result;
    RecordWholePlan();
    Change(tr("Import"), [&] { result = m_data.Import(categoryId, text, options); });
    // Sent after a failure too: part of the import may already be in the plan.
    Notify(Hint::DataChanged);
    return result;
}
