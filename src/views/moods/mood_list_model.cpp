/*
 * Serves a private copy of the plan's moods to the list view. SetMoods swaps the whole copy, and
 * data answers each role from it, drawing the colour square through a cache shared by all models.
 * Since a row is only a position, callers that need a lasting reference use the mood ID and RowOf.
 */
#include "views/moods/mood_list_model.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// One 16 x 16 picture per distinct colour, made on first use and shared by every mood of it.
QPixmap ColorSquare(quint32 rgb)
{
    // Keeps one entry per colour for the life of the program. It has no lock, so it belongs to the
    // GUI thread.
    static QHash<quint32, QPixmap> squares;
    auto it = squares.constFind(rgb);
    if (it != squares.constEnd())
        return *it;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted below.
        QPainter painter(&image);
        // White is the list's mask colour: a white mood shows as an empty square.
        if (rgb != 0xffffffu)
            painter.fillRect(QRect(1, 1, 14, 14), QColor(QRgb(rgb)));
        painter.setPen(QColor(128, 128, 128));
        // A one-pixel outline is drawn one pixel wider than its rectangle, so 13 here matches the
        // 14-pixel fill.
        painter.drawRect(QRect(1, 1, 13, 13));
    }
    const QPixmap square = QPixmap::fromImage(image);
    squares.insert(rgb, square);
    return square;
}

} // namespace

MoodListModel::MoodListModel(QObject *parent) : QAbstractListModel(parent) {}

void MoodListModel::SetMoods(const QList<Mood> &moods)
{
    // A reset invalidates indexes and clears the view's selection, so the view has to select again
    // afterwards.
    beginResetModel();
    m_moods = moods;
    endResetModel();
}

int MoodListModel::RowOf(int moodId) const
{
    for (int row = 0; row < m_moods.size(); ++row) {
        if (m_moods[row].id() == moodId)
            return row;
    }
    return -1;
}

int MoodListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an item has no children.
    return parent.isValid() ? 0 : int(m_moods.size());
}

QVariant MoodListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_moods.size() || index.column() != 0)
        return {};
    const Mood &mood = m_moods[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return mood.name();
    case Qt::DecorationRole:
        return ColorSquare(mood.rgb());
    case Qt::ToolTipRole:
        // Six padded digits, so 0xFF shows as "#0000FF".
        return QStringLiteral("#%1").arg(mood.rgb(), 6, 16, QLatin1Char('0')).toUpper();
    case MoodIdRole:
        return mood.id();
    case ColorRole:
        return QColor(QRgb(mood.rgb()));
    default:
        return {};
    }
}
