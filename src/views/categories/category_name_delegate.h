#pragma once

#include "views/common/name_edit_delegate.h"

// How a category item looks and is renamed: a closed folder beside each item, an open one beside
// the selected item, and the name editor of every list.
class CCategoryNameDelegate : public CNameEditDelegate
{
    Q_OBJECT

public:
    explicit CCategoryNameDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
