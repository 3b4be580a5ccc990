/*
 * Offers an empty plan above the new-document templates and turns the chosen row into a path.
 * Choose lists the templates and skips the dialog when there are none.
 */
#include "app/exchange/templates_dialog.h"

#include "exchange/template_base.h"

#include <QListWidget>
#include <QStyle>

CTemplatesDialog::CTemplatesDialog(const QStringList &paths, const QStringList &names, QWidget *parent)
    : CTemplatesDialogBase(names, QIcon::fromTheme(QStringLiteral("document-new")), parent), m_paths(paths)
{
    setWindowTitle(tr("New"));
    // An empty plan is always on offer, first and chosen, above the templates in name order.
    QListWidget *list = List();
    // Switched off before the insert, because a sorting list would place the new item by its text
    // and not at row 0.
    list->setSortingEnabled(false);
    auto *empty = new QListWidgetItem(QIcon::fromTheme(QStringLiteral("document-new")), tr("Empty plan"));
    empty->setData(Qt::UserRole, kEmptyPlan);
    list->insertItem(0, empty);
    list->setCurrentRow(0);
}

QString CTemplatesDialog::ChosenPath() const
{
    const int index = ChosenIndex();
    // The empty plan's index is -2, so it fails the range check and gives an empty path.
    return index >= 0 && index < m_paths.size() ? m_paths.at(index) : QString();
}

bool CTemplatesDialog::Choose(QWidget *parent, QString &templatePath)
{
    Template set;
    QStringList paths;
    set.ListFiles(paths);
    templatePath.clear();
    if (paths.isEmpty())
        return true;
    CTemplatesDialog dialog(paths, set.DisplayNames(paths), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    templatePath = dialog.ChosenPath();
    return true;
}
