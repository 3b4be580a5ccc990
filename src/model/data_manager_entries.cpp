// Plan entries as elements: reading and writing one, placing it in its day, and keeping a day free
// of overlaps when simultaneous entries are not allowed.

#include "model/data_manager.h"
#include "model/node_lookup.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include "foundation/date_value.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

using namespace PlanScan;

namespace {

QString TaskRemovedText()
{
    return QCoreApplication::translate("PlanEntry", "Task was removed!");
}

} // namespace

// ---- task and recurrence lookup for one operation ----

DataManager::NodeLookup::NodeLookup(DataManager &plan, XmlNode root) : m_plan(plan), m_root(root) {}

void DataManager::NodeLookup::Want(int)
{
    // Nothing to prepare: the index finds any task at once.
}

void DataManager::NodeLookup::WantTasksOfDay(XmlNode day)
{
    for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e; e = NextNamed(e, PlanNames::PlanEntry))
        Want(ReadInteger(m_plan, e, PlanNames::TaskId));
}

XmlNode DataManager::NodeLookup::Find(int taskId)
{
    // Tasks are looked for in the category tree only: every element between the task and the
    // document element is a CATEGORY.
    const XmlNode root = m_root;
    return PlanIndex::First(m_plan.Index().WithId(PlanIndex::Tasks, taskId), [root](XmlNode task) {
        for (XmlNode p = task->parent; p != root; p = p->parent)
            if (!p || !IsNamed(p, PlanNames::Category))
                return false;
        return true;
    });
}

XmlNode DataManager::NodeLookup::FindRecurrence(int taskId)
{
    if (!m_recurrenceSection)
        m_recurrenceSection = m_plan.GetOrCreateSection(PlanNames::RecurrenceSection);
    const XmlNode section = m_recurrenceSection;
    return PlanIndex::First(m_plan.Index().WithId(PlanIndex::Recurrences, taskId),
                            [section](XmlNode n) { return n->parent == section; });
}

XmlNode DataManager::LookupTask(int taskId, NodeLookup *index)
{
    if (index)
        return index->Find(taskId);
    NodeLookup local(*this, GetDocumentElement());
    return local.Find(taskId);
}

// ---- days and entries as elements ----

XmlNode DataManager::FindDayNode(DayValue date)
{
    const QByteArray text = FormatDateText(DateValue(DatePart(date))).toUtf8();
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    // A plan holds one DAY per date; of several, the last one counts.
    XmlNode found = nullptr;
    if (const PlanIndex::Nodes *days = Index().DaysDated(text))
        for (XmlNode day : *days)
            if (day->parent == daily && (!found || xmlXPathCmpNodes(day, found) == -1))
                found = day;
    return found;
}

XmlNode DataManager::GetOrCreateDayNode(DayValue date)
{
    if (XmlNode day = FindDayNode(date))
        return day;
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    XmlNode day = CreateElement(PlanNames::Day);
    // After the existing days: the section may hold other elements after them, which stay last.
    XmlNode lastDay = nullptr;
    for (XmlNode n = FirstNamedChild(daily, PlanNames::Day); n; n = NextNamed(n, PlanNames::Day))
        lastDay = n;
    if (lastDay)
        InsertBefore(daily, day, lastDay->next);
    else
        AppendChild(daily, day);
    XmlValues::WriteDate(*this, day, PlanNames::Date, DatePart(date));
    return day;
}

