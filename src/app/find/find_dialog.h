#pragma once

#include <QDialog>
#include <functional>

class CZentoraDoc;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless "Find" dialog. It keeps what the user typed and chose while the program runs: Cancel
// only hides it, and the next "Find" shows the same values. "Find Next" hands them to the
// document, which searches and announces a hit; the dialog stays open.
class CFindDialog : public QDialog
{
    Q_OBJECT

public:
    // The longest criteria the edit takes.
    static constexpr int kMaxCriteria = 255;

    CFindDialog(CZentoraDoc &document, QWidget *parent = nullptr);
    ~CFindDialog() override;

    // Shows the window and gives the criteria the focus, with its text selected.
    void ShowAndFocus();

    QString Criteria() const;
    bool IsDown() const;
    bool IsMatchCase() const;
    bool IsWholeWordOnly() const;
    bool IsRegularExpression() const;

    QLineEdit *CriteriaEdit() const { return m_criteria; }
    QPushButton *FindNextButton() const { return m_findNext; }
    QLabel *FeedbackLabel() const { return m_feedback; }

    // A search without a hit: the message goes into the dialog and the main window's status bar; an
    // invalid expression is also said in a message box over the dialog, which keeps the focus.
    void ShowFeedback(bool invalid, const QString &message);
    // Replaces the message box of an invalid expression (tests).
    void SetWarning(std::function<void(QWidget *, const QString &)> warning) { m_warning = std::move(warning); }

private:
    void OnFindNext();
    void UpdateFindNext();

    CZentoraDoc &m_document;
    QLineEdit *m_criteria = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_regExp = nullptr;
    QRadioButton *m_up = nullptr;
    QRadioButton *m_down = nullptr;
    QPushButton *m_findNext = nullptr;
    QLabel *m_feedback = nullptr;
    std::function<void(QWidget *, const QString &)> m_warning;
};
