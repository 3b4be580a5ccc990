#pragma once

#include "model/task.h"
#include "views/dialogs/dialog_fields.h"

#include <QList>

class CTimeSpanFields;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

// "Task schedule": one plan entry's task, start, finish, duration, flags and comments. In new mode
// the duration is proposed from the chosen task: what is left of its estimate, or a regular
// working day for "Vacation" and "Sick".
class CPlanDialog : public CResizableDialog
{
    Q_OBJECT

public:
    enum Mode { NewMode, EditMode };
    static constexpr int MaxCommentsLength = 9000;

    explicit CPlanDialog(Mode mode, QWidget *parent = nullptr);

    // Fills the task list (sorted by name) and selects taskId, else the first task; then the
    // times: a duration other than -1 moves the finish, and the task rule runs once.
    void Open(const QList<Task> &tasks, int taskId, double start, double finish, double duration = -1.0);

    int TaskId() const;
    double Start() const;
    double Finish() const;
    double Duration() const;
    bool IsDailyRecurring() const;
    void SetDailyRecurring(bool on);
    bool IsFixedTime() const;
    void SetFixedTime(bool on);
    bool IsCompleted() const;
    void SetCompleted(bool on);
    QString Comments() const;
    void SetComments(const QString &text);

    QComboBox *TaskCombo() const { return m_task; }
    CTimeSpanFields *Times() const { return m_times; }
    QCheckBox *CompletedBox() const { return m_completed; }
    QPushButton *OkButton() const;

    void accept() override;

private:
    void ApplyTaskRule();
    const Task *ChosenTask() const;

    Mode m_mode;
    QList<Task> m_tasks;
    QComboBox *m_task = nullptr;
    CTimeSpanFields *m_times = nullptr;
    QCheckBox *m_dailyRecurring = nullptr;
    QCheckBox *m_fixedTime = nullptr;
    QCheckBox *m_completed = nullptr;
    QPlainTextEdit *m_comments = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
