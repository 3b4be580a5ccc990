#pragma once

// The sort column and direction of one list, kept in the options as "SortField<list>" and
// "SortDirection<list>" (list 0 the task list, 1 the daily plan).
struct ListSortState
{
    int column = 0;
    bool ascending = true;

    int Direction() const { return ascending ? 1 : -1; }
    // Reads the stored state; a column outside the list's columns is taken as the nearest one.
    void Load(int list, int columnCount);
    // A click on a header: the same column turns the direction round, another column keeps it.
    // The new state is stored at once. False (and nothing changes) for a column the list lacks.
    bool Click(int list, int columnCount, int clickedColumn);
};
