/*
 * Turns a script file into the ordered pieces of code to run, or throws ScriptRefused with a
 * message that names the problem. The file suffix picks the route: a .js file is read whole, while
 * a .wsf file is searched for script elements with regular expressions, not an XML parser. Each
 * piece carries the line its text starts on. The functions share no state, and one refused element
 * refuses the whole file.
 */
#include "script/script_source.h"

#include "foundation/file.h"
#include "zenfind/support/zen_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A ZenError raised while reading is rethrown as ScriptRefused, so a failed read reaches the
// caller like the other refusals. A directory fails the isFile test too.
QString ReadScript(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw ScriptRefused{QStringLiteral("%1: the script file does not exist").arg(path)};
    try {
        return File::ReadAllText(path);
    } catch (const ZenError &e) {
        throw ScriptRefused{e.description()};
    }
}

// The name goes into the pattern unescaped, so pass plain words only. A missing attribute gives a
// null string.
QString Attribute(const QString &tag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)')").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tag);
    if (!m.hasMatch())
        return QString();
    // Group 2 holds a double-quoted value and group 3 a single-quoted one; the group that took no
    // part is null.
    return m.captured(2).isNull() ? m.captured(3) : m.captured(2);
}

// A missing or blank language counts as JScript.
bool IsJScript(const QString &language)
{
    const QString l = language.trimmed().toLower();
    return l.isEmpty() || l == u"jscript" || l == u"javascript" || l == u"ecmascript";
}

int LineOf(const QString &text, qsizetype offset)
{
    return int(QStringView(text).left(offset).count(u'\n')) + 1;
}

QList<ScriptSource> LoadWsf(const QString &path)
{
    const QString text = ReadScript(path);
    const QString folder = QFileInfo(path).absolutePath();
    QList<ScriptSource> sources;
    const QRegularExpression open(QStringLiteral("<script\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression close(QStringLiteral("</script\\s*>"), QRegularExpression::CaseInsensitiveOption);
    qsizetype from = 0;
    for (;;) {
        const auto m = open.match(text, from);
        if (!m.hasMatch())
            break;
        const QString tag = m.captured(1);
        // The captured tag text includes a closing slash, as in src="a.js"/, and such an element
        // has no body to look for.
        const bool selfClosing = tag.trimmed().endsWith(u'/');
        qsizetype bodyStart = m.capturedEnd();
        qsizetype bodyEnd = bodyStart;
        from = bodyStart;
        if (!selfClosing) {
            const auto c = close.match(text, bodyStart);
            // Without an end tag the body runs to the end of the text, and the search then stops
            // there.
            bodyEnd = c.hasMatch() ? c.capturedStart() : text.size();
            from = c.hasMatch() ? c.capturedEnd() : text.size();
        }
        const QString language = Attribute(tag, QStringLiteral("language"));
        const int line = LineOf(text, m.capturedStart());
        if (!IsJScript(language))
            throw ScriptRefused{QStringLiteral("%1:%2: %3 scripts cannot run here; only JScript (JavaScript) is "
                                               "supported")
                                    .arg(path)
                                    .arg(line)
                                    .arg(language)};
        const QString src = Attribute(tag, QStringLiteral("src"));
        // An element with both a src and a body gives two pieces, the referenced file first.
        if (!src.isEmpty()) {
            const QString referenced = QDir(folder).absoluteFilePath(src);
            if (QFileInfo(referenced).suffix().compare(u"js", Qt::CaseInsensitive) != 0)
                throw ScriptRefused{QStringLiteral("%1:%2: the referenced script %3 is not a JavaScript file")
                                        .arg(path)
                                        .arg(line)
                                        .arg(src)};
            // Includes come from the script's own folder, like every other file it reads.
            const QString canonicalFolder = QFileInfo(folder).canonicalFilePath() + u'/';
            const QString canonical = QFileInfo(referenced).canonicalFilePath();
            // The slash at the end of canonicalFolder keeps a sibling such as "scripts2" from
            // passing as "scripts". The canonical path is empty when the file does not exist;
            // ReadScript then reports that.
            if (!canonical.isEmpty() && !canonical.startsWith(canonicalFolder))
                throw ScriptRefused{QStringLiteral("%1:%2: the referenced script %3 is outside the script's folder")
                                        .arg(path)
                                        .arg(line)
                                        .arg(src)};
            sources.append({referenced, ReadScript(referenced), 1});
        }
        QString body = text.mid(bodyStart, bodyEnd - bodyStart);
        int bodyLine = LineOf(text, bodyStart);
        // CDATA keeps "<" and "&" of the code away from the XML around it; the markers are not code.
        const qsizetype cdata = body.indexOf(QStringLiteral("<![CDATA["));
        if (cdata >= 0) {
            bodyLine += int(QStringView(body).left(cdata).count(u'\n'));
            // The opening marker is 9 characters long.
            body = body.mid(cdata + 9);
            const qsizetype end = body.lastIndexOf(QStringLiteral("]]>"));
            if (end >= 0)
                body.truncate(end);
        }
        if (!body.trimmed().isEmpty())
            sources.append({path, body, bodyLine});
    }
    if (sources.isEmpty())
        throw ScriptRefused{QStringLiteral("%1: the file holds no JScript to run").arg(path)};
    return sources;
}

} // namespace

QList<ScriptSource> LoadScriptSources(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"vbs" || suffix == u"vbe")
        throw ScriptRefused{QStringLiteral("%1: VBScript files cannot run here; write the conversion as a "
                                           "JavaScript (.js) file")
                                .arg(path)};
    if (suffix == u"wsf")
        return LoadWsf(path);
    if (suffix == u"js")
        return {ScriptSource{QFileInfo(path).absoluteFilePath(), ReadScript(path), 1}};
    throw ScriptRefused{QStringLiteral("%1: only .js and .wsf scripts can run here").arg(path)};
}
