// Whole-task and whole-category commands: split a task into a category of its own, rebase
// estimates, and arrange deadlines from the remaining work and the hours available per day.

#include "foundation/date_value.h"
#include "model/data_manager.h"
#include "model/plan_names.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Counts the days off in a range of whole days without visiting each day: weekends by arithmetic,
// then each listed holiday inside the range flips its day. Day serial 0 (1899-12-30) is a Saturday.
class DaysOffCounter
{
public:
    explicit DaysOffCounter(const QList<double> &holidays)
    {
        for (double h : holidays)
            if (std::isfinite(h) && h == std::floor(h) && std::fabs(h) < 1e12)
                m_days.push_back(qint64(h));
        std::sort(m_days.begin(), m_days.end());
        m_days.erase(std::unique(m_days.begin(), m_days.end()), m_days.end());
        m_prefix.resize(m_days.size() + 1, 0);
        for (size_t i = 0; i < m_days.size(); ++i)
            m_prefix[i + 1] = m_prefix[i] + (IsWeekend(m_days[i]) ? -1 : 1);
    }

    static bool IsWeekend(qint64 day)
    {
        const qint64 r = day - 7 * FloorDiv(day, 7);
        return r == 0 || r == 1; // Saturday, Sunday
    }

    // Days off among first..last inclusive; 0 when first is after last.
    qint64 Count(qint64 first, qint64 last) const
    {
        if (first > last)
            return 0;
        qint64 n = CountResidue(first, last, 0) + CountResidue(first, last, 1);
        const auto lo = std::lower_bound(m_days.begin(), m_days.end(), first) - m_days.begin();
        const auto hi = std::upper_bound(m_days.begin(), m_days.end(), last) - m_days.begin();
        n += m_prefix[size_t(hi)] - m_prefix[size_t(lo)];
        return n;
    }

private:
    static qint64 CountResidue(qint64 first, qint64 last, qint64 r)
    {
        return FloorDiv(last - r, 7) - FloorDiv(first - 1 - r, 7);
    }

    std::vector<qint64> m_days;
    std::vector<qint64> m_prefix;
};

// Pushes `last` on by the days off in [first, last + pushed] until the count settles (at most ten
// rounds, as a run of holidays could otherwise keep it moving).
double ExtendOver(const DaysOffCounter &counter, double first, double last)
{
    const qint64 firstDay = qint64(std::floor(first));
    qint64 pushed = 0;
    qint64 daysOff = 0;
    for (int round = 0; round < 10; ++round) {
        // The days first, first + 1, ... that are not beyond last + pushed.
        const double end = last + double(pushed);
        daysOff = first > end ? 0 : counter.Count(firstDay, firstDay + qint64(std::floor(end - first)));
        if (daysOff == pushed)
            break;
        pushed = daysOff;
    }
    return last + double(daysOff);
}

} // namespace

int DataManager::SplitTask(int taskId)
{
    Task task;
    GetTask(taskId, task);
    const Category holder(task.name(), task.description(), task.GetDeadline(), Category::Open);
    AddCategory(GetTaskCategoryId(taskId), holder);
    MoveTasks({taskId}, holder.id());
    return holder.id();
}

void DataManager::RebaseEstimate(int taskId)
{
    Task task;
    GetTask(taskId, task);
    task.setOriginalEstimate(task.estimate());
    UpdateTask(task);
}

void DataManager::RebaseEstimates(int categoryId)
{
    const XmlNode category = FindCategoryNode(categoryId);
    if (!category)
        throw ZenError(ZenCode::Pointer,
                       QStringLiteral("There is no category with ID %1 in the plan.").arg(categoryId));
    // Straight on the elements: a lookup by ID per task would cost a search of the whole plan each.
    for (XmlNode node : DescendantElements(category, PlanNames::Task)) {
        Task task;
        ReadTask(node, task);
        task.setOriginalEstimate(task.estimate());
        WriteTask(node, task);
    }
}

DayValue DataManager::ExtendOverDaysOff(DayValue first, DayValue last)
{
    QList<double> holidays;
    GetHolidays(holidays);
    return ExtendOver(DaysOffCounter(holidays), first, last);
}

void DataManager::ArrangeDeadlines(int categoryId, int statusFilter, DayValue startDate, Hours hoursPerDay)
{
    // The hours per day divide the booked work; zero or less would give no day at all.
    if (!(hoursPerDay > 0.0) || !std::isfinite(hoursPerDay))
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The hours per day must be a positive number."));

    QList<Task> tasks;
    QList<XmlNode> nodes;
    CollectTasks(categoryId, TaskFilter(statusFilter, TaskFilter::AllDates), true, true, true, tasks, &nodes);

    // Task order, with the deadline of each task taken once (today for those without one).
    const double today = Today().value();
    std::vector<double> deadline(size_t(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i)
        deadline[size_t(i)] = tasks.at(i).hasDeadline() ? DatePart(tasks.at(i).date()) : today;
    std::vector<qsizetype> order(size_t(tasks.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (deadline[size_t(a)] != deadline[size_t(b)])
            return deadline[size_t(a)] < deadline[size_t(b)];
        const Task &ta = tasks.at(a);
        const Task &tb = tasks.at(b);
        if (ta.importance() != tb.importance())
            return ta.importance() < tb.importance();
        return ta.id() < tb.id();
    });

    QList<double> holidays;
    GetHolidays(holidays);
    const DaysOffCounter counter(holidays);
    const double start = DatePart(startDate);
    double booked = 0.0;
    for (qsizetype i : order) {
        Task &task = tasks[i];
        if (task.isCompleted())
            continue;
        booked += task.remainingHours();
        // The small subtraction keeps work that fills a day exactly on that day.
        const double lastDay = start + std::floor(booked / hoursPerDay - 1e-7);
        task.setDate(ExtendOver(counter, start, lastDay));
        WriteTask(nodes.at(i), task);
    }
}
