/*
 * Converts between the attribute text of plan elements and typed values such as integers, dates,
 * times, hours and colours. Readers fetch the text through XmlDoc and parse it; writers format the
 * value and store it through the same document, so the functions keep no state of their own. Flags
 * are read through the integer reader and deadlines are written through the date writer, so each
 * shares the other's rules.
 */
#include "model/xml_values.h"

#include "foundation/date_value.h"
#include "zenfind/support/zen_error.h"

#include <cmath>

namespace XmlValues {

int ReadInteger(const XmlDoc &doc, XmlNode node, const QString &name, int absent)
{
    const QVariant v = doc.GetAttribute(node, name);
    if (!v.isValid())
        return absent;
    const QString text = v.toString().trimmed();
    // A blank attribute is 0, not `absent`: with `absent` 5, a missing attribute gives 5 but ""
    // gives 0.
    if (text.isEmpty())
        return 0;
    // toInt also fails on overflow, so "3000000000" raises the error just as "12a" does.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ZenError(ZenCode::TypeMismatch,
                       QStringLiteral("The %1 attribute of a %2 element holds \"%3\", which is not a whole number.")
                           .arg(name, XmlDoc::NodeName(node), v.toString()));
    return value;
}

void WriteInteger(XmlDoc &doc, XmlNode node, const QString &name, int value)
{
    doc.SetAttribute(node, name, QVariant(value));
}

QString ReadText(const XmlDoc &doc, XmlNode node, const QString &name)
{
    return doc.GetAttributeText(node, name);
}

void WriteText(XmlDoc &doc, XmlNode node, const QString &name, const QString &value)
{
    doc.SetAttribute(node, name, QVariant(value));
}

bool ReadFlag(const XmlDoc &doc, XmlNode node, const QString &name, bool absent)
{
    // Any non-zero number is true, so "2" and "-1" count as set. A blank value is false even when
    // `absent` is true, and text that is no number throws.
    return ReadInteger(doc, node, name, absent ? 1 : 0) != 0;
}

void WriteFlag(XmlDoc &doc, XmlNode node, const QString &name, bool value)
{
    doc.SetAttribute(node, name, QVariant(value ? 1 : 0));
}

double ReadDate(const XmlDoc &doc, XmlNode node, const QString &name)
{
    const DateValue v = ParseDate(doc.GetAttributeText(node, name));
    // Negative values fold into 0 too, so callers have a single "no date" value to test for.
    return v.isValid() && v.value() > 0 ? v.value() : 0.0;
}

void WriteDate(XmlDoc &doc, XmlNode node, const QString &name, double date)
{
    doc.SetAttribute(node, name, QVariant(FormatDateText(DateValue(date))));
}

void WriteDeadline(XmlDoc &doc, XmlNode node, const QString &name, double deadline)
{
    WriteDate(doc, node, name, deadline == 0.0 ? Today().value() : deadline);
}

double ReadTime(const XmlDoc &doc, XmlNode node, const QString &name)
{
    return ParseTypedTime(doc.GetAttributeText(node, name));
}

void WriteTime(XmlDoc &doc, XmlNode node, const QString &name, double time)
{
    doc.SetAttribute(node, name, QVariant(FormatTimeText(DateValue(time))));
}

double ReadHours(const XmlDoc &doc, XmlNode node, const QString &name)
{
    return ParsePosixNumber(doc.GetAttributeText(node, name));
}

void WriteHours(XmlDoc &doc, XmlNode node, const QString &name, double hours)
{
    doc.SetAttribute(node, name, QVariant(FormatStoredHours(hours)));
}

double ReadDaySerial(const XmlDoc &doc, XmlNode node, const QString &name)
{
    return ParsePosixNumber(doc.GetAttributeText(node, name));
}

// Flooring drops the time of day: 45000.75 gives "45000".
QString DaySerialText(double date)
{
    // The "%g" form of an integral day number is its plain digits.
    return QString::number(std::floor(date), 'g', 15);
}

void WriteDaySerial(XmlDoc &doc, XmlNode node, const QString &name, double date)
{
    doc.SetAttribute(node, name, QVariant(DaySerialText(date)));
}

QString ColourText(Rgb colour)
{
    // The leading zeros keep each pair at the fixed position ParseColour reads: 0x0A0B0C gives
    // "0a0b0c".
    return QString::asprintf("%02x%02x%02x", (colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff);
}

Rgb ParseColour(const QString &text)
{
    // A missing or non-hex pair converts to 0, so "ff80" reads as 0xff8000.
    auto pair = [&](int at) { return Rgb(text.mid(at, 2).toUInt(nullptr, 16) & 0xff); };
    return (pair(0) << 16) | (pair(2) << 8) | pair(4);
}

Rgb ReadColour(const XmlDoc &doc, XmlNode node, const QString &name)
{
    return ParseColour(doc.GetAttributeText(node, name));
}

void WriteColour(XmlDoc &doc, XmlNode node, const QString &name, Rgb colour)
{
    doc.SetAttribute(node, name, QVariant(ColourText(colour)));
}

QString ReadRichText(XmlDoc &doc, XmlNode node, const QString &child)
{
    return doc.GetChildText(node, child);
}

void WriteRichText(XmlDoc &doc, XmlNode node, const QString &text, const QString &child)
{
    doc.SetChildText(node, child, text);
}

} // namespace XmlValues
