/*
 * Asks for two days and returns them as date values that are read from the edits at each call, so
 * the getters still work after the dialog has closed.
 */
#include "program/exchange/report_period_dialog.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CReportPeriodDialog::CReportPeriodDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Date range selection"));
    m_since = new QDateEdit(Clock::Today(), this);
    m_to = new QDateEdit(Clock::Today(), this);
    for (QDateEdit *edit : {m_since, m_to})
        edit->setCalendarPopup(true);
    auto *form = new QFormLayout;
    form->addRow(tr("Since:"), m_since);
    form->addRow(tr("To:"), m_to);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

double CReportPeriodDialog::First() const
{
    return DateValue::fromQDate(m_since->date()).value();
}

// The raise happens here and not in the edit, which keeps showing the day entered: since 10 May
// and to 3 May gives 10 May for both ends.
double CReportPeriodDialog::Last() const
{
    return std::max(First(), DateValue::fromQDate(m_to->date()).value());
}
