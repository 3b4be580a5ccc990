#pragma once

#include "model/plan_names.h"
#include "zenfind/xml/xml_doc.h"

#include <QString>

// Readers and writers of the plan file's value encodings (Integer, Text, Flag, Date, Time, Hours,
// Day serial, Colour). Every record class reads and writes its attributes through these so that
// the forms live in one place.
namespace XmlValues {

// Integer: absent reads as `absent`; text that is not an integer raises ZenError naming the
// element and attribute.
int ReadInteger(const XmlDoc &doc, XmlNode node, const QString &name, int absent = 0);
void WriteInteger(XmlDoc &doc, XmlNode node, const QString &name, int value);

QString ReadText(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteText(XmlDoc &doc, XmlNode node, const QString &name, const QString &value);

bool ReadFlag(const XmlDoc &doc, XmlNode node, const QString &name, bool absent = false);
void WriteFlag(XmlDoc &doc, XmlNode node, const QString &name, bool value);

// Date "%Y-%m-%d": empty, absent or unparsable reads as 0 (no date).
double ReadDate(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteDate(XmlDoc &doc, XmlNode node, const QString &name, double date);
// The DatedItem rule: a deadline of 0 is written as today's date.
void WriteDeadline(XmlDoc &doc, XmlNode node, const QString &name, double deadline);

// Time "%H:%M": read as a time of day in [0, 1) with the typed-time parser; empty reads as 0.
double ReadTime(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteTime(XmlDoc &doc, XmlNode node, const QString &name, double time);

// Hours "%.1f" in the POSIX locale: the leading number, 0 when none.
double ReadHours(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteHours(XmlDoc &doc, XmlNode node, const QString &name, double hours);

// Day serial: the integral day number as decimal digits.
double ReadDaySerial(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteDaySerial(XmlDoc &doc, XmlNode node, const QString &name, double date);
QString DaySerialText(double date); // the text the HOLIDAY lookup compares with

// Colour "rrggbb", lower case, held as 0x00RRGGBB (the core has no GUI colour type; QColor(rgb)
// takes it as it is).
using Rgb = quint32;
Rgb ReadColour(const XmlDoc &doc, XmlNode node, const QString &name);
void WriteColour(XmlDoc &doc, XmlNode node, const QString &name, Rgb colour);
QString ColourText(Rgb colour);
Rgb ParseColour(const QString &text);

// Rich text of a DESCRIPTION or ADDRESS child (LF read back as CR LF).
QString ReadRichText(XmlDoc &doc, XmlNode node, const QString &child = PlanNames::Description);
void WriteRichText(XmlDoc &doc, XmlNode node, const QString &text, const QString &child = PlanNames::Description);

} // namespace XmlValues
