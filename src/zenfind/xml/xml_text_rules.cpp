/*
 * Finds control characters that XML forbids and puts spaces in their place. Cleaned does this for
 * text; for a document's bytes, Find lists them and Repaired takes that list, which must come from
 * the same unchanged bytes because findings are byte offsets. Find and IsClean both read
 * references through ReferenceAt and so judge them alike. CodeName and ElementAround put a finding
 * into words.
 */
#include "zenfind/xml/xml_text_rules.h"

#include <cstring>

namespace XmlTextRules {

QString Cleaned(const QString &text)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsForbidden(text.at(i).unicode())) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return text; // the usual case: no copy
    QString cleaned = text;
    // Everything before first has been checked already. Writing to the copy detaches it, so the
    // caller's string stays as it was.
    for (qsizetype i = first; i < cleaned.size(); ++i) {
        if (IsForbidden(cleaned.at(i).unicode()))
            cleaned[i] = u' ';
    }
    return cleaned;
}

namespace {

// A character reference at offset ("&#27;" or "&#x1B;"): its length and code, or 0.
qint64 ReferenceAt(const QByteArray &bytes, qint64 offset, int *code)
{
    const qint64 size = bytes.size();
    qint64 i = offset + 2;
    // The size test comes first and also covers the read at offset + 1.
    if (i >= size || bytes.at(offset + 1) != '#')
        return 0;
    const bool hex = bytes.at(i) == 'x';
    if (hex)
        ++i;
    qint64 value = 0;
    const qint64 digitsStart = i;
    // Ten digits at most keep value below 16^10, well inside a qint64.
    for (; i < size && i - digitsStart < 10; ++i) {
        const char c = bytes.at(i);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // For "&#x1B;" value goes 1, then 1 * 16 + 11 = 27.
        value = value * (hex ? 16 : 10) + digit;
    }
    if (i == digitsStart || i >= size || bytes.at(i) != ';')
        return 0;
    *code = int(value);
    return i + 1 - offset;
}

} // namespace

QList<Finding> Find(const QByteArray &bytes, int limit)
{
    QList<Finding> findings;
    int line = 1;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    // A limit of 0 finds nothing; a negative one never stops the scan.
    for (qint64 i = 0; i < size && (limit < 0 || findings.size() < limit); ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            ++line;
        } else if (IsForbidden(c)) {
            // Bytes of a multi-byte UTF-8 character are 0x80 or higher, so none is taken for a
            // control.
            findings.append({i, 1, c, line});
        } else if (c == '&') {
            int code = 0;
            const qint64 length = ReferenceAt(bytes, i, &code);
            if (length > 0 && code >= 0 && code < 0x20 && IsForbidden(char32_t(code)))
                findings.append({i, length, code, line});
        }
    }
    return findings;
}

bool IsClean(const QByteArray &bytes)
{
    // Raw bytes first with a plain loop the compiler can run quickly; character references are
    // only looked at where an "&#" is.
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    for (qint64 i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x20 && IsForbidden(c))
            return false;
    }
    for (qint64 at = bytes.indexOf("&#"); at >= 0; at = bytes.indexOf("&#", at + 2)) {
        int code = 0;
        if (ReferenceAt(bytes, at, &code) > 0 && code >= 0 && code < 0x20 && IsForbidden(char32_t(code)))
            return false;
    }
    return true;
}

// Findings must be in ascending order without overlap, as Find returns them. For "a&#27;b" the
// finding has offset 1 and length 5, so "a", a space and "b" are joined.
QByteArray Repaired(const QByteArray &bytes, const QList<Finding> &findings)
{
    QByteArray repaired;
    repaired.reserve(bytes.size());
    qint64 from = 0;
    for (const Finding &f : findings) {
        repaired.append(bytes.constData() + from, f.offset - from);
        repaired.append(' ');
        from = f.offset + f.length;
    }
    repaired.append(bytes.constData() + from, bytes.size() - from);
    return repaired;
}

QString CodeName(int code)
{
    // 27 becomes "1b", then "1B", then "001B".
    return QStringLiteral("U+") + QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

QString ElementAround(const QByteArray &bytes, qint64 offset)
{
    // Back to the start of the tag the character is in, or of the element whose text holds it.
    qint64 open = bytes.lastIndexOf('<', offset);
    while (open >= 0 && open + 1 < bytes.size() &&
           (bytes.at(open + 1) == '/' || bytes.at(open + 1) == '?' || bytes.at(open + 1) == '!')) {
        // At 0 the search must end here: lastIndexOf takes a start of -1 as the last byte and
        // would begin again from the end.
        open = open > 0 ? bytes.lastIndexOf('<', open - 1) : -1;
    }
    if (open < 0)
        return QString();
    qint64 end = open + 1;
    // strchr also matches the terminating zero, so a NUL byte ends the name too.
    while (end < bytes.size() && !std::strchr(" \t\r\n/>", bytes.at(end)))
        ++end;
    QString name = QString::fromUtf8(bytes.mid(open + 1, end - open - 1));
    // DESCRIPTION and the like belong to the element around them.
    const qint64 close = bytes.indexOf('>', open);
    const qint64 idAt = bytes.indexOf(" ID=\"", open);
    // An ID beyond the tag's closing bracket belongs to another element. In <TASK ID="2001"> idAt
    // is 5 and the value runs from 10 to 14, which gives "TASK 2001".
    if (idAt > open && (close < 0 || idAt < close)) {
        const qint64 valueAt = idAt + 5;
        const qint64 valueEnd = bytes.indexOf('"', valueAt);
        // An empty ID falls through to the name alone.
        if (valueEnd > valueAt)
            return name + u' ' + QString::fromUtf8(bytes.mid(valueAt, valueEnd - valueAt));
    }
    // The nested call starts before this tag, so the offset shrinks each time and the recursion
    // ends. The result reads like "TASK 2001 (DESCRIPTION)".
    if (open > 0 && (name == QLatin1String("DESCRIPTION") || name == QLatin1String("ADDRESS"))) {
        const QString outer = ElementAround(bytes, open - 1);
        if (!outer.isEmpty())
            return outer + QStringLiteral(" (") + name + u')';
    }
    return name;
}

} // namespace XmlTextRules
