#pragma once

#include "views/calendar/plan_items_man.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

class QPainter;
class QPalette;

// The calendar's picture: the fixed geometry of the time line (60 logical pixels a day, the corner,
// the "Plan" and "Reality" bands, month captions and day headers), how it is painted, and which
// day, band or box lies under a point. Coordinates are canvas coordinates (logical pixels).
class CalendarImage : public PlanItemsMan
{
public:
    static constexpr int kDayWidth = 60;
    static constexpr int kCanvasHeight = 172;
    // Cells keep the colours the user knows them by, whatever the desktop theme: days off grey,
    // everything else white, the highlighted box dark blue.
    static inline const QColor kWorkingDay = QColor(255, 255, 255);
    static inline const QColor kDayOff = QColor(204, 204, 204);
    static inline const QColor kHighlight = QColor(32, 96, 144);
    static inline const QColor kCellText = QColor(0, 0, 0);
    static inline const QColor kDeadlineMarker = QColor(255, 0, 0);
    static constexpr int kBoxesPerCell = 9;

    // Rectangles as (left, top, right, bottom) with right and bottom outside, d = day index.
    static QRect CornerRect() { return Span(5, 26, 66, 43); }
    static QRect LabelRect(Band band) { return band == PlanBand ? Span(5, 42, 66, 103) : Span(5, 102, 66, 163); }
    static QRect MonthCaptionRect(int d) { return Span(68 + 60 * d, 10, 129 + 60 * d, 27); }
    static QRect DayHeaderRect(int d) { return Span(65 + 60 * d, 26, 126 + 60 * d, 43); }
    static QRect CellRect(Band band, int d)
    {
        return band == PlanBand ? Span(65 + 60 * d, 42, 126 + 60 * d, 103) : Span(65 + 60 * d, 102, 126 + 60 * d, 163);
    }
    // Box i (0-based) of a cell's 3 x 3 grid.
    static QRect BoxRect(const QRect &cell, int i);
    // The whole column of a day, from the month caption to the bottom of the "Reality" band.
    static QRect DayColumnRect(int d) { return Span(65 + 60 * d, 10, 126 + 60 * d, 163); }

    QSize CanvasSize() const;

    // Hit tests.
    static Band BandAt(int y);
    // The day under x; x left of the first day's column counts as the first day.
    double DayUnder(int x) const;
    // The row whose numbered box (never the "..." box) contains the point in the band; 0 for none.
    int ItemAt(Band band, const QPoint &point) const;
    static bool IsInDayHeader(const QPoint &point) { return point.y() >= 27 && point.y() <= 41 && point.x() >= 66; }

    // Paints what falls into `exposed`. The palette gives the colours of the canvas around the
    // cells; `focusDay` (an index, -1 for none) gets a focus frame, and `dragBox` is drawn when valid.
    void Paint(QPainter &painter, const QRect &exposed, const QPalette &palette, const QFont &font, int focusDay,
               const QRect &dragBox) const;

private:
    static QRect Span(int left, int top, int right, int bottom)
    {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    void PaintCell(QPainter &painter, Band band, int d, bool dayOff, const QFont &font) const;
    void PaintBox(QPainter &painter, const QRect &box, const QString &text, bool highlighted, const QFont &font) const;
    QFont FittingFont(const QFont &font, const QString &text, int width) const;

    mutable QFont m_fittedBase;
    mutable QHash<int, QFont> m_fitted;
};
