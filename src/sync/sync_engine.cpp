/*
 * Synchronises the tasks below one branch of a plan with one calendar, in both directions.
 * SyncEngine::Run makes a SyncPass, which reads the plan, then what changed on the server, and
 * reconciles the two against the base stored for each item, the fields both sides last agreed on.
 * Known items come first and note their tasks in a set of linked ids; unmatched server items then
 * become tasks, and tasks still unlinked are uploaded. The plan and SyncState are edited in place
 * as the pass goes, and the sync token is replaced at the very end.
 */
#include "sync/sync_engine.h"

#include "ical/calendar_reader.h"
#include "ical/calendar_writer.h"
#include "model/data_manager.h"
#include "sync/caldav_client.h"
#include "sync/sync_error.h"
#include "sync/sync_state.h"
#include "sync/task_fields.h"
#include "zenfind/support/zen_error.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// UIDs of the to-dos this plan creates: the plan and the task, so that an item whose creation was
// not recorded (the sync was cut off after the server took it) is recognised instead of doubled.
QString UidPrefix(const QString &planPath)
{
    const QFileInfo info(planPath);
    // The canonical path makes a symbolic link and its target give the same prefix. It is empty
    // for a file that does not exist, hence the absolute path as a fallback. Task 42 gets the
    // prefix, with 12 hex digits of the hash, followed by 42.
    const QString real = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QStringLiteral("zentora-") +
           QString::fromLatin1(QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha256).toHex().left(12)) +
           QLatin1Char('-');
}

// Accepts just the UTC form, digits with a final Z. Anything else gives an invalid time, and
// ReconcileKnown then does not treat the server's version as the later one.
QDateTime LastModified(const QString &body)
{
    static const QRegularExpression re(QStringLiteral("\\nLAST-MODIFIED[^:\\n]*:(\\d{8}T\\d{6}Z)"));
    const QRegularExpressionMatch m = re.match(body);
    if (!m.hasMatch())
        return QDateTime();
    // The quoted Z is matched as a plain letter, so the parsed value counts as local time at
    // first. Setting the zone keeps the clock reading and declares it UTC; converting would shift
    // it.
    QDateTime t = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    t.setTimeZone(QTimeZone::utc());
    return t;
}

TaskFields FieldsOf(const CalendarTask &t)
{
    TaskFields f;
    f.name = t.name;
    f.description = t.description;
    f.deadline = t.deadline;
    f.importance = t.importance;
    f.status = t.status;
    f.estimate = t.estimate;
    f.originalEstimate = t.originalEstimate;
    f.path = t.path;
    return f;
}

CalendarTask TodoOf(const QString &uid, const TaskFields &f)
{
    CalendarTask t;
    t.uid = uid;
    t.name = f.name;
    t.description = f.description;
    t.path = f.path;
    t.status = f.status;
    t.importance = f.importance;
    t.deadline = f.deadline;
    t.estimate = f.estimate;
    t.originalEstimate = f.originalEstimate;
    return t;
}

// Builds a complete calendar object with one to-do, because a PUT replaces the whole item on the
// server.
QString Body(const QString &uid, const TaskFields &f)
{
    Calendar calendar;
    calendar.tasks.append(TodoOf(uid, f));
    return CalendarWriter::Write(calendar, CalendarWriter::Options());
}

// A conflict's losing values, kept where the person sees them: at the end of the description.
QString WithConflictNote(const QString &description, const QList<TaskFields::Conflict> &conflicts, bool localLost)
{
    // Returning the text unchanged matters: a note without conflicts would alter the description
    // and cause a write to both sides.
    if (conflicts.isEmpty())
        return description;
    QStringList lines;
    for (const TaskFields::Conflict &c : conflicts) {
        if (c.field == QLatin1String("description"))
            continue; // the kept description carries the other one below
        lines.append(
            QStringLiteral("%1: \"%2\" %3")
                .arg(c.field, c.lost, localLost ? QStringLiteral("in the plan") : QStringLiteral("on the server")));
    }
    // The description comes last, since its lost text may run over many lines and would hide the
    // short entries.
    for (const TaskFields::Conflict &c : conflicts) {
        if (c.field == QLatin1String("description"))
            lines.append(QStringLiteral("description %1:\n%2")
                             .arg(localLost ? QStringLiteral("in the plan") : QStringLiteral("on the server"), c.lost));
    }
    return description +
           QStringLiteral("\n\nSync conflicts (%1):\n").arg(QDateTime::currentDateTime().toString(Qt::ISODate)) +
           lines.join(QLatin1Char('\n'));
}

