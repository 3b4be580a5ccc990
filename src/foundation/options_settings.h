#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// How an option is kept in the store.
enum class OptionKind {
    Integer,     // a 32-bit number; flags are 0 or 1
    Text,        // a string
    FloatBits,   // the IEEE-754 single-precision bit pattern as a 32-bit number ("LoadFactor")
    Thousandths, // hours x 1000, truncated ("RegularHours")
};

// One option of the options scope: its value name, how it is stored and the value a getter returns
// when nothing usable is stored. For FloatBits and Thousandths the default is the stored number.
struct OptionDef
{
    const char *name;
    OptionKind kind;
    qint32 intDefault;
    const char *textDefault;
    bool readable; // false for values that are only ever written
};

// The user's choices, in the group "Options" of the per-user settings file. Every getter reads the
// store when it is called and every setter writes at once, so a change made on an options page is
// seen by the next use everywhere; nothing here caches. Names and defaults live only in the table
// behind Options() — the named accessors below look them up there.
//
// A process-wide override map (filled by the command line's --option) takes precedence over the
// store in every getter for the rest of the run; setters still write the store.
class OptionsSettings
{
public:
    // The group of the settings file that holds the options scope.
    static QString Group();

    // The whole table of options, in the order of the options documentation.
    static const QList<OptionDef> &Options();
    // The option of that value name (exact spelling), or nullptr.
    static const OptionDef *FindOption(const QString &name);

    // Raw typed access by value name. A missing or unreadable value gives the default; write
    // failures are not reported (the next read simply gives the default).
    static qint32 GetInteger(const QString &name, qint32 defaultValue);
    static void SetInteger(const QString &name, qint32 value);
    static QString GetText(const QString &name, const QString &defaultValue);
    static void SetText(const QString &name, const QString &text);

    // Overrides an option for the rest of the run. The value is given as a person types it: an
    // integer for integer options, text for text options, hours for "RegularHours" and
    // "LoadFactor". Returns false (and changes nothing) for an unknown name or a value that does not
    // convert.
    static bool SetOverride(const QString &name, const QVariant &value);
    static void ClearOverride(const QString &name);
    static void ClearOverrides();

    // Names of the per-list options: "SortField" / "SortDirection" followed by the list number.
    static QString SortFieldName(int list);
    static QString SortDirectionName(int list);

    // One getter and setter per option.
    static int GetAutoSave();
    static void SetAutoSave(int minutes);
    static int GetSaveOnFocusLost();
    static void SetSaveOnFocusLost(int value);
    static QString GetRestorePath();
    static void SetRestorePath(const QString &path);
    static int GetOpenRecentOnStartup();
    static void SetOpenRecentOnStartup(int value);
    static int GetUiLanguage();
    static void SetUiLanguage(int languageId);
    static int GetMinimizeToTrayIcon();
    static void SetMinimizeToTrayIcon(int value);
    static int GetPromptForCompletingCategory();
    static void SetPromptForCompletingCategory(int value);
    static int GetShowTipOnSturtup();
    static void SetShowTipOnSturtup(int value);
    static int GetTipIndex();
    static void SetTipIndex(int index);
    static int GetStartOfWeek();
    static void SetStartOfWeek(int value);
    static int GetIsLongDateFormat();
    static void SetIsLongDateFormat(int value);
    static int GetTimeFormat();
    static void SetTimeFormat(int value);
    static QString GetDayBegin();
    static void SetDayBegin(const QString &time);
    static double GetRegularHours();
    static void SetRegularHours(double hours);
    static int GetDeadlinePeriod();
    static void SetDeadlinePeriod(int days);
    static int GetProlongPrevious();
    static void SetProlongPrevious(int value);
    static int GetAllowSimultaneous();
    static void SetAllowSimultaneous(int value);
    static QString GetPlanSound();
    static void SetPlanSound(const QString &path);
    static QString GetReportEditor();
    static void SetReportEditor(const QString &program);
    static QString GetScriptEditor();
    static void SetScriptEditor(const QString &program);
    static int GetImportSchedules();
    static void SetImportSchedules(int value);
    static int GetRecentExportType();
    static void SetRecentExportType(int index);
    static int GetRecentImportType();
    static void SetRecentImportType(int index);
    static int GetTransparentCategories();
    static void SetTransparentCategories(int value);
    // Written with the toggle and never read: the toggle starts shown at every start.
    static void SetLowPriorityTasks(int value);
    static int GetFilterField();
    static void SetFilterField(int index);
    static int GetDeadlineFilterField();
    static void SetDeadlineFilterField(int index);
    // list 0 is the task list, list 1 the daily plan list.
    static int GetSortField(int list);
    static void SetSortField(int list, int column);
    static int GetSortDirection(int list);
    static void SetSortDirection(int list, int ascending);
    static float GetLoadFactor();
    static void SetLoadFactor(float hours);

    // The conversions of the two packed kinds, shared with the override map.
    static qint32 HoursToThousandths(double hours);
    static qint32 FloatToBits(float value);
    static float BitsToFloat(qint32 bits);
};
