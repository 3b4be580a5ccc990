#pragma once

#include "views/common/keyed_table_model.h"
#include "views/common/list_sort_state.h"

#include "model/plan_entry.h"

#include <QHash>
#include <QList>

// The rows of the daily plan list: a copy of each plan entry of the shown day, in list order, with
// the sort state that orders them and what the row pictures depend on (the day, the moment, the
// tracking state). The view fills it from the document; nothing here reads the plan, so the model
// can be built and checked without a window or a document.
class DayListModel : public KeyedTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, StartColumn, FinishColumn, DurationColumn, PriorityColumn, CommentsColumn, ColumnCount };
    // The row pictures: not started yet, running, over, the tracked entry.
    enum Image { WaitingImage, RunningImage, OverImage, TrackedImage };
    static constexpr int EntryIdRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;

    // The list number of this list in the sort settings ("SortField1", "SortDirection1").
    static constexpr int SortListNumber = 1;
    static int DefaultColumnWidth(int column);

    explicit DayListModel(QObject *parent = nullptr);

    // The moment the pictures are computed against: the shown day, today, the time of day now and
    // the tracking state. Changing it redraws the pictures only.
    struct Moment
    {
        double shownDay = 0.0;
        double today = 0.0;
        double now = 0.0; // time of day
        bool tracking = false;
        int trackedEntry = 0;
    };
    void SetMoment(const Moment &moment);
    const Moment &CurrentMoment() const { return m_moment; }

    // Replaces every row with the entries of a day, then sorts them with the current sort state.
    void Reset(const QList<PlanEntry> &entries);

    int SortColumn() const { return m_sort.column; }
    bool SortAscending() const { return m_sort.ascending; }
    void LoadSortState();
    // A header click: the sorted column again turns the direction, another column keeps it. The
    // new state is written to the settings and the rows are sorted.
    void ClickColumn(int column);
    void SortRows();

    int RowOfEntry(int entryId) const;
    int EntryIdAt(int row) const;
    const PlanEntry *EntryAt(int row) const;
    const QList<PlanEntry> &Entries() const { return m_entries; }

    // Negative when a sorts before b in ascending order of the column.
    static int Compare(const PlanEntry &a, const PlanEntry &b, int column);
    static QString CellText(const PlanEntry &entry, int column);
    static int ImageOf(const PlanEntry &entry, const Moment &moment);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The check box asks; the owner decides (completing goes through the document).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // The check box of an entry's row was clicked.
    void completionToggled(int entryId);

protected:
    int KeyAt(int row) const override { return EntryIdAt(row); }
    int RowOfKey(int key) const override { return RowOfEntry(key); }

private:
    void RebuildIndex();

    QList<PlanEntry> m_entries;
    QHash<int, int> m_rowOfEntry;
    Moment m_moment;
    ListSortState m_sort{StartColumn, true};
};
