#pragma once

#include <QString>

#include <cstddef>

// One element or attribute name of the plan file, spelled once and usable in the two forms the
// code needs. The C text is the string literal itself, so the walks over every entry or task of a
// large plan keep what the compiler makes of a literal: strcmp against a short name and the
// first-letter checks of plan_scan.h become inline byte comparisons. (A copy of the text in an
// array member would not: the compiler then calls strcmp for every attribute it looks at.) The
// QString form is built over static UTF-16 text exactly as QStringLiteral builds one (no
// allocation, no copy), for the DOM wrapper and the XmlValues readers and writers.
template <std::size_t N> struct PlanName
{
    const char *text;
    char16_t utf16[N];

    consteval PlanName(const char (&name)[N]) : text(name), utf16{}
    {
        for (std::size_t i = 0; i < N; ++i)
            utf16[i] = char16_t(name[i]); // the plan's names are plain ASCII
    }

    constexpr operator const char *() const { return text; }
    operator QString() const { return string(); }
    QString string() const { return QString(QtPrivate::qMakeStringPrivate(utf16)); }
};

// The names of the plan file. Code in the model and in the command line uses these instead of
// literals, so that a name is written once and a misspelt one does not compile.
namespace PlanNames {

// ---- elements ----
inline constexpr PlanName Root{"ROOT"};
inline constexpr PlanName Category{"CATEGORY"};
inline constexpr PlanName Task{"TASK"};
inline constexpr PlanName Description{"DESCRIPTION"}; // the rich text child of most elements
inline constexpr PlanName Daily{"DAILY"};             // the daily plan's section
inline constexpr PlanName Day{"DAY"};                 // in DAILY and in MOODSDAILY
inline constexpr PlanName PlanEntry{"PLANENTRY"};
inline constexpr PlanName RecurrenceSection{"RECURRENCESECTION"};
inline constexpr PlanName Recurrence{"RECURRENCE"};
inline constexpr PlanName Holidays{"HOLIDAYS"};
inline constexpr PlanName Holiday{"HOLIDAY"};
inline constexpr PlanName AvailableMoods{"AVAILABLEMOODS"};
inline constexpr PlanName Mood{"MOOD"};
inline constexpr PlanName MoodsDaily{"MOODSDAILY"};
inline constexpr PlanName MoodState{"MOODSTATE"};
inline constexpr PlanName Goal{"GOAL"};
inline constexpr PlanName Properties{"PROPERTIES"};
inline constexpr PlanName Address{"ADDRESS"}; // the rich text child of PROPERTIES
inline constexpr PlanName StateSection{"STATESECTION"};
inline constexpr PlanName CategoryState{"CATEGORYSTATE"};

// ---- attributes of the items ----
inline constexpr PlanName Id{"ID"};
inline constexpr PlanName Name{"NAME"};
inline constexpr PlanName Status{"STATUS"};
inline constexpr PlanName Deadline{"DEADLINE"};
inline constexpr PlanName Importance{"IMPORTANCE"};
inline constexpr PlanName Estimation{"ESTIMATION"};
inline constexpr PlanName OriginalEstimation{"ORIGINALESTIMATION"};
inline constexpr PlanName TaskId{"TASKID"};
inline constexpr PlanName Date{"DATE"};
inline constexpr PlanName StartTime{"STARTTIME"};
inline constexpr PlanName EndTime{"ENDTIME"};
inline constexpr PlanName FixedTime{"FIXEDTIME"};
inline constexpr PlanName Color{"COLOR"};
inline constexpr PlanName MoodId{"MOODID"};

// ---- attributes of PROPERTIES and STATESECTION ----
inline constexpr PlanName Author{"AUTHOR"};
inline constexpr PlanName Company{"COMPANY"};
inline constexpr PlanName Manager{"MANAGER"};
inline constexpr PlanName Title{"TITLE"};
inline constexpr PlanName SelectedCategory{"SELECTEDCATEGORY"};

// ---- attributes of RECURRENCE ----
inline constexpr PlanName PatternPeriod{"PATTERNPERIOD"};
inline constexpr PlanName EveryDayIndex{"EVERYDAYINDEX"};
inline constexpr PlanName DayWorkday{"DAYWORKDAY"};
inline constexpr PlanName EveryWeekIndex{"EVERYWEEKINDEX"};
inline constexpr PlanName Sunday{"SUNDAY"};
inline constexpr PlanName Monday{"MONDAY"};
inline constexpr PlanName Tuesday{"TUESDAY"};
inline constexpr PlanName Wednesday{"WEDNESDAY"};
inline constexpr PlanName Thursday{"THURSDAY"};
inline constexpr PlanName Friday{"FRIDAY"};
inline constexpr PlanName Saturday{"SATURDAY"};
inline constexpr PlanName MonthPattern{"MONTHPATTERN"};
inline constexpr PlanName MonthDay{"MONTHDAY"};
inline constexpr PlanName EveryDayOfMonth{"EVERYDAYOFMONTH"};
inline constexpr PlanName EveryWeekdayOfMonth{"EVERYWEEKDAYOFMONTH"};
inline constexpr PlanName WeekNoMonth{"WEEKNOMONTH"};
inline constexpr PlanName WeekdayMonth{"WEEKDAYMONTH"};
inline constexpr PlanName StartDate{"STARTDATE"};
inline constexpr PlanName EndDate{"ENDDATE"};
inline constexpr PlanName EndType{"ENDTYPE"};
inline constexpr PlanName OccurrencesNumber{"OCCURRENCESNUMBER"};

// The weekday flags of RECURRENCE, Sunday first, as the pattern's weekday index counts them.
inline constexpr const char *WeekdayFlags[7] = {Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday};

} // namespace PlanNames
