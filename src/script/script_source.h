#pragma once

#include <QList>
#include <QString>

// One piece of script text with where it came from, so that an error names the file and the line
// the user sees in an editor.
struct ScriptSource
{
    QString fileName;
    QString text;
    int firstLine = 1;
};

// The pieces a script file runs, in order: a ".js" file is one piece; a ".wsf" file gives each of its
// JScript "script" elements, a "src" reference being read from beside the file. Throws ScriptRefused
// for what this host cannot run (VBScript, other languages, a missing reference).
QList<ScriptSource> LoadScriptSources(const QString &path);

struct ScriptRefused
{
    QString message;
};
