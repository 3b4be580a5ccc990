#pragma once

#include <QList>

class QHeaderView;

namespace HeaderWidths {

// Column widths for a list that has none saved yet: each default, widened where the column's title
// (with the sort arrow) would not fit, so no title is clipped in any language.
QList<int> FitTitles(const QHeaderView *header, const QList<int> &defaults);

} // namespace HeaderWidths
