/*
 * Turns keyboard, mouse and drag events on the day's list into calls on the owning view, and keeps
 * no plan data itself. Keys and double-clicks run the view's commands, and the context menu comes
 * from the view. During a drag each move goes through DragMovedTo, which tracks the edge bands and
 * selects the row under the pointer; a timer then reports to the view for as long as the pointer
 * rests in a band. Leaving, dropping and the end of the list's own drag all go through DragEnded,
 * which stops that timer.
 */
#include "views/daily_plan/day_list_ctrl.h"

#include "app/clipboard/drag_block.h"
#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/notify/observer_registry.h"
#include "views/daily_plan/daily_plan_view.h"
#include "views/daily_plan/day_list_model.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimerEvent>

CDayListCtrl::CDayListCtrl(CDailyPlanView &owner, QWidget *parent) : QTreeView(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("DayList"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setAutoScroll(false); // the edge bands scroll, at their own pace
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void CDayListCtrl::focusInEvent(QFocusEvent *event)
{
    // The view, not this list, is what the registry knows as active, so focus on the list is
    // passed on in its owner's name.
    m_owner.Document().Registry().SetActiveView(&m_owner);
    QTreeView::focusInEvent(event);
}

void CDayListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Keys of the numeric keypad carry KeypadModifier, so both cases are let through. With Shift,
    // Ctrl or Alt held the key goes to the tree view, which keeps its usual ways of extending the
    // selection.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            m_owner.RunCommand(Cmd::DayPrevious);
            return;
        case Qt::Key_Right:
            m_owner.RunCommand(Cmd::DayNext);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_owner.RunCommand(Cmd::Edit);
            return;
        case Qt::Key_Delete:
            m_owner.RunCommand(Cmd::Delete);
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void CDayListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // A double-click on the check box toggles it twice otherwise; the box itself is a single click.
    const QRect box = visualRect(index);
    // The rectangle is that of the whole cell; its first 22 pixels are taken as the check box, and
    // a double-click further right opens the editor.
    if (index.column() == DayListModel::NameColumn && event->position().x() < box.left() + 22) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    m_owner.RunCommand(Cmd::Edit);
}

void CDayListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_owner.CreateContextMenu();
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu opens at the bottom-left corner of the current row.
        const int row = m_owner.Model()->RowOfEntry(m_owner.CurrentEntryId());
        // With no current entry, or one whose row has no visible rectangle, the menu opens at the
        // position the event gave.
        const QRect rect = row >= 0 ? visualRect(m_owner.Model()->index(row, 0)) : QRect();
        if (rect.isValid())
            at = viewport()->mapToGlobal(rect.bottomLeft());
    }
    menu->exec(at);
    // exec returns once the menu has closed, so it can be deleted at once.
    delete menu;
}

// ---- drag and drop ----

void CDayListCtrl::startDrag(Qt::DropActions)
{
    QMimeData *data = m_owner.SelectionDragData();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // exec blocks until the drag is over, so the flag is set for exactly as long as a drag from
    // this list runs.
    DragBlock::SetInternalDragRunning(true);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    DragBlock::SetInternalDragRunning(false);
    // A drag can end outside the list, where no drop event arrives here, so the edge timer is
    // stopped once more.
    DragEnded();
}

namespace {
template <typename Event> void ChooseEffect(Event *event)
{
    // The drop moves in every case; Ctrl only shows the copy cursor.
    event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}
} // namespace

void CDayListCtrl::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_owner.CanAcceptDrop(event->mimeData())) {
        ChooseEffect(event);
        DragMovedTo(event->position().toPoint());
    } else {
        event->ignore();
    }
}

void CDayListCtrl::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_owner.CanAcceptDrop(event->mimeData())) {
        ChooseEffect(event);
        DragMovedTo(event->position().toPoint());
    } else {
        event->ignore();
    }
}

void CDayListCtrl::dragLeaveEvent(QDragLeaveEvent *event)
{
    DragEnded();
    event->accept();
}

void CDayListCtrl::dropEvent(QDropEvent *event)
{
    // Stops the edge timer before the drop is handled. DropData can open a dialog, and a timer
    // still running would go on turning the day behind it.
    DragEnded();
    if (m_owner.DropData(event->mimeData()))
        ChooseEffect(event);
    else
        event->ignore();
}

void CDayListCtrl::DragMovedTo(const QPoint &viewportPoint)
{
    // The rectangle and the point are both in viewport coordinates, so the header is not part of
    // the top band.
    Track(viewport()->rect(), viewportPoint);
    DragOver(viewportPoint);
}

void CDayListCtrl::DragEnded()
{
    DragLeave();
}

// ---- the edge bands ----

void CDayListCtrl::DragLeave()
{
    // Stopping the timer and clearing the zone belong together: the next drag then starts outside
    // all bands and can enter the same one again.
    KillHoverTimer();
    SetTimerZone(NoZone);
}

void CDayListCtrl::DragOver(const QPoint &point)
{
    // The row under the pointer becomes the only selected one, so a drop uses it as the current entry.
    const QModelIndex index = indexAt(point);
    // Over the empty space below the rows the last selection stays, so a drop there still uses
    // that entry.
    if (!index.isValid())
        return;
    const int id = m_owner.Model()->EntryIdAt(index.row());
    // Move events come in quick succession, so a row that is already the only one selected is left
    // alone.
    if (m_owner.SelectedEntryIds() != QList<int>{id})
        m_owner.SelectEntries({id});
}

void CDayListCtrl::ZoneEntered()
{
    // The timer runs on this object, so its ticks arrive in timerEvent below.
    StartHoverTimer(this);
}

void CDayListCtrl::ZoneLeft()
{
    KillHoverTimer();
}

void CDayListCtrl::TimerTick()
{
    m_owner.OnHoverTick(TimerZone());
}

void CDayListCtrl::timerEvent(QTimerEvent *event)
{
    // The base class has timers of its own, so an id that is not the hover timer's must be passed
    // on.
    if (!OnHoverTimerEvent(event->timerId()))
        QTreeView::timerEvent(event);
}
