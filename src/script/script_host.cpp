/*
 * Carries out the calls a script makes on Host. The constructor sorts the command line into named
 * and unnamed arguments and resolves the input, the output and the script folder once; readText
 * and writeText then check their paths against those through MayRead and MayWrite. Failures become
 * script errors: throwError, then a return of undefined. XML and calendar work is handed on to
 * XmlTree and CalendarHost, and quit leaves a flag and a code for the program to read after
 * evaluate.
 */
#include "script/script_host.h"

#include "foundation/file.h"
#include "script/calendar_host.h"
#include "script/xml_tree.h"
#include "zenfind/support/zen_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdio>

namespace {

void Write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Calendar programs name zones in three ways: an IANA name, a Windows name, or an IANA name behind a
// vendor prefix ("/freeassociation.sourceforge.net/Tzfile/Europe/Vienna").
QTimeZone ZoneOf(const QString &zone)
{
    const QString z = zone.trimmed();
    if (z.isEmpty())
        return QTimeZone();
    if (z.compare(u"Z", Qt::CaseInsensitive) == 0 || z.compare(u"UTC", Qt::CaseInsensitive) == 0 ||
        z.compare(u"GMT", Qt::CaseInsensitive) == 0)
        return QTimeZone::utc();
    if (QTimeZone::isTimeZoneIdAvailable(z.toUtf8()))
        return QTimeZone(z.toUtf8());
    // The default mapping answers even for names that are no Windows zone at all.
    if (!QTimeZone::windowsIdToIanaIds(z.toUtf8()).isEmpty()) {
        const QTimeZone windows(QTimeZone::windowsIdToDefaultIanaId(z.toUtf8()));
        if (windows.isValid())
            return windows;
    }
    const QStringList parts = z.split(u'/', Qt::SkipEmptyParts);
    // Tries the longest tail first. For /vendor/Tzfile/Europe/Vienna it tests
    // vendor/Tzfile/Europe/Vienna, then Tzfile/Europe/Vienna, then finds Europe/Vienna.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray tail = parts.mid(i).join(u'/').toUtf8();
        if (QTimeZone::isTimeZoneIdAvailable(tail))
            return QTimeZone(tail);
    }
    return QTimeZone();
}

// The file a path names, links resolved; for a file that does not exist yet, its folder's links
// resolved and its own name kept.
QString Resolved(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file that does not exist. When the folder is missing too,
    // the last resort is the cleaned absolute path with links unresolved.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

} // namespace

ScriptHost::ScriptHost(QJSEngine &engine, const QString &scriptPath, const QStringList &arguments)
    : m_engine(engine), m_scriptPath(scriptPath), m_named(engine.newObject())
{
    for (const QString &a : arguments) {
        // "/Name:value" is a named argument; a path that starts with "/" has no colon before its end
        // or more than a name before it, so it stays unnamed.
        if (a.startsWith(u'/')) {
            const qsizetype colon = a.indexOf(u':');
            const QString name = a.mid(1, colon - 1);
            static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            // "/tz:Europe/Vienna" gives the name tz and the value Europe/Vienna. "/home/a:b" gives
            // home/a, which is no plain word, so it stays a path. A name given twice keeps its
            // last value.
            if (colon > 1 && word.match(name).hasMatch()) {
                m_named.setProperty(name, a.mid(colon + 1));
                continue;
            }
        }
        m_unnamed.append(a);
    }
    if (!m_unnamed.isEmpty() && !m_unnamed.at(0).isEmpty())
        m_input = Resolved(m_unnamed.at(0));
    if (m_unnamed.size() > 1 && !m_unnamed.at(1).isEmpty())
        m_output = Resolved(m_unnamed.at(1));
    const QString folder = QFileInfo(QFileInfo(scriptPath).absolutePath()).canonicalFilePath();
    // The closing slash makes the prefix test in MayRead stop at a folder boundary: without it,
    // /data/Scripts would also match /data/ScriptsOld/x.js.
    if (!folder.isEmpty())
        m_scriptFolder = folder.endsWith(u'/') ? folder : folder + u'/';
}

bool ScriptHost::MayRead(const QString &path) const
{
    // Compared after resolving, so a link or ".." in the path counts as the file it leads to, not
    // as the text the script gave.
    const QString file = Resolved(path);
    return (!m_input.isEmpty() && file == m_input) || (!m_output.isEmpty() && file == m_output) ||
           (!m_scriptFolder.isEmpty() && file.startsWith(m_scriptFolder));
}

bool ScriptHost::MayWrite(const QString &path) const
{
    return !m_output.isEmpty() && Resolved(path) == m_output;
}

bool ScriptHost::Refuse(const char *function, const QString &path)
{
    // throwError marks the error in the engine but does not leave the C++ function, so callers
    // must return right after this.
    m_engine.throwError(QJSValue::URIError,
                        QStringLiteral("%1: %2 is outside this run: a script reads its input, its output and the files "
                                       "in its own folder, and writes only its output")
                            .arg(QLatin1String(function), path));
    return false;
}

