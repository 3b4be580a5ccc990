#pragma once

// Texts made from the command table: the overview of --help, the help of one command and the
// manual page (roff), so that what they list is always what the program takes.

#include "cli/cli_command.h"

namespace CliManual {

// The width to wrap help to: the terminal's when standard output is one, else COLUMNS, else 80.
int TerminalWidth();

// The commands by topic with their one-line summaries, and the global options.
QString Overview(int width);
QString CommandHelp(const CliCommand &command, int width);
// The whole manual page of this version.
QString ManPage(const QString &version);

// text broken into lines of at most width characters, every line after the first indented by
// indent spaces (the first is not: it continues what stands before it).
QString Wrap(const QString &text, int indent, int width);

} // namespace CliManual
