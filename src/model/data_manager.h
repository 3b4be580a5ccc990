#pragma once

#include "foundation/date_value.h"
#include "model/category.h"
#include "model/document_properties.h"
#include "model/mood.h"
#include "model/mood_state.h"
#include "model/plan_counts.h"
#include "model/plan_entry.h"
#include "model/plan_import.h"
#include "model/plan_index.h"
#include "model/recurrence.h"
#include "model/task.h"
#include "model/task_filter.h"
#include "model/xml_data_elements.h"

#include <QHash>
#include <QList>

// Every plan operation, working directly on the DOM. The records handed out are copies built on
// demand; nothing is cached beside the document.
class DataManager : public XmlDataElements
{
public:
    using XmlDataElements::XmlDataElements;

    // ---- categories and tasks (data_manager_categories.cpp, data_manager_tasks.cpp) ----
    // Category 0 is the ROOT level. Missing elements raise ZenCode::Pointer unless said otherwise.
    void GetCategory(int id, Category &category); // 0 reads the ROOT element
    void AddCategory(int parentId, const Category &category);
    void UpdateCategory(const Category &category); // nothing when it does not exist
    void DeleteCategory(int id);                   // with its subtree; entries stay
    // False when the move was refused (for example into its own subtree); the category is then
    // the last child of its old parent.
    bool MoveCategory(int id, int newParentId);
    void GetSubcategories(int id, QList<Category> &categories);
    // Every category of the plan with its parent's ID (0 for the top level), each parent before its
    // children: one walk of the tree instead of a lookup by ID per category.
    struct CategoryInTree
    {
        int parentId = 0;
        Category category;
    };
    void GetCategoryTree(QList<CategoryInTree> &categories);
    int GetParentCategoryId(int id); // 0 for top level, id 0 and unknown ids
    QString GetAncestorPath(int id); // "A\B", without the category itself
    bool ReopenCategories(int id);   // true when any category changed

    void GetTask(int id, Task &task);
    void GetTaskWithHours(int id, Task &task);
    // Several tasks as GetTask reads each, in the order of ids, found in one walk over the plan.
    void GetTasks(const QList<int> &ids, QList<Task> &tasks);
    void AddTask(int categoryId, const Task &task);
    void UpdateTask(const Task &task);
    void DeleteTask(int id); // and its recurrence; entries stay
    void MoveTasks(const QList<int> &ids, int categoryId);
    int GetTaskCategoryId(int taskId); // 0 under ROOT and for unknown tasks
    void ListTasks(int categoryId, const TaskFilter &filter, bool withSubcategories, bool includeLow,
                   QList<Task> &tasks);
    int CountTasks(int categoryId, const TaskFilter &filter);
    int SumEstimates(int categoryId, const TaskFilter &filter);                   // rounded up to whole hours
    DayValue GetDeadlineExtreme(int categoryId, int statusFilter, bool earliest); // 0 when none
    Hours TaskHours(int taskId, bool past);
    int SplitTask(int taskId); // the new category's ID
    void RebaseEstimate(int taskId);
    void RebaseEstimates(int categoryId);
    void ArrangeDeadlines(int categoryId, int statusFilter, DayValue startDate, Hours hoursPerDay);
    // last pushed on by the days off in [first, last + pushed], until that settles (10 rounds).
    DayValue ExtendOverDaysOff(DayValue first, DayValue last);
    QString CopyTasks(const QList<int> &ids);
    QString CopyCategory(int id);
    void Paste(int targetCategoryId, const QString &text, bool withEntries);
    // An import (data_manager_import.cpp): Paste's merge, except that every entry keeps its times
    // (the plan's entries and the imported ones alike; overlaps are allowed and counted), the
    // fragment's recurrences come along, and an item that carries the UID of one imported before
    // into this category's branch updates that one instead of being added again.
    PlanImportResult Import(int targetCategoryId, const QString &text, const PlanImportOptions &options);

    // Spent and planned hours of tasks, from one walk over the plan entries (never a query per
    // task). Only the listed tasks are counted; every task of the map starts at 0.
    struct BookedHours
    {
        Hours spent = 0.0;
        Hours planned = 0.0;
    };
    QHash<int, BookedHours> ComputeTaskHours(const QList<int> &taskIds);

