#pragma once

#include <QString>

// Which file to open after a run that ended without closing its plan ("RestorePath" still set).
struct RecoveryChoice
{
    enum Kind {
        None,         // nothing to recover: start as usual
        PlanFile,     // open the plan file; its open offers the copy's work when it holds any
        RecoveryCopy, // the copy belongs to a plan that has no file: it is opened as untitled
    };
    Kind kind = None;
    QString recoveryPath; // the ".auto" file
    QString planPath;     // the plan it belongs to; empty when that plan was never saved
};

// The plan file is the recovery path without its last extension. Which file holds the work is not
// told by the files' times (a zentora-cli change after the copy makes the plan newer without holding
// the copy's work): the plan file's open compares what they hold and asks. A copy that cannot be read
// gives None. A copy whose plan file is missing (the plan had no name yet, or was removed) is still
// recovered, as an untitled plan: it is the only place that work lives.
RecoveryChoice ChooseRecovery(const QString &restorePath);
