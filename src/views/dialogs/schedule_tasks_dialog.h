#pragma once

#include <QDialog>

class CZentoraDoc;
class QDateEdit;
class QDoubleSpinBox;

// "Deadline arrangement settings": the day the arrangement starts and how much of the regular
// working day the user expects to give the current category, as a percentage and as hours per day;
// either number follows the other when its edit is left.
class CScheduleTasksDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CScheduleTasksDialog(QWidget *parent = nullptr);

    double StartDate() const; // a whole day
    double HoursPerDay() const;
    double Presence() const;

    QDateEdit *StartEdit() const { return m_start; }
    QDoubleSpinBox *PresenceEdit() const { return m_presence; }
    QDoubleSpinBox *HoursEdit() const { return m_hours; }

    // The "Arrange deadlines" command: the dialog, then on OK the arrangement of the current
    // category's open tasks and the hours per day kept as "LoadFactor". True when it ran.
    static bool Run(CZentoraDoc &document, QWidget *parent);

private:
    void PresenceLeft();
    void HoursLeft();

    QDateEdit *m_start = nullptr;
    QDoubleSpinBox *m_presence = nullptr;
    QDoubleSpinBox *m_hours = nullptr;
};