    // ---- days, plan entries and holidays (data_manager_days.cpp, data_manager_entries.cpp) ----
    // Missing entries raise ZenCode::Pointer where said. Unless "AllowSimultaneous" is set, every
    // added or changed entry is fitted into its day so that entries do not overlap (fixed entries
    // keep their place, the others give way).
    void GetEntry(int id, PlanEntry &entry);                      // raises when there is none
    void GetDayEntries(DayValue date, QList<PlanEntry> &entries); // creates the DAY when missing
    int GetPreviousEntryId(int id);                               // 0 for the first of its day
    DayValue GetLastEntryDate(int taskId);                        // 0 when the task has no entry
    int CountTaskEntries(int taskId);                             // its plan entries, on every day
    void AddEntry(DayValue date, const PlanEntry &entry, bool setDeadline);
    void UpdateEntry(const PlanEntry &entry, bool noAdjust); // raises when there is none
    void DeleteEntry(int id);                                // nothing when there is none
    void DeleteEntries(const QList<int> &ids);
    void SetEntryStart(int id, TimeOfDay start);
    void ProlongPrevious(int id, int selectedId);
    void MoveEntries(const QList<int> &ids, DayValue date, int referenceId);
    TimeOfDay SuggestStart(DayValue date, int referenceId, DaySpan duration);
    void ScheduleTasks(DayValue date, TimeOfDay start, const QList<int> &taskIds, Hours minHours, Hours maxHours);
    Hours GetLargestRemaining(const QList<int> &taskIds);
    void RescheduleTomorrow();
    void InsertRecurring(DayValue date);
    void ToggleHoliday(DayValue date);
    void GetHolidays(QList<DayValue> &holidays);
    bool IsDayOff(DayValue date);
    void GetCalendarRange(int categoryId, int statusFilter, DayValue &first, DayValue &last);
    // The same, with the latest entry day of each listed task (as GetLastEntryDate gives it; a task
    // without entries is left out) found on the way.
    void GetCalendarRange(int categoryId, int statusFilter, DayValue &first, DayValue &last,
                          const QList<int> &lastEntryOf, QHash<int, DayValue> *lastEntryDates);

    // ---- recurrence (data_manager_recurrence.cpp) ----
    bool GetRecurrence(int taskId, Recurrence &recurrence); // false: defaults of a new pattern
    void WriteRecurrence(const Recurrence &recurrence, bool setDeadline);
    bool DeleteRecurrence(int taskId); // whether there was one
    bool IsRecurring(int taskId);
    void GetAllRecurrences(QList<Recurrence> &recurrences);
    void DeleteSimpleDaily(int taskId);
    void WriteSimpleDaily(const PlanEntry &entry, DayValue startDate, bool setDeadline);
    void FollowEntryTimes(const PlanEntry &entry);
    void RekeyRecurrence(int oldTaskId, int newTaskId);
    bool OccursOn(const Recurrence &recurrence, DayValue day);
    DayValue NextOccurrence(const Recurrence &recurrence, DayValue from); // 0 when none
    // What completing a recurring task did: its next instance (0: none, the recurrence ended or
    // the task does not recur), that instance's deadline, and the category made to hold the
    // instances (0: the task was in one already).
    struct RecurrenceStep
    {
        int nextInstanceId = 0;
        DayValue nextDeadline = 0.0;
        int instancesCategoryId = 0;
        bool recurrenceEnded = false;
    };
    RecurrenceStep CompleteRecurring(int taskId, bool force);
    // Where the weekly pattern's weeks begin, from "StartOfWeek" (and the locale for 0).
    static bool WeekStartsOnSunday();

    // ---- moods, document properties and view state (data_manager_moods.cpp) ----
    // The mood list (AVAILABLEMOODS, created on first use) and the moods recorded per day.
    // Lookups of a missing MOOD raise ZenCode::Pointer.
    void GetMoods(QList<Mood> &moods); // in document order
    bool EnsureDefaultMoods();         // true when the 20 defaults were added
    void GetMood(int id, Mood &mood);
    void AddMood(const Mood &mood);
    void UpdateMood(const Mood &mood);
    void DeleteMood(int id);                    // recorded moods of it stay
    void RecordMood(DayValue date, int moodId); // at the current time of day
    // The moods recorded on the days from `from` to `to` (0: no bound), in the diary's order;
    // nothing is created.
    struct MoodRecord
    {
        DayValue day = 0.0;
        TimeOfDay time = 0.0;
        int moodId = 0;
    };
    QList<MoodRecord> GetMoodRecords(DayValue from, DayValue to);

    // Document properties and the categories tree's saved state (data_manager_state.cpp).
    void GetProperties(DocumentProperties &properties); // all empty, nothing created, without PROPERTIES
    void SetProperties(const DocumentProperties &properties);
    int GetSelectedCategory();
    void SetSelectedCategory(int id);
    void GetExpandedCategories(QList<int> &ids);
    void SetExpandedCategories(const QList<int> &ids);

    // ---- the plan as a whole (data_manager_cleanup.cpp, data_manager_counts.cpp) ----
    // Drops ORIGINALESTIMATION="-1.0" left by older writers; true when anything changed.
    bool CleanUpLegacyEstimates();
    // How many items of each kind the plan holds; nothing is created.
    PlanCounts CountItems();
    // The steps after reading a plan in one walk over it: sets the ID counters as InitCounters
    // does, then drops the legacy estimates as CleanUpLegacyEstimates does (true when that changed
    // the plan) and, when counts is given, stores there what CountItems would give.
    bool PrepareLoaded(PlanCounts *counts = nullptr);

