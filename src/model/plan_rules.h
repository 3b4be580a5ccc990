#pragma once

#include "foundation/date_value.h"
#include "model/category.h"
#include "model/mood.h"
#include "model/plan_entry.h"
#include "model/task.h"

#include <QList>
#include <functional>
#include <optional>

class DataManager;

// The plan's rules that span several store operations, in one place for the desktop program and
// the command line alike, so that the same change of the plan gives the same file from both. The
// store itself stays a set of single operations; what follows from a change (a recurring task
// moving on, a finished category) is decided here. Questions to the user go through a callback:
// the program shows its dialog, the command line answers from its options, and the rules never
// know which.
class PlanRules
{
public:
    // The answer to "complete the whole category?", asked when the last open task of a category
    // has just been completed.
    struct CategoryAnswer
    {
        bool complete = false;
        bool doNotAskAgain = false; // clears "PromptForCompletingCategory", whatever the answer
    };
    // Empty: nobody can be asked, and the category stays as it is.
    using CategoryQuestion = std::function<CategoryAnswer(const Category &category)>;

    // What a rule did beyond writing what it was given, for the caller to report and show.
    struct Outcome
    {
        // A recurring task completed: its next instance (0: none was made), due then.
        int nextInstanceId = 0;
        DayValue nextDeadline = 0.0;
        // The category made to gather the instances, when the task was not in one yet.
        int instancesCategoryId = 0;
        // The recurrence had no further occurrence and was removed.
        bool recurrenceEnded = false;
        // The category completed on the way, after the question.
        std::optional<Category> completedCategory;
    };

    explicit PlanRules(DataManager &plan) : m_plan(plan) {}

    // Writes a task. A task that becomes completed first moves its recurrence on to the next
    // instance (which the write then leaves alone), and afterwards its category may be completed
    // too (CheckCategoryCompletion). A task that is not stored yet is simply written, which
    // raises as UpdateTask does.
    Outcome UpdateTask(const Task &task, const CategoryQuestion &ask);

    // After a task went from stored to newVersion: when that completed it and its category (not
    // the top level) holds no open task any more, in itself or below, and
    // "PromptForCompletingCategory" is on, ask; on yes the category is completed. Gives the
    // category when it was completed.
    std::optional<Category> CheckCategoryCompletion(const Task &newVersion, const Task &stored,
                                                    const CategoryQuestion &ask);

    // Writes a plan entry. An entry whose task copy becomes completed first moves the task's
    // recurrence on (a daily recurring entry forces it); the entries of the day are then fitted
    // unless "AllowSimultaneous" is set. Raises when the entry does not exist.
    Outcome UpdateEntry(const PlanEntry &entry);

    // The moods to choose from: a plan without any gets the default list first. True when it did,
    // that is when the plan changed.
    bool GetMoods(QList<Mood> &moods);

private:
    DataManager &m_plan;
};