XmlNode DataManager::FindEntryNode(int id)
{
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    const PlanIndex::Nodes *found = Index().WithId(PlanIndex::Entries, id);
    if (!found)
        return nullptr;
    auto inDay = [daily](XmlNode e) { return IsNamed(e->parent, PlanNames::Day) && e->parent->parent == daily; };
    if (found->size() == 1) {
        const XmlNode e = found->front();
        return inDay(e) || PlanIndex::IsBelow(e, daily) ? e : nullptr;
    }
    // IDs are unique; of several entries with one ID, the one the tracked entry's search meets
    // first: today's day, then the days from the last, then anything else in DAILY.
    const QByteArray today = FormatDateText(Today()).toUtf8();
    XmlNode todayDay = nullptr;
    if (const PlanIndex::Nodes *days = Index().DaysDated(today))
        for (XmlNode day : *days)
            if (day->parent == daily && (!todayDay || xmlXPathCmpNodes(day, todayDay) == -1))
                todayDay = day;
    if (XmlNode e = PlanIndex::First(found, [todayDay](XmlNode e) { return todayDay && e->parent == todayDay; }))
        return e;
    XmlNode best = nullptr;
    for (XmlNode e : *found) {
        if (!inDay(e))
            continue;
        if (!best) {
            best = e;
            continue;
        }
        // The later day wins; within one day the earlier entry.
        const int days = e->parent == best->parent ? 0 : xmlXPathCmpNodes(e->parent, best->parent);
        if (days == -1 || (days == 0 && xmlXPathCmpNodes(e, best) == 1))
            best = e;
    }
    if (best)
        return best;
    return PlanIndex::First(found, [daily](XmlNode e) {
        if (IsNamed(e->parent, PlanNames::Day) || !PlanIndex::IsBelow(e, daily))
            return false;
        for (XmlNode p = e->parent; p != daily; p = p->parent)
            if (IsNamed(p, PlanNames::Description))
                return false;
        return true;
    });
}

DayValue DataManager::GetEntryDate(XmlNode entryNode)
{
    RequireNode(entryNode, "plan entry");
    XmlNode day = entryNode->parent;
    if (!day || day->type != XML_ELEMENT_NODE)
        return 0.0;
    return XmlValues::ReadDate(*this, day, PlanNames::Date);
}

void DataManager::ReadEntryTimes(XmlNode node, PlanEntry &entry)
{
    entry.setId(ReadInteger(*this, node, PlanNames::Id));
    entry.setTaskId(ReadInteger(*this, node, PlanNames::TaskId));
    // The start first, then the end: setting the start carries the old end along.
    entry.setStart(ReadTime(node, PlanNames::StartTime));
    entry.setEnd(ReadTime(node, PlanNames::EndTime));
    entry.setFixedTime(ReadInteger(*this, node, PlanNames::FixedTime) != 0 ? 1 : 0);
}

void DataManager::ReadEntryNode(XmlNode node, PlanEntry &entry, NodeLookup *index)
{
    RequireNode(node, "plan entry");
    entry = PlanEntry();
    ReadEntryTimes(node, entry);
    entry.setDescription(XmlValues::ReadRichText(*this, node, PlanNames::Description));

    // An entry outlives its task (a deleted category leaves its entries behind): it then shows
    // that the task is gone and carries an empty task.
    Task task;
    bool haveTask = false;
    if (XmlNode taskNode = LookupTask(entry.taskId(), index)) {
        try {
            ReadTask(taskNode, task);
            haveTask = true;
        } catch (const ZenError &) {
            task = Task();
        }
    }
    entry.setTask(task);
    entry.setName(haveTask ? task.name() : TaskRemovedText());
    XmlNode recurrence = index ? index->FindRecurrence(entry.taskId()) : FindRecurrenceNode(entry.taskId());
    entry.setDailyRecurring(IsSimpleDailyNode(recurrence) ? 1 : 0);
}

void DataManager::WriteEntry(XmlNode node, const PlanEntry &entry, NodeLookup *index, bool keepTaskCompletion)
{
    RequireNode(node, "plan entry");
    XmlValues::WriteInteger(*this, node, PlanNames::Id, entry.id());
    XmlValues::WriteInteger(*this, node, PlanNames::TaskId, entry.taskId());
    XmlValues::WriteTime(*this, node, PlanNames::StartTime, entry.start());
    XmlValues::WriteTime(*this, node, PlanNames::EndTime, entry.end());
    XmlValues::WriteFlag(*this, node, PlanNames::FixedTime, entry.isFixed());
    XmlValues::WriteRichText(*this, node, entry.description(), PlanNames::Description);

    // A task with an entry has been started at least; the entry may also carry its completion.
    // The task is read afresh rather than written from the entry's copy, which may be older than
    // the task (a record held by a view while the task was edited).
    try {
        XmlNode taskNode = LookupTask(entry.taskId(), index);
        if (!taskNode)
            return;
        if (keepTaskCompletion) {
            // A re-timed entry leaves a task that is "In progress" or "Completed" as it is.
            const int status = ReadInteger(*this, taskNode, PlanNames::Status);
            if (status == Task::InProgress || status == Task::Completed)
                return;
        }
        Task task;
        ReadTask(taskNode, task);
        const bool completed = keepTaskCompletion ? task.isCompleted() : entry.isCompleted();
        task.setStatus(completed ? Task::Completed : Task::InProgress);
        WriteTask(taskNode, task);
    } catch (const ZenError &) {
        // The entry is saved; a task that cannot be updated keeps its status.
    }
}

