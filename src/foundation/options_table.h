#pragma once

// The one list of the options scope: value name, accessor shape, default and whether it is read.
// Everything else (the table behind OptionsSettings::Options(), the plain getters and setters and
// their declarations) is generated from it, so a new option is one line here.
//
// Shapes:
//   Int    an integer with a generated getter and setter
//   Text   a string with a generated getter and setter
//   Custom an integer whose accessors are written by hand (masked, per list, written only)
//   Hours  hours stored as thousandths, truncated ("RegularHours"); accessors by hand
//   Bits   a float stored as its IEEE-754 bit pattern ("LoadFactor"); accessors by hand
//
// "MaxPlanSize" is in MiB: a larger plan file is refused before it is read. The undo history keeps
// at most "UndoSteps" steps and about "UndoMemoryMiB" MiB, whichever bound comes first.
//
// X(Name, Shape, IntDefault, TextDefault, Readable). "ShowTipOnSturtup" is spelled as earlier
// versions stored it, so existing settings keep working.
#define ZENTORA_OPTIONS(X)                                                                                             \
    X(AutoSave, Int, 10, nullptr, true)                                                                                \
    X(SaveOnFocusLost, Int, 0, nullptr, true)                                                                          \
    X(RestorePath, Text, 0, "", true)                                                                                  \
    X(OpenRecentOnStartup, Int, 1, nullptr, true)                                                                      \
    X(UiLanguage, Custom, 0, nullptr, true)                                                                            \
    X(MinimizeToTrayIcon, Int, 1, nullptr, true)                                                                       \
    X(PromptForCompletingCategory, Int, 1, nullptr, true)                                                              \
    X(ShowTipOnSturtup, Int, 1, nullptr, true)                                                                         \
    X(TipIndex, Int, 0, nullptr, true)                                                                                 \
    X(StartOfWeek, Int, 0, nullptr, true)                                                                              \
    X(IsLongDateFormat, Int, 0, nullptr, true)                                                                         \
    X(TimeFormat, Int, 0, nullptr, true)                                                                               \
    X(DayBegin, Text, 0, "09:00", true)                                                                                \
    X(RegularHours, Hours, 8000, nullptr, true)                                                                        \
    X(DeadlinePeriod, Int, 2, nullptr, true)                                                                           \
    X(ProlongPrevious, Int, 0, nullptr, true)                                                                          \
    X(AllowSimultaneous, Int, 0, nullptr, true)                                                                        \
    X(PlanSound, Text, 0, "", true)                                                                                    \
    X(ReportEditor, Text, 0, "xdg-open", true)                                                                         \
    X(ScriptEditor, Text, 0, "xdg-open", true)                                                                         \
    X(ImportSchedules, Int, 0, nullptr, true)                                                                          \
    X(RecentExportType, Int, 1, nullptr, true)                                                                         \
    X(RecentImportType, Int, 1, nullptr, true)                                                                         \
    X(TransparentCategories, Int, 1, nullptr, true)                                                                    \
    X(LowPriorityTasks, Custom, 0, nullptr, false)                                                                     \
    X(FilterField, Int, 0, nullptr, true)                                                                              \
    X(DeadlineFilterField, Int, 0, nullptr, true)                                                                      \
    X(SortField0, Custom, 0, nullptr, true)                                                                            \
    X(SortField1, Custom, 1, nullptr, true)                                                                            \
    X(SortDirection0, Custom, 1, nullptr, true)                                                                        \
    X(SortDirection1, Custom, 1, nullptr, true)                                                                        \
    X(LoadFactor, Bits, 0x40200000, nullptr, true)                                                                     \
    X(BackupDailyGenerations, Int, 14, nullptr, true)                                                                  \
    X(BackupWeeklyGenerations, Int, 8, nullptr, true)                                                                  \
    X(MaxPlanSize, Int, 1024, nullptr, true)                                                                           \
    X(UndoSteps, Int, 100, nullptr, true)                                                                              \
    X(UndoMemoryMiB, Int, 64, nullptr, true)

// How each shape is kept in the store.
#define ZENTORA_OPTION_KIND_Int OptionKind::Integer
#define ZENTORA_OPTION_KIND_Text OptionKind::Text
#define ZENTORA_OPTION_KIND_Custom OptionKind::Integer
#define ZENTORA_OPTION_KIND_Hours OptionKind::Thousandths
#define ZENTORA_OPTION_KIND_Bits OptionKind::FloatBits
