#include "foundation/plan_generations.h"

#include "foundation/clock.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "foundation/plan_lock.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/durable_file.h"
#include "zenfind/support/zen_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kIdFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kExtension = QStringLiteral(".znt");
const QString kPlanPathFile = QStringLiteral("plan-path.txt");

// The time in an id; invalid for a name that is not one of ours.
QDateTime TimeOfId(const QString &id)
{
    return QDateTime::fromString(id.left(kIdFormat.size()), kIdFormat);
}

// A second name for the plan's current inode: free, and safe because a save never writes into
// the plan file but renames a new one over it, so the linked bytes stay as they are. Across file
// systems (or where links are not allowed) the file is copied instead.
bool LinkOrCopy(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    const int linkError = errno;
    if (QFile::copy(from, to))
        return true;
    *error = QStringLiteral("neither a link (%1) nor a copy could be made")
                 .arg(QString::fromLocal8Bit(std::strerror(linkError)));
    return false;
}

// A week as the calendar counts it, for the weekly generations.
int WeekKey(const QDate &date)
{
    int year = 0;
    const int week = date.weekNumber(&year);
    return year * 100 + week;
}

} // namespace

QString PlanGenerations::FolderFor(const QString &planPath)
{
    // Every name of the plan (a symbolic link, the file itself) shares one folder of versions.
    const QString full = DurableFile::RealPath(FullPath(planPath));
    const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString data = AppDataFolder();
    if (data.isEmpty())
        return QString();
    // The title first so that a person looking into the folder can tell the plans apart; the hash
    // keeps two plans of the same name in different folders apart.
    return CombinePath(CombinePath(data, QStringLiteral("backups")),
                       FileTitleOf(full) + u'-' + QString::fromLatin1(hash));
}

QList<PlanGeneration> PlanGenerations::List(const QString &planPath)
{
    QList<PlanGeneration> generations;
    const QString folder = FolderFor(planPath);
    if (folder.isEmpty())
        return generations;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        const QString id = file.completeBaseName();
        const QDateTime time = TimeOfId(id);
        if (!time.isValid())
            continue;
        generations.append({id, time, file.size(), file.absoluteFilePath()});
    }
    std::sort(generations.begin(), generations.end(), [](const PlanGeneration &a, const PlanGeneration &b) {
        if (a.time != b.time)
            return a.time > b.time;
        // "-10" after "-9": the suffix counts, not the text.
        return a.id.size() != b.id.size() ? a.id.size() > b.id.size() : a.id > b.id;
    });
    return generations;
}

bool PlanGenerations::Keep(const QString &planPath, QString *error)
{
    const QString folder = FolderFor(planPath);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder \"%1\" cannot be made").arg(folder);
        return false;
    }
    // Which plan the folder belongs to, for a person who has to find a version by hand.
    const QString nameFile = CombinePath(folder, kPlanPathFile);
    if (!QFileInfo::exists(nameFile)) {
        QFile file(nameFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(FullPath(planPath).toUtf8() + '\n');
    }
    const QString base = Clock::now().toString(kIdFormat);
    QString target = CombinePath(folder, base + kExtension);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = CombinePath(folder, base + u'-' + QString::number(n) + kExtension);
    // The file itself, never a symbolic link to it: a link to a link follows every later save.
    if (!LinkOrCopy(DurableFile::RealPath(planPath), target, error))
        return false;
    DurableFile::SyncFolder(folder);
    return true;
}

