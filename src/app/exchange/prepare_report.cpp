#include "app/exchange/prepare_report.h"

#include "app/document/zentora_doc.h"
#include "app/exchange/report_dialog.h"
#include "exchange/report_run.h"
#include "foundation/file_paths.h"
#include "model/category.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QString CategoryName(CZentoraDoc &doc, int id)
{
    if (id == 0)
        return QCoreApplication::translate("PrepareReport", "All categories");
    try {
        Category category;
        doc.Data().GetCategory(id, category);
        return category.name();
    } catch (const ZenError &) {
        return QString(); // a category that no longer exists shows no name
    }
}

void CollectCategories(DataManager &plan, int parent, const QString &prefix, QList<QPair<int, QString>> &out)
{
    QList<Category> children;
    plan.GetSubcategories(parent, children);
    for (const Category &c : children) {
        const QString path = prefix.isEmpty() ? c.name() : prefix + QStringLiteral(" / ") + c.name();
        out.append({c.id(), path});
        CollectCategories(plan, c.id(), path, out);
    }
}

} // namespace

namespace PrepareReport {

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
    QList<QPair<int, QString>> categories{{0, CategoryName(doc, 0)}};
    try {
        CollectCategories(doc.Data(), 0, QString(), categories);
    } catch (const ZenError &) {
        // An unreadable tree still leaves the root level to choose.
    }
    QStringList items;
    int selected = 0;
    for (int i = 0; i < categories.size(); ++i) {
        items.append(categories.at(i).second);
        if (categories.at(i).first == current)
            selected = i;
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QCoreApplication::translate("PrepareReport", "Category"),
                                                 QCoreApplication::translate("PrepareReport", "&Category:"), items,
                                                 selected, false, &ok);
    if (!ok)
        return current;
    const int index = int(items.indexOf(chosen));
    return index >= 0 ? categories.at(index).first : current;
}

void Run(QWidget *parent, CZentoraDoc &doc)
{
    const QString output = CombinePath(TempFolder(), QStringLiteral("Report.htm"));
    CReportDialog dialog(
        parent, doc.CurrentCategory(), output, [&doc](int id) { return CategoryName(doc, id); },
        [&doc](QWidget *p, int current) { return ChooseCategory(p, doc, current); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        const ReportPeriod period = dialog.Period();
        RunReport(dialog.Stylesheet(), SourceFile(doc), dialog.Output(), dialog.Category(), period.first,
                  period.last);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dialog.Output())))
            throw ZenError(ZenCode::Fail, QCoreApplication::translate("PrepareReport", "The report %1 was written, "
                                                                      "but no program to show it could be started.")
                                              .arg(dialog.Output()));
    } catch (const ZenError &error) {
        QMessageBox::warning(parent, QCoreApplication::translate("PrepareReport", "Zentora"), error.message());
    }
}

} // namespace PrepareReport
