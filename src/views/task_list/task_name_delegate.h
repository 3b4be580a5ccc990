#pragma once

#include <QStyledItemDelegate>

// The in-place editor of a task's name. While it is open, Enter, Escape and Delete belong to the
// edit box, not to the frame's accelerators for Edit and Delete.
class CTaskNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
};
