// Undo and redo of the plan's changes: the history the edits record into, the two commands, and
// what the views are told afterwards.
#include "app/document/zentora_doc.h"

#include "app/commands/command_ids.h"
#include "app/document/plan_history.h"
#include "app/notify/hints.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

void CZentoraDoc::RunCommand(const QString &name, const std::function<void()> &run)
{
    const PlanHistory::Scope step(m_history.get(), name, true);
    run();
}

bool CZentoraDoc::Undo()
{
    return UndoOrRedo(false);
}

bool CZentoraDoc::Redo()
{
    return UndoOrRedo(true);
}

bool CZentoraDoc::UndoOrRedo(bool redo)
{
    PlanHistory::Touched touched;
    try {
        touched = redo ? m_history->Redo() : m_history->Undo();
    } catch (const std::exception &error) {
        ShowError(error);
        return false;
    }
    // Back at the saved plan is unmodified again; anywhere else is modified.
    SetModifiedFlag(!m_history->IsAtSaved());
    // The views show the plan as it is now, with what came back selected: its entry, and the
    // category it lies in (or that came back itself).
    if (!touched.entries.isEmpty())
        m_view.SetSelectedEntry(touched.entries.first());
    m_view.Recount();
    // The notice carries no account of records: after an undo anything may have changed.
    m_edits.ForgetChange();
    Notify(nullptr, Hint::DataChanged);
    int category = touched.categories.isEmpty() ? 0 : touched.categories.first();
    if (category == 0 && !touched.tasks.isEmpty())
        Guarded([&] { category = Data().GetTaskCategoryId(touched.tasks.first()); });
    if (category > 0)
        Notify(nullptr, category);
    if (!touched.moods.isEmpty())
        Notify(nullptr, Hint::MoodsChanged);
    return true;
}

QString CZentoraDoc::CommandText(int id) const
{
    if (id == Cmd::Undo) {
        const QString name = m_history->UndoName();
        return name.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(name);
    }
    if (id == Cmd::Redo) {
        const QString name = m_history->RedoName();
        return name.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(name);
    }
    return QString();
}
