#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

// What the last sync of one plan left behind, kept in the XDG state folder under a name made from
// the plan's path and never in the plan: the server, calendar and branch it syncs, the server's
// sync token, and per item its UID, the plan's task, the server's href and ETag, and the fields as
// both sides last agreed on them (the base of the next three-way merge). Written whole and
// atomically, readable by the user only.
class SyncState
{
public:
    struct Item
    {
        int taskId = 0;
        QString href;
        QString etag;
        QJsonObject base; // the synced fields, as TaskFields::ToJson gives them
    };

    QString server;
    QString user;
    QString calendar; // the collection's href
    int branch = 0;   // the plan's category whose tasks are synced
    QString token;
    QDateTime lastSync;         // UTC
    QHash<QString, Item> items; // by UID

    bool isConfigured() const { return !server.isEmpty() && !calendar.isEmpty(); }
    QString UidOfTask(int taskId) const;

    // The file for a plan: $XDG_STATE_HOME/Zentora/sync/<name>-<hash of the real path>.json.
    static QString PathFor(const QString &planPath);
    // An empty state when there is none yet; raises ZenError when the file is there but unreadable.
    static SyncState Load(const QString &planPath);
    void Save(const QString &planPath) const;
};
