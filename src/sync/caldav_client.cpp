/*
 * Talks to a CalDAV server with WebDAV verbs over HTTP and turns the answers into plain structs.
 * The public calls build a body and headers, make the URL with Resolve and go through Send, which
 * blocks in a local event loop and throws for a refused login or a missing answer; CreateMany
 * instead runs one loop over several replies. Dav adds the headers and status check that the
 * PROPFIND queries share, while direct callers of Send judge the remaining status codes
 * themselves. Multi-status answers pass through DavXml::Parse, whose hrefs come back
 * percent-decoded. The account and the network manager are the state the calls share.
 */
#include "sync/caldav_client.h"

#include "sync/dav_multistatus.h"
#include "sync/sync_error.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <functional>

namespace {

const QByteArray kXmlType = "application/xml; charset=utf-8";
// Names UTF-8 because item bodies are sent with toUtf8(); the two have to stay in step.
const QByteArray kCalendarType = "text/calendar; charset=utf-8";

// Decides whether plain http is acceptable, from the text of the URL alone. No name lookup is
// made, so a host name that merely resolves to this machine does not count.
bool IsLocalHost(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// If-Match needs an entity tag in quotes, but a tag read from a getetag property may come without
// them. abc becomes "abc", while "abc" and W/"abc" pass unchanged, so a tag is not quoted twice.
QString Quoted(const QString &etag)
{
    return etag.startsWith(QLatin1Char('"')) || etag.startsWith(QLatin1String("W/"))
               ? etag
               : QLatin1Char('"') + etag + QLatin1Char('"');
}

// Makes the server's answer fit into one line of an error message: at most 300 bytes of the body,
// with line breaks and runs of blanks folded to single spaces.
QString StatusText(int status, const QByteArray &body)
{
    QString text = QStringLiteral("HTTP %1").arg(status);
    const QString detail = QString::fromUtf8(body.left(300)).simplified();
    // A body that starts with an angle bracket is an HTML or XML page, of no use in a message; the
    // status number stands alone then.
    if (!detail.isEmpty() && !detail.startsWith(QLatin1Char('<')))
        text += QStringLiteral(": ") + detail;
    return text;
}

} // namespace

// Refuses an unsuitable address before the first request, because Basic authentication merely
// encodes the password as Base64. http passes for a local host alone and https for any host; a URL
// typed without a scheme has an empty one and fails the second check. The redirect policy follows
// a redirect only to the same scheme, host and port.
CalDavClient::CalDavClient(Account account, int timeoutMs)
    : m_account(std::move(account)), m_timeoutMs(timeoutMs), m_network(std::make_unique<QNetworkAccessManager>())
{
    const QString scheme = m_account.server.scheme().toLower();
    if (scheme == QLatin1String("http") && !IsLocalHost(m_account.server))
        throw SyncError(SyncError::Kind::Insecure,
                        QStringLiteral("%1 is not encrypted; only a server on this computer may be reached over "
                                       "plain http. Use its https address.")
                            .arg(m_account.server.toDisplayString(QUrl::RemoveUserInfo)));
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw SyncError(SyncError::Kind::Insecure,
                        QStringLiteral("%1 is not a web address.").arg(m_account.server.toDisplayString()));
    // The password goes in our own header; keep Qt from retrying with credentials of its cache.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

// Defined here and not in the header, where QNetworkAccessManager is just forward-declared: the
// unique_ptr needs the complete type to delete it.
CalDavClient::~CalDavClient() = default;

// Applies the usual rules for relative references to the account's URL. With a server path of
// /dav/, the href /cal/a.ics replaces the path, x/ becomes /dav/x/, and an empty href gives the
// server URL itself, which Discover uses to find its starting path.
QUrl CalDavClient::Resolve(const QString &href) const
{
    QUrl url = m_account.server;
    // User info in the account's URL must not travel on into request URLs and messages; the
    // credentials come from the account's own fields. Query and fragment belong to the typed
    // address and not to the resources below it.
    url.setUserInfo(QString());
    url.setQuery(QString());
    url.setFragment(QString());
    return url.resolved(QUrl(href));
}

// Sends one request and waits for its end. It returns for any HTTP status except 401 and 403, so
// the caller has to check for 404, 412 and the like. Those two throw Auth, and an exchange without
// an HTTP status throws Network, or Insecure when the TLS handshake failed.
CalDavClient::Reply CalDavClient::Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                                       const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(url);
    // This limit starts again whenever data moves, so it bounds a pause and not the whole
    // exchange. The timer below bounds the whole: with the default of 30000 ms the wait ends after
    // 31 seconds at the latest. The extra second lets Qt's own timeout report first.
    request.setTransferTimeout(m_timeoutMs);
    // ETags and sync tokens are useless when stale, so the answer has to come from the server and
    // not from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The header goes out with the first request and does not wait for a 401 challenge. An account
    // without a user sends none, for servers that need no login.
    if (!m_account.user.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (m_account.user + QLatin1Char(':') + m_account.password).toUtf8().toBase64());
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    QNetworkReply *reply = m_network->sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that never answers ends the wait too; transferTimeout covers a stalled transfer.
    QTimer::singleShot(m_timeoutMs + 1000, &loop, &QEventLoop::quit);
    // A quit() that arrives before exec() has no effect, so a reply that is already finished must
    // not enter the loop. Leaving out user input keeps a click from starting other work in the
    // middle of this call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still running here means the timer ended the loop. Aborting gives the reply an error that
    // the code below can read.
    if (!reply->isFinished())
        reply->abort();

    Reply result;
    // Without an HTTP answer the attribute is an invalid variant and toInt() gives 0, the value
    // tested below for an unreachable server.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.etag = QString::fromUtf8(reply->rawHeader("ETag"));
    // Error and text are copied out first, since the reply is handed over for deletion before they
    // are used. It is deleted later and not at once because Qt may still be working with it.
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();

    if (result.status == 401 || result.status == 403)
        throw SyncError(SyncError::Kind::Auth,
                        QStringLiteral("The server %1 did not accept user \"%2\" and the password (HTTP %3).")
                            .arg(url.host(), m_account.user)
                            .arg(result.status));
    // A failed handshake is told apart from other network errors, because trying again does not
    // cure a certificate that was rejected.
    if (result.status == 0) {
        const bool tls = error == QNetworkReply::SslHandshakeFailedError;
        throw SyncError(
            tls ? SyncError::Kind::Insecure : SyncError::Kind::Network,
            QStringLiteral("%1 could not be reached: %2").arg(url.toDisplayString(QUrl::RemoveUserInfo), errorText));
    }
    return result;
}

// Sends an XML query and insists on a 2xx answer. SyncCollection and Multiget call Send directly
// instead, since they accept nothing but 207 and word their own errors. A depth of 0 asks about
// the resource itself, 1 also about its direct members.
CalDavClient::Reply CalDavClient::Dav(const QByteArray &verb, const QString &href, int depth, const QByteArray &xml)
{
    Reply r = Send(verb, Resolve(href), xml,
                   {{"Content-Type", kXmlType}, {"Depth", QByteArray::number(depth)}, {"Prefer", "return-minimal"}});
    if (r.status != 207 && !(r.status >= 200 && r.status < 300))
        throw SyncError(
            SyncError::Kind::Server,
            QStringLiteral("%1 %2 was refused: %3").arg(QString::fromLatin1(verb), href, StatusText(r.status, r.body)));
    return r;
}

// Tries the shortest way first: the URL as a calendar, then a home set given by the URL itself,
// then the principal and its home set. So it takes between one and four requests. Missing links in
// the chain throw, but a home without calendars gives an empty list.
QList<CalDavClient::Collection> CalDavClient::Discover()
{
    // A server URL without a path would give an empty href in requests and messages; the root
    // stands in for it.
    const QString start = Resolve(QString()).path().isEmpty() ? QStringLiteral("/") : Resolve(QString()).path();
    // The URL may name a calendar already.
    const Collection self = Describe(start);
    if (!self.href.isEmpty())
        return {self};

    // Both properties are asked for in one query, so that a server which gives the home set at the
    // starting address saves the second step. The same query is used again on the principal.
    const QByteArray principalQuery = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:prop><d:current-user-principal/><c:calendar-home-set/></d:prop>
</d:propfind>)";
    DavMultistatus ms = DavXml::Parse(Dav("PROPFIND", start, 0, principalQuery).body);
    QString home;
    // With depth 0 the first response is the one for the address asked. value(0) on a missing list
    // gives an empty string, so an absent property and an empty one are treated alike.
    if (!ms.responses.isEmpty())
        home = ms.responses.first().propHrefs.value(QStringLiteral("calendar-home-set")).value(0);
    if (home.isEmpty()) {
        const QString principal =
            ms.responses.isEmpty()
                ? QString()
                : ms.responses.first().propHrefs.value(QStringLiteral("current-user-principal")).value(0);
        if (principal.isEmpty())
            throw SyncError(SyncError::Kind::Server,
                            QStringLiteral("%1 names no calendars for user \"%2\".").arg(start, m_account.user));
        ms = DavXml::Parse(Dav("PROPFIND", principal, 0, principalQuery).body);
        if (!ms.responses.isEmpty())
            home = ms.responses.first().propHrefs.value(QStringLiteral("calendar-home-set")).value(0);
        if (home.isEmpty())
            throw SyncError(SyncError::Kind::Server,
                            QStringLiteral("The server gives no calendar home for %1.").arg(principal));
    }

