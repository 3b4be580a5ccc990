#include "exchange/branch_exchange.h"

#include "foundation/file_paths.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_doc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Removes the temporary file however the run ends.
class TempFileGuard
{
public:
    TempFileGuard() : m_path(TempFile())
    {
        if (m_path.isEmpty())
            throw ZenError(ZenCode::Fail,
                           QCoreApplication::translate("BranchExchange", "No temporary file could be made in %1.")
                               .arg(TempFolder()));
    }
    ~TempFileGuard() { QFile::remove(m_path); }
    TempFileGuard(const TempFileGuard &) = delete;
    TempFileGuard &operator=(const TempFileGuard &) = delete;
    const QString &Path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

namespace BranchExchange {

void ExportText(const QString &branchXml, const QString &script, const QString &output, const ScriptArguments &named,
                const ScriptRun::Cancelled &cancelled, int seconds)
{
    if (script.isEmpty()) {
        XmlDoc doc;
        doc.LoadXmlChecked(branchXml, QStringLiteral("the exported branch"));
        doc.Save(output);
        return;
    }
    TempFileGuard input;
    XmlDoc::WriteXmlText(input.Path(), branchXml);
    ScriptRun::Run(script, input.Path(), output, named, cancelled, seconds);
}

QString ImportText(const QString &input, const QString &script, const ScriptRun::Cancelled &cancelled, int seconds)
{
    if (script.isEmpty())
        return XmlDoc::ReadXmlText(input);
    if (!QFileInfo(input).isFile())
        throw ZenError(
            ZenCode::Fail,
            QCoreApplication::translate("BranchExchange", "%1 is not a file that can be imported.").arg(input));
    TempFileGuard output;
    ScriptRun::Run(script, input, output.Path(), {}, cancelled, seconds);
    // A script that ran and wrote nothing imports nothing.
    if (QFileInfo(output.Path()).size() == 0)
        return QString();
    return XmlDoc::ReadXmlText(output.Path());
}

} // namespace BranchExchange
