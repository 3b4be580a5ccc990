#pragma once

// How many items of each kind a plan holds: what a check of a plan file reports.
struct PlanCounts
{
    int categories = 0;  // every CATEGORY of the tree
    int tasks = 0;       // every TASK
    int days = 0;        // the days of the daily plan (not those of recorded moods)
    int entries = 0;     // every PLANENTRY
    int moods = 0;       // the moods to choose from
    int moodStates = 0;  // the recorded moods
    int recurrences = 0; // every RECURRENCE
    int holidays = 0;    // every HOLIDAY mark
};