    const QByteArray listQuery = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:prop><d:resourcetype/><d:displayname/><c:supported-calendar-component-set/><d:sync-token/></d:prop>
</d:propfind>)";
    QList<Collection> calendars;
    // Depth 1 also returns the home itself, address books and other collections; the calendar mark
    // from resourcetype sorts them out.
    for (const DavResponse &r : DavXml::Parse(Dav("PROPFIND", home, 1, listQuery).body).responses) {
        if (!r.isCalendar)
            continue;
        Collection c;
        // The trailing slash is a rule callers build on: the sync engine makes an item's href by
        // appending a file name to the collection's.
        c.href = r.href.endsWith(QLatin1Char('/')) ? r.href : r.href + QLatin1Char('/');
        c.name = r.props.value(QStringLiteral("displayname"));
        // Falls back to the last path segment. /cal/home/work/ splits into an empty part, cal,
        // home, work and another empty part after the final slash, so the second from the end is
        // work.
        if (c.name.isEmpty())
            c.name = c.href.section(QLatin1Char('/'), -2, -2);
        // A calendar that lists no components sets no restriction, so it counts as one that takes
        // to-dos.
        c.holdsTasks = r.components.isEmpty() || r.components.contains(QLatin1String("VTODO"));
        c.syncToken = r.props.value(QStringLiteral("sync-token")).trimmed();
        calendars.append(c);
    }
    return calendars;
}

