#include "foundation/options_settings.h"

#include "foundation/settings_store.h"

#include <QHash>
#include <QMutex>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The one place where the options' names, kinds and defaults are written down. "ShowTipOnSturtup"
// is spelled as earlier versions stored it, so existing settings keep working.
const QList<OptionDef> &Table()
{
    static const QList<OptionDef> table = {
        {"AutoSave", OptionKind::Integer, 10, nullptr, true},
        {"SaveOnFocusLost", OptionKind::Integer, 0, nullptr, true},
        {"RestorePath", OptionKind::Text, 0, "", true},
        {"OpenRecentOnStartup", OptionKind::Integer, 1, nullptr, true},
        {"UiLanguage", OptionKind::Integer, 0, nullptr, true},
        {"MinimizeToTrayIcon", OptionKind::Integer, 1, nullptr, true},
        {"PromptForCompletingCategory", OptionKind::Integer, 1, nullptr, true},
        {"ShowTipOnSturtup", OptionKind::Integer, 1, nullptr, true},
        {"TipIndex", OptionKind::Integer, 0, nullptr, true},
        {"StartOfWeek", OptionKind::Integer, 0, nullptr, true},
        {"IsLongDateFormat", OptionKind::Integer, 0, nullptr, true},
        {"TimeFormat", OptionKind::Integer, 0, nullptr, true},
        {"DayBegin", OptionKind::Text, 0, "09:00", true},
        {"RegularHours", OptionKind::Thousandths, 8000, nullptr, true},
        {"DeadlinePeriod", OptionKind::Integer, 2, nullptr, true},
        {"ProlongPrevious", OptionKind::Integer, 0, nullptr, true},
        {"AllowSimultaneous", OptionKind::Integer, 0, nullptr, true},
        {"PlanSound", OptionKind::Text, 0, "", true},
        {"ReportEditor", OptionKind::Text, 0, "notepad.exe", true},
        {"ScriptEditor", OptionKind::Text, 0, "notepad.exe", true},
        {"ImportSchedules", OptionKind::Integer, 0, nullptr, true},
        {"RecentExportType", OptionKind::Integer, 1, nullptr, true},
        {"RecentImportType", OptionKind::Integer, 1, nullptr, true},
        {"TransparentCategories", OptionKind::Integer, 1, nullptr, true},
        {"LowPriorityTasks", OptionKind::Integer, 0, nullptr, false},
        {"FilterField", OptionKind::Integer, 0, nullptr, true},
        {"DeadlineFilterField", OptionKind::Integer, 0, nullptr, true},
        {"SortField0", OptionKind::Integer, 0, nullptr, true},
        {"SortField1", OptionKind::Integer, 1, nullptr, true},
        {"SortDirection0", OptionKind::Integer, 1, nullptr, true},
        {"SortDirection1", OptionKind::Integer, 1, nullptr, true},
        {"LoadFactor", OptionKind::FloatBits, 0x40200000, nullptr, true},
    };
    return table;
}

// Overrides are read from the report-sending thread as well, hence the lock.
QMutex g_overrideMutex;
QHash<QString, QVariant> g_overrides; // in stored form: integers, thousandths, bits or text

bool FindOverride(const QString &name, QVariant *value)
{
    QMutexLocker lock(&g_overrideMutex);
    auto it = g_overrides.constFind(name);
    if (it == g_overrides.constEnd())
        return false;
    *value = it.value();
    return true;
}

const OptionDef &Def(const char *name)
{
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
    for (const OptionDef &def : Table()) {
        if (name == QLatin1String(def.name))
            return &def;
    }
    return nullptr;
}

