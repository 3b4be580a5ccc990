// Tasks: reading and writing TASK elements, listing them through the task filter and the hours
// booked on them by plan entries.

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/week_conventions.h"
#include "model/booked_time.h"
#include "model/data_manager.h"

#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace {

// Turns TASK elements into Task objects and back, lists them through a filter and adds up the
// hours that plan entries book on them. Tasks are found by ID through the plan index; operations
// that need the task or category throw when it is missing, while the plain lookups answer null or
// 0. Reading a task leaves its hours at zero, because they are computed from the entries in a
// separate step. WriteTask is the shared way to store a task, and it also reopens completed
// categories around an open one.
[[noreturn]] void NoTask(int id)
{
    throw ZenError(ZenCode::Pointer, QStringLiteral("There is no task with ID %1 in the plan.").arg(id));
}

[[noreturn]] void NoCategory(int id)
{
    throw ZenError(ZenCode::Pointer, QStringLiteral("There is no category with ID %1 in the plan.").arg(id));
}

// Null counts as no category, which lets a walk up the parents end at the top of the tree.
bool IsCategoryElement(XmlNode node)
{
    return node && XmlDoc::IsElement(node, PlanNames::Category);
}

// What a task takes from the categories around it.
struct Enclosing
{
    int categoryId = 0;
    QString path;
};

} // namespace

// With duplicate IDs the first element the index lists is taken. Null means there is no such task.
XmlNode DataManager::FindTaskNode(int id)
{
    return PlanIndex::First(Index().WithId(PlanIndex::Tasks, id), [](XmlNode) { return true; });
}

// The result matches ids position by position, with null for an unknown ID, so callers must check
// each node before use.
QList<XmlNode> DataManager::FindTaskNodes(const QList<int> &ids)
{
    QList<XmlNode> nodes;
    nodes.reserve(ids.size());
    for (int id : ids)
        nodes.append(FindTaskNode(id));
    return nodes;
}

void DataManager::ReadTask(XmlNode node, Task &task)
{
    ReadTaskNode(node, task, nullptr);
}

// The cache maps a category element to its path, so tasks in the same category build it once. It
// holds only while category names and nesting stay unchanged; pass null to go without it.
void DataManager::ReadTaskNode(XmlNode node, Task &task, QHash<XmlNode, QString> *pathCache)
{
    if (!node)
        NoTask(0);
    QByteArray scratch;
    task.setId(PlanScan::ReadInteger(*this, node, PlanNames::Id));
    task.setName(XmlValues::ReadText(*this, node, PlanNames::Name));
    task.setStatus(PlanScan::ReadInteger(*this, node, PlanNames::Status));
    task.setImportance(PlanScan::ReadInteger(*this, node, PlanNames::Importance, Task::Normal));
    task.setDate(PlanScan::ReadDate(*this, node, PlanNames::Deadline));
    task.setEstimate(PlanScan::ReadHours(*this, node, PlanNames::Estimation));
    // An absent baseline is kept apart from a stored 0, which is a real estimate of no hours.
    task.setOriginalEstimate(PlanScan::RawAttribute(node, PlanNames::OriginalEstimation, scratch)
                                 ? PlanScan::ReadHours(*this, node, PlanNames::OriginalEstimation)
                                 : Task::kNoBaseline);
    task.setDescription(XmlValues::ReadRichText(*this, node));
    // Hours are not stored in the element; ComputeTaskHours supplies them to callers that want
    // them.
    task.setSpentHours(0.0);
    task.setPlannedHours(0.0);

    const XmlNode parent = node->parent;
    // A task outside any category gets ID 0 and an empty path.
    if (!IsCategoryElement(parent)) {
        task.setCategoryId(0);
        task.setCategoryPath(QString());
        return;
    }
    task.setCategoryId(PlanScan::ReadInteger(*this, parent, PlanNames::Id));
    if (pathCache) {
        auto it = pathCache->constFind(parent);
        if (it != pathCache->constEnd()) {
            task.setCategoryPath(it.value());
            return;
        }
    }
    QStringList names;
    // The walk goes from the inner category outwards, so each name is put in front: a task in
    // Drafts inside Book gets Book/Drafts.
    for (XmlNode n = parent; IsCategoryElement(n); n = n->parent)
        names.prepend(XmlValues::ReadText(*this, n, PlanNames::Name));
    const QString path = names.join(u'/');
    if (pathCache)
        pathCache->insert(parent, path);
    task.setCategoryPath(path);
}

