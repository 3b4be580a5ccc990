#pragma once

// A zentora-cli run that stops as soon as it holds the plan's lock, and goes on when told: the
// tests of writers that race each other decide the moment the other writer runs, instead of
// hoping for it.

#include "foundation/plan_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <memory>
#include <sys/types.h>

class StoppedCli
{
public:
    // Starts the run; true once it has stopped holding the lock.
    bool Start(const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZENTORA_CLI_STOP_WHEN_LOCKED"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.start(qEnvironmentVariable("ZENTORA_CLI"), args);
        if (!m_process.waitForStarted(10000))
            return false;
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (IsStopped())
                return true;
            if (m_process.state() != QProcess::Running)
                return false;
            QThread::msleep(5);
        }
        return false;
    }
    // Lets the run go on.
    void Continue() { ::kill(pid_t(m_process.processId()), SIGCONT); }
    // Lets the run go on the moment this process finds the plan's lock taken, before it waits.
    void ContinueWhenLockIsWaitedFor()
    {
        const pid_t pid = pid_t(m_process.processId());
        PlanLock::SetWaitHook([pid] { ::kill(pid, SIGCONT); });
    }
    // Waits for the end of the run; its exit code (-1 when it did not end).
    int Finish()
    {
        PlanLock::SetWaitHook(nullptr);
        if (m_process.state() != QProcess::NotRunning) {
            Continue();
            if (!m_process.waitForFinished(60000))
                return -1;
        }
        m_out = m_process.readAllStandardOutput();
        m_err = m_process.readAllStandardError();
        return m_process.exitCode();
    }
    QByteArray Output() const { return m_out; }
    QByteArray Errors() const { return m_err; }
    ~StoppedCli()
    {
        PlanLock::SetWaitHook(nullptr);
        if (m_process.state() != QProcess::NotRunning) {
            Continue();
            m_process.waitForFinished(30000);
        }
    }

private:
    bool IsStopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // "pid (name) S ...": the state follows the closing parenthesis of the name.
        const qsizetype close = line.lastIndexOf(')');
        return close > 0 && close + 2 < line.size() && line.at(close + 2) == 'T';
    }

    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};
