/*
 * Answers for the help commands and opens either a page in the shared help window or a modal
 * dialog. HandlesCommand and ExecuteCommand list the same ids, so a new command has to go into
 * both switches.
 */
#include "app/help/help_commands.h"

#include "app/commands/command_ids.h"
#include "app/help/about_dialog.h"
#include "app/help/help_window.h"
#include "app/tips/tip_dialog.h"

bool HelpCommands::HandlesCommand(int id) const
{
    switch (id) {
    case Cmd::HelpFinder:
    case Cmd::Help:
    case Cmd::Tutorial:
    case Cmd::HintsAndTips:
    case Cmd::TipOfTheDay:
    case Cmd::AppAbout:
        return true;
    default:
        return false;
    }
}

void HelpCommands::ExecuteCommand(int id)
{
    switch (id) {
    case Cmd::HelpFinder:
    case Cmd::Help:
        CHelpWindow::Open(CHelpWindow::DefaultTopic);
        break;
    case Cmd::Tutorial:
        CHelpWindow::Open(CHelpWindow::TutorialPage);
        break;
    case Cmd::HintsAndTips:
        CHelpWindow::Open(CHelpWindow::HintsAndTipsPage);
        break;
    case Cmd::TipOfTheDay:
        // The parent is a guarded pointer: once that window is destroyed it reads null, and the
        // dialog opens without a parent.
        ShowTipOfTheDay(m_parent);
        break;
    case Cmd::AppAbout:
        ShowAbout(m_parent);
        break;
    default:
        break;
    }
}

void HelpCommands::ShowTipOfTheDay(QWidget *parent)
{
    // exec() returns only after the dialog closes, so it can live on the stack.
    CTipDialog dialog(parent);
    dialog.exec();
}

void HelpCommands::ShowAbout(QWidget *parent)
{
    CAboutDialog dialog(parent);
    dialog.exec();
}
