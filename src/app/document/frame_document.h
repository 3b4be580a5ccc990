#pragma once

#include <QString>
#include <functional>

// What the main frame needs from the plan document, and nothing more. The plan document implements
// it; tests use a small recording double. The frame never owns the document.
//
// Call order the frame keeps:
// - FrameTitle() whenever the frame re-applies its title (UpdateTitle(), restore from the tray);
//   the document calls CMainFrame::UpdateTitle() itself after it changed its title or modified flag.
// - SummaryText() and the two filter getters at the idle-time refresh of the bars.
// - SetStatusFilter()/SetDeadlineFilter() when the user picks a filter; the frame writes the
//   "FilterField"/"DeadlineFilterField" setting afterwards.
// - AutoSave() on every tick of the auto-save timer.
// - SaveOnFocusLost() when the window loses the activation to another program or is minimized and
//   "SaveOnFocusLost" is on (the frame checks the setting).
// - SaveAtSessionEnd() when the desktop session asks to end.
// - CloseForFrame() once the frame has decided to close for real (not to the tray): it offers to
//   save a modified plan (Yes/No/Cancel) and closes the document. False keeps the program running.
class IFrameDocument
{
public:
    virtual ~IFrameDocument() = default;

    // The window title: the document title followed by " *" while the plan is modified.
    virtual QString FrameTitle() const = 0;
    // The status bar's summary: "Approximate time for %d tasks is %d hours or %d days".
    virtual QString SummaryText() const = 0;

    virtual int StatusFilter() const = 0;
    virtual int DeadlineFilter() const = 0;
    virtual void SetStatusFilter(int index) = 0;
    virtual void SetDeadlineFilter(int index) = 0;

    virtual void AutoSave() = 0;
    virtual void SaveOnFocusLost() = 0;
    virtual void SaveAtSessionEnd() = 0;

    virtual bool CloseForFrame() = 0;

    // Runs one command of the user's; everything it changes in the plan is one undoable step
    // named after the command.
    virtual void RunCommand(const QString &name, const std::function<void()> &run) { run(); }
};
