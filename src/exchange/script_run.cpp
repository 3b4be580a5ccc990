#include "exchange/script_run.h"

#include "foundation/file_paths.h"
#include "zenfind/support/zen_error.h"

#include <QProcess>
#include <algorithm>

QString ScriptRun::HostProgram()
{
    const QString host = ProgramFolderFile(QStringLiteral("zentora-script"));
    return PathExists(host) ? host : QString();
}

QStringList ScriptRun::Arguments(const QString &script, const QString &input, const QString &output,
                                 ScriptArguments named)
{
    std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList args{script, input, output};
    for (const auto &[name, value] : named)
        args.append(u'/' + name + u':' + value);
    return args;
}

QStringList ScriptRun::Run(const QString &script, const QString &input, const QString &output,
                           const ScriptArguments &named, const Cancelled &cancelled)
{
    const QString host = HostProgram();
    if (host.isEmpty())
        throw ZenError(ZenCode::Fail, tr("The script host zentora-script is not installed beside the program."));
    QProcess process;
    process.setProgram(host);
    process.setArguments(Arguments(script, input, output, named));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(10000))
        throw ZenError(ZenCode::Fail, tr("The script host could not be started: %1").arg(process.errorString()));
    while (!process.waitForFinished(50)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (cancelled && cancelled()) {
            process.kill();
            process.waitForFinished(5000);
            throw ZenError(ZenCode::Abort, tr("The script %1 was stopped.").arg(script));
        }
    }
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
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
