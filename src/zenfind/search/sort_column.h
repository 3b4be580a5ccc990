#pragma once

#include "zenfind/search/search_results.h"

// The search's sort code for a column of the task list (0 name, 1 estimation, 2 spent, 3 planned,
// 4 original estimation, 5 priority, 6 deadline, 7 status, 8 category), so that "Find next" walks
// a category's tasks by the key the list is sorted by. Spent and planned hours are computed, not
// stored, so for those columns the search can only order by name (as for name and category).
inline SearchResults::Sort SearchSortForTaskColumn(int column)
{
    switch (column) {
    case 1:
        return SearchResults::SortEstimation;
    case 4:
        return SearchResults::SortOriginalEstimation;
    case 5:
        return SearchResults::SortImportance;
    case 6:
        return SearchResults::SortDeadline;
    case 7:
        return SearchResults::SortStatus;
    default:
        return SearchResults::SortName;
    }
}
