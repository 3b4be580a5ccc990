#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class CalDavClient;
class DataManager;
class SyncState;

// What one sync did, for the status bar and `zentora-cli sync --json`.
struct SyncResult
{
    int received = 0;      // tasks created or changed in the plan
    int sent = 0;          // to-dos created or changed on the server
    int removedHere = 0;   // tasks deleted in the plan because the server deleted them
    int removedThere = 0;  // to-dos deleted on the server because the plan deleted them
    QStringList conflicts; // one line per field both sides changed, naming the value kept elsewhere
};

// One two-way sync of the tasks of a branch of the plan with one calendar collection, as to-dos.
// Each side's changes since the last sync are found against the state's base version of every
// item: the server's through its sync token (or every ETag where it has none), the plan's by
// comparing the tasks with that base. A field changed on one side takes that side's value; a field
// both sides changed goes to the later change, and the value that lost is kept in the task's
// description under "Sync conflicts" (and in the result). A deletion on one side and a change on
// the other keeps the changed item. Server writes carry If-Match / If-None-Match, so another
// client's change made during the sync is never overwritten: it is merged at the next sync.
//
// The engine changes the plan in memory and the state object; the caller saves the plan first and
// the state after it, so an interrupted sync repeats its last steps without duplicates (items this
// plan created carry UIDs made from the plan and the task, and are recognised when found again).
class SyncEngine
{
public:
    // planModified: when the plan's own changes were last saved, to tell which side's change of
    // a field is the later one.
    SyncEngine(DataManager &plan, SyncState &state, CalDavClient &client, const QString &planPath,
               const QDateTime &planModified);

    SyncResult Run();

private:
    DataManager &m_plan;
    SyncState &m_state;
    CalDavClient &m_client;
    QString m_planPath;
    QDateTime m_planModified;
};