void DataManager::InsertIntoDay(XmlNode day, XmlNode entryNode, TimeOfDay start)
{
    RequireNode(day, "day");
    const double key = TimeOnly(start);
    for (XmlNode n = FirstNamedChild(day, PlanNames::PlanEntry); n; n = NextNamed(n, PlanNames::PlanEntry)) {
        if (n == entryNode)
            continue;
        if (TimeOnly(ReadTime(n, PlanNames::StartTime)) >= key) {
            InsertBefore(day, entryNode, n);
            return;
        }
    }
    AppendChild(day, entryNode);
}

void DataManager::Resort(XmlNode entryNode)
{
    RequireNode(entryNode, "plan entry");
    XmlNode day = entryNode->parent;
    const double start = ReadTime(entryNode, PlanNames::StartTime);
    InsertIntoDay(day, entryNode, start);
}

// ---- overlap adjustment ----

namespace {

// Puts node directly after `after` in their day.
void MoveAfter(XmlDoc &doc, XmlNode node, XmlNode after)
{
    if (node == after || after->next == node)
        return;
    doc.InsertBefore(after->parent, node, after->next);
}

} // namespace

void DataManager::SetEntryStartNode(XmlNode node, TimeOfDay start, NodeLookup *index)
{
    if (!(start > 0.0))
        return;
    PlanEntry entry;
    ReadEntryTimes(node, entry);
    entry.setDescription(XmlValues::ReadRichText(*this, node, PlanNames::Description));
    entry.setStart(start);
    WriteEntry(node, entry, index, true);
    FollowEntryTimesNode(index ? index->FindRecurrence(entry.taskId()) : FindRecurrenceNode(entry.taskId()), entry);
}

void DataManager::Cut(XmlNode x, XmlNode y, NodeLookup *index)
{
    PlanEntry ex, ey;
    ReadEntryTimes(x, ex);
    ReadEntryTimes(y, ey);
    if (!(ey.start() < ex.end()))
        return;
    ex.setDescription(XmlValues::ReadRichText(*this, x, PlanNames::Description));
    if (ey.start() < ex.start())
        ex.setStart(ey.start());
    ex.setEnd(ey.start());
    WriteEntry(x, ex, index, true);
    FollowEntryTimesNode(index ? index->FindRecurrence(ex.taskId()) : FindRecurrenceNode(ex.taskId()), ex);
}

void DataManager::Adjust(XmlNode node, NodeLookup *index)
{
    PlanEntry a;
    ReadEntryTimes(node, a);
    XmlNode previous = PreviousNamed(node, PlanNames::PlanEntry);
    XmlNode from = node;
    if (a.isFixed()) {
        if (previous) {
            PlanEntry p;
            ReadEntryTimes(previous, p);
            if (a.start() < p.end())
                Cut(previous, node, index);
        }
    } else if (previous) {
        from = previous;
    }
    Ripple(from, index);
}

