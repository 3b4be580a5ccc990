#pragma once

// Checks that what a command names exists before the command changes anything, so that a missing
// target ends the run with exit status 1 and its name instead of a quiet no-op. The store's own
// lookups raise with the same messages.

class DataManager;

namespace CliTargets {

void RequireTask(DataManager &plan, int id);
void RequireCategory(DataManager &plan, int id); // 0, the top level, always exists
void RequireEntry(DataManager &plan, int id);

} // namespace CliTargets
