#pragma once

#include <QDialog>

class CHoursSpinBox;
class QLineEdit;

// "Schedules": the start of the first entry and the smallest and largest entry for scheduling
// several tasks at once.
class CManyPlanEntriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CManyPlanEntriesDialog(QWidget *parent = nullptr);

    double Start() const;
    void SetStart(double time);
    double MinDuration() const;
    void SetMinDuration(double hours);
    double MaxDuration() const;
    void SetMaxDuration(double hours);

    QLineEdit *StartEdit() const { return m_start; }

private:
    QLineEdit *m_start = nullptr;
    CHoursSpinBox *m_min = nullptr;
    CHoursSpinBox *m_max = nullptr;
};
