#include "app/document/zentora_doc.h"

#include "app/commands/command_ids.h"
#include "app/document/plan_file_watcher.h"
#include "app/document/plan_save_worker.h"
#include "app/document/prompts.h"
#include "app/document/recovery_copy.h"
#include "app/notify/hints.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"

#include "model/plan_file.h"
#include "zenfind/support/zen_error.h"
#include <QDir>
#include <QThreadPool>
#include <chrono>
#include <future>
#include <memory>

namespace {
const QString kAutoExtension = QStringLiteral(".auto");
const QString kModifiedMark = QStringLiteral(" *");
} // namespace

CZentoraDoc::CZentoraDoc()
    : m_data(std::make_unique<DataManager>()), m_view(*m_data, m_registry, m_guard, [this] { SetModifiedFlag(true); }),
      m_read(*m_data, m_view, m_guard),
      m_edits(*m_data, m_view, m_read, m_registry, m_guard, [this] { SetModifiedFlag(true); }),
      m_search(std::make_unique<SearchResults>()), m_entryFinder(std::make_unique<PlanEntryFinder>())
{
    m_title = tr("Untitled");
    m_history = std::make_unique<PlanHistory>(*m_data);
    m_history->SetLimits(OptionsSettings::GetUndoSteps(), qint64(OptionsSettings::GetUndoMemoryMiB()) * 1024 * 1024);
    m_edits.SetHistory(m_history.get());
}

CZentoraDoc::~CZentoraDoc()
{
    // An auto-save still being written finishes first; its report comes to a document still here.
    m_saveWorker.reset();
    // The frame must not route to views through a registry that is about to go.
    if (IDocumentFrame *frame = Frame())
        frame->SetRegistry(nullptr);
    m_registry.Clear();
}

void CZentoraDoc::SetFrame(IDocumentFrame *frame)
{
    m_frame = frame;
    m_frameObject = dynamic_cast<QObject *>(frame);
    m_frameIsObject = m_frameObject != nullptr;
    if (frame) {
        frame->SetRegistry(&m_registry);
        frame->UpdateTitle();
    }
}

IDocumentFrame *CZentoraDoc::Frame() const
{
    if (m_frameIsObject && !m_frameObject)
        return nullptr;
    return m_frame;
}

// ---- title and modified flag ----

void CZentoraDoc::SetModifiedFlag(bool modified)
{
    if (modified)
        ++m_changeSerial;
    m_modified = modified;
    QString base = m_title;
    if (base.endsWith(kModifiedMark))
        base.chop(kModifiedMark.size());
    ApplyTitle(base);
}

void CZentoraDoc::ApplyTitle(const QString &baseTitle)
{
    m_title = m_modified ? baseTitle + kModifiedMark : baseTitle;
    UpdateFrameTitle();
}

void CZentoraDoc::UpdateFrameTitle()
{
    if (IDocumentFrame *frame = Frame())
        frame->UpdateTitle();
}

QString CZentoraDoc::FrameTitle() const
{
    return m_title + QStringLiteral(" - ") + tr("Zentora");
}

QString CZentoraDoc::DocumentName() const
{
    if (!m_path.isEmpty())
        return FileTitleOf(m_path);
    QString name = m_title;
    if (name.endsWith(kModifiedMark))
        name.chop(kModifiedMark.size());
    return name.isEmpty() ? tr("Untitled") : name;
}

void CZentoraDoc::SetPathName(const QString &path)
{
    m_path = path;
    WatchPlanFile();
    // A plan the user made read-only stays as it is: the title says so, and a save is refused.
    m_readOnly = !path.isEmpty() && !PlanFile::ReadOnlyReason(path).isEmpty();
    ApplyTitle(path.isEmpty() ? tr("Untitled") : FileTitleOf(path) + (m_readOnly ? tr(" (read-only)") : QString()));
    if (!path.isEmpty() && m_pathUsed)
        m_pathUsed(path);
}

// ---- derived paths ----

QString CZentoraDoc::DefaultNewPath()
{
    return UniqueName(DocumentsFolder(), QStringLiteral("plan"), QStringLiteral("znt"));
}