// Holds the working data of a single run. The maps are filled once by Go and results add up in
// m_result, so an object is good for one call of Go.
class SyncPass
{
public:
    SyncPass(DataManager &plan, SyncState &state, CalDavClient &client, const QString &planPath,
             const QDateTime &planModified)
        : m_plan(plan), m_state(state), m_client(client), m_prefix(UidPrefix(planPath)), m_planModified(planModified)
    {
    }

    // The order is fixed: Reconcile compares what the two read steps collected. Describe goes
    // first, so that a wrong calendar address throws before either side is changed, and it shows
    // whether the server offers sync tokens. An exception on the way leaves the stored token as it
    // was, so the next run asks from the same point again.
    SyncResult Go()
    {
        CalDavClient::Collection calendar = m_client.Describe(m_state.calendar);
        if (calendar.href.isEmpty())
            throw SyncError(SyncError::Kind::Server,
                            QStringLiteral("%1 is not a calendar on %2.").arg(m_state.calendar, m_state.server));
        ReadLocal();
        ReadRemote(calendar);
        Reconcile();
        // The token after our own writes: what we wrote comes back as changes next time and is
        // recognised by its ETag.
        m_state.token = m_client.Describe(m_state.calendar).syncToken;
        m_state.lastSync = QDateTime::currentDateTimeUtc();
        return m_result;
    }

private:
    // ReadRemote is the one place that fills these, with fields set each time; the code that
    // dereferences fields without a check depends on that.
    struct Remote
    {
        QString href;
        QString etag;
        std::optional<TaskFields> fields; // read when the item changed since the last sync
        QDateTime modified;
    };

    // ---- the plan's side ----
    QStringList PathBelowBranch(int categoryId)
    {
        QStringList path;
        for (int id = categoryId; id != 0 && id != m_state.branch; id = m_plan.GetParentCategoryId(id)) {
            Category c;
            m_plan.GetCategory(id, c);
            path.prepend(c.name());
        }
        return path;
    }

    // Takes a snapshot of the branch before anything is written. Tasks that CreateTask adds later
    // are not in it, so ReconcileNew does not send them back to the server they came from.
    void ReadLocal()
    {
        QList<Task> tasks;
        m_plan.ListTasks(m_state.branch, TaskFilter(TaskFilter::AllTasks, TaskFilter::AllDates), true, true, tasks);
        QHash<int, QStringList> paths;
        for (const Task &t : std::as_const(tasks)) {
            // Many tasks share a category, so each path is worked out once.
            if (!paths.contains(t.categoryId()))
                paths.insert(t.categoryId(), PathBelowBranch(t.categoryId()));
            m_local.insert(t.id(), t);
            m_localFields.insert(t.id(), TaskFields::FromTask(t, paths.value(t.categoryId())));
        }
    }

    // The reverse of PathBelowBranch: follows the names down from the branch and creates each
    // level that is missing. Names must match exactly, including case; an empty path gives the
    // branch itself.
    int CategoryFor(const QStringList &path)
    {
        int parent = m_state.branch;
        for (const QString &name : path) {
            QList<Category> children;
            m_plan.GetSubcategories(parent, children);
            const auto it =
                std::find_if(children.cbegin(), children.cend(), [&](const Category &c) { return c.name() == name; });
            if (it != children.cend()) {
                parent = it->id();
                continue;
            }
            Category c(name, QString(), 0.0, 0);
            m_plan.AddCategory(parent, c);
            // The id is read after AddCategory, when the new category has one, and becomes the
            // parent for the next name.
            parent = c.id();
        }
        return parent;
    }

    int CreateTask(const TaskFields &f)
    {
        Task t;
        f.ApplyTo(t);
        m_plan.AddTask(CategoryFor(f.path), t);
        ++m_result.received;
        return t.id();
    }

    // Starts from the stored task, so that the synced fields are laid over it and it is not
    // rebuilt from them. The category is a separate step, taken when the path differs from the
    // snapshot.
    void ChangeTask(int id, const TaskFields &f)
    {
        Task t;
        m_plan.GetTask(id, t);
        f.ApplyTo(t);
        m_plan.UpdateTask(t);
        if (f.path != m_localFields.value(id).path)
            m_plan.MoveTasks({id}, CategoryFor(f.path));
        ++m_result.received;
    }

