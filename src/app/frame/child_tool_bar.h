#pragma once

#include <QToolBar>

class ICommandTarget;

// A button bar inside a pane (the daily plan's). Its buttons answer to the same command handlers as
// the menu: at every idle-time refresh of the frame, while the bar is shown, each button asks the
// bar's parent view for its state, and a button the view does not handle is disabled. A click runs
// the command on that view.
class CChildToolBarCtrl : public QToolBar
{
    Q_OBJECT

public:
    explicit CChildToolBarCtrl(QWidget *parent);

    // A button for a command of the command table (text, tooltip, icon); 0 adds a separator.
    QAction *AddCommand(int id);
    void AddCommands(const QList<int> &ids);

    // Brings every button's enabled and checked state up to date. An indeterminate check (2) shows
    // as checked: a tool button has no third state.
    void UpdateButtons();

private:
    // The nearest ancestor that takes commands.
    ICommandTarget *Target() const;
};
