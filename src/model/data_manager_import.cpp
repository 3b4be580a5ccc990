// Merging an imported file into a category: the plan's entries and the imported ones keep their
// times, and items that carry the UID of an earlier import are updated in place.

#include "foundation/date_value.h"
#include "model/category_depth.h"
#include "model/data_manager.h"
#include "model/node_lookup.h"
#include "model/plan_entry.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/recurrence.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

// Where an imported item keeps the identity it had in the file it came from. Older plans and the
// rest of the program do not read it; a copy pasted from the clipboard does not carry it.
const QString kUid = QStringLiteral("UID");

// The day is taken from the enclosing day element, not from the entry. An entry whose parent is
// something else, or that has no parent, yields 0.0.
double EntryDay(XmlDoc &doc, XmlNode entry)
{
    const XmlNode parent = entry->parent;
    if (!parent || !XmlDoc::IsElement(parent, PlanNames::Day))
        return 0.0;
    return XmlValues::ReadDate(doc, parent, PlanNames::Date);
}

} // namespace

// State of a single import, passed by reference through the recursion and used again by the later
// phases. The two UID tables are filled before merging and not extended during it, so two new
// items with the same UID in one file are both added. The node pointers belong to the plan's
// document and are only borrowed here.
struct DataManager::ImportRun
{
    PlanImportOptions options;
    PlanImportResult result;
    QHash<QString, XmlNode> knownTasks;      // by UID, inside the target's branch
    QHash<QString, XmlNode> knownCategories; // likewise
    QHash<int, int> taskIdOf;                // the fragment's task ID -> the plan's
    QSet<int> updatedTasks;                  // plan IDs of tasks that were there before
};

// Merges the children of source, not source itself, in document order and depth first. A known
// item is rewritten where it already sits in the branch, even if the file has it under another
// parent; a new one is appended to target. Each task handled leaves an ID pair in run.taskIdOf,
// which recurrences and entries need afterwards.
void DataManager::ImportChildren(XmlNode target, DataManager &fragment, XmlNode source, ImportRun &run)
{
    for (XmlNode child = source->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString uid = fragment.GetAttributeText(child, kUid);
        if (IsElement(child, PlanNames::Category)) {
            XmlNode node = uid.isEmpty() ? nullptr : run.knownCategories.value(uid);
            if (node) {
                Category category;
                // The plan's own category is read first and only name and description are taken
                // over, so its ID and the other fields it was read with survive the write.
                ReadCategory(node, category);
                Category imported;
                fragment.ReadCategory(child, imported);
                category.setName(imported.name());
                category.setDescription(imported.description());
                WriteCategory(node, category);
                ++run.result.updatedCategories;
            } else {
                Category category;
                fragment.ReadCategory(child, category);
                // The ID from the file may already be taken in the plan, so a new category gets
                // the plan's next one.
                category.setId(NextId(IdKind::Category));
                node = AppendChild(target, CreateElement(PlanNames::Category));
                WriteCategory(node, category);
                if (!uid.isEmpty())
                    SetAttribute(node, kUid, uid);
                ++run.result.categories;
            }
            // The recursion goes into the plan's node, found or just created, so new children of a
            // known category land in the existing one.
            ImportChildren(node, fragment, child, run);
        } else if (IsElement(child, PlanNames::Task)) {
            Task task;
            fragment.ReadTask(child, task);
            // The file's ID has to be saved before setId overwrites it below, because it is the
            // key for the mapping.
            const int oldId = task.id();
            // The status is reset only when it was not asked for and no entries come along either;
            // with entries, the task keeps the state it had in the file.
            if (!run.options.keepStatus && !run.options.withEntries)
                task.setStatus(Task::New);
            XmlNode node = uid.isEmpty() ? nullptr : run.knownTasks.value(uid);
            if (node) {
                Task before;
                ReadTask(node, before);
                // Keeping the plan's ID leaves existing references to this task valid. Unlike a
                // category, the task takes everything else from the file.
                task.setId(before.id());
                WriteTask(node, task);
                run.updatedTasks.insert(task.id());
                ++run.result.updatedTasks;
            } else {
                task.setId(NextId(IdKind::Task));
                node = AppendChild(target, CreateElement(PlanNames::Task));
                WriteTask(node, task);
                if (!uid.isEmpty())
                    SetAttribute(node, kUid, uid);
                ++run.result.tasks;
            }
            run.taskIdOf.insert(oldId, task.id());
        }
    }
}

