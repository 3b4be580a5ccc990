// Entries dragged out of the daily plan, and tasks and entries dropped onto it.
#include "views/daily_plan/daily_plan_view.h"

#include "app/clipboard/drag_block.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "app/notify/navigation_helper.h"
#include "model/data_manager.h"
#include "views/daily_plan/day_list_ctrl.h"

#include <QMimeData>
#include <QScrollBar>

// Null means there is nothing to drag, and the list then starts no drag. Otherwise the caller
// takes over the returned data.
QMimeData *CDailyPlanView::SelectionDragData() const
{
    const QList<int> ids = SelectedEntryIds();
    // The running record of tracked time stays where it is.
    if (ids.isEmpty() || (m_doc.ViewState().IsTracking() && ids.contains(m_doc.ViewState().TrackedEntry())))
        return nullptr;
    return DragBlock::MakeMimeData(DragBlock::PlanEntries, ids);
}

// Looks only at the kind and at whether there are ids, because it is asked again on every move of
// a drag. DropData reads the data anew.
bool CDailyPlanView::CanAcceptDrop(const QMimeData *data) const
{
    int kind = 0;
    QList<int> ids;
    return DragBlock::ReadDrop(data, kind, ids) && !ids.isEmpty() &&
           (kind == DragBlock::Tasks || kind == DragBlock::PlanEntries);
}

bool CDailyPlanView::DropData(const QMimeData *data)
{
    int kind = 0;
    QList<int> ids;
    if (!DragBlock::ReadDrop(data, kind, ids) || ids.isEmpty())
        return false;
    // Dropped tasks take the same path as the Add command. The drop counts as handled even if the
    // user cancels the dialog.
    if (kind == DragBlock::Tasks) {
        if (ids.size() > 1)
            AddMany(ids);
        else
            AddOne(ids.first());
        return true;
    }
    if (kind != DragBlock::PlanEntries)
        return false;
    // The current entry is the row last under the pointer, as CDayListCtrl::DragOver selects it
    // during the drag.
    m_doc.Edits().MoveEntries(ids, ShownDay(), CurrentEntryId());
    m_doc.Notify(this, Hint::Refresh);
    Refresh();
    return true;
}

// Does one step for each timer tick: a day to the side, or a scroll step, which the scroll bar
// keeps within its range.
void CDailyPlanView::OnHoverTick(int zone)
{
    QScrollBar *bar = m_list->verticalScrollBar();
    switch (zone) {
    case NavigationHelper::LeftZone:
        StepDay(-1);
        break;
    case NavigationHelper::RightZone:
        StepDay(1);
        break;
    case NavigationHelper::TopZone:
        bar->setValue(bar->value() - bar->singleStep());
        break;
    case NavigationHelper::BottomZone:
        bar->setValue(bar->value() + bar->singleStep());
        break;
    default:
        break;
    }
}
