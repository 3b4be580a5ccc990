#pragma once

#include "model/task.h"

#include <QList>

// What the views share through the document and nothing else: where the user is in the plan and how
// the task list is filtered. None of it is kept in the plan file.
struct DocViewState
{
    int currentCategory = 0;           // 0: no category selected in the tree
    int statusFilter = 0;              // index of the frame's status filter list
    int deadlineFilter = 0;            // index of the frame's date filter list
    bool transparentCategories = true; // the task list also shows tasks of subcategories
    bool lowPriorityShown = true;      // shown at every start, whatever was chosen last time
    int taskCount = 0;                 // status-bar summary of the current category under the filters
    int taskHours = 0;
    QList<Task> taskSelection; // written by the task list, in its order
    int currentMood = 0;       // mood added or selected last in the moods list

    // Time tracking.
    bool tracking = false;
    int trackedEntry = 0;
    int selectedEntry = 0; // current entry of the daily plan list
};
