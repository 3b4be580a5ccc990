#pragma once

#include <QStyledItemDelegate>

// The in-place editor of an item's name in a list or tree: at most maxLength characters, and while
// it is open Enter, Escape and Delete belong to the edit box, not to the frame's accelerators for
// Edit and Delete.
class CNameEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CNameEditDelegate(int maxLength, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    int m_maxLength;
};
