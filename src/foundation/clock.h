#pragma once

#include <QDateTime>

// The one source of "now" and "today". Tests and the command line pin it to a fixed moment; nothing
// else in the code base asks the system clock.
class Clock
{
public:
    // Current local date and time (to the second), or the pinned moment.
    static QDateTime Now();
    static QDate Today() { return Now().date(); }

    // Pins the clock to a moment; an invalid QDateTime releases it again.
    static void Pin(const QDateTime &moment);
    static bool IsPinned();
};
