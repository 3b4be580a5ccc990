/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag that running work polls while at least one RunScope
 * lives; with none alive, the signal ends the process.
 */
#include "exchange/stop_signals.h"

#include <csignal>

namespace {

std::atomic<bool> g_requested{false};
std::atomic<int> g_runs{0};
std::atomic<bool> g_installed{false};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler touches only lock-free atomics");

void OnSignal(int signal)
{
    if (g_runs.load() > 0) {
        g_requested = true;
        return;
    }
    // Nothing to clean up: end as the signal would have.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one takes effect as soon as
    // this returns.
    std::raise(signal);
}

} // namespace

namespace StopSignals {

void Install()
{
    if (g_installed.exchange(true))
        return;
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

const std::atomic<bool> &Requested()
{
    return g_requested;
}

RunScope::RunScope()
{
    // A count rather than a flag, so runs may overlap.
    ++g_runs;
}

RunScope::~RunScope()
{
    --g_runs;
}

} // namespace StopSignals
