#include "cli/cli_targets.h"

#include "model/data_manager.h"

namespace CliTargets {

void RequireTask(DataManager &plan, int id)
{
    Task task;
    plan.GetTask(id, task);
}

void RequireCategory(DataManager &plan, int id)
{
    if (id == 0)
        return;
    Category category;
    plan.GetCategory(id, category);
}

void RequireEntry(DataManager &plan, int id)
{
    PlanEntry entry;
    plan.GetEntry(id, entry);
}

} // namespace CliTargets
