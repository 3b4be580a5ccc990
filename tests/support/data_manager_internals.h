#pragma once

// The plan store with its element-level operations in reach, for the model's own tests: they look
// at the elements behind the records where a record cannot show what went wrong.

#include "model/data_manager.h"

class DataManagerInternals : public DataManager
{
public:
    using DataManager::DataManager;

    using DataManager::FindCategoryNode;
    using DataManager::FindDayNode;
    using DataManager::FindEntryNode;
    using DataManager::FindRecurrenceNode;
    using DataManager::FindTaskNode;
    using DataManager::FindTaskNodes;
    using DataManager::GetEntryDate;
    using DataManager::GetOrCreateDayNode;
    using DataManager::GetTaskEntries;
    using DataManager::ReadCategory;
    using DataManager::ReadRecurrence;
    using DataManager::ReadTask;
    using DataManager::ReopenCategoryNodes;
    using DataManager::WriteCategory;
    using DataManager::WriteTask;
};
