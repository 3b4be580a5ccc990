#pragma once

#include <QByteArray>
#include <QList>

class QMimeData;

// What a drag inside the program carries, in the program's private format: a 32-bit kind, a 32-bit
// count, then that many 32-bit IDs, little-endian. Drop targets accept only drags that this
// program started and that are still running (the internal-drag flag), so data of the same format
// from another running copy of the program is refused.
namespace DragBlock {

enum Kind { Categories = 0, Tasks = 1, PlanEntries = 2 };

QByteArray Encode(int kind, const QList<int> &ids);
// False for a block that is too short or whose count does not match its length.
bool Decode(const QByteArray &block, int &kind, QList<int> &ids);

// The block in the private format; the caller (or the drag) owns the data.
QMimeData *MakeMimeData(int kind, const QList<int> &ids);
// The block of a drop, when it is one of ours and a drag of this program is running.
bool ReadDrop(const QMimeData *data, int &kind, QList<int> &ids);

// The process-wide flag, raised for the length of a drag that a view of this program started.
bool IsInternalDragRunning();
void SetInternalDragRunning(bool running);

} // namespace DragBlock