// Reads one collection at depth 0. An address that answers but is no calendar gives a Collection
// with an empty href, which callers test; a refused request throws from Dav. Unlike in Discover,
// the name may stay empty.
CalDavClient::Collection CalDavClient::Describe(const QString &collectionHref)
{
    const QByteArray query = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:prop><d:resourcetype/><d:displayname/><c:supported-calendar-component-set/><d:sync-token/></d:prop>
</d:propfind>)";
    const DavMultistatus ms = DavXml::Parse(Dav("PROPFIND", collectionHref, 0, query).body);
    Collection c;
    if (ms.responses.isEmpty() || !ms.responses.first().isCalendar)
        return c;
    const DavResponse &r = ms.responses.first();
    // Keeps the href as the caller wrote it, plus the slash, and not the server's spelling, so
    // that it still matches what the caller has stored.
    c.href = collectionHref.endsWith(QLatin1Char('/')) ? collectionHref : collectionHref + QLatin1Char('/');
    c.name = r.props.value(QStringLiteral("displayname"));
    c.holdsTasks = r.components.isEmpty() || r.components.contains(QLatin1String("VTODO"));
    c.syncToken = r.props.value(QStringLiteral("sync-token")).trimmed();
    return c;
}

// Asks for what changed since the token. The ETag is the one property requested; bodies are
// fetched afterwards with Multiget, for just the items the caller wants.
CalDavClient::Changes CalDavClient::SyncCollection(const QString &collectionHref, const QString &token)
{
    // The token is opaque text from the server and may hold characters with a meaning in XML,
    // hence the escaping. Sync level 1 limits the report to direct members of the collection.
    const QByteArray query = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<d:sync-collection xmlns:d="DAV:">
  <d:sync-token>%1</d:sync-token>
  <d:sync-level>1</d:sync-level>
  <d:prop><d:getetag/></d:prop>
</d:sync-collection>)")
                                 .arg(DavXml::Escape(token))
                                 .toUtf8();
    const Reply r = Send("REPORT", Resolve(collectionHref), query, {{"Content-Type", kXmlType}, {"Depth", "1"}});
    Changes changes;
    // An unknown or expired token: RFC 6578 says 403 or 409 with valid-sync-token.
    if ((r.status == 403 || r.status == 409 || r.status == 400) && r.body.contains("valid-sync-token")) {
        changes.tokenExpired = true;
        return changes;
    }
    if (r.status != 207)
        throw SyncError(SyncError::Kind::Server, QStringLiteral("The changes of %1 could not be listed: %2")
                                                     .arg(collectionHref, StatusText(r.status, r.body)));
    const DavMultistatus ms = DavXml::Parse(r.body);
    changes.token = ms.syncToken;
    // Decoded, like the hrefs from DavXml::Parse, so that the two can be compared as strings.
    const QString collectionPath = Resolve(collectionHref).path();
    for (const DavResponse &d : ms.responses) {
        // The collection may report itself, and subcollections end in a slash; neither is a
        // calendar item.
        if (d.href == collectionPath || d.href.endsWith(QLatin1Char('/')))
            continue;
        // A removed member carries a 404 of its own in place of properties. The others have status
        // 0 or another code and count as new or changed.
        if (d.status == 404)
            changes.removed.append(d.href);
        else
            changes.changed.append({d.href, d.props.value(QStringLiteral("getetag")), QString()});
    }
    return changes;
}

