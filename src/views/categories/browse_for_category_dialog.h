#pragma once

#include <QDialog>

class CZentoraDoc;
class CategoriesTreeModel;
class CategoriesTreeMan;
class QTreeView;

// "Browse for category": the plan's categories as the categories pane lists them, to pick one.
// The report dialogs use it; it starts on the given category (the root when it is not listed)
// and gives back the chosen one (0 for "All tasks").
class CBrowseForCategoryDialog : public QDialog
{
    Q_OBJECT

public:
    CBrowseForCategoryDialog(CZentoraDoc &document, int categoryId, QWidget *parent = nullptr);
    ~CBrowseForCategoryDialog() override;

    int CategoryId() const;
    QTreeView *Tree() const { return m_tree; }

    // The dialog in one call: true on OK, with the chosen category in categoryId.
    static bool Browse(QWidget *parent, CZentoraDoc &document, int &categoryId);

private:
    CategoriesTreeModel *m_model = nullptr;
    CategoriesTreeMan *m_man = nullptr;
    QTreeView *m_tree = nullptr;
};
