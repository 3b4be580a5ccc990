#include "zenfind/support/durable_file.h"

#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

} // namespace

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
    // A plan reached through a symbolic link stays a link: its target is what gets replaced.
    const QFileInfo info(path);
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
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
    if (exists && ::fchmod(m_fd, old.st_mode & 07777) != 0)
        Fail(errno);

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
