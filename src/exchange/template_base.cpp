/*
 * Reads and changes the titles kept inside plan templates and report stylesheets, and gathers the
 * files that reports and scripts refer to. Plans go through DataManager, stylesheets through
 * XslManager, and scripts through a plain text search. A ZenError met while reading or saving
 * stays inside the method, which then falls back to a plainer answer.
 */
#include "exchange/template_base.h"

#include "foundation/file.h"
#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xsl_manager.h"

#include <QRegularExpression>

TemplateBase::~TemplateBase() = default;
Template::~Template() = default;
Report::~Report() = default;
ScriptFiles::~ScriptFiles() = default;

QString Template::DisplayName(const QString &path)
{
    try {
        DataManager plan;
        plan.Load(path);
        DocumentProperties properties;
        plan.GetProperties(properties);
        if (!properties.title().isEmpty())
            return properties.title();
    } catch (const ZenError &) {
        // An unreadable template is still listed, under its file name.
    }
    return CustomFiles::DisplayName(path);
}

QString Template::Rename(const QString &path, const QString &newName)
{
    try {
        DataManager plan;
        plan.Load(path);
        DocumentProperties properties;
        // The properties are fetched whole and put back whole, so that the title is the one thing
        // changed.
        plan.GetProperties(properties);
        properties.setTitle(newName);
        plan.SetProperties(properties);
        plan.Save(path);
    } catch (const ZenError &) {
    }
    return path;
}

void Report::DependentFiles(const QString &path, QStringList &list)
{
    try {
        XslManager(path).Includes(list);
    } catch (const ZenError &) {
    }
}

QString Report::DisplayName(const QString &path)
{
    try {
        const QString title = XslManager(path).Title();
        if (!title.isEmpty())
            return title;
    } catch (const ZenError &) {
    }
    return CustomFiles::DisplayName(path);
}

QString Report::Rename(const QString &path, const QString &newName)
{
    try {
        XslManager stylesheet(path);
        stylesheet.SetTitle(newName);
        stylesheet.Save(path);
    } catch (const ZenError &) {
    }
    return path;
}

Feature Report::Describe(const QString &path)
{
    // Settled before the stylesheet is parsed, so the fallback below can still report it.
    const bool custom = IsCustomFile(path);
    try {
        XslManager stylesheet(path);
        auto declares = [&](const char *name) {
            // The name is placed between single quotes in the XPath, so it must not contain one.
            // The leading "//" finds a parameter at any depth, not only at the top level.
            return stylesheet.HasNode(QStringLiteral("//xsl:param[@name='%1']").arg(QLatin1String(name)));
        };
        const bool category = declares("AffectedCategory");
        const bool period = declares("ReportingPeriodStart") && declares("ReportingPeriodEnd");
        return Feature(period, category, custom);
    } catch (const ZenError &) {
        return Feature(custom);
    }
}

void ScriptFiles::DependentFiles(const QString &path, QStringList &list)
{
    QString text;
    try {
        text = File::ReadAllText(path);
    } catch (const ZenError &) {
        return;
    }
    // "[^>]*" keeps the match inside one tag. A double-quoted value lands in group 1 and a
    // single-quoted one in group 2: <SCRIPT language="JScript" src='lib.js'> gives "lib.js" from
    // group 2.
    static const QRegularExpression scriptSrc(
        QStringLiteral("<script\\b[^>]*\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = scriptSrc.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        list.append(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
}
