// The CalDAV conversations against real servers on this machine (Radicale and Xandikos): discovery,
// creation that never overwrites, changes and deletions only of the version they were based on,
// the changes since a sync token, and the failures a person must be told apart.

#include "../support/test_main.h"
#include "dav_server.h"
#include "sync/caldav_client.h"
#include "sync/sync_error.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// Lets the enum travel through the QVariant-based test data; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(DavServer::Kind)

namespace {

// A minimal task with the CRLF line ends iCalendar asks for. The values go in unescaped, so
// callers keep them free of commas, semicolons and line breaks.
QString Todo(const QString &uid, const QString &summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VTODO\r\nUID:%1\r\n"
                          "DTSTAMP:20260310T090000Z\r\nSUMMARY:%2\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary);
}

} // namespace

// Every test function runs once per server row, each time against a new server with an empty
// store, so none depends on what another left behind.
class CalDavClientTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DavServer> m_server;

    // Names only the server's root, so the client has to find the calendar itself. Call it after
    // Start(), which picks the port in the URL.
    CalDavClient::Account Account(const QString &password = QStringLiteral("secret")) const
    {
        return {QUrl(m_server->BaseUrl() + QStringLiteral("/")), QStringLiteral("alice"), password};
    }

    // Plays the other client, bypassing CalDavClient; gives the HTTP status, or 0 when no answer
    // came.
    int Raw(const QByteArray &verb, const QString &path, const QByteArray &body = QByteArray())
    {
        return m_server->Request(verb, path, body);
    }

    // Gives -1 when nothing was thrown, so a call that wrongly succeeds fails the comparison.
    // Exceptions of other types pass through.
    template <typename F> static SyncError::Kind FailureOf(F &&f)
    {
        try {
            f();
        } catch (const SyncError &e) {
            return e.kind();
        }
        return SyncError::Kind(-1);
    }

private Q_SLOTS:
    void initTestCase_data()
    {
        QTest::addColumn<DavServer::Kind>("server");
        QTest::newRow("radicale") << DavServer::Kind::Radicale;
        QTest::newRow("xandikos") << DavServer::Kind::Xandikos;
    }

    void init()
    {
        QFETCH_GLOBAL(DavServer::Kind, server);
        if (DavServer::Program(server).isEmpty())
            QSKIP("this CalDAV server is not installed (Debian: radicale, xandikos)");
        m_server = std::make_unique<DavServer>(server);
        QVERIFY2(m_server->Start(), qPrintable(m_server->error()));
        // 201 means newly created: each test function starts with an empty calendar on either
        // server.
        QCOMPARE(Raw("MKCALENDAR", m_server->CalendarPath()), 201);
    }

    void cleanup() { m_server.reset(); }

    void discoversTheCalendar()
    {
        CalDavClient client(Account());
        const QList<CalDavClient::Collection> calendars = client.Discover();
        // Looked up by path, not position, because a server may list other collections too.
        const auto it = std::find_if(calendars.cbegin(), calendars.cend(), [&](const CalDavClient::Collection &c) {
            return c.href == m_server->CalendarPath();
        });
        QVERIFY2(it != calendars.cend(), "the test calendar is listed");
        QVERIFY(it->holdsTasks);
        QVERIFY(!it->syncToken.isEmpty());
        // A URL that names the calendar itself gives just that one.
        CalDavClient direct(
            {QUrl(m_server->BaseUrl() + m_server->CalendarPath()), QStringLiteral("alice"), QStringLiteral("secret")});
        QCOMPARE(direct.Discover().size(), 1);
    }

    void changesGoOnlyOverTheVersionTheyKnow()
    {
        CalDavClient client(Account());
        const QString calendar = m_server->CalendarPath();
        const QString href = calendar + QStringLiteral("a.ics");
        // Taken while the calendar is still empty, so the sync below has to report everything that
        // happened since.
        const QString token = client.Describe(calendar).syncToken;

        client.Create(href, Todo(QStringLiteral("a"), QStringLiteral("First")));
        QCOMPARE(FailureOf([&] { client.Create(href, Todo(QStringLiteral("a"), QStringLiteral("Again"))); }),
                 SyncError::Kind::Conflict);
        // The version with "First". It is kept on purpose after it goes stale, to be refused once
        // by Update and once by Remove.
        const QString etag = client.Etags(calendar).value(href);
        QVERIFY(!etag.isEmpty());

        // Another client changes it: our stale ETag is refused, the fresh one accepted.
        QCOMPARE(Raw("PUT", href, Todo(QStringLiteral("a"), QStringLiteral("Theirs")).toUtf8()) / 100, 2);
        QCOMPARE(FailureOf([&] { client.Update(href, Todo(QStringLiteral("a"), QStringLiteral("Mine")), etag); }),
                 SyncError::Kind::Conflict);
        // Shows that the refused update left the other client's text in place, and fetches the
        // ETag the next update needs.
        const QList<CalDavClient::Item> items = client.Multiget(calendar, {href});
        QCOMPARE(items.size(), 1);
        QVERIFY(items.first().body.contains(QLatin1String("SUMMARY:Theirs")));
        client.Update(href, Todo(QStringLiteral("a"), QStringLiteral("Mine")), items.first().etag);

        // Since the first token: the item is there; after its deletion it is listed as removed.
        CalDavClient::Changes changes = client.SyncCollection(calendar, token);
        QVERIFY(!changes.tokenExpired);
        // A creation and two changes since the token still make one entry, since a sync reports
        // items and not single writes.
        QCOMPARE(changes.changed.size(), 1);
        QCOMPARE(changes.changed.first().href, href);
        QCOMPARE(FailureOf([&] { client.Remove(href, etag); }), SyncError::Kind::Conflict);
        // Our own update changed the ETag as well, so the current one is asked for just before
        // removing.
        client.Remove(href, client.Etags(calendar).value(href));
        // Goes on from the token of the previous sync, after the last update, so the deletion is
        // the only news.
        changes = client.SyncCollection(calendar, changes.token);
        QCOMPARE(changes.removed, QStringList{href});
        QVERIFY(client.Etags(calendar).isEmpty());
    }

    void failuresSayWhatWentWrong()
    {
        QFETCH_GLOBAL(DavServer::Kind, server);
        // Xandikos takes any password, so only Radicale can refuse this one.
        if (server == DavServer::Kind::Radicale)
            QCOMPARE(FailureOf([&] { CalDavClient(Account(QStringLiteral("wrong"))).Discover(); }),
                     SyncError::Kind::Auth);
        // The constructor itself throws, before any request: plain http is refused for another
        // host, though Account() uses it for localhost.
        QCOMPARE(FailureOf([] {
                     CalDavClient({QUrl(QStringLiteral("http://example.org/dav/")), {}, {}});
                 }),
                 SyncError::Kind::Insecure);
        CalDavClient client(Account());
        // The port number stays in the URL but nobody listens there any more, so the connection
        // fails instead of getting an HTTP error.
        m_server->Stop();
        QCOMPARE(FailureOf([&] { client.Discover(); }), SyncError::Kind::Network);
    }
};

// No window is needed, but the network calls need an application object for their event loops.
ZENTORA_TEST_GUILESS_MAIN(CalDavClientTest)
#include "caldav_client_test.moc"
