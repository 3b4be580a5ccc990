#include "views/calendar/calendar_image.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

// The outline of a rectangle whose right and bottom are its last pixels: QPainter strokes one pixel
// beyond the rectangle's size, so the outline is taken one pixel in.
QRect Outline(const QRect &rect)
{
    return rect.adjusted(0, 0, -1, -1);
}

} // namespace

// The largest pixel size not above the cell font's at which the text fits the width: row numbers
// of a long task list have more digits than a 15-pixel box holds at full size. Kept per length of
// the text, since all digits are about as wide.
QFont CalendarImage::FittingFont(const QFont &font, const QString &text, int width) const
{
    if (m_fittedBase != font) {
        m_fitted.clear();
        m_fittedBase = font;
    }
    const auto known = m_fitted.constFind(int(text.size()));
    if (known != m_fitted.constEnd())
        return *known;

    QFont fitted = font;
    int size = font.pixelSize() > 0 ? font.pixelSize() : 14;
    while (size > 6) {
        fitted.setPixelSize(size);
        if (QFontMetrics(fitted).horizontalAdvance(text) <= width)
            break;
        --size;
    }
    fitted.setPixelSize(size);
    m_fitted.insert(int(text.size()), fitted);
    return fitted;
}

QRect CalendarImage::BoxRect(const QRect &cell, int i)
{
    // The cell shrunk by a pixel on every side holds the grid; each box is shrunk by one more.
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    const int width = inner.width() / 3;
    const int height = inner.height() / 3;
    const int left = inner.left() + (i % 3) * width;
    const int top = inner.top() + (i / 3) * height;
    return QRect(left, top, width, height).adjusted(1, 1, -1, -1);
}

QSize CalendarImage::CanvasSize() const
{
    return QSize(kDayWidth * int(LastDay() - FirstDay()) + 130, kCanvasHeight);
}

PlanItemsMan::Band CalendarImage::BandAt(int y)
{
    if (y > 102 && y < 162)
        return RealityBand;
    return PlanBand;
}

double CalendarImage::DayUnder(int x) const
{
    // Truncated toward zero, so the label column reads as the first day.
    return FirstDay() + double((x - 65) / kDayWidth);
}

int CalendarImage::ItemAt(Band band, const QPoint &point) const
{
    const int d = IndexOf(DayUnder(point.x()));
    if (d < 0 || d >= DayCount())
        return 0;
    const QList<int> &rows = Cell(band, d);
    const QRect cell = CellRect(band, d);
    const int numbered = std::min<int>(rows.size(), kBoxesPerCell - 1);
    for (int i = 0; i < numbered; ++i) {
        if (BoxRect(cell, i).contains(point))
            return rows[i];
    }
    return 0;
}

