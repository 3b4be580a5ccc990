// The category tree of the plan: CATEGORY elements nested under ROOT, category 0 being ROOT itself.

#include "model/category_depth.h"
#include "model/data_manager.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Serves the plan's categories straight from the XML tree, where nesting is the parent link itself
// and a parent ID is derived from it. Operations turn an ID into an element through
// FindCategoryNode, then ReadCategory and WriteCategory convert between that element and a record.
// Reading, adding under, deleting or moving an unknown ID throws, while updating it or asking for
// its parent or path passes quietly. Moving an open category also reopens closed ancestors at its
// new place.
[[noreturn]] void NoCategory(int id)
{
    throw ZenError(ZenCode::Pointer, QStringLiteral("There is no category with ID %1 in the plan.").arg(id));
}

// Accepts null and is false for ROOT, so the upward walks below can use it as their only stop
// condition.
bool IsCategoryElement(XmlNode node)
{
    return node && XmlDoc::IsElement(node, PlanNames::Category);
}

// True when `node` is `ancestor` or lies inside it.
bool IsInside(XmlNode node, XmlNode ancestor)
{
    for (XmlNode n = node; n; n = n->parent)
        if (n == ancestor)
            return true;
    return false;
}

} // namespace

XmlNode DataManager::FindCategoryNode(int id)
{
    // ROOT is returned directly instead of being looked up by ID; for other IDs callers must test
    // the result for null.
    if (id == 0)
        return GetFirstNode();
    return PlanIndex::First(Index().WithId(PlanIndex::Categories, id), [](XmlNode) { return true; });
}

void DataManager::ReadCategory(XmlNode node, Category &category)
{
    category.setId(PlanScan::ReadInteger(*this, node, PlanNames::Id));
    category.setName(XmlValues::ReadText(*this, node, PlanNames::Name));
    category.setStatus(PlanScan::ReadInteger(*this, node, PlanNames::Status));
    category.setDate(PlanScan::ReadDate(*this, node, PlanNames::Deadline));
    category.setDescription(XmlValues::ReadRichText(*this, node));
}

// Overwrites all five fields, the ID included, so callers must pass a complete record.
void DataManager::WriteCategory(XmlNode node, const Category &category)
{
    XmlValues::WriteInteger(*this, node, PlanNames::Id, category.id());
    XmlValues::WriteText(*this, node, PlanNames::Name, category.name());
    XmlValues::WriteInteger(*this, node, PlanNames::Status, category.status());
    XmlValues::WriteDeadline(*this, node, PlanNames::Deadline, category.date());
    XmlValues::WriteRichText(*this, node, category.description());
}

void DataManager::GetCategory(int id, Category &category)
{
    const XmlNode node = FindCategoryNode(id);
    if (!node)
        NoCategory(id);
    ReadCategory(node, category);
}

void DataManager::AddCategory(int parentId, const Category &category)
{
    const XmlNode parent = FindCategoryNode(parentId);
    if (!parent)
        NoCategory(parentId);
    // Checked before the element is created, so a refusal leaves no empty CATEGORY behind.
    CategoryDepth::RequireRoom(parent, 1);
    const XmlNode node = AppendChild(parent, CreateElement(PlanNames::Category));
    // The ID is stored as passed in; none is drawn here.
    WriteCategory(node, category);
}

void DataManager::UpdateCategory(const Category &category)
{
    // Category 0 is the ROOT element, which holds no category record.
    if (category.id() == 0)
        return;
    if (const XmlNode node = FindCategoryNode(category.id()))
        WriteCategory(node, category);
}

void DataManager::DeleteCategory(int id)
{
    // Removing the ROOT level would throw away the whole plan.
    if (id == 0)
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The top level of the plan cannot be deleted."));
    const XmlNode node = FindCategoryNode(id);
    if (!node)
        NoCategory(id);
    // The whole subtree goes, nested categories and tasks included; plan entries of those tasks
    // stay in the daily plan.
    RemoveNode(node);
}

