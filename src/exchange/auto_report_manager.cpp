/*
 * Delivers reports in two ways that both end in DeliverReport: Send works on a thread of its own,
 * while the timer path sends due definitions one after another on the calling thread. The timer
 * path reloads the list, looks for a due definition, asks for a plan file and then records each
 * successful run. Each delivery works on a copy of the definition with its source set, since
 * copying leaves the source out. The mutex guards only the list of threads.
 */
#include "exchange/auto_report_manager.h"

#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

SendResult Failed(const QString &message, const QString &target = QString())
{
    return SendResult{false, target, message};
}

} // namespace

SendResult DeliverReport(const AutoReport &report)
{
    const QString folder = report.DestinationFolder();
    if (folder.isEmpty())
        return Failed(QStringLiteral("Only \"File share\" definitions with a destination folder can be sent."));
    // The pattern's values (a category name, say) may hold a "/": within one file name it is a dash.
    QString name = report.TargetFileName();
    name.replace(u'/', u'-');
    // A dot or two dots would name the destination folder or its parent instead of a file in it.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return Failed(QStringLiteral("The target name \"%1\" is not a file name.").arg(report.TargetFileName()));
    const QFileInfo destination(folder);
    const QString target = CombinePath(folder, name);
    if (!destination.isDir())
        return Failed(QStringLiteral("The destination folder \"%1\" does not exist.").arg(folder), target);
    if (!destination.isWritable())
        return Failed(QStringLiteral("There is no write access to the destination folder \"%1\".").arg(folder), target);

    // Removes itself and its contents when it goes out of scope, so it must live until the copy
    // below is done.
    QTemporaryDir work(CombinePath(TempFolder(), QStringLiteral("zentora-send-XXXXXX")));
    if (!work.isValid())
        return Failed(QStringLiteral("No temporary folder could be made for the report: %1").arg(work.errorString()),
                      target);
    const QString output = CombinePath(work.path(), name);
    try {
        // Run returns quietly without a source, so the reason has to be given here, before the
        // copy fails for lack of an output.
        if (report.SourcePath().isEmpty())
            return Failed(QStringLiteral("The definition has no plan to report on."), target);
        report.Run(output);
    } catch (const ZenError &error) {
        return Failed(error.message(), target);
    }
    if (!CopyFile(output, target, true))
        return Failed(QStringLiteral("The report could not be copied to \"%1\".").arg(target), target);
    return SendResult{true, target, QString()};
}

AutoReportManager::AutoReportManager(QString path) : m_reports(std::move(path))
{
    m_reports.Load();
}

AutoReportManager::~AutoReportManager()
{
    // Destroying a thread that is still joinable ends the process, so the sends are joined before
    // the members go.
    WaitForSends();
    m_reports.Save();
}

void AutoReportManager::Reload()
{
    m_reports.Load();
}

QString AutoReportManager::Preview(const AutoReport &report)
{
    const QString output = CombinePath(TempFolder(), QStringLiteral("Report.htm"));
    if (report.SourcePath().isEmpty())
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The definition has no plan to report on."));
    report.Run(output);
    return output;
}

void AutoReportManager::Send(const AutoReport &report, const QString &source, bool ownsSource, SendDone done)
{
    // The worker's copy is made here, before the thread starts, and from then on only the worker
    // touches it.
    auto mine = std::make_unique<AutoReport>(report);
    // The file, when owned, is deleted with this copy, after the report and the done callback have
    // finished with it.
    mine->SetSource(source, ownsSource);
    std::thread worker([mine = std::move(mine), done = std::move(done)] {
        const SendResult result = DeliverReport(*mine);
        if (!result.ok)
            DiagnosticLog::Log(QStringLiteral("Report send to \"%1\" failed: %2").arg(result.target, result.message));
        if (done)
            done(result);
    });
    // A thread that has ended stays in the list until WaitForSends joins it.
    std::lock_guard lock(m_threadsMutex);
    m_threads.push_back(std::move(worker));
}

void AutoReportManager::WaitForSends()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_threadsMutex);
        // The joins happen outside the lock: a done callback that calls Send needs the mutex, and
        // waiting for its thread while holding it would never end.
        threads.swap(m_threads);
    }
    for (std::thread &t : threads)
        if (t.joinable())
            t.join();
}

QList<QPair<int, SendResult>> AutoReportManager::OnTimer(const std::function<QString()> &source, double now)
{
    Reload();
    bool due = false;
    // Stops at the first due definition; RunDueReports goes through the whole list itself.
    for (int i = 0; i < m_reports.Count() && !due; ++i)
        due = !m_reports.At(i).IsRemoved() && m_reports.At(i).IsDue(now);
    if (!due)
        return {};
    const QString planPath = source ? source() : QString();
    // Without a plan nothing is recorded, so the definitions are still due at the next tick.
    if (planPath.isEmpty())
        return {};
    return RunDue(planPath, now);
}

QList<QPair<int, SendResult>> AutoReportManager::RunDue(const QString &planPath, double now)
{
    return RunDueReports(m_reports, planPath, now);
}

QList<QPair<int, SendResult>> RunDueReports(AutoReportsVector &reports, const QString &planPath, double now)
{
    QList<QPair<int, SendResult>> results;
    DataManager plan;
    bool planRead = true;
    try {
        plan.Load(planPath);
    } catch (const ZenError &) {
        planRead = false; // each due send then fails with the report's own message
    }
    for (int i = 0; i < reports.Count(); ++i) {
        AutoReport &stored = reports.At(i);
        if (stored.IsRemoved() || !stored.IsDue(now))
            continue;
        AutoReport copy(stored);
        if (planRead)
            copy.FillCategory(plan);
        // Not owned, because the same plan file serves each due definition in turn.
        copy.SetSource(planPath, false);
        const SendResult result = DeliverReport(copy);
        // A failed send stays due, so the next run tries again.
        if (result.ok)
            stored.SetLastRun(now);
        // The number is the position in the list, not among the results: if only entries 1 and 4
        // are due, the pairs carry 1 and 4.
        results.append({i, result});
    }
    if (!results.isEmpty())
        reports.SaveChecked();
    return results;
}
