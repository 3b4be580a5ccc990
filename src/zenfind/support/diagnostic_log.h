#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>

// The append-only log of the XSL machinery, "ZentoraLog.txt" in the user's documents folder,
// shared by the program and the search library. Nothing reads, rotates or trims it.
class ZENFIND_EXPORT DiagnosticLog
{
public:
    // Appends the message and a line break. Each call opens, appends and closes the file, so calls
    // from the report-sending thread need no lock. Never fails, never throws: when the file cannot
    // be written the entry is dropped.
    static void Log(const QString &message) noexcept;

    // Where entries go: the documents folder when it exists, otherwise (headless accounts often
    // have none) the application-data folder; empty when neither can be told.
    static QString LogPath();
};
