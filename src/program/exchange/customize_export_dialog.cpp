/*
 * Sets up the shared customisation dialog for export scripts: the base class does the listing,
 * copying and editing, and asks this class for what is particular to exports.
 */
#include "program/exchange/customize_export_dialog.h"

#include "exchange/export.h"
#include "foundation/options_settings.h"

#include <QCoreApplication>

CCustomizeExportDialog::CCustomizeExportDialog(QWidget *parent) : CCustomizeDialog(parent) {}

QString CCustomizeExportDialog::EditorProgram()
{
    return OptionsSettings::GetScriptEditor();
}

QString CCustomizeExportDialog::AddFilter() const
{
    return tr("Script Files (*.vbs *.js *.wsf);;All Files (*)");
}

QIcon CCustomizeExportDialog::Icon() const
{
    return QIcon::fromTheme(QStringLiteral("document-export"));
}

// The base's FileSet() calls this on first use and keeps the set.
std::unique_ptr<CustomFiles> CCustomizeExportDialog::CreateFileSet()
{
    return std::make_unique<Export>();
}

QString CCustomizeExportDialog::WindowTitle() const
{
    return tr("Exports customization");
}
