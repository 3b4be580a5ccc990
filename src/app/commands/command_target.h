#pragma once

#include <QString>

// Whatever can answer commands: a view, the frame, the document, the application object. The frame
// asks the targets along its routing order (active view, frame, document, application); the first
// that handles a command decides its enabled and checked state and runs it. A command nobody handles
// is disabled.
class ICommandTarget
{
public:
    enum Check { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    virtual ~ICommandTarget() = default;

    virtual bool HandlesCommand(int id) const = 0;
    // Asked only of the target that handles the command.
    virtual bool IsCommandEnabled(int id) const { return true; }
    virtual int CommandCheck(int id) const { return Unchecked; }
    // The menu text the command has now ("&Undo Delete category 'A'"); empty keeps the table's.
    virtual QString CommandText(int id) const { return QString(); }
    virtual void ExecuteCommand(int id) = 0;
};
