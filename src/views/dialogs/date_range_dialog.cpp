/*
 * Lets the user pick two dates and returns them as date numbers. The order is enforced only in
 * accept(), so SetRange() and the pickers may hold a reversed pair until OK is pressed.
 */
#include "views/dialogs/date_range_dialog.h"

#include "foundation/date_value.h"
#include "views/dialogs/dialog_fields.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CDateRangeDialog::CDateRangeDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Date range selection"));
    m_since = new QDateEdit(this);
    m_since->setObjectName(QStringLiteral("since"));
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("to"));
    ConfigureDatePicker(m_since);
    ConfigureDatePicker(m_to);
    auto *form = new QFormLayout;
    form->addRow(tr("&Since:"), m_since);
    form->addRow(tr("&To:"), m_to);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDateRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDateRangeDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The day is read once, so both ends are equal even when midnight passes during construction.
    const double today = Today().value();
    SetRange(today, today);
}

double CDateRangeDialog::Since() const
{
    return PickerDate(m_since);
}

double CDateRangeDialog::To() const
{
    return PickerDate(m_to);
}

void CDateRangeDialog::SetRange(double since, double to)
{
    SetPickerDate(m_since, since);
    SetPickerDate(m_to, to);
}

void CDateRangeDialog::accept()
{
    // The dates are not swapped: since 10 May to 3 May becomes 10 May to 10 May, a range of one
    // day.
    if (m_to->date() < m_since->date())
        m_to->setDate(m_since->date());
    QDialog::accept();
}
