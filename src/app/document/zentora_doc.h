#pragma once

#include "app/commands/command_target.h"
#include "app/document/document_frame.h"
#include "app/document/frame_document.h"
#include "app/document/view_state.h"
#include "app/notify/observer_registry.h"
#include "app/notify/plan_change.h"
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

// The one open plan: its DOM (through DataManager), path, modified flag and title, the observer
// registry and the view state the panes share. Views and dialogs change the plan only through the
// operations here. A data operation marks the document modified before it calls the store, so a
// change that fails half-way is still saved; a store error is shown through the prompts and the
// operation gives a neutral result. Nothing is rolled back.
class CZentoraDoc : public IFrameDocument, public ICommandTarget
{
    Q_DECLARE_TR_FUNCTIONS(CZentoraDoc)

public:
    CZentoraDoc();
    ~CZentoraDoc() override;
    CZentoraDoc(const CZentoraDoc &) = delete;
    CZentoraDoc &operator=(const CZentoraDoc &) = delete;

    // ---- wiring (none of it owned) ----
    void SetPrompts(IPrompts *prompts) { m_prompts = prompts; }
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
    // Sends the hint with what the edits since the last notice changed (see PlanChange); when
    // they left no account, the notice says that anything may have changed.
    void Notify(IObserver *sender, int hint);
    // What the edits since the last notice changed. A view that made them applies this to its own
    // rows before it notifies the others, since the notice skips its sender.
    const PlanChange &PendingChange() const { return m_change; }
    // The store, created empty on first use.
    DataManager &Data();

    // ---- life cycle ----
    // New plan (the caller has offered to save the old one). Always succeeds, as the framework's
    // new does: a failing step is shown and the document stays usable.
    bool NewDocument();
    // Loads path; on failure the previous plan stays. Sets the path and reports it as used.
    bool OpenDocumentFile(const QString &path);
    // Opens the newer auto-save copy after a crash. The content comes from recoveryPath, but the
    // document keeps the plan's own path (empty: untitled) and stays modified, so the next save
    // goes back to the plan file and not into the copy.
    bool OpenRecoveryCopy(const QString &recoveryPath, const QString &planPath);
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
    QString SummaryText() const override;
    int StatusFilter() const override { return m_state.statusFilter; }
    int DeadlineFilter() const override { return m_state.deadlineFilter; }
    void SetStatusFilter(int index) override;
    void SetDeadlineFilter(int index) override;
    void AutoSave() override;
    void SaveOnFocusLost() override;
    void SaveAtSessionEnd() override;
    bool CloseForFrame() override;

    // ---- ICommandTarget: save, save as, properties and the two list toggles ----
    bool HandlesCommand(int id) const override;
    bool IsCommandEnabled(int id) const override;
    int CommandCheck(int id) const override;
    void ExecuteCommand(int id) override;

    // ---- shared view state ----
    const DocViewState &ViewState() const { return m_state; }
    int CurrentCategory() const { return m_state.currentCategory; }
    void SetCurrentCategory(int id);
    bool TransparentCategories() const { return m_state.transparentCategories; }
    void ToggleTransparentCategories();
    bool LowPriorityShown() const { return m_state.lowPriorityShown; }
    void ToggleLowPriorityTasks();
    void Recount();
    int TaskCount() const { return m_state.taskCount; }
    int TaskHours() const { return m_state.taskHours; }
    bool HasCountedTasks() const { return m_state.taskCount > 0; }
    DayValue DefaultDeadline() const;
    bool IsVisibleUnderFilter(const Category &category) const;
    bool IsVisibleUnderFilter(const Task &task) const;
    // Whether the task list's query (ListTasks) gives this task: its category, the filters and the
    // low-priority switch.
    bool IsListed(const Task &task);
    void SetTaskSelection(const QList<Task> &tasks) { m_state.taskSelection = tasks; }
    const QList<Task> &TaskSelection() const { return m_state.taskSelection; }
    bool GetFirstSelectedTask(Task &task) const;
    int CurrentMood() const { return m_state.currentMood; }
    void SetCurrentMood(int id) { m_state.currentMood = id; }
    // Time tracking. Start and stop announce hint -1; the tick does not (the task list, which
    // owns the clock, announces it to the other views).
    void StartTracking();
    void TickTracking();
    void StopTracking();
    bool IsTracking() const { return m_state.tracking; }
    int TrackedEntry() const { return m_state.trackedEntry; }
    int SelectedEntry() const { return m_state.selectedEntry; }
    void SetSelectedEntry(int id) { m_state.selectedEntry = id; }

