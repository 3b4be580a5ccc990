#pragma once

// Checks that what a command names exists before the command changes anything, so that a missing
// target ends the run with exit status 1 and its name instead of a quiet no-op. The store's own
// lookups raise with the same messages.

#include <QString>

class DataManager;

namespace CliTargets {

void RequireTask(DataManager &plan, int id);
void RequireCategory(DataManager &plan, int id); // 0, the top level, always exists
void RequireEntry(DataManager &plan, int id);

// A category named by its ID, its name ("Customer A") or its path from the top or from any
// category ("Work/Customer A", also with '\\'). An exact name wins over a path, an exact spelling
// over one in other case. Raises ZenError when nothing fits and CliUsageError naming the
// candidates' paths when the text fits several.
int ResolveCategory(DataManager &plan, const QString &text, const QString &what);

} // namespace CliTargets
