#pragma once

#include "views/common/keyed_table_model.h"
#include "views/common/list_sort_state.h"

#include "model/task.h"

#include <QHash>
#include <QList>
#include <QSet>

// The rows of the task list: one copy of each listed task, in list order, with the sort state that
// orders them. The document fills it (Reset) and the view asks it for cells; nothing here reads
// the plan, so the model can be built and checked without a window or a document.
class TaskListModel : public CKeyedTableModel
{
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        EstimationColumn,
        SpentColumn,
        PlannedColumn,
        OriginalEstimationColumn,
        PriorityColumn,
        DeadlineColumn,
        StatusColumn,
        CategoryColumn,
        ColumnCount
    };
    // The task ID of a row, for the view and the tests.
    static constexpr int TaskIdRole = Qt::UserRole + 1;

    // The list number of this list in the sort settings ("SortField0", "SortDirection0").
    static constexpr int SortListNumber = 0;
    static int DefaultColumnWidth(int column);

    explicit TaskListModel(QObject *parent = nullptr);

    // Replaces every row with the tasks of a query, then sorts them with the current sort state.
    void Reset(const QList<Task> &tasks);
    // A changed copy of a listed task (same ID); the row is redrawn where it stands.
    bool RefreshTask(const Task &task);
    // Appends a task; the caller sorts afterwards.
    void AppendTask(const Task &task);
    // Drops the rows of these tasks; the other rows keep their order.
    void RemoveTasks(const QList<int> &taskIds);
    // The spent and planned hours of a listed task; its hour cells are redrawn when they moved.
    void SetHours(int row, double spent, double planned);
    // Whether the row stands where the sort puts it, next to its neighbours.
    bool IsInOrder(int row) const;

    int SortColumn() const { return m_sort.column; }
    bool SortAscending() const { return m_sort.ascending; }
    // Reads the sort state from the settings.
    void LoadSortState();
    // A header click: the sorted column again turns the direction, another column keeps it. The
    // new state is written to the settings and the rows are sorted.
    void ClickColumn(int column);
    // Sorts the rows with the current state, keeping persistent indexes on their tasks.
    void SortRows();

    // -1 when the task is not listed.
    int RowOfTask(int taskId) const;
    // ID 0 for a row outside the list.
    int TaskIdAt(int row) const;
    const Task *TaskAt(int row) const;
    const QList<Task> &Tasks() const { return m_tasks; }

    // Tasks cut to the clipboard and not pasted yet: drawn in the disabled text colour until the
    // paste moves them or another cut or copy replaces them.
    void SetCutTasks(const QSet<int> &ids);
    // Tasks with a recurrence pattern: their status picture carries the recurring mark.
    void SetRecurringTasks(const QSet<int> &ids);
    bool IsRecurring(int taskId) const { return m_recurring.contains(taskId); }
    bool IsCut(int taskId) const { return m_cut.contains(taskId); }

    // The comparison of the sort: negative when a sorts before b in ascending order of the column.
    // `today` stands in for a missing deadline.
    static int Compare(const Task &a, const Task &b, int column, double today);

    // Cell texts as the list shows them.
    static QString CellText(const Task &task, int column, double today);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // The name of a task was edited in place; the owner writes it to the plan.
    void nameEdited(int taskId, const QString &name);

protected:
    int KeyAt(int row) const override { return TaskIdAt(row); }
    int RowOfKey(int key) const override { return RowOfTask(key); }

private:
    void RebuildIndex();

    QList<Task> m_tasks;
    QHash<int, int> m_rowOfTask;
    QSet<int> m_cut;
    QSet<int> m_recurring;
    ListSortState m_sort{NameColumn, true};
};
