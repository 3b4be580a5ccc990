#pragma once

// A real CalDAV server for the sync's tests: Radicale or Xandikos from the system's packages,
// started on a free port of this machine with a store in a temporary folder, and stopped with the
// test. Radicale checks a password (user "alice", password "secret"); Xandikos takes anyone.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class DavServer
{
public:
    enum class Kind { Radicale, Xandikos };

    static QString Program(Kind kind)
    {
        return QStandardPaths::findExecutable(kind == Kind::Radicale ? QStringLiteral("radicale")
                                                                     : QStringLiteral("xandikos"));
    }

    explicit DavServer(Kind kind) : m_kind(kind) {}
    ~DavServer() { Stop(); }

    // False (with the reason in error()) when the server cannot be started here.
    bool Start()
    {
        if (!m_dir.isValid())
            return Fail(QStringLiteral("no temporary folder"));
        const QString program = Program(m_kind);
        if (program.isEmpty())
            return Fail(QStringLiteral("the server program is not installed"));
        if (m_port == 0)
            m_port = FreePort();
        QStringList args;
        if (m_kind == Kind::Radicale) {
            QFile users(m_dir.filePath(QStringLiteral("users")));
            if (!users.open(QIODevice::WriteOnly) || users.write("alice:secret\n") < 0)
                return Fail(QStringLiteral("cannot write the user file"));
            users.close();
            args = {QStringLiteral("--server-hosts"),
                    QStringLiteral("localhost:%1").arg(m_port),
                    QStringLiteral("--storage-filesystem-folder"),
                    m_dir.filePath(QStringLiteral("store")),
                    QStringLiteral("--auth-type"),
                    QStringLiteral("htpasswd"),
                    QStringLiteral("--auth-htpasswd-filename"),
                    users.fileName(),
                    QStringLiteral("--auth-htpasswd-encryption"),
                    QStringLiteral("plain"),
                    QStringLiteral("--logging-level"),
                    QStringLiteral("warning")};
        } else {
            args = {QStringLiteral("-d"),
                    m_dir.filePath(QStringLiteral("store")),
                    QStringLiteral("-l"),
                    QStringLiteral("localhost"),
                    QStringLiteral("-p"),
                    QString::number(m_port),
                    QStringLiteral("--current-user-principal"),
                    QStringLiteral("/alice/"),
                    QStringLiteral("--defaults")};
        }
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(program, args);
        if (!m_process->waitForStarted(10000))
            return Fail(QStringLiteral("did not start"));
        // Up when the port answers.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (probe.waitForConnected(200))
                return true;
            if (m_process->state() != QProcess::Running)
                return Fail(QString::fromUtf8(m_process->readAll()));
            QThread::msleep(100);
        }
        return Fail(QStringLiteral("did not answer on port %1").arg(m_port));
    }

    // Killed as a crash would end it; Start() again brings it back on the same port and store.
    void Stop()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
    }

    QString BaseUrl() const { return QStringLiteral("http://localhost:%1").arg(m_port); }
    // Where the tests keep their calendar: made by the test with MKCALENDAR on Radicale, made by
    // --defaults on Xandikos.
    QString CalendarPath() const
    {
        return m_kind == Kind::Radicale ? QStringLiteral("/alice/tasks/") : QStringLiteral("/alice/calendars/tasks/");
    }
    QString error() const { return m_error; }

    // What another client does: a plain request with the server's own verbs, as alice. The status.
    int Request(const QByteArray &verb, const QString &path, const QByteArray &body = QByteArray()) const
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(BaseUrl() + path));
        request.setRawHeader("Authorization", "Basic " + QByteArray("alice:secret").toBase64());
        if (!body.isEmpty())
            request.setRawHeader("Content-Type", body.startsWith("BEGIN:") ? "text/calendar" : "application/xml");
        QNetworkReply *reply = network.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }
    Kind kind() const { return m_kind; }

private:
    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    bool Fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    Kind m_kind;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};
