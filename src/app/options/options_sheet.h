#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class COptionsPageBase;
class QAbstractButton;
class QDialogButtonBox;
class QTabWidget;

// The "Options" dialog: the General, Format, Plan and Templates pages. Each page reads its
// settings when it is first shown; OK and Apply write every page that was shown, Cancel writes
// nothing. A page that refuses its values keeps the dialog open with the range message.
class COptionsSheet : public QDialog
{
    Q_OBJECT

public:
    explicit COptionsSheet(QWidget *parent = nullptr);

    QTabWidget *Tabs() const { return m_tabs; }
    QPushButton *ApplyButton() const;
    QPushButton *OkButton() const;
    // How a refusal is shown; a message box unless a test records it.
    void SetRefusalHandler(std::function<void(const QString &)> show) { m_showRefusal = std::move(show); }

    // Writes the shown pages; false (and nothing written) when one of them refuses its values.
    bool ApplyPages();

    void accept() override;

private:
    void OnClicked(QAbstractButton *button);
    void OnPageShown(int index);

    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QList<COptionsPageBase *> m_pages;
    std::function<void(const QString &)> m_showRefusal;
};
