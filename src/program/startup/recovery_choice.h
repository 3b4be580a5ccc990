#pragma once

#include <QString>

// Which file to open after a run that ended without closing its plan ("RestorePath" still set).
struct RecoveryChoice
{
    enum Kind {
        None,         // nothing to recover: start as usual
        PlanFile,     // the plan file was saved after (or when) its copy was written
        RecoveryCopy, // the auto-save copy is newer than the plan file
    };
    Kind kind = None;
    QString recoveryPath; // the ".auto" file
    QString planPath;     // the plan it belongs to; empty when that plan was never saved
};

// The plan file is the recovery path without its last extension. The copy wins only when the plan
// file's last write is earlier than the copy's. A copy that cannot be read gives None. A copy whose
// plan file is missing (the plan had no name yet, or was removed) is still recovered, as an untitled
// plan: it is the only place that work lives.
RecoveryChoice ChooseRecovery(const QString &restorePath);
