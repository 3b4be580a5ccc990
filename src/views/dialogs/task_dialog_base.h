#pragma once

#include <QComboBox>
#include <QDateEdit>

class QFormLayout;
class QLayout;

// The priority list and deadline picker that the task card and the multi-task dialog share.
class CTaskDialogBase
{
public:
    int Importance() const { return m_importance->currentIndex(); }
    void SetImportance(int importance);
    double Deadline() const;
    void SetDeadline(double date);

    QComboBox *ImportanceCombo() const { return m_importance; }
    QDateEdit *DeadlineEdit() const { return m_deadline; }

protected:
    // Creates both controls as children of owner; each row goes into the form with its labelled buddy.
    void CreateBaseControls(QWidget *owner);
    void AddImportanceRow(QFormLayout *form);
    void AddDeadlineRow(QFormLayout *form);
    // The deadline row with the picker inside a layout of the caller's (the picker stays its buddy).
    void AddDeadlineRow(QFormLayout *form, QLayout *row);

private:
    QComboBox *m_importance = nullptr;
    QDateEdit *m_deadline = nullptr;
};
