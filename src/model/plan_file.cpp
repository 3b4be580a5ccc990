#include "model/plan_file.h"

#include "foundation/options_settings.h"
#include "foundation/plan_generations.h"
#include "foundation/plan_lock.h"
#include "model/data_manager.h"
#include "zenfind/support/durable_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

XmlLoadControl LoadControl(const PlanFile::Progress &progress, const XmlKeepElement &keep)
{
    XmlLoadControl control;
    // In MiB; a setting that is not a positive number means the default.
    const int maxMiB = OptionsSettings::GetMaxPlanSize();
    control.maxBytes = qint64(maxMiB > 0 ? maxMiB : 1024) * 1024 * 1024;
    control.documentElement = QByteArrayLiteral("ROOT");
    control.progress = progress;
    control.keep = keep;
    return control;
}

} // namespace

bool PlanFile::Open(DataManager &plan, const QString &path, PlanFileStamp *stamp, const Progress &progress,
                    PlanCounts *counts)
{
    Read(plan, path, stamp, progress);
    return Prepare(plan, counts);
}

void PlanFile::OpenPart(DataManager &plan, const QString &path, const XmlKeepElement &keep, const Progress &progress)
{
    plan.Load(path, LoadControl(progress, keep));
    plan.PrepareLoaded(nullptr);
}

void PlanFile::Read(DataManager &plan, const QString &path, PlanFileStamp *stamp, const Progress &progress)
{
    plan.Load(path, LoadControl(progress, XmlKeepElement()));
    if (stamp)
        *stamp = Stamp(path);
}

bool PlanFile::Prepare(DataManager &plan, PlanCounts *counts)
{
    // The ID counters, and the plans written by older builds that carry a marker which reads as a
    // real baseline (dropping it changes the plan): one walk over the tree serves both, and the
    // counts when asked for.
    return plan.PrepareLoaded(counts);
}

void PlanFile::CreateNew(DataManager &plan)
{
    plan.CreateNew();
    plan.GetDocument(true);
    plan.InitCounters();
}

void PlanFile::Save(DataManager &plan, const QString &path, PlanFileStamp *stamp, Generations generations)
{
    // Serialise first: the lock is held only as long as the file is being replaced.
    const QByteArray bytes = plan.GetXmlBytes();
    const PlanLock lock(path);
    DurableFile file(path);
    file.WriteTemporary(bytes);
    // Here the whole new text is on disk beside the plan and the old file is still in place: the
    // version about to be replaced may become an earlier generation to go back to (this never
    // fails the save).
    if (generations == KeepGenerations)
        PlanGenerations::KeepBeforeReplace(path, bytes.size());
    file.Replace();
    if (stamp)
        *stamp = Stamp(path);
}

PlanFileStamp PlanFile::Stamp(const QString &path)
{
    PlanFileStamp stamp;
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.hash = hash.result();
    return stamp;
}
