/*
 * Decides whether a task is listed by testing its status and its deadline day against two filter
 * codes. Passes reduces the task to a status and a whole day, then hands them to the two static
 * tests, which need no Task object. The caller supplies today and the week's start, so the clock
 * is not read here. The label lists run parallel to the filter enums.
 */
#include "model/task_filter.h"

#include "model/task.h"

#include <QCoreApplication>
#include <cmath>

bool TaskFilter::StatusPasses(int statusFilter, int taskStatus)
{
    switch (statusFilter) {
    case AllTasks:
        return true;
    case FutureTasks:
        return taskStatus == Task::New || taskStatus == Task::InProgress;
    case NewOnly:
        return taskStatus == Task::New;
    case InProgressOnly:
        return taskStatus == Task::InProgress;
    case CompletedOnly:
        return taskStatus == Task::Completed;
    default:
        return false;
    }
}

bool TaskFilter::DeadlinePasses(int deadlineFilter, double d, double today, double weekStart)
{
    switch (deadlineFilter) {
    case AllDates:
        return true;
    case TodayOnly:
        // Exact comparison of doubles works because Passes floors the deadline; today must be a
        // whole day too.
        return d == today;
    case ThisWeek:
        // The end is exclusive: with weekStart 100, days 100 to 106 pass and 107 does not.
        return weekStart <= d && d < weekStart + 7;
    case Next7Days:
        // Today counts as the first of the seven days, so overdue tasks are left out.
        return today <= d && d < today + 7;
    case Overdue:
        return d < today;
    case TodayAndOverdue:
        return d <= today;
    default:
        return false;
    }
}

bool TaskFilter::Passes(const Task &task, double today, double weekStart) const
{
    if (!StatusPasses(status, task.status()))
        return false;
    // A task without a deadline is due today, the same day GetDeadline reports for it.
    const double d = task.hasDeadline() ? std::floor(task.date()) : today;
    return DeadlinePasses(deadline, d, today, weekStart);
}

QStringList TaskFilter::StatusFilterLabels()
{
    // A label's position is its filter code, so a new entry must take the same place here and in
    // the enum.
    return {QCoreApplication::translate("TaskFilter", "All tasks"),
            QCoreApplication::translate("TaskFilter", "Future tasks"), QCoreApplication::translate("TaskFilter", "New"),
            QCoreApplication::translate("TaskFilter", "In progress"),
            QCoreApplication::translate("TaskFilter", "Completed")};
}

QStringList TaskFilter::DeadlineFilterLabels()
{
    return {QCoreApplication::translate("TaskFilter", "All dates"),
            QCoreApplication::translate("TaskFilter", "Today only"),
            QCoreApplication::translate("TaskFilter", "This week only"),
            QCoreApplication::translate("TaskFilter", "Next 7 days only"),
            QCoreApplication::translate("TaskFilter", "Overdue tasks"),
            QCoreApplication::translate("TaskFilter", "Today and overdue tasks")};
}
