#pragma once

#include "model/plan_file.h"

#include <QString>
#include <optional>

// The auto-save copy of a plan (PLAN.auto) and, beside it, a note of the plan file's version the
// copy's work began from (.PLAN.auto.base). After an unclean end the copy is offered whenever it
// holds work the plan file does not, whatever the files' times; the recovered work is then saved
// through the outside-change check against that version, so a change another program made in
// between is asked about instead of overwritten.
namespace RecoveryCopy {

QString BaseNotePath(const QString &recoveryPath);
// Writes the note; it is as private as the plan (its mode and group, or 0600). Never throws.
void WriteBase(const QString &recoveryPath, const PlanFileStamp &base, const QString &planPath) noexcept;
// The version the copy's work began from; none when there is no note (a copy from an older build).
std::optional<PlanFileStamp> ReadBase(const QString &recoveryPath);
// Removes the copy and its note (a clean end: nothing is left to recover).
void Remove(const QString &recoveryPath);
// Renames the copy to a name of its own beside the plan, so no later auto-save overwrites work the
// user chose not to open now. The new path; empty when it could not be moved.
QString SetAside(const QString &recoveryPath);

struct Offer
{
    bool holdsWork = false; // the copy holds something the plan file does not
    QString details;        // what each side holds, for the question
    PlanFileStamp base;     // the version to save the recovered work against
};
// Looks at the copy and the plan file (planPath may not exist).
Offer Examine(const QString &recoveryPath, const QString &planPath);

} // namespace RecoveryCopy
