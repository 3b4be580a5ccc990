// The category and task operations of the document: one store call each, the document marked
// modified first when the call changes the plan.
#include "app/document/zentora_doc.h"

#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "exchange/script_arguments.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"
#include "model/task_filter.h"
#include "model/xml_data_elements.h"

void CZentoraDoc::AddCategory(int parentId, const Category &category)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().AddCategory(parentId, category); });
}

void CZentoraDoc::UpdateCategory(const Category &category)
{
    SetModifiedFlag(true);
    // A new name shows in every task row of the branch.
    RecordWholePlan();
    Guarded([&] { Data().UpdateCategory(category); });
}

void CZentoraDoc::DeleteCategory(int id)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().DeleteCategory(id); });
}

// False covers two cases: the store refused the move, or the call failed and left the starting
// value in place.
bool CZentoraDoc::MoveCategory(int id, int newParentId)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    bool moved = false;
    Guarded([&] { moved = Data().MoveCategory(id, newParentId); });
    return moved;
}

void CZentoraDoc::MoveTasks(const QList<int> &ids, int categoryId)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().MoveTasks(ids, categoryId); });
}

bool CZentoraDoc::GetCategory(int id, Category &category)
{
    return Guarded([&] { Data().GetCategory(id, category); });
}

// A failed read gives an empty list, never a partly filled one, so a caller can't tell a failure
// from a category without subcategories by the list alone.
QList<Category> CZentoraDoc::GetSubcategories(int id)
{
    QList<Category> categories;
    if (!Guarded([&] { Data().GetSubcategories(id, categories); }))
        categories.clear();
    return categories;
}

// Returns 0 when the lookup fails, because the assignment in the guarded call is then not reached.
int CZentoraDoc::GetTaskCategoryId(int taskId)
{
    int id = 0;
    Guarded([&] { id = Data().GetTaskCategoryId(taskId); });
    return id;
}

QString CZentoraDoc::GetAncestorPath(int id)
{
    // Only a label; a category that has gone simply has no path.
    try {
        return Data().GetAncestorPath(id);
    } catch (...) {
        return QString();
    }
}

// An added task is recorded by its id, which is enough to describe the change. When the call fails
// there is no such id to rely on, so the whole plan is recorded instead. The recount runs here at
// once, while UpdateTask and DeleteTask just mark it as due.
void CZentoraDoc::AddTask(int categoryId, const Task &task)
{
    SetModifiedFlag(true);
    if (Guarded([&] { Data().AddTask(categoryId, task); })) {
        m_change.tasks.Add(task.id());
        RecordTaskChanged(task.id());
        Recount();
    } else {
        RecordWholePlan();
    }
}

// Works by comparison: the stored task and the two id counters are read before the rules run, and
// what differs afterwards decides what is recorded and whether a recount is due. Reading them
// after the update would hide the change.
void CZentoraDoc::UpdateTask(const Task &task)
{
    SetModifiedFlag(true);
    Task before;
    try {
        Data().GetTask(task.id(), before);
    } catch (...) {
        // Without a stored task to compare with, both sides of the later comparison are the same
        // task, so the recount then depends on the task counter alone.
        before = task;
    }
    // The counters show whether the update made records of its own. If the task counter stands at
    // 57 here and at 58 after the update, a task was made, and the recount becomes due even if the
    // edited task itself gives no reason for one.
    const int taskCounter = XmlDataElements::Counter(IdKind::Task);
    const int entryCounter = XmlDataElements::Counter(IdKind::PlanEntry);
    std::optional<Category> completed;
    // If the rules throw, completed stays empty, so the category steps below are skipped. The
    // whole plan is recorded then, and the task is still recorded after it.
    if (!Guarded([&] { completed = PlanRules(Data()).UpdateTask(task, CategoryQuestion()); }))
        RecordWholePlan();
    RecordTaskChanged(task.id());
    // A recurring task that is completed makes its next instance.
    RecordMadeSince(taskCounter, entryCounter);
    if (completed)
        m_change.categories.Change(completed->id());
    if (SummaryMayHaveMoved(before, task) || XmlDataElements::Counter(IdKind::Task) != taskCounter)
        m_recountDue = true;
    // A category that the filter now hides must leave the panes, which only a rebuild does.
    if (completed && !IsVisibleUnderFilter(*completed))
        Notify(nullptr, Hint::DataChanged);
}

