#pragma once

#include "model/recurrence.h"
#include "views/dialogs/dialog_fields.h"
#include "views/dialogs/task_dialog_base.h"

#include <functional>

class CHoursSpinBox;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Task card": name, description, estimation, priority, deadline, status and the task's
// recurrence. The caller fills it, runs it and takes the values back.
class CTaskDialog : public CResizableDialog, public CTaskDialogBase
{
    Q_OBJECT

public:
    enum Mode { NewMode, EditMode };
    static constexpr int MaxNameLength = 200;
    static constexpr int MaxDescriptionLength = 9000;
    static constexpr double MaxEstimation = 1000.0;

    // The recurrence editor that "Recurring task" and "Pattern" open; true on OK. By default the
    // recurrence dialog.
    using RecurrenceEditor = std::function<bool(QWidget *parent, Recurrence &recurrence)>;

    // New mode presets the name "New task", Normal priority and status New.
    explicit CTaskDialog(Mode mode, QWidget *parent = nullptr);

    Mode DialogMode() const { return m_mode; }
    QString Name() const;
    void SetName(const QString &name);
    QString Description() const;
    void SetDescription(const QString &text);
    double Estimation() const;
    void SetEstimation(double hours);
    int Status() const;
    void SetStatus(int status);
    bool IsRecurring() const;
    void SetRecurring(bool recurring);
    const Recurrence &RecurrenceRecord() const { return m_recurrence; }
    void SetRecurrence(const Recurrence &recurrence) { m_recurrence = recurrence; }
    void SetRecurrenceEditor(RecurrenceEditor editor) { m_editor = std::move(editor); }

    QLineEdit *NameEdit() const { return m_name; }
    QPlainTextEdit *DescriptionEdit() const { return m_description; }
    CHoursSpinBox *EstimationEdit() const { return m_estimation; }
    QComboBox *StatusCombo() const { return m_status; }
    QCheckBox *RecurringBox() const { return m_recurring; }
    QPushButton *PatternButton() const { return m_pattern; }
    QPushButton *OkButton() const;

    void accept() override;

private:
    void OnRecurringToggled(bool checked);
    void EditPattern();
    void UpdateOk();

    Mode m_mode;
    Recurrence m_recurrence;
    RecurrenceEditor m_editor;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_description = nullptr;
    CHoursSpinBox *m_estimation = nullptr;
    QComboBox *m_status = nullptr;
    QCheckBox *m_recurring = nullptr;
    QPushButton *m_pattern = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
