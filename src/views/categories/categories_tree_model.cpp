/*
 * Keeps the category hierarchy as a tree of heap-allocated nodes and serves it to Qt views as a
 * one-column item model. Each model index carries a pointer to its node, and each node stores its
 * parent and row, so moving up or down the tree needs no search. A hash from category ID to node
 * answers lookups by ID; the root has ID 0 and stays out of that hash. A whole tree is built
 * outside the model and handed over through Reset, while single inserts and removals change the
 * nodes, the rows and the hash together between Qt's begin and end calls.
 */
#include "views/categories/categories_tree_model.h"

#include <algorithm>

namespace {
// Stored rows must match positions in the parent, because indexes are made from them. Only nodes
// from the changed position on have moved: after an insert at 1 among four children, rows 1 to 4
// are rewritten and row 0 stays.
void Renumber(CategoriesTreeModel::Node *parent, size_t from)
{
    for (size_t i = from; i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
}

// With upper_bound a name equal to existing ones lands after them, so duplicates keep their order
// of arrival.
size_t SortedPlace(const CategoriesTreeModel::Node *parent, const QString &name)
{
    const auto at = std::upper_bound(parent->children.begin(), parent->children.end(), name,
                                     [](const QString &value, const std::unique_ptr<CategoriesTreeModel::Node> &child) {
                                         return CategoriesTreeModel::NameLess(value, child->name);
                                     });
    return size_t(at - parent->children.begin());
}
} // namespace

bool CategoriesTreeModel::NameLess(const QString &a, const QString &b)
{
    // Case only breaks ties: "apple" and "Apple" compare equal when folded, then the second
    // comparison puts "Apple" first. Names differing only in case thus still have a fixed order.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
}

// For trees not yet in the model: it sends no row signals and leaves the ID hash alone, which
// Reset fills later. The returned pointer survives further inserts, since the vector moves only
// the owning pointers, not the nodes.
CategoriesTreeModel::Node *CategoriesTreeModel::Node::AddChild(int childId, const QString &childName)
{
    const size_t place = SortedPlace(this, childName);
    auto child = std::make_unique<Node>();
    child->id = childId;
    child->name = childName;
    child->parent = this;
    Node *added = child.get();
    children.insert(children.begin() + std::ptrdiff_t(place), std::move(child));
    Renumber(this, place);
    return added;
}

std::unique_ptr<CategoriesTreeModel::Node> CategoriesTreeModel::MakeRoot()
{
    auto root = std::make_unique<Node>();
    root->id = 0;
    root->name = tr("All tasks");
    return root;
}

CategoriesTreeModel::CategoriesTreeModel(QObject *parent) : QAbstractItemModel(parent), m_root(MakeRoot()) {}

CategoriesTreeModel::~CategoriesTreeModel() = default;

void CategoriesTreeModel::Reset(std::unique_ptr<Node> root)
{
    beginResetModel();
    // This assignment frees the old nodes, leaving the hash with dangling pointers until it is
    // cleared below. A null tree becomes a bare root, so m_root is never null.
    m_root = root ? std::move(root) : MakeRoot();
    m_root->parent = nullptr;
    m_root->row = 0;
    m_byId.clear();
    m_byId.reserve(1024);
    for (const auto &child : m_root->children)
        IndexNodes(child.get());
    endResetModel();
}

void CategoriesTreeModel::IndexNodes(Node *node)
{
    m_byId.insert(node->id, node);
    for (const auto &child : node->children)
        IndexNodes(child.get());
}

// Has to run while the branch still exists, as it walks the nodes it takes out of the hash.
void CategoriesTreeModel::ForgetNodes(Node *node)
{
    m_byId.remove(node->id);
    for (const auto &child : node->children)
        ForgetNodes(child.get());
}

CategoriesTreeModel::Node *CategoriesTreeModel::NodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex CategoriesTreeModel::IndexOfNode(Node *node) const
{
    return node ? createIndex(node->row, 0, node) : QModelIndex();
}

QModelIndex CategoriesTreeModel::RootIndex() const
{
    return IndexOfNode(m_root.get());
}

QModelIndex CategoriesTreeModel::IndexOf(int categoryId) const
{
    // The root is not in the hash, so it is answered separately; an ID that is not listed gives an
    // invalid index.
    if (categoryId == 0)
        return RootIndex();
    return IndexOfNode(m_byId.value(categoryId, nullptr));
}

// Returns 0 for the root and for an invalid index alike; IsRoot tells the two apart.
int CategoriesTreeModel::CategoryIdAt(const QModelIndex &index) const
{
    const Node *node = NodeAt(index);
    return node ? node->id : 0;
}

bool CategoriesTreeModel::IsRoot(const QModelIndex &index) const
{
    return NodeAt(index) == m_root.get();
}

// Climbs from the category towards the root, so a category counts as part of its own branch. With
// 7 under 3, asking for 7 in branch 3 meets 3 and gives true; asking for 3 in branch 7 passes 3
// and the root and gives false. An unlisted category is in no branch.
bool CategoriesTreeModel::IsInBranch(int categoryId, int branchId) const
{
    const Node *node = categoryId == 0 ? m_root.get() : m_byId.value(categoryId, nullptr);
    for (; node; node = node->parent) {
        if (node->id == branchId && (branchId != 0 || node == m_root.get()))
            return true;
    }
    return false;
}

// Lists parents before their children, in display order and without the root. Children go onto the
// stack in reverse so that the first is popped first: with 1 and 2 under the root and 3 under 1,
// the result is 1, 3, 2.
QList<int> CategoriesTreeModel::CategoryIds() const
{
    QList<int> ids;
    ids.reserve(m_byId.size());
    std::vector<const Node *> pending;
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const Node *node = pending.back();
        pending.pop_back();
        ids.append(node->id);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return ids;
}

QModelIndex CategoriesTreeModel::InsertCategory(const QModelIndex &parentIndex, int categoryId, const QString &name)
{
    Node *parent = NodeAt(parentIndex);
    // A second node for the same ID would replace the first in the hash, so a listed ID is
    // refused, as are the root's 0 and an invalid parent.
    if (!parent || m_byId.contains(categoryId) || categoryId == 0)
        return QModelIndex();
    // The place is worked out first because Qt must be told the row before the children change.
    const int place = int(SortedPlace(parent, name));
    beginInsertRows(parentIndex, place, place);
    auto child = std::make_unique<Node>();
    child->id = categoryId;
    child->name = name;
    child->parent = parent;
    Node *added = child.get();
    parent->children.insert(parent->children.begin() + place, std::move(child));
    Renumber(parent, size_t(place));
    // Entered before endInsertRows, so that whoever reacts to the new row can already find it by
    // ID.
    m_byId.insert(categoryId, added);
    endInsertRows();
    return IndexOfNode(added);
}

void CategoriesTreeModel::RemoveCategory(const QModelIndex &index)
{
    Node *node = NodeAt(index);
    if (!node || node == m_root.get())
        return;
    // Parent and row are copied now, since the erase below destroys the node along with its whole
    // branch.
    Node *parent = node->parent;
    const int row = node->row;
    beginRemoveRows(IndexOfNode(parent), row, row);
    ForgetNodes(node);
    parent->children.erase(parent->children.begin() + row);
    Renumber(parent, size_t(row));
    endRemoveRows();
}

void CategoriesTreeModel::SetName(const QModelIndex &index, const QString &name)
{
    Node *node = NodeAt(index);
    // An unchanged name sends no signal.
    if (!node || node == m_root.get() || node->name == name)
        return;
    node->name = name;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

QModelIndex CategoriesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    // The invisible top level has a single row, the root item; categories start one level below
    // it.
    if (!parent.isValid())
        return row == 0 ? RootIndex() : QModelIndex();
    const Node *node = NodeAt(parent);
    if (!node || row >= int(node->children.size()))
        return QModelIndex();
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex CategoriesTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = NodeAt(child);
    // The root's parent is null, which becomes the invalid index Qt expects for a top-level item.
    return node ? IndexOfNode(node->parent) : QModelIndex();
}

int CategoriesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    const Node *node = NodeAt(parent);
    return node ? int(node->children.size()) : 0;
}

int CategoriesTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool CategoriesTreeModel::hasChildren(const QModelIndex &parent) const
{
    // Answered from the items themselves, so expand buttons show only where children exist.
    return rowCount(parent) > 0;
}

QVariant CategoriesTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = NodeAt(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return node->name;
    case CategoryIdRole:
        return node->id;
    default:
        return QVariant();
    }
}

bool CategoriesTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Node *node = NodeAt(index);
    if (role != Qt::EditRole || !node || node == m_root.get())
        return false;
    const QString name = value.toString().trimmed();
    // An edit that ends without a text, or with the same one, changes nothing.
    if (name.isEmpty() || name == node->name)
        return false;
    // The rename handler decides first: without one, or when it returns false, the item keeps its
    // old name and the edit is reported as failed.
    if (!m_rename || !m_rename(node->id, name))
        return false;
    SetName(index, name);
    return true;
}

Qt::ItemFlags CategoriesTreeModel::flags(const QModelIndex &index) const
{
    const Node *node = NodeAt(index);
    if (!node)
        return Qt::NoItemFlags;
    // The root takes drops like any other item but can be neither renamed nor dragged.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    if (node != m_root.get())
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions CategoriesTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QVariant CategoriesTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Categories");
    return QAbstractItemModel::headerData(section, orientation, role);
}
