#pragma once

// The options zentora-cli takes before (or beside) any command, in one table that the parser, the
// help text, the manual page and the shell completions all read.

#include <QList>
#include <QString>
#include <QStringList>

struct CliGlobalOption
{
    enum Id {
        Json,
        DryRun,
        Verbose,
        WaitLock,
        Now,
        Today,
        Option,
        Help,
        Version,
        Man,
        BashCompletion,
        ZshCompletion,
        FishCompletion
    };

    Id id;
    QString name;
    bool takesValue = false;
    QString placeholder;            // the value's form, e.g. "YYYY-MM-DD"
    QString meaning;                // empty: left out of the help and the manual page
    bool beforeCommandOnly = false; // only as the first words: after a command they are its own
    bool repeatable = false;
    QString valueKind; // for the completions: "date", "setting", "" (anything)
};

namespace CliGlobalOptionTable {

const QList<CliGlobalOption> &All();
const CliGlobalOption *Find(const QString &name); // also "-h"
QStringList Names();                              // the documented ones
QStringList NamesTakingValues();

} // namespace CliGlobalOptionTable
