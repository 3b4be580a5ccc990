#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running program per user. The first start listens on a local socket in a folder only the
// user can reach; a later start connects, which asks the first to come to the front, hands over
// the file it was given (a message of kind 152 carrying the path as UTF-16 with its terminating
// zero), and ends.
//
// Message layout: kind (32-bit), data size in bytes (32-bit), data; both numbers little-endian.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kOpenFileKind = 152;
    // Longer data is not a path; the connection is dropped.
    static constexpr quint32 kMaxDataSize = 64 * 1024;

    // The socket name of this user's running program on this desktop: the display (or, without
    // one, the login session) is part of it, so a start on a second X session or a remote display
    // never hands its file to a window the person cannot see.
    static QString DefaultServerName();
    // The part of the name that tells desktops apart: "wayland-0", "x11-_1" (":1" and ":1.0" are
    // one server), "session-c2", or empty outside any desktop.
    static QString DesktopKey();

    explicit SingleInstance(const QString &serverName = DefaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when a running program answered; it has been activated and given path (when not empty).
    bool ForwardToRunning(const QString &path, int timeoutMs = 2000);
    // Starts answering later starts; false when the name cannot be taken.
    bool Listen();
    bool IsListening() const;
    const QString &ServerName() const { return m_serverName; }

    static QByteArray EncodeMessage(quint32 kind, const QString &path);
    enum class Decode { Incomplete, Message, Invalid };
    // Takes one message from the front of buffer when it is complete.
    static Decode DecodeMessage(QByteArray &buffer, quint32 &kind, QString &path);

Q_SIGNALS:
    // A later start wants the running window in front.
    void activationRequested();
    // A later start was given this file.
    void fileReceived(const QString &path);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};
