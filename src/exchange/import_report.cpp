#include "exchange/import_report.h"

PlanImportOptions ImportReport::OptionsFor(const QString &script, bool withEntries)
{
    PlanImportOptions options;
    options.withEntries = withEntries;
    options.keepStatus = !script.isEmpty();
    return options;
}

QString ImportReport::Summary(const PlanImportResult &r)
{
    QStringList parts;
    parts.append(tr("Imported %n task(s)", nullptr, r.tasks));
    parts.append(tr("%n categories", nullptr, r.categories));
    parts.append(tr("%n plan entries", nullptr, r.entries));
    if (r.recurrences)
        parts.append(tr("%n recurrences", nullptr, r.recurrences));
    QString text = parts.join(QStringLiteral(", ")) + u'.';
    if (r.updatedTasks || r.updatedCategories)
        text += u' ' + tr("Updated from an earlier import: %n task(s)", nullptr, r.updatedTasks) + u' ' +
                tr("and %n categories.", nullptr, r.updatedCategories);
    if (r.replacedEntries)
        text += u' ' + tr("%n plan entries of the earlier import were replaced.", nullptr, r.replacedEntries);
    if (r.overlapping)
        text +=
            u' ' + tr("%n imported plan entries share time with other entries of their day.", nullptr, r.overlapping);
    return text;
}

QString ImportReport::Text(const PlanImportResult &result, const QStringList &warnings)
{
    QString text = Summary(result);
    if (!warnings.isEmpty())
        text += u"\n\n" + warnings.join(u'\n');
    return text;
}
