#pragma once

// Shell completion scripts for bash, zsh and fish, written from the command table: the commands,
// each command's options, and what kind of value each argument takes (a task, a category or an
// entry of the plan on the command line, offered with their names; a day word; a file only where a
// file is wanted). The IDs come from the hidden command `__complete PLAN KIND`.

#include "cli/cli_command.h"

#include <QString>
#include <QStringList>

namespace CliCompletion {

// What an argument takes: "task", "category", "entry", "mood", "date", "time", "file", "plan",
// "bool", "enum:a b c" or "" (anything, nothing to offer).
QString OptionKind(const CliCommand &command, const CliOption &option);
QStringList PositionalKinds(const CliCommand &command); // PLAN first, when the command takes one

QString Bash();
QString Zsh();
QString Fish();

} // namespace CliCompletion