QString CZentoraDoc::RecoveryPath() const
{
    return (m_path.isEmpty() ? DefaultNewPath() : m_path) + kAutoExtension;
}

QString CZentoraDoc::SavedCopyPath()
{
    if (!m_modified && !m_path.isEmpty())
        return m_path;
    // Reports must see what is on the screen, not what was saved last; the plan itself is not
    // considered saved by this.
    const QString copy = TempFolder() + QStringLiteral("temp.znt");
    WriteDocument(copy, SaveKind::Copy);
    SetModifiedFlag(true);
    return copy;
}

QString CZentoraDoc::TemporaryCopy()
{
    const QString copy = TempFile();
    if (copy.isEmpty())
        return copy;
    const bool wasModified = m_modified;
    WriteDocument(copy, SaveKind::Copy);
    SetModifiedFlag(wasModified);
    return copy;
}

// ---- life cycle ----

void CZentoraDoc::ResetContents()
{
    m_view.Reset();
}

void CZentoraDoc::AfterLoadReset()
{
    // Another plan, or this one read again: what was done before belongs to another tree. A plan
    // read again in place after a change outside says so when undo is asked for.
    m_history->Clear(m_keepOnLoad != nullptr);
    m_history->SetLimits(OptionsSettings::GetUndoSteps(), qint64(OptionsSettings::GetUndoMemoryMiB()) * 1024 * 1024);
    if (m_modified)
        m_history->MarkSavedUnreachable(); // cleaned up on the way in: the file is not this plan
    // The views take the new plan as a whole; nothing from the old one is still to be told.
    m_edits.ForgetChange();
    m_registry.Clear();
    Data().InitCounters();
    if (m_keepOnLoad) {
        // A plan read again in place: the views find the user where they were. Categories that
        // went away meanwhile are not kept.
        const std::unique_ptr<KeptView> kept = std::move(m_keepOnLoad);
        auto exists = [this](int id) {
            try {
                Category category;
                Data().GetCategory(id, category);
                return id > 0;
            } catch (...) {
                return false;
            }
        };
        QList<int> expanded;
        for (int id : kept->expandedCategories) {
            if (exists(id))
                expanded.append(id);
        }
        try {
            Data().SetSelectedCategory(exists(kept->selectedCategory) ? kept->selectedCategory : 0);
            Data().SetExpandedCategories(expanded);
        } catch (...) {
            // The plan's own tree state is only a convenience; without it the tree starts folded.
        }
        m_view.SetCurrentCategory(exists(kept->currentCategory) ? kept->currentCategory : 0);
    }
    if (IDocumentFrame *frame = Frame())
        frame->SetRegistry(&m_registry);
    for (IObserver *view : m_views.Items())
        m_registry.Attach(view);
    m_registry.Notify(nullptr, Hint::PlanLoaded);
}

bool CZentoraDoc::NewDocument()
{
    QString templatePath;
    const bool chosen = !m_prompts || m_prompts->ChooseNewTemplate(templatePath);
    try {
        if (chosen) {
            ResetContents();
            m_path.clear();
            WatchPlanFile();
            m_modified = false;
            m_title = tr("Untitled");
            m_registry.Notify(nullptr, Hint::StoreViewState);
            // A template keeps no path: the first save asks where the new plan goes.
            m_loadedStamp = PlanFileStamp();
            if (templatePath.isEmpty())
                PlanFile::CreateNew(Data());
            else
                Data().Load(templatePath);
            m_modified = false;
        }
        ApplyTitle(m_path.isEmpty() ? tr("Untitled") : FileTitleOf(m_path));
        AfterLoadReset();
    } catch (const std::exception &error) {
        ShowError(error);
    }
    return true;
}

namespace {

// One open on a worker thread, shared by the document and the worker: the worker owns the new
// tree until it has finished, and when the user cancels a parse that no longer reads (a hostile
// file can keep the parser busy for minutes after its last byte) the document stops waiting and
// the worker finishes on its own, into a plan nobody looks at.
struct OpenJob
{
    QString path;
    DataManager plan;
    PlanFileStamp stamp;
    std::exception_ptr error;
    OperationProgress progress;
    std::promise<void> done;
};

} // namespace

