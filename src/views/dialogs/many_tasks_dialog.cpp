/*
 * Edits the priority and deadline of several tasks and reports only what is to be written.
 * SetTasks() shows the shared values, or neutral ones where the tasks differ, and records that
 * starting state. The Chosen getters then return no value for a field that was left alone. The
 * tasks are not modified here; applying the result is left to the caller.
 */
#include "views/dialogs/many_tasks_dialog.h"

#include "foundation/date_value.h"
#include "model/task.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

CManyTasksDialog::CManyTasksDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Multiple tasks editing"));
    CreateBaseControls(this);
    auto *form = new QFormLayout;
    AddImportanceRow(form);
    // The deadline is written only when this is ticked; picking a date ticks it.
    m_setDeadline = new QCheckBox(tr("&Set for all"), this);
    m_setDeadline->setObjectName(QStringLiteral("setDeadline"));
    auto *deadlineRow = new QHBoxLayout;
    deadlineRow->addWidget(DeadlineEdit(), 1);
    deadlineRow->addWidget(m_setDeadline);
    AddDeadlineRow(form, deadlineRow);
    connect(DeadlineEdit(), &QDateEdit::dateChanged, this, [this] { m_setDeadline->setChecked(true); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetImportance(Task::Normal);
    SetDeadline(Today().value());
    // Setting the deadline above can fire dateChanged and tick the box, so it is cleared
    // afterwards.
    m_setDeadline->setChecked(false);
    m_initialImportance = Importance();
}

void CManyTasksDialog::SetTasks(const QList<Task> &tasks)
{
    if (tasks.isEmpty())
        return;
    bool samePriority = true;
    bool sameDeadline = true;
    for (const Task &task : tasks) {
        samePriority = samePriority && task.importance() == tasks.first().importance();
        sameDeadline = sameDeadline && task.GetDeadline() == tasks.first().GetDeadline();
    }
    QComboBox *priority = ImportanceCombo();
    // An extra item left by an earlier call is removed first, so repeated calls do not pile them
    // up.
    if (m_unchangedImportance >= 0) {
        priority->removeItem(m_unchangedImportance);
        m_unchangedImportance = -1;
    }
    if (samePriority) {
        SetImportance(tasks.first().importance());
    } else {
        // The item goes last so the real priorities keep their indexes, which ChosenImportance()
        // returns as the priority. With levels 0 to 4, it would get index 5.
        priority->addItem(tr("(leave unchanged)"));
        m_unchangedImportance = priority->count() - 1;
        priority->setCurrentIndex(m_unchangedImportance);
    }
    m_initialImportance = priority->currentIndex();
    {
        // Without the blocker this change would tick the box as if the user had picked a date.
        const QSignalBlocker quiet(DeadlineEdit());
        SetDeadline(sameDeadline ? tasks.first().GetDeadline() : Today().value());
    }
    m_setDeadline->setChecked(false);
}

std::optional<int> CManyTasksDialog::ChosenImportance() const
{
    const int chosen = ImportanceCombo()->currentIndex();
    // Starting at 2, a choice of 4 returns 4, while going to 4 and back to 2 returns nothing.
    if (chosen == m_initialImportance || chosen == m_unchangedImportance || chosen < 0)
        return std::nullopt;
    return chosen;
}

std::optional<double> CManyTasksDialog::ChosenDeadline() const
{
    // The tick alone decides: ticking the box without touching the date returns the date shown.
    if (!m_setDeadline->isChecked())
        return std::nullopt;
    return Deadline();
}
