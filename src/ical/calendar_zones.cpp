/*
 * Resolves zone names to libical zones and turns wall-clock times into epoch seconds. The
 * constructor parses the calendar's definitions once, Find consults them before the system's data
 * and remembers each answer, and ToInstant takes the zone Find returned. Zones from the calendar
 * itself belong to m_calendar, so their pointers must not outlive this object.
 */
#include "ical/calendar_zones.h"

#include <QDateTime>

namespace {

// An empty name gives null, which covers a Windows name that has no IANA counterpart.
icaltimezone *Builtin(const QByteArray &name)
{
    if (name.isEmpty())
        return nullptr;
    if (icaltimezone *zone = icaltimezone_get_builtin_timezone(name.constData()))
        return zone;
    return icaltimezone_get_builtin_timezone_from_tzid(name.constData());
}

int OffsetAt(icaltimezone *zone, qint64 instant)
{
    icaltimetype utc = icaltime_from_timet_with_zone(time_t(instant), 0, icaltimezone_get_utc_timezone());
    int daylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
}

} // namespace

CalendarZones::CalendarZones(const QByteArray &definitions)
{
    if (!definitions.isEmpty()) {
        const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + definitions + "END:VCALENDAR\r\n";
        m_calendar.reset(icalparser_parse_string(text.constData()));
    }
}

icaltimezone *CalendarZones::Find(const QByteArray &tzid, QStringList &warnings)
{
    // Null results are remembered as well, which is what limits an unknown name to one warning.
    const auto known = m_found.constFind(tzid);
    if (known != m_found.constEnd())
        return known.value();
    icaltimezone *zone = nullptr;
    if (m_calendar)
        zone = icalcomponent_get_timezone(m_calendar.get(), tzid.constData());
    if (!zone && tzid.compare("UTC", Qt::CaseInsensitive) != 0 && tzid.compare("GMT", Qt::CaseInsensitive) != 0) {
        zone = Builtin(tzid);
        // A vendor prefix before a zone name of the system's data.
        const QList<QByteArray> parts = tzid.split('/');
        // Drops leading parts one by one: "/vendor/Europe/Vienna" is tried as
        // "vendor/Europe/Vienna", then as "Europe/Vienna".
        for (qsizetype i = 1; !zone && i < parts.size(); ++i)
            zone = Builtin(parts.mid(i).join('/'));
        if (!zone) {
            const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid.trimmed());
            zone = Builtin(iana);
        }
        if (!zone)
            warnings.append(QStringLiteral("The time zone \"%1\" is unknown; its times were read as local times.")
                                .arg(QString::fromUtf8(tzid)));
    } else if (!zone) {
        zone = icaltimezone_get_utc_timezone();
    }
    m_found.insert(tzid, zone);
    return zone;
}

qint64 CalendarZones::ToInstant(const icaltimetype &wall, icaltimezone *zone)
{
    // The wall time read as if it were UTC; subtracting the zone's offset from it gives the real
    // instant.
    const qint64 asUtc =
        QDateTime(QDate(wall.year, wall.month, wall.day), QTime(wall.hour, wall.minute, wall.second), Qt::UTC)
            .toSecsSinceEpoch();
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return asUtc;
    // The offsets on either side of any change near this time; a wall time that one of them gives
    // back exists, one both give back lies in the fold, one neither gives lies in the gap.
    const int before = OffsetAt(zone, asUtc - 26 * 3600);
    const int after = OffsetAt(zone, asUtc + 26 * 3600);
    const qint64 first = asUtc - before;
    const qint64 second = asUtc - after;
    const bool firstHolds = OffsetAt(zone, first) == before;
    const bool secondHolds = OffsetAt(zone, second) == after;
    // In Vienna, 02:30 on 27 October 2024 fits both 00:30 and 01:30 UTC; the earlier one is taken.
    if (firstHolds && secondHolds)
        return std::min(first, second);
    if (firstHolds)
        return first;
    if (secondHolds)
        return second;
    // In Vienna, 02:30 on 31 March 2024 does not exist; the earlier offset of one hour gives 01:30
    // UTC, shown locally as 03:30.
    return first;
}
