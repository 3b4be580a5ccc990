#include "app/clipboard/zen_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard *Clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

QString ClipboardMimeType()
{
    return QStringLiteral("application/x-zentora");
}

void PutClipboardText(const QString &text)
{
    QClipboard *clipboard = Clipboard();
    if (!clipboard)
        return;
    // UTF-16 little-endian with the terminating zero unit, the block layout readers of this format
    // have always expected.
    QByteArray block(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    block.append(2, '\0');
    auto *data = new QMimeData;
    data->setData(ClipboardMimeType(), block);
    clipboard->setMimeData(data); // the clipboard owns the data and drops what it held
}

bool HasClipboardText()
{
    QClipboard *clipboard = Clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(ClipboardMimeType());
}

QString GetClipboardText()
{
    QClipboard *clipboard = Clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(ClipboardMimeType()))
        return QString();
    const QByteArray block = data->data(ClipboardMimeType());
    const qsizetype units = block.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const auto lo = static_cast<unsigned char>(block[2 * i]);
        const auto hi = static_cast<unsigned char>(block[2 * i + 1]);
        text[i] = QChar(char16_t(lo | (hi << 8)));
    }
    // Stop at the terminating zero (and anything a careless writer left after it).
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    return text;
}
