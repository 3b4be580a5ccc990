#pragma once

#include <QDialog>
#include <QIcon>
#include <QStringList>

class QDialogButtonBox;
class QListWidget;
class QPushButton;

// A choice among named files: the names sorted, the first one selected, OK while a row is selected
// and a double click as OK. The result is the index of the chosen name in the list given.
class CTemplatesDialogBase : public QDialog
{
    Q_OBJECT

public:
    CTemplatesDialogBase(const QStringList &names, const QIcon &icon, QWidget *parent = nullptr);

    // The chosen row's index into the names; -1 when none is selected.
    int ChosenIndex() const;
    QListWidget *List() const { return m_list; }
    QPushButton *OkButton() const;

private:
    void UpdateOk();

    QListWidget *m_list;
    QDialogButtonBox *m_buttons;
};
