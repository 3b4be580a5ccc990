#pragma once

#include <QDialog>
#include <QStringList>

class CTipPanel;
class QCheckBox;
class QPushButton;

// "Tip of the Day": one tip at a time, the next on "&Next", and the choice whether to see it at
// every start. Only "&Close" (or Enter) stores that choice; Esc and the window's close box leave the
// setting as it was.
class CTipDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTipDialog(QWidget *parent = nullptr);
    // With a given set of tips instead of the program's own.
    CTipDialog(const QStringList &tips, QWidget *parent);

    QString CurrentTip() const;
    CTipPanel *Panel() const { return m_panel; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *CloseButton() const { return m_close; }
    QCheckBox *ShowOnStartup() const { return m_showOnStartup; }

    void ShowNextTip();
    void accept() override;

private:
    void Build();

    QStringList m_tips;
    CTipPanel *m_panel = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_close = nullptr;
    QCheckBox *m_showOnStartup = nullptr;
};
