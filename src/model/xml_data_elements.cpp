#include "model/xml_data_elements.h"
#include "model/plan_names.h"

#include "model/plan_load_walk.h"
#include "zenfind/support/zen_error.h"

#include <cstring>
#include <limits>

std::array<int, 6> XmlDataElements::s_counters = {0, 0, 0, 0, 0, 0};

namespace {
constexpr const char *kKindNames[6] = {PlanNames::PlanEntry, PlanNames::Task,      PlanNames::Category,
                                       PlanNames::Mood,      PlanNames::MoodState, PlanNames::Goal};
} // namespace

QString XmlDataElements::KindElement(IdKind kind)
{
    return QString::fromLatin1(kKindNames[int(kind)]);
}

void XmlDataElements::InitCounters()
{
    // The largest ID of each kind anywhere in the tree, all six in one walk.
    s_counters = PlanLoadWalk::Walk(GetDocument(true), PlanLoadWalk::MaxIds).maxIds;
}

int XmlDataElements::NextId(IdKind kind)
{
    int &counter = s_counters[int(kind)];
    // The largest ID in the plan is the largest an int holds: counting on would wrap round to a
    // negative ID. The item is not added, and the plan stays as it was.
    if (counter >= std::numeric_limits<int>::max())
        throw ZenError(
            ZenCode::Fail,
            QStringLiteral("No new %1 can be added: the plan already has an ID %2, the largest a plan can hold.")
                .arg(QLatin1String(kKindNames[int(kind)]), QString::number(counter)));
    return ++counter;
}

int XmlDataElements::Counter(IdKind kind)
{
    return s_counters[int(kind)];
}

void XmlDataElements::SetCounter(IdKind kind, int value)
{
    s_counters[int(kind)] = value;
}
