/*
 * Limits the length typed into an item's name editor and keeps four editing keys from triggering
 * shortcuts while it is open.
 */
#include "views/common/name_edit_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>

CNameEditDelegate::CNameEditDelegate(int maxLength, QObject *parent)
    : QStyledItemDelegate(parent), m_maxLength(maxLength)
{
}

QWidget *CNameEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An editor of another kind, or none at all, is returned without the limit.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(m_maxLength);
    return editor;
}

bool CNameEditDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // Accepting this event makes Qt send the key on as an ordinary key press, so Enter and Escape
    // still reach the base filter below, which ends the edit.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
