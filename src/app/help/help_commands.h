#pragma once

#include "app/commands/command_target.h"

#include <QPointer>
#include <QWidget>

// The application's help commands: the help topics (menu and F1), the tutorial, the hints and tips
// page, the tip of the day and the about box. The application object puts this in its place along
// the command routing; the dialogs open over the given window.
class HelpCommands : public ICommandTarget
{
public:
    explicit HelpCommands(QWidget *dialogParent = nullptr) : m_parent(dialogParent) {}
    void SetDialogParent(QWidget *parent) { m_parent = parent; }

    bool HandlesCommand(int id) const override;
    void ExecuteCommand(int id) override;

    // The tip dialog as the start-up shows it when "ShowTipOnSturtup" is on.
    static void ShowTipOfTheDay(QWidget *parent);
    static void ShowAbout(QWidget *parent);

private:
    QPointer<QWidget> m_parent;
};