void DataManager::WriteTask(XmlNode node, const Task &task)
{
    XmlValues::WriteInteger(*this, node, PlanNames::Id, task.id());
    XmlValues::WriteText(*this, node, PlanNames::Name, task.name());
    XmlValues::WriteInteger(*this, node, PlanNames::Status, task.status());
    XmlValues::WriteInteger(*this, node, PlanNames::Importance, task.importance());
    XmlValues::WriteDeadline(*this, node, PlanNames::Deadline, task.date());
    XmlValues::WriteHours(*this, node, PlanNames::Estimation, task.estimate());
    // A negative value means no baseline and is not written, so a new element without one reads
    // back the same way.
    if (task.originalEstimate() >= 0.0)
        XmlValues::WriteHours(*this, node, PlanNames::OriginalEstimation, task.originalEstimate());
    XmlValues::WriteRichText(*this, node, task.description());
    // A category cannot stay completed while it holds an open task.
    if (!task.isCompleted())
        ReopenCategoryNodes(node->parent);
}

void DataManager::GetTask(int id, Task &task)
{
    const XmlNode node = FindTaskNode(id);
    if (!node)
        NoTask(id);
    ReadTask(node, task);
}

// Returns the tasks in the order of ids, repeating one that is listed twice. An unknown ID throws,
// with the tasks before it already in the list.
void DataManager::GetTasks(const QList<int> &ids, QList<Task> &tasks)
{
    tasks.clear();
    const QList<XmlNode> nodes = FindTaskNodes(ids);
    QHash<XmlNode, QString> paths;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!nodes.at(i))
            NoTask(ids.at(i));
        Task task;
        ReadTaskNode(nodes.at(i), task, &paths);
        tasks.append(task);
    }
}

void DataManager::GetTaskWithHours(int id, Task &task)
{
    GetTask(id, task);
    const BookedHours hours = ComputeTaskHours({task.id()}).value(task.id());
    task.setSpentHours(hours.spent);
    task.setPlannedHours(hours.planned);
}

// The category is checked before an element is created, so a wrong ID leaves the plan unchanged.
// The task must already carry its new ID, as none is assigned here.
void DataManager::AddTask(int categoryId, const Task &task)
{
    const XmlNode parent = FindCategoryNode(categoryId);
    if (!parent)
        NoCategory(categoryId);
    WriteTask(AppendChild(parent, CreateElement(PlanNames::Task)), task);
}

// Finds the element by the task's own ID, so this cannot change an ID, nor does it move the task
// to another category.
void DataManager::UpdateTask(const Task &task)
{
    const XmlNode node = FindTaskNode(task.id());
    if (!node)
        NoTask(task.id());
    WriteTask(node, task);
}

void DataManager::DeleteTask(int id)
{
    const XmlNode node = FindTaskNode(id);
    if (!node)
        NoTask(id);
    RemoveNode(node);
    // The pattern sits in a section of its own, so it does not go with the task element.
    DeleteRecurrence(id);
}

// Moves the existing elements to the end of the target, in the order of ids. An unknown ID throws
// when its turn comes, after the tasks before it have moved.
void DataManager::MoveTasks(const QList<int> &ids, int categoryId)
{
    const XmlNode target = FindCategoryNode(categoryId);
    if (!target)
        NoCategory(categoryId);
    const QList<XmlNode> nodes = FindTaskNodes(ids);
    bool anyOpen = false;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const XmlNode node = nodes.at(i);
        if (!node)
            NoTask(ids.at(i));
        if (PlanScan::ReadInteger(*this, node, PlanNames::Status) != Task::Completed)
            anyOpen = true;
        AppendChild(target, node);
    }
    // Moving bypasses WriteTask, so the rule about open tasks in completed categories is applied
    // here, once for the whole batch.
    if (anyOpen)
        ReopenCategoryNodes(target);
}

// Gives 0 both for an unknown task and for one outside a category.
int DataManager::GetTaskCategoryId(int taskId)
{
    const XmlNode node = FindTaskNode(taskId);
    if (!node || !IsCategoryElement(node->parent))
        return 0;
    return PlanScan::ReadInteger(*this, node->parent, PlanNames::Id);
}

// The shared listing behind ListTasks, CountTasks, SumEstimates and the deadline commands. When
// nodes is given it stays parallel to tasks, so a caller can write a changed task straight back to
// its element.
void DataManager::CollectTasks(int categoryId, const TaskFilter &filter, bool withSubcategories, bool includeLow,
                               bool withHours, QList<Task> &tasks, QList<XmlNode> *nodes)
{
    tasks.clear();
    if (nodes)
        nodes->clear();
    const XmlNode category = FindCategoryNode(categoryId);
    if (!category)
        NoCategory(categoryId);
    const XmlNodeList candidates =
        withSubcategories ? PlanScan::BranchTaskElements(category) : ChildElements(category, PlanNames::Task);
    // Taken once, so that all tasks are judged against the same day and week.
    const double today = Today().value();
    const double weekStart = WeekStart(today);
    QHash<XmlNode, QString> pathCache;
    for (XmlNode node : candidates) {
        Task task;
        ReadTaskNode(node, task, &pathCache);
        if (!filter.Passes(task, today, weekStart))
            continue;
        if (!includeLow && task.importance() == Task::Low)
            continue;
        tasks.append(task);
        if (nodes)
            nodes->append(node);
    }
    // Hours come after the filter, so entries are read only for tasks that are kept.
    if (!withHours || tasks.isEmpty())
        return;
    QList<int> ids;
    ids.reserve(tasks.size());
    for (const Task &t : std::as_const(tasks))
        ids.append(t.id());
    const QHash<int, BookedHours> hours = ComputeTaskHours(ids);
    for (Task &t : tasks) {
        const BookedHours h = hours.value(t.id());
        t.setSpentHours(h.spent);
        t.setPlannedHours(h.planned);
    }
}

