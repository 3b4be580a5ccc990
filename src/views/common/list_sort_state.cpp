/*
 * Keeps a list's sort column and direction in step with the stored options, reading both on load
 * and writing both on an accepted click.
 */
#include "views/common/list_sort_state.h"

#include "foundation/options_settings.h"

#include <QtGlobal>

void ListSortState::Load(int list, int columnCount)
{
    // With 6 columns a stored 9 becomes 5 and a stored -1 becomes 0; columnCount must be at least
    // 1 for the bounds to hold.
    column = qBound(0, OptionsSettings::GetSortField(list), columnCount - 1);
    ascending = OptionsSettings::GetSortDirection(list) != 0;
}

bool ListSortState::Click(int list, int columnCount, int clickedColumn)
{
    if (clickedColumn < 0 || clickedColumn >= columnCount)
        return false;
    if (clickedColumn == column)
        ascending = !ascending;
    else
        column = clickedColumn;
    OptionsSettings::SetSortField(list, column);
    OptionsSettings::SetSortDirection(list, ascending ? 1 : 0);
    return true;
}
