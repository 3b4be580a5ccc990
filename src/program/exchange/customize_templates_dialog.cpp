/*
 * Adapts the shared customisation dialog to new document templates, which are edited by starting
 * this same program on the template file.
 */
#include "program/exchange/customize_templates_dialog.h"

#include "exchange/template_base.h"

#include <QCoreApplication>

CCustomizeTemplatesDialog::CCustomizeTemplatesDialog(QWidget *parent) : CCustomizeDialog(parent) {}

// The base splits this text as a command line, which strips the quotes, and then appends the
// template's path as the last argument.
QString CCustomizeTemplatesDialog::EditorProgram()
{
    // Quoted, so that a folder with spaces stays one program.
    return u'"' + QCoreApplication::applicationFilePath() + u'"';
}

QString CCustomizeTemplatesDialog::AddFilter() const
{
    return tr("New Document Template Files (*.znt);;All Files (*)");
}

QIcon CCustomizeTemplatesDialog::Icon() const
{
    return QIcon::fromTheme(QStringLiteral("document-new"));
}

std::unique_ptr<CustomFiles> CCustomizeTemplatesDialog::CreateFileSet()
{
    return std::make_unique<Template>();
}

QString CCustomizeTemplatesDialog::WindowTitle() const
{
    return tr("New document templates customization");
}