PlanImportResult DataManager::Import(int targetCategoryId, const QString &text, const PlanImportOptions &options)
{
    // The target and the depth are both checked before the merge starts, so a failure in either
    // leaves the tree without half an import.
    const XmlNode target = FindCategoryNode(targetCategoryId);
    if (!target)
        throw ZenError(ZenCode::Pointer,
                       QStringLiteral("There is no category with ID %1 in the plan.").arg(targetCategoryId));
    DataManager fragment;
    fragment.LoadXmlChecked(text, QStringLiteral("the imported file"));
    const XmlNode first = fragment.GetFirstNode();
    if (!first)
        return {};
    CategoryDepth::RequireRoom(target, CategoryDepth::LevelsBelow(first));

    ImportRun run;
    run.options = options;
    // Only the target's branch is searched, so an item with the same UID elsewhere in the plan is
    // not updated but added anew here. If a UID occurs twice in the branch, the first node in the
    // walk wins.
    for (XmlNode n : DescendantElements(target, PlanNames::Task)) {
        const QString uid = GetAttributeText(n, kUid);
        if (!uid.isEmpty() && !run.knownTasks.contains(uid))
            run.knownTasks.insert(uid, n);
    }
    for (XmlNode n : DescendantElements(target, PlanNames::Category)) {
        const QString uid = GetAttributeText(n, kUid);
        if (!uid.isEmpty() && !run.knownCategories.contains(uid))
            run.knownCategories.insert(uid, n);
    }
    ImportChildren(target, fragment, first, run);

    // The recurrences of the imported tasks, under their new IDs.
    if (XmlNode section = PlanScan::FirstNamedChild(first, PlanNames::RecurrenceSection)) {
        for (XmlNode r = PlanScan::FirstNamedChild(section, PlanNames::Recurrence); r;
             r = PlanScan::NextNamed(r, PlanNames::Recurrence)) {
            Recurrence rec;
            fragment.ReadRecurrence(r, rec);
            // A recurrence carries the ID of its task. If task 3 of the file became task 41,
            // recurrence 3 is written as 41; one whose task was not imported is skipped.
            const auto id = run.taskIdOf.constFind(rec.id());
            if (id == run.taskIdOf.constEnd())
                continue;
            rec.setId(id.value());
            WriteRecurrence(rec, false);
            ++run.result.recurrences;
        }
    }
    // Without entries the import ends here, and entries from an earlier import stay as they are.
    if (!options.withEntries)
        return run.result;

    // The entries an earlier import gave the updated tasks make way for the new ones.
    XmlNode daily = GetOrCreateSection(PlanNames::Daily);
    if (!run.updatedTasks.isEmpty()) {
        QByteArray scratch;
        // Nodes are collected first and removed after the walk, since removing them during it
        // would pull nodes out from under the iteration.
        XmlNodeList stale;
        for (XmlNode entry : DescendantElements(daily, PlanNames::PlanEntry)) {
            const auto taskId = PlanScan::CanonicalId(PlanScan::RawAttribute(entry, PlanNames::TaskId, scratch));
            // Both conditions matter: the entry must belong to an updated task and carry a UID.
            // Entries of the same task without a UID were not marked by an import and stay.
            if (taskId && run.updatedTasks.contains(*taskId) && !GetAttributeText(entry, kUid).isEmpty())
                stale.append(entry);
        }
        for (XmlNode entry : stale)
            RemoveNode(entry);
        run.result.replacedEntries = int(stale.size());
    }

    // The fragment's entries by day, each day found or made once.
    struct Incoming
    {
        XmlNode node;
        int taskId;
    };
    // The map is sorted by date, so days are handled in ascending order.
    QMap<double, QList<Incoming>> byDay;
    {
        QByteArray scratch;
        for (XmlNode entry :
             DescendantElements(reinterpret_cast<XmlNode>(fragment.GetDocument(true)), PlanNames::PlanEntry)) {
            const auto oldTask = PlanScan::CanonicalId(PlanScan::RawAttribute(entry, PlanNames::TaskId, scratch));
            // An unreadable task ID and a task that was not imported both end up as constEnd, and
            // the entry is left out.
            const auto taskId = oldTask ? run.taskIdOf.constFind(*oldTask) : run.taskIdOf.constEnd();
            if (taskId == run.taskIdOf.constEnd())
                continue;
            byDay[EntryDay(fragment, entry)].append(Incoming{entry, taskId.value()});
        }
    }
    // The lookup is built after the merge, when the new task nodes exist. Iterating the hash
    // yields its values, which are the plan's IDs, not the file's.
    NodeLookup index(*this, GetDocumentElement());
    for (int id : std::as_const(run.taskIdOf))
        index.Want(id);
    for (auto day = byDay.constBegin(); day != byDay.constEnd(); ++day) {
        const XmlNode dayNode = GetOrCreateDayNode(day.key());
        // Remembers which nodes of this day came from the file, so that the overlap count can tell
        // them from the plan's own.
        QSet<XmlNode> added;
        for (const Incoming &in : day.value()) {
            const double start = XmlValues::ReadTime(fragment, in.node, PlanNames::StartTime);
            const double end = XmlValues::ReadTime(fragment, in.node, PlanNames::EndTime);
            const int fixed = XmlValues::ReadInteger(fragment, in.node, PlanNames::FixedTime);
            // The record draws its own ID.
            PlanEntry entry(in.taskId, start, end, XmlValues::ReadRichText(fragment, in.node), QString(), fixed, 0);
            const XmlNode node = CreateElement(PlanNames::PlanEntry);
            // The start is passed separately because the node is still empty; its attributes are
            // written only afterwards.
            InsertIntoDay(dayNode, node, start);
            // The task keeps the state it came with; one that was new has now been worked on.
            WriteEntry(node, entry, &index, true);
            // This mark is what lets a later import recognise the entry and replace it.
            const QString uid = fragment.GetAttributeText(in.node, kUid);
            if (!uid.isEmpty())
                SetAttribute(node, kUid, uid);
            added.insert(node);
            ++run.result.entries;
        }
        // Imported entries that share time with any other entry of the day.
        struct Span
        {
            double start;
            double end;
            bool imported;
            bool overlaps = false;
        };
        QList<Span> spans;
        for (XmlNode n = PlanScan::FirstNamedChild(dayNode, PlanNames::PlanEntry); n;
             n = PlanScan::NextNamed(n, PlanNames::PlanEntry)) {
            PlanEntry e;
            ReadEntryTimes(n, e);
            // An end before the start is raised to the start, giving an empty span instead of a
            // negative one.
            spans.append(Span{e.start(), std::max(e.start(), e.end()), added.contains(n)});
        }
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
        // With spans sorted by start, comparing each with the furthest-reaching earlier one is
        // enough. For 9–12, 10–11 and 11:30–13, the second is flagged against the first, which
        // stays the latest because 11 is before 12; the third then starts before 12 and is flagged
        // too. A span starting exactly at 12 would not overlap 9–12, as the comparison is strict.
        qsizetype latest = -1; // the span that reaches furthest so far
        for (qsizetype i = 0; i < spans.size(); ++i) {
            if (latest >= 0 && spans[i].start < spans[latest].end) {
                spans[i].overlaps = true;
                spans[latest].overlaps = true;
            }
            if (latest < 0 || spans[i].end > spans[latest].end)
                latest = i;
        }
        // Entries are counted, not pairs: an imported entry that meets three others adds one, and
        // an overlapped entry of the plan adds nothing.
        for (const Span &s : std::as_const(spans))
            if (s.imported && s.overlaps)
                ++run.result.overlapping;
    }
    return run.result;
}
