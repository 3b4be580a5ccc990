/*
 * Finds the program's standard folders, takes paths apart and joins them, and copies files. The
 * path functions work on text alone and rest on one convention: a folder keeps its trailing "/",
 * so folder and name put together give back the path. The lookups build on each other, from
 * ProgramFolder to DataFolder to DataFolderFile, and an empty folder passes through CombinePath as
 * a relative name.
 */
#include "foundation/file_paths.h"

#include "foundation/build_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QChar kSeparator = QLatin1Char('/');

QString NameOf(const QString &path)
{
    // Without a "/" lastIndexOf gives -1 and the whole path is the name; a path ending with "/"
    // has an empty name.
    return path.mid(path.lastIndexOf(kSeparator) + 1);
}

} // namespace

QString ProgramFolder()
{
    QString dir;
    // applicationDirPath needs the application object. Before it exists, the link to the running
    // executable is resolved instead and its last section cut: "/opt/x/bin/app" gives
    // "/opt/x/bin".
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(kSeparator, 0, -2);
    if (dir.isEmpty())
        return QString();
    return dir.endsWith(kSeparator) ? dir : dir + kSeparator;
}

QString DocumentsFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

QString AppDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString dir = CombinePath(base, QStringLiteral("Zentora"));
    QDir().mkpath(dir);
    return dir;
}

QString TempFolder()
{
    const QString dir = QDir::tempPath();
    return dir.endsWith(kSeparator) ? dir : dir + kSeparator;
}

QString TempFile()
{
    QTemporaryFile file(TempFolder() + QStringLiteral("zenXXXXXX.tmp"));
    // Otherwise the file would be deleted when the local object goes out of scope. It is open()
    // that picks the unique name and creates the file.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

QString FolderOf(const QString &path)
{
    return path.left(path.lastIndexOf(kSeparator) + 1);
}

QString FileTitleOf(const QString &path)
{
    // Looking only at the name keeps dots in folders out of it: "v1.2/readme" has the title
    // "readme" and no extension. For ".profile" the title is empty and the extension "profile".
    const QString name = NameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString ExtensionOf(const QString &path)
{
    const QString name = NameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString CombinePath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    QString result = folder;
    if (!result.endsWith(kSeparator))
        result += kSeparator;
    return result + (name.startsWith(kSeparator) ? name.mid(1) : name);
}

QString NumberedName(const QString &path, int n)
{
    const QString name = NameOf(path);
    QString result = FolderOf(path) + FileTitleOf(path);
    if (n > 0)
        result += QString::number(n);
    // Tests for the dot rather than for an extension, so that a trailing dot survives:
    // "a/plan.xml" with 2 gives "a/plan2.xml", and "a/plan." gives "a/plan2.".
    if (name.contains(QLatin1Char('.')))
        result += QLatin1Char('.') + ExtensionOf(path);
    return result;
}

QString UniqueName(const QString &folder, const QString &base, const QString &extension)
{
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    // The plain name is tried before the numbered ones. Nothing is created, so the name is free
    // only as of this test.
    for (int n = 0;; ++n) {
        const QString candidate = CombinePath(folder, base + (n > 0 ? QString::number(n) : QString()) + suffix);
        if (!PathExists(candidate))
            return candidate;
    }
}

QString FullPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // cleanPath drops a trailing "/", which is put back below because it marks the path as a
    // folder.
    QString full = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (path.endsWith(kSeparator) && !full.endsWith(kSeparator))
        full += kSeparator;
    return full;
}

bool IsFullPath(const QString &path)
{
    // An absolute path is not enough, it must be clean too: "/a/../b" gives false.
    return !path.isEmpty() && path == FullPath(path);
}

bool PathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString ProgramFolderFile(const QString &name)
{
    return CombinePath(ProgramFolder(), name);
}

bool ProgramFolderFileExists(const QString &name)
{
    // An empty name would otherwise test the program folder itself and find it.
    return !name.isEmpty() && PathExists(ProgramFolderFile(name));
}

QString DataFolder()
{
    const QString program = ProgramFolder();
    if (program.isEmpty())
        return QString();
    const QString installed = QDir::cleanPath(program + QStringLiteral(ZENTORA_DATA_FROM_PROGRAM));
    if (QFileInfo(installed).isDir())
        return installed + kSeparator;
    return program;
}

QString DataFolderFile(const QString &name)
{
    return CombinePath(DataFolder(), name);
}

bool CreateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    // The result of mkpath is not used; this test decides, and it also gives false when a plain
    // file holds the name.
    return QFileInfo(path).isDir();
}

bool CopyFile(const QString &from, const QString &to, bool overwrite)
{
    if (from.isEmpty() || to.isEmpty() || FullPath(from) == FullPath(to))
        return false;
    const QFileInfo target(to);
    if (target.exists()) {
        // Through a link or another spelling the two names can still be one file; copying it onto
        // itself would empty it.
        const QString canonicalFrom = QFileInfo(from).canonicalFilePath();
        if (!canonicalFrom.isEmpty() && canonicalFrom == target.canonicalFilePath())
            return false;
        if (!overwrite)
            return false;
    }
    // QFile::copy does not replace an existing file, so a target that turns up in the meantime
    // makes it fail rather than be overwritten.
    if (!target.exists())
        return QFile::copy(from, to);

    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The data goes to a temporary file, and commit() puts it in the target's place. Each return
    // before that leaves the old target untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit())
        return false;
    // Must follow the commit, so that it acts on the new file. Its result is not checked: the copy
    // counts as done even if the permissions could not be set.
    QFile::setPermissions(to, source.permissions());
    return true;
}
