// The categories tree's commands: one registration each, then what each does. Every change goes
// through the document, which shows its own errors; a failed change leaves the items as they were.
#include "views/categories/categories_tree.h"

#include "app/clipboard/pending_cut.h"
#include "app/clipboard/zen_clipboard.h"
#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "foundation/date_value.h"
#include "model/data_manager.h"
#include "model/task_filter.h"
#include "views/dialogs/category_dialog.h"

#include <QPointer>
#include <QTimer>

void CategoriesTree::RegisterCommands()
{
    auto notRoot = [this] { return !TargetIsRoot(); };

    m_commands.Register(Cmd::Add, [this] { OnAdd(); });
    m_commands.Register(
        Cmd::Edit, [this] { OnEdit(); }, notRoot);
    m_commands.Register(
        Cmd::Delete, [this] { OnDelete(true); }, notRoot);
    m_commands.Register(
        Cmd::Cut, [this] { OnCut(); }, notRoot);
    m_commands.Register(
        Cmd::Copy, [this] { OnCopy(); }, notRoot);
    m_commands.Register(
        Cmd::Paste, [this] { OnPaste(); }, [] { return HasClipboardText(); });
    m_commands.Register(
        Cmd::Import,
        [this] {
            if (!m_import)
                return;
            const int target = TargetCategory();
            m_import(this, target);
            SelectCategory(target);
        },
        [this] { return bool(m_import); });
    m_commands.Register(
        Cmd::Export,
        [this] {
            if (m_export && !TargetIsRoot())
                m_export(this, TargetCategory());
        },
        [this] { return m_export && !TargetIsRoot(); });
    m_commands.Register(
        Cmd::RebaseEstimate, [this] { OnRebase(); }, notRoot);
    m_commands.Register(
        Cmd::Complete, [this] { OnComplete(); }, [this] { return !TargetIsRoot() && !TargetCompletion().openTasks; },
        [this] { return TargetCompletion().completed ? Checked : Unchecked; });
    // The frame forwards this one here from every pane: back to the root, which shows all tasks.
    m_commands.Register(Cmd::BackToAllTasks, [this] { SelectCategory(0); });
}

const CategoriesTree::CompletionState &CategoriesTree::TargetCompletion() const
{
    // Asked at every idle update; worked out again only for another target or after a change.
    const int id = TargetCategory();
    if (m_completion.categoryId != id) {
        m_completion.categoryId = id;
        m_completion.openTasks = id > 0 && BranchHasOpenTasks(id);
        m_completion.completed = false;
        if (id > 0) {
            const std::optional<Category> category = m_doc.Read().FindCategory(id);
            m_completion.completed = category && category->isCompleted();
        }
    }
    return m_completion;
}

bool CategoriesTree::BranchHasOpenTasks(int id) const
{
    // A branch the plan cannot count is taken as open.
    const std::optional<int> open = m_doc.Read().FindOpenTaskCount(id);
    return !open || *open > 0;
}

void CategoriesTree::OnAdd()
{
    const int parentId = TargetCategory();
    CCategoryDialog dialog(this);
    dialog.SetName(tr("New category"));
    dialog.SetDeadline(DatePart(m_doc.ViewState().DefaultDeadline()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Category built(dialog.Name(), dialog.Description(), dialog.Deadline(), Category::Open);
    m_doc.Edits().AddCategory(parentId, built);
    // A category that did not arrive (the document has said why) gets no item.
    const std::optional<Category> stored = m_doc.Read().FindCategory(built.id());
    if (!stored)
        return;
    const QModelIndex parent = m_man.FindCategory(parentId);
    const QModelIndex added = m_model->InsertCategory(parent, stored->id(), stored->name());
    if (!added.isValid())
        return;
    // Once the command has returned: open the parent, select the new item and show it.
    const QPointer<CategoriesTree> self(this);
    const int addedId = stored->id();
    QTimer::singleShot(0, this, [self, addedId] {
        if (self)
            self->SelectCategory(addedId);
    });
}

void CategoriesTree::OnEdit()
{
    const int id = TargetCategory();
    Category category;
    if (id <= 0 || !m_doc.Read().GetCategory(id, category))
        return;
    CCategoryDialog dialog(this);
    dialog.SetName(category.name());
    dialog.SetDescription(category.description());
    dialog.SetDeadline(category.date() != 0.0 ? category.date() : Today().value());
    dialog.SetCompletionAllowed(!BranchHasOpenTasks(id));
    dialog.SetCompleted(category.isCompleted());
    if (dialog.exec() != QDialog::Accepted)
        return;
    category.setName(dialog.Name());
    category.setDescription(dialog.Description());
    category.setStatus(dialog.IsCompleted() ? Category::Completed : Category::Open);
    category.setDate(dialog.Deadline());
    m_doc.Edits().UpdateCategory(category);
    const std::optional<Category> stored = m_doc.Read().FindCategory(id);
    if (!stored)
        return;
    m_model->SetName(m_model->IndexOf(id), stored->name());
    m_doc.Notify(this, Hint::DataChanged);
}

void CategoriesTree::OnDelete(bool ask)
{
    const int id = TargetCategory();
    // Nothing happens on the root, even when asked without the menu.
    if (id <= 0)
        return;
    if (ask && (!m_question ||
                !m_question(this, tr("Are you sure you want to delete the category and all of its subcategories and "
                                     "tasks?"))))
        return;
    m_doc.Edits().DeleteCategory(id);
    if (!m_doc.Read().FindCategory(id))
        RemoveItem(m_model->IndexOf(id));
}

void CategoriesTree::OnCopy()
{
    const int id = TargetCategory();
    if (id <= 0)
        return;
    const QString text = m_doc.Read().CopyCategory(id);
    if (!text.isEmpty())
        PutClipboardText(text);
}

void CategoriesTree::OnCut()
{
    OnCopy();
    OnDelete(false);
}

void CategoriesTree::OnPaste()
{
    const QString text = GetClipboardText();
    if (text.isEmpty())
        return;
    // Tasks cut in this plan move here with their ID, status and recorded time.
    QList<int> moved;
    for (int id : PendingCut::Take(text)) {
        Task task;
        if (m_doc.Read().GetTask(id, task))
            moved.append(id);
    }
    if (!moved.isEmpty())
        m_doc.Edits().MoveTasks(moved, m_doc.ViewState().CurrentCategory());
    else
        m_doc.Edits().Paste(m_doc.ViewState().CurrentCategory(), text, false);
    m_doc.Notify(nullptr, Hint::DataChanged);
}

void CategoriesTree::OnRebase()
{
    const int id = TargetCategory();
    if (id <= 0)
        return;
    m_doc.Edits().RebaseEstimates(id);
    m_doc.Notify(this, Hint::CategorySelectionChanged);
}

void CategoriesTree::OnComplete()
{
    const int id = TargetCategory();
    Category category;
    if (id <= 0 || !m_doc.Read().GetCategory(id, category))
        return;
    category.setStatus(category.isCompleted() ? Category::Open : Category::Completed);
    m_doc.Edits().UpdateCategory(category);
    const std::optional<Category> stored = m_doc.Read().FindCategory(id);
    if (stored && !m_doc.ViewState().IsVisibleUnderFilter(*stored))
        RemoveItem(m_model->IndexOf(id));
}
