#pragma once

#include "zenfind/zenfind_export.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Replaces a file so that afterwards either its whole new content or its old content is there.
// The new bytes go into a temporary file beside the target with a write loop that checks every
// call, then fsync and a size check; only then is the temporary renamed over the target and the
// folder synced. (A buffered QSaveFile write can fail inside commit() on a full disk without saying
// so, and the empty temporary then replaces the file.) Failures throw ZenError naming the file and
// the system's reason; the target stays as it was and the temporary is removed.
//
//     DurableFile file(path);
//     file.WriteTemporary(bytes); // every byte is on disk in the temporary
//     // ... anything that must happen before the old file goes ...
//     file.Replace();             // atomic rename, then the folder is synced
class ZENFIND_EXPORT DurableFile
{
public:
    explicit DurableFile(const QString &path);
    ~DurableFile(); // removes a temporary that was not renamed
    DurableFile(const DurableFile &) = delete;
    DurableFile &operator=(const DurableFile &) = delete;

    // For a copy of another file: it takes model's group, mode and extended attributes (whatever an
    // earlier copy had), and without a model file it is this user's alone (0600).
    void TakeAttributesOf(const QString &model)
    {
        m_model = model;
        m_private = true;
    }

    void WriteTemporary(const QByteArray &bytes);
    void Replace();

    // The file that is replaced (where a chain of symbolic links ends) and the temporary beside it.
    const QString &TargetPath() const { return m_target; }
    const QString &TemporaryPath() const { return m_temporary; }

    // The file's last write as the temporary has it (ms since the epoch), once it is written: the
    // rename keeps it, so it is the replaced file's too.
    qint64 WrittenModifiedMs() const { return m_writtenModifiedMs; }
    // The target had other names (hard links) that keep the old content after the rename.
    bool BreaksHardLinks() const { return m_targetLinks > 1; }

    // The file a path names once every symbolic link on the way is followed: what is read,
    // locked, replaced and watched, so the links stay links and point at the new content. A path
    // that does not exist yet gives its folder's real path with its name.
    static QString RealPath(const QString &path);
    // Temporaries beside target that a save which was killed left behind. Only the caller that
    // holds the target's lock may remove them.
    static QStringList LeftoverTemporaries(const QString &target);

    // Makes a change of the folder's entries (a rename, a new link) durable: without it a crash
    // can bring back what the folder held before.
    static void SyncFolder(const QString &folder);

    // Every write into a temporary goes through this function, so tests can make writes fail
    // the way a full disk does. Returns the previous one; null restores ::write.
    using WriteFunction = ssize_t (*)(int fd, const void *data, size_t size);
    static WriteFunction SetWriteFunction(WriteFunction write);

private:
    [[noreturn]] void Fail(int error, const QString &detail = QString());
    void Discard();

    QString m_path; // as given, for messages
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_writtenModifiedMs = 0;
    QString m_model;
    bool m_private = false;
    nlink_t m_targetLinks = 0;
};
