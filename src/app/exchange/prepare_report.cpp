#include "app/exchange/prepare_report.h"

#include "app/document/zentora_doc.h"
#include "app/exchange/report_dialog.h"
#include "exchange/report_run.h"
#include "foundation/file_paths.h"
#include "foundation/profile_settings.h"
#include "model/category.h"
#include "model/data_manager.h"
#include "model/plan_file.h"
#include "views/categories/browse_for_category_dialog.h"
#include "zenfind/support/zen_error.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace PrepareReport {

QString CategoryName(CZentoraDoc &doc, int id)
{
    if (id == 0)
        return QCoreApplication::translate("PrepareReport", "All categories");
    // A category that no longer exists shows no name.
    const std::optional<Category> category = doc.Read().FindCategory(id);
    return category ? category->name() : QString();
}

QString SourceFile(CZentoraDoc &doc)
{
    if (!doc.IsModified() && !doc.PathName().isEmpty())
        return doc.PathName();
    const QString temp = CombinePath(TempFolder(), QStringLiteral("temp.znt"));
    doc.Data().Save(temp);
    return temp;
}

int ChooseCategory(QWidget *parent, CZentoraDoc &doc, int current)
{
    // The categories as the tree shows them, under the status filter, with the current one selected.
    int chosen = current;
    return CBrowseForCategoryDialog::Browse(parent, doc, chosen) ? chosen : current;
}

void Run(QWidget *parent, CZentoraDoc &doc)
{
    // The last report's file is offered again; the temporary folder the first time.
    const QString output = ProfileSettings::GetText(QStringLiteral("ReportDialog"), QStringLiteral("Output"),
                                                    CombinePath(TempFolder(), QStringLiteral("Report.htm")));
    CReportDialog dialog(
        parent, doc.ViewState().CurrentCategory(), output, [&doc](int id) { return CategoryName(doc, id); },
        [&doc](QWidget *p, int current) { return ChooseCategory(p, doc, current); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    ProfileSettings::SetText(QStringLiteral("ReportDialog"), QStringLiteral("Output"), dialog.Output());
    try {
        const ReportPeriod period = dialog.Period();
        // The source may be a copy of what is on the screen; the plan file must not be the output either.
        PlanFile::RefuseAsOutput(dialog.Output(), doc.PathName());
        RunReport(dialog.Stylesheet(), SourceFile(doc), dialog.Output(), dialog.Category(), period.first, period.last);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dialog.Output())))
            throw ZenError(ZenCode::Fail,
                           QCoreApplication::translate("PrepareReport", "The report %1 was written, "
                                                                        "but no program to show it could be started.")
                               .arg(dialog.Output()));
    } catch (const ZenError &error) {
        QMessageBox::warning(parent, QCoreApplication::translate("PrepareReport", "Zentora"), error.message());
    }
}

} // namespace PrepareReport
