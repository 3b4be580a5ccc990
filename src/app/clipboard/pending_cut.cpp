/*
 * Holds one process-wide cut as a task list and the clipboard text given with it; either both are
 * filled or both are empty.
 */
#include "app/clipboard/pending_cut.h"

namespace {

QList<int> g_tasks;
QString g_text;

} // namespace

namespace PendingCut {

void Set(const QList<int> &taskIds, const QString &clipboardText)
{
    g_tasks = clipboardText.isEmpty() ? QList<int>() : taskIds;
    g_text = g_tasks.isEmpty() ? QString() : clipboardText;
}

void Clear()
{
    g_tasks.clear();
    g_text.clear();
}

const QList<int> &Tasks()
{
    return g_tasks;
}

QList<int> Take(const QString &clipboardText)
{
    if (g_tasks.isEmpty() || clipboardText != g_text)
        return {};
    // Copied before Clear() empties the list, so the caller still gets the IDs.
    const QList<int> tasks = g_tasks;
    Clear();
    return tasks;
}

} // namespace PendingCut
