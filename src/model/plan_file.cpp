#include "model/plan_file.h"

#include "foundation/options_settings.h"
#include "foundation/plan_generations.h"
#include "foundation/plan_lock.h"
#include "model/data_manager.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/xml/xml_text_rules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

XmlLoadControl PlanLoadControl(const PlanFile::Progress &progress)
{
    XmlLoadControl control;
    // In MiB; a setting that is not a positive number means the default.
    const int maxMiB = OptionsSettings::GetMaxPlanSize();
    control.maxBytes = qint64(maxMiB > 0 ? maxMiB : 1024) * 1024 * 1024;
    control.documentElement = QByteArrayLiteral("ROOT");
    control.progress = progress;
    return control;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Where each forbidden character is, for a person to find it: "U+001B in TASK 2001 (line 12)".
QStringList Places(const QByteArray &bytes, const QList<XmlTextRules::Finding> &findings)
{
    constexpr int kShown = 40;
    QStringList places;
    for (const XmlTextRules::Finding &f : findings) {
        if (places.size() == kShown) {
            places.append(QStringLiteral("%1 more").arg(findings.size() - kShown));
            break;
        }
        const QString element = XmlTextRules::ElementAround(bytes, f.offset);
        places.append(QStringLiteral("%1 in %2 (line %3)")
                          .arg(XmlTextRules::CodeName(f.code), element.isEmpty() ? QStringLiteral("the text") : element)
                          .arg(f.line));
    }
    return places;
}

// A plan refused by the parser: when control characters are what it holds, the bytes (and their
// stamp) for a repair; otherwise nothing, and the parser's refusal stands.
bool ReadDamaged(const QString &path, qint64 maxBytes, QByteArray *bytes, PlanFileStamp *stamp,
                 QList<XmlTextRules::Finding> *findings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return false;
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    *findings = XmlTextRules::Find(*bytes);
    if (findings->isEmpty())
        return false;
    stamp->size = bytes->size();
    stamp->hash = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256);
    stamp->modified = file.fileTime(QFileDevice::FileModificationTime);
    return true;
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
    XmlLoadControl control = PlanLoadControl(progress);
    control.keep = keep;
    plan.Load(path, control);
    plan.PrepareLoaded(nullptr);
}

