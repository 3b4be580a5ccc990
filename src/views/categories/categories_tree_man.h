#pragma once

#include "views/categories/categories_tree_model.h"

#include <QModelIndex>

class CZentoraDoc;

// Fills a categories tree from the document and finds categories in it; the main tree and the
// "Browse for category" dialog share it, so both list exactly the same categories.
class CategoriesTreeMan
{
public:
    CategoriesTreeMan(CZentoraDoc &document, CategoriesTreeModel &model) : m_doc(document), m_model(model) {}

    // Builds the items: the root "All tasks", then under every listed item its direct
    // subcategories that the status filter lets through (a hidden category hides its branch).
    void Fill();
    // The item of a category; the root when the ID is 0 or the category is not listed.
    QModelIndex FindCategory(int categoryId) const;

    CategoriesTreeModel &Model() const { return m_model; }

private:
    CZentoraDoc &m_doc;
    CategoriesTreeModel &m_model;
};
