#pragma once

#include "exchange/script_arguments.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

// Runs one conversion script in the script host "zentora-script" found beside the running program:
// the script, the input and output paths, then "/Name:value" per named argument in ascending order
// of the names, each one argument of its own, so any character reaches the script unchanged. The
// host's exit code and error output are examined: a script that fails is reported with its message.
// The host runs in a process group of its own and ends with the process that started it (even one
// killed outright); what it prints is bounded: its standard output is dropped and only the end of
// its error output is kept.
class ScriptRun
{
    Q_DECLARE_TR_FUNCTIONS(ScriptRun)

public:
    // Called while the script runs, about every 50 ms; true asks for the script to be stopped.
    using Cancelled = std::function<bool()>;

    // The host's full path; empty when it is not installed beside the program.
    static QString HostProgram();
    // The host's arguments, in order.
    static QStringList Arguments(const QString &script, const QString &input, const QString &output,
                                 ScriptArguments named);

    // The most of the host's error output kept for the message.
    static constexpr qsizetype kKeptErrorBytes = 64 * 1024;

    // Waits for the script to end. Throws ZenError when the host is missing or fails to start, when
    // the script fails (its message, with its file and line), when it ran longer than seconds (when
    // that is above 0) and, as Abort, when the run was cancelled or a stop signal came (see
    // StopSignals). Gives the lines a script that succeeded wrote on its error output: its warnings.
    static QStringList Run(const QString &script, const QString &input, const QString &output,
                           const ScriptArguments &named, const Cancelled &cancelled = {}, int seconds = 0);
};
