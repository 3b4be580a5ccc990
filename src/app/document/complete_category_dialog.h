#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Asked when the last open task of a category has just been completed: complete the category too?
// Yes accepts, No rejects; the check box stops the question for good.
class CCompleteCategoryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CCompleteCategoryDialog(const QString &categoryName, QWidget *parent = nullptr);

    bool DoNotAskAgain() const;

    QLabel *TextLabel() const { return m_text; }
    QPushButton *YesButton() const { return m_yes; }
    QPushButton *NoButton() const { return m_no; }
    QCheckBox *DoNotAskBox() const { return m_doNotAsk; }

private:
    QLabel *m_text = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    QCheckBox *m_doNotAsk = nullptr;
};