    // ---- the server's side ----
    void ReadRemote(const CalDavClient::Collection &calendar)
    {
        QHash<QString, QString> byHref; // href → UID of the known items
        for (auto it = m_state.items.cbegin(); it != m_state.items.cend(); ++it)
            byHref.insert(it.value().href, it.key());

        QStringList changedHrefs;
        // A report of changes needs both a token from the last sync and a server that still offers
        // them. A first sync has no stored token and takes the full comparison.
        bool full = m_state.token.isEmpty() || calendar.syncToken.isEmpty();
        if (!full) {
            const CalDavClient::Changes changes = m_client.SyncCollection(m_state.calendar, m_state.token);
            full = changes.tokenExpired;
            if (!full) {
                for (const QString &href : changes.removed)
                    m_removedHrefs.insert(href);
                for (const CalDavClient::Item &i : changes.changed) {
                    // The server speaks of hrefs while the state is kept by UID. A new item gives
                    // an empty UID here and is fetched.
                    const QString uid = byHref.value(i.href);
                    if (!uid.isEmpty() && m_state.items.value(uid).etag == i.etag)
                        continue; // our own write coming back
                    changedHrefs.append(i.href);
                }
            }
        }
        if (full) {
            // Every ETag against what the state knows.
            const QHash<QString, QString> etags = m_client.Etags(m_state.calendar);
            // A known item missing from the complete listing was deleted on the server; the list
            // has no other sign of it.
            for (auto it = m_state.items.cbegin(); it != m_state.items.cend(); ++it)
                if (!etags.contains(it.value().href))
                    m_removedHrefs.insert(it.value().href);
            for (auto it = etags.cbegin(); it != etags.cend(); ++it) {
                const QString uid = byHref.value(it.key());
                if (uid.isEmpty() || m_state.items.value(uid).etag != it.value())
                    changedHrefs.append(it.key());
            }
        }
        for (const CalDavClient::Item &item : m_client.Multiget(m_state.calendar, changedHrefs)) {
            Calendar parsed;
            // One unreadable item must not stop the sync of the others, so it is reported and
            // passed over.
            try {
                CalendarReadOptions options;
                parsed = CalendarReader::Read(item.body, options);
            } catch (const ZenError &e) {
                m_result.conflicts.append(QStringLiteral("%1 was left out: %2").arg(item.href, e.message()));
                continue;
            }
            // One to-do per item; events and to-dos that stand for categories are not synced here.
            const auto todo = std::find_if(parsed.tasks.cbegin(), parsed.tasks.cend(),
                                           [](const CalendarTask &t) { return !t.holdsTasks && !t.uid.isEmpty(); });
            if (todo == parsed.tasks.cend())
                continue;
            // Keyed by the UID found in the body, since that and not the file name is what the
            // state and ReconcileKnown go by.
            Remote r{item.href, item.etag, FieldsOf(*todo), LastModified(item.body)};
            m_remote.insert(todo->uid, r);
        }
    }

    // ---- both ----
    void Send(const QString &uid, SyncState::Item &item, const TaskFields &fields)
    {
        const QString body = Body(uid, fields);
        QString etag =
            item.etag.isEmpty() ? m_client.Create(item.href, body) : m_client.Update(item.href, body, item.etag);
        // Without an ETag in the answer the collection is listed to find it; an empty one in the
        // record would turn the next Send into a creation.
        if (etag.isEmpty())
            etag = m_client.Etags(m_state.calendar).value(item.href);
        item.etag = etag;
        ++m_result.sent;
    }

    // Known items must come before new ones: they fill the set of linked tasks, and whatever is
    // missing from it counts as new in the plan.
    void Reconcile()
    {
        QSet<int> linked;
        // Items both sides knew.
        for (auto it = m_state.items.begin(); it != m_state.items.end();) {
            const QString uid = it.key();
            SyncState::Item &item = it.value();
            // ReconcileKnown edits the record in place, possibly before the request that fails, so
            // a copy is needed to go back to.
            const SyncState::Item before = item;
            try {
                // After an erasure the iterator already points at the next item, so it must not be
                // advanced again.
                if (ReconcileKnown(it, linked))
                    continue;
            } catch (const SyncError &e) {
                // A conflict concerns one item, and the pass goes on with the rest. A lost
                // connection or a refused login would hit the following items as well and ends the
                // pass.
                if (e.kind() != SyncError::Kind::Conflict)
                    throw;
                // Another client changed it while we synced: left as it was, merged next time.
                item = before;
                m_result.conflicts.append(QStringLiteral("%1 changed on the server during the sync; it is merged at "
                                                         "the next sync")
                                              .arg(uid));
            }
            ++it;
        }
        ReconcileNew(linked);
    }