bool CZentoraDoc::LoadPlan(const QString &fullPath)
{
    const BusyScope busy(*this);
    try {
        m_registry.Notify(nullptr, Hint::StoreViewState);
        auto job = std::make_shared<OpenJob>();
        job->path = fullPath;
        std::future<void> done = job->done.get_future();
        // The global pool: an abandoned worker is waited for when the application ends, so no
        // parse is cut off in the middle of libxml2.
        QThreadPool::globalInstance()->start([job] {
            try {
                PlanFile::Read(job->plan, job->path, &job->stamp,
                               [&progress = job->progress](qint64 read, qint64 total) {
                                   progress.done = read;
                                   progress.total = total;
                                   return !progress.cancelRequested;
                               });
            } catch (...) {
                job->error = std::current_exception();
            }
            job->progress.finished = true;
            job->done.set_value();
        });
        if (done.wait_for(std::chrono::milliseconds(500)) != std::future_status::ready && m_prompts)
            m_prompts->ShowProgress(tr("Opening \"%1\"...").arg(QDir::toNativeSeparators(fullPath)), job->progress);
        if (job->progress.cancelRequested && !job->progress.finished)
            throw ZenError(ZenCode::Abort, QStringLiteral("Opening was cancelled."));
        done.wait();
        bool repaired = false;
        if (job->error) {
            try {
                std::rethrow_exception(job->error);
            } catch (const PlanNeedsRepair &damaged) {
                // Written by an earlier version that let control characters in: with the user's
                // yes they become spaces, and the repaired plan wants saving.
                if (!m_prompts || !m_prompts->AskRepair(FileTitleOf(fullPath), damaged.places()))
                    throw;
                job->plan = DataManager();
                PlanFile::Read(job->plan, fullPath, &job->stamp, PlanFile::Progress(), PlanFile::Repair);
                repaired = true;
            }
        }
        // The document is shared, not copied; views keep the same DataManager.
        Data() = job->plan;
        m_loadedStamp = job->stamp;
        const bool cleanedUp = PlanFile::Prepare(Data());
        ResetContents();
        // A load-time clean-up changed the plan, so the user is asked to save it.
        SetModifiedFlag(cleanedUp || repaired);
    } catch (const std::exception &error) {
        m_keepOnLoad.reset();
        // Cancelling was the user's own choice; there is nothing to tell.
        const auto *zen = dynamic_cast<const ZenError *>(&error);
        if (!zen || zen->code() != ZenCode::Abort)
            ShowError(error);
        return false;
    }
    return true;
}

bool CZentoraDoc::OpenDocumentFile(const QString &path)
{
    const QString fullPath = FullPath(path);
    // However the plan is opened (at start, by name, from the list of recent files), work that an
    // unclean end left in its automatic copy is offered first. A reload in place is no new open.
    if (!m_keepOnLoad && fullPath != m_path) {
        if (const std::optional<bool> recovered = OfferRecovery(fullPath))
            return *recovered;
    }
    if (!LoadPlan(fullPath))
        return false;
    if (fullPath != m_path)
        DiscardOwnRecoveryCopy();
    m_openedFromRecoveryCopy = false;
    SetPathName(fullPath);
    try {
        AfterLoadReset();
    } catch (const std::exception &error) {
        ShowError(error);
    }
    return true;
}

std::optional<bool> CZentoraDoc::OfferRecovery(const QString &planPath)
{
    const QString recovery = planPath + QStringLiteral(".auto");
    if (recovery == m_ownRecoveryCopy || !QFileInfo(recovery).isFile())
        return std::nullopt;
    const RecoveryCopy::Offer offer = RecoveryCopy::Examine(recovery, planPath);
    if (!offer.holdsWork)
        return std::nullopt;
    if (!m_prompts || !m_prompts->AskRecover(FileTitleOf(planPath), offer.details)) {
        // Not now: the work moves to a file of its own, where no later auto-save overwrites it.
        const QString aside = RecoveryCopy::SetAside(recovery);
        if (m_prompts && !aside.isEmpty())
            m_prompts->ShowStatus(
                tr("The work of the automatic copy was kept in %1.").arg(QDir::toNativeSeparators(aside)));
        return std::nullopt;
    }
    return OpenRecoveryCopy(recovery, QFileInfo::exists(planPath) ? planPath : QString(), offer.base);
}

