// Clean-up run once after a plan is opened, the one walk over a freshly read plan, and the index
// that walk builds.

#include "model/data_manager.h"
#include "model/plan_load_walk.h"

bool DataManager::DropAttributes(const std::vector<xmlAttr *> &attributes)
{
    // Through the DOM wrapper, so that the change is seen like any other.
    for (xmlAttr *attr : attributes)
        RemoveAttribute(attr->parent, FromXmlChars(attr->name));
    return !attributes.empty();
}

PlanIndex &DataManager::IndexObserver()
{
    if (PlanIndex *index = FindObserver<PlanIndex>())
        return *index;
    auto owned = std::make_unique<PlanIndex>();
    PlanIndex &index = *owned;
    AddObserver(std::move(owned));
    return index;
}

PlanIndex &DataManager::Index()
{
    xmlDoc *doc = GetDocument(true);
    PlanIndex &index = IndexObserver();
    if (!index.IsBuilt())
        index.Build(doc);
    return index;
}

bool DataManager::CleanUpLegacyEstimates()
{
    // Older writers stored "no baseline" as ORIGINALESTIMATION="-1.0"; today the attribute is
    // simply absent (the walk tells which attributes are the old marker).
    return DropAttributes(PlanLoadWalk::Walk(GetDocument(true), PlanLoadWalk::LegacyEstimates).legacyEstimates);
}

bool DataManager::PrepareLoaded(PlanCounts *counts)
{
    const unsigned gather = PlanLoadWalk::MaxIds | PlanLoadWalk::LegacyEstimates | (counts ? PlanLoadWalk::Counts : 0u);
    // A malformed ID fails here, before anything is changed, as InitCounters does.
    // The index is built on the way.
    xmlDoc *doc = GetDocument(true);
    PlanIndex &index = IndexObserver();
    index.Begin();
    const PlanLoadWalk::Facts facts = PlanLoadWalk::Walk(doc, gather, &index);
    index.Finish();
    for (int k = 0; k < int(facts.maxIds.size()); ++k)
        SetCounter(IdKind(k), facts.maxIds[size_t(k)]);
    if (counts)
        *counts = facts.counts; // dropping attributes leaves every count as it is
    return DropAttributes(facts.legacyEstimates);
}
