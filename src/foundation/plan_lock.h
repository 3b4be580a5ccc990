#pragma once

#include <QString>
#include <functional>

// An exclusive advisory lock on a plan file for one read-modify-write, so two writers (two
// zentora-cli runs, the program's save and a zentora-cli run) never both read the old plan and
// the second save drop the first one's change. The lock is an flock on a hidden file beside the
// plan (".plan.znt.lock"): a lock on the plan itself would be lost when a save renames the new
// text over it. The kernel drops the lock when the process ends, also after a crash; the lock
// file itself stays, empty and harmless.
//
// Within one process the lock is counted per plan, so a save inside a command that already holds
// the plan's lock does not wait for itself. A path that exists but is no regular file (a device, a
// pipe, a folder) is never a plan: nothing is locked and no lock file is made beside it, and the
// open that follows says what it is.
class PlanLock
{
public:
    static constexpr int kDefaultWaitSeconds = 10;

    // Waits up to waitSeconds (0: not at all) for the lock; then throws ZenError
    // (ZenCode::SharingViolation) saying that the plan is being changed by another program.
    explicit PlanLock(const QString &planPath, int waitSeconds = kDefaultWaitSeconds);
    ~PlanLock();
    PlanLock(const PlanLock &) = delete;
    PlanLock &operator=(const PlanLock &) = delete;

    // Called (with this process's lock table held) when a lock is first found taken by another
    // process, before the wait: tests use it to let that process go on at exactly this moment.
    static void SetWaitHook(std::function<void()> hook);

    // ".name.lock" in the plan's folder.
    static QString LockPathFor(const QString &planPath);

private:
    QString m_key;
};
