/*
 * Works out starting column widths by measuring the titles in the header's own font, with the
 * given defaults as lower limits.
 */
#include "views/common/header_widths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

namespace HeaderWidths {

QList<int> FitTitles(const QHeaderView *header, const QList<int> &defaults)
{
    QList<int> widths = defaults;
    const QAbstractItemModel *model = header ? header->model() : nullptr;
    // Without a header or a model there are no titles to measure, so the defaults come back
    // unchanged.
    if (!model)
        return widths;
    const QFontMetrics metrics(header->font());
    // The margins and the sort arrow the style draws around a title.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int arrow = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (int column = 0; column < widths.size() && column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // A 50 pixel title with margin 4 and arrow 12 needs 50 + 16 + 12 = 78: a default of 60
        // grows to 78, one of 100 stays.
        const int needed = metrics.horizontalAdvance(title) + 4 * margin + arrow;
        widths[column] = qMax(widths[column], needed);
    }
    return widths;
}

} // namespace HeaderWidths
