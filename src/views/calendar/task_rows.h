#pragma once

#include "model/task.h"

#include <QList>

// What the deadlines calendar needs of the task list: its tasks in row order (row 1 is the first
// row as the list is currently sorted) and a way to make one row its only selection. The task list
// implements it and hands itself to CCalendarView::SetTaskRows; it reports its highlighted row back
// through CCalendarView::HighlightItem.
class ITaskRows
{
public:
    virtual ~ITaskRows() = default;
    virtual QList<Task> TaskRows() const = 0;
    // 1-based; 0 clears the selection.
    virtual void SelectOnlyRow(int row) = 0;
};
