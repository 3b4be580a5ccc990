#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "foundation/options_table.h"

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

    // One getter and setter per plain option, generated from the table.
#define ZENTORA_DECLARE_OPTION_Int(Name)                                                                               \
    static int Get##Name();                                                                                            \
    static void Set##Name(int value);
#define ZENTORA_DECLARE_OPTION_Text(Name)                                                                              \
    static QString Get##Name();                                                                                        \
    static void Set##Name(const QString &value);
#define ZENTORA_DECLARE_OPTION_Custom(Name)
#define ZENTORA_DECLARE_OPTION_Hours(Name)
#define ZENTORA_DECLARE_OPTION_Bits(Name)
#define ZENTORA_DECLARE_OPTION(Name, Shape, IntDefault, TextDefault, Readable) ZENTORA_DECLARE_OPTION_##Shape(Name)
    ZENTORA_OPTIONS(ZENTORA_DECLARE_OPTION)
#undef ZENTORA_DECLARE_OPTION

    // The options whose accessors convert or mask what is stored.
    static int GetUiLanguage();
    static void SetUiLanguage(int languageId);
    static double GetRegularHours();
    static void SetRegularHours(double hours);
    // Written with the toggle and never read: the toggle starts shown at every start.
    static void SetLowPriorityTasks(int value);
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
