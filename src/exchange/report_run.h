#pragma once

#include <QString>

// The report step shared by the "Prepare report" command, automated reports and zentora-cli: one
// stylesheet over one plan file with the six report parameters, written as UTF-16LE with its byte
// order mark. Errors (unreadable files, a stylesheet error with the engine's message and line, an
// output that cannot be created) raise ZenError; nothing is shown.
void RunReport(const QString &stylesheet, const QString &source, const QString &output, int categoryId,
               double periodStart, double periodEnd);

// The same run returning the report text instead of writing it.
QString TransformReport(const QString &stylesheet, const QString &source, int categoryId, double periodStart,
                        double periodEnd);
