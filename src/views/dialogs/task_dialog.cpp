/*
 * Edits the fields of one task and, through a second dialog, its recurrence. The caller fills the
 * card through the setters and reads it back through the getters, some of which trim or cut the
 * text on the way. Ticking the recurrence box or pressing the pattern button runs the editor
 * function on m_recurrence, while SetRecurring changes the box without running it. The name
 * decides whether OK is available, and accept checks it once more before closing.
 */
#include "views/dialogs/task_dialog.h"

#include "model/task.h"
#include "views/dialogs/hours_spin_box.h"
#include "views/dialogs/recurrence_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A new task starts with a proposed name, normal importance and a status the user cannot change;
// in edit mode the caller supplies the values.
CTaskDialog::CTaskDialog(Mode mode, QWidget *parent)
    : CResizableDialog(QStringLiteral("TaskCard"), parent), m_mode(mode)
{
    setWindowTitle(tr("Task card"));
    // EditPattern reaches the recurrence dialog only through this function object, and does
    // nothing more than set the name if it is empty.
    m_editor = [](QWidget *owner, Recurrence &recurrence) {
        return CRecurrenceDialog::EditRecurrence(owner, recurrence);
    };

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(MaxNameLength);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    // Tab moves on to the next field instead of being typed into the description.
    m_description->setTabChangesFocus(true);
    m_estimation = new CHoursSpinBox(MaxEstimation, this);
    m_estimation->setObjectName(QStringLiteral("estimation"));
    CreateBaseControls(this);
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("status"));
    // The position in this list is the status number that Status returns and SetStatus takes, so
    // the order must stay in step with the values in Task.
    m_status->addItems({tr("New"), tr("In progress"), tr("Completed")});
    m_status->setEnabled(mode == EditMode);
    m_recurring = new QCheckBox(tr("&Recurring task"), this);
    m_recurring->setObjectName(QStringLiteral("recurring"));
    m_pattern = new QPushButton(tr("P&attern..."), this);
    m_pattern->setObjectName(QStringLiteral("pattern"));
    m_pattern->setEnabled(false);
    // A push button in a dialog is otherwise a candidate for the default button, and Enter could
    // then open the pattern instead of pressing OK.
    m_pattern->setAutoDefault(false);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("D&escription:"), m_description);
    form->addRow(tr("E&stimation (hours):"), m_estimation);
    AddImportanceRow(form);
    AddDeadlineRow(form);
    form->addRow(tr("S&tatus:"), m_status);
    auto *recurrenceRow = new QHBoxLayout;
    recurrenceRow->addWidget(m_recurring);
    recurrenceRow->addWidget(m_pattern);
    recurrenceRow->addStretch(1);
    form->addRow(QString(), recurrenceRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(m_buttons);
    m_estimation->setMaximumWidth(120);
    ImportanceCombo()->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    setTabOrder(m_name, m_description);
    setTabOrder(m_description, m_estimation);
    setTabOrder(m_estimation, ImportanceCombo());
    setTabOrder(ImportanceCombo(), DeadlineEdit());
    setTabOrder(DeadlineEdit(), m_status);
    setTabOrder(m_status, m_recurring);
    setTabOrder(m_recurring, m_pattern);

    connect(m_name, &QLineEdit::textChanged, this, &CTaskDialog::UpdateOk);
    connect(m_recurring, &QCheckBox::toggled, this, &CTaskDialog::OnRecurringToggled);
    connect(m_pattern, &QPushButton::clicked, this, &CTaskDialog::EditPattern);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CTaskDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CTaskDialog::reject);

    if (mode == NewMode) {
        SetName(tr("New task"));
        SetImportance(Task::Normal);
        SetStatus(Task::New);
    }
    resize(420, 360);
    // Needed for edit mode, where no name has been set yet and so no textChanged has run: OK stays
    // disabled until the name arrives.
    UpdateOk();
}

QPushButton *CTaskDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

// Spaces at either end do not count, so a name of blanks alone is empty and keeps OK disabled.
QString CTaskDialog::Name() const
{
    return m_name->text().trimmed();
}

// The text is left selected, so typing replaces a proposed name at once.
void CTaskDialog::SetName(const QString &name)
{
    m_name->setText(name);
    m_name->selectAll();
}

// The plain text edit has no length limit of its own, so the text is cut here as well as in
// SetDescription; anything typed past the limit is dropped on reading.
QString CTaskDialog::Description() const
{
    return m_description->toPlainText().left(MaxDescriptionLength);
}

void CTaskDialog::SetDescription(const QString &text)
{
    m_description->setPlainText(text.left(MaxDescriptionLength));
}

double CTaskDialog::Estimation() const
{
    return m_estimation->value();
}

void CTaskDialog::SetEstimation(double hours)
{
    m_estimation->setValue(hours);
}

int CTaskDialog::Status() const
{
    return m_status->currentIndex();
}

// With three entries, 5 becomes 2 (Completed) and -1 becomes 0 (New).
void CTaskDialog::SetStatus(int status)
{
    m_status->setCurrentIndex(qBound(0, status, m_status->count() - 1));
}

bool CTaskDialog::IsRecurring() const
{
    return m_recurring->isChecked();
}

void CTaskDialog::SetRecurring(bool recurring)
{
    // The caller's state: no pattern dialog for it.
    const QSignalBlocker block(m_recurring);
    m_recurring->setChecked(recurring);
    // The blocked signal would have done this through OnRecurringToggled, so it is done by hand.
    m_pattern->setEnabled(recurring);
}

// Unticking only disables the button; m_recurrence keeps its pattern for when the box is ticked
// again.
void CTaskDialog::OnRecurringToggled(bool checked)
{
    m_pattern->setEnabled(checked);
    if (checked)
        EditPattern();
}

// The name is passed on first because the pattern dialog displays it read-only. The editor's
// result is not used, so after a cancelled pattern the box stays ticked.
void CTaskDialog::EditPattern()
{
    m_recurrence.setName(Name());
    if (m_editor)
        m_editor(this, m_recurrence);
}

void CTaskDialog::UpdateOk()
{
    OkButton()->setEnabled(!Name().isEmpty());
}

void CTaskDialog::accept()
{
    // The estimation field may still hold typed text; reading it settles it.
    m_estimation->Settle();
    // Covers calls to accept that do not come from the OK button, which is disabled while the name
    // is empty.
    if (Name().isEmpty()) {
        m_name->setFocus();
        return;
    }
    // Puts the trimmed name in the field, so the control holds the same text that Name returns.
    m_name->setText(Name());
    CResizableDialog::accept();
}
