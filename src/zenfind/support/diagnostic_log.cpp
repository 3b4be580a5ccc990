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
    // A log is state of the program, not a document of the user's: it goes to the XDG state folder
    // ($XDG_STATE_HOME, else ~/.local/state), never into Documents.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        state = home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".local/state"));
    }
    if (state.isEmpty()) {
        state = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (state.isEmpty())
            return QString();
    }
    const QString own = QDir(state).filePath(QStringLiteral("Zentora"));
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