void CZentoraDoc::DiscardOwnRecoveryCopy()
{
    if (m_ownRecoveryCopy.isEmpty())
        return;
    RecoveryCopy::Remove(m_ownRecoveryCopy);
    m_ownRecoveryCopy.clear();
}

bool CZentoraDoc::OpenRecoveryCopy(const QString &recoveryPath, const QString &planPath, const PlanFileStamp &basedOn)
{
    if (!LoadPlan(FullPath(recoveryPath)))
        return false;
    // The recovered work is saved against the version it began from (kept with the copy): a
    // change made to the plan file since is asked about, not overwritten. A copy without that
    // note, from an older build, is checked against the plan file as it is now.
    const std::optional<PlanFileStamp> noted = RecoveryCopy::ReadBase(recoveryPath);
    m_loadedStamp = planPath.isEmpty()  ? PlanFileStamp()
                    : !basedOn.isNull() ? basedOn
                    : noted             ? *noted
                                        : PlanFile::Stamp(FullPath(planPath));
    // This copy is the document's own from now on: its next auto-save goes there.
    m_ownRecoveryCopy = FullPath(recoveryPath);
    m_openedFromRecoveryCopy = true;
    // What was recovered is not in the plan file yet.
    m_modified = true;
    SetPathName(planPath.isEmpty() ? QString() : FullPath(planPath));
    try {
        AfterLoadReset();
    } catch (const std::exception &error) {
        ShowError(error);
    }
    return true;
}

bool CZentoraDoc::OnSaveDocument(const QString &path)
{
    // The auto-save copy is not the plan file.
    return WriteDocument(path, path != RecoveryPath() ? SaveKind::PlanFile : SaveKind::Copy);
}

PlanSaveWorker &CZentoraDoc::SaveWorker()
{
    if (!m_saveWorker)
        m_saveWorker = std::make_unique<PlanSaveWorker>();
    return *m_saveWorker;
}

bool CZentoraDoc::WriteDocument(const QString &path, SaveKind kind, OnOutsideChange onChange)
{
    const quint64 changesBefore = m_changeSerial;
    const bool planFile = kind != SaveKind::Copy;
    bool changedOutside = false;
    {
        const BusyScope busy(*this);
        try {
            // Only the text is made here; writing, syncing and hashing it happen on a worker.
            const QByteArray bytes = PlanFile::Serialise(Data());
            PlanFile::SaveOptions options;
            options.generations = planFile ? PlanFile::KeepGenerations : PlanFile::NoGenerations;
            // A copy (the auto-save copy, one for a report) is as private as the plan.
            if (!planFile)
                options.attributesOf = m_path;
            // The look at the file happens under its lock, so no writer can come in between.
            if (kind == SaveKind::PlanFile && FullPath(path) == m_path)
                options.basedOn = m_loadedStamp;
            const PlanFileSaved saved = SaveWorker().WriteAndWait(bytes, path, options);
            // A copy leaves what the plan file was as it was.
            if (planFile) {
                m_loadedStamp = saved.stamp;
                TellAboutSave(saved);
            }
        } catch (const PlanChangedOutside &) {
            if (onChange == OnOutsideChange::LeaveForNextSave)
                return false;
            if (onChange == OnOutsideChange::KeepInRecoveryCopy) {
                WriteRecoveryCopy();
                return false;
            }
            changedOutside = true;
        } catch (const std::exception &error) {
            ShowError(error);
            return false;
        }
    }
    // Asked outside the busy scope: the answer may read the plan again.
    if (changedOutside)
        return ResolveOutsideChange();
    // The save replaced the file by rename: the watch on the old one is gone.
    if (planFile && m_watcher)
        m_watcher->Rearm();
    // The plan file holds the work now; an older automatic copy would only offer less of it.
    if (planFile && FullPath(path) == m_path && m_ownRecoveryCopy == RecoveryPath())
        DiscardOwnRecoveryCopy();
    // A change that came in while the bytes were written is not in them. A copy leaves the flag.
    if (planFile) {
        SetModifiedFlag(m_changeSerial != changesBefore);
        // The plan as saved is where undoing back clears the modified flag again; a change that
        // came in meanwhile leaves no step that is the saved plan.
        if (m_changeSerial == changesBefore)
            m_history->MarkSaved();
        else
            m_history->MarkSavedUnreachable();
    }
    return true;
}

