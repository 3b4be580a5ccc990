/*
 * Files plan elements in hash tables under their ID, TASKID or DATE text and keeps those tables in
 * step with the document. A build walks the tree and adds each element; after that the observer
 * calls add linked subtrees, take out those being unlinked, and refile an element when one of its
 * key attributes changes. Adding and removing both read the key from the element's present
 * attribute, so a removal has to run while the old value still stands. Until a build has finished,
 * the observer calls do nothing.
 */
#include "model/plan_index.h"

#include "model/plan_names.h"
#include "model/plan_scan.h"

#include <algorithm>
#include <cstring>

namespace {

// The kind an element is indexed by ID as, or KindCount.
PlanIndex::Kind KindOf(XmlNode e)
{
    // The first letter picks the one name worth comparing, so an element costs at most one string
    // comparison.
    const char *name = reinterpret_cast<const char *>(e->name);
    switch (name[0]) {
    case 'C':
        return std::strcmp(name, PlanNames::Category) == 0 ? PlanIndex::Categories : PlanIndex::KindCount;
    case 'T':
        return std::strcmp(name, PlanNames::Task) == 0 ? PlanIndex::Tasks : PlanIndex::KindCount;
    case 'P':
        return std::strcmp(name, PlanNames::PlanEntry) == 0 ? PlanIndex::Entries : PlanIndex::KindCount;
    case 'M':
        return std::strcmp(name, PlanNames::Mood) == 0 ? PlanIndex::Moods : PlanIndex::KindCount;
    case 'R':
        return std::strcmp(name, PlanNames::Recurrence) == 0 ? PlanIndex::Recurrences : PlanIndex::KindCount;
    default:
        return PlanIndex::KindCount;
    }
}

bool IsDay(XmlNode e)
{
    return PlanScan::IsNamed(e, PlanNames::Day);
}

template <class List> void EraseOne(List &list, XmlNode node)
{
    // The order of the remaining nodes is kept; a node that is not listed changes nothing.
    const auto at = std::find(list.begin(), list.end(), node);
    if (at != list.end())
        list.erase(at);
}

} // namespace

template <class Visit> void PlanIndex::ForEachElement(xmlNode *top, Visit &&visit)
{
    // Pre-order without recursion; the text below an element (descriptions) is not entered.
    xmlNode *n = top;
    while (n) {
        if (n->type == XML_ELEMENT_NODE) {
            visit(n);
            if (n->children) {
                n = n->children;
                continue;
            }
        }
        // Climbs until a next sibling exists, but never past top, whose own siblings are left
        // alone. With top holding A and C, and A holding B, the visits run top, A, B, C.
        while (n && n != top && !n->next)
            n = n->parent;
        if (!n || n == top)
            break;
        n = n->next;
    }
}

void PlanIndex::Begin()
{
    for (auto &byId : m_byId)
        byId.clear();
    m_entriesByTask.clear();
    m_daysByDate.clear();
    // While this is false, observer calls are ignored, so nothing is filed twice during a walk.
    m_built = false;
}

void PlanIndex::Build(xmlDoc *doc)
{
    Begin();
    // Without a document the index still counts as built, and lookups find nothing.
    if (!doc) {
        Finish();
        return;
    }
    for (xmlNode *top = doc->children; top; top = top->next)
        ForEachElement(top, [this](xmlNode *e) { Add(e); });
    Finish();
}

void PlanIndex::Add(XmlNode element)
{
    const Kind kind = KindOf(element);
    if (kind != KindCount) {
        AddKey(element, PlanNames::Id);
        // The two keys are independent: an entry whose ID is unusable can still be found by its
        // task.
        if (kind == Entries)
            AddKey(element, PlanNames::TaskId);
    } else if (IsDay(element)) {
        AddKey(element, PlanNames::Date);
    }
}

void PlanIndex::Remove(XmlNode element)
{
    const Kind kind = KindOf(element);
    if (kind != KindCount) {
        RemoveKey(element, PlanNames::Id);
        if (kind == Entries)
            RemoveKey(element, PlanNames::TaskId);
    } else if (IsDay(element)) {
        RemoveKey(element, PlanNames::Date);
    }
}

