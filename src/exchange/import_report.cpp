/*
 * Chooses the merge options for an import and words its result. Text puts the counts from Summary
 * first and adds the warnings below.
 */
#include "exchange/import_report.h"

PlanImportOptions ImportReport::OptionsFor(const QString &script, bool withEntries)
{
    PlanImportOptions options;
    options.withEntries = withEntries;
    // Depends on the script alone, whatever withEntries says.
    options.keepStatus = !script.isEmpty();
    return options;
}

QString ImportReport::Summary(const PlanImportResult &r)
{
    // Counts after labels, which read right for any number in every language.
    QString text =
        tr("Imported tasks: %1, categories: %2, plan entries: %3.").arg(r.tasks).arg(r.categories).arg(r.entries);
    // From here on a sentence appears only for a count other than zero.
    if (r.recurrences)
        text += u' ' + tr("Recurrences: %1.").arg(r.recurrences);
    // One nonzero count shows both: 2 tasks and 0 categories print as "tasks: 2, categories: 0".
    if (r.updatedTasks || r.updatedCategories)
        text += u' ' + tr("Updated from an earlier import: tasks: %1, categories: %2.")
                           .arg(r.updatedTasks)
                           .arg(r.updatedCategories);
    if (r.replacedEntries)
        text += u' ' + tr("Plan entries of the earlier import replaced: %1.").arg(r.replacedEntries);
    if (r.overlapping)
        text +=
            u' ' + tr("Imported plan entries that share time with other entries of their day: %1.").arg(r.overlapping);
    return text;
}

QString ImportReport::Text(const PlanImportResult &result, const QStringList &warnings)
{
    QString text = Summary(result);
    // Without warnings the text stays one line, with no trailing blank line.
    if (!warnings.isEmpty())
        text += u"\n\n" + warnings.join(u'\n');
    return text;
}
