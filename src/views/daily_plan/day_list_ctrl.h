#pragma once

#include "app/notify/navigation_helper.h"

#include <QTreeView>

class CDailyPlanView;

// The entries list of the daily plan: a standard item view over the day's model, so the keyboard
// and a screen reader reach its headers, cells, check boxes and selection. It turns the day with
// Left and Right, starts drags of the selected entries and takes drops, and while a drag rests at
// one of its edges it turns the day (left, right) or scrolls (top, bottom).
class CDayListCtrl : public QTreeView, public NavigationHelper
{
    Q_OBJECT

public:
    explicit CDayListCtrl(CDailyPlanView &owner, QWidget *parent = nullptr);

    // What a drag-over at a viewport point does: the edge bands and the row under the pointer.
    // Public so a test can drive the navigation without a running drag.
    void DragMovedTo(const QPoint &viewportPoint);
    void DragEnded();
    bool IsHoverNavigating() const { return IsHoverTimerRunning(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

    // NavigationHelper
    void DragLeave() override;
    void DragOver(const QPoint &point) override;
    void TimerTick() override;
    void ZoneEntered() override;
    void ZoneLeft() override;

private:
    CDailyPlanView &m_owner;
};
