/*
 * Holds one day's entries as a table for the list, in the chosen sort order, with a map from entry
 * id to row. Reset takes in a new set of entries, sorts it and rebuilds the map; a later change of
 * sort order goes through SortRows, which does the same without new entries. What a row's picture
 * shows depends on the moment given to SetMoment, so that has to be kept current from outside. The
 * model never changes an entry: a click on a check box only goes out as a signal.
 */
#include "views/daily_plan/day_list_model.h"

#include "views/common/list_sort_state.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace {

// One width for each column, in the order of the column numbers, which CellText and headerData
// share.
constexpr std::array<int, DayListModel::ColumnCount> kDefaultWidths = {150, 60, 60, 60, 70, 160};

// Differences between times are fractions of a day, and a plain conversion to int would make most
// of them 0. Six hours is 0.25, which would become 0 and count as equal; here it gives 1.
int Sign(double difference)
{
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

// The row pictures: a hollow clock face for an entry still to come, a green running face, a grey
// finished one and a red recording dot for the tracked entry. Drawn, so they need no files.
QIcon DrawStateIcon(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(2.5, 2.5, 11, 11);
    QColor rim(0x30, 0x60, 0xb0);
    QColor fill(Qt::white);
    // An entry still to come takes the default branch and keeps the blue rim and white fill set
    // above. The tracked picture returns early because it has no clock hands.
    switch (image) {
    case DayListModel::RunningImage:
        rim = QColor(0x20, 0x80, 0x30);
        fill = QColor(0xa8, 0xe0, 0xa0);
        break;
    case DayListModel::OverImage:
        rim = QColor(0x80, 0x80, 0x80);
        fill = QColor(0xd8, 0xd8, 0xd8);
        break;
    case DayListModel::TrackedImage:
        painter.setPen(QPen(QColor(0x90, 0x10, 0x10), 1.2));
        painter.setBrush(QColor(0xe0, 0x30, 0x30));
        painter.drawEllipse(face);
        return QIcon(pixmap);
    default:
        break;
    }
    painter.setPen(QPen(rim, 1.4));
    painter.setBrush(fill);
    painter.drawEllipse(face);
    painter.setPen(QPen(rim, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 8), QPointF(8, 4.5));
    painter.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
    return QIcon(pixmap);
}

// A fixed-time entry keeps its times when the day's rules move the others: a small padlock beside
// its start time tells it from the flexible ones.
const QIcon &FixedTimeIcon()
{
    // Drawn on first use and then kept. A pixmap needs the running application object, so this
    // must not become a global that is built at program start.
    static const QIcon icon = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink(0x50, 0x50, 0x60);
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a turn, from the
        // right side over the top to the left: the bow of the padlock.
        painter.drawArc(QRectF(3, 1, 6, 7), 0, 180 * 16);
        painter.drawLine(QPointF(3, 4.5), QPointF(3, 6));
        painter.drawLine(QPointF(9, 4.5), QPointF(9, 6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(1.5, 5.5, 9, 6), 1.2, 1.2);
        return QIcon(pixmap);
    }();
    return icon;
}

const QIcon &StateIcon(int image)
{
    static const std::array<QIcon, 4> icons = {DrawStateIcon(0), DrawStateIcon(1), DrawStateIcon(2), DrawStateIcon(3)};
    // The image number is the position in the array, so the numbers ImageOf returns must match the
    // cases in DrawStateIcon. A number outside 0 to 3 is held to the nearest end.
    return icons[size_t(qBound(0, image, 3))];
}

// Keeps comments of several lines within one row. Each break or tab becomes one space, so a CR LF
// pair leaves two.
QString OneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

} // namespace

int DayListModel::DefaultColumnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kDefaultWidths[size_t(column)] : 90;
}

DayListModel::DayListModel(QObject *parent) : CKeyedTableModel(parent) {}

// Only the pictures in the name column depend on the moment, so only that column is announced as
// changed. The last row is size - 1, which would be -1 on an empty day, hence the test.
void DayListModel::SetMoment(const Moment &moment)
{
    m_moment = moment;
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0, NameColumn), index(int(m_entries.size()) - 1, NameColumn),
                           {Qt::DecorationRole, ImageRole});
}

