/*
 * Connects the dialog for automatic reports with the document and the report manager through a set
 * of callbacks. Preview and send both start from a private copy of the report definition and a
 * freshly saved temporary copy of the plan, so they work on the plan as it is in memory, including
 * edits not yet saved. Their ZenErrors end in a message box inside the callback, which leaves the
 * dialog open.
 */
#include "app/exchange/automate_reports.h"

#include "app/document/zentora_doc.h"
#include "app/exchange/prepare_report.h"
#include "app/exchange/send_report_dialog.h"
#include "exchange/auto_report_manager.h"
#include "foundation/file_paths.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// A copy of the definition reading a new, uniquely named copy of the plan that it owns (and
// deletes). Writing the copy leaves the document's modified flag as it was.
AutoReport WithFreshSource(CZentoraDoc &doc, const AutoReport &report, QString *source)
{
    // FillCategory works on the copy, so the definition held by the dialog stays as it was.
    AutoReport copy(report);
    copy.FillCategory(doc.Data());
    *source = TempFile();
    if (source->isEmpty())
        throw ZenError(ZenCode::Fail, QCoreApplication::translate("AutomateReports",
                                                                  "No temporary file could be made for the report."));
    doc.Data().Save(*source);
    return copy;
}

} // namespace

namespace AutomateReports {

// The callbacks hold doc and manager by reference. That holds up because the dialog is a local
// object run with exec, so it is gone before either reference can be.
void Run(QWidget *parent, CZentoraDoc &doc, AutoReportManager &manager)
{
    CSendReportDialog::Hooks hooks;
    hooks.categoryName = [&doc](int id) { return PrepareReport::CategoryName(doc, id); };
    hooks.chooseCategory = [&doc](QWidget *p, int current) { return PrepareReport::ChooseCategory(p, doc, current); };
    hooks.chooseFolder = [](QWidget *p, const QString &current) {
        return QFileDialog::getExistingDirectory(p, QCoreApplication::translate("AutomateReports", "Browse..."),
                                                 current);
    };
    hooks.preview = [&doc, &manager, parent](const AutoReport &report) {
        try {
            QString source;
            AutoReport copy = WithFreshSource(doc, report, &source);
            // Preview takes the source from the definition itself, so it must be set before the
            // call; Send gets it as a separate argument.
            copy.SetSource(source, true);
            const QString output = manager.Preview(copy);
            QDesktopServices::openUrl(QUrl::fromLocalFile(output));
        } catch (const ZenError &error) {
            QMessageBox::warning(parent, QCoreApplication::translate("AutomateReports", "Zentora"), error.message());
        }
    };
    hooks.send = [&doc, &manager, parent](const AutoReport &report) {
        try {
            QString source;
            const AutoReport copy = WithFreshSource(doc, report, &source);
            manager.Send(copy, source, true);
        } catch (const ZenError &error) {
            QMessageBox::warning(parent, QCoreApplication::translate("AutomateReports", "Zentora"), error.message());
        }
    };
    CSendReportDialog dialog(parent, doc.ViewState().CurrentCategory(), hooks, manager.Reports().FilePath());
    dialog.exec();
    // The dialog was given the path of the manager's report file, so the manager reads its reports
    // again however the dialog was closed.
    manager.Reload();
}

} // namespace AutomateReports
