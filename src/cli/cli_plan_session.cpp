#include "cli/cli_plan_session.h"

#include "cli/cli_command.h"
#include "foundation/date_value.h"
#include "model/plan_counts.h"
#include "model/plan_file.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Reading a large plan on a terminal: after a second, how far it is, on standard error.
class LoadProgress
{
public:
    LoadProgress() : m_terminal(::isatty(2) == 1) { m_clock.start(); }
    ~LoadProgress()
    {
        if (m_shown)
            std::fputs("\n", stderr);
    }
    LoadProgress(const LoadProgress &) = delete;
    LoadProgress &operator=(const LoadProgress &) = delete;

    PlanFile::Progress Callback()
    {
        if (!m_terminal)
            return {};
        return [this](qint64 done, qint64 total) {
            if (m_clock.elapsed() < 1000)
                return true;
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (!m_shown || percent != m_percent) {
                std::fprintf(stderr, "\rReading the plan: %3d%%", percent);
                std::fflush(stderr);
                m_shown = true;
                m_percent = percent;
            }
            return true;
        };
    }

private:
    bool m_terminal;
    bool m_shown = false;
    int m_percent = -1;
    QElapsedTimer m_clock;
};

void Warn(const QString &text)
{
    std::fputs(QStringLiteral("zentora-cli: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

} // namespace

namespace CliPlanParts {

XmlKeepElement WithoutDays()
{
    return [](const XmlTopElement &e) {
        return e.depth != 1 || (e.name != QByteArrayView("DAILY") && e.name != QByteArrayView("MOODSDAILY"));
    };
}

XmlKeepElement WithDay(double day)
{
    const QByteArray date = FormatDateText(DateValue(DatePart(day))).toUtf8();
    return [date](const XmlTopElement &e) {
        if (e.depth == 1)
            return e.name != QByteArrayView("MOODSDAILY");
        return e.parent != QByteArrayView("DAILY") || e.name != QByteArrayView("DAY") || e.Attribute("DATE") == date;
    };
}

} // namespace CliPlanParts

CliPlanSession::CliPlanSession(const CliCommand &command, bool dryRun, int waitLockSeconds)
    : m_command(command), m_dryRun(dryRun), m_waitLock(waitLockSeconds)
{
}

void CliPlanSession::Open(CliContext &cx)
{
    const QString &path = cx.planPath();
    switch (m_command.plan) {
    case CliCommand::NoPlan:
        return;
    case CliCommand::CreatesPlan: {
        if (QFileInfo::exists(path))
            throw ZenError(ZenCode::AccessDenied,
                           QStringLiteral("\"%1\" already exists; choose another name.").arg(path));
        // Said before the lock beside the plan would be, which a person did not ask about.
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (!folder.isDir())
            throw ZenError(
                ZenCode::FileNotFound,
                QStringLiteral("Cannot create \"%1\": the folder \"%2\" does not exist.").arg(path, folder.filePath()));
        // From here to the save: another writer in between would have its change overwritten.
        if (!m_dryRun)
            Lock(path);
        PlanFile::CreateNew(cx.plan());
        return;
    }
    case CliCommand::ChangesPlan: {
        if (!m_dryRun)
            Lock(path);
        LoadProgress progress;
        m_cleanedUp = Read(cx, progress.Callback(), nullptr);
        return;
    }
    case CliCommand::ReadsPlan: {
        LoadProgress progress;
        if (m_command.part) {
            PlanFile::OpenPart(cx.plan(), path, m_command.part(cx), progress.Callback());
            return;
        }
        // A command that only reads may print the counts; the walk at load gathers them anyway.
        PlanCounts counts;
        Read(cx, progress.Callback(), &counts);
        cx.setCountsAtLoad(counts);
        return;
    }
    }
}

void CliPlanSession::Finish(CliContext &cx)
{
    if (m_dryRun)
        return;
    const bool save = m_command.plan == CliCommand::CreatesPlan ||
                      (m_command.plan == CliCommand::ChangesPlan && (cx.changed() || m_cleanedUp));
    if (save) {
        // What the save noticed besides goes to standard error.
        const PlanFileSaved saved = PlanFile::Save(cx.plan(), cx.planPath(), PlanFile::SaveOptions());
        if (!saved.backupProblem.isEmpty())
            Warn(QStringLiteral("warning: %1").arg(saved.backupProblem));
        if (saved.brokeHardLinks)
            Warn(QStringLiteral("note: \"%1\" had other names (hard links); they keep the version before this change.")
                     .arg(QDir::toNativeSeparators(cx.planPath())));
    }
    cx.RunAfterSave();
}

void CliPlanSession::Lock(const QString &path)
{
    m_lock.emplace(path, m_waitLock);
    // For the tests of writers racing each other: the run stops here, holding the lock, until
    // the test lets it go on (SIGCONT) at the moment it wants.
    if (qEnvironmentVariableIsSet("ZENTORA_CLI_STOP_WHEN_LOCKED"))
        ::raise(SIGSTOP);
}

bool CliPlanSession::Read(CliContext &cx, const PlanFile::Progress &progress, PlanCounts *counts)
{
    // check --strict reads a plan that control characters made unreadable with spaces in their
    // places, to name each of them.
    DataManager &plan = cx.plan();
    try {
        return PlanFile::Open(plan, cx.planPath(), nullptr, progress, counts);
    } catch (const PlanNeedsRepair &) {
        if (cx.command().name != QLatin1String("check") || !cx.has(QStringLiteral("--strict")))
            throw;
    }
    QStringList places;
    PlanFile::Read(plan, cx.planPath(), nullptr, progress, PlanFile::Repair, &places);
    cx.setRepairedAtLoad(places);
    return PlanFile::Prepare(plan, counts);
}
