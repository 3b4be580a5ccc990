/*
 * Starts the script host as a child process and polls it until it ends, is cancelled or runs out
 * of time, turning each bad outcome into a ZenError. Run finds the host, builds its argument list,
 * holds a StopSignals::RunScope while it works and drains the error pipe on each turn of its wait.
 * The error text it kept becomes either the message of the failure or the returned list of
 * warnings.
 */
#include "exchange/script_run.h"

#include "exchange/stop_signals.h"
#include "foundation/file_paths.h"
#include "zenfind/support/zen_error.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Ends the host and anything it may have started, and collects it.
void EndGroup(QProcess &process)
{
    const qint64 pid = process.processId();
    // A negative pid addresses the whole process group, which the host leads because of setpgid in
    // Run. An ended process has the id 0, and kill(0) would strike this program's own group, hence
    // the test.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.kill();
    // Collects the killed child, waiting at most 5 s.
    process.waitForFinished(5000);
}

} // namespace

QString ScriptRun::HostProgram()
{
    const QString host = ProgramFolderFile(QStringLiteral("zentora-script"));
    return PathExists(host) ? host : QString();
}

QStringList ScriptRun::Arguments(const QString &script, const QString &input, const QString &output,
                                 ScriptArguments named)
{
    // The list is a copy, so the caller's order is untouched; arguments of equal name keep the
    // order they were given in.
    std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList args{script, input, output};
    for (const auto &[name, value] : named)
        args.append(u'/' + name + u':' + value);
    return args;
}

QStringList ScriptRun::Run(const QString &script, const QString &input, const QString &output,
                           const ScriptArguments &named, const Cancelled &cancelled, int seconds)
{
    const QString host = HostProgram();
    if (host.isEmpty())
        throw ZenError(ZenCode::Fail, tr("The script host zentora-script is not installed beside the program."));
    // Declared before the process and so destroyed after it: a signal that arrives during the
    // cleanup is still only noted.
    const StopSignals::RunScope running;
    QProcess process;
    process.setProgram(host);
    process.setArguments(Arguments(script, input, output, named));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // What a script echoes is for a person at a terminal, not for the program: kept, it could
    // grow without end.
    process.setStandardOutputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        // A group of its own, so it can be ended with everything in it; and the end of the
        // program that started it ends it too, however that program ends.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come; a changed
        // parent id reveals that, and the child leaves before the host is loaded.
        if (::getppid() != parent)
            ::_exit(127);
    });
    process.start();
    if (!process.waitForStarted(10000))
        throw ZenError(ZenCode::Fail, tr("The script host could not be started: %1").arg(process.errorString()));
    QElapsedTimer clock;
    clock.start();
    QByteArray errorBytes;
    bool errorsCut = false;
    const auto keepErrors = [&] {
        errorBytes += process.readAllStandardError();
        if (errorBytes.size() > kKeptErrorBytes) {
            errorBytes = errorBytes.right(kKeptErrorBytes);
            errorsCut = true;
        }
    };
    while (!process.waitForFinished(50)) {
        keepErrors();
        // waitForFinished also returns false for a process that has already ended, so the state
        // tells that apart from a 50 ms timeout.
        if (process.state() == QProcess::NotRunning)
            break;
        if (StopSignals::Requested() || (cancelled && cancelled())) {
            EndGroup(process);
            throw ZenError(ZenCode::Abort, tr("The script %1 was stopped.").arg(script));
        }
        // Widened before multiplying, since seconds * 1000 overflows an int above 2147483.
        if (seconds > 0 && clock.elapsed() >= qint64(seconds) * 1000) {
            EndGroup(process);
            throw ZenError(
                ZenCode::Fail,
                tr("The script %1 was stopped: it ran longer than its limit of %2 s.").arg(script).arg(seconds));
        }
    }
    // Picks up what the host wrote between the last poll and its end.
    keepErrors();
    QString errors = QString::fromUtf8(errorBytes).trimmed();
    if (errorsCut)
        errors.prepend(QStringLiteral("…\n"));
    // Tested before the exit code, which means something only after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit)
        throw ZenError(
            ZenCode::Fail,
            tr("The script %1 ended abnormally.%2").arg(script, errors.isEmpty() ? QString() : u'\n' + errors));
    if (process.exitCode() != 0)
        throw ZenError(ZenCode::Fail, tr("The script failed (exit code %1):\n%2")
                                          .arg(process.exitCode())
                                          .arg(errors.isEmpty() ? script : errors));
    return errors.split(u'\n', Qt::SkipEmptyParts);
}
