#pragma once

// Where a test program keeps its settings and documents: a throw-away folder of its own, named
// before the first QSettings or QStandardPaths use so that nothing of the user's is read or changed.

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestHome {

// The folder as a whole home: documents under it (HOME), settings in its "config", application
// data (the diagnostic log's fallback among them) in its "data".
inline void UseAsHome(const QTemporaryDir &home)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
}

// Settings and documents straight in the folder, with QStandardPaths in test mode.
inline void UseAsConfigAndHome(const QTemporaryDir &home)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace TestHome
