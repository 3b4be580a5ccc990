#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>

// The append-only log of the XSL machinery, "ZentoraLog.txt" in the user's state folder,
// shared by the program and the search library. Nothing reads, rotates or trims it.
class ZENFIND_EXPORT DiagnosticLog
{
public:
    // Appends the message and a line break. Each call opens, appends and closes the file, so calls
    // from the report-sending thread need no lock. Never fails, never throws: when the file cannot
    // be written the entry is dropped.
    static void Log(const QString &message) noexcept;

    // Where entries go: "Zentora" in the XDG state folder ($XDG_STATE_HOME, else ~/.local/state),
    // made when missing; the application-data folder when there is no home; empty when neither
    // can be told.
    static QString LogPath();
};
