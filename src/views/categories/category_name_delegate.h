#pragma once

#include <QStyledItemDelegate>

// How a category item looks and is renamed: a closed folder beside each item, an open one beside
// the selected item. While the in-place editor is open, Enter, Escape and Delete belong to the
// edit box, not to the frame's accelerators for Edit and Delete.
class CCategoryNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *editor, QEvent *event) override;
};
