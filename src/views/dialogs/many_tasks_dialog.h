#pragma once

#include "views/dialogs/task_dialog_base.h"

#include <QDialog>

// "Multiple tasks editing": one priority and one deadline for every selected task. Opens with
// Normal and today.
class CManyTasksDialog : public QDialog, public CTaskDialogBase
{
    Q_OBJECT

public:
    explicit CManyTasksDialog(QWidget *parent = nullptr);
};
