/*
 * Exports a branch of the plan to a file and imports a file into a category, with an optional
 * conversion script in between. Export and Import ask for the file in a dialog and pass the
 * choices to RunExport and RunImport, which do the work and return false when it did not go
 * through. Both run the conversion under a ScriptProgress, whose callback is polled for Cancel. An
 * import is converted completely before the document is touched.
 */
#include "app/exchange/exchange_commands.h"

#include "app/document/prompts.h"
#include "app/document/zentora_doc.h"
#include "app/exchange/export_dialog.h"
#include "exchange/branch_exchange.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "exchange/import_report.h"
#include "model/plan_file.h"
#include "zenfind/support/zen_error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

namespace {

// A wait cursor for the steps without a script; a progress dialog with Cancel once a script has run
// for a moment, the events of the window handled between the looks at the script.
class ScriptProgress
{
public:
    ScriptProgress(QWidget *parent, const QString &script) : m_parent(parent), m_script(script)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_clock.start();
    }
    // Qt keeps override cursors on a stack, so the one set in the constructor must be taken off
    // exactly once; this is why the class can't be copied. The dialog pointer is null if no dialog
    // was made or its parent has already deleted it, and deleting null does nothing.
    ~ScriptProgress()
    {
        delete m_dialog;
        QGuiApplication::restoreOverrideCursor();
    }
    ScriptProgress(const ScriptProgress &) = delete;
    ScriptProgress &operator=(const ScriptProgress &) = delete;

    // Polled while the script runs. At 120 ms it just handles events and returns false; the first
    // look after 300 ms creates the dialog. Events are handled before the flag is read, so a click
    // on Cancel counts in the same look.
    bool Cancelled()
    {
        if (!m_dialog && m_clock.elapsed() > 300) {
            m_dialog = new QProgressDialog(
                QCoreApplication::translate("ExchangeCommands", "Running %1...").arg(QFileInfo(m_script).fileName()),
                QCoreApplication::translate("ExchangeCommands", "Cancel"), 0, 0, m_parent);
            // The window behind the dialog takes no input while events are being handled, so the
            // plan can't be edited through it in the middle of a run.
            m_dialog->setWindowModality(Qt::WindowModal);
            // The wait has already been done by the clock above, so Qt's own delay is switched
            // off.
            m_dialog->setMinimumDuration(0);
            m_dialog->show();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        return m_dialog && m_dialog->wasCanceled();
    }

    // The function captures this object, so it must not be called after the progress object is
    // gone.
    ScriptRun::Cancelled Callback()
    {
        return [this] { return Cancelled(); };
    }

private:
    QPointer<QWidget> m_parent;
    QString m_script;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog;
};

void Show(CZentoraDoc &doc, const std::exception &error)
{
    if (IPrompts *prompts = doc.Prompts())
        prompts->ShowError(CZentoraDoc::ErrorText(error));
}

} // namespace

namespace ExchangeCommands {

bool RunExport(QWidget *parent, CZentoraDoc &doc, int categoryId, const QString &path, const QString &script)
{
    try {
        // Checked before anything is written, so the open plan file can't be overwritten by its
        // own export.
        PlanFile::RefuseAsOutput(path, doc.PathName());
    } catch (const std::exception &error) {
        Show(doc, error);
        return false;
    }
    const QString text = doc.Read().CopyCategory(categoryId);
    if (text.isEmpty())
        return false; // the document has shown why
    try {
        // Declared inside the try block so that its destructor runs before the catch: the wait
        // cursor and the progress dialog are gone when the error is shown.
        ScriptProgress progress(parent, script);
        BranchExchange::ExportText(text, script, path, doc.Read().ExportScriptArguments(categoryId),
                                   progress.Callback());
        return true;
    } catch (const std::exception &error) {
        Show(doc, error);
        return false;
    }
}

bool RunImport(QWidget *parent, CZentoraDoc &doc, int categoryId, const QString &path, const QString &script,
               bool withEntries, QString *report)
{
    BranchExchange::Imported imported;
    try {
        ScriptProgress progress(parent, script);
        // A failure here returns before the document is called, so the plan stays unchanged.
        imported = BranchExchange::ImportText(path, script, {}, progress.Callback());
    } catch (const std::exception &error) {
        Show(doc, error);
        return false;
    }
    const PlanImportResult result =
        doc.Edits().ImportIntoCategory(categoryId, imported.xml, ImportReport::OptionsFor(script, withEntries));
    if (report)
        *report = ImportReport::Text(result, imported.warnings);
    return true;
}

void Export(QWidget *parent, CZentoraDoc &doc)
{
    const int category = doc.ViewState().CurrentCategory();
    // The root level is no branch.
    if (category == 0)
        return;
    ::Export flow;
    CExportDialog dialog(flow, CExportDialog::ExportMode, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().isEmpty())
        return;
    RunExport(parent, doc, category, dialog.ChosenPath(), dialog.ScriptPath());
}

void Import(QWidget *parent, CZentoraDoc &doc)
{
    const int category = doc.ViewState().CurrentCategory();
    ::Import flow;
    CExportDialog dialog(flow, CExportDialog::ImportMode, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().isEmpty())
        return;
    QString report;
    if (RunImport(parent, doc, category, dialog.ChosenPath(), dialog.ScriptPath(), dialog.IncludeHistory(), &report)) {
        doc.ViewState().SetCurrentCategory(category);
        // The first line of the report becomes the main text, and the third line onwards the
        // warnings. A report of "5 tasks", an empty line and "Row 7 skipped" shows "5 tasks" with
        // "Row 7 skipped" below it.
        QMessageBox box(QMessageBox::Information, QCoreApplication::translate("ExchangeCommands", "Import"),
                        report.section(u'\n', 0, 0), QMessageBox::Ok, parent);
        // What was left out and why, where the person reads it first.
        const QString warnings = report.section(u'\n', 2);
        if (!warnings.isEmpty())
            box.setInformativeText(warnings);
        box.exec();
    }
}

} // namespace ExchangeCommands
