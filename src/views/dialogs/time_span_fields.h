#pragma once

#include "views/dialogs/time_span_coupling.h"

#include <QObject>

class CHoursSpinBox;
class QLineEdit;
class QWidget;

// The "Start:", "Finish:" and "Duration:" fields of the plan entry and recurrence dialogs, run by a
// TimeSpanCoupling: leaving a field applies its rule and shows all three values again.
class CTimeSpanFields : public QObject
{
    Q_OBJECT

public:
    explicit CTimeSpanFields(QWidget *owner);

    QLineEdit *StartEdit() const { return m_start; }
    QLineEdit *FinishEdit() const { return m_finish; }
    CHoursSpinBox *DurationEdit() const { return m_duration; }

    void Open(double start, double finish, double duration = TimeSpanCoupling::UnsetDuration);
    // For the rules of the dialogs themselves (the task rule, "Start now").
    void SetStart(double start);
    void SetFinish(double finish);
    void SetDuration(double hours);
    // Reads whatever is still typed in the fields, as leaving them would.
    void Settle();

    double Start() const { return m_coupling.Start(); }
    double Finish() const { return m_coupling.Finish(); }
    double Duration() const { return m_coupling.Duration(); }

private:
    void Show();
    void OnStartLeft();
    void OnFinishLeft();
    void OnDurationLeft();

    TimeSpanCoupling m_coupling;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_finish = nullptr;
    CHoursSpinBox *m_duration = nullptr;
};
