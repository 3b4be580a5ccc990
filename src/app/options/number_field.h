#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <functional>

// A text field with spin buttons whose text the page reads and checks itself: it takes any text
// (so a value outside the accepted range can be typed and then refused or ignored, as the page
// says), and the buttons step by a rule the page gives.
class CNumberField : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit CNumberField(QWidget *parent = nullptr) : QAbstractSpinBox(parent) {}

    void SetStepper(std::function<void(int steps)> step) { m_step = std::move(step); }
    QString Text() const { return lineEdit()->text(); }
    void SetText(const QString &text) { lineEdit()->setText(text); }
    void SetMaxLength(int length) { lineEdit()->setMaxLength(length); }
    QLineEdit *Edit() const { return lineEdit(); }

    void stepBy(int steps) override
    {
        if (m_step)
            m_step(steps);
    }

protected:
    StepEnabled stepEnabled() const override { return isEnabled() ? (StepUpEnabled | StepDownEnabled) : StepNone; }

private:
    std::function<void(int)> m_step;
};
