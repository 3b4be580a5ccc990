#pragma once

#include <QStringList>

class Task;

// The task list's two filters: which statuses and which deadlines a listed task may have. A task is
// listed when it passes both.
struct TaskFilter
{
    enum StatusFilter { AllTasks = 0, FutureTasks = 1, NewOnly = 2, InProgressOnly = 3, CompletedOnly = 4 };
    enum DeadlineFilter { AllDates = 0, TodayOnly = 1, ThisWeek = 2, Next7Days = 3, Overdue = 4, TodayAndOverdue = 5 };

    int status = AllTasks;
    int deadline = AllDates;

    TaskFilter() = default;
    TaskFilter(int statusFilter, int deadlineFilter) : status(statusFilter), deadline(deadlineFilter) {}

    // Unknown filter indexes let nothing through.
    static bool StatusPasses(int statusFilter, int taskStatus);
    // d is the deadline day (today for a task without one), today the current day and weekStart
    // the first day of the current week.
    static bool DeadlinePasses(int deadlineFilter, double d, double today, double weekStart);
    bool Passes(const Task &task, double today, double weekStart) const;

    // The combo lists, in index order.
    static QStringList StatusFilterLabels();
    static QStringList DeadlineFilterLabels();
};
