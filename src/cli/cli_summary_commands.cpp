// A period at a glance: hours spent and planned per day and per category, and how the tasks
// worked on stand against their estimates.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "model/booked_time.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <cmath>

namespace {

// Works in whole hundredths: twenty minutes, 0.3333 hours, become 33 and then 0.33, and a half
// goes away from zero. The JSON hours and the comparison with the estimate use it.
double Rounded(double hours)
{
    return std::round(hours * 100.0) / 100.0;
}

// Keeps both decimals even when they are zero, so 7.5 reads 7.50 and the figures of a column have
// the same form.
QString HoursText(double hours)
{
    return QString::number(hours, 'f', 2);
}

// Hours already worked and hours still ahead, kept apart. The zero defaults matter: a map entry
// made by operator[] can be added to at once.
struct Booked
{
    double spent = 0.0;
    double planned = 0.0;
};

// The week that holds today, beginning on the day "StartOfWeek" says.
void ThisWeek(double &first, double &last)
{
    // Qt counts the days from Monday, 1, to Sunday, 7. On a Wednesday the offset is 3 % 7 = 3 for
    // a week that starts on Sunday and 3 - 1 = 2 for one that starts on Monday; on a Sunday it is
    // 0 or 6.
    const QDate today = Clock::today();
    const int sinceStart = DataManager::WeekStartsOnSunday() ? today.dayOfWeek() % 7 : today.dayOfWeek() - 1;
    first = DateValue::fromQDate(today.addDays(-sinceStart)).value();
    // The last day belongs to the period, so six more days make a full week.
    last = first + 6.0;
}

// One pass over the days feeds three tallies, by day, by category and by task, from the same split
// of each entry, so they agree before rounding. The JSON and the tables are built from these
// tallies afterwards.
const CliRegistrar registerSummary{CliCommand{
    .name = QStringLiteral("summary"),
    .synopsis = QStringLiteral("summary PLAN [--from D --to D] [--category ID]"),
    .summary =
        QStringLiteral("Hours spent and planned in a period (this week by default) per day and per category, and "
                       "the estimate against the hours spent of every task worked on in it. A running entry counts as "
                       "spent up to now and planned after it, as in the task list."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D"), QStringLiteral("the first day")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D"), QStringLiteral("the last day")},
                CliOption{QStringLiteral("--category"), true, QStringLiteral("ID"),
                          QStringLiteral("only the tasks of this category and its subcategories")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        double first = 0.0;
        double last = 0.0;
        ThisWeek(first, last);
        first = cx.dateValue(QStringLiteral("--from"), first);
        // With --from alone the period is the seven days from that day. With --to alone it still
        // begins at the start of this week, so an earlier --to is refused below.
        last = cx.dateValue(QStringLiteral("--to"), cx.has(QStringLiteral("--from")) ? first + 6.0 : last);
        if (last < first)
            throw CliUsageError(QStringLiteral("summary: --to is before --from"));
        const int categoryId = cx.intValue(QStringLiteral("--category"), 0, INT_MAX);
        CliTargets::RequireCategory(plan, categoryId);

        QList<Task> tasks;
        plan.ListTasks(categoryId, TaskFilter(TaskFilter::AllTasks, TaskFilter::AllDates), true, true, tasks);
        // The pointers lead into the tasks list, so that list must stay unchanged until the last
        // lookup below.
        QHash<int, const Task *> taskById;
        for (const Task &t : tasks)
            taskById.insert(t.id(), &t);

        // Taken once, so that all entries are split at the same instant even if the clock moves on
        // during the loop.
        const qint64 nowSeconds = BookedTime::Seconds(Clock::now());
        QList<QPair<double, Booked>> days;
        QMap<QString, QPair<int, Booked>> categories; // by path, for a stable order
        // Sorted by ID, which sets the order of the task rows.
        QMap<int, double> spentInPeriod;
        // Both ends count: from day 10 to day 16 the loop runs seven times. The end check above
        // ensures at least one round.
        for (double day = first; day <= last; day += 1.0) {
            QList<PlanEntry> entries;
            plan.GetDayEntries(day, entries);
            Booked booked;
            for (const PlanEntry &e : entries) {
                const auto task = taskById.constFind(e.taskId());
                // Entries of removed tasks (and, with --category, of other branches) are left out.
                if (task == taskById.constEnd())
                    continue;
                // Cuts the entry at the present moment: one from 9:00 to 11:00 on today's date,
                // seen at 10:00, gives one hour worked and one planned.
                const BookedTime::Split split = BookedTime::SplitEntry(day, e.start(), e.end(), nowSeconds);
                booked.spent += split.worked;
                booked.planned += split.planned;
                // The first entry of a path creates its row with zero hours, so a category without
                // entries in the period has no row.
                auto &category = categories[(*task)->categoryPath()];
                category.first = (*task)->categoryId();
                category.second.spent += split.worked;
                category.second.planned += split.planned;
                // The key is created even when the worked part is 0, so a task with nothing but
                // planned entries in the period is listed too.
                spentInPeriod[e.taskId()] += split.worked;
            }
            // Appended for empty days as well, so the period shows without gaps, in date order.
            days.append({day, booked});
        }

        QJsonArray daysJson;
        QList<QStringList> dayRows;
        Booked total;
        for (const auto &[day, booked] : days) {
            daysJson.append(QJsonObject{{QStringLiteral("day"), CliFormat::Date(day)},
                                        {QStringLiteral("spent"), Rounded(booked.spent)},
                                        {QStringLiteral("planned"), Rounded(booked.planned)}});
            dayRows.append({CliFormat::Date(day), DateValue(day).toQDate().toString(QStringLiteral("ddd")),
                            HoursText(booked.spent), HoursText(booked.planned)});
            // Sums the unrounded hours. Three days of twenty minutes show 0.33 each but total
            // 1.00, not 0.99.
            total.spent += booked.spent;
            total.planned += booked.planned;
        }
        // Goes into the text table alone; the JSON lists the days without a total.
        dayRows.append({QStringLiteral("Total"), QString(), HoursText(total.spent), HoursText(total.planned)});

        QJsonArray categoriesJson;
        QList<QStringList> categoryRows;
        for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
            categoriesJson.append(QJsonObject{{QStringLiteral("id"), it.value().first},
                                              {QStringLiteral("path"), it.key()},
                                              {QStringLiteral("spent"), Rounded(it.value().second.spent)},
                                              {QStringLiteral("planned"), Rounded(it.value().second.planned)}});
            categoryRows.append({it.key().isEmpty() ? QStringLiteral("(top level)") : it.key(),
                                 HoursText(it.value().second.spent), HoursText(it.value().second.planned)});
        }

        QJsonArray tasksJson;
        QList<QStringList> taskRows;
        const QList<int> touched = spentInPeriod.keys();
        // These hours are what the estimate is held against; the hours within the period are shown
        // beside them and take no part in that comparison.
        const QHash<int, DataManager::BookedHours> hours = plan.ComputeTaskHours(touched);
        for (int id : touched) {
            // An ID gets into spentInPeriod only after it was found in taskById, so the pointer is
            // not null here.
            const Task &t = *taskById.value(id);
            const double spent = hours.value(id).spent;
            // A task without a baseline has null as its original estimate, which a reader can tell
            // from an estimate of 0.
            tasksJson.append(QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("name"), t.name()},
                {QStringLiteral("estimate"), t.estimate()},
                {QStringLiteral("originalEstimate"), t.hasBaseline() ? QJsonValue(t.originalEstimate()) : QJsonValue()},
                {QStringLiteral("spent"), Rounded(spent)},
                {QStringLiteral("spentInPeriod"), Rounded(spentInPeriod.value(id))}});
            // The excess is taken from the rounded figures so that it fits the columns beside it:
            // 8.50 spent of 8.00 reads "over by 0.50".
            taskRows.append({QString::number(id), t.name(), HoursText(t.estimate()), HoursText(spent),
                             HoursText(spentInPeriod.value(id)),
                             // As shown: 8.00 spent of an 8.0 estimate is not over, whatever the last digits.
                             Rounded(spent) > Rounded(t.estimate())
                                 ? QStringLiteral("over by %1").arg(HoursText(Rounded(spent) - Rounded(t.estimate())))
                                 : QString()});
        }

        const QString text =
            QStringLiteral("%1 to %2\n\n").arg(CliFormat::Date(first), CliFormat::Date(last)) +
            CliFormat::Table({QStringLiteral("Day"), QString(), QStringLiteral("Spent"), QStringLiteral("Planned")},
                             dayRows) +
            QStringLiteral("\n\n") +
            CliFormat::Table({QStringLiteral("Category"), QStringLiteral("Spent"), QStringLiteral("Planned")},
                             categoryRows) +
            QStringLiteral("\n\n") +
            CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Task"), QStringLiteral("Estimate"),
                              QStringLiteral("Spent"), QStringLiteral("In period"), QString()},
                             taskRows);
        cx.output(QJsonObject{{QStringLiteral("from"), CliFormat::Date(first)},
                              {QStringLiteral("to"), CliFormat::Date(last)},
                              {QStringLiteral("days"), daysJson},
                              {QStringLiteral("categories"), categoriesJson},
                              {QStringLiteral("tasks"), tasksJson}},
                  text);
    }}};

} // namespace