// Without prompts the rules get an empty question. Otherwise the returned function captures this
// document, so it must not be kept beyond the document's life; UpdateTask uses it within a single
// call.
PlanRules::CategoryQuestion CZentoraDoc::CategoryQuestion()
{
    if (!m_prompts)
        return {};
    return [this](const Category &category) {
        PlanRules::CategoryAnswer answer;
        answer.complete = m_prompts->AskCompleteCategory(category.name(), answer.doNotAskAgain);
        return answer;
    };
}

// The change is recorded while the task is still in the plan, since its place under its categories
// can't be looked up once it is gone. The id is entered as removed after a successful delete, not
// before.
void CZentoraDoc::DeleteTask(int id)
{
    SetModifiedFlag(true);
    // The categories above it may complete or open with it gone.
    RecordTaskChanged(id);
    if (Guarded([&] { Data().DeleteTask(id); }))
        m_change.tasks.Remove(id);
    m_recountDue = true;
}

bool CZentoraDoc::GetTask(int id, Task &task)
{
    return Guarded([&] { Data().GetTask(id, task); });
}

// The category, both filters and the two display switches come from the view state at the moment
// of the call, so a change of filter shows in the next call. A failure gives an empty list.
QList<Task> CZentoraDoc::ListTasks()
{
    QList<Task> tasks;
    const TaskFilter filter(m_state.statusFilter, m_state.deadlineFilter);
    if (!Guarded([&] {
            Data().ListTasks(m_state.currentCategory, filter, m_state.transparentCategories, m_state.lowPriorityShown,
                             tasks);
        }))
        tasks.clear();
    return tasks;
}

void CZentoraDoc::RebaseEstimate(int taskId)
{
    SetModifiedFlag(true);
    Guarded([&] { Data().RebaseEstimate(taskId); });
    RecordTaskChanged(taskId);
    m_recountDue = true;
}

void CZentoraDoc::RebaseEstimates(int categoryId)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().RebaseEstimates(categoryId); });
}

// Returns the category id that the store gives for the split, or 0 when the call fails.
int CZentoraDoc::SplitTask(int taskId)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    int categoryId = 0;
    Guarded([&] { categoryId = Data().SplitTask(taskId); });
    return categoryId;
}

// Works on the current category under the current status filter, so the view state decides which
// tasks are arranged. The views are refreshed whether or not the call succeeds.
void CZentoraDoc::ArrangeDeadlines(DayValue startDate, Hours hoursPerDay)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().ArrangeDeadlines(m_state.currentCategory, m_state.statusFilter, startDate, hoursPerDay); });
    Notify(nullptr, Hint::Refresh);
}

QString CZentoraDoc::CopyCategory(int id)
{
    QString text;
    if (!Guarded([&] { text = Data().CopyCategory(id); }))
        text.clear();
    return text;
}

// An empty text means failure to the caller, so whatever was gathered before the error is dropped.
QString CZentoraDoc::CopyTasks(const QList<int> &ids)
{
    QString text;
    if (!Guarded([&] { text = Data().CopyTasks(ids); }))
        text.clear();
    return text;
}

void CZentoraDoc::Paste(int categoryId, const QString &text, bool withEntries)
{
    SetModifiedFlag(true);
    RecordWholePlan();
    Guarded([&] { Data().Paste(categoryId, text, withEntries); });
}

QList<std::pair<QString, QString>> CZentoraDoc::ExportScriptArguments(int categoryId)
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes other arguments. The call isn't guarded, so an exception goes on to the caller.
    return ::ExportScriptArguments(Data(), categoryId, m_state.statusFilter, m_state.transparentCategories);
}

void CZentoraDoc::ImportIntoCategory(int categoryId, const QString &text, bool withEntries)
{
    // The choice is stored before the paste, so it is kept whatever the paste does.
    OptionsSettings::SetImportSchedules(withEntries ? 1 : 0);
    Paste(categoryId, text, withEntries);
    if (!text.isEmpty())
        Notify(nullptr, Hint::DataChanged);
}
