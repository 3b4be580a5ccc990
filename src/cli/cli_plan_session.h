#pragma once

// One command's time with its plan: the lock from reading to saving for a command that changes
// the plan, the read itself (with progress on a terminal), and the save when the command changed
// something. Commands that only read go without the lock: a save replaces the file whole, so a
// reader sees the old plan or the new one, and needs no write access to the plan's folder.

#include "foundation/plan_lock.h"
#include "model/plan_file.h"

#include <optional>

#include "zenfind/xml/xml_ptr.h"

class CliContext;
struct CliCommand;
struct PlanCounts;

// The parts of a plan a command may ask for instead of all of it.
namespace CliPlanParts {
// The categories and tasks, without the days' plan entries and mood records.
XmlKeepElement WithoutDays();
// The same with the one day's plan entries.
XmlKeepElement WithDay(double day);
} // namespace CliPlanParts

class CliPlanSession
{
public:
    CliPlanSession(const CliCommand &command, bool dryRun, int waitLockSeconds);

    // Creates or reads the plan into cx.plan(), as the command's use of it says.
    void Open(CliContext &cx);
    // After the command succeeded: saves when it changed the plan (or the load cleaned it up),
    // then runs the work that belongs to the saved plan. Nothing of it on --dry-run.
    void Finish(CliContext &cx);

private:
    void Lock(const QString &path);
    bool Read(CliContext &cx, const PlanFile::Progress &progress, PlanCounts *counts);

    const CliCommand &m_command;
    bool m_dryRun;
    int m_waitLock;
    bool m_cleanedUp = false;
    std::optional<PlanLock> m_lock;
};
