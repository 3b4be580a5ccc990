#include "views/categories/categories_tree_man.h"

#include "app/document/zentora_doc.h"
#include "model/category.h"
#include "model/data_manager.h"

#include <utility>
#include <vector>

void CategoriesTreeMan::Fill()
{
    std::unique_ptr<CategoriesTreeModel::Node> root = CategoriesTreeModel::MakeRoot();
    try {
        DataManager &data = m_doc.Data();
        // One walk over the category elements, depth first without recursion, instead of a lookup
        // by ID per category: a plan with a thousand categories fills as fast as a small one, and
        // a deep one cannot run the stack out.
        std::vector<std::pair<XmlNode, CategoriesTreeModel::Node *>> pending;
        if (XmlNode top = data.FindCategoryNode(0))
            pending.emplace_back(top, root.get());
        const QString element = QStringLiteral("CATEGORY");
        Category category;
        while (!pending.empty()) {
            const auto [node, item] = pending.back();
            pending.pop_back();
            for (XmlNode child : XmlDoc::ChildElements(node, element)) {
                data.ReadCategory(child, category);
                // A hidden category hides its whole branch: nothing below it is looked at.
                if (m_doc.IsVisibleUnderFilter(category))
                    pending.emplace_back(child, item->AddChild(category.id(), category.name()));
            }
        }
    } catch (...) {
        // A plan the store cannot read shows what was read so far; the document shows its own
        // message when the user acts on it.
    }
    m_model.Reset(std::move(root));
}

QModelIndex CategoriesTreeMan::FindCategory(int categoryId) const
{
    const QModelIndex found = m_model.IndexOf(categoryId);
    return found.isValid() ? found : m_model.RootIndex();
}
