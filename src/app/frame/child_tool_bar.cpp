/*
 * Builds buttons from the command table and ties them to the nearest ancestor widget that
 * implements ICommandTarget. The command id is the link: UpdateButtons reads it back from the
 * action's data to ask the target for state, and a click uses the same id to run the command. The
 * target is looked up again on each click and refresh, so the bar holds no pointer that could go
 * stale.
 */
#include "app/frame/child_tool_bar.h"

#include "app/commands/command_table.h"
#include "app/commands/command_target.h"
#include "zenfind/support/zen_error.h"

#include <QAction>
#include <QMessageBox>

CChildToolBarCtrl::CChildToolBarCtrl(QWidget *parent) : QToolBar(parent)
{
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);
}

QAction *CChildToolBarCtrl::AddCommand(int id)
{
    if (id == 0)
        return addSeparator();
    const CommandInfo *info = CommandTable::Find(id);
    auto *action = new QAction(this);
    action->setText(CommandTable::ToolTip(id));
    action->setToolTip(CommandTable::ToolTip(id));
    action->setStatusTip(CommandTable::StatusPrompt(id));
    action->setIcon(CommandTable::Icon(id));
    // Find may give null for an id; the button then simply is not checkable.
    action->setCheckable(info && info->checkable);
    action->setData(id);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] {
        // As from the menu: a failing handler shows its error, nothing escapes into the event loop.
        try {
            ICommandTarget *target = Target();
            // The state is asked again because the button may still show the result of an earlier
            // refresh.
            if (target && target->HandlesCommand(id) && target->IsCommandEnabled(id))
                target->ExecuteCommand(id);
        } catch (const ZenError &error) {
            QMessageBox::warning(window(), tr("Zentora"), error.message());
        } catch (const std::exception &error) {
            QMessageBox::warning(window(), tr("Zentora"), QString::fromLocal8Bit(error.what()));
        }
        // A checkable action has already toggled itself when triggered arrives, so this puts back
        // the state the target reports, even if nothing ran.
        UpdateButtons();
    });
    addAction(action);
    return action;
}

void CChildToolBarCtrl::AddCommands(const QList<int> &ids)
{
    for (int id : ids)
        AddCommand(id);
}

void CChildToolBarCtrl::UpdateButtons()
{
    ICommandTarget *target = Target();
    for (QAction *action : actions()) {
        if (action->isSeparator())
            continue;
        const int id = action->data().toInt();
        bool enabled = false;
        bool checked = false;
        try {
            if (target && target->HandlesCommand(id)) {
                enabled = target->IsCommandEnabled(id);
                checked = target->CommandCheck(id) != ICommandTarget::Unchecked;
            }
        } catch (...) {
            enabled = checked = false; // a failing handler leaves its button disabled
        }
        action->setEnabled(enabled);
        if (action->isCheckable())
            action->setChecked(checked);
    }
}

ICommandTarget *CChildToolBarCtrl::Target() const
{
    // The search starts at the parent, so the bar itself is not considered.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *target = dynamic_cast<ICommandTarget *>(w))
            return target;
    }
    return nullptr;
}