bool DataManager::MoveCategory(int id, int newParentId)
{
    if (id == 0)
        return false; // the ROOT level has nowhere to go
    const XmlNode node = FindCategoryNode(id);
    if (!node)
        NoCategory(id);
    const XmlNode oldParent = node->parent;
    const bool open = PlanScan::ReadInteger(*this, node, PlanNames::Status) == Category::Open;
    const XmlNode newParent = FindCategoryNode(newParentId);
    // A category cannot hold itself; the tree would be cut loose from the document. Such a move
    // puts the category back where it was, at the end of its old parent.
    if (!newParent || IsInside(newParent, node)) {
        AppendChild(oldParent, node);
        return false;
    }
    // The category needs one level plus those beneath it: with two levels below, the new parent
    // must have room for three.
    CategoryDepth::RequireRoom(newParent, 1 + CategoryDepth::LevelsBelow(node));
    AppendChild(newParent, node);
    // The walk starts at the new parent because the moved category is already open.
    if (open)
        ReopenCategoryNodes(newParent);
    return true;
}

void DataManager::GetSubcategories(int id, QList<Category> &categories)
{
    categories.clear();
    const XmlNode node = FindCategoryNode(id);
    if (!node)
        NoCategory(id);
    for (XmlNode child : ChildElements(node, PlanNames::Category)) {
        Category c;
        ReadCategory(child, c);
        categories.append(c);
    }
}

void DataManager::GetCategoryTree(QList<CategoryInTree> &categories)
{
    // Parents precede their children, but the last sibling is expanded first: if ROOT holds A and
    // B, A holds C and B holds D, the list is A, B, D, C.
    categories.clear();
    // Depth first without recursion, so a deep tree cannot run the stack out.
    std::vector<std::pair<XmlNode, int>> pending;
    if (const XmlNode top = FindCategoryNode(0))
        pending.emplace_back(top, 0);
    while (!pending.empty()) {
        const auto [node, id] = pending.back();
        pending.pop_back();
        for (XmlNode child : ChildElements(node, PlanNames::Category)) {
            CategoryInTree entry;
            entry.parentId = id;
            ReadCategory(child, entry.category);
            // The ID must be taken before the entry is moved into the list.
            pending.emplace_back(child, entry.category.id());
            categories.append(std::move(entry));
        }
    }
}

int DataManager::GetParentCategoryId(int id)
{
    // The result 0 covers ROOT itself, a category directly under ROOT and an unknown ID.
    if (id == 0)
        return 0;
    const XmlNode node = FindCategoryNode(id);
    if (!node || !IsCategoryElement(node->parent))
        return 0;
    return PlanScan::ReadInteger(*this, node->parent, PlanNames::Id);
}

QString DataManager::GetAncestorPath(int id)
{
    if (id == 0)
        return QString();
    const XmlNode node = FindCategoryNode(id);
    if (!node)
        return QString();
    QStringList names;
    // The category's own name is left out: for C inside B inside A the path is A\B.
    for (XmlNode n = node->parent; IsCategoryElement(n); n = n->parent)
        names.prepend(XmlValues::ReadText(*this, n, PlanNames::Name));
    return names.join(u'\\');
}

bool DataManager::ReopenCategories(int id)
{
    if (id == 0)
        return false;
    // An unknown ID gives a null node, which the walk answers with false.
    return ReopenCategoryNodes(FindCategoryNode(id));
}

bool DataManager::ReopenCategoryNodes(XmlNode node)
{
    bool changed = false;
    for (XmlNode n = node; IsCategoryElement(n); n = n->parent) {
        // An open category doesn't end the walk, so a closed one further up is still reopened.
        if (PlanScan::ReadInteger(*this, n, PlanNames::Status) == Category::Open)
            continue;
        Category c;
        // The full record is read first so that writing it back changes only the status.
        ReadCategory(n, c);
        c.setStatus(Category::Open);
        WriteCategory(n, c);
        changed = true;
    }
    return changed;
}