// Lists each member with its ETag, the complete comparison for when no usable token exists. The
// keys are decoded hrefs, the same form that SyncCollection and Multiget return.
QHash<QString, QString> CalDavClient::Etags(const QString &collectionHref)
{
    const QByteArray query = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:getetag/><d:resourcetype/></d:prop></d:propfind>)";
    QHash<QString, QString> etags;
    const QString collectionPath = Resolve(collectionHref).path();
    for (const DavResponse &d : DavXml::Parse(Dav("PROPFIND", collectionHref, 1, query).body).responses) {
        if (d.href == collectionPath || d.href.endsWith(QLatin1Char('/')))
            continue;
        etags.insert(d.href, d.props.value(QStringLiteral("getetag")));
    }
    return etags;
}

// Fetches bodies and ETags together, so that each body belongs to the ETag beside it. The result
// may be shorter than the list asked for and follows the order of the server's answers, so match
// by href and not by position. An empty list sends no request.
QList<CalDavClient::Item> CalDavClient::Multiget(const QString &collectionHref, const QStringList &hrefs)
{
    QList<Item> items;
    // In batches, so a thousand items are not one request of unbounded size.
    constexpr int kBatch = 200;
    // 450 hrefs make three requests, of 200, 200 and 50; mid() cuts the last one short by itself.
    for (int first = 0; first < hrefs.size(); first += kBatch) {
        QString query = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<c:calendar-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:prop><d:getetag/><c:calendar-data/></d:prop>
)");
        // The hrefs were decoded on reading and must be encoded again here: /cal/a b.ics goes out
        // as /cal/a%20b.ics, without scheme and host. No arg() runs over the query afterwards,
        // which would take such percent signs for placeholders.
        for (const QString &href : hrefs.mid(first, kBatch))
            query += QStringLiteral("  <d:href>%1</d:href>\n")
                         .arg(DavXml::Escape(
                             Resolve(href).toString(QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority)));
        query += QStringLiteral("</c:calendar-multiget>");
        const Reply r =
            Send("REPORT", Resolve(collectionHref), query.toUtf8(), {{"Content-Type", kXmlType}, {"Depth", "1"}});
        if (r.status != 207)
            throw SyncError(SyncError::Kind::Server, QStringLiteral("The items of %1 could not be read: %2")
                                                         .arg(collectionHref, StatusText(r.status, r.body)));
        for (const DavResponse &d : DavXml::Parse(r.body).responses) {
            // An item deleted between the listing and this request comes back as 404 or without
            // calendar data; it is skipped and not returned with an empty body.
            if (d.status == 404 || !d.props.contains(QStringLiteral("calendar-data")))
                continue;
            items.append(
                {d.href, d.props.value(QStringLiteral("getetag")), d.props.value(QStringLiteral("calendar-data"))});
        }
    }
    return items;
}

// An empty result is a success whose ETag the server did not tell; the caller has to look it up
// before it can call Update or Remove for this item.
QString CalDavClient::Create(const QString &href, const QString &body)
{
    const Reply r =
        Send("PUT", Resolve(href), body.toUtf8(), {{"Content-Type", kCalendarType}, {"If-None-Match", "*"}});
    if (r.status == 412)
        throw SyncError(SyncError::Kind::Conflict,
                        QStringLiteral("%1 was created meanwhile by another client.").arg(href));
    if (r.status < 200 || r.status >= 300)
        throw SyncError(SyncError::Kind::Refused,
                        QStringLiteral("The server refused to store %1: %2").arg(href, StatusText(r.status, r.body)));
    return r.etag;
}

