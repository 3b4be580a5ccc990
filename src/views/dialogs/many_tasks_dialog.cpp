#include "views/dialogs/many_tasks_dialog.h"

#include "foundation/date_value.h"
#include "model/task.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CManyTasksDialog::CManyTasksDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Multiple tasks editing"));
    CreateBaseControls(this);
    auto *form = new QFormLayout;
    AddImportanceRow(form);
    AddDeadlineRow(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetImportance(Task::Normal);
    SetDeadline(Today().value());
}
