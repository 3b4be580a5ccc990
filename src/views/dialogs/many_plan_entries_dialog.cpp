/*
 * Asks for a start time and a smallest and largest duration. The values live only in the three
 * fields: the caller sets them before running the dialog and reads them back after it is accepted.
 */
#include "views/dialogs/many_plan_entries_dialog.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "views/dialogs/dialog_fields.h"
#include "views/dialogs/hours_spin_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CManyPlanEntriesDialog::CManyPlanEntriesDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Schedules"));
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("start"));
    ConfigureTimeEdit(m_start);
    auto *now = new QPushButton(tr("&Now"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one instead of OK.
    now->setAutoDefault(false);
    m_min = new CHoursSpinBox(24.0, this);
    m_min->setObjectName(QStringLiteral("minDuration"));
    m_max = new CHoursSpinBox(24.0, this);
    m_max->setObjectName(QStringLiteral("maxDuration"));
    auto *grid = new QGridLayout;
    auto addRow = [&](int row, const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        // The buddy is what lets the label's underlined letter move the focus to the field.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(0, tr("&Start:"), m_start);
    grid->addWidget(now, 0, 2);
    addRow(1, tr("M&in duration:"), m_min);
    addRow(2, tr("M&ax duration:"), m_max);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The clock is read at the click, not when the dialog opens, and the time takes the same path
    // as one set by the caller.
    connect(now, &QPushButton::clicked, this, [this] { SetStart(DateValue::fromTime(Clock::Now().time())); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

double CManyPlanEntriesDialog::Start() const
{
    return EditTime(m_start);
}

void CManyPlanEntriesDialog::SetStart(double time)
{
    // The field keeps only text, so Start() returns the time as precisely as the display form
    // shows it.
    SetEditTime(m_start, time);
}

double CManyPlanEntriesDialog::MinDuration() const
{
    return m_min->value();
}

void CManyPlanEntriesDialog::SetMinDuration(double hours)
{
    // The spin box pulls a number outside its range to the nearest limit, so 30 is stored as 24.
    m_min->setValue(hours);
}

double CManyPlanEntriesDialog::MaxDuration() const
{
    return m_max->value();
}

void CManyPlanEntriesDialog::SetMaxDuration(double hours)
{
    m_max->setValue(hours);
}
