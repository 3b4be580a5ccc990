#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// The few CalDAV conversations a two-way sync needs (RFC 4791, RFC 6578), each a blocking call
// that runs its own event loop, so the sync can run on a worker thread or in zentora-cli alike.
// Certificates are verified; plain HTTP is taken only for a server on this machine. The password
// is sent in the request's header and never written anywhere. Every failure is a SyncError
// naming what went wrong: the password, the network, or the server's answer.
class CalDavClient
{
public:
    struct Account
    {
        QUrl server; // where discovery starts, or a calendar collection itself
        QString user;
        QString password;
    };

    struct Collection
    {
        QString href; // absolute path on the server, ending in "/"
        QString name;
        bool holdsTasks = false; // VTODO among its supported components (or none listed)
        QString syncToken;       // empty when the server offers no sync-collection
    };

    struct Item
    {
        QString href;
        QString etag;
        QString body; // the iCalendar text; empty where only the ETag was asked for
    };

    struct Changes
    {
        QList<Item> changed; // href and ETag of what is new or changed since the token
        QStringList removed; // hrefs
        QString token;
        bool tokenExpired = false; // the server forgot the token: compare every ETag instead
    };

    explicit CalDavClient(Account account, int timeoutMs = 30000);
    ~CalDavClient();
    CalDavClient(const CalDavClient &) = delete;
    CalDavClient &operator=(const CalDavClient &) = delete;

    // From the account's URL through current-user-principal and calendar-home-set to the calendar
    // collections there; a URL that names a calendar itself gives just that one.
    QList<Collection> Discover();
    Collection Describe(const QString &collectionHref);

    Changes SyncCollection(const QString &collectionHref, const QString &token);
    QHash<QString, QString> Etags(const QString &collectionHref); // href → ETag
    QList<Item> Multiget(const QString &collectionHref, const QStringList &hrefs);

    // Creation never replaces what another client made meanwhile (If-None-Match: *), a change or a
    // deletion only the version it was based on (If-Match): the server refuses with 412 otherwise,
    // raised as SyncError::Kind::Conflict. The new ETag, or empty when the server gave none.
    QString Create(const QString &href, const QString &body);
    QString Update(const QString &href, const QString &body, const QString &etag);
    void Remove(const QString &href, const QString &etag);

    // Many creations at once, several requests in flight (a first sync of a thousand items would
    // otherwise wait for each one in turn). Per item its new ETag, or the failure it met.
    struct Creation
    {
        QString href;
        QString body;
    };
    struct Outcome
    {
        QString etag;
        bool conflict = false; // the href was taken meanwhile
        QString error;         // any other refusal
    };
    QList<Outcome> CreateMany(const QList<Creation> &items);

    // The account's server with this path: what hrefs are resolved against.
    QUrl Resolve(const QString &href) const;

private:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QString etag;
    };
    Reply Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
               const QList<QPair<QByteArray, QByteArray>> &headers);
    Reply Dav(const QByteArray &verb, const QString &href, int depth, const QByteArray &xml);

    Account m_account;
    int m_timeoutMs;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
