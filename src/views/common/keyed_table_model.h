#pragma once

#include <QAbstractTableModel>
#include <functional>

// A table of records that each carry an ID: a re-sort moves every persistent index (the selection,
// the current row) with the record it pointed at, found again by its ID, instead of leaving it on
// the row number.
class KeyedTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // The ID of the record in a row (0 when none) and the row of an ID (-1 when none).
    virtual int KeyAt(int row) const = 0;
    virtual int RowOfKey(int key) const = 0;
    // Runs reorder, which puts the rows in their new order and rebuilds what RowOfKey reads,
    // between the layout signals.
    void ReorderKeepingIndexes(const std::function<void()> &reorder);
};
