/*
 * Re-sorts rows so that persistent indexes follow their records, by noting the keys first and
 * looking up their rows afterwards.
 */
#include "views/common/keyed_table_model.h"

void KeyedTableModel::ReorderKeepingIndexes(const std::function<void()> &reorder)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> keysBefore;
    keysBefore.reserve(before.size());
    // The keys must be read before reorder runs, because the old row numbers point at other
    // records afterwards.
    for (const QModelIndex &index : before)
        keysBefore.append(KeyAt(index.row()));

    reorder();

    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i) {
        // A key that no longer has a row gets an invalid index, which ends that persistent index.
        const int row = RowOfKey(keysBefore[i]);
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
