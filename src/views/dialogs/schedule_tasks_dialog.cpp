/*
 * Asks for a starting day and a daily workload, then has the document arrange its deadlines from
 * them. The workload is shown twice, as hours per day and as a percentage of the regular working
 * day, and each handler recalculates the other field when its own edit is finished. Run is the
 * entry point: it shows the dialog and, only on OK, passes the day and the hours on and saves the
 * hours, from which the next dialog starts.
 */
#include "views/dialogs/schedule_tasks_dialog.h"

#include "app/document/zentora_doc.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/week_conventions.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The result is used as a divisor, so a setting of zero or less is replaced by 8 hours.
double RegularHours()
{
    const double hours = OptionsSettings::GetRegularHours();
    return hours > 0.0 ? hours : 8.0;
}

} // namespace

CScheduleTasksDialog::CScheduleTasksDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Deadline arrangement settings"));
    setObjectName(QStringLiteral("ScheduleTasksDialog"));

    m_start = new QDateEdit(this);
    m_start->setObjectName(QStringLiteral("StartDate"));
    m_start->setCalendarPopup(true);
    m_start->calendarWidget()->setFirstDayOfWeek(FirstDayOfWeek());
    const bool longForm = OptionsSettings::GetIsLongDateFormat() == 1;
    m_start->setDisplayFormat(QLocale::system().dateFormat(longForm ? QLocale::LongFormat : QLocale::ShortFormat));
    // Date values count in days, so adding 1.0 proposes tomorrow.
    m_start->setDate((Now() + 1.0).toQDate());

    m_presence = new QDoubleSpinBox(this);
    m_presence->setObjectName(QStringLiteral("Presence"));
    // With an 8-hour regular day the upper limits agree: 3000 percent of 8 is the 240 hours
    // allowed below. With another regular day one field can reach its limit first, and the spin
    // box then holds the value there.
    m_presence->setRange(1.0, 3000.0);
    m_presence->setDecimals(1);
    m_presence->setSingleStep(1.0);
    m_presence->setAccessibleName(tr("Expected presence in percent"));

    m_hours = new QDoubleSpinBox(this);
    m_hours->setObjectName(QStringLiteral("HoursPerDay"));
    m_hours->setRange(0.1, 240.0);
    m_hours->setDecimals(2);
    m_hours->setSingleStep(1.0);
    m_hours->setAccessibleName(tr("Hours per day"));
    m_hours->setValue(OptionsSettings::GetLoadFactor());
    // Only the hours are saved, so the percentage is worked out from them: 4 hours of a regular 8
    // give 50. It reads the spin box rather than the setting, so it matches the hours after range
    // and rounding.
    m_presence->setValue(m_hours->value() / RegularHours() * 100.0);

    auto *form = new QFormLayout;
    auto *startLabel = new QLabel(tr("&Starting date:"), this);
    startLabel->setBuddy(m_start);
    form->addRow(startLabel, m_start);
    auto *presenceRow = new QHBoxLayout;
    presenceRow->addWidget(m_presence);
    presenceRow->addWidget(new QLabel(QStringLiteral("%"), this));
    presenceRow->addStretch();
    auto *presenceLabel = new QLabel(tr("Expected &presence:"), this);
    presenceLabel->setBuddy(m_presence);
    form->addRow(presenceLabel, presenceRow);
    auto *hoursRow = new QHBoxLayout;
    hoursRow->addWidget(m_hours);
    auto *hoursLabel = new QLabel(tr("&hours per day"), this);
    hoursLabel->setBuddy(m_hours);
    hoursRow->addWidget(hoursLabel);
    hoursRow->addStretch();
    form->addRow(QString(), hoursRow);

    auto *note =
        new QLabel(tr("Note: Clicking OK will cause \"self-imposed\" deadlines arrangement for incomplete tasks "
                      "in the current category using their estimates and expected presence."),
                   this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // editingFinished waits for Enter or loss of focus, so a half-typed number does not change the
    // other field.
    connect(m_presence, &QDoubleSpinBox::editingFinished, this, &CScheduleTasksDialog::PresenceLeft);
    connect(m_hours, &QDoubleSpinBox::editingFinished, this, &CScheduleTasksDialog::HoursLeft);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(sizeHint().expandedTo(QSize(380, 0)));
}

// The picker holds a date without a time, so the result is a whole day.
double CScheduleTasksDialog::StartDate() const
{
    return DateValue::fromQDate(m_start->date()).value();
}

double CScheduleTasksDialog::HoursPerDay() const
{
    return m_hours->value();
}

double CScheduleTasksDialog::Presence() const
{
    return m_presence->value();
}

// 75 percent of a regular 8 hours gives 6. The blocker keeps the change made here from being
// signalled as if the user had edited the hours.
void CScheduleTasksDialog::PresenceLeft()
{
    const QSignalBlocker block(m_hours);
    m_hours->setValue(RegularHours() * m_presence->value() * 0.01);
}

// The reverse of PresenceLeft: 3 hours of 8 give 37.5 percent, rounded by the spin box to one
// decimal.
void CScheduleTasksDialog::HoursLeft()
{
    const QSignalBlocker block(m_presence);
    m_presence->setValue(m_hours->value() / RegularHours() * 100.0);
}

// Cancel leaves both the document and the saved setting alone. The hours are read once, so the
// arrangement and the setting start from the same number, which is narrowed to float only for the
// setting.
bool CScheduleTasksDialog::Run(CZentoraDoc &document, QWidget *parent)
{
    CScheduleTasksDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const double hours = dialog.HoursPerDay();
    // The document announces the new deadlines (hint -1) itself.
    document.Edits().ArrangeDeadlines(dialog.StartDate(), hours);
    OptionsSettings::SetLoadFactor(float(hours));
    return true;
}
