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

void RequireText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZenError(
            ZenCode::Fail,
            QCoreApplication::translate("BranchExchange", "%1 could not be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // UTF-16 and UTF-32 hold NUL bytes by nature; their byte order mark says so.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return;
    qsizetype controls = 0;
    qsizetype high = 0;
    bool nul = false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            nul = true;
        // A terminal's colour codes (ESC) turn up in lists people keep.
        else if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1b) || b == 0x7f)
            ++controls;
        else if (b >= 0x80)
            ++high;
    }
    // Bytes that are no UTF-8 are fine in a file of one of the old single-byte encodings, where
    // they are the odd letter; in one of random bytes they are half of it.
    bool mostlyInvalid = false;
    if (high > bytes.size() / 4) {
        const QString decoded = QString::fromUtf8(bytes);
        const qsizetype replaced = decoded.count(QChar::ReplacementCharacter);
        mostlyInvalid = replaced > high / 4;
    }
    if (nul || controls > bytes.size() / 100 || mostlyInvalid)
        throw ZenError(ZenCode::InvalidArg,
                       QCoreApplication::translate("BranchExchange",
                                                   "%1 is not a text file (it holds bytes that are no characters); "
                                                   "nothing was imported.")
                           .arg(path));
}

Imported ImportText(const QString &input, const QString &script, const ScriptArguments &named,
                    const ScriptRun::Cancelled &cancelled, int seconds)
{
    if (script.isEmpty())
        return Imported{XmlDoc::ReadXmlText(input), {}};
    if (!QFileInfo(input).isFile())
        throw ZenError(
            ZenCode::Fail,
            QCoreApplication::translate("BranchExchange", "%1 is not a file that can be imported.").arg(input));
    RequireText(input);
    TempFileGuard output;
    Imported imported;
    imported.warnings = ScriptRun::Run(script, input, output.Path(), named, cancelled, seconds);
    // A script that ran and wrote nothing imports nothing.
    if (QFileInfo(output.Path()).size() != 0)
        imported.xml = XmlDoc::ReadXmlText(output.Path());
    return imported;
}

} // namespace BranchExchange
