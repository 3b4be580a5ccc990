#pragma once

#include <QList>
#include <QString>

// The tasks of the last Cut, until they are pasted. Cut and Paste in the same plan are a move (the
// tasks keep their ID, status and plan entries), wherever the paste is given: in the task list or
// on a category of the tree. Pasting the same text in another plan, or after another copy, is an
// ordinary paste. A new or opened plan forgets the cut.
namespace PendingCut {

void Set(const QList<int> &taskIds, const QString &clipboardText);
void Clear();
// The cut tasks, while the cut is pending.
const QList<int> &Tasks();
// When the clipboard still holds the cut's text: its tasks, and the cut is over; otherwise none.
QList<int> Take(const QString &clipboardText);

} // namespace PendingCut
