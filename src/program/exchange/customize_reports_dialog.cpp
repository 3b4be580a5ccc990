/*
 * Adapts the shared customisation dialog to report templates, with an editor setting of their own
 * instead of the script editor; file handling stays in the base class.
 */
#include "program/exchange/customize_reports_dialog.h"

#include "exchange/template_base.h"
#include "foundation/options_settings.h"

#include <QCoreApplication>

CCustomizeReportsDialog::CCustomizeReportsDialog(QWidget *parent) : CCustomizeDialog(parent) {}

QString CCustomizeReportsDialog::EditorProgram()
{
    return OptionsSettings::GetReportEditor();
}

// The double semicolon separates the entries of a Qt file filter.
QString CCustomizeReportsDialog::AddFilter() const
{
    return tr("Report Template Files (*.xsl);;All Files (*)");
}

QIcon CCustomizeReportsDialog::Icon() const
{
    return QIcon::fromTheme(QStringLiteral("x-office-document"));
}

std::unique_ptr<CustomFiles> CCustomizeReportsDialog::CreateFileSet()
{
    return std::make_unique<Report>();
}

QString CCustomizeReportsDialog::WindowTitle() const
{
    return tr("Report templates customization");
}
