#pragma once

#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_ptr.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class DataManager;
struct PlanCounts;

// What a plan file was when it was last read or written here: enough to tell afterwards whether
// something else (zentora-cli, a file sync, another copy of the program) has changed it since.
struct PlanFileStamp
{
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash; // SHA-256 of the file's bytes

    bool isNull() const { return size < 0; }
    friend bool operator==(const PlanFileStamp &, const PlanFileStamp &) = default;
};

// What a save did besides replacing the file, for the person to hear of.
struct PlanFileSaved
{
    PlanFileStamp stamp; // of the very bytes written
    // The plan had other names (hard links): they keep the version before this save.
    bool brokeHardLinks = false;
    // Why no earlier version was kept although one was due; empty when all went well.
    QString backupProblem;
};

// A save found, under the plan's lock, that the file is no longer the version the plan was read
// from: another writer changed it in between. Nothing was written.
class PlanChangedOutside : public ZenError
{
public:
    using ZenError::ZenError;
};

// A plan the reader refuses only because of characters no plan may hold (an earlier version let
// them in). It can be read with each of them replaced by a space (PlanFile::Repair).
class PlanNeedsRepair : public ZenError
{
public:
    PlanNeedsRepair(const QString &description, QStringList places)
        : ZenError(ZenCode::FileNotFound, description), m_places(std::move(places))
    {
    }
    // "U+001B in TASK 2001 (line 12)", one for each character, at most a few dozen.
    const QStringList &places() const { return m_places; }

private:
    QStringList m_places;
};

// Opening, creating and saving a plan file: the one sequence that the program and zentora-cli
// share, so both read and write a plan alike. Failures throw ZenError with a description a person
// can act on; a failed open leaves the plan's previous content, a failed save the file on disk.
class PlanFile
{
public:
    // Told as the file is read: bytes read so far and the file's size. Returning false stops the
    // open, which then fails with ZenCode::Abort ("Opening was cancelled.").
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // What to do with a plan that holds characters no plan may hold.
    enum Damage { Refuse, Repair };

    // Reads path into plan, sets the ID counters and runs the load-time clean-up. True when the
    // clean-up changed the plan, which then wants saving. Only a regular file of at most
    // "MaxPlanSize" MiB whose document element is ROOT is read; anything else is refused before
    // plan changes. With counts, what DataManager::CountItems gives is stored there, from the same
    // walk over the tree. The stamp is that of the bytes that were parsed.
    static bool Open(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     const Progress &progress = Progress(), PlanCounts *counts = nullptr);
    // Only the parts of the plan keep accepts (see XmlKeepElement), for a reader that looks at
    // nothing else: what is left out is not there for the rules either, so such a plan is only
    // read, never saved.
    static void OpenPart(DataManager &plan, const QString &path, const XmlKeepElement &keep,
                         const Progress &progress = Progress());
    // Open in two steps, for a program that reads on a worker thread: Read touches nothing but
    // plan and stamp (no process-wide counters), Prepare then runs on the thread that uses the plan.
    // With Repair, a plan refused for its control characters is read with spaces in their places
    // and repaired (when given) lists where they were; with Refuse it throws PlanNeedsRepair.
    static void Read(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     const Progress &progress = Progress(), Damage damage = Refuse, QStringList *repaired = nullptr);
    static bool Prepare(DataManager &plan, PlanCounts *counts = nullptr);
    // An empty plan with its counters.
    static void CreateNew(DataManager &plan);

    // Whether a save may keep the version it replaces as an earlier generation: yes for the plan
    // file, no for copies (the auto-save recovery copy, a copy for a report).
    enum Generations { KeepGenerations, NoGenerations };
    struct SaveOptions
    {
        Generations generations = KeepGenerations;
        // When not null, the version the plan was read from: a file that is no longer it when the
        // lock is held throws PlanChangedOutside (a file that is gone is written again).
        PlanFileStamp basedOn;
        // For a copy of a plan (the auto-save copy): the plan whose group, mode and attributes a
        // new copy takes; a copy of a plan with no file yet is this user's alone (0600).
        QString attributesOf;
    };
    // The plan's text as a save writes it. Throws when it holds what the reader refuses, so that
    // such a file is never written.
    static QByteArray Serialise(DataManager &plan);
    // Writes bytes to path so that either the whole new text or the old file is there, holding the
    // plan's lock (PlanLock) meanwhile. A full disk or any other failure leaves the old file; a
    // read-only plan is refused. Touches no plan, so it may run on any thread.
    static PlanFileSaved Write(const QByteArray &bytes, const QString &path, const SaveOptions &options);
    // Serialise and Write in one.
    static PlanFileSaved Save(DataManager &plan, const QString &path, const SaveOptions &options);
    static void Save(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     Generations generations = KeepGenerations);

    // The stamp of the file as it is on disk now (null when it does not exist).
    static PlanFileStamp Stamp(const QString &path);
    // Whether the file at path is still the version of stamp: the same size and time, or failing
    // those the same bytes (a touch, or a sync that copied it back unchanged). When the bytes had
    // to be read, now receives the file's current stamp.
    static bool IsSameVersion(const PlanFileStamp &stamp, const QString &path, PlanFileStamp *now = nullptr);
    // Throws when output names the plan file itself (the same file by device and inode, through
    // whatever links): an export or report written there would destroy the plan with no version
    // kept.
    static void RefuseAsOutput(const QString &output, const QString &planPath);
    // "... is read-only" when the plan file exists and must not be replaced; empty otherwise.
    static QString ReadOnlyReason(const QString &path);
};
