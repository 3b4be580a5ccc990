#pragma once

#include <QString>
#include <QStringList>

// Starting external programs. Arguments always travel as a list straight to the program, never
// through a shell, so no text from a plan or a setting can change what is run.

// Starts the program with the arguments, with the default environment and working folder and with
// no input. With wait set, waits without limit for it to end and, when exitCode is given, stores
// the exit code there (-1 when it crashed). Returns whether the program could be started; callers
// are free to ignore that, as nothing is shown to the user when it fails.
bool RunProgram(const QString &program, const QStringList &arguments, bool wait, int *exitCode = nullptr);

// Opens a file or an address (http:, mailto:, ...) with the desktop's default handler, from the
// file's folder, and returns at once. A path is handed over in its full form, so it is never taken
// for an option of the handler. Returns whether the handler could be started.
bool OpenWithDefaultHandler(const QString &fileOrAddress);

// The program that opens files with their default handler ("xdg-open"); tests and headless runs
// put a recorder in its place. An empty text restores the default.
void SetDefaultHandlerProgram(const QString &program);
QString DefaultHandlerProgram();
