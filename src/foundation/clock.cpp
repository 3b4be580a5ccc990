/*
 * Gives the current moment from the system clock or a pinned one shared by all threads; the mutex
 * guards the pinned value, and the atomic flag spares unpinned callers the lock.
 */
#include "foundation/clock.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex g_mutex;
QDateTime g_pinned;
std::atomic_bool g_isPinned{false};
} // namespace

QDateTime Clock::Now()
{
    if (g_isPinned) {
        std::lock_guard lock(g_mutex);
        return g_pinned;
    }
    QDateTime t = QDateTime::currentDateTime();
    // Cuts rather than rounds: 09:00:59.900 becomes 09:00:59.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

void Clock::Pin(const QDateTime &moment)
{
    std::lock_guard lock(g_mutex);
    g_pinned = moment;
    g_isPinned = moment.isValid();
}

bool Clock::IsPinned()
{
    return g_isPinned;
}
