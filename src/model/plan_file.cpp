#include "model/plan_file.h"

#include "foundation/plan_generations.h"
#include "model/data_manager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

bool PlanFile::Open(DataManager &plan, const QString &path, PlanFileStamp *stamp)
{
    plan.Load(path);
    if (stamp)
        *stamp = Stamp(path);
    plan.InitCounters();
    // Plans written by older builds carry a marker that reads as a real baseline; dropping it
    // changes the plan. A clean-up that fails leaves the plan as it was read.
    try {
        return plan.CleanUpLegacyEstimates();
    } catch (...) {
        return false;
    }
}

void PlanFile::CreateNew(DataManager &plan)
{
    plan.CreateNew();
    plan.GetDocument(true);
    plan.InitCounters();
}

void PlanFile::Save(DataManager &plan, const QString &path, PlanFileStamp *stamp, Generations generations)
{
    const QByteArray bytes = plan.GetXmlBytes();
    // The version about to be replaced may become an earlier generation to go back to; this never
    // fails the save.
    if (generations == KeepGenerations)
        PlanGenerations::KeepBeforeReplace(path, bytes.size());
    XmlDoc::SaveBytes(path, bytes);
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
