#pragma once

// A real, nearly full file system for the save tests: a 64 KiB tmpfs mounted over a temporary
// folder while the test runs as root, unmounted when it goes. Anything that fills it checks first
// that the folder really is that tmpfs, so a failed mount can never fill the disk underneath.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

class SmallFileSystem
{
public:
    static constexpr qint64 kSize = 64 * 1024;

    SmallFileSystem()
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            m_why = QStringLiteral("mount -t tmpfs failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        m_mounted = IsSmallTmpfs();
        if (!m_mounted)
            m_why = QStringLiteral("the mounted folder is not the small tmpfs");
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool IsReady() const { return m_mounted; }
    QString WhyNot() const { return m_why; }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Takes all free space but about `leave` bytes with one file; false when that did not work.
    bool FillLeaving(qint64 leave)
    {
        if (!m_mounted || !IsSmallTmpfs())
            return false;
        struct statfs info = {};
        if (::statfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
            return false;
        const qint64 available = qint64(info.f_bavail) * qint64(info.f_bsize);
        if (available > kSize)
            return false;
        QFile filler(FilePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const qint64 size = std::max<qint64>(0, available - leave);
        return filler.write(QByteArray(size, 'x')) == size && filler.flush();
    }

private:
    bool IsSmallTmpfs() const
    {
        struct statfs info = {};
        return ::statfs(QFile::encodeName(m_dir.path()).constData(), &info) == 0 && info.f_type == TMPFS_MAGIC &&
               qint64(info.f_blocks) * qint64(info.f_bsize) <= kSize;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
