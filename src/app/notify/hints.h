#pragma once

// The fixed meanings of the notification hints. A positive hint is a category ID to select.
namespace Hint {
constexpr int DataChanged = 0;
constexpr int Refresh = -1;
constexpr int SearchHit = -3;
constexpr int PlanEntryLocated = -4;
constexpr int TaskListRebuilt = -5;
constexpr int CategorySelectionChanged = -7;
constexpr int MoodsChanged = -9;
constexpr int PlanLoaded = -10;
constexpr int StoreViewState = -11;
} // namespace Hint
