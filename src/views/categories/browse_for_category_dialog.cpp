/*
 * Shows the category tree in a modal dialog and hands back the id of the picked item. The
 * constructor sets up the widgets first, then fills the model and selects the starting category.
 * Browse wraps the whole exchange and writes its output argument only when the dialog is accepted.
 */
#include "views/categories/browse_for_category_dialog.h"

#include "views/categories/categories_tree_man.h"
#include "views/categories/category_name_delegate.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

CBrowseForCategoryDialog::CBrowseForCategoryDialog(CZentoraDoc &document, int categoryId, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Browse for category"));
    setObjectName(QStringLiteral("BrowseForCategoryDialog"));
    m_model = new CategoriesTreeModel(this);
    m_man = new CategoriesTreeMan(document, *m_model);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("BrowseTree"));
    m_tree->setAccessibleName(tr("Categories"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(new CCategoryNameDelegate(m_tree));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click or Enter on an item chooses it.
    connect(m_tree, &QTreeView::activated, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(320, 400);

    // The model is filled before the lookup, since the start index has to come from the filled
    // tree.
    m_man->Fill();
    const QModelIndex start = m_man->FindCategory(categoryId);
    m_tree->expand(m_model->RootIndex());
    // Opens each ancestor up to the top, so the start item is not hidden in a closed branch when
    // it is scrolled to.
    for (QModelIndex up = start.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    m_tree->selectionModel()->setCurrentIndex(start, QItemSelectionModel::ClearAndSelect);
    m_tree->scrollTo(start);
    m_tree->setFocus();
}

CBrowseForCategoryDialog::~CBrowseForCategoryDialog()
{
    // The manager is deleted by hand, before the base destructor deletes the model it was given,
    // which is a child of the dialog.
    delete m_man;
}

int CBrowseForCategoryDialog::CategoryId() const
{
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    // An empty selection gives 0, the same id as "All tasks".
    return selected.isEmpty() ? 0 : m_model->CategoryIdAt(selected.first());
}

bool CBrowseForCategoryDialog::Browse(QWidget *parent, CZentoraDoc &document, int &categoryId)
{
    CBrowseForCategoryDialog dialog(document, categoryId, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    categoryId = dialog.CategoryId();
    return true;
}