void DataManager::Ripple(XmlNode x, NodeLookup *index)
{
    // Every step settles one neighbour and moves on, so a day of n entries needs a few n steps;
    // the bound only guards against a day whose entries keep trading places.
    int entries = 0;
    for (XmlNode n = FirstNamedChild(x->parent, PlanNames::PlanEntry); n; n = NextNamed(n, PlanNames::PlanEntry))
        ++entries;
    long long budget = 1000 + 16LL * entries * entries;

    while (x && budget-- > 0) {
        XmlNode y = NextNamed(x, PlanNames::PlanEntry);
        if (!y)
            return;
        PlanEntry ex, ey;
        ReadEntryTimes(x, ex);
        ReadEntryTimes(y, ey);
        if (ey.start() < ex.end()) {
            if (ex.isFixed() || !ey.isFixed()) {
                XmlNode z = nullptr;
                for (XmlNode n = y; n; n = NextNamed(n, PlanNames::PlanEntry)) {
                    if (ReadInteger(*this, n, PlanNames::FixedTime) != 0 &&
                        ReadTime(n, PlanNames::StartTime) < ex.end()) {
                        z = n;
                        break;
                    }
                }
                if (z) {
                    if (!ex.isFixed()) {
                        Cut(x, z, index);
                        ReadEntryTimes(x, ex);
                    }
                    XmlNode afterX = NextNamed(x, PlanNames::PlanEntry);
                    if (afterX != z)
                        MoveAfter(*this, z, afterX);
                    SetEntryStartNode(z, ex.end(), index);
                }
                SetEntryStartNode(y, ex.end(), index);
            } else if (ey.start() > ex.start()) {
                Cut(x, y, index);
            } else {
                MoveAfter(*this, x, y);
            }
        }
        x = y;
    }
}

// ---- operations on single entries ----

void DataManager::GetEntry(int id, PlanEntry &entry)
{
    XmlNode node = FindEntryNode(id);
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("There is no plan entry with the ID %1.").arg(id));
    ReadEntryNode(node, entry, nullptr);
}

int DataManager::GetPreviousEntryId(int id)
{
    XmlNode node = FindEntryNode(id);
    if (!node)
        return 0;
    XmlNode previous = PreviousNamed(node, PlanNames::PlanEntry);
    return previous ? ReadInteger(*this, previous, PlanNames::Id) : 0;
}

XmlNodeList DataManager::GetTaskEntries(int taskId)
{
    XmlNodeList result;
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    if (const std::vector<XmlNode> *entries = Index().EntriesOfTask(taskId))
        for (XmlNode entry : *entries)
            if (PlanIndex::IsBelow(entry, daily))
                result.append(entry);
    std::sort(result.begin(), result.end(), [](XmlNode a, XmlNode b) { return xmlXPathCmpNodes(a, b) == 1; });
    return result;
}

bool DataManager::TaskHasEntries(int taskId)
{
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    if (const std::vector<XmlNode> *entries = Index().EntriesOfTask(taskId))
        for (XmlNode entry : *entries)
            if (PlanIndex::IsBelow(entry, daily))
                return true;
    return false;
}

int DataManager::CountTaskEntries(int taskId)
{
    return int(GetTaskEntries(taskId).size());
}

DayValue DataManager::GetLastEntryDate(int taskId)
{
    // The latest DATE among the days holding an entry of the task.
    double last = 0.0;
    bool found = false;
    if (const std::vector<XmlNode> *entries = Index().EntriesOfTask(taskId))
        for (XmlNode entry : *entries) {
            if (!IsNamed(entry->parent, PlanNames::Day))
                continue;
            const double date = XmlValues::ReadDate(*this, entry->parent, PlanNames::Date);
            if (!found || date > last)
                last = date;
            found = true;
        }
    return found ? last : 0.0;
}

void DataManager::SetEntryStart(int id, TimeOfDay start)
{
    if (!(start > 0.0))
        return;
    XmlNode node = FindEntryNode(id);
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("There is no plan entry with the ID %1.").arg(id));
    NodeLookup index(*this, GetDocumentElement());
    index.WantTasksOfDay(node->parent);
    SetEntryStartNode(node, start, &index);
}

void DataManager::ProlongPrevious(int id, int selectedId)
{
    if (selectedId <= 0 || GetPreviousEntryId(id) != selectedId)
        return;
    PlanEntry current, previous;
    GetEntry(id, current);
    GetEntry(selectedId, previous);
    // Only an entry that began before the new one can grow up to it; one that starts later
    // (simultaneous entries share a start order, not times) would end before it starts.
    if (!(current.start() > previous.start()))
        return;
    previous.setEnd(current.start());
    UpdateEntry(previous, false);
}
