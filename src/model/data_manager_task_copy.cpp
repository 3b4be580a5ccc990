// Copy and paste of tasks and category branches as XML text wrapped in ROOT, the form of the
// clipboard and of imports.

#include "foundation/date_value.h"
#include "model/category_depth.h"
#include "model/data_manager.h"
#include "model/plan_entry.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <QMap>
#include <QSet>

namespace {

const QString kRootOpen = u'<' + PlanNames::Root.string() + u'>';
const QString kRootClose = QStringLiteral("</") + PlanNames::Root.string() + u'>';

// The DATE of the DAY that holds an entry; 0 when it is not inside a DAY.
double EntryDay(XmlDoc &doc, XmlNode entry)
{
    const XmlNode parent = entry->parent;
    if (!parent || !XmlDoc::IsElement(parent, PlanNames::Day))
        return 0.0;
    return XmlValues::ReadDate(doc, parent, PlanNames::Date);
}

} // namespace

QString DataManager::CopyTasks(const QList<int> &ids)
{
    const QList<XmlNode> nodes = FindTaskNodes(ids);
    QString text = kRootOpen;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!nodes.at(i))
            throw ZenError(ZenCode::Pointer, QStringLiteral("There is no task with ID %1 in the plan.").arg(ids.at(i)));
        text += NodeXml(nodes.at(i));
    }
    return text + kRootClose;
}

QString DataManager::CopyCategory(int id)
{
    const XmlNode category = FindCategoryNode(id);
    if (!category)
        throw ZenError(ZenCode::Pointer, QStringLiteral("There is no category with ID %1 in the plan.").arg(id));
    QSet<int> taskIds;
    for (XmlNode task : DescendantElements(category, PlanNames::Task))
        taskIds.insert(XmlValues::ReadInteger(*this, task, PlanNames::Id));

    // The entries of those tasks, wherever they are, grouped by day in ascending date order and in
    // document order within a day.
    QMap<double, QString> days;
    if (!taskIds.isEmpty()) {
        QByteArray scratch;
        for (XmlNode entry : DescendantElements(reinterpret_cast<XmlNode>(GetDocument(true)), PlanNames::PlanEntry)) {
            const auto taskId = PlanScan::CanonicalId(PlanScan::RawAttribute(entry, PlanNames::TaskId, scratch));
            if (taskId && taskIds.contains(*taskId))
                days[EntryDay(*this, entry)] += NodeXml(entry);
        }
    }
    QString text = kRootOpen + NodeXml(category) + u'<' + PlanNames::Daily.string() + u'>';
    for (auto it = days.constBegin(); it != days.constEnd(); ++it)
        text += QStringLiteral("<%1 %2=\"%3\">%4</%1>")
                    .arg(PlanNames::Day.string(), PlanNames::Date.string(), FormatDateText(DateValue(it.key())),
                         it.value());
    text += QStringLiteral("</") + PlanNames::Daily.string() + u'>';
    // The branch's recurrences, so that an export can repeat its tasks; a paste passes over them.
    QString recurrences;
    if (!taskIds.isEmpty())
        if (XmlNode section = PlanScan::FirstNamedChild(GetDocumentElement(), PlanNames::RecurrenceSection))
            for (XmlNode r = PlanScan::FirstNamedChild(section, PlanNames::Recurrence); r;
                 r = PlanScan::NextNamed(r, PlanNames::Recurrence))
                if (taskIds.contains(XmlValues::ReadInteger(*this, r, PlanNames::Id)))
                    recurrences += NodeXml(r);
    if (!recurrences.isEmpty())
        text += u'<' + PlanNames::RecurrenceSection.string() + u'>' + recurrences + QStringLiteral("</") +
                PlanNames::RecurrenceSection.string() + u'>';
    return text + kRootClose;
}

void DataManager::Paste(int targetCategoryId, const QString &text, bool withEntries)
{
    const XmlNode target = FindCategoryNode(targetCategoryId);
    if (!target)
        throw ZenError(ZenCode::Pointer,
                       QStringLiteral("There is no category with ID %1 in the plan.").arg(targetCategoryId));
    // Text that is not XML is reported rather than pasting nothing in silence.
    DataManager fragment;
    fragment.LoadXmlChecked(text, QStringLiteral("the pasted text"));
    const XmlNode first = fragment.GetFirstNode();
    if (!first)
        return;
    CategoryDepth::RequireRoom(target, CategoryDepth::LevelsBelow(first));

    // The fragment's entries by the ID of their task, found in one walk.
    QHash<int, XmlNodeList> entries;
    if (withEntries) {
        QByteArray scratch;
        for (XmlNode entry :
             DescendantElements(reinterpret_cast<XmlNode>(fragment.GetDocument(true)), PlanNames::PlanEntry))
            if (const auto taskId = PlanScan::CanonicalId(PlanScan::RawAttribute(entry, PlanNames::TaskId, scratch)))
                entries[*taskId].append(entry);
    }
    PasteChildren(target, fragment, first, withEntries, entries);
}

void DataManager::PasteChildren(XmlNode target, DataManager &fragment, XmlNode source, bool withEntries,
                                const QHash<int, XmlNodeList> &fragmentEntries)
{
    for (XmlNode child = source->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (IsElement(child, PlanNames::Category)) {
            Category category;
            fragment.ReadCategory(child, category);
            category.setId(NextId(IdKind::Category));
            const XmlNode node = AppendChild(target, CreateElement(PlanNames::Category));
            WriteCategory(node, category);
            PasteChildren(node, fragment, child, withEntries, fragmentEntries);
        } else if (IsElement(child, PlanNames::Task)) {
            Task task;
            fragment.ReadTask(child, task);
            const int oldId = task.id();
            task.setId(NextId(IdKind::Task));
            // Without its entries a pasted task has had no work done on it yet.
            if (!withEntries)
                task.setStatus(Task::New);
            const XmlNode node = AppendChild(target, CreateElement(PlanNames::Task));
            WriteTask(node, task);
            if (!withEntries)
                continue;
            for (XmlNode entryNode : fragmentEntries.value(oldId)) {
                const double date = EntryDay(fragment, entryNode);
                const double start = XmlValues::ReadTime(fragment, entryNode, PlanNames::StartTime);
                const double end = XmlValues::ReadTime(fragment, entryNode, PlanNames::EndTime);
                const int fixed = XmlValues::ReadInteger(fragment, entryNode, PlanNames::FixedTime);
                const QString description = XmlValues::ReadRichText(fragment, entryNode);
                PlanEntry entry(task.id(), start, end, description, task.name(), fixed, 0);
                // The copy carries the task's completion, so a completed task stays completed.
                Task copy;
                ReadTask(node, copy);
                entry.setTask(copy);
                AddStoredEntry(date, entry, false);
            }
        }
    }
}