    // One item both sides knew; true when it was erased (the iterator then points past it).
    bool ReconcileKnown(QHash<QString, SyncState::Item>::iterator &it, QSet<int> &linked)
    {
        const QString uid = it.key();
        SyncState::Item &item = it.value();
        const TaskFields base = TaskFields::FromJson(item.base);
        const bool hereStill = m_local.contains(item.taskId);
        const bool changedHere = hereStill && !(m_localFields.value(item.taskId) == base);
        // A UID that turned up among the items just read counts as present, even if its old href
        // is gone.
        const bool goneThere = m_removedHrefs.contains(item.href) && !m_remote.contains(uid);
        const auto remote = m_remote.constFind(uid);
        // Compares fields and not ETags: a server item may get a new ETag for something that is
        // not synced, and that is no change here.
        const bool changedThere = remote != m_remote.cend() && !(*remote->fields == base);

        if (!hereStill && !goneThere) {
            if (changedThere) {
                // Deleted here, changed there: the change is kept.
                item.taskId = CreateTask(*remote->fields);
                item.etag = remote->etag;
                item.base = remote->fields->ToJson();
                linked.insert(item.taskId);
                return false;
            }
            // If the item was read again but its synced fields are the same, its ETag is newer
            // than the stored one. The deletion has to name that version, or the server would
            // refuse it with 412.
            m_client.Remove(item.href, remote != m_remote.cend() ? remote->etag : item.etag);
            ++m_result.removedThere;
            it = m_state.items.erase(it);
            return true;
        }
        // When the task is gone as well, neither block inside applies and just the record is
        // erased.
        if (goneThere) {
            if (hereStill && changedHere) {
                // Deleted there, changed here: sent again as a new item.
                item.etag.clear();
                Send(uid, item, m_localFields.value(item.taskId));
                item.base = m_localFields.value(item.taskId).ToJson();
                linked.insert(item.taskId);
                return false;
            }
            if (hereStill) {
                m_plan.DeleteTask(item.taskId);
                // The task also has to leave the snapshot, or ReconcileNew would find it unlinked
                // and upload it again.
                m_local.remove(item.taskId);
                m_localFields.remove(item.taskId);
                ++m_result.removedHere;
            }
            it = m_state.items.erase(it);
            return true;
        }
        // Linked before any request is made, because Send may throw a conflict that Reconcile
        // catches; an unlinked task would then be uploaded a second time under a new UID.
        linked.insert(item.taskId);
        const TaskFields local = m_localFields.value(item.taskId);
        if (remote == m_remote.cend()) {
            if (changedHere) {
                Send(uid, item, local);
                // The base moves on after Send has returned. If it throws, the old base still
                // shows the local change as not yet sent.
                item.base = local.ToJson();
            }
            return false;
        }
        // Settles fields that both sides changed. A server item modified at 10:05 wins over a plan
        // modified at 10:00. The plan's time is one value for all its tasks, and if either time is
        // unknown the plan is preferred.
        const bool remoteIsLater =
            remote->modified.isValid() && m_planModified.isValid() ? remote->modified > m_planModified : false;
        QList<TaskFields::Conflict> conflicts;
        TaskFields merged = TaskFields::Merge(base, local, *remote->fields, remoteIsLater, &conflicts);
        for (const TaskFields::Conflict &c : conflicts)
            m_result.conflicts.append(QStringLiteral("\"%1\": %2 kept \"%3\", \"%4\" kept in its description")
                                          .arg(merged.name, c.field, c.kept, c.lost));
        merged.description = WithConflictNote(merged.description, conflicts, remoteIsLater);
        // The merge was made from this version, so a following update must name it and not the one
        // from the last sync.
        item.etag = remote->etag;
        // Each side is written just when it differs from the result. If the server alone changed,
        // merged equals its fields and only the task is updated; with a conflict note in the
        // description both differ and both are written.
        if (!(merged == local))
            ChangeTask(item.taskId, merged);
        if (!(merged == *remote->fields))
            Send(uid, item, merged);
        item.base = merged.ToJson();
        return false;
    }

