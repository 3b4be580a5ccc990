#include "app/document/recovery_copy.h"

#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "model/plan_counts.h"
#include "zenfind/support/durable_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace RecoveryCopy {

namespace {

QString Translated(const char *text)
{
    return QCoreApplication::translate("RecoveryCopy", text);
}

// What a plan file holds, in a line: "12 tasks in 3 categories, 40 plan entries; saved 18.12.2026 21:40".
// Empty when it cannot be read as a plan.
QString Summary(const QString &path)
{
    DataManager plan;
    try {
        PlanFile::Read(plan, path);
    } catch (...) {
        return QString();
    }
    const PlanCounts counts = plan.CountItems();
    return Translated(QT_TRANSLATE_NOOP("RecoveryCopy", "%1 tasks in %2 categories, %3 plan entries; saved %4"))
        .arg(counts.tasks)
        .arg(counts.categories)
        .arg(counts.entries)
        .arg(QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
}

} // namespace

QString BaseNotePath(const QString &recoveryPath)
{
    const QFileInfo info(recoveryPath);
    return info.absoluteDir().filePath(QStringLiteral(".%1.base").arg(info.fileName()));
}

void WriteBase(const QString &recoveryPath, const PlanFileStamp &base, const QString &planPath) noexcept
{
    try {
        const QByteArray bytes =
            QJsonDocument(QJsonObject{{QStringLiteral("size"), double(base.size)},
                                      {QStringLiteral("modified"), double(base.modified.toMSecsSinceEpoch())},
                                      {QStringLiteral("sha256"), QString::fromLatin1(base.hash.toHex())}})
                .toJson(QJsonDocument::Compact);
        DurableFile file(BaseNotePath(recoveryPath));
        file.TakeAttributesOf(planPath);
        file.WriteTemporary(bytes);
        file.Replace();
    } catch (...) {
        // Without the note the copy is still recovered, checked against the plan file as it is then.
    }
}

std::optional<PlanFileStamp> ReadBase(const QString &recoveryPath)
{
    QFile file(BaseNotePath(recoveryPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.read(4096)).object();
    PlanFileStamp stamp;
    stamp.size = qint64(o.value(QStringLiteral("size")).toDouble(-1));
    stamp.modified = QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("modified")).toDouble()));
    stamp.hash = QByteArray::fromHex(o.value(QStringLiteral("sha256")).toString().toLatin1());
    if (stamp.isNull() || stamp.hash.size() != 32)
        return std::nullopt;
    return stamp;
}

void Remove(const QString &recoveryPath)
{
    QFile::remove(recoveryPath);
    QFile::remove(BaseNotePath(recoveryPath));
}

QString SetAside(const QString &recoveryPath)
{
    QString plan = recoveryPath;
    if (plan.endsWith(QLatin1String(".auto")))
        plan.chop(5);
    const QString stamp = QFileInfo(recoveryPath).lastModified().toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    const QString target = UniqueName(
        FolderOf(plan), FileTitleOf(plan) + QStringLiteral(" (unsaved work %1)").arg(stamp), QStringLiteral("znt"));
    if (!QFile::rename(recoveryPath, target))
        return QString();
    QFile::remove(BaseNotePath(recoveryPath));
    return target;
}

Offer Examine(const QString &recoveryPath, const QString &planPath)
{
    Offer offer;
    const PlanFileStamp copy = PlanFile::Stamp(recoveryPath);
    if (copy.isNull())
        return offer;
    const PlanFileStamp plan = PlanFile::Stamp(planPath);
    const std::optional<PlanFileStamp> base = ReadBase(recoveryPath);
    // The plan holds all the copy does: saved after the copy was written, or the copy was never
    // changed from the version it began with.
    if (!plan.isNull() && plan.hash == copy.hash)
        return offer;
    if (base && base->hash == copy.hash)
        return offer;
    // A copy that cannot be read as a plan has nothing to give back (a crash in the middle of
    // writing it leaves the temporary, never a half copy).
    const QString copySummary = Summary(recoveryPath);
    if (copySummary.isEmpty())
        return offer;
    offer.holdsWork = true;
    offer.base = base ? *base : plan;
    QStringList lines;
    lines << Translated(QT_TRANSLATE_NOOP("RecoveryCopy", "The automatic copy: %1.")).arg(copySummary);
    if (plan.isNull()) {
        lines << Translated(QT_TRANSLATE_NOOP("RecoveryCopy", "The plan file is missing."));
    } else {
        const QString planSummary = Summary(planPath);
        lines << Translated(QT_TRANSLATE_NOOP("RecoveryCopy", "The plan file: %1."))
                     .arg(planSummary.isEmpty() ? Translated(QT_TRANSLATE_NOOP("RecoveryCopy", "cannot be read"))
                                                : planSummary);
        if (base && base->hash != plan.hash)
            lines << Translated(QT_TRANSLATE_NOOP(
                "RecoveryCopy", "The plan file was changed after the copy's work began (by another program or "
                                "an earlier save); saving asks what to do with that change."));
    }
    offer.details = lines.join(u'\n');
    return offer;
}

} // namespace RecoveryCopy
