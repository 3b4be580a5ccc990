/*
 * Packs a kind and a list of IDs into a block of little-endian 32-bit values, carries it as mime
 * data, and unpacks it on a drop only while the internal-drag flag is set.
 */
#include "app/clipboard/drag_block.h"

#include "app/clipboard/zen_clipboard.h"

#include <QMimeData>
#include <QtEndian>

namespace {
bool g_internalDrag = false;

void Append(QByteArray &block, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    block.append(bytes, 4);
}
} // namespace

namespace DragBlock {

// Two IDs give 16 bytes: the kind, the count 2, then the IDs.
QByteArray Encode(int kind, const QList<int> &ids)
{
    QByteArray block;
    block.reserve(8 + 4 * ids.size());
    Append(block, kind);
    Append(block, qint32(ids.size()));
    for (int id : ids)
        Append(block, id);
    return block;
}

// On failure `ids` is left empty, but `kind` may already be overwritten.
bool Decode(const QByteArray &block, int &kind, QList<int> &ids)
{
    ids.clear();
    if (block.size() < 8)
        return false;
    kind = qFromLittleEndian<qint32>(block.constData());
    const qint32 count = qFromLittleEndian<qint32>(block.constData() + 4);
    // Checked before the count is used to reserve or read: a count of 3 needs 20 bytes. Extra
    // bytes at the end are ignored.
    if (count < 0 || block.size() < 8 + qsizetype(count) * 4)
        return false;
    ids.reserve(count);
    for (qint32 i = 0; i < count; ++i)
        ids.append(qFromLittleEndian<qint32>(block.constData() + 8 + 4 * i));
    return true;
}

// The object has no parent, so the caller must pass on its ownership or delete it.
QMimeData *MakeMimeData(int kind, const QList<int> &ids)
{
    auto *data = new QMimeData;
    data->setData(ClipboardMimeType(), Encode(kind, ids));
    return data;
}

bool ReadDrop(const QMimeData *data, int &kind, QList<int> &ids)
{
    if (!g_internalDrag || !data || !data->hasFormat(ClipboardMimeType()))
        return false;
    return Decode(data->data(ClipboardMimeType()), kind, ids);
}

bool IsInternalDragRunning()
{
    return g_internalDrag;
}

// A plain flag, not a count: one false ends it after however many trues.
void SetInternalDragRunning(bool running)
{
    g_internalDrag = running;
}

} // namespace DragBlock
