/*
 * Builds new tasks, works out the hours left on them, turns status and importance codes into
 * translated labels, and defines the sort order of tasks. The label lists are put together from
 * the single-code lookups, so both always show the same wording. An unknown code yields an empty
 * string.
 */
#include "model/task.h"

#include "foundation/date_value.h"
#include "model/xml_data_elements.h"

#include <QCoreApplication>
#include <algorithm>

Task::Task(const QString &name, const QString &description, double deadline, double estimate, int importance,
           int status)
    : DatedItem(XmlDataElements::NextId(IdKind::Task), name, description, deadline), m_status(status),
      m_importance(importance), m_estimate(estimate)
{
}

double Task::remainingHours() const
{
    // An estimate of 8 with 5.5 spent and 1.25 planned leaves 1.25; with 9 spent the difference is
    // negative and becomes 0.
    return RoundHalfUp(std::max(0.0, m_estimate - (m_spentHours + m_plannedHours)), 2);
}

QString Task::StatusText(int status)
{
    switch (status) {
    case New:
        return QCoreApplication::translate("Task", "New");
    case InProgress:
        return QCoreApplication::translate("Task", "In progress");
    case Completed:
        return QCoreApplication::translate("Task", "Completed");
    default:
        return QString();
    }
}

QString Task::ImportanceText(int importance)
{
    switch (importance) {
    case High:
        return QCoreApplication::translate("Task", "High");
    case Normal:
        return QCoreApplication::translate("Task", "Normal");
    case Low:
        return QCoreApplication::translate("Task", "Low");
    default:
        return QString();
    }
}

QStringList Task::StatusTexts()
{
    return {StatusText(New), StatusText(InProgress), StatusText(Completed)};
}

QStringList Task::ImportanceTexts()
{
    return {ImportanceText(High), ImportanceText(Normal), ImportanceText(Low)};
}

bool TaskOrderLess(const Task &a, const Task &b)
{
    const double da = a.GetDeadline();
    const double db = b.GetDeadline();
    if (da != db)
        return da < db;
    // High is 0, so ascending codes put the most important task first.
    if (a.importance() != b.importance())
        return a.importance() < b.importance();
    // The ID breaks the remaining ties, so tasks with different IDs never compare as equal.
    return a.id() < b.id();
}
