#pragma once

#include "app/commands/command_target.h"
#include "app/document/document_frame.h"
#include "app/document/frame_document.h"
#include "app/document/plan_edits.h"
#include "app/document/plan_guard.h"
#include "app/document/plan_history.h"
#include "app/document/plan_reader.h"
#include "app/document/shared_view_state.h"
#include "app/notify/observer_registry.h"
#include "foundation/date_value.h"
#include "model/category.h"
#include "model/document_properties.h"
#include "model/mood.h"
#include "model/plan_entry.h"
#include "model/plan_file.h"
#include "model/plan_rules.h"
#include "model/recurrence.h"
#include "model/task.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class DataManager;
class IPrompts;
class PlanEntryFinder;
class SearchResults;
class PlanFileWatcher;
class PlanSaveWorker;
struct PlanFileSaved;

// The one open plan and the file's life cycle: its DOM (through DataManager), path, modified flag
// and title, open, save, auto-save and changes made outside. It owns the three things the views use:
// the shared view state (where the user is, the filters), the reads (one path, Read()) and the
// edits (Edits(), the only way views and dialogs change the plan).
class CZentoraDoc : public IFrameDocument, public ICommandTarget
{
    Q_DECLARE_TR_FUNCTIONS(CZentoraDoc)

public:
    CZentoraDoc();
    ~CZentoraDoc() override;
    CZentoraDoc(const CZentoraDoc &) = delete;
    CZentoraDoc &operator=(const CZentoraDoc &) = delete;

    // ---- wiring (none of it owned) ----
    void SetPrompts(IPrompts *prompts)
    {
        m_prompts = prompts;
        m_guard.SetPrompts(prompts);
    }
    IPrompts *Prompts() const { return m_prompts; }
    // The window that shows the plan; a frame that is a QObject is forgotten when it is destroyed.
    void SetFrame(IDocumentFrame *frame);
    // The views, in the order they attach after every new and open.
    // A view that is destroyed drops out of the list by itself.
    void SetViews(const QList<IObserver *> &views) { m_views.Assign({views.begin(), views.end()}); }
    // Told of every path the document takes on (open, save as, save at session end), for the
    // recent-file list.
    void SetPathUsedHandler(std::function<void(const QString &)> handler) { m_pathUsed = std::move(handler); }

    ObserverRegistry &Registry() { return m_registry; }
    // Sends the hint with the account of what the edits since the last notice changed (see
    // PlanEdits::Notify).
    void Notify(IObserver *sender, int hint) { m_edits.Notify(sender, hint); }
    // The store; the reads and edits below work on it, the life cycle replaces its content.
    DataManager &Data() { return *m_data; }

    // ---- what the views use ----
    SharedViewState &ViewState() { return m_view; }
    const SharedViewState &ViewState() const { return m_view; }
    const PlanReader &Read() const { return m_read; }
    PlanEdits &Edits() { return m_edits; }

    // ---- life cycle ----
    // New plan (the caller has offered to save the old one). Always succeeds, as the framework's
    // new does: a failing step is shown and the document stays usable.
    bool NewDocument();
    // Loads path; on failure the previous plan stays. Sets the path and reports it as used.
    bool OpenDocumentFile(const QString &path);
    // Opens the newer auto-save copy after a crash. The content comes from recoveryPath, but the
    // document keeps the plan's own path (empty: untitled) and stays modified, so the next save
    // goes back to the plan file and not into the copy.
    // basedOn: the plan file's version the copy's work began from (null: the note kept with the
    // copy, else the plan file as it is now).
    bool OpenRecoveryCopy(const QString &recoveryPath, const QString &planPath,
                          const PlanFileStamp &basedOn = PlanFileStamp());
    // The last open brought back an automatic copy's work.
    bool OpenedFromRecoveryCopy() const { return m_openedFromRecoveryCopy; }
    // Writes the DOM to path; clears the modified flag on success, shows the error otherwise.
    bool OnSaveDocument(const QString &path);
    // Save: to the path, or through the save-as question when there is none.
    bool DoFileSave();
    // Save as (an empty path asks for one); the new path becomes the document's.
    bool DoSave(const QString &path);
    // The Yes/No/Cancel question for a modified plan. False when the caller must stop.
    bool SaveModified();
    // Normal close: the next start has nothing to recover.
    void OnCloseDocument();