qint32 OptionsSettings::GetInteger(const QString &name, qint32 defaultValue)
{
    QVariant v;
    qint32 result = defaultValue;
    if (FindOverride(name, &v)) {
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
    const OptionDef *def = FindOption(name);
    if (!def || !value.isValid())
        return false;
    QVariant stored;
    bool ok = false;
    switch (def->kind) {
    case OptionKind::Integer: {
        // Overrides are typed by a person: the bit-pattern range of the store is not offered.
        const qlonglong wide = value.toLongLong(&ok);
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
    QMutexLocker lock(&g_overrideMutex);
    g_overrides.insert(name, stored);
    return true;
}

void OptionsSettings::ClearOverride(const QString &name)
{
    QMutexLocker lock(&g_overrideMutex);
    g_overrides.remove(name);
}

void OptionsSettings::ClearOverrides()
{
    QMutexLocker lock(&g_overrideMutex);
    g_overrides.clear();
}

QString OptionsSettings::SortFieldName(int list)
{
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
    const double kept = std::fabs(scaled - nearest) < 1e-6 ? nearest : std::trunc(scaled);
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
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<qint32>(bits);
}

float OptionsSettings::BitsToFloat(qint32 bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int OptionsSettings::GetAutoSave() { return ReadInt("AutoSave"); }
void OptionsSettings::SetAutoSave(int minutes) { WriteInt("AutoSave", minutes); }
int OptionsSettings::GetSaveOnFocusLost() { return ReadInt("SaveOnFocusLost"); }
void OptionsSettings::SetSaveOnFocusLost(int value) { WriteInt("SaveOnFocusLost", value); }
QString OptionsSettings::GetRestorePath() { return ReadText("RestorePath"); }
void OptionsSettings::SetRestorePath(const QString &path) { WriteText("RestorePath", path); }
int OptionsSettings::GetOpenRecentOnStartup() { return ReadInt("OpenRecentOnStartup"); }
void OptionsSettings::SetOpenRecentOnStartup(int value) { WriteInt("OpenRecentOnStartup", value); }
// A language identifier uses the low 16 bits only.
int OptionsSettings::GetUiLanguage() { return ReadInt("UiLanguage") & 0xFFFF; }
void OptionsSettings::SetUiLanguage(int languageId) { WriteInt("UiLanguage", languageId & 0xFFFF); }
int OptionsSettings::GetMinimizeToTrayIcon() { return ReadInt("MinimizeToTrayIcon"); }
void OptionsSettings::SetMinimizeToTrayIcon(int value) { WriteInt("MinimizeToTrayIcon", value); }
int OptionsSettings::GetPromptForCompletingCategory() { return ReadInt("PromptForCompletingCategory"); }
void OptionsSettings::SetPromptForCompletingCategory(int value) { WriteInt("PromptForCompletingCategory", value); }
int OptionsSettings::GetShowTipOnSturtup() { return ReadInt("ShowTipOnSturtup"); }
void OptionsSettings::SetShowTipOnSturtup(int value) { WriteInt("ShowTipOnSturtup", value); }
int OptionsSettings::GetTipIndex() { return ReadInt("TipIndex"); }
void OptionsSettings::SetTipIndex(int index) { WriteInt("TipIndex", index); }
int OptionsSettings::GetStartOfWeek() { return ReadInt("StartOfWeek"); }
void OptionsSettings::SetStartOfWeek(int value) { WriteInt("StartOfWeek", value); }
int OptionsSettings::GetIsLongDateFormat() { return ReadInt("IsLongDateFormat"); }
void OptionsSettings::SetIsLongDateFormat(int value) { WriteInt("IsLongDateFormat", value); }
int OptionsSettings::GetTimeFormat() { return ReadInt("TimeFormat"); }
void OptionsSettings::SetTimeFormat(int value) { WriteInt("TimeFormat", value); }
QString OptionsSettings::GetDayBegin() { return ReadText("DayBegin"); }
void OptionsSettings::SetDayBegin(const QString &time) { WriteText("DayBegin", time); }
double OptionsSettings::GetRegularHours() { return ReadInt("RegularHours") / 1000.0; }
void OptionsSettings::SetRegularHours(double hours) { WriteInt("RegularHours", HoursToThousandths(hours)); }
int OptionsSettings::GetDeadlinePeriod() { return ReadInt("DeadlinePeriod"); }
void OptionsSettings::SetDeadlinePeriod(int days) { WriteInt("DeadlinePeriod", days); }
int OptionsSettings::GetProlongPrevious() { return ReadInt("ProlongPrevious"); }
void OptionsSettings::SetProlongPrevious(int value) { WriteInt("ProlongPrevious", value); }
int OptionsSettings::GetAllowSimultaneous() { return ReadInt("AllowSimultaneous"); }
void OptionsSettings::SetAllowSimultaneous(int value) { WriteInt("AllowSimultaneous", value); }
QString OptionsSettings::GetPlanSound() { return ReadText("PlanSound"); }
void OptionsSettings::SetPlanSound(const QString &path) { WriteText("PlanSound", path); }
QString OptionsSettings::GetReportEditor() { return ReadText("ReportEditor"); }
void OptionsSettings::SetReportEditor(const QString &program) { WriteText("ReportEditor", program); }
QString OptionsSettings::GetScriptEditor() { return ReadText("ScriptEditor"); }
void OptionsSettings::SetScriptEditor(const QString &program) { WriteText("ScriptEditor", program); }
int OptionsSettings::GetImportSchedules() { return ReadInt("ImportSchedules"); }
void OptionsSettings::SetImportSchedules(int value) { WriteInt("ImportSchedules", value); }
int OptionsSettings::GetRecentExportType() { return ReadInt("RecentExportType"); }
void OptionsSettings::SetRecentExportType(int index) { WriteInt("RecentExportType", index); }
int OptionsSettings::GetRecentImportType() { return ReadInt("RecentImportType"); }
void OptionsSettings::SetRecentImportType(int index) { WriteInt("RecentImportType", index); }
int OptionsSettings::GetTransparentCategories() { return ReadInt("TransparentCategories"); }
void OptionsSettings::SetTransparentCategories(int value) { WriteInt("TransparentCategories", value); }
void OptionsSettings::SetLowPriorityTasks(int value) { WriteInt("LowPriorityTasks", value); }
int OptionsSettings::GetFilterField() { return ReadInt("FilterField"); }
void OptionsSettings::SetFilterField(int index) { WriteInt("FilterField", index); }
int OptionsSettings::GetDeadlineFilterField() { return ReadInt("DeadlineFilterField"); }
void OptionsSettings::SetDeadlineFilterField(int index) { WriteInt("DeadlineFilterField", index); }

int OptionsSettings::GetSortField(int list)
{
    const QString name = SortFieldName(list);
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
    SetInteger(SortDirectionName(list), ascending);
}

float OptionsSettings::GetLoadFactor() { return BitsToFloat(ReadInt("LoadFactor")); }
void OptionsSettings::SetLoadFactor(float hours) { WriteInt("LoadFactor", FloatToBits(hours)); }
