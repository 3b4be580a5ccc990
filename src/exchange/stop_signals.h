#pragma once

#include <atomic>

// Ctrl+C, SIGTERM and SIGHUP on a command-line run: while a script or a report runs, the signal asks
// it to stop, so the script host is ended and the temporary files are removed on the way out;
// at any other moment the signal ends the process as usual.
namespace StopSignals {

// Installs the handlers (once; later calls do nothing).
void Install();
// Set by a signal that arrived while a run was going on.
const std::atomic<bool> &Requested();

// Marks the time a run is going on.
class RunScope
{
public:
    RunScope();
    ~RunScope();
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;
};

} // namespace StopSignals
