#include "views/task_list/task_list_model.h"

#include "views/common/list_sort_state.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, TaskListModel::ColumnCount> kDefaultWidths = {260, 70, 70, 70, 70, 70, 100, 80, 80};

int Sign(double difference)
{
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

// Only whole days count, and a task without a deadline is due today.
double DeadlineDay(const Task &task, double today)
{
    return task.hasDeadline() ? DatePart(task.date()) : today;
}

// The status pictures: an empty ring for New, a half-filled ring for In progress, a tick for
// Completed. Drawn rather than shipped so they follow the list's size and need no files.
QIcon DrawStatusIcon(int status)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(2.5, 2.5, 11, 11);
    switch (status) {
    case Task::InProgress:
        painter.setPen(QPen(QColor(0xc0, 0x70, 0x00), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        painter.setBrush(QColor(0xf0, 0x90, 0x00));
        painter.setPen(Qt::NoPen);
        painter.drawPie(ring.adjusted(1.5, 1.5, -1.5, -1.5), 90 * 16, 180 * 16);
        break;
    case Task::Completed: {
        painter.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)};
        painter.drawPolyline(tick, 3);
        break;
    }
    default:
        painter.setPen(QPen(QColor(0x30, 0x60, 0xb0), 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(ring);
        break;
    }
    return QIcon(pixmap);
}

// A recurring task carries a small circling arrow in the corner of its status picture.
QIcon DrawRecurringIcon(int status)
{
    QPixmap pixmap = DrawStatusIcon(status).pixmap(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF corner(8.5, 8.5, 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(corner.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(QColor(0x80, 0x30, 0xa0), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(corner, 60 * 16, 280 * 16);
    const QPointF head[] = {QPointF(13.2, 8.0), QPointF(15.2, 9.6), QPointF(13.0, 11.0)};
    painter.drawPolyline(head, 3);
    return QIcon(pixmap);
}

const QIcon &StatusIcon(int status, bool recurring)
{
    static const std::array<QIcon, 6> icons = {DrawStatusIcon(Task::New),           DrawStatusIcon(Task::InProgress),
                                               DrawStatusIcon(Task::Completed),     DrawRecurringIcon(Task::New),
                                               DrawRecurringIcon(Task::InProgress), DrawRecurringIcon(Task::Completed)};
    return icons[size_t(status == Task::InProgress ? 1 : status == Task::Completed ? 2 : 0) + (recurring ? 3 : 0)];
}

} // namespace

int TaskListModel::DefaultColumnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kDefaultWidths[size_t(column)] : 70;
}

TaskListModel::TaskListModel(QObject *parent) : CKeyedTableModel(parent) {}

void TaskListModel::Reset(const QList<Task> &tasks)
{
    beginResetModel();
    m_tasks = tasks;
    const double today = DatePart(Today().value());
    const int column = m_sort.column;
    const int direction = m_sort.Direction();
    std::stable_sort(m_tasks.begin(), m_tasks.end(),
                     [&](const Task &a, const Task &b) { return Compare(a, b, column, today) * direction < 0; });
    RebuildIndex();
    endResetModel();
}

bool TaskListModel::RefreshTask(const Task &task)
{
    const int row = RowOfTask(task.id());
    if (row < 0)
        return false;
    m_tasks[row] = task;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

void TaskListModel::AppendTask(const Task &task)
{
    const int row = int(m_tasks.size());
    beginInsertRows(QModelIndex(), row, row);
    m_tasks.append(task);
    m_rowOfTask.insert(task.id(), row);
    endInsertRows();
}

void TaskListModel::RemoveTasks(const QList<int> &taskIds)
{
    QList<int> rows;
    for (int id : taskIds) {
        const int row = RowOfTask(id);
        if (row >= 0)
            rows.append(row);
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom, one block of neighbouring rows at a time, so the rows above keep their numbers.
    for (qsizetype last = rows.size() - 1; last >= 0;) {
        qsizetype first = last;
        while (first > 0 && rows[first - 1] == rows[first] - 1)
            --first;
        beginRemoveRows(QModelIndex(), rows[first], rows[last]);
        m_tasks.remove(rows[first], rows[last] - rows[first] + 1);
        endRemoveRows();
        last = first - 1;
    }
    RebuildIndex();
}

void TaskListModel::SetHours(int row, double spent, double planned)
{
    if (row < 0 || row >= m_tasks.size())
        return;
    Task &task = m_tasks[row];
    if (task.spentHours() == spent && task.plannedHours() == planned)
        return;
    task.setSpentHours(spent);
    task.setPlannedHours(planned);
    Q_EMIT dataChanged(index(row, SpentColumn), index(row, PlannedColumn));
}

bool TaskListModel::IsInOrder(int row) const
{
    if (row < 0 || row >= m_tasks.size())
        return true;
    const double today = DatePart(Today().value());
    const int direction = m_sort.Direction();
    if (row > 0 && Compare(m_tasks[row], m_tasks[row - 1], m_sort.column, today) * direction < 0)
        return false;
    if (row + 1 < m_tasks.size() && Compare(m_tasks[row + 1], m_tasks[row], m_sort.column, today) * direction < 0)
        return false;
    return true;
}

void TaskListModel::LoadSortState()
{
    m_sort.Load(SortListNumber, ColumnCount);
}

void TaskListModel::ClickColumn(int column)
{
    if (m_sort.Click(SortListNumber, ColumnCount, column))
        SortRows();
}

void TaskListModel::SortRows()
{
    ReorderKeepingIndexes([this] {
        const double today = DatePart(Today().value());
        const int column = m_sort.column;
        const int direction = m_sort.Direction();
        std::stable_sort(m_tasks.begin(), m_tasks.end(),
                         [&](const Task &a, const Task &b) { return Compare(a, b, column, today) * direction < 0; });
        RebuildIndex();
    });
}

int TaskListModel::RowOfTask(int taskId) const
{
    return m_rowOfTask.value(taskId, -1);
}

int TaskListModel::TaskIdAt(int row) const
{
    return row >= 0 && row < m_tasks.size() ? m_tasks[row].id() : 0;
}

const Task *TaskListModel::TaskAt(int row) const
{
    return row >= 0 && row < m_tasks.size() ? &m_tasks[row] : nullptr;
}

int TaskListModel::Compare(const Task &a, const Task &b, int column, double today)
{
    int result = 0;
    switch (column) {
    case EstimationColumn:
        result = Sign(a.estimate() - b.estimate());
        break;
    case SpentColumn:
        result = Sign(a.spentHours() - b.spentHours());
        break;
    case PlannedColumn:
        result = Sign(a.plannedHours() - b.plannedHours());
        break;
    case OriginalEstimationColumn:
        result = Sign(a.originalEstimate() - b.originalEstimate());
        break;
    case PriorityColumn:
        result = a.importance() - b.importance();
        break;
    case DeadlineColumn:
        result = Sign(DeadlineDay(a, today) - DeadlineDay(b, today));
        break;
    case StatusColumn:
        result = a.status() - b.status();
        break;
    default:
        break;
    }
    if (result == 0)
        result = a.name().compare(b.name(), Qt::CaseInsensitive);
    return result;
}

QString TaskListModel::CellText(const Task &task, int column, double today)
{
    switch (column) {
    case NameColumn:
        return task.name();
    case EstimationColumn:
        return FormatDisplayHours(task.estimate());
    case SpentColumn:
        return FormatDisplayHours(task.spentHours());
    case PlannedColumn:
        return FormatDisplayHours(task.plannedHours());
    case OriginalEstimationColumn:
        return task.hasBaseline() ? FormatDisplayHours(task.originalEstimate()) : QString();
    case PriorityColumn:
        return task.importance() == Task::High     ? tr("High")
               : task.importance() == Task::Normal ? tr("Normal")
                                                   : tr("Low");
    case DeadlineColumn:
        return FormatDisplayDate(DateValue(task.hasDeadline() ? DatePart(task.date()) : today));
    case StatusColumn:
        return task.status() == Task::InProgress  ? tr("In progress")
               : task.status() == Task::Completed ? tr("Completed")
                                                  : tr("New");
    case CategoryColumn:
        return task.categoryPath();
    default:
        return QString();
    }
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tasks.size());
}

int TaskListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tasks.size() || index.column() >= ColumnCount)
        return QVariant();
    const Task &task = m_tasks[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return CellText(task, index.column(), DatePart(Today().value()));
    case Qt::EditRole:
        return index.column() == NameColumn ? QVariant(task.name()) : QVariant();
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(StatusIcon(task.status(), m_recurring.contains(task.id())))
                                            : QVariant();
    case Qt::AccessibleDescriptionRole:
        return index.column() == NameColumn && m_recurring.contains(task.id()) ? QVariant(tr("Recurring task"))
                                                                               : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() >= EstimationColumn && index.column() <= OriginalEstimationColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::ToolTipRole:
        return QVariant(); // the description tip of the view shows the description instead
    case Qt::ForegroundRole:
        if (m_cut.contains(task.id()))
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return QVariant();
    case TaskIdRole:
        return task.id();
    default:
        return QVariant();
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case NameColumn:
            return tr("Task name");
        case EstimationColumn:
            return tr("Estimation (hours)");
        case SpentColumn:
            return tr("Spent (hours)");
        case PlannedColumn:
            return tr("Planned (hours)");
        case OriginalEstimationColumn:
            return tr("Original estimation (hours)");
        case PriorityColumn:
            return tr("Priority");
        case DeadlineColumn:
            return tr("Deadline");
        case StatusColumn:
            return tr("Status");
        case CategoryColumn:
            return tr("Category");
        }
    }
    return QVariant();
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Tasks are dragged onto a category (a move) and onto the daily plan (a new entry); without
    // this flag a press-and-drag on a row only extends the selection.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TaskListModel::SetRecurringTasks(const QSet<int> &ids)
{
    if (ids == m_recurring)
        return;
    m_recurring = ids;
    if (!m_tasks.isEmpty())
        Q_EMIT dataChanged(index(0, NameColumn), index(int(m_tasks.size()) - 1, NameColumn),
                           {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

void TaskListModel::SetCutTasks(const QSet<int> &ids)
{
    const QSet<int> changed = (m_cut - ids) + (ids - m_cut);
    m_cut = ids;
    for (int id : changed) {
        const int row = RowOfTask(id);
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::ForegroundRole});
    }
}

bool TaskListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != NameColumn || index.row() >= m_tasks.size())
        return false;
    // The plan is the only store: the owner writes the name and rebuilds the row from there.
    Q_EMIT nameEdited(m_tasks[index.row()].id(), value.toString());
    return true;
}

void TaskListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_sort.column = column;
    m_sort.ascending = order == Qt::AscendingOrder;
    SortRows();
}

void TaskListModel::RebuildIndex()
{
    m_rowOfTask.clear();
    m_rowOfTask.reserve(m_tasks.size());
    for (int row = 0; row < m_tasks.size(); ++row)
        m_rowOfTask.insert(m_tasks[row].id(), row);
}
