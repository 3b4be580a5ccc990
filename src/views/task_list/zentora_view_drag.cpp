// Dragging tasks out of the list, and plan entries dropped onto it (which unschedules them).
#include "views/task_list/zentora_view.h"

#include "app/clipboard/drag_block.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

QMimeData *CZentoraView::SelectionDragData() const
{
    // The IDs are the selection cached at the last selection change, already in list order.
    return DragBlock::MakeMimeData(DragBlock::Tasks, SelectedTaskIds());
}

bool CZentoraView::CanAcceptDrop(const QMimeData *data) const
{
    int kind = 0;
    QList<int> ids;
    // Tasks dropped back onto the list they came from are refused.
    return DragBlock::ReadDrop(data, kind, ids) && kind == DragBlock::PlanEntries && !ids.isEmpty();
}

bool CZentoraView::DropData(const QMimeData *data)
{
    int kind = 0;
    QList<int> ids;
    // The payload is read again here because CanAcceptDrop keeps nothing from its own reading. A
    // refusal returns before any entry is deleted, and dropEvent then ignores the event.
    if (!DragBlock::ReadDrop(data, kind, ids) || kind != DragBlock::PlanEntries || ids.isEmpty())
        return false;
    for (int id : ids)
        m_doc.Edits().DeleteEntry(id);
    // One notification after the loop covers all the deleted entries, so the views are not
    // refreshed once per entry.
    m_doc.Notify(nullptr, Hint::Refresh);
    return true;
}

void CZentoraView::startDrag(Qt::DropActions)
{
    if (SelectedTaskIds().isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(SelectionDragData());
    // exec() returns only when the drag has ended, so the flag is set during the whole drag,
    // including a drop handled by this program.
    DragBlock::SetInternalDragRunning(true);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    DragBlock::SetInternalDragRunning(false);
}

namespace {
template <typename Event> void ChooseEffect(Event *event)
{
    // Ctrl selects copy, otherwise move. accept() keeps this choice, where acceptProposedAction()
    // would put the proposed action back. DropData deletes the entries with either.
    event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}
} // namespace

void CZentoraView::dragEnterEvent(QDragEnterEvent *event)
{
    if (CanAcceptDrop(event->mimeData()))
        ChooseEffect(event);
    else
        event->ignore();
}

void CZentoraView::dragMoveEvent(QDragMoveEvent *event)
{
    if (CanAcceptDrop(event->mimeData()))
        ChooseEffect(event);
    else
        event->ignore();
}

void CZentoraView::dropEvent(QDropEvent *event)
{
    if (DropData(event->mimeData()))
        ChooseEffect(event);
    else
        event->ignore();
}