    // ---- categories and tasks ----
    void AddCategory(int parentId, const Category &category);
    void UpdateCategory(const Category &category);
    void DeleteCategory(int id);
    bool MoveCategory(int id, int newParentId);
    void MoveTasks(const QList<int> &ids, int categoryId);
    bool GetCategory(int id, Category &category);
    QList<Category> GetSubcategories(int id);
    int GetTaskCategoryId(int taskId);
    QString GetAncestorPath(int id); // no message on error
    void AddTask(int categoryId, const Task &task);
    void UpdateTask(const Task &task);
    void DeleteTask(int id);
    bool GetTask(int id, Task &task);
    QList<Task> ListTasks();
    void RebaseEstimate(int taskId);
    void RebaseEstimates(int categoryId);
    int SplitTask(int taskId);
    void ArrangeDeadlines(DayValue startDate, Hours hoursPerDay);
    QString CopyCategory(int id);
    // The tasks as clipboard text ("<ROOT>", each TASK element in the given order, "</ROOT>").
    QString CopyTasks(const QList<int> &ids);
    void Paste(int categoryId, const QString &text, bool withEntries);
    // Export and import of a branch: the XML and the named arguments a conversion script gets, and
    // the pasting of what an import produced.
    QList<std::pair<QString, QString>> ExportScriptArguments(int categoryId);
    void ImportIntoCategory(int categoryId, const QString &text, bool withEntries);

    // ---- recurrence ----
    bool GetRecurrence(int taskId, Recurrence &recurrence);
    void WriteRecurrence(const Recurrence &recurrence, bool setDeadline);
    bool DeleteRecurrence(int taskId);

    // ---- days, plan entries and holidays ----
    bool GetEntry(int id, PlanEntry &entry);
    QList<PlanEntry> GetDayEntries(DayValue date);
    void AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline);
    void UpdateEntry(const PlanEntry &entry);
    void DeleteEntry(int id);
    void MoveEntries(const QList<int> &ids, DayValue date, int referenceId);
    void ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours, Hours maxHours);
    TimeOfDay SuggestStart(DayValue date, int referenceId, DaySpan duration);
    Hours GetLargestRemaining(const QList<int> &taskIds);
    void ProlongPrevious(int id, int selectedId);
    void RescheduleTomorrow();
    void InsertRecurring(DayValue date);
    DayValue GetLastEntryDate(int taskId);
    bool IsDayOff(DayValue date);
    bool GetCalendarRange(DayValue &first, DayValue &last);
    // With the latest entry day of each listed task, found in the same walk of the plan.
    bool GetCalendarRange(DayValue &first, DayValue &last, const QList<int> &lastEntryOf,
                          QHash<int, DayValue> &lastEntryDates);
    QList<DayValue> GetHolidays();
    void ToggleHoliday(DayValue date);

    // ---- moods, properties and the tree's state ----
    void AddMood(const Mood &mood);
    void UpdateMood(const Mood &mood);
    void DeleteMood(int id);
    bool GetMood(int id, Mood &mood);
    QList<Mood> GetMoods();
    void RecordMood(DayValue date, int moodId);
    void SetSelectedCategory(int id);
    int GetSelectedCategory();
    void SetExpandedCategories(const QList<int> &ids);
    QList<int> GetExpandedCategories();
    // The "Properties" command: true when the user pressed OK.
    bool EditProperties();

    // ---- find and locate (zentora_doc_find.cpp) ----
    // The find dialog is the program's window; the document only asks for it to be shown.
    void SetFindDialogHandler(std::function<void()> show) { m_showFindDialog = std::move(show); }
    void ShowFindDialog();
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
    static QString ErrorText(const std::exception &error);

private:
    void ShowError(const std::exception &error);
    // Runs one store call; a thrown error is shown and gives false.
    template <typename F> bool Guarded(F &&call);
    void ResetContents();
    bool LoadPlan(const QString &fullPath);
    void AfterLoadReset();
    // Writes the plan (planFile) or a copy of it; only the plan file's save sets the stamp and may
    // keep an earlier generation.
    bool WriteDocument(const QString &path, bool planFile);
    // Asks the save-as question with a suggested path and saves there.
    bool SaveUnderAskedPath(const QString &suggestedPath);
    // The three-way question for a plan file changed outside; true when nothing is left unsaved.
    bool ResolveOutsideChange();
    void WatchPlanFile();
    QString DocumentName() const;
    void SetPathName(const QString &path);
    void ApplyTitle(const QString &baseTitle);
    void UpdateFrameTitle();
    // The completion question of the plan rules, answered through the prompts.
    PlanRules::CategoryQuestion CategoryQuestion();
    // ---- the account of a change (zentora_doc_change.cpp) ----
    // The task, with the categories above it, whose status a change of the task may have changed.
    void RecordTaskChanged(int taskId);
    // Records of a kind that an operation made on its own (a recurring task's next instance), by
    // the ID counter before it.
    void RecordMadeSince(int taskCounter, int entryCounter);
    // An entry and its task changed.
    void RecordEntryChanged(int entryId, int taskId);
    // An operation whose effects are not listed: the views take everything again.
    void RecordWholePlan() { m_change.wholePlan = true; }
    // Whether the summary's count may have moved with the change; the count walks every task.
    bool SummaryMayHaveMoved(const Task &before, const Task &after) const;

    std::unique_ptr<DataManager> m_data;
    ObserverRegistry m_registry;
    PlanChange m_change;
    // The summary's count is taken again once, at the next notice, however many edits came first.
    bool m_recountDue = false;
    DocViewState m_state;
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
    bool RunSearch();
};

template <typename F> bool CZentoraDoc::Guarded(F &&call)
{
    try {
        call();
        return true;
    } catch (const std::exception &error) {
        ShowError(error);
        return false;
    }
}
