#include "zenfind/support/durable_file.h"

#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::atomic<DurableFile::WriteFunction> s_write{nullptr};

ssize_t WriteThrough(int fd, const void *data, size_t size)
{
    const DurableFile::WriteFunction write = s_write.load();
    return write ? write(fd, data, size) : ::write(fd, data, size);
}

uint32_t CodeFor(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return ZenCode::DiskFull;
    default:
        return ZenCode::AccessDenied;
    }
}

QByteArray Encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// What an existing file holds besides its bytes goes to its replacement: the owning group (a plan
// shared through a group stays shared), the mode, and the extended attributes, among them the
// access control list. Only the mode must be copied (false otherwise: a private plan must not come
// out readable for everyone); a group this user is no member of, or an attribute the file system
// will not take, is left as the new file has it.
bool CopyOwnershipAndAttributes(const QByteArray &from, const struct stat &old, int to)
{
    if (old.st_gid != ::getegid())
        (void)::fchown(to, uid_t(-1), old.st_gid);
    if (::fchmod(to, old.st_mode & 07777) != 0)
        return false;
    const ssize_t listSize = ::listxattr(from.constData(), nullptr, 0);
    if (listSize <= 0)
        return true;
    QByteArray names(listSize, Qt::Uninitialized);
    const ssize_t got = ::listxattr(from.constData(), names.data(), size_t(names.size()));
    if (got <= 0)
        return true;
    for (const QByteArray &name : names.left(got).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t valueSize = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (valueSize < 0)
            continue;
        QByteArray value(valueSize, Qt::Uninitialized);
        const ssize_t read = ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
        if (read >= 0)
            (void)::fsetxattr(to, name.constData(), value.constData(), size_t(read), 0);
    }
    return true;
}

} // namespace

QString DurableFile::RealPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there yet (or a link that points nowhere): follow what links there are, then the folder.
    QString current = info.absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo step(current);
        if (!step.isSymLink())
            break;
        current = step.symLinkTarget();
    }
    const QFileInfo last(current);
    const QString folder = last.absoluteDir().canonicalPath();
    return folder.isEmpty() ? last.absoluteFilePath() : QDir(folder).filePath(last.fileName());
}

QStringList DurableFile::LeftoverTemporaries(const QString &target)
{
    const QFileInfo info(target);
    // Exactly the names WriteTemporary gives: ".NAME.<base 36>.tmp", so the temporaries of a
    // longer name beside it (the ".auto" copy's) are not taken for this file's.
    const QRegularExpression pattern(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.[0-9a-z]+\\.tmp$"));
    QStringList found;
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList({QStringLiteral(".") + info.fileName() + QStringLiteral(".*.tmp")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (pattern.match(name).hasMatch())
            found.append(folder.filePath(name));
    }
    return found;
}

void DurableFile::SyncFolder(const QString &folder)
{
    const QByteArray dir = Encoded(folder);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

DurableFile::DurableFile(const QString &path) : m_path(path)
{
    // A plan reached through symbolic links stays a link: the file at the end is what gets replaced.
    m_target = RealPath(path);
}

DurableFile::~DurableFile()
{
    Discard();
}

DurableFile::WriteFunction DurableFile::SetWriteFunction(WriteFunction write)
{
    return s_write.exchange(write);
}

void DurableFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

void DurableFile::Fail(int error, const QString &detail)
{
    Discard();
    const QString reason = detail.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : detail;
    throw ZenError(CodeFor(error), QStringLiteral("Cannot save to \"%1\": %2. The file on disk was left as it was.")
                                       .arg(QDir::toNativeSeparators(m_path), reason));
}

void DurableFile::WriteTemporary(const QByteArray &bytes)
{
    Discard();
    const QFileInfo target(m_target);
    struct stat old = {};
    const bool exists = ::stat(Encoded(m_target).constData(), &old) == 0;
    // A hidden name beside the target: the rename must not cross file systems.
    for (int attempt = 0; m_fd < 0; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName(), QString::number(QRandomGenerator::global()->generate(), 36));
        const QString candidate = target.absoluteDir().filePath(name);
        // 0666 through the umask, as a new file gets; an existing plan's mode is copied below.
        m_fd = ::open(Encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = candidate;
        } else if (errno != EEXIST || attempt > 100) {
            Fail(errno);
        }
    }
    if (exists)
        m_targetLinks = old.st_nlink;
    if (m_private) {
        // A copy follows its plan, whatever an earlier copy had.
        struct stat model = {};
        const QByteArray modelName = Encoded(RealPath(m_model));
        if (!m_model.isEmpty() && ::stat(modelName.constData(), &model) == 0) {
            if (!CopyOwnershipAndAttributes(modelName, model, m_fd))
                Fail(errno);
        } else if (::fchmod(m_fd, 0600) != 0) {
            Fail(errno);
        }
    } else if (exists && !CopyOwnershipAndAttributes(Encoded(m_target), old, m_fd)) {
        Fail(errno);
    }

    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = WriteThrough(m_fd, data, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        if (n == 0) // a write that makes no progress is a full file system
            Fail(ENOSPC);
        data += n;
        left -= n;
    }
    if (::fsync(m_fd) != 0)
        Fail(errno);
    struct stat written = {};
    if (::fstat(m_fd, &written) != 0)
        Fail(errno);
    m_writtenModifiedMs = qint64(written.st_mtim.tv_sec) * 1000 + written.st_mtim.tv_nsec / 1000000;
    if (qint64(written.st_size) != bytes.size())
        Fail(EIO,
             QStringLiteral("only %1 of %2 bytes reached the disk").arg(qint64(written.st_size)).arg(bytes.size()));
    if (::close(m_fd) != 0) {
        m_fd = -1;
        Fail(errno);
    }
    m_fd = -1;
}

void DurableFile::Replace()
{
    if (m_temporary.isEmpty() || m_fd >= 0)
        throw ZenError(ZenCode::Unexpected, QStringLiteral("Cannot save to \"%1\": nothing was written.").arg(m_path));
    if (::rename(Encoded(m_temporary).constData(), Encoded(m_target).constData()) != 0)
        Fail(errno);
    m_temporary.clear();
    // The rename changed the folder entry; without this a crash can bring back the old name.
    SyncFolder(QFileInfo(m_target).absolutePath());
}
