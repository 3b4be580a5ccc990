#pragma once

#include "views/dialogs/task_dialog_base.h"

#include <QDialog>
#include <QList>
#include <optional>

class QCheckBox;
class Task;

// "Multiple tasks editing": a priority and a deadline for every selected task. A field where the
// tasks differ starts as "leave unchanged", and only a field the user changed is written, so
// editing the priority of several tasks never moves their deadlines.
class CManyTasksDialog : public QDialog, public CTaskDialogBase
{
    Q_OBJECT

public:
    explicit CManyTasksDialog(QWidget *parent = nullptr);

    // Shows what the tasks have in common; differing fields read "leave unchanged".
    void SetTasks(const QList<Task> &tasks);

    // What to write: nothing for a field the user left as it was.
    std::optional<int> ChosenImportance() const;
    std::optional<double> ChosenDeadline() const;
    QCheckBox *DeadlineSwitch() const { return m_setDeadline; }

private:
    QCheckBox *m_setDeadline = nullptr;
    int m_unchangedImportance = -1; // the "leave unchanged" item, -1 when there is none
    int m_initialImportance = -1;
};