void DayListModel::Reset(const QList<PlanEntry> &entries)
{
    beginResetModel();
    m_entries = entries;
    const int column = m_sort.column;
    const int direction = m_sort.Direction();
    // Multiplying by the direction turns the whole comparison round, including the tie-break by
    // name. Equal entries give 0 and so compare as "not less" both ways, as the sort requires, and
    // the stable sort leaves them in the order they came in.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [&](const PlanEntry &a, const PlanEntry &b) { return Compare(a, b, column) * direction < 0; });
    // The map is rebuilt before endResetModel, because views react to that signal and may ask for
    // rows by id at once.
    RebuildIndex();
    endResetModel();
}

void DayListModel::LoadSortState()
{
    m_sort.Load(SortListNumber, ColumnCount);
}

// Click updates the sort state, and its result says whether the rows need sorting again.
void DayListModel::ClickColumn(int column)
{
    if (m_sort.Click(SortListNumber, ColumnCount, column))
        SortRows();
}

// Reorders the rows already held. Sorting and rebuilding the map happen in one step inside
// ReorderKeepingIndexes, so the map never stays behind the new order.
void DayListModel::SortRows()
{
    ReorderKeepingIndexes([this] {
        const int column = m_sort.column;
        const int direction = m_sort.Direction();
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [&](const PlanEntry &a, const PlanEntry &b) { return Compare(a, b, column) * direction < 0; });
        RebuildIndex();
    });
}

// Must run after every change to the order or content of m_entries, or RowOfEntry would answer
// with old rows.
void DayListModel::RebuildIndex()
{
    m_rowOfEntry.clear();
    m_rowOfEntry.reserve(m_entries.size());
    for (int row = 0; row < m_entries.size(); ++row)
        m_rowOfEntry.insert(m_entries[row].id(), row);
}

// Gives -1 for an id not shown on this day. EntryAt and EntryIdAt accept that row and answer null
// and 0, so the lookups can be chained without a test in between.
int DayListModel::RowOfEntry(int entryId) const
{
    return m_rowOfEntry.value(entryId, -1);
}

int DayListModel::EntryIdAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries[row].id() : 0;
}

// The pointer leads into m_entries, so it must not be kept across a Reset or a sort.
const PlanEntry *DayListModel::EntryAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? &m_entries[row] : nullptr;
}

// Negative, zero or positive, as a goes before, with or after b in ascending order. Two entries
// starting at 9:00 and ending at 10:00 and 11:00 tie on the start column, then the finish puts the
// first one ahead. Times are compared without their dates.
int DayListModel::Compare(const PlanEntry &a, const PlanEntry &b, int column)
{
    int result = 0;
    switch (column) {
    case StartColumn:
        // Equal starts go on as the finish does.
        result = Sign(TimePart(a.start()) - TimePart(b.start()));
        if (result == 0)
            result = Sign(TimePart(a.end()) - TimePart(b.end()));
        break;
    case FinishColumn:
        result = Sign(TimePart(a.end()) - TimePart(b.end()));
        break;
    case DurationColumn:
        result = Sign(a.durationHours() - b.durationHours());
        break;
    case PriorityColumn:
        result = a.task().importance() - b.task().importance();
        break;
    case CommentsColumn:
        result = a.description().compare(b.description(), Qt::CaseInsensitive);
        break;
    default:
        break;
    }
    // Settles ties in every column. The name column has no case of its own above, so it is sorted
    // entirely here.
    if (result == 0)
        result = a.name().compare(b.name(), Qt::CaseInsensitive);
    return result;
}

QString DayListModel::CellText(const PlanEntry &entry, int column)
{
    switch (column) {
    case NameColumn:
        return entry.name();
    case StartColumn:
        return FormatDisplayTime(DateValue(TimePart(entry.start())));
    case FinishColumn:
        return FormatDisplayTime(DateValue(TimePart(entry.end())));
    case DurationColumn:
        return FormatDisplayHours(entry.durationHours());
    case PriorityColumn:
        return Task::ImportanceText(entry.task().importance());
    case CommentsColumn:
        return OneLine(entry.description());
    default:
        return QString();
    }
}

