#pragma once

#include "app/commands/command_target.h"

#include <initializer_list>
#include <vector>

// The state a command shows in menus and on buttons.
struct CommandState
{
    bool handled = false;
    bool enabled = false;
    int check = ICommandTarget::Unchecked;
    QString text; // empty: the table's text
};

// Walks an ordered list of targets and lets the first that handles a command answer it. Empty
// entries (a pane without a view yet, no document yet) are skipped.
class CommandRouter
{
public:
    CommandRouter() = default;
    CommandRouter(std::initializer_list<ICommandTarget *> targets) : m_targets(targets) {}

    void SetTargets(std::vector<ICommandTarget *> targets) { m_targets = std::move(targets); }
    const std::vector<ICommandTarget *> &Targets() const { return m_targets; }

    ICommandTarget *FindHandler(int id) const;
    CommandState State(int id) const;
    // Runs the command when it is handled and enabled; true when it ran.
    bool Execute(int id) const;

private:
    std::vector<ICommandTarget *> m_targets;
};
