#pragma once

#include "cli/cli_command.h"

#include <QJsonObject>
#include <QString>

// check's output, with --strict the faults the plan audit finds added to it: a "problems" array
// in the JSON, one line each in the text, a one-line summary on standard error and exit status 1
// when there are any. Without --strict the output is the counts alone.
void OutputCheck(CliContext &cx, QJsonObject json, QString text);
