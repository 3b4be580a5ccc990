#include "foundation/plan_lock.h"

#include "zenfind/support/zen_error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Held
{
    int fd = -1;
    int count = 0;
};

// Locks this process holds, by lock file. flock belongs to an open file description, so a second
// open of the same lock file in this process would wait for the first.
QMutex s_mutex;
QHash<QString, Held> s_held;

QString KeyFor(const QString &planPath)
{
    const QFileInfo info(planPath);
    // The lock belongs to the file a link points to, as the save replaces that one.
    return PlanLock::LockPathFor(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
}

} // namespace

QString PlanLock::LockPathFor(const QString &planPath)
{
    const QFileInfo info(planPath);
    return info.absoluteDir().filePath(QStringLiteral(".%1.lock").arg(info.fileName()));
}

PlanLock::PlanLock(const QString &planPath, int waitSeconds) : m_key(KeyFor(planPath))
{
    struct stat info;
    if (::stat(QFile::encodeName(planPath).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        m_key.clear();
        return;
    }
    QMutexLocker guard(&s_mutex);
    if (auto it = s_held.find(m_key); it != s_held.end()) {
        ++it->count;
        return;
    }
    const QByteArray name = QFile::encodeName(m_key);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        throw ZenError(error == ENOENT || error == ENOTDIR ? ZenCode::FileNotFound : ZenCode::AccessDenied,
                       QStringLiteral("Cannot lock \"%1\" for changing: %2 (lock file \"%3\").")
                           .arg(QDir::toNativeSeparators(planPath), QString::fromLocal8Bit(std::strerror(error)),
                                QDir::toNativeSeparators(m_key)));
    }
    const QDeadlineTimer deadline(qint64(std::max(waitSeconds, 0)) * 1000);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd);
            throw ZenError(ZenCode::SharingViolation,
                           QStringLiteral("\"%1\" is being changed by another program; try again.")
                               .arg(QDir::toNativeSeparators(planPath)));
        }
        QThread::msleep(20);
    }
    s_held.insert(m_key, Held{fd, 1});
}

PlanLock::~PlanLock()
{
    if (m_key.isEmpty())
        return;
    QMutexLocker guard(&s_mutex);
    auto it = s_held.find(m_key);
    if (it == s_held.end())
        return;
    if (--it->count > 0)
        return;
    // Closing the last descriptor releases the flock.
    ::close(it->fd);
    s_held.erase(it);
}
