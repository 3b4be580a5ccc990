// Clean-up run once after a plan is opened, and the one walk over a freshly read plan.

#include "model/data_manager.h"
#include "model/plan_load_walk.h"

namespace {

bool DropAll(const std::vector<xmlAttr *> &attributes)
{
    for (xmlAttr *attr : attributes)
        xmlRemoveProp(attr);
    return !attributes.empty();
}

} // namespace

bool DataManager::CleanUpLegacyEstimates()
{
    // Older writers stored "no baseline" as ORIGINALESTIMATION="-1.0"; today the attribute is
    // simply absent (the walk tells which attributes are the old marker).
    return DropAll(PlanLoadWalk::Walk(GetDocument(true), PlanLoadWalk::LegacyEstimates).legacyEstimates);
}

bool DataManager::PrepareLoaded(PlanCounts *counts)
{
    const unsigned gather = PlanLoadWalk::MaxIds | PlanLoadWalk::LegacyEstimates | (counts ? PlanLoadWalk::Counts : 0u);
    // A malformed ID fails here, before anything is changed, as InitCounters does.
    const PlanLoadWalk::Facts facts = PlanLoadWalk::Walk(GetDocument(true), gather);
    for (int k = 0; k < int(facts.maxIds.size()); ++k)
        SetCounter(IdKind(k), facts.maxIds[size_t(k)]);
    if (counts)
        *counts = facts.counts; // dropping attributes leaves every count as it is
    return DropAll(facts.legacyEstimates);
}
