/*
 * Builds the category form and passes its values in and out as strings, a date number and a flag.
 * The caller fills the fields through the setters, runs the dialog and reads the getters once it
 * is accepted. The name decides whether it can be accepted: each edit updates the OK button, and
 * accept() tests the name again before closing.
 */
#include "views/dialogs/category_dialog.h"

#include "foundation/date_value.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCategoryDialog::CCategoryDialog(QWidget *parent) : CResizableDialog(QStringLiteral("CategoryDialog"), parent)
{
    setWindowTitle(tr("Category"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(MaxNameLength);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setTabChangesFocus(true);
    m_deadline = new QDateEdit(this);
    m_deadline->setObjectName(QStringLiteral("deadline"));
    ConfigureDatePicker(m_deadline);
    m_completed = new QCheckBox(tr("&Stage completed"), this);
    m_completed->setObjectName(QStringLiteral("completed"));
    m_completed->setEnabled(false);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Description:"), m_description);
    form->addRow(tr("D&eadline:"), m_deadline);
    form->addRow(QString(), m_completed);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(m_buttons);

    // Name() trims, so a name of nothing but spaces leaves OK disabled.
    connect(m_name, &QLineEdit::textChanged, this, [this] { OkButton()->setEnabled(!Name().isEmpty()); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CCategoryDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CCategoryDialog::reject);
    SetDeadline(Now().value());
    // The name starts empty and no textChanged has fired yet, so the first state is set by hand.
    OkButton()->setEnabled(false);
    resize(400, 260);
}

QPushButton *CCategoryDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString CCategoryDialog::Name() const
{
    return m_name->text().trimmed();
}

void CCategoryDialog::SetName(const QString &name)
{
    m_name->setText(name);
    m_name->selectAll();
}

QString CCategoryDialog::Description() const
{
    // A plain text edit has no length limit of its own, so the text is cut here and in the setter;
    // a 520-character text loses its last 20.
    return m_description->toPlainText().left(MaxDescriptionLength);
}

void CCategoryDialog::SetDescription(const QString &text)
{
    m_description->setPlainText(text.left(MaxDescriptionLength));
}

double CCategoryDialog::Deadline() const
{
    return PickerDate(m_deadline);
}

void CCategoryDialog::SetDeadline(double date)
{
    SetPickerDate(m_deadline, date);
}

bool CCategoryDialog::IsCompleted() const
{
    return m_completed->isChecked();
}

void CCategoryDialog::SetCompleted(bool completed)
{
    m_completed->setChecked(completed);
}

void CCategoryDialog::SetCompletionAllowed(bool allowed)
{
    // This changes only whether the user can click the box; a tick set through SetCompleted()
    // stays.
    m_completed->setEnabled(allowed);
}

void CCategoryDialog::accept()
{
    if (Name().isEmpty()) {
        m_name->setFocus();
        return;
    }
    // Puts the trimmed name back in the field, so the field and Name() agree.
    m_name->setText(Name());
    CResizableDialog::accept();
}
