/*
 * Edits a number of hours from zero to a given maximum, using the program's own hours formatter
 * and parser for the text. Steps and typed text treat the limits differently: a step past a limit
 * is refused, while typed text is clamped.
 */
#include "views/dialogs/hours_spin_box.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"

CHoursSpinBox::CHoursSpinBox(double maximum, QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(0.0, maximum);
    setSingleStep(0.5);
    setKeyboardTracking(false);
    setAccelerated(false);
}

void CHoursSpinBox::stepBy(int steps)
{
    const double hours = value() + steps * singleStep();
    // With a maximum of 24, a step up from 23.75 would give 24.25, so the value stays and
    // stepped() is not sent.
    if (hours < minimum() || hours > maximum())
        return;
    setValue(hours);
    selectAll();
    Q_EMIT stepped(steps);
}

void CHoursSpinBox::Settle()
{
    if (text() != textFromValue(value()))
        interpretText();
}

QAbstractSpinBox::StepEnabled CHoursSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() + singleStep() <= maximum())
        enabled |= StepUpEnabled;
    if (value() - singleStep() >= minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

QString CHoursSpinBox::textFromValue(double value) const
{
    return FormatDisplayHours(value);
}

double CHoursSpinBox::valueFromText(const QString &text) const
{
    // Text that parses to 30 becomes 24 when the maximum is 24.
    return qBound(minimum(), ParseTypedHours(text), maximum());
}

QValidator::State CHoursSpinBox::validate(QString &, int &) const
{
    // Whatever is typed is read with the hours parser when the field is left, as the other hours
    // fields of the program do.
    return QValidator::Acceptable;
}

void CHoursSpinBox::fixup(QString &text) const
{
    text = textFromValue(valueFromText(text));
}
