#pragma once

#include <QString>

class CZentoraDoc;
class QWidget;

// The "Prepare report" command: the "Reports" dialog, the report of the chosen template over the
// plan, and the report opened with the desktop's handler for HTML. Errors are shown, not raised.
namespace PrepareReport {

// The file the report reads: the plan's own file when it is saved and unchanged, else a copy of the
// document written to "temp.znt" in the temporary folder (the document keeps its path and its
// modified flag).
QString SourceFile(CZentoraDoc &doc);

void Run(QWidget *parent, CZentoraDoc &doc);

// The category's name for the dialogs: "All categories" for the root level, "" for a category
// that does not exist.
QString CategoryName(CZentoraDoc &doc, int id);

// The category browser of the dialog: the root level and every category by its path.
int ChooseCategory(QWidget *parent, CZentoraDoc &doc, int current);

} // namespace PrepareReport
