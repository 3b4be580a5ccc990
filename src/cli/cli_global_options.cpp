/*
 * Holds the one table of options that belong to no single command, and answers lookups over it.
 * All builds the table on its first call and hands out a reference to it; the other functions walk
 * it from the top each time, so a new row reaches them without further change. Rows keep the order
 * in which they are listed, and an empty meaning marks a row as undocumented.
 */
#include "cli/cli_global_options.h"

namespace CliGlobalOptionTable {

const QList<CliGlobalOption> &All()
{
    // A local static is built once, on first use, so it is ready even for a caller that runs while
    // other globals are still being constructed. The values after the meaning are, in order,
    // beforeCommandOnly, repeatable and valueKind.
    static const QList<CliGlobalOption> options{
        {CliGlobalOption::Now, QStringLiteral("--now"), true, QStringLiteral("\"YYYY-MM-DD HH:MM[:SS]\""),
         QStringLiteral("the clock for this run (default: the system's clock)")},
        {CliGlobalOption::Today, QStringLiteral("--today"), true, QStringLiteral("YYYY-MM-DD"),
         QStringLiteral("the same as --now \"YYYY-MM-DD 12:00:00\""), false, false, QStringLiteral("date")},
        {CliGlobalOption::Option, QStringLiteral("--option"), true, QStringLiteral("NAME=VALUE"),
         QStringLiteral("override one setting for this run only (repeatable)"), false, true, QStringLiteral("setting")},
        {CliGlobalOption::Json, QStringLiteral("--json"), false, QString(),
         QStringLiteral("print one JSON document instead of text")},
        {CliGlobalOption::DryRun, QStringLiteral("--dry-run"), false, QString(),
         QStringLiteral("run the operation but do not save the plan")},
        {CliGlobalOption::WaitLock, QStringLiteral("--wait-lock"), true, QStringLiteral("SECONDS"),
         QStringLiteral("how long a command that changes the plan waits while another program is changing it "
                        "(default 10; 0: not at all)")},
        {CliGlobalOption::Verbose, QStringLiteral("--verbose"), false, QString(),
         QStringLiteral("add the error's code to the message of a failure")},
        {CliGlobalOption::Help, QStringLiteral("--help"), false, QString(),
         QStringLiteral("this overview; zentora-cli help COMMAND for one command"), true},
        {CliGlobalOption::Version, QStringLiteral("--version"), false, QString(), QStringLiteral("print the version"),
         true},
        // Undocumented: the build writes the manual page and the completions from these.
        {CliGlobalOption::Man, QStringLiteral("--man"), false, QString(), QString(), true},
        {CliGlobalOption::BashCompletion, QStringLiteral("--bash-completion"), false, QString(), QString(), true},
        {CliGlobalOption::ZshCompletion, QStringLiteral("--zsh-completion"), false, QString(), QString(), true},
        {CliGlobalOption::FishCompletion, QStringLiteral("--fish-completion"), false, QString(), QString(), true},
    };
    return options;
}

const CliGlobalOption *Find(const QString &name)
{
    // The short form has no row of its own; it is turned into the long name before the search.
    const QString wanted = name == QLatin1String("-h") ? QStringLiteral("--help") : name;
    // The match is exact and case-sensitive. The pointer refers into the static table, so it stays
    // valid and must not be deleted; an unknown name gives null.
    for (const CliGlobalOption &o : All())
        if (o.name == wanted)
            return &o;
    return nullptr;
}

QStringList Names()
{
    QStringList names;
    for (const CliGlobalOption &o : All())
        if (!o.meaning.isEmpty())
            names.append(o.name);
    return names;
}

QStringList NamesTakingValues()
{
    QStringList names;
    // Goes by takesValue alone, so an undocumented option that took a value would be listed here
    // although Names leaves it out.
    for (const CliGlobalOption &o : All())
        if (o.takesValue)
            names.append(o.name);
    return names;
}

} // namespace CliGlobalOptionTable