void DataManager::ListTasks(int categoryId, const TaskFilter &filter, bool withSubcategories, bool includeLow,
                            QList<Task> &tasks)
{
    CollectTasks(categoryId, filter, withSubcategories, includeLow, true, tasks, nullptr);
}

int DataManager::CountTasks(int categoryId, const TaskFilter &filter)
{
    QList<Task> tasks;
    // The hours play no part in which tasks pass, so the count does without them.
    CollectTasks(categoryId, filter, true, true, false, tasks, nullptr);
    return int(tasks.size());
}

// Covers subcategories and low importance, and rounds up to whole hours: 2.5 and 1.25 add up to
// 3.75 and give 4. Without tasks the result is 0.
int DataManager::SumEstimates(int categoryId, const TaskFilter &filter)
{
    QList<Task> tasks;
    CollectTasks(categoryId, filter, true, true, false, tasks, nullptr);
    double sum = 0.0;
    for (const Task &t : std::as_const(tasks))
        sum += t.estimate();
    // Estimates are decimal fractions that binary doubles only approximate: 0.1 + 2.7 + 0.2 comes
    // out a hair above 3, which must not round up to 4 hours.
    return int(std::ceil(sum - 1e-7));
}

DayValue DataManager::GetDeadlineExtreme(int categoryId, int statusFilter, bool earliest)
{
    QList<Task> tasks;
    CollectTasks(categoryId, TaskFilter(statusFilter, TaskFilter::AllDates), true, true, false, tasks, nullptr);
    double extreme = 0.0;
    // Marks that no deadline has been taken yet. Comparing with the initial 0 instead would make 0
    // the earliest: for 45010 and 45003 the answer must be 45003. With no tasks the result stays
    // 0.
    bool first = true;
    for (const Task &t : std::as_const(tasks)) {
        const double d = t.GetDeadline();
        if (first || (earliest ? d < extreme : d > extreme))
            extreme = d;
        first = false;
    }
    return extreme;
}

// Each requested ID gets a result, zero when nothing is booked, and a repeated ID is counted once.
QHash<int, DataManager::BookedHours> DataManager::ComputeTaskHours(const QList<int> &taskIds)
{
    QHash<int, BookedHours> hours;
    hours.reserve(taskIds.size());
    for (int id : taskIds)
        hours.insert(id, BookedHours());
    if (hours.isEmpty())
        return hours;

    // One reading of the clock serves all entries, so they are split into worked and planned at
    // the same moment.
    const qint64 nowSeconds = BookedTime::Seconds(Clock::Now());

    // Each task's own entries, from the index: the cost follows the listed tasks' entries, not
    // the plan's.
    const XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    PlanIndex &index = Index();
    for (auto it = hours.begin(); it != hours.end(); ++it) {
        const std::vector<XmlNode> *entries = index.EntriesOfTask(it.key());
        if (!entries)
            continue;
        for (XmlNode entry : *entries) {
            const XmlNode parent = entry->parent;
            // Only entries in the daily section count. The two cheap parent tests settle the usual
            // places, directly in the section or in a child of it, and the full ancestor check
            // runs only for deeper ones.
            if (parent != daily && !(parent && parent->parent == daily) && !PlanIndex::IsBelow(entry, daily))
                continue;
            // An entry that is not inside a DAY is treated as lying on day 0.
            const double dayDate =
                IsElement(parent, PlanNames::Day) ? PlanScan::ReadDate(*this, parent, PlanNames::Date) : 0.0;
            const double start = PlanScan::ReadTime(entry, PlanNames::StartTime);
            const double end = PlanScan::ReadTime(entry, PlanNames::EndTime);
            const BookedTime::Split split = BookedTime::SplitEntry(dayDate, start, end, nowSeconds);
            it.value().spent += split.worked;
            it.value().planned += split.planned;
        }
    }
    return hours;
}

// An unknown task gives 0 instead of throwing, as its ID is never looked up among the tasks.
Hours DataManager::TaskHours(int taskId, bool past)
{
    const BookedHours h = ComputeTaskHours({taskId}).value(taskId);
    return past ? h.spent : h.planned;
}