void PlanFile::Read(DataManager &plan, const QString &path, PlanFileStamp *stamp, const Progress &progress,
                    Damage damage, QStringList *repaired)
{
    XmlLoadControl control = PlanLoadControl(progress);
    XmlLoadControl::Record record;
    control.record = &record;
    try {
        plan.Load(path, control);
    } catch (const ZenError &refused) {
        // Only a file the parser refused can be one that an earlier version damaged.
        if (refused.code() != ZenCode::FileNotFound || !refused.description().contains(QLatin1String("not a readable")))
            throw;
        QByteArray bytes;
        PlanFileStamp damagedStamp;
        QList<XmlTextRules::Finding> findings;
        if (!ReadDamaged(path, control.maxBytes, &bytes, &damagedStamp, &findings))
            throw;
        const QStringList places = Places(bytes, findings);
        if (damage == Refuse)
            throw PlanNeedsRepair(
                QStringLiteral("\"%1\" is not a readable plan: it holds %2 control character(s) that no plan may hold "
                               "(%3). Open it in Zentora to have them replaced by spaces.")
                    .arg(Shown(path))
                    .arg(findings.size())
                    .arg(places.mid(0, 3).join(QStringLiteral(", ")) +
                         (places.size() > 3 ? QStringLiteral(", ...") : QString())),
                places);
        plan.LoadBytes(XmlTextRules::Repaired(bytes, findings), Shown(path), control);
        if (repaired)
            *repaired = places;
        // The stamp is the damaged file's: it is still what is on disk, and the repaired plan
        // wants saving over exactly that version.
        if (stamp)
            *stamp = damagedStamp;
        return;
    }
    if (stamp) {
        stamp->size = record.size;
        stamp->hash = record.sha256;
        stamp->modified = QDateTime::fromMSecsSinceEpoch(record.modifiedMs);
    }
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

QByteArray PlanFile::Serialise(DataManager &plan)
{
    QByteArray bytes = plan.GetXmlBytes();
    // Texts are cleaned on their way into the plan; this is the last look before a file the
    // reader would refuse replaces one it reads.
    if (!XmlTextRules::IsClean(bytes)) {
        const QStringList places = Places(bytes, XmlTextRules::Find(bytes, 3));
        throw ZenError(ZenCode::InvalidArg,
                       QStringLiteral("The plan was not saved: it holds a control character that no plan file may "
                                      "hold (%1). The file on disk was left as it was.")
                           .arg(places.join(QStringLiteral(", "))));
    }
    return bytes;
}

void PlanFile::RefuseAsOutput(const QString &output, const QString &planPath)
{
    if (output.isEmpty() || planPath.isEmpty())
        return;
    struct stat out = {};
    struct stat plan = {};
    if (::stat(QFile::encodeName(output).constData(), &out) != 0 ||
        ::stat(QFile::encodeName(planPath).constData(), &plan) != 0)
        return; // an output that does not exist yet is no plan
    if (out.st_dev == plan.st_dev && out.st_ino == plan.st_ino)
        throw ZenError(
            ZenCode::InvalidArg,
            QStringLiteral("\"%1\" is the plan itself; choose another file for the output.").arg(Shown(output)));
}

QString PlanFile::ReadOnlyReason(const QString &path)
{
    const QString real = DurableFile::RealPath(path);
    struct stat info = {};
    if (::stat(QFile::encodeName(real).constData(), &info) != 0)
        return QString();
    // The write bits count even for a user who could write anyway (root): whoever took them away
    // meant the plan to stay as it is.
    if ((info.st_mode & 0222) == 0 || ::access(QFile::encodeName(real).constData(), W_OK) != 0)
        return QStringLiteral("\"%1\" is read-only.").arg(Shown(path));
    return QString();
}

PlanFileSaved PlanFile::Write(const QByteArray &bytes, const QString &path, const SaveOptions &options)
{
    PlanFileSaved saved;
    const PlanLock lock(path);
    // Under the lock, so that no writer can come between this look and the rename.
    if (!options.basedOn.isNull() && QFileInfo::exists(path) && !IsSameVersion(options.basedOn, path))
        throw PlanChangedOutside(ZenCode::AccessDenied,
                                 QStringLiteral("\"%1\" was changed by another program since it was read here; it "
                                                "was not saved.")
                                     .arg(Shown(path)));
    if (const QString readOnly = ReadOnlyReason(path); !readOnly.isEmpty())
        throw ZenError(ZenCode::AccessDenied, readOnly);
    DurableFile file(path);
    if (options.generations == NoGenerations)
        file.TakeAttributesOf(options.attributesOf);
    // A save that was killed left its temporary behind; this plan's lock says none is being
    // written now.
    for (const QString &leftover : DurableFile::LeftoverTemporaries(file.TargetPath()))
        QFile::remove(leftover);
    file.WriteTemporary(bytes);
    // Here the whole new text is on disk beside the plan and the old file is still in place: the
    // version about to be replaced may become an earlier generation to go back to (this never
    // fails the save).
    if (options.generations == KeepGenerations)
        saved.backupProblem = PlanGenerations::KeepBeforeReplace(path, bytes.size());
    saved.brokeHardLinks = file.BreaksHardLinks();
    file.Replace();
    // What was written is known: no need to read 17 MB back to hash them.
    saved.stamp.size = bytes.size();
    saved.stamp.modified = QDateTime::fromMSecsSinceEpoch(file.WrittenModifiedMs());
    saved.stamp.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return saved;
}

PlanFileSaved PlanFile::Save(DataManager &plan, const QString &path, const SaveOptions &options)
{
    // Serialise first: the lock is held only as long as the file is being replaced.
    return Write(Serialise(plan), path, options);
}

void PlanFile::Save(DataManager &plan, const QString &path, PlanFileStamp *stamp, Generations generations)
{
    SaveOptions options;
    options.generations = generations;
    const PlanFileSaved saved = Save(plan, path, options);
    if (stamp)
        *stamp = saved.stamp;
}

PlanFileStamp PlanFile::Stamp(const QString &path)
{
    PlanFileStamp stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    // Size and time of the file that was opened and hashed, not of whatever the name shows later.
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(1 << 20);
        if (piece.isEmpty())
            break;
        size += piece.size();
        hash.addData(piece);
    }
    if (file.error() != QFileDevice::NoError)
        return stamp;
    stamp.size = size;
    stamp.modified = modified;
    stamp.hash = hash.result();
    return stamp;
}

bool PlanFile::IsSameVersion(const PlanFileStamp &stamp, const QString &path, PlanFileStamp *now)
{
    const QFileInfo info(path);
    // Size and time first: hashing a large plan for every look would be waste.
    if (info.size() == stamp.size && info.lastModified() == stamp.modified)
        return true;
    const PlanFileStamp current = Stamp(path);
    if (now)
        *now = current;
    return !current.isNull() && current.hash == stamp.hash;
}
