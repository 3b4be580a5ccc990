// Dragging a category out of the tree, and tasks or a category dropped onto an item (which moves
// them there), with the edge bands that scroll the tree and the resting timer that opens an item.
#include "views/categories/categories_tree.h"

#include "app/clipboard/drag_block.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

QMimeData *CategoriesTree::DragData(const QModelIndex &index) const
{
    if (!index.isValid() || m_model->IsRoot(index))
        return nullptr;
    return DragBlock::MakeMimeData(DragBlock::Categories, {m_model->CategoryIdAt(index)});
}

bool CategoriesTree::CanAcceptDrop(const QMimeData *data, const QModelIndex &target) const
{
    int kind = 0;
    QList<int> ids;
    if (!target.isValid() || !DragBlock::ReadDrop(data, kind, ids) || ids.isEmpty())
        return false;
    if (kind == DragBlock::Tasks)
        return true;
    if (kind != DragBlock::Categories || ids.size() != 1)
        return false;
    // A category cannot go into its own branch (onto itself or one of its subcategories).
    return !m_model->IsInBranch(m_model->CategoryIdAt(target), ids.first());
}

bool CategoriesTree::DropData(const QMimeData *data, const QModelIndex &target)
{
    if (!CanAcceptDrop(data, target))
        return false;
    int kind = 0;
    QList<int> ids;
    DragBlock::ReadDrop(data, kind, ids);
    const int targetId = m_model->CategoryIdAt(target);
    ForgetCompletion();
    if (kind == DragBlock::Tasks)
        m_doc.Edits().MoveTasks(ids, targetId);
    else if (!m_doc.Edits().MoveCategory(ids.first(), targetId))
        return false;
    m_doc.Notify(nullptr, Hint::DataChanged);
    return true;
}

void CategoriesTree::startDrag(Qt::DropActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || m_model->IsRoot(index))
        return;
    // Posted, so the press that started it has been handled before the drag's own loop runs.
    const QPointer<CategoriesTree> self(this);
    const QPersistentModelIndex dragged(index);
    QTimer::singleShot(0, this, [self, dragged] {
        if (self && dragged.isValid())
            self->StartDragOf(dragged);
    });
}

void CategoriesTree::StartDragOf(const QModelIndex &index)
{
    QMimeData *data = DragData(index);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    DragBlock::SetInternalDragRunning(true);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    DragBlock::SetInternalDragRunning(false);
}

void CategoriesTree::SetDropHighlight(const QModelIndex &index)
{
    if (QModelIndex(m_dropHighlight) == index)
        return;
    const QModelIndex old = m_dropHighlight;
    m_dropHighlight = index;
    if (old.isValid())
        viewport()->update(visualRect(old));
    if (index.isValid())
        viewport()->update(visualRect(index));
    // Resting over another item starts the wait for it to open from the beginning.
    m_expandTimer.stop();
    if (index.isValid())
        m_expandTimer.start(ExpandInterval, this);
}

namespace {
template <typename Event> void ChooseEffect(Event *event)
{
    // Always a move, even when Ctrl shows the copy cursor.
    event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}
} // namespace

void CategoriesTree::dragEnterEvent(QDragEnterEvent *event)
{
    int kind = 0;
    QList<int> ids;
    if (DragBlock::ReadDrop(event->mimeData(), kind, ids) &&
        (kind == DragBlock::Tasks || kind == DragBlock::Categories)) {
        // Entering is allowed wherever it happens (an ignored enter would end the drag for the
        // tree); each position then says whether a drop there is.
        dragMoveEvent(event);
        event->accept();
    } else {
        event->ignore();
    }
}

void CategoriesTree::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint point = event->position().toPoint();
    const bool inBand = Track(viewport()->rect(), point);
    DragOver(point);
    // In a band the tree scrolls; the resting timer only runs outside them.
    if (inBand)
        m_expandTimer.stop();
    else if (!m_expandTimer.isActive() && m_dropHighlight.isValid())
        m_expandTimer.start(ExpandInterval, this);
    if (CanAcceptDrop(event->mimeData(), indexAt(point)))
        ChooseEffect(event);
    else
        event->ignore(); // without a rectangle: every move still reaches the edge bands
}

void CategoriesTree::dragLeaveEvent(QDragLeaveEvent *)
{
    DragLeave();
}

void CategoriesTree::dropEvent(QDropEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    DragLeave();
    if (DropData(event->mimeData(), target))
        ChooseEffect(event);
    else
        event->ignore();
}

void CategoriesTree::timerEvent(QTimerEvent *event)
{
    if (OnHoverTimerEvent(event->timerId()))
        return;
    if (event->timerId() == m_expandTimer.timerId()) {
        // Repeats: an item that opened shows its children, and resting longer opens nothing more.
        if (m_dropHighlight.isValid() && m_model->hasChildren(m_dropHighlight))
            expand(m_dropHighlight);
        return;
    }
    QTreeView::timerEvent(event);
}

void CategoriesTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The drop target is shown the way a selected item is.
    if (m_dropHighlight.isValid() && index == QModelIndex(m_dropHighlight)) {
        QStyleOptionViewItem highlighted(option);
        highlighted.state |= QStyle::State_Selected;
        QTreeView::drawRow(painter, highlighted, index);
        return;
    }
    QTreeView::drawRow(painter, option, index);
}

// ---- NavigationHelper ----

void CategoriesTree::DragLeave()
{
    SetDropHighlight(QModelIndex());
    m_expandTimer.stop();
    ZoneLeft();
    KillHoverTimer();
}

void CategoriesTree::DragOver(const QPoint &point)
{
    SetDropHighlight(indexAt(point));
}

void CategoriesTree::TimerTick()
{
    switch (TimerZone()) {
    case LeftZone:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case RightZone:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case TopZone:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case BottomZone:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        break;
    }
    ZoneEntered();
}

void CategoriesTree::ZoneEntered()
{
    StartHoverTimer(this);
}

void CategoriesTree::ZoneLeft()
{
    KillHoverTimer();
    SetTimerZone(NoZone);
}
