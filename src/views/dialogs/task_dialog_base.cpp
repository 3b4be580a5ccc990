/*
 * Creates the priority list and deadline picker for the dialogs that inherit from it, adds them to
 * a form and passes their values in and out. CreateBaseControls must run first, as the other
 * methods use the controls it creates.
 */
#include "views/dialogs/task_dialog_base.h"

#include "model/task.h"
#include "views/dialogs/dialog_fields.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>

void CTaskDialogBase::CreateBaseControls(QWidget *owner)
{
    m_importance = new QComboBox(owner);
    m_importance->setObjectName(QStringLiteral("importance"));
    m_importance->addItems({QCoreApplication::translate("CTaskDialog", "High"),
                            QCoreApplication::translate("CTaskDialog", "Normal"),
                            QCoreApplication::translate("CTaskDialog", "Low")});
    // The list index is the importance value itself, so the order of the items above has to match
    // the Task constants.
    m_importance->setCurrentIndex(Task::Normal);
    m_deadline = new QDateEdit(owner);
    m_deadline->setObjectName(QStringLiteral("deadline"));
    ConfigureDatePicker(m_deadline);
}

void CTaskDialogBase::AddImportanceRow(QFormLayout *form)
{
    form->addRow(QCoreApplication::translate("CTaskDialog", "&Priority:"), m_importance);
}

void CTaskDialogBase::AddDeadlineRow(QFormLayout *form)
{
    form->addRow(QCoreApplication::translate("CTaskDialog", "&Deadline:"), m_deadline);
}

void CTaskDialogBase::AddDeadlineRow(QFormLayout *form, QLayout *row)
{
    // A row made from a layout gets no buddy from the form, so the label is built by hand.
    auto *label = new QLabel(QCoreApplication::translate("CTaskDialog", "&Deadline:"), m_deadline->parentWidget());
    label->setBuddy(m_deadline);
    form->addRow(label, row);
}

void CTaskDialogBase::SetImportance(int importance)
{
    // With three items, 5 becomes 2 and -1 becomes 0.
    m_importance->setCurrentIndex(qBound(0, importance, m_importance->count() - 1));
}

double CTaskDialogBase::Deadline() const
{
    return PickerDate(m_deadline);
}

void CTaskDialogBase::SetDeadline(double date)
{
    SetPickerDate(m_deadline, date);
}
