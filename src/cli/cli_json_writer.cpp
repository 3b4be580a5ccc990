/*
 * Appends JSON text to a single growing buffer instead of building a document first. The calls
 * have to come in order: BeginArray, then Object for each item, then Finish, which hands the
 * buffer over. The item count they share decides where separators and line ends go. Object sorts
 * its members and passes each value to WriteValue, which leaves text to WriteString for escaping.
 */
#include "cli/cli_json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

void CliJsonWriter::BeginArray()
{
    // Reserves 1 MiB at once, so a long list does not keep reallocating the buffer as it grows.
    m_out.reserve(1 << 20);
    m_out += "[\n";
    m_items = 0;
}

void CliJsonWriter::Object(std::initializer_list<Member> members)
{
    // Pointers are sorted, not members, so no text is moved about; up to 32 members fit without a
    // heap allocation.
    QVarLengthArray<const Member *, 32> sorted;
    for (const Member &m : members)
        sorted.append(&m);
    // QJsonObject orders its keys so (and a later member of the same key replaces an earlier one;
    // the commands give each key once).
    std::stable_sort(sorted.begin(), sorted.end(), [](const Member *a, const Member *b) { return a->key < b->key; });
    // The separator goes before an item, since whether another will follow is not known yet.
    if (m_items++ > 0)
        m_out += ",\n";
    m_out += "    {\n";
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        m_out += "        \"";
        // Keys are copied without escaping, so they must be plain ASCII with no quotes,
        // backslashes or control characters.
        m_out += QByteArrayView(sorted[i]->key.data(), sorted[i]->key.size());
        m_out += "\": ";
        WriteValue(sorted[i]->value);
        m_out += i + 1 < sorted.size() ? ",\n" : "\n";
    }
    m_out += "    }";
}

QByteArray CliJsonWriter::Finish()
{
    // Ends the last item's line. An empty array has no such line and comes out as "[" and "]" on
    // two lines.
    if (m_items > 0)
        m_out += '\n';
    m_out += "]\n";
    return std::move(m_out);
}

void CliJsonWriter::WriteValue(const Value &value)
{
    switch (value.m_kind) {
    case Value::Integer:
        m_out += QByteArray::number(value.m_integer);
        break;
    case Value::Double: {
        // QJsonValue keeps a double that is a whole number within 2^53 as that integer.
        const double d = value.m_double;
        // JSON has no form for infinity or NaN. Testing this first also keeps them away from the
        // integer cast below.
        if (!std::isfinite(d)) {
            m_out += "null";
        } else if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0 && !(d == 0.0 && std::signbit(d))) {
            // The 2^53 limit makes the cast exact: 3.0 gives 3, while 2.5 and 1e300 take the
            // shortest form below. Negative zero goes there too, because an integer would lose its
            // sign.
            m_out += QByteArray::number(qint64(d));
        } else {
            m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        }
        break;
    }
    case Value::Bool:
        m_out += value.m_bool ? "true" : "false";
        break;
    case Value::String:
        WriteString(value.m_string);
        break;
    case Value::Null:
        m_out += "null";
        break;
    }
}

void CliJsonWriter::WriteString(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = p + text.size();
    while (p != end) {
        const char16_t u = *p;
        if (u >= 0x80) {
            // A run of other characters goes out as UTF-8; a surrogate without its partner is
            // written as Qt writes it, so the run is handed to Qt then.
            const char16_t *run = p;
            bool lone = false;
            while (p != end && *p >= 0x80) {
                if (QChar::isHighSurrogate(*p) && p + 1 != end && QChar::isLowSurrogate(p[1]))
                    p += 2;
                else if (QChar::isSurrogate(*p))
                    lone = true, ++p;
                else
                    ++p;
            }
            const QStringView part(run, p - run);
            if (!lone) {
                // The run holds nothing below 0x80, so no character in it needs a JSON escape.
                m_out += part.toUtf8();
            } else {
                const QByteArray qt = QJsonDocument(QJsonArray{part.toString()}).toJson(QJsonDocument::Compact);
                m_out += QByteArrayView(qt).sliced(2, qt.size() - 4); // without [" and "]
            }
            continue;
        }
        ++p;
        if (u >= 0x20 && u != '"' && u != '\\') {
            m_out += char(u);
            continue;
        }
        m_out += '\\';
        switch (u) {
        case '"':
            m_out += '"';
            break;
        case '\\':
            m_out += '\\';
            break;
        case 0x8:
            m_out += 'b';
            break;
        case 0xc:
            m_out += 'f';
            break;
        case 0xa:
            m_out += 'n';
            break;
        case 0xd:
            m_out += 'r';
            break;
        case 0x9:
            m_out += 't';
            break;
        default:
            m_out += "u00";
            m_out += hex[u >> 4];
            m_out += hex[u & 0xf];
        }
    }
    m_out += '"';
}
