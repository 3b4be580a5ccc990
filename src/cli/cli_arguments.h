#pragma once

// Reading zentora-cli's command line in two steps: the global options (which may stand anywhere,
// the first other word being the command), then the command's own arguments checked against what
// its entry in the command table declares. Both raise CliUsageError (exit status 2) naming the
// word at fault, with the nearest known word when there is one.

#include "cli/cli_command.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

struct CliGlobalOptions
{
    // What to print instead of running a command (--help, --version, the generated files).
    enum Info { NoInfo, Overview, Version, ManPage, BashCompletion, ZshCompletion, FishCompletion };

    bool json = false;
    bool dryRun = false;
    bool verbose = false; // error codes beside the messages
    int waitLock = 10;
    QList<QPair<QString, QString>> overrides; // --option NAME=VALUE, in the given order
    Info info = NoInfo;
    QString commandName;
    QStringList rest; // the words after the command that are not global options
};

struct CliCommandArguments
{
    bool helpWanted = false; // COMMAND --help
    QString planPath;
    QStringList positionals; // after PLAN
    QMap<QString, QString> options;
};

namespace CliArguments {

CliGlobalOptions ParseGlobalOptions(const QStringList &args);

// The command the name stands for; raises naming the nearest command when there is none.
const CliCommand &FindCommand(const QString &name);

// The plan is the first positional, or, when the command's arguments are complete without it,
// the plan defaultPlan names (ZENTORA_PLAN); a plan given on the command line always wins.
CliCommandArguments ParseCommandArguments(const CliCommand &command, const QStringList &words,
                                          const QString &defaultPlan);

// The known word closest to word, for "did you mean": empty when none is close enough to be a
// likely slip of the fingers.
QString Nearest(const QString &word, const QStringList &known);

} // namespace CliArguments
