/*
 * Connects two time edits and an hours box to a TimeSpanCoupling, which holds the real values; the
 * widgets merely display them. Leaving a field passes its value to the coupling, and Show then
 * writes all three back, since a change in one can move another. The getters read the coupling, so
 * text still being typed counts only after the field is left or Settle has run.
 */
#include "views/dialogs/time_span_fields.h"

#include "views/dialogs/dialog_fields.h"
#include "views/dialogs/hours_spin_box.h"

#include <QLineEdit>

CTimeSpanFields::CTimeSpanFields(QWidget *owner) : QObject(owner)
{
    m_start = new QLineEdit(owner);
    m_start->setObjectName(QStringLiteral("start"));
    m_finish = new QLineEdit(owner);
    m_finish->setObjectName(QStringLiteral("finish"));
    ConfigureTimeEdit(m_start);
    ConfigureTimeEdit(m_finish);
    m_duration = new CHoursSpinBox(24.0, owner);
    m_duration->setObjectName(QStringLiteral("duration"));
    if (QLineEdit *line = m_duration->findChild<QLineEdit *>())
        line->setMaxLength(5);
    m_duration->setMinimumWidth(m_duration->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
    connect(m_start, &QLineEdit::editingFinished, this, &CTimeSpanFields::OnStartLeft);
    connect(m_finish, &QLineEdit::editingFinished, this, &CTimeSpanFields::OnFinishLeft);
    connect(m_duration, &CHoursSpinBox::editingFinished, this, &CTimeSpanFields::OnDurationLeft);
    // A spin click applies at once, without waiting for the box to lose the focus.
    connect(m_duration, &CHoursSpinBox::stepped, this, &CTimeSpanFields::OnDurationLeft);
}

void CTimeSpanFields::Open(double start, double finish, double duration)
{
    m_coupling.Open(start, finish, duration);
    Show();
}

void CTimeSpanFields::SetStart(double start)
{
    m_coupling.SetStart(start);
    Show();
}

void CTimeSpanFields::SetFinish(double finish)
{
    m_coupling.SetFinish(finish);
    Show();
}

void CTimeSpanFields::SetDuration(double hours)
{
    m_coupling.SetDuration(hours);
    Show();
}

void CTimeSpanFields::Settle()
{
    // Start goes first, so a changed start moves the finish before the finish field is compared.
    OnStartLeft();
    OnFinishLeft();
    m_duration->Settle();
    OnDurationLeft();
}

void CTimeSpanFields::Show()
{
    SetEditTime(m_start, m_coupling.Start());
    SetEditTime(m_finish, m_coupling.Finish());
    // Without the blocker, writing the value could signal back into the handlers while the fields
    // are being refreshed.
    const QSignalBlocker block(m_duration);
    m_duration->setValue(m_coupling.Duration());
}

void CTimeSpanFields::OnStartLeft()
{
    // Only a changed text counts: leaving the field unchanged must not round the stored start.
    if (m_start->text() == FormatTimeOf(m_coupling.Start()))
        return;
    m_coupling.SetStart(EditTime(m_start));
    Show();
}

void CTimeSpanFields::OnFinishLeft()
{
    // As with the start: a finish computed from a duration may be finer than its text, and reading
    // it back would lose that.
    if (m_finish->text() == FormatTimeOf(m_coupling.Finish()))
        return;
    m_coupling.SetFinish(EditTime(m_finish));
    Show();
}

void CTimeSpanFields::OnDurationLeft()
{
    // The coupling returns false for an unchanged value, so leaving the box untouched redraws
    // nothing.
    if (m_coupling.SetDuration(m_duration->value()))
        Show();
}