void CZentoraDoc::TellAboutSave(const PlanFileSaved &saved)
{
    if (!m_prompts)
        return;
    if (!saved.backupProblem.isEmpty())
        m_prompts->ShowStatus(saved.backupProblem);
    // Once for each plan: every later save breaks them again, and they are broken already.
    if (saved.brokeHardLinks && !m_toldBrokenLinks) {
        m_toldBrokenLinks = true;
        m_prompts->ShowStatus(
            tr("%1 had other names (hard links); they keep the version before this save.").arg(DocumentName()));
    }
}

bool CZentoraDoc::SaveUnderAskedPath(const QString &suggestedPath)
{
    if (!m_prompts)
        return false;
    QString target;
    {
        const BusyScope busy(*this);
        target = m_prompts->AskSavePath(suggestedPath);
    }
    if (target.isEmpty())
        return false;
    if (ExtensionOf(target).isEmpty())
        target += QStringLiteral(".znt");
    return DoSave(target);
}

bool CZentoraDoc::DoSave(const QString &path)
{
    if (path.isEmpty())
        return SaveUnderAskedPath(m_path.isEmpty() ? DefaultNewPath() : m_path);
    const QString target = FullPath(path);
    // Never write silently over a plan file that someone else changed since it was read here.
    if (target == m_path && PlanFileChangedOutside())
        return ResolveOutsideChange();
    if (!OnSaveDocument(target))
        return false;
    if (target != m_path)
        SetPathName(target);
    return true;
}

bool CZentoraDoc::DoFileSave()
{
    return DoSave(m_path);
}

bool CZentoraDoc::SaveModified()
{
    if (!m_modified)
        return true;
    const IPrompts::Answer answer = m_prompts ? m_prompts->AskSaveChanges(DocumentName()) : IPrompts::No;
    switch (answer) {
    case IPrompts::Cancel:
        return false;
    case IPrompts::Yes:
        return DoFileSave();
    case IPrompts::No:
        break;
    }
    return true;
}

void CZentoraDoc::OnCloseDocument()
{
    // A clean end: the work is saved or was let go, and the copy has nothing left to recover.
    DiscardOwnRecoveryCopy();
    OptionsSettings::SetRestorePath(QString());
}

// ---- what the frame asks for ----

void CZentoraDoc::AutoSave()
{
    try {
        if (WriteRecoveryCopy())
            m_ownRecoveryCopy = RecoveryPath();
    } catch (...) {
    }
}

bool CZentoraDoc::WriteRecoveryCopy()
{
    const QString path = RecoveryPath();
    // The text is made on the window's thread, the writing happens on a worker while the window
    // goes on painting and answering (WriteDocument).
    if (!WriteDocument(path, SaveKind::Copy))
        return false;
    // The version this work began from goes with the copy, for a recovery to save against.
    if (!m_path.isEmpty())
        RecoveryCopy::WriteBase(path, m_loadedStamp, m_path);
    OptionsSettings::SetRestorePath(path);
    return true;
}

void CZentoraDoc::SaveOnFocusLost()
{
    // Only a change is worth writing; an unmodified plan is already on disk as it is. Nobody is
    // asked when the window has just lost the focus: a plan file changed outside waits for the
    // next save, which asks.
    if (!m_path.isEmpty() && m_modified && !PlanFileChangedOutside())
        WriteDocument(m_path, SaveKind::PlanFile, OnOutsideChange::LeaveForNextSave);
}