void PlanIndex::AddKey(XmlNode element, const char *attribute)
{
    const char *text = PlanScan::RawAttribute(element, attribute, m_scratch);
    if (!text)
        return;
    // The first letter tells DATE, TASKID and ID apart, so no other attribute may be passed in.
    if (attribute[0] == 'D') { // DATE of a DAY
        m_daysByDate[QByteArray(text)].append(element);
        return;
    }
    // An ID text that yields no canonical number is left out, and lookups by ID do not find that
    // element.
    const auto id = PlanScan::CanonicalId(text);
    if (!id)
        return;
    if (attribute[0] == 'T') // TASKID of a PLANENTRY
        m_entriesByTask[*id].push_back(element);
    else
        m_byId[KindOf(element)][*id].append(element);
}

void PlanIndex::RemoveKey(XmlNode element, const char *attribute)
{
    const char *text = PlanScan::RawAttribute(element, attribute, m_scratch);
    if (!text)
        return;
    if (attribute[0] == 'D') {
        // The key borrows the text just for this lookup, while AddKey stores a copy of its own.
        const auto it = m_daysByDate.find(QByteArray::fromRawData(text, qsizetype(std::strlen(text))));
        if (it != m_daysByDate.end()) {
            EraseOne(it.value(), element);
            if (it.value().isEmpty())
                m_daysByDate.erase(it);
        }
        return;
    }
    const auto id = PlanScan::CanonicalId(text);
    if (!id)
        return;
    if (attribute[0] == 'T') {
        const auto it = m_entriesByTask.find(*id);
        if (it != m_entriesByTask.end()) {
            EraseOne(it.value(), element);
            // Emptied lists are dropped, so a lookup gives null and not an empty list.
            if (it.value().empty())
                m_entriesByTask.erase(it);
        }
        return;
    }
    // The element must be of an indexed kind, since KindCount would lie past the array; Remove and
    // IsKey check this first.
    auto &byId = m_byId[KindOf(element)];
    const auto it = byId.find(*id);
    if (it != byId.end()) {
        EraseOne(it.value(), element);
        if (it.value().isEmpty())
            byId.erase(it);
    }
}

const PlanIndex::Nodes *PlanIndex::WithId(Kind kind, int id) const
{
    // The pointer leads into the table, so it must not be kept across a change of the plan.
    const auto it = m_byId[kind].constFind(id);
    return it == m_byId[kind].constEnd() ? nullptr : &it.value();
}

const std::vector<XmlNode> *PlanIndex::EntriesOfTask(int taskId) const
{
    const auto it = m_entriesByTask.constFind(taskId);
    return it == m_entriesByTask.constEnd() ? nullptr : &it.value();
}

const PlanIndex::Nodes *PlanIndex::DaysDated(const QByteArray &dateText) const
{
    const auto it = m_daysByDate.constFind(dateText);
    return it == m_daysByDate.constEnd() ? nullptr : &it.value();
}

void PlanIndex::Linked(xmlNode *node)
{
    if (m_built)
        ForEachElement(node, [this](xmlNode *e) { Add(e); });
}

void PlanIndex::Unlinking(xmlNode *node)
{
    if (m_built)
        ForEachElement(node, [this](xmlNode *e) { Remove(e); });
}

namespace {

// Whether a change of this attribute of this element moves it in the index.
bool IsKey(XmlNode element, const char *name)
{
    switch (name[0]) {
    case 'I':
        // Matches exactly "ID", and only on indexed kinds; the ID of a DAY is no key.
        return name[1] == 'D' && !name[2] && KindOf(element) != PlanIndex::KindCount;
    case 'T':
        return std::strcmp(name, PlanNames::TaskId) == 0 && PlanScan::IsNamed(element, PlanNames::PlanEntry);
    case 'D':
        return std::strcmp(name, PlanNames::Date) == 0 && IsDay(element);
    default:
        return false;
    }
}

} // namespace

void PlanIndex::AttributeChanging(xmlNode *element, const char *name)
{
    if (m_built && IsKey(element, name))
        RemoveKey(element, name);
}

void PlanIndex::AttributeChanged(xmlNode *element, const char *name)
{
    // The element goes to the end of its new list: a TASKID changed from 5 to 7 puts the entry
    // last under 7, wherever it stands in the document.
    if (m_built && IsKey(element, name))
        AddKey(element, name);
}
