/*
 * Turns the words typed for option values into numbers and dates, and supplies the texts that
 * explain those values to a person. The name lists reach both the parser and the help text through
 * EnumNames, so a name added to a list is accepted and shown at once. Input that is not understood
 * is reported by the return value (a null pointer, no value or an empty string) and not by an
 * exception, so the caller decides whether it is an error. The help tables are only descriptions:
 * they are looked up by the option's full spelling with its dashes, and set no value themselves.
 */
#include "cli/cli_values.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"

#include <QHash>

namespace CliValues {

namespace {

// In this list and the next three the position of a name is the number ParseEnum returns for it:
// "high" is 0 and "low" is 2. Reordering or inserting a name therefore changes what the typed word
// means.
const QStringList kPriorities{QStringLiteral("high"), QStringLiteral("normal"), QStringLiteral("low")};
const QStringList kStatuses{QStringLiteral("new"), QStringLiteral("in-progress"), QStringLiteral("completed")};
// The same word can have another number here than in kStatuses: "new" is 2 as a filter but 0 as a
// status.
const QStringList kFilters{QStringLiteral("all"), QStringLiteral("future"), QStringLiteral("new"),
                           QStringLiteral("in-progress"), QStringLiteral("completed")};
const QStringList kDateFilters{QStringLiteral("all"),       QStringLiteral("today"),
                               QStringLiteral("this-week"), QStringLiteral("next-7-days"),
                               QStringLiteral("overdue"),   QStringLiteral("today-and-overdue")};

// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday to 7 for Sunday: index
// plus 1 is Qt's day number.
const QStringList kWeekdays{QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                            QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                            QStringLiteral("sunday")};

} // namespace

// The result points to one of the lists above, which the caller must not delete. Null means that
// the option has no named values.
const QStringList *EnumNames(const QString &option)
{
    if (option == QLatin1String("--priority"))
        return &kPriorities;
    if (option == QLatin1String("--status"))
        return &kStatuses;
    if (option == QLatin1String("--filter"))
        return &kFilters;
    if (option == QLatin1String("--date-filter"))
        return &kDateFilters;
    return nullptr;
}

// Takes a value by number or by name. A number is returned as typed, even where no name has that
// position or the option has no names, so its range is still to be checked by the caller.
std::optional<int> ParseEnum(const QString &option, const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (ok)
        return number;
    const QStringList *names = EnumNames(option);
    if (!names)
        return std::nullopt;
    // The lists are in lower case, so lowering the text makes the case typed irrelevant. The whole
    // name must match: "In-Progress" gives 1 for --status and 3 for --filter, while "prog" gives
    // no value.
    const qsizetype index = names->indexOf(text.trimmed().toLower());
    if (index < 0)
        return std::nullopt;
    return int(index);
}

// Builds the list of numbers and names, for --priority "0 high, 1 normal, 2 low"; empty for an
// option without names.
QString EnumHelp(const QString &option)
{
    const QStringList *names = EnumNames(option);
    if (!names)
        return QString();
    QStringList parts;
    for (qsizetype i = 0; i < names->size(); ++i)
        parts.append(QStringLiteral("%1 %2").arg(i).arg(names->at(i)));
    return parts.join(QStringLiteral(", "));
}

// Reads only days given relative to today. No value means that the text has none of these forms,
// which is also the answer for a written date such as "2031-05-04".
std::optional<double> ParseRelativeDate(const QString &input)
{
    const QString text = input.trimmed().toLower();
    // Read once, so that the weekday distance below is counted from the same day it is added to,
    // even if midnight passes meanwhile.
    const QDate today = Clock::today();
    auto result = [](const QDate &d) { return std::optional<double>(DateValue::fromQDate(d).value()); };
    if (text == QLatin1String("today"))
        return result(today);
    if (text == QLatin1String("tomorrow"))
        return result(today.addDays(1));
    if (text == QLatin1String("yesterday"))
        return result(today.addDays(-1));
    // A sign alone is too short for this branch and for the weekday search, and so ends without a
    // value.
    if (text.size() >= 2 && (text.front() == u'+' || text.front() == u'-')) {
        bool ok = false;
        const int days = text.mid(1).toInt(&ok);
        // toInt() accepts a sign of its own, so without this test "+-3" would be read as three
        // days back. A count too large for an int leaves ok false and is refused as well.
        if (ok && !text.mid(1).startsWith(u'+') && !text.mid(1).startsWith(u'-'))
            return result(today.addDays(text.front() == u'+' ? days : -days));
        return std::nullopt;
    }
    // A weekday by its name or its first three letters: the next such day, today left out, so
    // that "friday" said on a Friday means a week ahead.
    if (text.size() >= 3) {
        // Any beginning of three letters or more will do, such as "thur". No two weekdays share
        // their first three letters, so at most one can match.
        for (qsizetype i = 0; i < kWeekdays.size(); ++i) {
            if (kWeekdays.at(i).startsWith(text)) {
                // The distance always ends up between 1 and 7. On a Wednesday (3) "friday" gives 5
                // - 3 = 2 days, and "monday" gives 1 - 3 = -2, which becomes 5.
                int ahead = int(i + 1) - today.dayOfWeek();
                if (ahead <= 0)
                    ahead += 7;
                return result(today.addDays(ahead));
            }
        }
    }
    return std::nullopt;
}

// Gives the wording for options whose meaning does not depend on the command; an option not in the
// table gives an empty string.
QString CommonMeaning(const QString &option)
{
    static const QHash<QString, QString> meanings{
        {QStringLiteral("--name"), QStringLiteral("the name")},
        {QStringLiteral("--description"), QStringLiteral("the description text")},
        {QStringLiteral("--deadline"), QStringLiteral("the deadline day")},
        {QStringLiteral("--parent"), QStringLiteral("the parent category's ID (0: the top level)")},
        {QStringLiteral("--category"), QStringLiteral("the category's ID (0: the top level)")},
        {QStringLiteral("--estimate"), QStringLiteral("the estimated hours (the plan keeps one decimal)")},
        {QStringLiteral("--priority"), QStringLiteral("the priority")},
        {QStringLiteral("--status"), QStringLiteral("the task's status")},
        {QStringLiteral("--filter"), QStringLiteral("which tasks by status, as the task list's status filter")},
        {QStringLiteral("--date-filter"), QStringLiteral("which tasks by deadline, as the task list's date filter")},
        {QStringLiteral("--direct"), QStringLiteral("only the category's own tasks, not those of its subcategories")},
        {QStringLiteral("--no-low"), QStringLiteral("leave out tasks of low priority")},
        {QStringLiteral("--complete-category"),
         QStringLiteral("complete the category too when this leaves it without open tasks")},
        {QStringLiteral("--task"), QStringLiteral("the task's ID")},
        {QStringLiteral("--tasks"), QStringLiteral("task IDs, separated by commas")},
        {QStringLiteral("--start"), QStringLiteral("the start")},
        {QStringLiteral("--end"), QStringLiteral("the end time (not before the start)")},
        {QStringLiteral("--fixed"), QStringLiteral("the entry keeps its time when others are fitted around it")},
        {QStringLiteral("--daily"), QStringLiteral("the entry recurs every day")},
        {QStringLiteral("--completed"), QStringLiteral("completed")},
        {QStringLiteral("--reference"), QStringLiteral("the plan entry after which to place")},
        {QStringLiteral("--hours"), QStringLiteral("hours")},
        {QStringLiteral("--min"), QStringLiteral("the fewest hours per task")},
        {QStringLiteral("--max"), QStringLiteral("the most hours per task")},
        {QStringLiteral("--to"), QStringLiteral("where to: a category's ID (0: the top level) or a day")},
        {QStringLiteral("--from"), QStringLiteral("the first day")},
        {QStringLiteral("--until"), QStringLiteral("the last day")},
        {QStringLiteral("--current"), QStringLiteral("the plan entry to search on from")},
        {QStringLiteral("--up"), QStringLiteral("search backwards")},
        {QStringLiteral("--match-case"), QStringLiteral("upper and lower case must match")},
        {QStringLiteral("--whole-word"), QStringLiteral("match whole words only")},
        {QStringLiteral("--regex"), QStringLiteral("the criteria are a regular expression")},
        {QStringLiteral("--sort"), QStringLiteral("the task list's sort column")},
        {QStringLiteral("--descending"), QStringLiteral("sort descending")},
        {QStringLiteral("--text-file"), QStringLiteral("a file holding copied text")},
        {QStringLiteral("--with-entries"), QStringLiteral("with the plan entries")},
        {QStringLiteral("--set-deadline"), QStringLiteral("also move the task's deadline to its next occurrence")},
        {QStringLiteral("--script"), QStringLiteral("the conversion script")},
        {QStringLiteral("--period"), QStringLiteral("the report period")},
        {QStringLiteral("--color"), QStringLiteral("the colour as six hexadecimal digits")},
        {QStringLiteral("--author"), QStringLiteral("the author")},
        {QStringLiteral("--manager"), QStringLiteral("the manager")},
        {QStringLiteral("--company"), QStringLiteral("the company")},
        {QStringLiteral("--title"), QStringLiteral("the title")},
        {QStringLiteral("--address"), QStringLiteral("the address")},
        {QStringLiteral("--strict"), QStringLiteral("also list the values the program would read as something else")},
        {QStringLiteral("--transparent"), QStringLiteral("the script gets /TransparentCategories set")},
        {QStringLiteral("--time-limit"),
         QStringLiteral("stop the script or report after this many seconds (0, the default: no limit)")},
    };
    return meanings.value(option);
}

// Describes the value that applies when an option is left out. What a particular command has of
// its own is looked up first, then the common table. The texts must be kept in step by hand with
// the defaults the commands really use.
QString DefaultText(const QString &command, const QString &option)
{
    static const QHash<QString, QString> common{
        {QStringLiteral("--category"), QStringLiteral("0, the top level")},
        {QStringLiteral("--parent"), QStringLiteral("0, the top level")},
        {QStringLiteral("--filter"), QStringLiteral("all")},
        {QStringLiteral("--date-filter"), QStringLiteral("all")},
        {QStringLiteral("--sort"), QStringLiteral("the plan's order")},
        {QStringLiteral("--min"), QStringLiteral("0")},
        {QStringLiteral("--max"), QStringLiteral("24")},
        {QStringLiteral("--every"), QStringLiteral("1, every time")},
    };
    if (command == QLatin1String("add-task")) {
        static const QHash<QString, QString> addTask{
            {QStringLiteral("--priority"), QStringLiteral("normal")},
            {QStringLiteral("--status"), QStringLiteral("new")},
            {QStringLiteral("--estimate"), QStringLiteral("0")},
            {QStringLiteral("--deadline"), QStringLiteral("today plus the \"DeadlinePeriod\" setting's days")},
        };
        // Without this test an option missing from the table, such as --category, would return an
        // empty text here and never reach the common one.
        if (addTask.contains(option))
            return addTask.value(option);
    }
    // Both ends count, so the two defaults together span seven days: from the 2nd, the last day is
    // the 8th.
    if (command == QLatin1String("summary") && (option == QLatin1String("--from") || option == QLatin1String("--to")))
        return option == QLatin1String("--from") ? QStringLiteral("the first day of this week")
                                                 : QStringLiteral("six days after --from");
    if (command == QLatin1String("suggest-start") && option == QLatin1String("--hours"))
        return QStringLiteral("0");
    return common.value(option);
}

// Explains the placeholders used for values. The text for D repeats the forms ParseRelativeDate
// accepts, beside the written date, so a change there has to be made here too. The reference stays
// valid for the rest of the run.
const QList<ValueForm> &ValueForms()
{
    static const QList<ValueForm> forms{
        {QStringLiteral("D"), QStringLiteral("a day: YYYY-MM-DD, today, tomorrow, yesterday, a weekday (monday or mon: "
                                             "the next such day, today left out), +N or -N days from today")},
        {QStringLiteral("HH:MM"), QStringLiteral("a time of day (24-hour), or now")},
        {QStringLiteral("H"), QStringLiteral("hours as a decimal number, such as 1.5")},
    };
    return forms;
}

} // namespace CliValues
