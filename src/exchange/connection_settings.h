#pragma once

#include <QString>

// Where an automated report is delivered: a send type and a destination. Only "File share" has a
// destination (a folder); the other types are kept and shown but never sent.
class ConnectionSettings
{
public:
    enum SendType { FileShare = 0, Ftp = 1, Http = 2, Email = 3 };

    ConnectionSettings() = default;
    virtual ~ConnectionSettings() = default;
    ConnectionSettings(const ConnectionSettings &) = default;
    ConnectionSettings &operator=(const ConnectionSettings &) = default;

    const QString &Destination() const { return m_destination; }
    void SetDestination(const QString &destination) { m_destination = destination; }
    int GetSendType() const { return m_sendType; }
    // Changing the type clears the destination: a folder means nothing to another type.
    void SetSendType(int type);

    // "File:", "ftp:", "http:", "mailto:"; empty for other values.
    static QString SchemePrefix(int type);
    // The entry of the "Send via" list; empty for other values.
    static QString SendTypeName(int type);
    // The destination folder for "File share", else empty.
    QString DestinationFolder() const;
    // The scheme prefix and the folder, or empty when there is no folder.
    QString DestinationDisplay() const;

    // Both fields as a stored definition has them (no clearing of the destination).
    void SetStored(const QString &destination, int type)
    {
        m_destination = destination;
        m_sendType = type;
    }

private:
    QString m_destination;
    qint32 m_sendType = FileShare;
};
