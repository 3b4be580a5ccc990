#pragma once

#include "model/plan_counts.h"
#include "zenfind/xml/xml_doc.h"

#include <array>

class PlanIndex;
#include <vector>

// What the steps after reading a plan need from its tree, gathered in one walk over it: the
// largest ID of each counted kind (for the ID counters), the ORIGINALESTIMATION="-1.0" attributes
// older writers left on tasks (for the clean-up) and how many items of each kind there are (what a
// check prints). On a large plan each of these walks costs about as much as all the others
// together, so a load asks for them at once.
namespace PlanLoadWalk {

enum Gather : unsigned {
    MaxIds = 1u << 0,
    LegacyEstimates = 1u << 1,
    Counts = 1u << 2,
    Everything = MaxIds | LegacyEstimates | Counts,
};

struct Facts
{
    // By IdKind: the largest ID of that kind anywhere in the document, the document element
    // included; absent IDs read as 0.
    std::array<int, 6> maxIds = {0, 0, 0, 0, 0, 0};
    // The attributes to drop, in document order; they are still in the tree.
    std::vector<xmlAttr *> legacyEstimates;
    // Below the document element, as DataManager::CountItems defines them.
    PlanCounts counts;
};

// Throws ZenError (ZenCode::TypeMismatch) when MaxIds is asked for and a counted element's ID is
// not a whole number, as the counters have always done.
// With an index, every element is also added to it on the way.
Facts Walk(xmlDoc *doc, unsigned gather, PlanIndex *index = nullptr);

} // namespace PlanLoadWalk
