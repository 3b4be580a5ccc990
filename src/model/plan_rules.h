#pragma once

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

    explicit PlanRules(DataManager &plan) : m_plan(plan) {}

    // Writes a task. A task that becomes completed first moves its recurrence on to the next
    // instance (which the write then leaves alone), and afterwards its category may be completed
    // too (CheckCategoryCompletion). A task that is not stored yet is simply written, which
    // raises as UpdateTask does. Gives the category that was completed on the way.
    std::optional<Category> UpdateTask(const Task &task, const CategoryQuestion &ask);

    // After a task went from stored to newVersion: when that completed it and its category (not
    // the top level) holds no open task any more, in itself or below, and
    // "PromptForCompletingCategory" is on, ask; on yes the category is completed. Gives the
    // category when it was completed.
    std::optional<Category> CheckCategoryCompletion(const Task &newVersion, const Task &stored,
                                                    const CategoryQuestion &ask);

    // Writes a plan entry. An entry whose task copy becomes completed first moves the task's
    // recurrence on (a daily recurring entry forces it); the entries of the day are then fitted
    // unless "AllowSimultaneous" is set. Raises when the entry does not exist.
    void UpdateEntry(const PlanEntry &entry);

    // The moods to choose from: a plan without any gets the default list first. True when it did,
    // that is when the plan changed.
    bool GetMoods(QList<Mood> &moods);

private:
    DataManager &m_plan;
};
