#include "app/startup/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

namespace {
constexpr int kHeaderSize = 8;
const char *const kBufferProperty = "zentoraBuffer";
} // namespace

QString SingleInstance::DesktopKey()
{
    // Only letters, digits, "-" and "_" go into a socket's file name.
    auto safe = [](QString text) {
        for (QChar &c : text) {
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
                c = u'_';
        }
        return text;
    };
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland-") + safe(QFileInfo(wayland).fileName());
    QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        // The screen number names a screen of the same server, not another desktop.
        const qsizetype colon = display.lastIndexOf(u':');
        const qsizetype dot = display.indexOf(u'.', colon < 0 ? 0 : colon);
        if (dot > colon && colon >= 0)
            display.truncate(dot);
        return QStringLiteral("x11-") + safe(display);
    }
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (!session.isEmpty())
        return QStringLiteral("session-") + safe(session);
    return QString();
}

QString SingleInstance::DefaultServerName()
{
    QString name = QStringLiteral("ZentoraMainWndClass");
    const QString desktop = DesktopKey();
    if (!desktop.isEmpty())
        name += u'-' + desktop;
    // The runtime folder belongs to the user alone; the temporary folder is shared, so the name
    // there carries the user's ID and the socket is made user-only when it is created.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral("-%1").arg(uint(::getuid())));
}

SingleInstance::SingleInstance(const QString &serverName, QObject *parent) : QObject(parent), m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QByteArray SingleInstance::EncodeMessage(quint32 kind, const QString &path)
{
    QByteArray data;
    if (!path.isNull()) {
        const QString withZero = path + QChar(u'\0');
        data.resize(withZero.size() * 2);
        for (qsizetype i = 0; i < withZero.size(); ++i)
            qToLittleEndian<quint16>(withZero[i].unicode(), data.data() + i * 2);
    }
    QByteArray message(kHeaderSize, Qt::Uninitialized);
    qToLittleEndian<quint32>(kind, message.data());
    qToLittleEndian<quint32>(quint32(data.size()), message.data() + 4);
    return message + data;
}

SingleInstance::Decode SingleInstance::DecodeMessage(QByteArray &buffer, quint32 &kind, QString &path)
{
    if (buffer.size() < kHeaderSize)
        return Decode::Incomplete;
    kind = qFromLittleEndian<quint32>(buffer.constData());
    const quint32 size = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (size > kMaxDataSize || size % 2 != 0)
        return Decode::Invalid;
    if (buffer.size() < kHeaderSize + qsizetype(size))
        return Decode::Incomplete;
    path.clear();
    if (size > 0) {
        const qsizetype units = size / 2;
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(buffer.constData() + kHeaderSize + i * 2));
        // The sender counts the terminating zero in; text without it was not written by us.
        if (!text.endsWith(QChar(u'\0')))
            return Decode::Invalid;
        text.chop(1);
        path = text;
    }
    buffer.remove(0, kHeaderSize + size);
    return Decode::Message;
}

bool SingleInstance::ForwardToRunning(const QString &path, int timeoutMs)
{
    // Only a socket of this user is a running program of this user; one that someone else put in
    // a shared folder under our name is not told which file we open.
    const QFileInfo socketFile(m_serverName);
    if (socketFile.isAbsolute() && socketFile.exists() && socketFile.ownerId() != uint(::getuid()))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!path.isEmpty()) {
        socket.write(EncodeMessage(kOpenFileKind, path));
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) {
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::Listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    if (m_server->listen(m_serverName))
        return true;
    // Nobody answered ForwardToRunning, so a socket file left by a program that died is in the way.
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName);
}

bool SingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        Q_EMIT activationRequested();
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    for (;;) {
        quint32 kind = 0;
        QString path;
        const Decode result = DecodeMessage(buffer, kind, path);
        if (result == Decode::Incomplete)
            break;
        if (result == Decode::Invalid) {
            socket->abort();
            return;
        }
        // Other kinds are not ours to act on.
        if (kind == kOpenFileKind && !path.isEmpty())
            Q_EMIT fileReceived(path);
    }
    socket->setProperty(kBufferProperty, buffer);
}
