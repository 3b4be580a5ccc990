#pragma once

#include <QString>

class CZentoraDoc;
class QWidget;

// The "Export" and "Import" commands on the document's current category: the file dialog, then the
// branch written (or the file read) through the XML entry or a conversion script. While a script runs
// a progress dialog offers Cancel, which stops it; the window keeps answering meanwhile. Errors are
// shown with the script's message (its file and line), and a failed import merges nothing.
namespace ExchangeCommands {

void Export(QWidget *parent, CZentoraDoc &doc);
void Import(QWidget *parent, CZentoraDoc &doc);

// The steps after the dialog, for the commands and their tests; true when it went through. An
// import that went through gives in `report` what it brought and its warnings, which the command
// shows the person.
bool RunExport(QWidget *parent, CZentoraDoc &doc, int categoryId, const QString &path, const QString &script);
bool RunImport(QWidget *parent, CZentoraDoc &doc, int categoryId, const QString &path, const QString &script,
               bool withEntries, QString *report = nullptr);

} // namespace ExchangeCommands
