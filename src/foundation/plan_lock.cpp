#include "foundation/plan_lock.h"

#include "zenfind/support/durable_file.h"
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
    // The lock belongs to the file the links lead to, as the save replaces that one: two names of
    // one plan must wait for each other.
    return PlanLock::LockPathFor(DurableFile::RealPath(planPath));
}

// The lock file is shared by everyone who may change the plan: it takes the plan's group and its
// read and write bits (a plan not there yet: this user's alone), so a plan shared through a group
// stays lockable for the second person. Only the lock file's owner can change it; an flock works
// on a descriptor opened for reading, so anyone who can read it can lock.
int OpenLockFile(const QByteArray &lockName, const QString &planPath)
{
    struct stat plan = {};
    const bool planExists = ::stat(QFile::encodeName(DurableFile::RealPath(planPath)).constData(), &plan) == 0;
    const mode_t wanted = planExists ? (plan.st_mode & 0666) : 0600;
    int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, wanted);
    if (fd < 0 && errno == EACCES)
        fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fd;
    struct stat lock = {};
    if (planExists && ::fstat(fd, &lock) == 0 && lock.st_uid == ::geteuid()) {
        if (lock.st_gid != plan.st_gid)
            (void)::fchown(fd, uid_t(-1), plan.st_gid);
        if ((lock.st_mode & 07777) != wanted)
            (void)::fchmod(fd, wanted);
    }
    return fd;
}

std::function<void()> s_waitHook;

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
    const int fd = OpenLockFile(name, planPath);
    if (fd < 0) {
        const int error = errno;
        throw ZenError(error == ENOENT || error == ENOTDIR ? ZenCode::FileNotFound : ZenCode::AccessDenied,
                       QStringLiteral("Cannot lock \"%1\" for changing: %2 (lock file \"%3\").")
                           .arg(QDir::toNativeSeparators(planPath), QString::fromLocal8Bit(std::strerror(error)),
                                QDir::toNativeSeparators(m_key)));
    }
    const QDeadlineTimer deadline(qint64(std::max(waitSeconds, 0)) * 1000);
    bool told = false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (!told && s_waitHook) {
            told = true;
            s_waitHook();
        }
        if ((error != EWOULDBLOCK && error != EINTR) || deadline.hasExpired()) {
            ::close(fd);
            throw ZenError(ZenCode::SharingViolation,
                           QStringLiteral("\"%1\" is being changed by another program; try again.")
                               .arg(QDir::toNativeSeparators(planPath)));
        }
        QThread::msleep(20);
    }
    s_held.insert(m_key, Held{fd, 1});
}

void PlanLock::SetWaitHook(std::function<void()> hook)
{
    QMutexLocker guard(&s_mutex);
    s_waitHook = std::move(hook);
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