QString PlanGenerations::KeepBeforeReplace(const QString &planPath, qint64 newSize) noexcept
{
    QString problem;
    try {
        if (OptionsSettings::GetBackupDailyGenerations() <= 0)
            return problem;
        const QFileInfo plan(planPath);
        if (!plan.isFile())
            return problem; // a new plan: nothing to keep yet
        const QDateTime now = Clock::now();
        // A version dated later than now was kept while the clock was ahead: it says nothing about
        // how recent the last kept version is, or one such save would stop all backups until then.
        QDateTime newest;
        for (const PlanGeneration &g : List(planPath)) {
            if (g.time <= now) {
                newest = g.time;
                break;
            }
        }
        const bool dayOld = !newest.isValid() || newest.addDays(1) <= now;
        const bool shrinks = newSize >= 0 && newSize * 4 < plan.size() * 3;
        if (!dayOld && !shrinks)
            return problem;
        QString error;
        if (!Keep(planPath, &error))
            problem = error;
        else
            Prune(planPath);
    } catch (const std::exception &e) {
        problem = QString::fromLocal8Bit(e.what());
    } catch (...) {
        problem = QStringLiteral("an unexpected error");
    }
    if (problem.isEmpty())
        return problem;
    problem = QStringLiteral("No earlier version of \"%1\" was kept before saving: %2.")
                  .arg(QDir::toNativeSeparators(planPath), problem);
    try {
        DiagnosticLog::Log(problem);
    } catch (...) {
    }
    return problem;
}

void PlanGenerations::Prune(const QString &planPath)
{
    const int days = OptionsSettings::GetBackupDailyGenerations();
    const int weeks = std::max(0, OptionsSettings::GetBackupWeeklyGenerations());
    if (days <= 0)
        return; // backups are off; what was kept earlier stays until they are on again
    QSet<QDate> keptDays;
    QSet<int> keptWeeks;
    QDate oldestDay;
    const QDate today = Clock::today();
    for (const PlanGeneration &g : List(planPath)) {
        // Newest first, so the first of a day or week met is the one that stays.
        const QDate day = g.time.date();
        bool keep = false;
        if (day >= today) {
            // Everything kept today stays until tomorrow: a restore or a shrinking save must not
            // take away the other version kept earlier the same day, which may be the one wanted.
            keptDays.insert(day);
            oldestDay = day;
            keep = true;
        } else if (keptDays.size() < days) {
            if (!keptDays.contains(day)) {
                keptDays.insert(day);
                oldestDay = day;
                keep = true;
            }
        } else if (day < oldestDay && keptWeeks.size() < weeks && !keptWeeks.contains(WeekKey(day))) {
            keptWeeks.insert(WeekKey(day));
            keep = true;
        }
        if (!keep && !QFile::remove(g.path))
            DiagnosticLog::Log(QStringLiteral("The earlier version \"%1\" could not be removed.")
                                   .arg(QDir::toNativeSeparators(g.path)));
    }
}

void PlanGenerations::Restore(const QString &planPath, const QString &generationId)
{
    const QString shown = QDir::toNativeSeparators(planPath);
    // The restore is a read-modify-write of the plan like any save, and keeping the current
    // version is part of it: a writer that came in between would have its change overwritten
    // without a kept version of it.
    const PlanLock lock(planPath);
    const QList<PlanGeneration> generations = List(planPath);
    const auto it = std::find_if(generations.begin(), generations.end(),
                                 [&](const PlanGeneration &g) { return g.id == generationId; });
    if (it == generations.end())
        throw ZenError(ZenCode::FileNotFound,
                       QStringLiteral("\"%1\" has no earlier version \"%2\".").arg(shown, generationId));
    QFile source(it->path);
    if (!source.open(QIODevice::ReadOnly))
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("The earlier version \"%1\" cannot be read: %2.")
                                                  .arg(QDir::toNativeSeparators(it->path), source.errorString()));
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw ZenError(ZenCode::FileNotFound, QStringLiteral("The earlier version \"%1\" cannot be read: %2.")
                                                  .arg(QDir::toNativeSeparators(it->path), source.errorString()));
    source.close();

    // What is there now becomes a generation of its own, so this restore can be undone as well.
    if (QFileInfo(planPath).isFile()) {
        QString error;
        if (!Keep(planPath, &error))
            throw ZenError(ZenCode::AccessDenied,
                           QStringLiteral("\"%1\" was not restored: its current version could not be kept (%2).")
                               .arg(shown, error));
    }

    DurableFile out(planPath);
    out.WriteTemporary(bytes);
    out.Replace();
    Prune(planPath);
}
