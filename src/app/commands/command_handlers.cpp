/*
 * Answers commands from a hash of callbacks keyed by ID. An ID without an entry is unhandled,
 * disabled and unchecked, and running it does nothing; an entry's empty callback falls back to a
 * default.
 */
#include "app/commands/command_handlers.h"

void CommandHandlers::Register(int id, Handler handler)
{
    m_handlers.insert(id, std::move(handler));
}

void CommandHandlers::Register(int id, std::function<void()> execute, std::function<bool()> enabled,
                               std::function<int()> check)
{
    Register(id, Handler{std::move(execute), std::move(enabled), std::move(check), {}});
}

void CommandHandlers::Unregister(int id)
{
    m_handlers.remove(id);
}

bool CommandHandlers::HandlesCommand(int id) const
{
    const auto it = m_handlers.constFind(id);
    // An entry can exist and still not answer: its own callback has the last word at the moment of
    // asking.
    return it != m_handlers.constEnd() && (!it->handles || it->handles());
}

bool CommandHandlers::IsCommandEnabled(int id) const
{
    const auto it = m_handlers.constFind(id);
    return it != m_handlers.constEnd() && (!it->enabled || it->enabled());
}

int CommandHandlers::CommandCheck(int id) const
{
    const auto it = m_handlers.constFind(id);
    return it != m_handlers.constEnd() && it->check ? it->check() : Unchecked;
}

void CommandHandlers::ExecuteCommand(int id)
{
    // The enabled state is not tested here; CommandRouter::Execute() does that before it calls.
    const auto it = m_handlers.constFind(id);
    if (it != m_handlers.constEnd() && it->execute) {
        // A copy: the handler may register or unregister commands while it runs.
        const std::function<void()> execute = it->execute;
        execute();
    }
}