    // Handles what has no record yet: first items found on the server, then tasks that remain
    // unlinked. The first part has to finish before the second, since it may link a task that
    // would otherwise be uploaded again.
    void ReconcileNew(QSet<int> &linked)
    {
        // New on the server: into the plan, unless it is one of this plan's own creations whose
        // record was lost, which is linked to its task again.
        for (auto it = m_remote.cbegin(); it != m_remote.cend(); ++it) {
            if (m_state.items.contains(it.key()))
                continue;
            SyncState::Item item;
            item.href = it.value().href;
            item.etag = it.value().etag;
            bool ok = false;
            // For a UID made of this plan's prefix and 42 this gives task 42. A foreign UID, or a
            // rest that is no number, leaves ok false and the item becomes a new task.
            const int ownTask = it.key().startsWith(m_prefix) ? it.key().mid(m_prefix.size()).toInt(&ok) : 0;
            // The task must still exist and must not belong to another item already, so that two
            // records do not share one task.
            if (ok && m_local.contains(ownTask) && !linked.contains(ownTask)) {
                item.taskId = ownTask;
                const TaskFields local = m_localFields.value(ownTask);
                // Without a stored base a merge is not possible, so the plan's version replaces
                // the one on the server. The record carries the ETag just read, which makes this
                // an update.
                if (!(local == *it.value().fields))
                    Send(it.key(), item, local);
                item.base = local.ToJson();
            } else {
                item.taskId = CreateTask(*it.value().fields);
                item.base = it.value().fields->ToJson();
            }
            linked.insert(item.taskId);
            m_state.items.insert(it.key(), item);
        }

        // New in the plan: onto the server, several at a time.
        QList<int> fresh;
        // Runs parallel to fresh, and CreateMany returns its outcomes in the same order, so the
        // index i below ties task, creation and outcome together.
        QList<CalDavClient::Creation> creations;
        for (auto it = m_local.cbegin(); it != m_local.cend(); ++it) {
            if (linked.contains(it.key()))
                continue;
            // The UID depends on nothing but the plan and the task id, so a repeated attempt aims
            // at the same href. The href relies on the calendar path ending in a slash.
            const QString uid = m_prefix + QString::number(it.key());
            fresh.append(it.key());
            creations.append(
                {m_state.calendar + uid + QStringLiteral(".ics"), Body(uid, m_localFields.value(it.key()))});
        }
        // If this throws, none of the batch is recorded. The items the server did take are found
        // again by their UID in the next run.
        const QList<CalDavClient::Outcome> outcomes = m_client.CreateMany(creations);
        QHash<QString, QString> etags; // read once, when an item needs it
        for (int i = 0; i < fresh.size(); ++i) {
            const int taskId = fresh.at(i);
            const QString uid = m_prefix + QString::number(taskId);
            SyncState::Item item;
            item.taskId = taskId;
            item.href = creations.at(i).href;
            const CalDavClient::Outcome &o = outcomes.at(i);
            // Without a record the task still counts as new, so the next sync tries it again.
            if (!o.error.isEmpty()) {
                m_result.conflicts.append(
                    QStringLiteral("%1 was not sent: %2").arg(m_localFields.value(taskId).name, o.error));
                continue;
            }
            // One listing serves the whole batch and is skipped when the server returned an ETag
            // for each creation.
            if (etags.isEmpty() && (o.conflict || o.etag.isEmpty()))
                etags = m_client.Etags(m_state.calendar);
            if (o.conflict) {
                // There already (an earlier run was cut off): take it over with its ETag.
                item.etag = etags.value(item.href);
                // The ETag from the listing makes this an update with the plan's version. Send
                // counts it as sent itself, which is why the count is raised only in the other
                // branch.
                Send(uid, item, m_localFields.value(taskId));
            } else {
                item.etag = o.etag.isEmpty() ? etags.value(item.href) : o.etag;
                ++m_result.sent;
            }
            item.base = m_localFields.value(taskId).ToJson();
            m_state.items.insert(uid, item);
        }
    }

    DataManager &m_plan;
    SyncState &m_state;
    CalDavClient &m_client;
    QString m_prefix;
    QDateTime m_planModified;
    // Snapshot by task id, taken before the first write. An entry is removed only when its task is
    // deleted during the pass.
    QHash<int, Task> m_local;
    // Has the same keys as m_local; both must be changed together.
    QHash<int, TaskFields> m_localFields;
    QHash<QString, Remote> m_remote; // by UID: what changed on the server
    QSet<QString> m_removedHrefs;
    SyncResult m_result;
};

} // namespace

// The plan, state and client are used by reference and have to outlive the call of Run.
SyncEngine::SyncEngine(DataManager &plan, SyncState &state, CalDavClient &client, const QString &planPath,
                       const QDateTime &planModified)
    : m_plan(plan), m_state(state), m_client(client), m_planPath(planPath), m_planModified(planModified)
{
}

// Each run gets a new SyncPass, so what one run leaves for the next lies in the plan and the
// state. If it throws, changes made to either up to then remain.
SyncResult SyncEngine::Run()
{
    return SyncPass(m_plan, m_state, m_client, m_planPath, m_planModified).Go();
}
