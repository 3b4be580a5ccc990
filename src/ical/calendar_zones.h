#pragma once

#include "ical/libical_handles.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// The zones a calendar's times name: the calendar's own VTIMEZONE definitions first, then the
// system's zone data under the name, under a name behind a vendor prefix
// ("/freeassociation.sourceforge.net/Tzfile/Europe/Vienna") or under a Windows name. Converts a
// wall-clock time of such a zone to an instant the way RFC 5545 reads it: a time in the spring gap
// with the offset before the gap, a time the autumn fold gives twice as the first of the two.
class CalendarZones
{
public:
    // `definitions`: the calendar's VTIMEZONE blocks, as text.
    explicit CalendarZones(const QByteArray &definitions);

    // Null when the zone is unknown; each unknown name is warned about once.
    icaltimezone *Find(const QByteArray &tzid, QStringList &warnings);

    // Seconds since the epoch of a wall-clock time in `zone` (UTC when null).
    static qint64 ToInstant(const icaltimetype &wall, icaltimezone *zone);

private:
    IcalComponentPtr m_calendar;
    QHash<QByteArray, icaltimezone *> m_found;
};
