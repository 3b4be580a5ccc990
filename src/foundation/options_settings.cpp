/*
 * Gives typed access to the program's options, which are all described by the rows of the
 * ZENTORA_OPTIONS macro. That list is expanded twice, once into the table of names, kinds and
 * defaults and once into the plain accessors. A read looks for an override in memory first, then
 * in the settings store, and falls back to the default. Setters write to the store only, so while
 * an override stands, a newly set value is saved but not returned. Hours and fractions travel as
 * 32-bit integers, and overrides are kept in that same form so that both sources are decoded
 * alike.
 */
#include "foundation/options_settings.h"

#include "foundation/settings_store.h"

#include <QHash>
#include <QMutex>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QList<OptionDef> &Table()
{
// The row's name becomes a string, and its shape is pasted onto a prefix to select the matching
// kind constant.
#define ZENTORA_OPTION_ROW(Name, Shape, IntDefault, TextDefault, Readable)                                             \
    {#Name, ZENTORA_OPTION_KIND_##Shape, IntDefault, TextDefault, Readable},
    // Built on first use, which is thread-safe for a local static, and not changed afterwards.
    // Pointers into it, as FindOption returns them, therefore stay valid until the program ends.
    static const QList<OptionDef> table = {ZENTORA_OPTIONS(ZENTORA_OPTION_ROW)};
#undef ZENTORA_OPTION_ROW
    return table;
}

// Overrides are read from the report-sending thread as well, hence the lock.
QMutex g_overrideMutex;
QHash<QString, QVariant> g_overrides; // in stored form: integers, thousandths, bits or text

bool FindOverride(const QString &name, QVariant *value)
{
    // The value is copied out under the lock, so the caller can work on it after another thread
    // has changed or removed the override. Without an override *value is left alone.
    QMutexLocker lock(&g_overrideMutex);
    auto it = g_overrides.constFind(name);
    if (it == g_overrides.constEnd())
        return false;
    *value = it.value();
    return true;
}

const OptionDef &Def(const char *name)
{
    // The name must be a row of the table. The assertion checks this in debug builds only, so a
    // misspelled name must be caught there.
    const OptionDef *def = OptionsSettings::FindOption(QLatin1String(name));
    Q_ASSERT(def);
    return *def;
}

qint32 ReadInt(const char *name)
{
    return OptionsSettings::GetInteger(QLatin1String(name), Def(name).intDefault);
}

void WriteInt(const char *name, qint32 value)
{
    OptionsSettings::SetInteger(QLatin1String(name), value);
}

QString ReadText(const char *name)
{
    return OptionsSettings::GetText(QLatin1String(name), QString::fromUtf8(Def(name).textDefault));
}

void WriteText(const char *name, const QString &text)
{
    OptionsSettings::SetText(QLatin1String(name), text);
}

// The per-list options exist for the two lists only; any other list number borrows list 0's
// default rather than inventing one.
qint32 PerListDefault(const QString &name, const char *listZeroName)
{
    // For example, "SortField7" has no row of its own, so the default of "SortField0" is used.
    const OptionDef *def = OptionsSettings::FindOption(name);
    return def ? def->intDefault : Def(listZeroName).intDefault;
}

} // namespace

QString OptionsSettings::Group()
{
    return QStringLiteral("Options");
}

const QList<OptionDef> &OptionsSettings::Options()
{
    return Table();
}

const OptionDef *OptionsSettings::FindOption(const QString &name)
{
    // The comparison is exact, including case. Callers must expect null, since names made from a
    // list number need not have a row.
    for (const OptionDef &def : Table()) {
        if (name == QLatin1String(def.name))
            return &def;
    }
    return nullptr;
}

qint32 OptionsSettings::GetInteger(const QString &name, qint32 defaultValue)
{
    QVariant v;
    // Starts out as the default, which is what comes back when the store holds nothing under this
    // name. The name itself need not be in the table.
    qint32 result = defaultValue;
    if (FindOverride(name, &v)) {
        // An override ends the search here, and the store is not even opened.
        SettingsStore::ToInt32(v, &result);
        return result;
    }
    SettingsStore store;
    store.beginGroup(Group());
    v = store.value(name);
    if (v.isValid())
        SettingsStore::ToInt32(v, &result);
    return result;
}

