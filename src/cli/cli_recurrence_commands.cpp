// Recurrence patterns of tasks, under the plan file's attribute names.

#include "cli/cli_command.h"
#include "cli/cli_targets.h"

#include "foundation/date_value.h"
#include "model/plan_names.h"
#include "zenfind/support/zen_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <climits>
#include <functional>
#include <optional>

namespace {

// Selects how an attribute's value is parsed in ApplyAssignment and how it is written in
// RecurrenceJson. A new form needs a case in both switches.
enum class Form { Integer, Flag, Date, Time };

// One row of the table that drives the JSON, the text and NAME=VALUE alike. An attribute added to
// the table is shown and settable without further code.
struct Attribute
{
    // The attribute's name in the plan file, which is also the JSON key and the NAME a user types.
    const char *name;
    Form form;
    // Values pass as double because dates and times are doubles already; an int fits into a double
    // exactly, so casting back loses nothing.
    std::function<double(const Recurrence &)> get;
    std::function<void(Recurrence &, double)> set;
};

// GET and SET are method names pasted into two lambdas without captures, which is why this is a
// macro and not a function. The cast back to int in the setter undoes the widening done by the
// getter.
#define ZEN_INT_ATTR(NAME, GET, SET)                                                                                   \
    Attribute                                                                                                          \
    {                                                                                                                  \
        NAME, Form::Integer, [](const Recurrence &r) { return double(r.GET()); },                                      \
            [](Recurrence &r, double v) { r.SET(int(v)); }                                                             \
    }
// As above, but the weekday number is fixed inside each lambda, so seven rows share the one
// weekday()/setWeekday() pair. INDEX counts from Sunday as 0 to Saturday as 6.
#define ZEN_WEEKDAY_ATTR(NAME, INDEX)                                                                                  \
    Attribute                                                                                                          \
    {                                                                                                                  \
        NAME, Form::Flag, [](const Recurrence &r) { return double(r.weekday(INDEX)); },                                \
            [](Recurrence &r, double v) { r.setWeekday(INDEX, int(v)); }                                               \
    }

// Every RECURRENCE attribute but ID, in the file's order.
const QList<Attribute> &Attributes()
{
    // Built once, on the first call, and shared by reference afterwards. The order matters to
    // RecurrenceText, which prints in it; assignments are applied in the order of the command line
    // instead.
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

// Numbers and flags become JSON integers, while dates and times go through CliFormat. With exists
// false the values shown are those of a pattern that is not in the plan, so a reader has to look
// at "exists" before using them.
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

// Takes its values from RecurrenceJson instead of formatting them again, so text and JSON cannot
// disagree. Iterating over Attributes() and not over the JSON object keeps the file's order, since
// QJsonObject sorts by key.
QString RecurrenceText(const Recurrence &rec, bool exists)
{
    QString text = exists ? QStringLiteral("Task %1 recurs:\n").arg(rec.id())
                          : QStringLiteral("Task %1 does not recur; a new pattern would be:\n").arg(rec.id());
    const QJsonObject json = RecurrenceJson(rec, exists);
    for (const Attribute &a : Attributes()) {
        const QJsonValue v = json.value(QLatin1String(a.name));
        // A formatted value is printed as it stands; anything else is one of the integers or
        // flags. A weekday that is set therefore shows as "MONDAY=1", not as a word.
        text += QStringLiteral("  %1=%2\n")
                    .arg(QLatin1String(a.name), v.isString() ? v.toString() : QString::number(v.toInt()));
    }
    return text;
}

// Applies NAME=VALUE in the plan file's forms.
void ApplyAssignment(Recurrence &rec, const QString &assignment)
{
    // Only the first '=' separates, so a value may itself contain one: "A=b=c" gives the name "A"
    // and the value "b=c".
    const qsizetype eq = assignment.indexOf(u'=');
    // Covers both a missing '=' (-1) and an empty name (0), as in "=5".
    if (eq <= 0)
        throw CliUsageError(QStringLiteral("set-recurrence: \"%1\" is not NAME=VALUE").arg(assignment));
    const QString name = assignment.left(eq);
    const QString value = assignment.mid(eq + 1);
    // The ID ties the pattern to its task; it is not in Attributes(), so without this check the
    // user would be told that ID is unknown.
    if (name == PlanNames::Id.string())
        throw CliUsageError(QStringLiteral("set-recurrence: ID is the task's and cannot be set"));
    // The comparison is exact, including case: "monthday=5" finds no row and ends at the throw
    // below the loop. The first match returns, so that throw is reached only when no row has the
    // name.
    for (const Attribute &a : Attributes()) {
        if (name != QLatin1String(a.name))
            continue;
        switch (a.form) {
        case Form::Integer:
            a.set(rec, CliContext::ParseInt(value, name));
            break;
        case Form::Flag: {
            // Checked before the setter is called, so a value such as 2 never reaches the pattern.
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

// ---- the readable options of set-recurrence ----

const QStringList kWeekdayNames{QStringLiteral("sun"), QStringLiteral("mon"), QStringLiteral("tue"),
                                QStringLiteral("wed"), QStringLiteral("thu"), QStringLiteral("fri"),
                                QStringLiteral("sat")};

// Sunday first, as the pattern's weekday flags and WEEKDAYMONTH count.
int ParseWeekday(const QString &text, const QString &what)
{
    // Surrounding spaces and case do not matter, so "Mon, Wed" split at the comma still gives two
    // weekdays.
    const QString t = text.trimmed().toLower();
    // Accepts the short name or any beginning of the English day name from three letters on:
    // "thurs" begins "thursday" and gives 4, while "t" is refused because it could be two days.
    // QLocale counts Monday as 1 to Sunday as 7, so only index 0 has to be mapped. The C locale
    // keeps the accepted names the same whatever the user's language.
    for (qsizetype i = 0; i < kWeekdayNames.size(); ++i)
        if (t.size() >= 3 &&
            (t == kWeekdayNames[i] || QLocale::c().dayName(i == 0 ? 7 : int(i)).toLower().startsWith(t)))
            return int(i);
    throw CliUsageError(QStringLiteral("%1: \"%2\" is not a weekday (mon, tue, ... or monday, ...)").arg(what, text));
}

// "1st".."4th" give WEEKNOMONTH 0..3, "last" 4; nullopt for anything else.
std::optional<int> ParseOrdinal(const QString &text)
{
    // The position in the list is the stored value, so the order must not change: "3rd" gives 2
    // and "last" gives 4.
    static const QStringList ordinals{QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                      QStringLiteral("4th"), QStringLiteral("last")};
    const qsizetype i = ordinals.indexOf(text.trimmed().toLower());
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}

// --every N: the dialog's "Every", "Every other" .. "Every 12th", stored as N - 1.
int EveryIndex(CliContext &cx)
{
    // Without --every the last argument, 1, stands in and the index is 0, so giving a pattern
    // option again without --every sets the interval back to every single day, week or month.
    // "--every 3" gives 2.
    return cx.intValue(QStringLiteral("--every"), 1, 12, 1) - 1;
}

// Applies the readable options; gives the index of the first positional that is an attribute.
int ApplyReadableOptions(CliContext &cx, Recurrence &rec)
{
    // Positional 0 is the task ID, so attributes normally start at 1; only the two-word form of
    // --monthly moves this on.
    int firstAttribute = 1;
    // Counts the pattern options given. These combinations are checked before the first setter is
    // called; later errors may leave rec half changed, which does no harm as long as the caller
    // writes it to the plan only after this returns.
    const int patterns = int(cx.has(QStringLiteral("--daily"))) + int(cx.has(QStringLiteral("--weekly"))) +
                         int(cx.has(QStringLiteral("--monthly")));
    if (patterns > 1)
        throw CliUsageError(QStringLiteral("set-recurrence: give one of --daily, --weekly and --monthly"));
    if (cx.has(QStringLiteral("--every")) && patterns == 0)
        throw CliUsageError(QStringLiteral("set-recurrence: --every goes with --daily, --weekly or --monthly"));
    if (cx.has(QStringLiteral("--working-days")) && !cx.has(QStringLiteral("--daily")))
        throw CliUsageError(QStringLiteral("set-recurrence: --working-days goes with --daily"));
    // With none of the three options the pattern stays as it was, so --from, --until or --at alone
    // can adjust an existing one.
    if (cx.has(QStringLiteral("--daily"))) {
        // 0, 1 and 2 are the PATTERNPERIOD values for daily, weekly and monthly. Only the
        // attributes of the chosen pattern are set; those of the other two keep their values.
        rec.setPatternPeriod(0);
        rec.setEveryDayIndex(EveryIndex(cx));
        // Written in both cases, so a plain --daily clears a working-days setting left from
        // before.
        rec.setDayWorkday(cx.has(QStringLiteral("--working-days")) ? 1 : 0);
    } else if (cx.has(QStringLiteral("--weekly"))) {
        rec.setPatternPeriod(1);
        rec.setEveryWeekIndex(EveryIndex(cx));
        // Cleared first because the list replaces the old weekdays: a Monday and Wednesday pattern
        // given "--weekly fri" ends up with Friday alone.
        for (int d = 0; d < 7; ++d)
            rec.setWeekday(d, 0);
        // Empty pieces are skipped, so "mon,,fri" reads as two days. An unknown name throws from
        // ParseWeekday.
        for (const QString &day : cx.value(QStringLiteral("--weekly")).split(u',', Qt::SkipEmptyParts))
            rec.setWeekday(ParseWeekday(day, QStringLiteral("--weekly")), 1);
    } else if (cx.has(QStringLiteral("--monthly"))) {
        rec.setPatternPeriod(2);
        // Splits at hyphens as well as white space, so "2nd-tue" and a quoted "2nd tue" both give
        // two words.
        QStringList words = cx.value(QStringLiteral("--monthly"))
                                .split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts);
        // "--monthly 2nd tue": the weekday arrives as the next word on the command line.
        if (words.size() == 1 && ParseOrdinal(words[0]) && cx.positionalCount() > 1 &&
            !cx.positional(1, "weekday").contains(u'=')) {
            // Taken only when the option holds a lone ordinal and the next positional has no '='.
            // In "--monthly 2nd tue MONTHDAY=3" the positionals are the task ID, "tue" and the
            // assignment, so "tue" is used up here and the attributes start at 2.
            words.append(cx.positional(1, "weekday"));
            firstAttribute = 2;
        }
        // A single word has to be a number. An ordinal whose weekday is missing also arrives here
        // and is passed to ParseInt like any other word.
        if (words.size() == 1) {
            const int day = CliContext::ParseInt(words[0], QStringLiteral("--monthly"));
            if (day < 1 || day > 31)
                throw CliUsageError(QStringLiteral("--monthly: the day of the month is 1 to 31, not %1").arg(day));
            // The two monthly forms keep their interval in different attributes, EVERYDAYOFMONTH
            // here and EVERYWEEKDAYOFMONTH below; MONTHPATTERN tells which form applies.
            rec.setMonthPattern(0);
            rec.setMonthDay(day);
            rec.setEveryDayOfMonth(EveryIndex(cx));
        } else if (words.size() == 2 && ParseOrdinal(words[0])) {
            // "last fri" with "--every 2" stores WEEKNOMONTH 4, WEEKDAYMONTH 5 and
            // EVERYWEEKDAYOFMONTH 1.
            rec.setMonthPattern(1);
            rec.setWeekNoMonth(*ParseOrdinal(words[0]));
            rec.setWeekdayMonth(ParseWeekday(words[1], QStringLiteral("--monthly")));
            rec.setEveryWeekdayOfMonth(EveryIndex(cx));
        } else {
            throw CliUsageError(QStringLiteral("--monthly takes a day of the month (15) or an ordinal and a weekday "
                                               "(2nd tue, last fri), not \"%1\"")
                                    .arg(cx.value(QStringLiteral("--monthly"))));
        }
    }
    // From here on the options do not depend on the pattern chosen and may be given without one.
    if (cx.has(QStringLiteral("--from")))
        rec.setStartDate(cx.dateValue(QStringLiteral("--from")));
    if (cx.has(QStringLiteral("--until")) && cx.has(QStringLiteral("--count")))
        throw CliUsageError(QStringLiteral("set-recurrence: give --until or --count, not both"));
    // Each ending sets ENDTYPE along with its own value, because the date or the number counts
    // only under the matching type: 2 for a date, 1 for a number of occurrences, 0 for no end.
    if (cx.has(QStringLiteral("--until"))) {
        rec.setEndType(2);
        rec.setEndDate(cx.dateValue(QStringLiteral("--until")));
    } else if (cx.has(QStringLiteral("--count"))) {
        rec.setEndType(1);
        rec.setOccurrences(cx.intValue(QStringLiteral("--count"), 1, 999));
    } else if (cx.has(QStringLiteral("--forever"))) {
        rec.setEndType(0);
    }
    if (cx.has(QStringLiteral("--at"))) {
        // Read before the start changes, since the length is kept: a span from 09:00 to 10:30 with
        // "--at 14:00" becomes 14:00 to 15:30.
        const double length = rec.end() - rec.start();
        rec.setStart(cx.timeValue(QStringLiteral("--at")));
        rec.setEnd(rec.start() + length);
    }
    // Handled after --at, so the hours count from the new start and replace the length carried
    // over above.
    if (cx.has(QStringLiteral("--for"))) {
        const double hours = cx.hoursValue(QStringLiteral("--for"));
        // Times are fractions of a day, so hours are divided by 24. From 18:00 (0.75) six hours
        // reach exactly 1.0 and pass; seven are refused.
        if (rec.start() + hours / 24.0 > 1.0)
            throw CliUsageError(QStringLiteral("set-recurrence: --for %1 runs past the end of the day").arg(hours));
        rec.setEnd(rec.start() + hours / 24.0);
    }
    // The caller reads its NAME=VALUE arguments from this positional on, which is what keeps a
    // weekday word from being taken for an attribute.
    return firstAttribute;
}

// Shown as the command's details. It spells out the stored numbers, which differ from those of the
// readable options: EVERYDAYINDEX=2 means the same as "--daily --every 3". A change to the
// attribute table or to the options has to be carried over here by hand.
const QString kSetRecurrenceDetails =
    QStringLiteral("Readable options set the pattern; NAME=VALUE attributes after them win:\n"
                   "  --daily [--every N | --working-days]  every day, every Nth day, or every working day\n"
                   "  --weekly mon,wed,fri [--every N]      on those weekdays of every (Nth) week\n"
                   "  --monthly DAY | --monthly 2nd tue     on a day of the month, or the 1st..4th or last weekday\n"
                   "  --from D   the first day      --until D | --count N | --forever   where the pattern ends\n"
                   "  --at HH:MM --for H            the time of day it is planned at, and for how long\n"
                   "\n"
                   "Attributes (the plan file's names; days YYYY-MM-DD, times HH:MM, flags 0|1):\n"
                   "  PATTERNPERIOD        0 daily, 1 weekly, 2 monthly\n"
                   "  EVERYDAYINDEX        daily: 0 every day, 1 every other day, N every (N+1)th day\n"
                   "  DAYWORKDAY           daily: 0 any day, 1 working days only, 2 days off only\n"
                   "  EVERYWEEKINDEX       weekly: 0 every week, 1 every other week, N every (N+1)th week\n"
                   "  SUNDAY..SATURDAY     weekly: 1 on that weekday\n"
                   "  MONTHPATTERN         monthly: 0 on the day MONTHDAY, 1 on a weekday of the month\n"
                   "  MONTHDAY             monthly: the day of the month (a month without it is skipped)\n"
                   "  EVERYDAYOFMONTH      monthly by day: 0 every month, 1 every other month, N every (N+1)th\n"
                   "  EVERYWEEKDAYOFMONTH  monthly by weekday: the same interval\n"
                   "  WEEKNOMONTH          monthly by weekday: 0 first, 1 second, 2 third, 3 fourth, 4 last\n"
                   "  WEEKDAYMONTH         monthly by weekday: 0 Sunday .. 6 Saturday\n"
                   "  STARTDATE            the first day of the pattern (weeks and months count from it)\n"
                   "  ENDTYPE              0 no end, 1 after OCCURRENCESNUMBER occurrences, 2 on ENDDATE\n"
                   "  ENDDATE              the last day, with ENDTYPE 2\n"
                   "  OCCURRENCESNUMBER    how many occurrences, with ENDTYPE 1\n"
                   "  STARTTIME, ENDTIME   the time of day an occurrence is planned (a new start keeps the length)\n"
                   "  FIXEDTIME            1: the planned entry keeps its time\n");

// A task without a pattern does not recur (the defaults of a new one are not its days): asking
// for its days is a failure naming the task, not an empty answer.
Recurrence RequireRecurrence(DataManager &plan, int taskId)
{
    // Comes first so that an unknown task is reported as such, and not as a task that does not
    // recur.
    CliTargets::RequireTask(plan, taskId);
    Recurrence rec;
    if (!plan.GetRecurrence(taskId, rec))
        throw ZenError(ZenCode::Pointer, QStringLiteral("Task %1 does not recur.").arg(taskId));
    return rec;
}

// Asking for a task without a pattern is no error here, unlike in the commands that go through
// RequireRecurrence: the answer carries exists false and the values of a new pattern.
const CliRegistrar registerRecurrence{
    CliCommand{.name = QStringLiteral("recurrence"),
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

// Declared ChangesPlan, so the session holds the lock from before the read until after the save,
// except on --dry-run. Positional 0 is the task; after it any number of assignments may follow.
const CliRegistrar registerSetRecurrence{CliCommand{
    .name = QStringLiteral("set-recurrence"),
    .synopsis = QStringLiteral("set-recurrence PLAN TASK [--daily [--every N | --working-days] | --weekly DAYS "
                               "[--every N] | --monthly DAY|\"2nd tue\" [--every N]] [--from D] [--until D | --count N "
                               "| --forever] [--at HH:MM] [--for H] [NAME=VALUE ...] [--set-deadline]"),
    .summary = QStringLiteral(
        "Change a task's recurrence pattern attribute by attribute (creating it when the task has none)."),
    .plan = CliCommand::ChangesPlan,
    .positionals = 1,
    .maxPositionals = -1,
    .options = {CliOption{QStringLiteral("--set-deadline"), false, QString()},
                CliOption{QStringLiteral("--daily"), false, QString(), QStringLiteral("recur every day")},
                CliOption{QStringLiteral("--weekly"), true, QStringLiteral("mon,wed,..."),
                          QStringLiteral("recur weekly on these weekdays")},
                CliOption{QStringLiteral("--monthly"), true, QStringLiteral("DAY|\"2nd tue\""),
                          QStringLiteral("recur monthly on a day, or on the 1st..4th or last weekday")},
                CliOption{QStringLiteral("--every"), true, QStringLiteral("N"),
                          QStringLiteral("every Nth day, week or month (1-12; 2: every other)")},
                CliOption{QStringLiteral("--working-days"), false, QString(),
                          QStringLiteral("daily on working days only")},
                CliOption{QStringLiteral("--from"), true, QStringLiteral("D"), QStringLiteral("the first day")},
                CliOption{QStringLiteral("--until"), true, QStringLiteral("D"), QStringLiteral("the last day")},
                CliOption{QStringLiteral("--count"), true, QStringLiteral("N"),
                          QStringLiteral("end after N occurrences")},
                CliOption{QStringLiteral("--forever"), false, QString(), QStringLiteral("no end")},
                CliOption{QStringLiteral("--at"), true, QStringLiteral("HH:MM"),
                          QStringLiteral("the time of day an occurrence is planned at")},
                CliOption{QStringLiteral("--for"), true, QStringLiteral("H"),
                          QStringLiteral("how many hours it is planned for")}},
    .run =
        [](CliContext &cx) {
            DataManager &plan = cx.plan();
            const int taskId = cx.positionalInt(0, "task ID");
            // Works on a local pattern, filled with the stored one if there is one. Nothing is
            // written to the plan until WriteRecurrence, so an error in any argument leaves the
            // stored pattern alone.
            Recurrence rec;
            const bool existed = plan.GetRecurrence(taskId, rec);
            // Must run before the assignments for two reasons: it says where they start, and
            // NAME=VALUE is meant to win over the readable options. "--weekly mon TUESDAY=1"
            // therefore gives Monday and Tuesday.
            const int firstAttribute = ApplyReadableOptions(cx, rec);
            bool patternGiven = cx.has(QStringLiteral("--daily")) || cx.has(QStringLiteral("--weekly")) ||
                                cx.has(QStringLiteral("--monthly"));
            for (int i = firstAttribute; i < cx.positionalCount(); ++i) {
                const QString assignment = cx.positional(i, "attribute");
                // Setting PATTERNPERIOD by hand counts as choosing a pattern, even to 0. This test
                // ignores case and spaces, but ApplyAssignment does not, so a differently written
                // name still ends in its error.
                patternGiven = patternGiven ||
                               assignment.section(u'=', 0, 0).trimmed().toUpper() == QLatin1String("PATTERNPERIOD");
                ApplyAssignment(rec, assignment);
            }
            // The defaults of a new pattern are every day: a task does not start recurring by them
            // unless that is asked for.
            if (!existed && !patternGiven) {
                // An unknown task should be named as the fault before the user is told to choose a
                // pattern for it.
                CliTargets::RequireTask(plan, taskId);
                throw CliUsageError(QStringLiteral("set-recurrence: task %1 does not recur yet; say how with --daily, "
                                                   "--weekly or --monthly (or PATTERNPERIOD=...)")
                                        .arg(taskId));
            }
            // Checked after both options and attributes, because either may have set the dates or
            // the type. Under other end types the end date is not in force and may lie anywhere;
            // an end on the first day itself is accepted.
            if (rec.endType() == 2 && rec.endDate() < rec.startDate())
                throw CliUsageError(QStringLiteral("set-recurrence: the last day %1 is before the first day %2")
                                        .arg(CliFormat::Date(rec.endDate()), CliFormat::Date(rec.startDate())));
            plan.WriteRecurrence(rec, cx.has(QStringLiteral("--set-deadline")));
            // Read back so that the output shows the pattern as the plan now holds it, not as it
            // was handed over.
            plan.GetRecurrence(taskId, rec);
            cx.output(RecurrenceJson(rec, true), RecurrenceText(rec, true));
        },
    .details = kSetRecurrenceDetails}};

const CliRegistrar registerDeleteRecurrence{
    CliCommand{.name = QStringLiteral("delete-recurrence"),
               .synopsis = QStringLiteral("delete-recurrence PLAN TASK"),
               .summary = QStringLiteral("Stop a task from recurring."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .options = {},
               .run = [](CliContext &cx) {
                   const int taskId = cx.positionalInt(0, "task ID");
                   // Separates an unknown task from one without a pattern, which DeleteRecurrence
                   // reports below by returning false. Both end as errors, so deleting twice fails
                   // the second time.
                   CliTargets::RequireTask(cx.plan(), taskId);
                   if (!cx.plan().DeleteRecurrence(taskId))
                       throw ZenError(ZenCode::Pointer, QStringLiteral("Task %1 does not recur.").arg(taskId));
                   cx.output(QJsonObject{{QStringLiteral("deleted"), true}},
                             QStringLiteral("Task %1 no longer recurs").arg(taskId));
               }}};

// Reads the plan without changing it; each day of the range is tested on its own, so the time
// taken grows with the length of the range.
const CliRegistrar registerOccurrences{CliCommand{
    .name = QStringLiteral("occurrences"),
    .synopsis = QStringLiteral("occurrences PLAN TASK --from D --to D"),
    .summary = QStringLiteral("The days in a range on which a recurring task occurs."),
    .plan = CliCommand::ReadsPlan,
    .positionals = 1,
    .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D")}},
    .run = [](CliContext &cx) {
        // Neither end has a default, so both must be given before any date is read.
        if (!cx.has(QStringLiteral("--from")) || !cx.has(QStringLiteral("--to")))
            throw CliUsageError(QStringLiteral("occurrences: --from and --to are required"));
        DataManager &plan = cx.plan();
        const int taskId = cx.positionalInt(0, "task ID");
        const double from = cx.dateValue(QStringLiteral("--from"));
        const double to = cx.dateValue(QStringLiteral("--to"));
        // Equal dates are allowed and test that single day.
        if (to < from)
            throw CliUsageError(QStringLiteral("occurrences: --to is before --from"));
        const Recurrence rec = RequireRecurrence(plan, taskId);
        QJsonArray json;
        QStringList lines;
        // Dates are doubles counting days, so adding 1.0 moves to the next day. Both ends are
        // included: from the 1st to the 3rd tests three days.
        for (double day = from; day <= to; day += 1.0) {
            if (plan.OccursOn(rec, day)) {
                json.append(CliFormat::Date(day));
                lines.append(CliFormat::Date(day));
            }
        }
        // With no match the JSON is an empty array and still a success; only the text says so in
        // words.
        cx.output(
            json,
            lines.isEmpty()
                ? QStringLiteral("No occurrence between %1 and %2").arg(CliFormat::Date(from), CliFormat::Date(to))
                : lines.join(u'\n') + u'\n');
    }}};

// Finding no day is a normal answer here, while a task without any pattern fails in
// RequireRecurrence.
const CliRegistrar registerNextOccurrence{
    CliCommand{.name = QStringLiteral("next-occurrence"),
               .synopsis = QStringLiteral("next-occurrence PLAN TASK [--from D]"),
               .summary = QStringLiteral(
                   "The first day from a date (today by default) within 1000 days on which a recurring task occurs."),
               .plan = CliCommand::ReadsPlan,
               .positionals = 1,
               .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D")}},
               .run = [](CliContext &cx) {
                   DataManager &plan = cx.plan();
                   const int taskId = cx.positionalInt(0, "task ID");
                   const double from = cx.dateValue(QStringLiteral("--from"), 0.0);
                   const Recurrence rec = RequireRecurrence(plan, taskId);
                   // 0.0 stands for no occurrence found and must not be formatted as a date; it
                   // becomes null in the JSON and "none" in the text.
                   const double next = plan.NextOccurrence(rec, from);
                   cx.output(QJsonObject{{QStringLiteral("next"), next == 0.0 ? QJsonValue(QJsonValue::Null)
                                                                              : QJsonValue(CliFormat::Date(next))}},
                             next == 0.0 ? QStringLiteral("none") : CliFormat::Date(next));
               }}};

} // namespace
