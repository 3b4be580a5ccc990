#pragma once

#include "foundation/plan_generations.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QPushButton;
class QTreeWidget;

// "Restore an earlier version": the plan's kept generations, newest first, with the time each was
// kept and its size. OK takes the selected one.
class CRestoreVersionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CRestoreVersionDialog(const QList<PlanGeneration> &generations, QWidget *parent = nullptr);

    // The id of the selected generation; empty when none is selected.
    QString ChosenId() const;

    QTreeWidget *List() const { return m_list; }
    QPushButton *OkButton() const;

private:
    QList<PlanGeneration> m_generations;
    QTreeWidget *m_list = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
