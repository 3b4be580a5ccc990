#pragma once

#include "app/commands/command_target.h"

#include <QHash>
#include <functional>

// A command target made of registered handlers, so that whoever owns commands (a view, the frame,
// the document) says in one place per command how it runs, when it is enabled and whether it is
// checked — instead of four switches that must agree.
//
// A handler may also say when it answers at all (`handles`): a command forwarded to a pane that
// has no view yet is then not handled, and the router asks the next target.
class CommandHandlers : public ICommandTarget
{
public:
    struct Handler
    {
        std::function<void()> execute;
        std::function<bool()> enabled; // empty: always enabled
        std::function<int()> check;    // empty: unchecked
        std::function<bool()> handles; // empty: always handled
    };

    // A later registration of the same command replaces the earlier one.
    void Register(int id, Handler handler);
    void Register(int id, std::function<void()> execute, std::function<bool()> enabled = {},
                  std::function<int()> check = {});
    void Unregister(int id);
    bool IsRegistered(int id) const { return m_handlers.contains(id); }

    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    int CommandCheck(int id) const override;
    void ExecuteCommand(int id) override;

private:
    QHash<int, Handler> m_handlers;
};
