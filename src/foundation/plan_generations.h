#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One earlier version of a plan file, as it was at the moment it was kept.
struct PlanGeneration
{
    QString id;     // "yyyyMMdd-HHmmss", with "-2", "-3", ... when several were kept in one second
    QDateTime time; // when it was kept: the plan had this content until then
    qint64 size = 0;
    QString path; // the kept file itself
};

// Earlier versions of every plan, kept in the user's data folder so that a save that went wrong
// (a sync that brought an old copy, a bulk edit with zentora-cli, a slip of the hand) can be undone.
// Each plan has a folder of its own, named after the plan's file title and a hash of its full path,
// with a small text file that names the plan in full.
//
// A generation is kept before a save replaces the plan when the newest one (of those not dated
// later than now) is more than a day old
// or the plan shrinks by more than a quarter; afterwards only the newest generation of each of the
// last BackupDailyGenerations days that have one stays, plus the newest of each of the last
// BackupWeeklyGenerations weeks before those days; today's all stay until tomorrow.
// BackupDailyGenerations 0 keeps none at all.
class PlanGenerations
{
public:
    // Called just before the plan file at planPath is replaced by newSize bytes. Never throws and
    // never fails the save: what goes wrong is written to the diagnostic log and returned, a
    // sentence to show (empty when all went well or nothing was due).
    static QString KeepBeforeReplace(const QString &planPath, qint64 newSize) noexcept;
    // The generations of the plan, newest first.
    static QList<PlanGeneration> List(const QString &planPath);
    // Puts the generation's bytes back into the plan file. The version it replaces is kept as a
    // generation first, whatever its age, so a restore can be undone by another. Throws ZenError
    // when the generation does not exist, the current version cannot be kept or the plan cannot
    // be written; the plan file is then as it was.
    static void Restore(const QString &planPath, const QString &generationId);

    // The folder of the plan's generations (not created here).
    static QString FolderFor(const QString &planPath);

private:
    static bool Keep(const QString &planPath, QString *error);
    static void Prune(const QString &planPath);
};
