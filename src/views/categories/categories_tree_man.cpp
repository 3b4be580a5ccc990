#include "views/categories/categories_tree_man.h"

#include "app/document/zentora_doc.h"
#include "model/category.h"
#include "model/data_manager.h"

#include <QHash>

void CategoriesTreeMan::Fill()
{
    std::unique_ptr<CategoriesTreeModel::Node> root = CategoriesTreeModel::MakeRoot();
    // A plan the store cannot read shows what was read so far.
    const QList<DataManager::CategoryInTree> categories = m_doc.Read().CategoryTree();
    // Parents come before their children, so each category finds its parent's item here; a hidden
    // category hides its whole branch, whose members then find no parent.
    QHash<int, CategoriesTreeModel::Node *> items{{0, root.get()}};
    for (const DataManager::CategoryInTree &entry : categories) {
        CategoriesTreeModel::Node *parent = items.value(entry.parentId);
        if (parent && m_doc.ViewState().IsVisibleUnderFilter(entry.category))
            items.insert(entry.category.id(), parent->AddChild(entry.category.id(), entry.category.name()));
    }
    m_model.Reset(std::move(root));
}

QModelIndex CategoriesTreeMan::FindCategory(int categoryId) const
{
    const QModelIndex found = m_model.IndexOf(categoryId);
    return found.isValid() ? found : m_model.RootIndex();
}
