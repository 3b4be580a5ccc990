/*
 * Starts outside programs through QProcess, with the null device as their input. RunProgram either
 * detaches the child or stays until it ends; OpenWithDefaultHandler first sorts its text into
 * address or file and then always detaches. The handler's name is one value for the whole process,
 * guarded by a mutex and read again at each opening.
 */
#include "foundation/programs.h"

#include "foundation/file_paths.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QUrl>

namespace {

QMutex g_handlerMutex;
QString g_handlerProgram;

// "c:" alone would be a one-letter scheme; only real schemes such as http or mailto count.
bool IsAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // An existing file wins over an address, so a file whose name happens to look like "mailto:x"
    // is still opened as a file.
    return url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(text);
}

} // namespace

bool RunProgram(const QString &program, const QStringList &arguments, bool wait, int *exitCode)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A child that reads its input must see an end at once rather than wait on us forever.
    process.setStandardInputFile(QProcess::nullDevice());
    // A detached child's end is not seen here, so exitCode stays untouched.
    if (!wait)
        return process.startDetached();
    // The child's output goes straight to this process's own output and error streams, so none of
    // it has to be read here.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

bool OpenWithDefaultHandler(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty())
        return false;
    QProcess process;
    process.setProgram(DefaultHandlerProgram());
    process.setStandardInputFile(QProcess::nullDevice());
    if (IsAddress(fileOrAddress)) {
        process.setArguments({fileOrAddress});
    } else {
        const QString full = FullPath(fileOrAddress);
        process.setArguments({full});
        process.setWorkingDirectory(FolderOf(full));
    }
    return process.startDetached();
}

void SetDefaultHandlerProgram(const QString &program)
{
    QMutexLocker lock(&g_handlerMutex);
    g_handlerProgram = program;
}

QString DefaultHandlerProgram()
{
    QMutexLocker lock(&g_handlerMutex);
    return g_handlerProgram.isEmpty() ? QStringLiteral("xdg-open") : g_handlerProgram;
}
