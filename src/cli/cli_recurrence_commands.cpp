// Recurrence patterns of tasks, under the plan file's attribute names.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "foundation/date_value.h"
#include "model/plan_names.h"
#include "zenfind/support/zen_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <climits>
#include <functional>

namespace {

enum class Form { Integer, Flag, Date, Time };

struct Attribute
{
    const char *name;
    Form form;
    std::function<double(const Recurrence &)> get;
    std::function<void(Recurrence &, double)> set;
};

#define ZEN_INT_ATTR(NAME, GET, SET) \
    Attribute{NAME, Form::Integer, [](const Recurrence &r) { return double(r.GET()); }, [](Recurrence &r, double v) { r.SET(int(v)); }}
#define ZEN_WEEKDAY_ATTR(NAME, INDEX) \
    Attribute{NAME, Form::Flag, [](const Recurrence &r) { return double(r.weekday(INDEX)); }, [](Recurrence &r, double v) { r.setWeekday(INDEX, int(v)); }}

// Every RECURRENCE attribute but ID, in the file's order.
const QList<Attribute> &Attributes()
{
    static const QList<Attribute> list = {
        ZEN_INT_ATTR(PlanNames::PatternPeriod, patternPeriod, setPatternPeriod),
        ZEN_INT_ATTR(PlanNames::EveryDayIndex, everyDayIndex, setEveryDayIndex),
        ZEN_INT_ATTR(PlanNames::DayWorkday, dayWorkday, setDayWorkday),
        ZEN_INT_ATTR(PlanNames::EveryWeekIndex, everyWeekIndex, setEveryWeekIndex),
        ZEN_WEEKDAY_ATTR(PlanNames::Sunday, 0),
        ZEN_WEEKDAY_ATTR(PlanNames::Monday, 1),
        ZEN_WEEKDAY_ATTR(PlanNames::Tuesday, 2),
        ZEN_WEEKDAY_ATTR(PlanNames::Wednesday, 3),
        ZEN_WEEKDAY_ATTR(PlanNames::Thursday, 4),
        ZEN_WEEKDAY_ATTR(PlanNames::Friday, 5),
        ZEN_WEEKDAY_ATTR(PlanNames::Saturday, 6),
        ZEN_INT_ATTR(PlanNames::MonthPattern, monthPattern, setMonthPattern),
        ZEN_INT_ATTR(PlanNames::MonthDay, monthDay, setMonthDay),
        ZEN_INT_ATTR(PlanNames::EveryDayOfMonth, everyDayOfMonth, setEveryDayOfMonth),
        ZEN_INT_ATTR(PlanNames::EveryWeekdayOfMonth, everyWeekdayOfMonth, setEveryWeekdayOfMonth),
        ZEN_INT_ATTR(PlanNames::WeekNoMonth, weekNoMonth, setWeekNoMonth),
        ZEN_INT_ATTR(PlanNames::WeekdayMonth, weekdayMonth, setWeekdayMonth),
        Attribute{PlanNames::StartDate, Form::Date, [](const Recurrence &r) { return r.startDate(); },
                  [](Recurrence &r, double v) { r.setStartDate(v); }},
        Attribute{PlanNames::EndDate, Form::Date, [](const Recurrence &r) { return r.endDate(); },
                  [](Recurrence &r, double v) { r.setEndDate(v); }},
        ZEN_INT_ATTR(PlanNames::EndType, endType, setEndType),
        ZEN_INT_ATTR(PlanNames::OccurrencesNumber, occurrences, setOccurrences),
        // A new start moves the planned span, as in the recurrence dialog; the end then sets it.
        Attribute{PlanNames::StartTime, Form::Time, [](const Recurrence &r) { return r.start(); },
                  [](Recurrence &r, double v) { r.setStart(v); }},
        Attribute{PlanNames::EndTime, Form::Time, [](const Recurrence &r) { return r.end(); },
                  [](Recurrence &r, double v) { r.setEnd(v); }},
        Attribute{PlanNames::FixedTime, Form::Flag, [](const Recurrence &r) { return double(r.fixedTime()); },
                  [](Recurrence &r, double v) { r.setFixedTime(int(v)); }},
    };
    return list;
}

#undef ZEN_INT_ATTR
#undef ZEN_WEEKDAY_ATTR

QJsonObject RecurrenceJson(const Recurrence &rec, bool exists)
{
    QJsonObject json{{QStringLiteral("exists"), exists}, {PlanNames::Id.string(), rec.id()}};
    for (const Attribute &a : Attributes()) {
        const double v = a.get(rec);
        switch (a.form) {
        case Form::Integer:
        case Form::Flag:
            json.insert(QLatin1String(a.name), int(v));
            break;
        case Form::Date:
            json.insert(QLatin1String(a.name), CliFormat::Date(v));
            break;
        case Form::Time:
            json.insert(QLatin1String(a.name), CliFormat::Time(v));
            break;
        }
    }
    return json;
}

QString RecurrenceText(const Recurrence &rec, bool exists)
{
    QString text = exists ? QStringLiteral("Task %1 recurs:\n").arg(rec.id())
                          : QStringLiteral("Task %1 does not recur; a new pattern would be:\n").arg(rec.id());
    const QJsonObject json = RecurrenceJson(rec, exists);
    for (const Attribute &a : Attributes()) {
        const QJsonValue v = json.value(QLatin1String(a.name));
        text += QStringLiteral("  %1=%2\n").arg(QLatin1String(a.name), v.isString() ? v.toString() : QString::number(v.toInt()));
    }
    return text;
}

// Applies NAME=VALUE in the plan file's forms.
void ApplyAssignment(Recurrence &rec, const QString &assignment)
{
    const qsizetype eq = assignment.indexOf(u'=');
    if (eq <= 0)
        throw CliUsageError(QStringLiteral("set-recurrence: \"%1\" is not NAME=VALUE").arg(assignment));
    const QString name = assignment.left(eq);
    const QString value = assignment.mid(eq + 1);
    if (name == PlanNames::Id.string())
        throw CliUsageError(QStringLiteral("set-recurrence: ID is the task's and cannot be set"));
    for (const Attribute &a : Attributes()) {
        if (name != QLatin1String(a.name))
            continue;
        switch (a.form) {
        case Form::Integer:
            a.set(rec, CliContext::ParseInt(value, name));
            break;
        case Form::Flag: {
            const int v = CliContext::ParseInt(value, name);
            if (v != 0 && v != 1)
                throw CliUsageError(QStringLiteral("%1: a flag is 0 or 1, not \"%2\"").arg(name, value));
            a.set(rec, v);
            break;
        }
        case Form::Date:
            a.set(rec, CliContext::ParseDateArg(value, name));
            break;
        case Form::Time:
            a.set(rec, CliContext::ParseTimeArg(value, name));
            break;
        }
        return;
    }
    throw CliUsageError(QStringLiteral("set-recurrence: unknown attribute \"%1\"").arg(name));
}

const CliRegistrar registerRecurrence{CliCommand{
    .name = QStringLiteral("recurrence"),
    .synopsis = QStringLiteral("recurrence PLAN TASK"),
    .summary = QStringLiteral("Show a task's recurrence pattern (or the defaults a new one would have)."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        const int taskId = cx.positionalInt(0, "task ID");
        Recurrence rec;
        const bool exists = cx.plan().GetRecurrence(taskId, rec);
        cx.output(RecurrenceJson(rec, exists), RecurrenceText(rec, exists));
    }}};

const CliRegistrar registerSetRecurrence{CliCommand{
    .name = QStringLiteral("set-recurrence"),
    .synopsis = QStringLiteral("set-recurrence PLAN TASK [NAME=VALUE ...] [--set-deadline]"),
    .summary = QStringLiteral("Change a task's recurrence pattern attribute by attribute (creating it when the task has none)."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .maxPositionals = -1,
    .options = {CliOption{QStringLiteral("--set-deadline"), false, QString()}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const int taskId = cx.positionalInt(0, "task ID");
        Recurrence rec;
        plan.GetRecurrence(taskId, rec);
        for (int i = 1; i < cx.positionalCount(); ++i)
            ApplyAssignment(rec, cx.positional(i, "attribute"));
        plan.WriteRecurrence(rec, cx.has(QStringLiteral("--set-deadline")));
        plan.GetRecurrence(taskId, rec);
        cx.output(RecurrenceJson(rec, true), RecurrenceText(rec, true));
    }}};

const CliRegistrar registerDeleteRecurrence{CliCommand{
    .name = QStringLiteral("delete-recurrence"),
    .synopsis = QStringLiteral("delete-recurrence PLAN TASK"),
    .summary = QStringLiteral("Stop a task from recurring."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .options = {},
    .run = [](CliContext &cx) {
        const int taskId = cx.positionalInt(0, "task ID");
        CliTargets::RequireTask(cx.plan(), taskId);
        if (!cx.plan().DeleteRecurrence(taskId))
            throw ZenError(ZenCode::Pointer, QStringLiteral("Task %1 does not recur.").arg(taskId));
        cx.output(QJsonObject{{QStringLiteral("deleted"), true}}, QStringLiteral("Task %1 no longer recurs").arg(taskId));
    }}};

const CliRegistrar registerOccurrences{CliCommand{
    .name = QStringLiteral("occurrences"),
    .synopsis = QStringLiteral("occurrences PLAN TASK --from D --to D"),
    .summary = QStringLiteral("The days in a range on which a recurring task occurs."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D")}},
    .run = [](CliContext &cx) {
        if (!cx.has(QStringLiteral("--from")) || !cx.has(QStringLiteral("--to")))
            throw CliUsageError(QStringLiteral("occurrences: --from and --to are required"));
        DataManager &plan = cx.plan();
        const int taskId = cx.positionalInt(0, "task ID");
        const double from = cx.dateValue(QStringLiteral("--from"));
        const double to = cx.dateValue(QStringLiteral("--to"));
        Recurrence rec;
        QJsonArray json;
        QStringList lines;
        // A task without a pattern does not recur (the defaults of a new one are not its days).
        if (plan.GetRecurrence(taskId, rec)) {
            for (double day = from; day <= to; day += 1.0) {
                if (plan.OccursOn(rec, day)) {
                    json.append(CliFormat::Date(day));
                    lines.append(CliFormat::Date(day));
                }
            }
        }
        cx.output(json, lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
    }}};

const CliRegistrar registerNextOccurrence{CliCommand{
    .name = QStringLiteral("next-occurrence"),
    .synopsis = QStringLiteral("next-occurrence PLAN TASK [--from D]"),
    .summary = QStringLiteral("The first day from a date (today by default) within 1000 days on which a recurring task occurs."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        const int taskId = cx.positionalInt(0, "task ID");
        const double from = cx.dateValue(QStringLiteral("--from"), 0.0);
        Recurrence rec;
        double next = 0.0;
        if (plan.GetRecurrence(taskId, rec))
            next = plan.NextOccurrence(rec, from);
        cx.output(QJsonObject{{QStringLiteral("next"), next == 0.0 ? QJsonValue(QJsonValue::Null) : QJsonValue(CliFormat::Date(next))}},
                  next == 0.0 ? QStringLiteral("none") : CliFormat::Date(next));
    }}};

} // namespace