void OptionsSettings::SetInteger(const QString &name, qint32 value)
{
    SettingsStore store;
    store.beginGroup(Group());
    store.setValue(name, value);
}

QString OptionsSettings::GetText(const QString &name, const QString &defaultValue)
{
    QVariant v;
    // The override is turned into text whatever its stored form, so the plain string test below
    // applies to stored values only.
    if (FindOverride(name, &v))
        return v.toString();
    SettingsStore store;
    store.beginGroup(Group());
    v = store.value(name);
    // Only a plain string counts; a byte array, a list or any other packed value is not a text.
    if (v.typeId() != QMetaType::QString)
        return defaultValue;
    return v.toString();
}

void OptionsSettings::SetText(const QString &name, const QString &text)
{
    SettingsStore store;
    store.beginGroup(Group());
    store.setValue(name, text);
}

bool OptionsSettings::SetOverride(const QString &name, const QVariant &value)
{
    // Only options in the table can be overridden, because the kind found there decides how the
    // value is converted. A refused value returns false and leaves an earlier override in force.
    const OptionDef *def = FindOption(name);
    if (!def || !value.isValid())
        return false;
    QVariant stored;
    bool ok = false;
    switch (def->kind) {
    case OptionKind::Integer: {
        // Overrides are typed by a person: the bit-pattern range of the store is not offered.
        const qlonglong wide = value.toLongLong(&ok);
        // Converting to 64 bits first lets a number such as 3000000000 be refused instead of
        // wrapping to a negative one. When the test fails, the narrowed value below is thrown
        // away.
        ok = ok && wide >= std::numeric_limits<qint32>::min() && wide <= std::numeric_limits<qint32>::max();
        stored = static_cast<qint32>(wide);
        break;
    }
    case OptionKind::Text:
        ok = value.canConvert<QString>();
        stored = value.toString();
        break;
    case OptionKind::Thousandths:
    case OptionKind::FloatBits: {
        const double hours = value.toDouble(&ok);
        // The limit keeps the thousandths inside 32 bits: 2.0e6 x 1000 is 2000000000, below the
        // largest value 2147483647, so an accepted override is never clamped.
        ok = ok && std::isfinite(hours) && std::fabs(hours) < 2.0e6;
        if (ok) {
            stored = def->kind == OptionKind::Thousandths ? HoursToThousandths(hours)
                                                          : FloatToBits(static_cast<float>(hours));
        }
        break;
    }
    }
    if (!ok)
        return false;
    // Taken only now, when the value is checked and converted, so that readers on other threads
    // wait for no more than the insertion.
    QMutexLocker lock(&g_overrideMutex);
    g_overrides.insert(name, stored);
    return true;
}

void OptionsSettings::ClearOverride(const QString &name)
{
    QMutexLocker lock(&g_overrideMutex);
    // The option falls back to its stored value or default at the next read. Removing a name
    // without an override does nothing.
    g_overrides.remove(name);
}

void OptionsSettings::ClearOverrides()
{
    QMutexLocker lock(&g_overrideMutex);
    g_overrides.clear();
}

QString OptionsSettings::SortFieldName(int list)
{
    // List 1 gives "SortField1". The number is not checked, so each list number gets a key of its
    // own in the store.
    return QStringLiteral("SortField") + QString::number(list);
}

QString OptionsSettings::SortDirectionName(int list)
{
    return QStringLiteral("SortDirection") + QString::number(list);
}