// Picks the picture from the entry and a given moment only, so a caller can ask about a moment
// other than the stored one, as ToggleCompletion does. The tracked entry comes first, whatever the
// day or time; then the day decides, and the clock matters only when the shown day is today.
int DayListModel::ImageOf(const PlanEntry &entry, const Moment &moment)
{
    if (moment.tracking && entry.id() == moment.trackedEntry)
        return TrackedImage;
    const double day = DatePart(moment.shownDay);
    const double today = DatePart(moment.today);
    if (day > today)
        return WaitingImage;
    if (day < today)
        return OverImage;
    const double start = TimePart(entry.start());
    const double finish = TimePart(entry.end());
    // The start belongs to the entry and the finish does not: one from 9:00 to 10:00 is waiting at
    // 8:59, running at 9:00 and over at 10:00. Here now is a time of day, like the start and
    // finish it is compared with.
    if (moment.now < start)
        return WaitingImage;
    if (moment.now < finish)
        // While tracking only the tracked entry looks active.
        return moment.tracking ? WaitingImage : RunningImage;
    return OverImage;
}

int DayListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children. Without this the tree
    // view would find rows below each row.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int DayListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    const PlanEntry *entry = index.isValid() ? EntryAt(index.row()) : nullptr;
    if (!entry || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(*entry, index.column());
    case Qt::DecorationRole:
        // The picture is worked out on each request from the stored moment, so SetMoment has to do
        // no more than announce the change.
        if (index.column() == NameColumn)
            return StateIcon(ImageOf(*entry, m_moment));
        if (index.column() == StartColumn && entry->isFixed())
            return FixedTimeIcon();
        return {};
    case Qt::CheckStateRole:
        if (index.column() == NameColumn)
            return entry->isCompleted() ? Qt::Checked : Qt::Unchecked;
        return {};
    // Says in words what the picture and the padlock show, for a screen reader.
    case Qt::AccessibleDescriptionRole:
        if (index.column() == NameColumn) {
            switch (ImageOf(*entry, m_moment)) {
            case RunningImage:
                return tr("running");
            case OverImage:
                return tr("over");
            case TrackedImage:
                return tr("tracked");
            default:
                return tr("not started");
            }
        }
        if (index.column() == StartColumn && entry->isFixed())
            return tr("fixed time");
        return {};
    case EntryIdRole:
        return entry->id();
    case ImageRole:
        return ImageOf(*entry, m_moment);
    default:
        return {};
    }
}

QVariant DayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Task name");
    case StartColumn:
        return tr("Start");
    case FinishColumn:
        return tr("Finish");
    case DurationColumn:
        return tr("Duration");
    case PriorityColumn:
        return tr("Priority");
    case CommentsColumn:
        return tr("Comments");
    default:
        return {};
    }
}

Qt::ItemFlags DayListModel::flags(const QModelIndex &index) const
{
    // An invalid index stands for the space outside the rows. The rows themselves carry no drop
    // flag; the list's own drag handlers decide what is taken.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == NameColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

// Only a click on the check box in the name column is taken. The value is ignored and nothing is
// stored here: the entry's id goes out, and whoever handles the signal toggles the completion. The
// new state shows once the model is given the changed entry.
bool DayListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Q_UNUSED(value);
    const PlanEntry *entry = index.isValid() ? EntryAt(index.row()) : nullptr;
    if (!entry || role != Qt::CheckStateRole || index.column() != NameColumn)
        return false;
    Q_EMIT completionToggled(entry->id());
    return true;
}

void DayListModel::sort(int column, Qt::SortOrder order)
{
    // Qt uses column -1 for "not sorted"; that and any other unknown column leave the order as it
    // is.
    if (column < 0 || column >= ColumnCount)
        return;
    // Sets column and direction outright, unlike ClickColumn, which leaves it to the sort state to
    // work them out from the click.
    m_sort.column = column;
    m_sort.ascending = order == Qt::AscendingOrder;
    SortRows();
}
