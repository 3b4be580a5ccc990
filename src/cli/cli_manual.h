#pragma once

// Texts made from the command table: the help of one command, the manual page (roff) and the
// bash completion script, so that what they list is always what the program takes.

#include "cli/cli_command.h"

namespace CliManual {

QString CommandHelp(const CliCommand &command);
// The whole manual page of this version.
QString ManPage(const QString &version);
QString BashCompletion();

} // namespace CliManual
