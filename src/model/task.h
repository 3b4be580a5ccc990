#pragma once

#include "model/dated_item.h"

#include <QStringList>

// A TASK of the plan. Spent and planned hours and the category path are computed when the task is
// read and never stored.
class Task : public DatedItem
{
public:
    enum Status { New = 0, InProgress = 1, Completed = 2 };
    enum Importance { High = 0, Normal = 1, Low = 2 };
    static constexpr double kNoBaseline = -1.0;

    Task() = default;
    // A new task built from values: it takes the next TASK ID at once.
    Task(const QString &name, const QString &description, double deadline, double estimate, int importance = Normal,
         int status = New);

    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    int importance() const { return m_importance; }
    void setImportance(int importance) { m_importance = importance; }
    double estimate() const { return m_estimate; }
    void setEstimate(double hours) { m_estimate = hours; }
    double originalEstimate() const { return m_originalEstimate; }
    void setOriginalEstimate(double hours) { m_originalEstimate = hours; }
    double spentHours() const { return m_spentHours; }
    void setSpentHours(double hours) { m_spentHours = hours; }
    double plannedHours() const { return m_plannedHours; }
    void setPlannedHours(double hours) { m_plannedHours = hours; }
    const QString &categoryPath() const { return m_categoryPath; }
    void setCategoryPath(const QString &path) { m_categoryPath = path; }
    // The category that held the task when it was read (0: directly under ROOT).
    int categoryId() const { return m_categoryId; }
    void setCategoryId(int id) { m_categoryId = id; }

    bool isCompleted() const { return m_status == Completed; }
    // Completion is a toggle between "In progress" and "Completed": a task that is reopened has
    // been worked on, so it does not go back to "New".
    void ToggleCompleted() { m_status = (m_status == Completed) ? InProgress : Completed; }
    bool hasBaseline() const { return m_originalEstimate != kNoBaseline; }
    double totalBookedHours() const { return m_spentHours + m_plannedHours; }
    // Never negative: work booked beyond the estimate leaves nothing to do, not a debt.
    double remainingHours() const;

    static QString StatusText(int status);
    static QString ImportanceText(int importance);
    static QStringList StatusTexts();     // the edit combo's list, in code order
    static QStringList ImportanceTexts(); // the edit combo's list, in code order

private:
    int m_status = New;
    int m_importance = Normal;
    double m_originalEstimate = kNoBaseline;
    double m_estimate = 0.0;
    double m_spentHours = 0.0;
    double m_plannedHours = 0.0;
    QString m_categoryPath;
    int m_categoryId = 0;
};

// The order of task lists and of deadline arrangement: deadline day, then importance (High first),
// then ID. Use with std::stable_sort.
bool TaskOrderLess(const Task &a, const Task &b);