qint32 OptionsSettings::HoursToThousandths(double hours)
{
    // Truncated as stored since the first version, but a typed 8.03 must not become 8029 because
    // 8.03 x 1000 lands a hair below 8030 in binary: values within a millionth of a whole
    // thousandth count as that thousandth.
    const double scaled = hours * 1000.0;
    const double nearest = std::round(scaled);
    // 1.2345 hours scale to 1234.5, which is half a unit from the nearest whole number and is cut
    // to 1234. Cutting goes towards zero, so -1.2345 gives -1234.
    const double kept = std::fabs(scaled - nearest) < 1e-6 ? nearest : std::trunc(scaled);
    // Casting a double outside the range of the integer type is undefined, so both ends are
    // clamped before the cast.
    if (kept >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (kept <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(kept);
}

qint32 OptionsSettings::FloatToBits(float value)
{
    quint32 bits = 0;
    static_assert(sizeof bits == sizeof value);
    // Copies the bits rather than converting the number: 1.0 becomes 0x3F800000, which is
    // 1065353216. A float with its sign bit set comes out as a negative integer.
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<qint32>(bits);
}

float OptionsSettings::BitsToFloat(qint32 bits)
{
    float value = 0;
    // The exact reverse of FloatToBits, so a value comes back from the store without rounding.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The plain accessors, one pair per Int or Text row of the table.
#define ZENTORA_DEFINE_OPTION_Int(Name)                                                                                \
    int OptionsSettings::Get##Name()                                                                                   \
    {                                                                                                                  \
        return ReadInt(#Name);                                                                                         \
    }                                                                                                                  \
    void OptionsSettings::Set##Name(int value)                                                                         \
    {                                                                                                                  \
        WriteInt(#Name, value);                                                                                        \
    }
#define ZENTORA_DEFINE_OPTION_Text(Name)                                                                               \
    QString OptionsSettings::Get##Name()                                                                               \
    {                                                                                                                  \
        return ReadText(#Name);                                                                                        \
    }                                                                                                                  \
    void OptionsSettings::Set##Name(const QString &value)                                                              \
    {                                                                                                                  \
        WriteText(#Name, value);                                                                                       \
    }
// Rows of the shapes Custom, Hours and Bits expand to nothing here, because their values need
// masking, scaling or other handling. A new row of such a shape needs its accessors written by
// hand below.
#define ZENTORA_DEFINE_OPTION_Custom(Name)
#define ZENTORA_DEFINE_OPTION_Hours(Name)
#define ZENTORA_DEFINE_OPTION_Bits(Name)
// Pasting the shape onto the macro name selects one of the five definitions above, so a row with
// an unknown shape does not compile.
#define ZENTORA_DEFINE_OPTION(Name, Shape, IntDefault, TextDefault, Readable) ZENTORA_DEFINE_OPTION_##Shape(Name)
ZENTORA_OPTIONS(ZENTORA_DEFINE_OPTION)
#undef ZENTORA_DEFINE_OPTION

// A language identifier uses the low 16 bits only.
int OptionsSettings::GetUiLanguage()
{
    // Masked on reading as well as on writing, because an override or a value already in the store
    // may have higher bits set: 0x10409 reads as 0x0409.
    return ReadInt("UiLanguage") & 0xFFFF;
}
void OptionsSettings::SetUiLanguage(int languageId)
{
    WriteInt("UiLanguage", languageId & 0xFFFF);
}
double OptionsSettings::GetRegularHours()
{
    // The divisor is a double, so the fraction survives: 7500 reads as 7.5 hours.
    return ReadInt("RegularHours") / 1000.0;
}
void OptionsSettings::SetRegularHours(double hours)
{
    WriteInt("RegularHours", HoursToThousandths(hours));
}
void OptionsSettings::SetLowPriorityTasks(int value)
{
    WriteInt("LowPriorityTasks", value);
}

int OptionsSettings::GetSortField(int list)
{
    const QString name = SortFieldName(list);
    // The name is built once and used for both the lookup and the default, which keeps the two on
    // the same list.
    return GetInteger(name, PerListDefault(name, "SortField0"));
}

void OptionsSettings::SetSortField(int list, int column)
{
    SetInteger(SortFieldName(list), column);
}

int OptionsSettings::GetSortDirection(int list)
{
    const QString name = SortDirectionName(list);
    return GetInteger(name, PerListDefault(name, "SortDirection0"));
}

void OptionsSettings::SetSortDirection(int list, int ascending)
{
    // The number is stored as given and not reduced to 0 or 1.
    SetInteger(SortDirectionName(list), ascending);
}

float OptionsSettings::GetLoadFactor()
{
    // The integer is a bit pattern and not an amount, so the default in the table must be given as
    // the bits of a float too.
    return BitsToFloat(ReadInt("LoadFactor"));
}
void OptionsSettings::SetLoadFactor(float hours)
{
    WriteInt("LoadFactor", FloatToBits(hours));
}
