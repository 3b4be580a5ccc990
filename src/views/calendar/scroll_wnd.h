#pragma once

#include <QAbstractScrollArea>
#include <QSize>

class QPainter;

// A scrolling canvas: a logical canvas size, scroll bars that appear only while the canvas is
// larger than the viewport, and a page step of a tenth of the canvas with a line step of a tenth of
// the page unless given. The mouse wheel scrolls vertically, or horizontally when there is no
// vertical bar, by at most a page per turn; with Ctrl or Shift held it does nothing here.
class CScrollWnd : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CScrollWnd(QWidget *parent = nullptr);

    // An empty page or line size means the default.
    void SetCanvasSize(const QSize &canvas, const QSize &page = QSize(), const QSize &line = QSize());
    QSize CanvasSize() const { return m_canvas; }
    QSize PageStep() const { return m_page; }
    QSize LineStep() const { return m_line; }
    // The canvas point shown at the viewport's top-left corner.
    QPoint ScrollOffset() const;
    QPoint ToCanvas(const QPoint &viewportPoint) const { return viewportPoint + ScrollOffset(); }
    QRect VisibleCanvas() const { return QRect(ScrollOffset(), viewport()->size()); }
    void ScrollTo(const QPoint &canvasPoint);

protected:
    // Paints the canvas; the painter is already translated to canvas coordinates and `exposed`
    // is the part to paint, in canvas coordinates.
    virtual void PaintCanvas(QPainter &painter, const QRect &exposed) = 0;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();

    QSize m_canvas{10, 10};
    QSize m_page{1, 1};
    QSize m_line{1, 1};
};