void CZentoraDoc::SaveAtSessionEnd()
{
    if (!m_path.isEmpty() && PlanFileChangedOutside()) {
        // The session is ending and nobody can be asked: the work goes into the recovery copy,
        // which the next start opens under the plan's name, and the changed plan file stays.
        WriteRecoveryCopy();
        return;
    }
    const QString path = m_path.isEmpty() ? DefaultNewPath() : m_path;
    WriteDocument(path, path != RecoveryPath() ? SaveKind::PlanFile : SaveKind::Copy,
                  OnOutsideChange::KeepInRecoveryCopy);
    if (m_pathUsed)
        m_pathUsed(path);
}

bool CZentoraDoc::CloseForFrame()
{
    if (!SaveModified())
        return false;
    OnCloseDocument();
    return true;
}

// ---- commands ----

bool CZentoraDoc::HandlesCommand(int id) const
{
    switch (id) {
    case Cmd::FileSave:
    case Cmd::FileSaveAs:
    case Cmd::FileRestoreVersion:
    case Cmd::Properties:
    case Cmd::TransparentCategories:
    case Cmd::LowPriorityTasks:
    case Cmd::SummaryPane:
    case Cmd::Find:
    case Cmd::FindNext:
    case Cmd::LocateSchedule:
    case Cmd::Undo:
    case Cmd::Redo:
        return true;
    default:
        return false;
    }
}

bool CZentoraDoc::IsCommandEnabled(int id) const
{
    // Only a plan that lives in a file has earlier versions.
    if (id == Cmd::FileRestoreVersion)
        return !m_path.isEmpty();
    // When no view answers for it, Locate schedule starts from the task list's selection.
    if (id == Cmd::LocateSchedule)
        return !m_view.TaskSelection().isEmpty();
    // After a reload the undo command stays to say why nothing is left to undo.
    if (id == Cmd::Undo)
        return m_history->CanUndo() || m_history->IsCutByReload();
    if (id == Cmd::Redo)
        return m_history->CanRedo();
    return HandlesCommand(id);
}

int CZentoraDoc::CommandCheck(int id) const
{
    if (id == Cmd::TransparentCategories)
        return m_view.TransparentCategories() ? Checked : Unchecked;
    if (id == Cmd::LowPriorityTasks)
        return m_view.LowPriorityShown() ? Checked : Unchecked;
    return Unchecked;
}

void CZentoraDoc::ExecuteCommand(int id)
{
    switch (id) {
    case Cmd::FileSave:
        DoFileSave();
        break;
    case Cmd::Undo:
        Undo();
        break;
    case Cmd::Redo:
        Redo();
        break;
    case Cmd::FileSaveAs:
        DoSave(QString());
        break;
    case Cmd::FileRestoreVersion:
        RestoreEarlierVersion();
        break;
    case Cmd::Properties:
        EditProperties();
        break;
    case Cmd::Find:
        ShowFindDialog();
        break;
    case Cmd::FindNext:
        FindNext();
        break;
    case Cmd::LocateSchedule:
        if (!m_view.TaskSelection().isEmpty())
            LocatePlanEntry(m_view.TaskSelection().first().id(), -1);
        break;
    case Cmd::TransparentCategories:
        m_view.ToggleTransparentCategories();
        break;
    case Cmd::LowPriorityTasks:
        m_view.ToggleLowPriorityTasks();
        break;
    default:
        break;
    }
}

bool CZentoraDoc::EditProperties()
{
    DocumentProperties properties;
    if (!Guarded([&] { Data().GetProperties(properties); }) || !m_prompts)
        return false;
    if (!m_prompts->EditProperties(properties))
        return false;
    const PlanHistory::Scope step(m_history.get(), tr("Properties"));
    SetModifiedFlag(true);
    Guarded([&] { Data().SetProperties(properties); });
    return true;
}
