#pragma once

// How a file is merged into the plan (DataManager::Import) and what the merge did.
struct PlanImportOptions
{
    bool withEntries = false;
    // A file of another program carries each task's own state: its completion stays with or
    // without the entries. The plan's own XML without its entries comes in as new work.
    bool keepStatus = false;
};

struct PlanImportResult
{
    int tasks = 0; // added
    int categories = 0;
    int entries = 0;
    int recurrences = 0;
    int updatedTasks = 0; // matched by UID and changed in place
    int updatedCategories = 0;
    int replacedEntries = 0; // entries of an earlier import of the same items, replaced
    int overlapping = 0;     // imported entries that share time with another entry of their day
};
