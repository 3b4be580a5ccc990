#pragma once

#include "zenfind/zenfind_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The characters an XML 1.0 document cannot hold: the C0 controls other than tab, line feed and
// carriage return. A reader refuses a file with one of them, raw or as a character reference, so
// every text that goes into a plan passes through here first. A vertical tab is what a line
// break becomes when text is copied out of slides or word processors, so an ordinary paste
// brings them.
namespace XmlTextRules {

constexpr bool IsForbidden(char32_t c)
{
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// The text with each forbidden character replaced by a space.
ZENFIND_EXPORT QString Cleaned(const QString &text);

// One forbidden character in the bytes of a document.
struct Finding
{
    qint64 offset = 0; // where it starts
    qint64 length = 1; // 1 for the raw byte, more for a character reference such as "&#x1B;"
    int code = 0;
    int line = 1;
};

// Every forbidden character in a document's bytes, raw or as a character reference, in order;
// at most limit of them (-1: all).
ZENFIND_EXPORT QList<Finding> Find(const QByteArray &bytes, int limit = -1);
// True when the bytes hold none (the quick test a save makes before the file is replaced).
ZENFIND_EXPORT bool IsClean(const QByteArray &bytes);
// The bytes with each finding replaced by a space.
ZENFIND_EXPORT QByteArray Repaired(const QByteArray &bytes, const QList<Finding> &findings);
// "U+001B" for a finding, as messages name it.
ZENFIND_EXPORT QString CodeName(int code);
// The element a finding lies in, as far as the bytes before it tell: "TASK 2001" (the element's
// name and ID attribute), or the element name alone.
ZENFIND_EXPORT QString ElementAround(const QByteArray &bytes, qint64 offset);

} // namespace XmlTextRules
