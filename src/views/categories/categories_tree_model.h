#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The items of the categories tree: one root "All tasks" (category 0, the whole plan) and under it
// one item per listed category, children in alphabetical order of their names. It holds copies of
// names and IDs only; whoever fills it decides which categories are listed, so the model can be
// built and checked without a window or a document.
class CategoriesTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int CategoryIdRole = Qt::UserRole + 1;

    // One item while the tree is being put together; Reset takes the whole tree.
    struct Node
    {
        int id = 0;
        QString name;
        Node *parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;

        // Appends a child at its alphabetical place (after the equal names already there).
        Node *AddChild(int childId, const QString &childName);
    };

    // Whether a sorts before b: case-insensitive, then case-sensitive, so the order is total.
    static bool NameLess(const QString &a, const QString &b);
    // A fresh root item "All tasks" for a tree about to be filled.
    static std::unique_ptr<Node> MakeRoot();

    explicit CategoriesTreeModel(QObject *parent = nullptr);
    ~CategoriesTreeModel() override;

    // Replaces every item with the given tree (its root is the "All tasks" item).
    void Reset(std::unique_ptr<Node> root);

    QModelIndex RootIndex() const;
    // The item of a category, the root for 0, invalid when the category is not listed.
    QModelIndex IndexOf(int categoryId) const;
    // 0 for the root and for an invalid index.
    int CategoryIdAt(const QModelIndex &index) const;
    bool IsRoot(const QModelIndex &index) const;
    // Whether the category is listed at `branchId` or anywhere below it.
    bool IsInBranch(int categoryId, int branchId) const;
    // Every listed category below the root in display order (a parent before its children).
    QList<int> CategoryIds() const;
    int CategoryCount() const { return int(m_byId.size()); }

    // A new item under parent at its alphabetical place; the new item's index.
    QModelIndex InsertCategory(const QModelIndex &parent, int categoryId, const QString &name);
    // Removes the item with everything below it; the root stays.
    void RemoveCategory(const QModelIndex &index);
    // A new text; the item stays where it is until the next Reset sorts it.
    void SetName(const QModelIndex &index, const QString &name);

    // Asked when a label edit ends with a text: true when the new name was stored, and only then
    // the item shows it. Without a handler every edit is refused.
    using RenameHandler = std::function<bool(int categoryId, const QString &name)>;
    void SetRenameHandler(RenameHandler handler) { m_rename = std::move(handler); }

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The hidden header still names the column for a screen reader.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;

private:
    Node *NodeAt(const QModelIndex &index) const;
    QModelIndex IndexOfNode(Node *node) const;
    void IndexNodes(Node *node);
    void ForgetNodes(Node *node);

    std::unique_ptr<Node> m_root;
    QHash<int, Node *> m_byId;
    RenameHandler m_rename;
};