void CalendarImage::Paint(QPainter &painter, const QRect &exposed, const QPalette &palette, const QFont &font,
                          int focusDay, const QRect &dragBox) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(exposed, palette.color(QPalette::Window));
    painter.setFont(font);
    const QPen line(palette.color(QPalette::WindowText), 1);
    const QPen cellLine(kCellText, 1);

    // The category deadline marker, above the day header of that day.
    if (CategoryDeadline() != 0.0 && InRange(CategoryDeadline())) {
        const int d = IndexOf(CategoryDeadline());
        const QPolygon triangle({QPoint(100 + 60 * d, 16), QPoint(110 + 60 * d, 16), QPoint(105 + 60 * d, 26)});
        painter.setPen(QPen(kDeadlineMarker, 1));
        painter.setBrush(kDeadlineMarker);
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    }

    // The corner with its diagonal and the two band labels.
    if (exposed.left() < 66) {
        painter.fillRect(CornerRect(), kWorkingDay);
        painter.setPen(cellLine);
        painter.drawRect(Outline(CornerRect()));
        painter.drawLine(QPoint(5, 27), QPoint(66, 42));
        for (Band band : {PlanBand, RealityBand}) {
            const QRect label = LabelRect(band);
            painter.fillRect(label, kWorkingDay);
            painter.drawRect(Outline(label));
            const QString text = band == PlanBand ? QCoreApplication::translate("CCalendarView", "Plan")
                                                  : QCoreApplication::translate("CCalendarView", "Reality");
            // A longer word of another language ("Wirklichkeit") is set smaller rather than clipped.
            const QFont before = painter.font();
            if (QFontMetrics(before).horizontalAdvance(text) > label.width() - 4) {
                QFont smaller = before;
                int size = QFontInfo(before).pixelSize();
                do
                    smaller.setPixelSize(--size);
                while (size > 6 && QFontMetrics(smaller).horizontalAdvance(text) > label.width() - 4);
                painter.setFont(smaller);
            }
            painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text);
            painter.setFont(before);
        }
    }

    // Only the days whose columns meet the exposed area.
    const int firstVisible = std::max(0, (exposed.left() - 130) / kDayWidth);
    const int lastVisible = std::min(DayCount() - 1, (exposed.right() - 65) / kDayWidth + 1);
    for (int d = firstVisible; d <= lastVisible; ++d) {
        const double day = DayAt(d);
        const bool dayOff = IsDayOff(day);
        if (d == 0 || Day(day) == 1) {
            // A long month name may run on over the next day, which carries no caption, unless the
            // first shown day is the last of its month.
            const bool nextHasCaption = d == 0 && d + 1 < DayCount() && Day(DayAt(1)) == 1;
            painter.setPen(line);
            painter.drawText(MonthCaptionRect(d).adjusted(0, 0, nextHasCaption ? 0 : kDayWidth, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, MonthName(Month(day)));
        }
        const QRect header = DayHeaderRect(d);
        painter.fillRect(header, dayOff ? kDayOff : kWorkingDay);
        painter.setPen(cellLine);
        painter.drawRect(Outline(header));
        painter.drawText(header, Qt::AlignCenter | Qt::TextSingleLine, FormatDayLabel(DateValue(day)));
        PaintCell(painter, PlanBand, d, dayOff, font);
        PaintCell(painter, RealityBand, d, dayOff, font);
    }

    if (focusDay >= 0 && focusDay < DayCount()) {
        // Around the whole day, on its cell borders, so it covers neither the texts nor the boxes.
        const QRect column = DayHeaderRect(focusDay).united(CellRect(RealityBand, focusDay));
        painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter.drawRect(Outline(column));
    }
    if (dragBox.isValid()) {
        painter.setPen(QPen(kCellText, 1, Qt::DotLine));
        painter.drawRect(Outline(dragBox));
    }
    painter.restore();
}

void CalendarImage::PaintCell(QPainter &painter, Band band, int d, bool dayOff, const QFont &font) const
{
    const QRect cell = CellRect(band, d);
    painter.fillRect(cell, dayOff ? kDayOff : kWorkingDay);
    painter.setPen(QPen(kCellText, 1));
    painter.drawRect(Outline(cell));
    const QList<int> &rows = Cell(band, d);
    for (int i = 0; i < rows.size(); ++i) {
        // From the ninth item on everything goes into the last box, which says there is more.
        if (i >= kBoxesPerCell - 1) {
            const bool highlighted = std::find(rows.begin() + i, rows.end(), Highlighted()) != rows.end();
            PaintBox(painter, BoxRect(cell, kBoxesPerCell - 1), QStringLiteral("..."), highlighted, font);
            break;
        }
        PaintBox(painter, BoxRect(cell, i), QString::number(rows[i]), rows[i] == Highlighted(), font);
    }
}

void CalendarImage::PaintBox(QPainter &painter, const QRect &box, const QString &text, bool highlighted,
                             const QFont &font) const
{
    painter.fillRect(box, highlighted ? kHighlight : kWorkingDay);
    painter.setPen(QPen(kCellText, 1));
    painter.drawRect(Outline(box));
    const QRect textRect = box.adjusted(1, 1, -1, -1);
    painter.setPen(highlighted ? QColor(Qt::white) : kCellText);
    painter.setFont(FittingFont(font, text, textRect.width()));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setFont(font);
}
