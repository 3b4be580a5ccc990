/*
 * Sends each query and each run through FindHandler(), so the first target in list order that
 * handles the ID decides alone.
 */
#include "app/commands/command_router.h"

ICommandTarget *CommandRouter::FindHandler(int id) const
{
    for (ICommandTarget *target : m_targets) {
        if (target && target->HandlesCommand(id))
            return target;
    }
    return nullptr;
}

CommandState CommandRouter::State(int id) const
{
    CommandState state;
    if (ICommandTarget *target = FindHandler(id)) {
        state.handled = true;
        state.enabled = target->IsCommandEnabled(id);
        state.check = target->CommandCheck(id);
        state.text = target->CommandText(id);
    }
    return state;
}

bool CommandRouter::Execute(int id) const
{
    ICommandTarget *target = FindHandler(id);
    // A disabled command ends the search here: later targets are not tried, even if one of them
    // would run it.
    if (!target || !target->IsCommandEnabled(id))
        return false;
    target->ExecuteCommand(id);
    return true;
}
