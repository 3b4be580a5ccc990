/*
 * Turns the list of automated report definitions into XML attributes and back. Load builds a local
 * list and hands it over at the end, so after a ZenError the member list is empty, not half
 * filled. SaveChecked builds a new document from the list, and Save wraps it to swallow ZenError.
 * The two directions share the attribute names and the moment text, so a change to one needs the
 * same change in the other.
 */
#include "exchange/auto_reports_vector.h"

#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_doc.h"

#include <cmath>

namespace {

// Text that is not a whole number gives 0, which a caller cannot tell from a stored 0.
int IntAttribute(XmlDoc &doc, XmlNode node, const char *name)
{
    bool ok = false;
    const int value = doc.GetAttributeText(node, QLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

QString Text(XmlDoc &doc, XmlNode node, const char *name)
{
    return doc.GetAttributeText(node, QLatin1String(name));
}

// "YYYY-MM-DD HH:MM"; empty or unreadable text gives 0 (never ran).
double ParseMoment(const QString &text)
{
    // The full form has 16 characters, so shorter text cannot hold both a date and a time.
    if (text.size() < 16)
        return 0;
    const DateValue day = ParseDate(text.left(10));
    if (!day.isValid() || day.value() == 0)
        return 0;
    // For "2024-03-05 14:30" the date is characters 0 to 9, character 10 is skipped unchecked, and
    // "14:30" starts at 11. The sum is the day number plus the time of day.
    return day.value() + ParseTypedTime(text.mid(11, 5));
}

QString MomentText(double moment)
{
    // The floor leaves the whole day for the date half; the time half gets the moment with its
    // fraction.
    return FormatDateText(DateValue(std::floor(moment))) + u' ' + FormatTimeText(DateValue(moment));
}

} // namespace

QString AutoReportsVector::DefaultFilePath()
{
    return CombinePath(AppDataFolder(), QStringLiteral("AutoReports.xml"));
}

QString AutoReportsVector::FilePath() const
{
    return m_path.isEmpty() ? DefaultFilePath() : m_path;
}

void AutoReportsVector::Load()
{
    try {
        XmlDoc doc;
        doc.Load(FilePath());
        QList<AutoReport> reports;
        for (XmlNode node : doc.SelectNodes(nullptr, QStringLiteral("//AUTOREPORTS/AR"))) {
            AutoReport report;
            report.SetFilePattern(Text(doc, node, "FILEPATTERN"));
            report.SetTemplatePath(Text(doc, node, "TPATH"));
            report.SetCategoryId(IntAttribute(doc, node, "CATEGORY"));
            report.SetPeriod(IntAttribute(doc, node, "ARPERIOD"));
            const QString time = Text(doc, node, "SCHEDULETIME");
            report.SetScheduleTime(time.isEmpty() ? 0 : ParseTypedTime(time));
            report.SetScheduleType(IntAttribute(doc, node, "SCHEDULETYPE"));
            report.SetScheduleDay(IntAttribute(doc, node, "SCHEDULEDAY"));
            // Both values go in together, because setting a type on its own may clear the
            // destination.
            report.SetStored(Text(doc, node, "DESTINATIONURL"), IntAttribute(doc, node, "SENDTYPE"));
            report.SetLastRun(ParseMoment(Text(doc, node, "LASTRUN")));
            reports.append(report);
        }
        // Reached only when every element was read without a ZenError.
        m_reports = reports;
    } catch (const ZenError &) {
        // No file yet, or one that cannot be read: no definitions.
        m_reports.clear();
    }
}

void AutoReportsVector::SaveChecked()
{
    XmlDoc doc;
    doc.CreateNew();
    doc.LoadXmlChecked(QStringLiteral("<AUTOREPORTS/>"));
    XmlNode root = doc.GetDocumentElement();
    for (const AutoReport &r : std::as_const(m_reports)) {
        // A removed definition stays in memory and is dropped only from the file, so indexes into
        // the list do not shift on saving.
        if (r.IsRemoved())
            continue;
        XmlNode ar = doc.AppendChild(root, doc.CreateElement(QStringLiteral("AR")));
        doc.SetAttribute(ar, QStringLiteral("FILEPATTERN"), r.FilePattern());
        doc.SetAttribute(ar, QStringLiteral("TPATH"), r.TemplatePath());
        doc.SetAttribute(ar, QStringLiteral("CATEGORY"), r.CategoryId());
        doc.SetAttribute(ar, QStringLiteral("ARPERIOD"), r.Period());
        doc.SetAttribute(ar, QStringLiteral("SCHEDULETIME"), FormatTimeText(DateValue(r.ScheduleTime())));
        doc.SetAttribute(ar, QStringLiteral("SCHEDULETYPE"), r.ScheduleType());
        doc.SetAttribute(ar, QStringLiteral("SCHEDULEDAY"), r.ScheduleDay());
        doc.SetAttribute(ar, QStringLiteral("SENDTYPE"), r.GetSendType());
        doc.SetAttribute(ar, QStringLiteral("DESTINATIONURL"), r.Destination());
        // 0 means never ran. The attribute is then left out, and ParseMoment turns empty text back
        // into 0 on loading.
        if (r.LastRun() != 0)
            doc.SetAttribute(ar, QStringLiteral("LASTRUN"), MomentText(r.LastRun()));
    }
    doc.Save(FilePath());
}

void AutoReportsVector::Save()
{
    try {
        SaveChecked();
    } catch (const ZenError &) {
        // The previous file stays; nothing is shown.
    }
}