    // ---- the plan file changed outside ----
    // True when the plan file on disk is no longer what this document last read or wrote (a
    // change of its time alone, with the same bytes, is not one).
    bool PlanFileChangedOutside();
    // What the file watcher calls once the folder has been quiet for a moment: an unmodified plan
    // is read again, keeping where the user is; a modified one is left alone, and the next save
    // asks what to do.
    void CheckPlanFile();
    // Reads the plan file again, keeping the selected and expanded categories, the current
    // category and the filters. The changes made here are lost.
    bool ReloadFromDisk();
    // "Restore an earlier version": the chooser, then the restore and a reload.
    bool RestoreEarlierVersion();
    // The watcher of the plan file, for tests that wait for it.
    const PlanFileWatcher *Watcher() const { return m_watcher.get(); }

    bool IsModified() const { return m_modified; }
    // The plan file may not be written (its write permission was taken away).
    bool IsReadOnly() const { return m_readOnly; }
    void SetModifiedFlag(bool modified = true);
    const QString &PathName() const { return m_path; }
    // The document title with " *" while modified.
    const QString &Title() const { return m_title; }

    // ---- derived paths ----
    static QString DefaultNewPath();
    QString RecoveryPath() const;
    QString SavedCopyPath();
    QString TemporaryCopy();

    // ---- IFrameDocument ----
    QString FrameTitle() const override;
    QString SummaryText() const override { return m_view.SummaryText(); }
    int StatusFilter() const override { return m_view.StatusFilter(); }
    int DeadlineFilter() const override { return m_view.DeadlineFilter(); }
    void SetStatusFilter(int index) override { m_view.SetStatusFilter(index); }
    void SetDeadlineFilter(int index) override { m_view.SetDeadlineFilter(index); }
    void AutoSave() override;
    void SaveOnFocusLost() override;
    void SaveAtSessionEnd() override;
    bool CloseForFrame() override;
    void RunCommand(const QString &name, const std::function<void()> &run) override;

    // ---- undo and redo (zentora_doc_undo.cpp) ----
    PlanHistory &History() { return *m_history; }
    // Undoes or redoes one step; the views are rebuilt and show what came back selected. A
    // refusal is shown; false then.
    bool Undo();
    bool Redo();

    // ---- ICommandTarget: save, save as, properties and the two list toggles ----
    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    int CommandCheck(int id) const override;
    QString CommandText(int id) const override;
    void ExecuteCommand(int id) override;

    // ---- the document's own commands ----
    // The "Properties" command: true when the user pressed OK.
    bool EditProperties();

    // ---- find and locate (zentora_doc_find.cpp) ----
    // The find dialog is the program's window; the document only asks for it to be shown.
    void SetFindDialogHandler(std::function<void()> show) { m_showFindDialog = std::move(show); }
    void ShowFindDialog();
    // Told when a search ends without a hit: "No more matches", or (invalid true) why the search
    // expression cannot be used. Without a handler the invalid expression is shown as an error.
    using SearchFeedback = std::function<void(bool invalid, const QString &message)>;
    void SetSearchFeedback(SearchFeedback feedback) { m_searchFeedback = std::move(feedback); }
    // Searches from the current category and the first selected task, under the task list's
    // status filter and sort; a hit is announced with hint -3 and kept in FoundItem. An invalid
    // expression or any other search error is shown and changes nothing.
    bool Find(const QString &criteria, bool down, bool matchCase, bool wholeWordOnly, bool regularExpression);
    // The last search again from the current selection; the dialog when there was none.
    bool FindNext();
    // The task's plan entry after `currentEntry` in schedule order (-1: the first of its most
    // recent day), announced with hint -4. Failures are silent.
    bool LocatePlanEntry(int taskId, int currentEntry);
    // The last search's criteria, options and hit, and the last located plan entry.
    const SearchResults &Search() const { return *m_search; }
    const PlanEntryFinder &EntryFinder() const { return *m_entryFinder; }
    // The day and the entry the last successful LocatePlanEntry found (hint -4).
    DayValue LocatedDay() const;
    int LocatedEntry() const;

