#include "app/frame/child_tool_bar.h"

#include "app/frame/command_table.h"
#include "app/frame/command_target.h"

#include <QAction>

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
    action->setCheckable(info && info->checkable);
    action->setData(id);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] {
        ICommandTarget *target = Target();
        if (target && target->HandlesCommand(id) && target->IsCommandEnabled(id))
            target->ExecuteCommand(id);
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
        const bool handled = target && target->HandlesCommand(id);
        action->setEnabled(handled && target->IsCommandEnabled(id));
        if (action->isCheckable())
            action->setChecked(handled && target->CommandCheck(id) != ICommandTarget::Unchecked);
    }
}

ICommandTarget *CChildToolBarCtrl::Target() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *target = dynamic_cast<ICommandTarget *>(w))
            return target;
    }
    return nullptr;
}