    // The plan's elements by ID, entries by task and days by date, kept as the plan changes; built
    // on first use when the load walk has not built it.
    PlanIndex &Index();

protected:
    // ---- element level ----
    // The elements behind the records, for the store's own operations; callers above the model
    // speak records. Lookups give null when nothing matches.
    XmlNode FindCategoryNode(int id); // 0 is the ROOT element
    XmlNode FindTaskNode(int id);
    // Several tasks in one walk; null where an ID names no task.
    QList<XmlNode> FindTaskNodes(const QList<int> &ids);
    // ReopenCategories from a CATEGORY element (or anything else, which is not a category) upwards.
    bool ReopenCategoryNodes(XmlNode node);
    void ReadCategory(XmlNode node, Category &category);
    void WriteCategory(XmlNode node, const Category &category);
    void ReadTask(XmlNode node, Task &task); // with categoryPath, without hours
    // Writes every attribute and the description; an open task reopens its categories.
    void WriteTask(XmlNode node, const Task &task);

    DayValue GetEntryDate(XmlNode entryNode); // DATE of its DAY, 0 when none
    XmlNodeList GetTaskEntries(int taskId);
    XmlNode FindDayNode(DayValue date);        // the DAY of that date in DAILY, or null
    XmlNode GetOrCreateDayNode(DayValue date); // appended after the existing days when missing
    XmlNode FindEntryNode(int id);             // anywhere in DAILY, or null

    XmlNode FindRecurrenceNode(int taskId);                    // in RECURRENCESECTION, or null
    void ReadRecurrence(XmlNode node, Recurrence &recurrence); // attributes only

private:
    // ---- tasks ----
    void ReadTaskNode(XmlNode node, Task &task, QHash<XmlNode, QString> *pathCache);
    void CollectTasks(int categoryId, const TaskFilter &filter, bool withSubcategories, bool includeLow, bool withHours,
                      QList<Task> &tasks, QList<XmlNode> *nodes);
    bool DropAttributes(const std::vector<xmlAttr *> &attributes);
    PlanIndex &IndexObserver(); // registered with the document, built or not
    void PasteChildren(XmlNode target, DataManager &fragment, XmlNode source, bool withEntries,
                       const QHash<int, XmlNodeList> &fragmentEntries);
    struct ImportRun;
    void ImportChildren(XmlNode target, DataManager &fragment, XmlNode source, ImportRun &run);

    // ---- days and entries ----
    // Task and recurrence elements looked up during one operation (node_lookup.h); nothing of it
    // outlives the call.
    class NodeLookup;
    XmlNode LookupTask(int taskId, NodeLookup *index);
    void ReadEntryNode(XmlNode node, PlanEntry &entry, NodeLookup *index);
    void ReadEntryTimes(XmlNode node, PlanEntry &entry); // ID, TASKID, times and fixed flag only
    // keepTaskCompletion: the task keeps its own completed state (an entry that is only re-timed).
    void WriteEntry(XmlNode node, const PlanEntry &entry, NodeLookup *index, bool keepTaskCompletion = false);
    void InsertIntoDay(XmlNode day, XmlNode entryNode, TimeOfDay start);
    void Resort(XmlNode entryNode);
    void Adjust(XmlNode node, NodeLookup *index);
    void Ripple(XmlNode node, NodeLookup *index);
    void Cut(XmlNode x, XmlNode y, NodeLookup *index);
    void SetEntryStartNode(XmlNode node, TimeOfDay start, NodeLookup *index);
    void FollowEntryTimesNode(XmlNode recurrence, const PlanEntry &entry);
    void AddEntryNode(DayValue date, const PlanEntry &entry, bool setDeadline, NodeLookup *index);
    // AddEntry for an entry that a plan holds already (moved, pasted, copied to tomorrow): stored
    // with the times it has, even times that end before they start, which AddEntry refuses.
    void AddStoredEntry(DayValue date, const PlanEntry &entry, bool setDeadline);
    void DeleteEntryNode(XmlNode node, NodeLookup *index);
    bool TaskHasEntries(int taskId);
    QList<DayValue> ReadHolidays();

    // ---- recurrence ----
    void WriteRecurrenceNode(XmlNode node, const Recurrence &recurrence);
    bool IsSimpleDailyNode(XmlNode node);

    // ---- moods ----
    XmlNode FindMoodNode(int id); // null when there is none
    void ReadMood(XmlNode node, Mood &mood);
    void WriteMood(XmlNode node, const Mood &mood);
};
