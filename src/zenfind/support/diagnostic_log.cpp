#include "zenfind/support/diagnostic_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// This file is built into the search library too, which carries none of the other folder helpers;
// it finds its folders with QStandardPaths itself.

QString DiagnosticLog::LogPath()
{
    const QString fileName = QStringLiteral("ZentoraLog.txt");
    // The documents folder is looked up, never created: a log is no reason to make one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir(documents).filePath(fileName);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString own = QDir(data).filePath(QStringLiteral("Zentora"));
    QDir().mkpath(own);
    return QDir(own).filePath(fileName);
}

void DiagnosticLog::Log(const QString &message) noexcept
{
    try {
        const QString path = LogPath();
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        // One write per entry: appends from two threads land whole, one after the other.
        QByteArray entry = message.toLocal8Bit();
        entry += "\r\n";
        file.write(entry);
        file.close();
    } catch (...) {
        // Logging must never stop the caller.
    }
}
