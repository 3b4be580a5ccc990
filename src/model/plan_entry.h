#pragma once

#include "model/task.h"
#include "model/timed_item.h"

// One PLANENTRY of the daily plan: work on a task from a start to an end time on the day of its
// DAY element. The entry's name is its task's name; the task itself travels with the entry as a
// copy, whose completed state is what the daily plan shows and what the next write passes on to
// the task.
class PlanEntry : public TimedItem
{
public:
    PlanEntry() = default;
    // A new entry built from values: it takes the next PLANENTRY ID at once.
    PlanEntry(int taskId, double start, double end, const QString &description, const QString &name, int fixedTime,
              int dailyRecurring);

    int taskId() const { return m_taskId; }
    void setTaskId(int id) { m_taskId = id; }
    int dailyRecurring() const { return m_dailyRecurring; }
    void setDailyRecurring(int flag) { m_dailyRecurring = flag; }

    const Task &task() const { return m_task; }
    Task &task() { return m_task; }
    void setTask(const Task &task) { m_task = task; }

    bool isCompleted() const { return m_task.isCompleted(); }
    // Changing the completed state toggles the task copy's status; the next write of the entry
    // carries it to the task.
    void setCompleted(bool completed);

private:
    int m_dailyRecurring = 0; // derived from the task's recurrence on read, never stored
    Task m_task;
    int m_taskId = 0;
};