    // The text shown for a failed operation.
    static QString ErrorText(const std::exception &error) { return PlanGuard::ErrorText(error); }

private:
    void ShowError(const std::exception &error) { m_guard.ShowError(error); }
    // Runs one store call; a thrown error is shown and gives false.
    template <typename F> bool Guarded(F &&call) { return m_guard.Run(std::forward<F>(call)); }
    void ResetContents();
    bool LoadPlan(const QString &fullPath);
    void AfterLoadReset();
    // What a save writes: the plan file (checked under its lock against the version read here,
    // unless the user chose to overwrite), or a copy (no stamp, no earlier generation).
    enum class SaveKind { PlanFile, PlanFileOverwriting, Copy };
    // What a plan file save does when the file changed since it was read: ask the three-way
    // question, or (nobody there to ask) keep the work in the recovery copy, or fail quietly.
    enum class OnOutsideChange { Ask, KeepInRecoveryCopy, LeaveForNextSave };
    bool WriteDocument(const QString &path, SaveKind kind, OnOutsideChange onChange = OnOutsideChange::Ask);
    // A save's side notes (a backup that failed, hard links broken) for the person to see.
    void TellAboutSave(const PlanFileSaved &saved);
    PlanSaveWorker &SaveWorker();
    // Asks the save-as question with a suggested path and saves there.
    bool SaveUnderAskedPath(const QString &suggestedPath);
    // The three-way question for a plan file changed outside; true when nothing is left unsaved.
    bool ResolveOutsideChange();
    void WatchPlanFile();
    QString DocumentName() const;
    void SetPathName(const QString &path);
    void ApplyTitle(const QString &baseTitle);
    void UpdateFrameTitle();
    bool UndoOrRedo(bool redo);
    std::unique_ptr<DataManager> m_data;
    ObserverRegistry m_registry;
    PlanGuard m_guard;
    SharedViewState m_view;
    PlanReader m_read;
    PlanEdits m_edits;
    QString m_path;
    // What the plan file was when this document last read or wrote it.
    PlanFileStamp m_loadedStamp;
    std::unique_ptr<PlanFileWatcher> m_watcher;
    // Where the user was, put back into the plan that ReloadFromDisk reads again.
    struct KeptView
    {
        int selectedCategory = 0;
        QList<int> expandedCategories;
        int currentCategory = 0;
    };
    std::unique_ptr<KeptView> m_keepOnLoad;
    // A save, open or question is under way; a change seen meanwhile waits for it.
    int m_busy = 0;
    class BusyScope
    {
    public:
        explicit BusyScope(CZentoraDoc &doc) : m_doc(doc) { ++m_doc.m_busy; }
        ~BusyScope() { --m_doc.m_busy; }
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        CZentoraDoc &m_doc;
    };
    QString m_title;
    bool m_modified = false;
    // Counts the changes, so a save that ran while another change came in leaves the plan modified.
    quint64 m_changeSerial = 0;
    bool m_toldBrokenLinks = false;
    bool m_readOnly = false;
    // The automatic copy this document writes (or recovered from); removed at a clean end.
    QString m_ownRecoveryCopy;
    bool m_openedFromRecoveryCopy = false;
    // Asks about the work an unclean end left in the plan's automatic copy: nothing when there is
    // none (the open goes on), else whether the copy was opened.
    std::optional<bool> OfferRecovery(const QString &planPath);
    void DiscardOwnRecoveryCopy();
    // The automatic copy with the note of the version it began from; the modified flag stays.
    bool WriteRecoveryCopy();
    std::unique_ptr<PlanSaveWorker> m_saveWorker;

    IPrompts *m_prompts = nullptr;
    IDocumentFrame *Frame() const;
    IDocumentFrame *m_frame = nullptr;
    QPointer<QObject> m_frameObject;
    bool m_frameIsObject = false;
    ObserverList m_views;
    std::function<void(const QString &)> m_pathUsed;

    // Kept between commands: the criteria and options of the last search, the last located entry.
    std::unique_ptr<SearchResults> m_search;
    std::unique_ptr<PlanEntryFinder> m_entryFinder;
    std::function<void()> m_showFindDialog;
    SearchFeedback m_searchFeedback;
    bool RunSearch();
    // Last, so that its steps (which may hold elements of the plan) go first.
    std::unique_ptr<PlanHistory> m_history;
};
