#pragma once

#include "zenfind/xml/xml_ptr.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class DataManager;
struct PlanCounts;

// What a plan file was when it was last read or written here: enough to tell afterwards whether
// something else (zentora-cli, a file sync, another copy of the program) has changed it since.
struct PlanFileStamp
{
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash; // of the file's bytes

    bool isNull() const { return size < 0; }
    friend bool operator==(const PlanFileStamp &, const PlanFileStamp &) = default;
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

    // Reads path into plan, sets the ID counters and runs the load-time clean-up. True when the
    // clean-up changed the plan, which then wants saving. Only a regular file of at most
    // "MaxPlanSize" MiB whose document element is ROOT is read; anything else is refused before
    // plan changes. With counts, what DataManager::CountItems gives is stored there, from the same
    // walk over the tree.
    static bool Open(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     const Progress &progress = Progress(), PlanCounts *counts = nullptr);
    // Only the parts of the plan keep accepts (see XmlKeepElement), for a reader that looks at
    // nothing else: what is left out is not there for the rules either, so such a plan is only
    // read, never saved.
    static void OpenPart(DataManager &plan, const QString &path, const XmlKeepElement &keep,
                         const Progress &progress = Progress());
    // Open in two steps, for a program that reads on a worker thread: Read touches nothing but
    // plan and stamp (no process-wide counters), Prepare then runs on the thread that uses the plan.
    static void Read(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     const Progress &progress = Progress());
    static bool Prepare(DataManager &plan, PlanCounts *counts = nullptr);
    // An empty plan with its counters.
    static void CreateNew(DataManager &plan);
    // Whether a save may keep the version it replaces as an earlier generation: yes for the plan
    // file, no for copies (the auto-save recovery copy, a copy for a report).
    enum Generations { KeepGenerations, NoGenerations };
    // Writes the plan to path so that either the whole new text or the old file is there, holding
    // the plan's lock (PlanLock) meanwhile. A full disk or any other failure leaves the old file.
    static void Save(DataManager &plan, const QString &path, PlanFileStamp *stamp = nullptr,
                     Generations generations = KeepGenerations);
    // The stamp of the file as it is on disk now (null when it does not exist).
    static PlanFileStamp Stamp(const QString &path);
};
