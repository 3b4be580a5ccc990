#pragma once

#include <QDoubleSpinBox>

// An hours field with a spin button: half an hour per click, shown in the list's hours form, typed
// in the user's form. A click that would go below zero is not applied at all (0.2 stays 0.2),
// rather than clamped.
class CHoursSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CHoursSpinBox(double maximum, QWidget *parent = nullptr);

    // Reads what is still typed in the field; the shown form of the current value is left alone,
    // so a value with more decimals than are shown is not rounded by merely passing by.
    void Settle();

    void stepBy(int steps) override;
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;

Q_SIGNALS:
    // A spin click was applied (the value has changed already).
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override;
};
