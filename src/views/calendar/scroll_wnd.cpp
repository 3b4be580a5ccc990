/*
 * Maps a canvas onto the viewport through the two scroll bars, whose values are the canvas point
 * at the top-left corner. Painting and the wheel work from those values, so no separate offset is
 * stored. The bar ranges depend on both canvas and viewport size and are recomputed when either
 * changes.
 */
#include "views/calendar/scroll_wnd.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

CScrollWnd::CScrollWnd(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    SetCanvasSize(QSize(10, 10));
}

void CScrollWnd::SetCanvasSize(const QSize &canvas, const QSize &page, const QSize &line)
{
    m_canvas = canvas;
    // Without a given page or line, a 1000 by 500 canvas gets a page of 100 by 50 and a line of 10
    // by 5.
    m_page = page.isEmpty() ? QSize(std::max(1, canvas.width() / 10), std::max(1, canvas.height() / 10)) : page;
    m_line = line.isEmpty() ? QSize(std::max(1, m_page.width() / 10), std::max(1, m_page.height() / 10)) : line;
    UpdateScrollBars();
    viewport()->update();
}

QPoint CScrollWnd::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollWnd::ScrollTo(const QPoint &canvasPoint)
{
    horizontalScrollBar()->setValue(canvasPoint.x());
    verticalScrollBar()->setValue(canvasPoint.y());
}

void CScrollWnd::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // A canvas 1000 wide in a view 300 wide scrolls from 0 to 700; one that fits gets 0 to 0, so
    // its bar stays hidden.
    h->setRange(0, std::max(0, m_canvas.width() - view.width()));
    v->setRange(0, std::max(0, m_canvas.height() - view.height()));
    h->setPageStep(m_page.width());
    v->setPageStep(m_page.height());
    h->setSingleStep(m_line.width());
    v->setSingleStep(m_line.height());
}

void CScrollWnd::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPoint offset = ScrollOffset();
    // The painter moves by minus the offset and the exposed rectangle by plus, so both end up in
    // canvas coordinates.
    painter.translate(-offset);
    PaintCanvas(painter, event->rect().translated(offset));
}

void CScrollWnd::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CScrollWnd::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CScrollWnd::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        event->ignore();
        return;
    }
    QScrollBar *vertical = verticalScrollBar();
    const bool useVertical = vertical->maximum() > 0;
    QScrollBar *bar = useVertical ? vertical : horizontalScrollBar();
    const int line = useVertical ? m_line.height() : m_line.width();
    const int page = useVertical ? m_page.height() : m_page.width();
    // Wheel up or away scrolls towards the start, a notch being the desktop's lines per notch.
    const double lines = double(delta) / 120.0 * QApplication::wheelScrollLines();
    // One notch (120) at 3 lines of 10 pixels moves 30 pixels; setValue keeps the result within
    // the range.
    const int amount = std::clamp(int(std::lround(lines * line)), -page, page);
    bar->setValue(bar->value() - amount);
    event->accept();
}
