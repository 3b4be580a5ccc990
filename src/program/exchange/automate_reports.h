#pragma once

class AutoReportManager;
class CZentoraDoc;
class QWidget;

// The "Automate reporting" command: the "Reports automation" dialog over the stored definitions,
// with previews shown at once and sends handed to the manager's workers, each with its own fresh
// copy of the plan. The manager reloads the list the dialog wrote when it closes.
namespace AutomateReports {

void Run(QWidget *parent, CZentoraDoc &doc, AutoReportManager &manager);

} // namespace AutomateReports
