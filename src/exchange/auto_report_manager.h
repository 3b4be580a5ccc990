#pragma once

#include "exchange/auto_reports_vector.h"

#include <QList>
#include <QString>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// How one send ended: the file delivered, or why it was not.
struct SendResult
{
    bool ok = false;
    QString target;  // the delivered file's full path (when known)
    QString message; // why it failed; empty on success
};

// Sends a definition now, on the calling thread: runs the report into a temporary folder of its
// own (so sends with equal target names never share an output), copies it into the destination
// folder under the target name, replacing a file there, and removes the temporary output, also
// when the copy failed. The target name is used as one file name inside the destination folder;
// nothing of it reaches a shell.
SendResult DeliverReport(const AutoReport &report);

// Sends every daily or weekly definition of the list whose time has come since its last run, from
// the plan file at planPath, and records the run of each one sent; the list is saved (checked)
// when anything was due. The results are in list order, one per definition that was due; a failed
// send stays due.
QList<QPair<int, SendResult>> RunDueReports(AutoReportsVector &reports, const QString &planPath, double now);

// The main window's copy of the stored definitions: loaded when made, saved when destroyed; it
// previews definitions and sends them on worker threads.
class AutoReportManager
{
public:
    explicit AutoReportManager(QString path = QString());
    virtual ~AutoReportManager();
    AutoReportManager(const AutoReportManager &) = delete;
    AutoReportManager &operator=(const AutoReportManager &) = delete;

    void Reload();
    AutoReportsVector &Reports() { return m_reports; }

    // Writes "Report.htm" in the temporary folder from the definition's source and returns its path
    // for the caller to open. Errors are raised.
    QString Preview(const AutoReport &report);

    // Starts a worker thread that owns its own copy of the definition and the source (deleted when
    // owns is set). The worker touches nothing shared; a failure goes to the diagnostic log with its
    // reason, and done (when given) hears the result on the worker thread.
    using SendDone = std::function<void(const SendResult &)>;
    void Send(const AutoReport &report, const QString &source, bool ownsSource, SendDone done = {});
    // Waits until every send started here has ended.
    void WaitForSends();

    // The main window's timer hook: the stored list is read again (zentora-cli's run-due may have
    // sent and recorded some since), and every definition whose time has come is sent from the
    // plan that source names; source is asked only when something is due, since making a copy of
    // a modified plan costs a save. The results are those of RunDueReports.
    QList<QPair<int, SendResult>> OnTimer(const std::function<QString()> &source, double now);

    QList<QPair<int, SendResult>> RunDue(const QString &planPath, double now);

private:
    AutoReportsVector m_reports;
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
};
