#pragma once

#include "exchange/script_run.h"

#include <QString>

// The two halves of moving a category branch out of and into a plan, shared by the program and
// zentora-cli: the program supplies the branch text and merges what comes back through its document,
// the command line through the plan store. An empty script path means the built-in XML entry; a
// script runs for at most `seconds` when that is above 0.
namespace BranchExchange {

// Writes the branch's XML text to the output: as an XML document, or through the export script
// (the text in a temporary file that is removed afterwards).
void ExportText(const QString &branchXml, const QString &script, const QString &output, const ScriptArguments &named,
                const ScriptRun::Cancelled &cancelled = {}, int seconds = 0);

// What an import read: the XML text to merge (empty when the script wrote nothing) and the
// script's warnings for the person.
struct Imported
{
    QString xml;
    QStringList warnings;
};

// The XML text to merge from the input: the file itself, or what the import script wrote into a
// temporary file (removed afterwards). A script that fails throws, so nothing is merged; so does an
// input that is no text at all (NUL bytes, or mostly bytes that are no characters). `named` reaches
// the script (the calendar import's /From and /To window).
Imported ImportText(const QString &input, const QString &script, const ScriptArguments &named = {},
                    const ScriptRun::Cancelled &cancelled = {}, int seconds = 0);

// Throws ZenError, naming the file, unless its bytes are text in some encoding.
void RequireText(const QString &path);

} // namespace BranchExchange
