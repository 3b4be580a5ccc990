/*
 * Keeps a destination tied to its send type and gives the texts that show both. Only a file share
 * yields a folder, and the display text is built from that folder.
 */
#include "exchange/connection_settings.h"

void ConnectionSettings::SetSendType(int type)
{
    // Setting the same type again keeps the destination; going from 0 to 1 and back leaves it
    // empty.
    if (type != m_sendType)
        m_destination.clear();
    m_sendType = type;
}

QString ConnectionSettings::SchemePrefix(int type)
{
    switch (type) {
    case FileShare:
        return QStringLiteral("File:");
    case Ftp:
        return QStringLiteral("ftp:");
    case Http:
        return QStringLiteral("http:");
    case Email:
        return QStringLiteral("mailto:");
    default:
        return QString();
    }
}

QString ConnectionSettings::SendTypeName(int type)
{
    switch (type) {
    case FileShare:
        return QStringLiteral("File share");
    case Ftp:
        return QStringLiteral("FTP");
    case Http:
        return QStringLiteral("HTTP");
    case Email:
        return QStringLiteral("Email");
    default:
        return QString();
    }
}

QString ConnectionSettings::DestinationFolder() const
{
    return m_sendType == FileShare ? m_destination : QString();
}

QString ConnectionSettings::DestinationDisplay() const
{
    // Other types show nothing even with a stored destination; a file share on /srv/out shows
    // "File:/srv/out".
    const QString folder = DestinationFolder();
    return folder.isEmpty() ? QString() : SchemePrefix(m_sendType) + folder;
}
