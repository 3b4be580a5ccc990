/*
 * Sets up the shared customisation dialog for import scripts, leaving the list, the buttons and
 * the file handling to the base class.
 */
#include "program/exchange/customize_import_dialog.h"

#include "exchange/import.h"
#include "foundation/options_settings.h"

#include <QCoreApplication>

CCustomizeImportDialog::CCustomizeImportDialog(QWidget *parent) : CCustomizeDialog(parent) {}

// Asked at each edit; if the command can't be found, EditCommand falls back to the user's
// environment variables.
QString CCustomizeImportDialog::EditorProgram()
{
    return OptionsSettings::GetScriptEditor();
}

QString CCustomizeImportDialog::AddFilter() const
{
    return tr("Script Files (*.vbs *.js *.wsf);;All Files (*)");
}

QIcon CCustomizeImportDialog::Icon() const
{
    return QIcon::fromTheme(QStringLiteral("document-import"));
}

std::unique_ptr<CustomFiles> CCustomizeImportDialog::CreateFileSet()
{
    return std::make_unique<Import>();
}

QString CCustomizeImportDialog::WindowTitle() const
{
    return tr("Imports customization");
}
