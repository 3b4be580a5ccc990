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

DataManager::NodeLookup::NodeLookup(DataManager &plan, XmlNode root)
    : m_plan(plan), m_root(root), m_next(root ? root->children : nullptr)
{
}

void DataManager::NodeLookup::Want(int taskId)
{
    if (m_found.contains(taskId))
        return;
    const auto at = std::lower_bound(m_wanted.begin(), m_wanted.end(), taskId);
    if (at == m_wanted.end() || *at != taskId)
        m_wanted.insert(at, taskId);
}

void DataManager::NodeLookup::WantTasksOfDay(XmlNode day)
{
    for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e; e = NextNamed(e, PlanNames::PlanEntry))
        Want(ReadInteger(m_plan, e, PlanNames::TaskId));
}

XmlNode DataManager::NodeLookup::Next(XmlNode node, XmlNode root)
{
    return Next(node, root, IsNamed(node, PlanNames::Category));
}

XmlNode DataManager::NodeLookup::Next(XmlNode node, XmlNode root, bool isCategory)
{
    if (isCategory && node->children)
        return node->children;
    while (node && node != root && !node->next)
        node = node->parent;
    return (node && node != root) ? node->next : nullptr;
}

namespace {

// The ID attribute's text as PlanScan::RawAttribute gives it; the plan writes ID first, so the
// usual case is settled by the first attribute without a library call.
const char *IdText(XmlNode task, QByteArray &scratch)
{
    const xmlAttr *a = task->properties;
    if (a && a->name[0] == 'I' && a->name[1] == 'D' && !a->name[2] && a->children &&
        a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
        return reinterpret_cast<const char *>(a->children->content);
    return PlanScan::RawAttribute(task, PlanNames::Id, scratch);
}

} // namespace

// Walks on from `from` to the task of that ID, noting the announced tasks it passes; the first
// task of an ID in document order is the one the lookup by "@ID=\"%d\"" gives, and only the
// canonical text of an ID matches.
XmlNode DataManager::NodeLookup::WalkFor(int taskId, XmlNode &from, const std::vector<int> &wanted)
{
    QByteArray scratch;
    while (XmlNode n = from) {
        // One look at the name tells the three kinds apart that the tree holds; the names are
        // short, so they are compared in line rather than by a library call per element.
        const char *name = n->type == XML_ELEMENT_NODE ? reinterpret_cast<const char *>(n->name) : nullptr;
        const bool task = name && name[0] == 'T' && name[1] == 'A' && name[2] == 'S' && name[3] == 'K' && !name[4];
        from = Next(n, m_root,
                    !task && name && name[0] == PlanNames::Category.text[0] &&
                        std::strcmp(name, PlanNames::Category) == 0);
        if (!task)
            continue;
        const auto id = PlanScan::CanonicalId(IdText(n, scratch));
        if (!id)
            continue;
        if (*id == taskId)
            return n;
        if (std::binary_search(wanted.begin(), wanted.end(), *id) && !m_found.contains(*id))
            m_found.insert(*id, n);
    }
    return nullptr;
}

XmlNode DataManager::NodeLookup::Find(int taskId)
{
    const auto it = m_found.constFind(taskId);
    if (it != m_found.constEnd())
        return it.value();

    XmlNode found = nullptr;
    const auto at = std::lower_bound(m_wanted.begin(), m_wanted.end(), taskId);
    if (at != m_wanted.end() && *at == taskId) {
        found = WalkFor(taskId, m_next, m_wanted);
        if (!m_next) {
            // The walk is over: announced tasks it did not meet do not exist.
            for (int id : m_wanted)
                if (!m_found.contains(id))
                    m_found.insert(id, nullptr);
            m_wanted.clear();
        } else {
            std::erase_if(m_wanted, [&](int id) { return m_found.contains(id) || id == taskId; });
        }
    } else {
        XmlNode from = m_root ? m_root->children : nullptr;
        found = WalkFor(taskId, from, {});
    }
    m_found.insert(taskId, found);
    return found;
}

XmlNode DataManager::NodeLookup::FindRecurrence(int taskId)
{
    if (!m_haveRecurrences) {
        m_haveRecurrences = true;
        XmlNode section = m_plan.GetOrCreateSection(PlanNames::RecurrenceSection);
        QByteArray scratch;
        for (XmlNode n = FirstNamedChild(section, PlanNames::Recurrence); n; n = NextNamed(n, PlanNames::Recurrence)) {
            const auto id = PlanScan::CanonicalId(PlanScan::RawAttribute(n, PlanNames::Id, scratch));
            if (id && !m_recurrences.contains(*id))
                m_recurrences.insert(*id, n);
        }
    }
    return m_recurrences.value(taskId, nullptr);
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
    // A plan holds one DAY per date, and the days in use are the recent ones, appended last:
    // looking from the end finds them after a few steps instead of after years of days.
    for (XmlNode day = daily->last; day; day = day->prev)
        if (IsNamed(day, PlanNames::Day) && AttributeEquals(*this, day, PlanNames::Date, text))
            return day;
    return nullptr;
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
    const QByteArray text = QByteArray::number(id);
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    // Today's entries first: the tracked entry is read and written there every 15 seconds, and a
    // plan with weeks planned ahead would otherwise be searched from its far end each time.
    const QByteArray today = FormatDateText(Today()).toUtf8();
    for (XmlNode day = daily->last; day; day = day->prev) {
        if (!IsNamed(day, PlanNames::Day) || !AttributeEquals(*this, day, PlanNames::Date, today))
            continue;
        for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e; e = NextNamed(e, PlanNames::PlanEntry))
            if (AttributeEquals(*this, e, PlanNames::Id, text))
                return e;
        break;
    }
    // IDs are unique, and the entries asked for by ID are mostly recent ones (the selected day's),
    // which sit in the last days: look there next.
    for (XmlNode day = daily->last; day; day = day->prev) {
        if (!IsNamed(day, PlanNames::Day))
            continue;
        for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e; e = NextNamed(e, PlanNames::PlanEntry))
            if (AttributeEquals(*this, e, PlanNames::Id, text))
                return e;
    }
    // Entries anywhere else in DAILY still count.
    XmlNode n = daily->children;
    while (n) {
        if (n->type == XML_ELEMENT_NODE) {
            if (IsNamed(n, PlanNames::PlanEntry) && !IsNamed(n->parent, PlanNames::Day) &&
                AttributeEquals(*this, n, PlanNames::Id, text))
                return n;
            if (n->children && !IsNamed(n, PlanNames::Description)) {
                n = n->children;
                continue;
            }
        }
        while (n && n != daily && !n->next)
            n = n->parent;
        n = (n && n != daily) ? n->next : nullptr;
    }
    return nullptr;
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
    xmlUnlinkNode(entryNode);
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
    const QByteArray text = QByteArray::number(taskId);
    XmlNodeList result;
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    for (XmlNode entry : DescendantElements(daily, PlanNames::PlanEntry))
        if (AttributeEquals(*this, entry, PlanNames::TaskId, text))
            result.append(entry);
    return result;
}

