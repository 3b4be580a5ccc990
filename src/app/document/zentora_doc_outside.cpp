// The plan file as something else changes it: noticing the change, reading the plan again, the
// question before a save would write over it, and going back to an earlier version.

#include "app/document/zentora_doc.h"

#include "app/document/plan_file_watcher.h"
#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "foundation/file_paths.h"
#include "foundation/plan_generations.h"
#include "model/data_manager.h"
#include "model/plan_file.h"

#include <QFileInfo>

// ---- the plan file changed outside ----

void CZentoraDoc::WatchPlanFile()
{
    // Only a plan that lives in a file can change outside: the watcher comes with the first path.
    if (m_path.isEmpty() && !m_watcher)
        return;
    if (!m_watcher)
        m_watcher = std::make_unique<PlanFileWatcher>([this] { CheckPlanFile(); });
    m_watcher->Watch(m_path);
}

bool CZentoraDoc::PlanFileChangedOutside()
{
    if (m_path.isEmpty() || m_loadedStamp.isNull())
        return false;
    const QFileInfo info(m_path);
    // A plan file that is gone has nothing to lose; the next save writes it again.
    if (!info.isFile())
        return false;
    PlanFileStamp now;
    if (!PlanFile::IsSameVersion(m_loadedStamp, m_path, &now))
        return true;
    // Touched (or copied back unchanged by a sync): the same plan, under its new time.
    if (!now.isNull())
        m_loadedStamp = now;
    return false;
}

void CZentoraDoc::CheckPlanFile()
{
    if (m_busy > 0) {
        if (m_watcher)
            m_watcher->Postpone();
        return;
    }
    if (!PlanFileChangedOutside())
        return;
    // A modified plan is not interrupted with a question while the user works: the changes stay
    // here, the auto-save copy keeps them safe, and the next save of the plan file asks.
    if (m_modified)
        return;
    ReloadFromDisk();
}

bool CZentoraDoc::ReloadFromDisk()
{
    if (m_path.isEmpty())
        return false;
    // The views write their state into the plan first, where it is picked up before the plan
    // read again reaches them. That is no change of the user's: a read that fails leaves the
    // modified flag as it was.
    const bool wasModified = m_modified;
    m_registry.Notify(nullptr, Hint::StoreViewState);
    auto kept = std::make_unique<KeptView>();
    kept->selectedCategory = m_view.GetSelectedCategory();
    kept->expandedCategories = m_view.GetExpandedCategories();
    kept->currentCategory = m_view.CurrentCategory();
    // AfterLoadReset takes it up once the plan is read; a failed read drops it.
    m_keepOnLoad = std::move(kept);
    // The same open as the File menu's, so a reload reads the plan exactly as an open does.
    if (OpenDocumentFile(m_path))
        return true;
    SetModifiedFlag(wasModified);
    return false;
}

bool CZentoraDoc::ResolveOutsideChange()
{
    IPrompts::OutsideChangeAnswer answer = IPrompts::KeepEditing;
    if (m_prompts) {
        const BusyScope busy(*this);
        answer = m_prompts->AskOutsideChange(DocumentName());
    }
    switch (answer) {
    case IPrompts::ReloadFromDisk:
        return ReloadFromDisk() && !m_modified;
    case IPrompts::OverwriteOnDisk:
        return WriteDocument(m_path, SaveKind::PlanFileOverwriting);
    case IPrompts::SaveMineElsewhere:
        return SaveUnderAskedPath(
            UniqueName(FolderOf(m_path), FileTitleOf(m_path) + tr(" (mine)"), QStringLiteral("znt")));
    case IPrompts::KeepEditing:
        break;
    }
    return false;
}

bool CZentoraDoc::RestoreEarlierVersion()
{
    if (m_path.isEmpty() || !m_prompts)
        return false;
    const BusyScope busy(*this);
    const QList<PlanGeneration> generations = PlanGenerations::List(m_path);
    if (generations.isEmpty()) {
        m_prompts->ShowError(tr("No earlier versions of %1 have been kept yet.").arg(DocumentName()));
        return false;
    }
    if (m_modified && !m_prompts->AskDiscardChanges(DocumentName()))
        return false;
    QString id;
    if (!m_prompts->ChooseGeneration(generations, id))
        return false;
    try {
        PlanGenerations::Restore(m_path, id);
    } catch (const std::exception &error) {
        ShowError(error);
        return false;
    }
    return ReloadFromDisk();
}
