#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole content of a file as stored, empty when it cannot be read: what the tests compare a
// written plan, log or copy with.
inline QByteArray ReadFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
