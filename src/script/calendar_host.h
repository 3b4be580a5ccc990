#pragma once

#include <QJSValue>
#include <QString>

class QJSEngine;

// The iCalendar calls of the script host (Host.readCalendar, Host.writeCalendar): the shared
// calendar mapping (src/ical) turned into plain script objects and back. data/Scripts/README.md
// describes the objects.
namespace CalendarHost {

// Throws into the engine (and gives undefined) when the text is no calendar.
QJSValue Read(QJSEngine &engine, const QString &text, const QJSValue &options);
QJSValue Write(QJSEngine &engine, const QJSValue &calendar);

} // namespace CalendarHost