// Starts up to six uploads and refills the window as each one ends. Refusals of single items are
// returned in the outcome; a failed login or connection throws for the whole list, and then the
// caller gets no outcome even for items the server has stored.
QList<CalDavClient::Outcome> CalDavClient::CreateMany(const QList<Creation> &items)
{
    // Qt keeps up to six connections per host; more in flight only queue inside it.
    constexpr int kInFlight = 6;
    // Sized in advance, so that replies can finish in any order and still land at the index of
    // their item, and the reference taken in finish stays valid.
    QList<Outcome> outcomes(items.size());
    int next = 0;
    int running = 0;
    QEventLoop loop;
    // Declared ahead of finish because the two lambdas call each other: finish starts the next
    // upload, and startNext connects finish to it.
    std::function<void()> startNext;
    auto finish = [&](QNetworkReply *reply, int index) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        Outcome &o = outcomes[index];
        // The words auth and network: are marks for the check after the loop. A refusal's text
        // from StatusText starts with HTTP and cannot be mistaken for them.
        if (status == 401 || status == 403)
            o.error = QStringLiteral("auth");
        else if (status == 412)
            o.conflict = true;
        else if (status == 0)
            o.error = QStringLiteral("network: ") + reply->errorString();
        else if (status < 200 || status >= 300)
            o.error = StatusText(status, reply->readAll());
        else
            o.etag = QString::fromUtf8(reply->rawHeader("ETag"));
        reply->deleteLater();
        --running;
        // Refilling comes before the test for the end. With eight items, the first reply to finish
        // brings running down to 5 and item 6 is started at once; the loop quits when nothing runs
        // and nothing is left to start.
        startNext();
        if (running == 0 && next >= items.size())
            loop.quit();
    };
    startNext = [&] {
        while (running < kInFlight && next < items.size()) {
            const int index = next++;
            QNetworkRequest request(Resolve(items.at(index).href));
            // Send's extra timer has no counterpart here. The loop ends only once each reply has
            // reported finished, and this timeout makes a stalled one do so.
            request.setTransferTimeout(m_timeoutMs);
            if (!m_account.user.isEmpty())
                request.setRawHeader("Authorization",
                                     "Basic " +
                                         (m_account.user + QLatin1Char(':') + m_account.password).toUtf8().toBase64());
            request.setRawHeader("Content-Type", kCalendarType);
            request.setRawHeader("If-None-Match", "*");
            QNetworkReply *reply = m_network->sendCustomRequest(request, "PUT", items.at(index).body.toUtf8());
            ++running;
            // reply and index are copied because they change with each round. finish may be
            // captured by reference, as the loop runs inside this function while finish is still
            // alive.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [=, &finish] { finish(reply, index); });
        }
    };
    startNext();
    // With an empty list no reply would ever quit the loop.
    if (running > 0)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Checked after the loop, so that no upload is still in flight when the exception destroys the
    // objects the lambdas refer to.
    for (const Outcome &o : std::as_const(outcomes)) {
        if (o.error == QLatin1String("auth"))
            throw SyncError(SyncError::Kind::Auth, QStringLiteral("The server %1 did not accept user \"%2\" and the "
                                                                  "password.")
                                                       .arg(m_account.server.host(), m_account.user));
        // mid(9) cuts off the mark, which is nine characters long with its colon and blank.
        if (o.error.startsWith(QLatin1String("network: ")))
            throw SyncError(SyncError::Kind::Network,
                            QStringLiteral("%1 could not be reached: %2")
                                .arg(m_account.server.toDisplayString(QUrl::RemoveUserInfo), o.error.mid(9)));
    }
    return outcomes;
}

// Replaces the whole item, provided it is still the version named by the ETag. As in Create, an
// empty result means that the caller must look up the new one.
QString CalDavClient::Update(const QString &href, const QString &body, const QString &etag)
{
    const Reply r = Send("PUT", Resolve(href), body.toUtf8(),
                         {{"Content-Type", kCalendarType}, {"If-Match", Quoted(etag).toUtf8()}});
    if (r.status == 412)
        throw SyncError(SyncError::Kind::Conflict,
                        QStringLiteral("%1 was changed meanwhile by another client.").arg(href));
    if (r.status < 200 || r.status >= 300)
        throw SyncError(SyncError::Kind::Refused,
                        QStringLiteral("The server refused to store %1: %2").arg(href, StatusText(r.status, r.body)));
    return r.etag;
}

// A mismatch of the ETag keeps the item and throws Conflict, so a change made by somebody else is
// not deleted unseen.
void CalDavClient::Remove(const QString &href, const QString &etag)
{
    const Reply r = Send("DELETE", Resolve(href), QByteArray(), {{"If-Match", Quoted(etag).toUtf8()}});
    if (r.status == 404)
        return; // gone already: what the deletion wanted
    if (r.status == 412)
        throw SyncError(SyncError::Kind::Conflict,
                        QStringLiteral("%1 was changed meanwhile by another client.").arg(href));
    if (r.status < 200 || r.status >= 300)
        throw SyncError(SyncError::Kind::Refused,
                        QStringLiteral("The server refused to delete %1: %2").arg(href, StatusText(r.status, r.body)));
}
