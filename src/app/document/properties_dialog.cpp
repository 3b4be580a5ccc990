/*
 * Shows a plan's document properties in a form and hands back an edited copy. The constructor
 * fills the editors from the properties it is given, each text cut to its length limit, and the
 * caller's object is never written to. While the dialog is open the line edits enforce their own
 * limit and LimitAddress enforces the address's. After exec() returns Accepted, the caller fetches
 * the result with Properties().
 */
#include "app/document/properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
QLineEdit *MakeLine(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text.left(CPropertiesDialog::kFieldLength), parent);
    edit->setMaxLength(CPropertiesDialog::kFieldLength);
    return edit;
}
} // namespace

CPropertiesDialog::CPropertiesDialog(const DocumentProperties &properties, QWidget *parent)
    : QDialog(parent), m_properties(properties)
{
    setWindowTitle(tr("Properties"));

    m_employee = MakeLine(properties.author(), this);
    m_manager = MakeLine(properties.manager(), this);
    m_company = MakeLine(properties.company(), this);
    m_address = new QPlainTextEdit(properties.address().left(kAddressLength), this);
    m_address->setTabChangesFocus(true);
    m_template = MakeLine(properties.title(), this);
    // Connected only after the address has been filled in, already cut to the limit, so building
    // the dialog never runs LimitAddress.
    connect(m_address, &QPlainTextEdit::textChanged, this, &CPropertiesDialog::LimitAddress);

    auto *form = new QFormLayout;
    form->addRow(tr("Employee name:"), m_employee);
    form->addRow(tr("Manager name:"), m_manager);
    form->addRow(tr("Company name:"), m_company);
    form->addRow(tr("Address:"), m_address);
    form->addRow(tr("Template:"), m_template);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

void CPropertiesDialog::LimitAddress()
{
    // A multi-line edit has no length limit of its own; cut what was typed or pasted beyond it.
    const QString text = m_address->toPlainText();
    if (text.size() <= kAddressLength)
        return;
    // setPlainText emits textChanged, which would call this slot again from inside itself; the
    // blocker lasts until the function returns.
    const QSignalBlocker blocker(m_address);
    m_address->setPlainText(text.left(kAddressLength));
    // setPlainText leaves the cursor at the start. With 510 characters pasted, the last 10 go and
    // typing continues after character 500.
    m_address->moveCursor(QTextCursor::End);
}

DocumentProperties CPropertiesDialog::Properties() const
{
    // Starting from the stored copy keeps whatever the properties hold beyond the five texts
    // edited here.
    DocumentProperties result = m_properties;
    result.setAuthor(m_employee->text());
    result.setManager(m_manager->text());
    result.setCompany(m_company->text());
    result.setAddress(m_address->toPlainText());
    result.setTitle(m_template->text());
    return result;
}
