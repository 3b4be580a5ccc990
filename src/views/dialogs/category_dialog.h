#pragma once

#include "views/dialogs/dialog_fields.h"

class QCheckBox;
class QDateEdit;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Category": name, description, deadline and whether the stage is completed. The box can only be
// ticked when the caller says the branch has no open task.
class CCategoryDialog : public CResizableDialog
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 100;
    static constexpr int MaxDescriptionLength = 500;

    explicit CCategoryDialog(QWidget *parent = nullptr);

    QString Name() const;
    void SetName(const QString &name);
    QString Description() const;
    void SetDescription(const QString &text);
    double Deadline() const;
    void SetDeadline(double date);
    bool IsCompleted() const;
    void SetCompleted(bool completed);
    // Whether "Stage completed" may be changed; off unless the caller found no open task.
    void SetCompletionAllowed(bool allowed);

    QLineEdit *NameEdit() const { return m_name; }
    QCheckBox *CompletedBox() const { return m_completed; }
    QPushButton *OkButton() const;

    void accept() override;

private:
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QDateEdit *m_deadline = nullptr;
    QCheckBox *m_completed = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