void ScriptHost::echo(const QString &text)
{
    Write(stdout, text);
}

void ScriptHost::error(const QString &text)
{
    Write(stderr, text);
}

void ScriptHost::quit(int code)
{
    // The interrupt below makes evaluate come back early; this flag tells the program that it was
    // a requested end with m_exitCode, not a failed script.
    m_quit = true;
    m_exitCode = code;
    m_engine.setInterrupted(true);
}

QJSValue ScriptHost::readText(const QString &path)
{
    if (!MayRead(path)) {
        Refuse("readText", path);
        return QJSValue();
    }
    try {
        return File::ReadAllText(path);
    } catch (const ZenError &e) {
        m_engine.throwError(QJSValue::URIError, e.description());
        return QJSValue();
    }
}

QJSValue ScriptHost::writeText(const QString &path, const QString &text, const QString &encoding)
{
    // Encoding and path are both checked before the file is opened, because opening truncates it:
    // a refused call leaves the old content intact.
    const QString enc = encoding.trimmed().toLower();
    QByteArray bytes;
    if (enc.isEmpty() || enc == u"utf-8" || enc == u"utf8") {
        bytes = text.toUtf8();
    } else if (enc == u"utf-8-bom") {
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    } else if (enc == u"utf-16" || enc == u"utf-16le") {
        bytes = QByteArray("\xFF\xFE");
        // Copies the string's 16-bit units as they lie in memory, two bytes each. On a
        // little-endian machine "A" becomes FF FE 41 00, mark included.
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else {
        m_engine.throwError(QJSValue::TypeError, QStringLiteral("writeText: unknown encoding \"%1\"").arg(encoding));
        return QJSValue();
    }
    if (!MayWrite(path)) {
        Refuse("writeText", path);
        return QJSValue();
    }
    QFile file(path);
    // flush is part of the test because write may only fill QFile's buffer; a full disk could
    // otherwise go unnoticed and the script would get true.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        m_engine.throwError(QJSValue::URIError,
                            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
        return QJSValue();
    }
    return QJSValue(true);
}

QJSValue ScriptHost::parseXml(const QString &text)
{
    try {
        return XmlTree::Parse(m_engine, text);
    } catch (const XmlTree::Error &e) {
        m_engine.throwError(QJSValue::SyntaxError, QStringLiteral("parseXml: ") + e.message);
        return QJSValue();
    }
}

QJSValue ScriptHost::serializeXml(const QJSValue &tree)
{
    try {
        return XmlTree::Serialize(tree);
    } catch (const XmlTree::Error &e) {
        m_engine.throwError(QJSValue::TypeError, QStringLiteral("serializeXml: ") + e.message);
        return QJSValue();
    }
}

QJSValue ScriptHost::localTime(int year, int month, int day, int hour, int minute, int second, const QString &zone)
{
    // Months count from 1 here and in the result, unlike those of a JavaScript Date. 30 February
    // or second 60 is a RangeError.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        m_engine.throwError(QJSValue::RangeError, QStringLiteral("localTime: not a valid date and time"));
        return QJSValue();
    }
    const QTimeZone tz = ZoneOf(zone);
    // An unknown or empty zone leaves the time as it is, taken as local. With UTC on a machine set
    // to Vienna, 2024-07-01 23:00 becomes 01:00 on 2 July, so the date can change as well.
    const QDateTime local = tz.isValid() ? QDateTime(date, time, tz).toLocalTime() : QDateTime(date, time);
    QJSValue result = m_engine.newObject();
    result.setProperty(QStringLiteral("year"), local.date().year());
    result.setProperty(QStringLiteral("month"), local.date().month());
    result.setProperty(QStringLiteral("day"), local.date().day());
    result.setProperty(QStringLiteral("hour"), local.time().hour());
    result.setProperty(QStringLiteral("minute"), local.time().minute());
    result.setProperty(QStringLiteral("second"), local.time().second());
    // An empty zone counts as known; false tells the script that a name was given but not
    // recognised.
    result.setProperty(QStringLiteral("zoneKnown"), tz.isValid() || zone.trimmed().isEmpty());
    return result;
}

void ScriptHost::warn(const QString &text)
{
    // One line per warning: whoever runs the script reads its error output line by line.
    Write(stderr, QString(text).replace(u'\n', u' ').trimmed());
}

QJSValue ScriptHost::readCalendar(const QString &text, const QJSValue &options)
{
    // When the script gives no options, undefined is passed on and Read falls back to its own
    // defaults.
    return CalendarHost::Read(m_engine, text, options);
}

QJSValue ScriptHost::writeCalendar(const QJSValue &calendar)
{
    return CalendarHost::Write(m_engine, calendar);
}