bool DataManager::TaskHasEntries(int taskId)
{
    const QByteArray text = QByteArray::number(taskId);
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    // A task that is being worked on has entries in the latest days: look there first.
    for (XmlNode day = daily->last; day; day = day->prev) {
        if (!IsNamed(day, PlanNames::Day))
            continue;
        for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e; e = NextNamed(e, PlanNames::PlanEntry))
            if (AttributeEquals(*this, e, PlanNames::TaskId, text))
                return true;
    }
    // Entries outside a day are not expected, but they still count as the task's entries.
    for (XmlNode entry : DescendantElements(daily, PlanNames::PlanEntry))
        if (!IsNamed(entry->parent, PlanNames::Day) && AttributeEquals(*this, entry, PlanNames::TaskId, text))
            return true;
    return false;
}

int DataManager::CountTaskEntries(int taskId)
{
    return int(GetTaskEntries(taskId).size());
}

DayValue DataManager::GetLastEntryDate(int taskId)
{
    // The latest DATE among the days holding an entry of the task, in one walk of the plan.
    const QByteArray text = QByteArray::number(taskId);
    double last = 0.0;
    bool found = false;
    for (XmlNode day : DescendantElements(GetDocumentElement(), PlanNames::Day)) {
        bool holds = false;
        for (XmlNode e = FirstNamedChild(day, PlanNames::PlanEntry); e && !holds;
             e = NextNamed(e, PlanNames::PlanEntry))
            holds = AttributeEquals(*this, e, PlanNames::TaskId, text);
        if (!holds)
            continue;
        const double date = XmlValues::ReadDate(*this, day, PlanNames::Date);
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
