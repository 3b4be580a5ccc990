/*
 * Gives category items a folder icon picked from the selection state whenever a style option is
 * filled, over what the base name delegate prepares.
 */
#include "views/categories/category_name_delegate.h"

#include "views/dialogs/category_dialog.h"

#include <QApplication>
#include <QStyle>

CCategoryNameDelegate::CCategoryNameDelegate(QObject *parent)
    : CNameEditDelegate(CCategoryDialog::MaxNameLength, parent)
{
}

void CCategoryNameDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills the option from the model, so it has to come first or it could overwrite
    // the icon set below.
    CNameEditDelegate::initStyleOption(option, index);
    QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    const bool selected = option->state & QStyle::State_Selected;
    option->icon = style->standardIcon(selected ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    option->decorationSize = QSize(16, 16);
    // Without this flag the style neither leaves room for the icon nor draws it.
    option->features |= QStyleOptionViewItem::HasDecoration;
}
