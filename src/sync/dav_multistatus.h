#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A WebDAV 207 multi-status answer, read with QXmlStreamReader (which resolves no external
// entities): per response its href, the response's own status (a removed item in a sync report),
// and the properties that came back with 200, by name. Nested hrefs (a principal, a home set) and
// the components a calendar holds are kept apart.
struct DavResponse
{
    QString href;
    int status = 0;                        // of the response itself; 0 when it carries propstats instead
    QHash<QString, QString> props;         // "getetag", "calendar-data", "displayname", "sync-token", ...
    QHash<QString, QStringList> propHrefs; // "current-user-principal" → its hrefs, ...
    QStringList components;                // VTODO, VEVENT of supported-calendar-component-set
    bool isCalendar = false;               // resourcetype holds calendar
};

struct DavMultistatus
{
    QList<DavResponse> responses;
    QString syncToken;
    bool valid = false;
};

namespace DavXml {

DavMultistatus Parse(const QByteArray &xml);

// Text as XML character data, for the bodies of requests.
QString Escape(const QString &text);

} // namespace DavXml
