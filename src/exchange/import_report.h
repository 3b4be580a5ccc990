#pragma once

#include "model/plan_import.h"

#include <QCoreApplication>
#include <QStringList>

// What an import tells the person afterwards, the same in the program and in zentora-cli: how
// many tasks, categories and entries came in or were updated, how many entries share time with
// others, and the conversion's warnings (what was left out and why).
class ImportReport
{
    Q_DECLARE_TR_FUNCTIONS(ImportReport)

public:
    // How a file of this kind is merged: a conversion script reads another program's file, whose
    // tasks keep their state; the plan's own XML follows the history choice.
    static PlanImportOptions OptionsFor(const QString &script, bool withEntries);

    // One line of counts.
    static QString Summary(const PlanImportResult &result);
    // The counts, then the warnings, one a line.
    static QString Text(const PlanImportResult &result, const QStringList &warnings);
};
