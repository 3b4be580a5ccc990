#include "model/plan_load_walk.h"

#include "model/plan_index.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_data_elements.h"
#include "zenfind/support/zen_error.h"

#include <algorithm>
#include <cstring>

namespace {

// The ID attribute of a counted element; absent reads as 0. The plain digits the plan writes are
// read in place, anything else goes through the full conversion so its error names the text.
int ReadId(xmlNode *element, IdKind kind, QByteArray &scratch)
{
    const char *text = PlanScan::RawAttribute(element, PlanNames::Id, scratch);
    if (!text)
        return 0;
    if (const auto id = PlanScan::PlainInteger(text))
        return *id;
    const QString raw = QString::fromUtf8(text);
    bool ok = false;
    const int id = raw.trimmed().toInt(&ok);
    if (!ok)
        throw ZenError(ZenCode::TypeMismatch,
                       QStringLiteral("The ID attribute of a %1 element holds \"%2\", which is not a whole number.")
                           .arg(XmlDataElements::KindElement(kind), raw));
    return id;
}

bool Is(const char *name, const char *wanted)
{
    return std::strcmp(name, wanted) == 0;
}

bool ParentIs(xmlNode *node, const char *name, xmlNode *grandparent)
{
    xmlNode *p = node->parent;
    return p && p->type == XML_ELEMENT_NODE && p->parent == grandparent &&
           Is(reinterpret_cast<const char *>(p->name), name);
}

// What one element adds. The names the plan has most of (PLANENTRY, then DAY, TASK and
// DESCRIPTION) are told apart by their first letter before any comparison.
struct Visitor
{
    unsigned gather;
    xmlNode *root; // the document element
    PlanLoadWalk::Facts &facts;
    QByteArray scratch;
    PlanIndex *index;

    void maxId(xmlNode *e, IdKind kind)
    {
        if (gather & PlanLoadWalk::MaxIds) {
            int &best = facts.maxIds[int(kind)];
            best = std::max(best, ReadId(e, kind, scratch));
        }
    }

    void visit(xmlNode *e)
    {
        if (index)
            index->Add(e);
        const char *name = reinterpret_cast<const char *>(e->name);
        // The document element is counted by the ID counters only, as the counts and the clean-up
        // look at what lies below it.
        const bool below = e != root;
        const bool counting = below && (gather & PlanLoadWalk::Counts);
        PlanCounts &n = facts.counts;
        switch (name[0]) {
        case 'P':
            if (Is(name, PlanNames::PlanEntry)) {
                maxId(e, IdKind::PlanEntry);
                n.entries += counting;
            }
            break;
        case 'D':
            if (counting && Is(name, PlanNames::Day) && ParentIs(e, PlanNames::Daily, root))
                ++n.days;
            break;
        case 'T':
            if (Is(name, PlanNames::Task)) {
                maxId(e, IdKind::Task);
                n.tasks += counting;
                if (below && (gather & PlanLoadWalk::LegacyEstimates))
                    legacyEstimate(e);
            }
            break;
        case 'C':
            if (Is(name, PlanNames::Category)) {
                maxId(e, IdKind::Category);
                n.categories += counting;
            }
            break;
        case 'M':
            if (Is(name, PlanNames::Mood)) {
                maxId(e, IdKind::Mood);
                if (counting && ParentIs(e, PlanNames::AvailableMoods, root))
                    ++n.moods;
            } else if (Is(name, PlanNames::MoodState)) {
                maxId(e, IdKind::MoodState);
                n.moodStates += counting;
            }
            break;
        case 'G':
            if (Is(name, PlanNames::Goal))
                maxId(e, IdKind::Goal);
            break;
        case 'R':
            if (counting && Is(name, PlanNames::Recurrence))
                ++n.recurrences;
            break;
        case 'H':
            if (counting && Is(name, PlanNames::Holiday))
                ++n.holidays;
            break;
        default:
            break;
        }
    }

    void legacyEstimate(xmlNode *task)
    {
        // Older writers stored "no baseline" as ORIGINALESTIMATION="-1.0"; today the attribute is
        // simply absent. Only that exact text counts: "-1" or "-1.00" were never written by them.
        for (xmlAttr *a = task->properties; a; a = a->next) {
            if (!Is(reinterpret_cast<const char *>(a->name), PlanNames::OriginalEstimation))
                continue;
            const char *value = PlanScan::RawAttribute(task, PlanNames::OriginalEstimation, scratch);
            if (value && Is(value, "-1.0"))
                facts.legacyEstimates.push_back(a);
            return; // the first of that name is the attribute
        }
    }
};

} // namespace

PlanLoadWalk::Facts PlanLoadWalk::Walk(xmlDoc *doc, unsigned gather, PlanIndex *index)
{
    Facts facts;
    if (!doc)
        return facts;
    xmlNode *top = reinterpret_cast<xmlNode *>(doc);
    Visitor visitor{gather, xmlDocGetRootElement(doc), facts, QByteArray(), index};
    // Iterative pre-order walk: document order, no recursion depth limit.
    xmlNode *c = top->children;
    while (c) {
        if (c->type == XML_ELEMENT_NODE) {
            visitor.visit(c);
            if (c->children) {
                c = c->children;
                continue;
            }
        }
        while (c && !c->next && c != top)
            c = c->parent;
        if (!c || c == top)
            break;
        c = c->next;
    }
    return facts;
}
