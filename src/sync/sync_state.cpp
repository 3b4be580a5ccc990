/*
 * Keeps the state of one plan's sync as a JSON file whose name is derived from the plan's resolved
 * path. Load and Save both go through PathFor, so they meet at the same file however the plan was
 * reached, and Save writes the keys that Load reads. Failures to read, parse or write are raised
 * as ZenError rather than returned.
 */
#include "sync/sync_state.h"

#include "zenfind/support/zen_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

QString StateFolder()
{
    // XDG_STATE_HOME is not one of QStandardPaths' locations in Qt 6.4; its default per the
    // base-directory rules is ~/.local/state.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored like an unset one; otherwise the state's place would
    // depend on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Zentora/sync");
}

// Resolves symbolic links, so a plan opened through a link shares the state of its target.
// canonicalFilePath is empty for a file that does not exist, and then the plain absolute path is
// used.
QString RealPath(const QString &planPath)
{
    const QFileInfo info(planPath);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

} // namespace

// Items are keyed by UID, so this scans them all in the worst case. Returns a null string when no
// item has the task.
QString SyncState::UidOfTask(int taskId) const
{
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (it.value().taskId == taskId)
            return it.key();
    }
    return QString();
}

QString SyncState::PathFor(const QString &planPath)
{
    const QString real = RealPath(planPath);
    // The first 16 hex digits, 64 bits of the hash, keep apart plans that share a file name in
    // different folders. Changing this or the path's form orphans existing state files.
    const QByteArray hash = QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return StateFolder() + QLatin1Char('/') + QFileInfo(real).completeBaseName() + QLatin1Char('-') +
           QString::fromLatin1(hash) + QStringLiteral(".json");
}

SyncState SyncState::Load(const QString &planPath)
{
    SyncState state;
    QFile file(PathFor(planPath));
    if (!file.exists())
        return state;
    // An existing file that cannot be opened must not pass for a first sync: an empty state would
    // drop the base versions that changes are measured against.
    if (!file.open(QIODevice::ReadOnly))
        throw ZenError(ZenCode::FileNotFound,
                       QStringLiteral("The sync state %1 cannot be read: %2").arg(file.fileName(), file.errorString()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject())
        throw ZenError(ZenCode::Fail,
                       QStringLiteral("The sync state %1 is damaged (%2); remove it to sync from scratch.")
                           .arg(file.fileName(), error.errorString()));
    // Missing keys or values of the wrong type are not errors; they read as empty strings, 0 or an
    // invalid date.
    const QJsonObject o = doc.object();
    state.server = o.value(QStringLiteral("server")).toString();
    state.user = o.value(QStringLiteral("user")).toString();
    state.calendar = o.value(QStringLiteral("calendar")).toString();
    state.branch = o.value(QStringLiteral("branch")).toInt();
    state.token = o.value(QStringLiteral("token")).toString();
    state.lastSync = QDateTime::fromString(o.value(QStringLiteral("lastSync")).toString(), Qt::ISODate);
    const QJsonObject items = o.value(QStringLiteral("items")).toObject();
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QJsonObject i = it.value().toObject();
        Item item;
        item.taskId = i.value(QStringLiteral("taskId")).toInt();
        item.href = i.value(QStringLiteral("href")).toString();
        item.etag = i.value(QStringLiteral("etag")).toString();
        item.base = i.value(QStringLiteral("base")).toObject();
        state.items.insert(it.key(), item);
    }
    return state;
}

void SyncState::Save(const QString &planPath) const
{
    QJsonObject items;
    for (auto it = this->items.cbegin(); it != this->items.cend(); ++it) {
        items.insert(it.key(), QJsonObject{{QStringLiteral("taskId"), it.value().taskId},
                                           {QStringLiteral("href"), it.value().href},
                                           {QStringLiteral("etag"), it.value().etag},
                                           {QStringLiteral("base"), it.value().base}});
    }
    const QJsonObject o{{QStringLiteral("plan"), RealPath(planPath)},
                        {QStringLiteral("server"), server},
                        {QStringLiteral("user"), user},
                        {QStringLiteral("calendar"), calendar},
                        {QStringLiteral("branch"), branch},
                        {QStringLiteral("token"), token},
                        {QStringLiteral("lastSync"), lastSync.toUTC().toString(Qt::ISODate)},
                        {QStringLiteral("items"), items}};
    const QString path = PathFor(planPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    // Without the fallback, a folder that takes no temporary file makes open fail instead of
    // having the old state overwritten in place.
    out.setDirectWriteFallback(false);
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // The steps run in order and stop at the first failure, leaving the previous file untouched.
    // Permissions are set before commit, so the new state never appears under its final name with
    // wider access.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !out.commit())
        throw ZenError(ZenCode::Fail,
                       QStringLiteral("The sync state %1 could not be written: %2").arg(path, out.errorString()));
}
