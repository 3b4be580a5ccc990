// Locating a task's plan entries for the daily plan, through the search library's finder.
#include "app/document/zentora_doc.h"

#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "zenfind/search/plan_entry_finder.h"

bool CZentoraDoc::LocatePlanEntry(int taskId, int currentId)
{
    try {
        PlanEntryFinder finder;
        finder.SetSource(Data().GetXml());
        finder.SetTaskId(taskId);
        finder.SetCurrentPlanEntryId(currentId);
        if (!finder.DoSearch())
            return false;
        m_locatedDay = finder.GetDay();
        m_locatedEntry = int(finder.GetFoundId());
    } catch (...) {
        // Locating is a convenience: a plan it cannot read simply has nothing to show.
        return false;
    }
    Notify(nullptr, Hint::PlanEntryLocated);
    return true;
}
