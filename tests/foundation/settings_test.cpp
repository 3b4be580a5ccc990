/*
 * Tests the settings file through two layers: options with a name, type and default in one table,
 * and window, list and recent-file data kept in sections of their own. Accessors() pairs each
 * readable option with its named getter and setter, so the same test bodies run for all of them
 * from data rows. Overrides lie in front of the store and are kept apart from it, which is why
 * init() clears both before every row. Some tests write to the store directly to show what a
 * getter does with values that no setter would produce.
 */
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"
#include "foundation/settings_store.h"

#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

using Getter = std::function<QVariant()>;
using Setter = std::function<void(const QVariant &)>;

// Every readable option through its named accessors, so a typo in a name or a default shows.
const std::map<QString, std::pair<Getter, Setter>> &Accessors()
{
    using O = OptionsSettings;
    // Built on the first call and kept, so the references that tests hold stay valid. Each getter
    // wraps the option's own type and each setter converts back to it. Options that exist per list
    // have one entry for each index: "SortField1" calls GetSortField(1). A new readable option
    // needs an entry here, or tableCoversEveryOption() fails.
    static const std::map<QString, std::pair<Getter, Setter>> map = {
        {"AutoSave", {[] { return QVariant(O::GetAutoSave()); }, [](const QVariant &v) { O::SetAutoSave(v.toInt()); }}},
        {"SaveOnFocusLost",
         {[] { return QVariant(O::GetSaveOnFocusLost()); },
          [](const QVariant &v) { O::SetSaveOnFocusLost(v.toInt()); }}},
        {"RestorePath",
         {[] { return QVariant(O::GetRestorePath()); }, [](const QVariant &v) { O::SetRestorePath(v.toString()); }}},
        {"OpenRecentOnStartup",
         {[] { return QVariant(O::GetOpenRecentOnStartup()); },
          [](const QVariant &v) { O::SetOpenRecentOnStartup(v.toInt()); }}},
        {"UiLanguage",
         {[] { return QVariant(O::GetUiLanguage()); }, [](const QVariant &v) { O::SetUiLanguage(v.toInt()); }}},
        {"MinimizeToTrayIcon",
         {[] { return QVariant(O::GetMinimizeToTrayIcon()); },
          [](const QVariant &v) { O::SetMinimizeToTrayIcon(v.toInt()); }}},
        {"PromptForCompletingCategory",
         {[] { return QVariant(O::GetPromptForCompletingCategory()); },
          [](const QVariant &v) { O::SetPromptForCompletingCategory(v.toInt()); }}},
        {"ShowTipOnSturtup",
         {[] { return QVariant(O::GetShowTipOnSturtup()); },
          [](const QVariant &v) { O::SetShowTipOnSturtup(v.toInt()); }}},
        {"TipIndex", {[] { return QVariant(O::GetTipIndex()); }, [](const QVariant &v) { O::SetTipIndex(v.toInt()); }}},
        {"StartOfWeek",
         {[] { return QVariant(O::GetStartOfWeek()); }, [](const QVariant &v) { O::SetStartOfWeek(v.toInt()); }}},
        {"IsLongDateFormat",
         {[] { return QVariant(O::GetIsLongDateFormat()); },
          [](const QVariant &v) { O::SetIsLongDateFormat(v.toInt()); }}},
        {"TimeFormat",
         {[] { return QVariant(O::GetTimeFormat()); }, [](const QVariant &v) { O::SetTimeFormat(v.toInt()); }}},
        {"DayBegin",
         {[] { return QVariant(O::GetDayBegin()); }, [](const QVariant &v) { O::SetDayBegin(v.toString()); }}},
        {"RegularHours",
         {[] { return QVariant(O::GetRegularHours()); }, [](const QVariant &v) { O::SetRegularHours(v.toDouble()); }}},
        {"DeadlinePeriod",
         {[] { return QVariant(O::GetDeadlinePeriod()); }, [](const QVariant &v) { O::SetDeadlinePeriod(v.toInt()); }}},
        {"ProlongPrevious",
         {[] { return QVariant(O::GetProlongPrevious()); },
          [](const QVariant &v) { O::SetProlongPrevious(v.toInt()); }}},
        {"AllowSimultaneous",
         {[] { return QVariant(O::GetAllowSimultaneous()); },
          [](const QVariant &v) { O::SetAllowSimultaneous(v.toInt()); }}},
        {"PlanSound",
         {[] { return QVariant(O::GetPlanSound()); }, [](const QVariant &v) { O::SetPlanSound(v.toString()); }}},
        {"ReportEditor",
         {[] { return QVariant(O::GetReportEditor()); }, [](const QVariant &v) { O::SetReportEditor(v.toString()); }}},
        {"ScriptEditor",
         {[] { return QVariant(O::GetScriptEditor()); }, [](const QVariant &v) { O::SetScriptEditor(v.toString()); }}},
        {"ImportSchedules",
         {[] { return QVariant(O::GetImportSchedules()); },
          [](const QVariant &v) { O::SetImportSchedules(v.toInt()); }}},
        {"RecentExportType",
         {[] { return QVariant(O::GetRecentExportType()); },
          [](const QVariant &v) { O::SetRecentExportType(v.toInt()); }}},
        {"RecentImportType",
         {[] { return QVariant(O::GetRecentImportType()); },
          [](const QVariant &v) { O::SetRecentImportType(v.toInt()); }}},
        {"TransparentCategories",
         {[] { return QVariant(O::GetTransparentCategories()); },
          [](const QVariant &v) { O::SetTransparentCategories(v.toInt()); }}},
        {"FilterField",
         {[] { return QVariant(O::GetFilterField()); }, [](const QVariant &v) { O::SetFilterField(v.toInt()); }}},
        {"DeadlineFilterField",
         {[] { return QVariant(O::GetDeadlineFilterField()); },
          [](const QVariant &v) { O::SetDeadlineFilterField(v.toInt()); }}},
        {"SortField0",
         {[] { return QVariant(O::GetSortField(0)); }, [](const QVariant &v) { O::SetSortField(0, v.toInt()); }}},
        {"SortField1",
         {[] { return QVariant(O::GetSortField(1)); }, [](const QVariant &v) { O::SetSortField(1, v.toInt()); }}},
        {"SortDirection0",
         {[] { return QVariant(O::GetSortDirection(0)); },
          [](const QVariant &v) { O::SetSortDirection(0, v.toInt()); }}},
        {"SortDirection1",
         {[] { return QVariant(O::GetSortDirection(1)); },
          [](const QVariant &v) { O::SetSortDirection(1, v.toInt()); }}},
        {"LoadFactor",
         {[] { return QVariant(O::GetLoadFactor()); }, [](const QVariant &v) { O::SetLoadFactor(v.toFloat()); }}},
        {"BackupDailyGenerations",
         {[] { return QVariant(O::GetBackupDailyGenerations()); },
          [](const QVariant &v) { O::SetBackupDailyGenerations(v.toInt()); }}},
        {"BackupWeeklyGenerations",
         {[] { return QVariant(O::GetBackupWeeklyGenerations()); },
          [](const QVariant &v) { O::SetBackupWeeklyGenerations(v.toInt()); }}},
        {"MaxPlanSize",
         {[] { return QVariant(O::GetMaxPlanSize()); }, [](const QVariant &v) { O::SetMaxPlanSize(v.toInt()); }}},
        {"UndoSteps",
         {[] { return QVariant(O::GetUndoSteps()); }, [](const QVariant &v) { O::SetUndoSteps(v.toInt()); }}},
        {"UndoMemoryMiB",
         {[] { return QVariant(O::GetUndoMemoryMiB()); }, [](const QVariant &v) { O::SetUndoMemoryMiB(v.toInt()); }}},
    };
    return map;
}

} // namespace

// Data rows carry an option's name and a QVariant, and the test looks up the accessors by that
// name. All tests share one settings file in the temporary home.
class SettingsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file and is deleted with the test object.
    QTemporaryDir m_home;

    // The place where the store must end up below the temporary home. Used to look at the file
    // without going through SettingsStore.
    QString IniPath() const { return m_home.filePath(QStringLiteral("config/Zentora/Zentora.ini")); }

    // Writes a value past the typed setters, as another program or a hand edit could. The store
    // object ends with the call, so a getter used afterwards works with another one.
    static void WriteRaw(const QString &key, const QVariant &value)
    {
        SettingsStore store;
        store.setValue(key, value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here skips the remaining tests, which would otherwise clear a settings file
        // that is not theirs.
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    void init()
    {
        // Overrides are not part of the store, so clearing the store alone would leave them in
        // force for the next test.
        OptionsSettings::ClearOverrides();
        SettingsStore store;
        store.clear();
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        // The same 10 is expected by unreadableValuesGiveDefaults() and badOverridesAreRefused(),
        // so a new default has to be changed there too.
        QTest::newRow("AutoSave") << "AutoSave" << QVariant(10);
        QTest::newRow("SaveOnFocusLost") << "SaveOnFocusLost" << QVariant(0);
        QTest::newRow("RestorePath") << "RestorePath" << QVariant(QString());
        QTest::newRow("OpenRecentOnStartup") << "OpenRecentOnStartup" << QVariant(1);
        QTest::newRow("UiLanguage") << "UiLanguage" << QVariant(0);
        QTest::newRow("MinimizeToTrayIcon") << "MinimizeToTrayIcon" << QVariant(1);
        QTest::newRow("PromptForCompletingCategory") << "PromptForCompletingCategory" << QVariant(1);
        QTest::newRow("ShowTipOnSturtup") << "ShowTipOnSturtup" << QVariant(1);
        QTest::newRow("TipIndex") << "TipIndex" << QVariant(0);
        QTest::newRow("StartOfWeek") << "StartOfWeek" << QVariant(0);
        QTest::newRow("IsLongDateFormat") << "IsLongDateFormat" << QVariant(0);
        QTest::newRow("TimeFormat") << "TimeFormat" << QVariant(0);
        QTest::newRow("DayBegin") << "DayBegin" << QVariant(QStringLiteral("09:00"));
        QTest::newRow("RegularHours") << "RegularHours" << QVariant(8.0);
        QTest::newRow("DeadlinePeriod") << "DeadlinePeriod" << QVariant(2);
        QTest::newRow("ProlongPrevious") << "ProlongPrevious" << QVariant(0);
        QTest::newRow("AllowSimultaneous") << "AllowSimultaneous" << QVariant(0);
        QTest::newRow("PlanSound") << "PlanSound" << QVariant(QString());
        // The desktop's own editor: its default handler opens the file.
        QTest::newRow("ReportEditor") << "ReportEditor" << QVariant(QStringLiteral("xdg-open"));
        QTest::newRow("ScriptEditor") << "ScriptEditor" << QVariant(QStringLiteral("xdg-open"));
        QTest::newRow("ImportSchedules") << "ImportSchedules" << QVariant(0);
        QTest::newRow("RecentExportType") << "RecentExportType" << QVariant(1);
        QTest::newRow("RecentImportType") << "RecentImportType" << QVariant(1);
        QTest::newRow("TransparentCategories") << "TransparentCategories" << QVariant(1);
        QTest::newRow("FilterField") << "FilterField" << QVariant(0);
        QTest::newRow("DeadlineFilterField") << "DeadlineFilterField" << QVariant(0);
        QTest::newRow("SortField0") << "SortField0" << QVariant(0);
        // The default depends on the index: the first list sorts by field 0, the second by field
        // 1.
        QTest::newRow("SortField1") << "SortField1" << QVariant(1);
        QTest::newRow("SortDirection0") << "SortDirection0" << QVariant(1);
        QTest::newRow("SortDirection1") << "SortDirection1" << QVariant(1);
        // Given as a float like the getter's own result; 2.5 has an exact binary form, so it can
        // be compared exactly.
        QTest::newRow("LoadFactor") << "LoadFactor" << QVariant(2.5f);
        QTest::newRow("BackupDailyGenerations") << "BackupDailyGenerations" << QVariant(14);
        QTest::newRow("BackupWeeklyGenerations") << "BackupWeeklyGenerations" << QVariant(8);
        QTest::newRow("MaxPlanSize") << "MaxPlanSize" << QVariant(1024);
        QTest::newRow("UndoSteps") << "UndoSteps" << QVariant(100);
        QTest::newRow("UndoMemoryMiB") << "UndoMemoryMiB" << QVariant(64);
    }

    // With no "Options" group at all every getter gives its default.
    void defaults()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        // Makes sure the store is empty first; a value left by an earlier test could otherwise
        // pass for a default.
        QVERIFY(!SettingsStore().childGroups().contains(OptionsSettings::Group()));
        const auto it = Accessors().find(name);
        // Ends the test when the name is unknown, before the iterator is used below.
        QVERIFY(it != Accessors().end());
        // In each pair the first part is the getter and the second the setter.
        QCOMPARE(it->second.first(), expected);
        QVERIFY(OptionsSettings::FindOption(name));
    }

    // The table and the accessors describe the same options.
    void tableCoversEveryOption()
    {
        int readable = 0;
        for (const OptionDef &def : OptionsSettings::Options()) {
            // Options that are not readable have no getter, so they are left out of the
            // comparison.
            if (!def.readable)
                continue;
            ++readable;
            QVERIFY2(Accessors().count(QString::fromLatin1(def.name)), def.name);
        }
        // Every readable row was found among the accessors, so equal counts mean that no accessor
        // is without a row, as long as the table names no option twice.
        QCOMPARE(readable, int(Accessors().size()));
        // In the table but without accessors, so it must be one of the rows the loop passed over
        // as not readable.
        QVERIFY(OptionsSettings::FindOption(QStringLiteral("LowPriorityTasks")));
        // Names are matched letter for letter. The option is spelled "ShowTipOnSturtup"
        // throughout, and correcting it in one place would break the lookup. The next check shows
        // that case matters too.
        QVERIFY(!OptionsSettings::FindOption(QStringLiteral("ShowTipOnStartup")));
        QVERIFY(!OptionsSettings::FindOption(QStringLiteral("autosave")));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("AutoSave") << "AutoSave" << QVariant(25);
        // Negative numbers are stored as they are, not raised to zero.
        QTest::newRow("AutoSave negative") << "AutoSave" << QVariant(-3);
        QTest::newRow("ShowTipOnSturtup") << "ShowTipOnSturtup" << QVariant(0);
        QTest::newRow("UiLanguage") << "UiLanguage" << QVariant(0x0407);
        QTest::newRow("StartOfWeek") << "StartOfWeek" << QVariant(2);
        QTest::newRow("DayBegin") << "DayBegin" << QVariant(QStringLiteral("08:30"));
        // In an INI file an unquoted comma separates the items of a list, so this path must come
        // back as one text and not as two.
        QTest::newRow("RestorePath with comma") << "RestorePath" << QVariant(QStringLiteral("/home/u/a, b.znt.auto"));
        QTest::newRow("ReportEditor") << "ReportEditor" << QVariant(QStringLiteral("gedit"));
        // Characters outside ASCII have to survive the way into the file and back.
        QTest::newRow("PlanSound non-ASCII") << "PlanSound" << QVariant(QStringLiteral("/home/u/Klänge/gong.wav"));
        QTest::newRow("RegularHours") << "RegularHours" << QVariant(7.5);
        QTest::newRow("SortField0") << "SortField0" << QVariant(4);
        QTest::newRow("SortDirection1") << "SortDirection1" << QVariant(0);
        // 3.25 has an exact binary form, so the value read back can be compared without a
        // tolerance.
        QTest::newRow("LoadFactor") << "LoadFactor" << QVariant(3.25f);
    }

    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        // at() throws for a name without accessors, so a mistyped row fails instead of adding an
        // empty entry.
        const auto &[get, set] = Accessors().at(name);
        set(value);
        QCOMPARE(get(), value);
        // The value reached the file, under the "Options" group.
        QVERIFY(QFile::exists(IniPath()));
        // A separate QSettings object reads the file itself. Only the key is checked, not the
        // value, because RegularHours and LoadFactor are stored in another form than the one the
        // getter returns.
        QSettings raw(IniPath(), QSettings::IniFormat);
        QVERIFY(raw.contains(QStringLiteral("Options/") + name));
    }

    void regularHoursStoredAsThousandths_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("readBack");
        QTest::newRow("7.5") << 7.5 << 7500 << 7.5;
        // 7.9999 hours are 7999.9 thousandths; the fraction is cut, so 7999 is stored and 7.999
        // read back.
        QTest::newRow("7.9999 truncates") << 7.9999 << 7999 << 7.999;
        // 8.03 has no exact binary form, and the product with 1000 can fall just below 8030. Plain
        // truncation would then store 8029, so the conversion has to allow for that while still
        // cutting 7999.9 to 7999.
        QTest::newRow("8.03 is not 8029") << 8.03 << 8030 << 8.03;
        QTest::newRow("0") << 0.0 << 0 << 0.0;
    }

    void regularHoursStoredAsThousandths()
    {
        QFETCH(double, hours);
        QFETCH(int, stored);
        QFETCH(double, readBack);
        OptionsSettings::SetRegularHours(hours);
        // Reads the stored integer without the conversion to hours. The default -1 occurs in no
        // row, so a missing entry cannot pass as a stored 0.
        QCOMPARE(OptionsSettings::GetInteger(QStringLiteral("RegularHours"), -1), stored);
        QCOMPARE(OptionsSettings::GetRegularHours(), readBack);
    }

    void loadFactorStoredAsFloatBits()
    {
        QCOMPARE(OptionsSettings::GetLoadFactor(), 2.5f);
        OptionsSettings::SetLoadFactor(3.0f);
        // The integer holds the bits of the 32-bit float. In 0x40400000 the sign is 0, the
        // exponent stands for 2 and the fraction for 1.5, which makes 3.0. A reader that took the
        // entry for a plain number would get more than a billion.
        QCOMPARE(OptionsSettings::GetInteger(QStringLiteral("LoadFactor"), 0), 0x40400000);
        QCOMPARE(OptionsSettings::GetLoadFactor(), 3.0f);
    }

    void unreadableValuesGiveDefaults()
    {
        // Values of the wrong kind: bytes and a list where text is expected, then a word and a
        // number too big for 32 bits where an integer is expected. Each getter gives its default
        // instead of a converted or cut value.
        WriteRaw(QStringLiteral("Options/ReportEditor"), QByteArray("kate"));
        WriteRaw(QStringLiteral("Options/ScriptEditor"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        WriteRaw(QStringLiteral("Options/AutoSave"), QStringLiteral("soon"));
        WriteRaw(QStringLiteral("Options/DeadlinePeriod"), QStringLiteral("99999999999"));
        QCOMPARE(OptionsSettings::GetReportEditor(), QStringLiteral("xdg-open"));
        QCOMPARE(OptionsSettings::GetScriptEditor(), QStringLiteral("xdg-open"));
        QCOMPARE(OptionsSettings::GetAutoSave(), 10);
        // 99999999999 is above the 32-bit limit of 2147483647; keeping only the low bits would
        // give an arbitrary period instead of the default 2.
        QCOMPARE(OptionsSettings::GetDeadlinePeriod(), 2);
    }

    // Another writer of the file (another run of the program) is seen by the next read.
    void everyReadGoesToTheStore()
    {
        OptionsSettings::SetTipIndex(3);
        QCOMPARE(OptionsSettings::GetTipIndex(), 3);
        // Goes around OptionsSettings, so a getter that remembered the 3 from the setter would
        // still return it.
        WriteRaw(QStringLiteral("Options/TipIndex"), 7);
        QCOMPARE(OptionsSettings::GetTipIndex(), 7);
    }

    void firstSetterCreatesTheGroup()
    {
        // init() has emptied the store, so the group seen after the setter was made by that call.
        QVERIFY(!SettingsStore().childGroups().contains(QStringLiteral("Options")));
        OptionsSettings::SetAllowSimultaneous(1);
        QVERIFY(SettingsStore().childGroups().contains(QStringLiteral("Options")));
        QCOMPARE(OptionsSettings::GetAllowSimultaneous(), 1);
    }

    void overrides_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QVariant>("expected");
        // Overrides arrive as text, as typed on a command line, and are converted to the option's
        // own type. The getter then returns the number 1, not the text.
        QTest::newRow("integer") << "AllowSimultaneous" << QVariant(QStringLiteral("1")) << QVariant(1);
        QTest::newRow("integer negative") << "AutoSave" << QVariant(QStringLiteral("-1")) << QVariant(-1);
        QTest::newRow("text") << "DayBegin" << QVariant(QStringLiteral("07:15")) << QVariant(QStringLiteral("07:15"));
        // Empty text is a value in its own right: the getter returns it and does not fall back to
        // xdg-open.
        QTest::newRow("text empty") << "ReportEditor" << QVariant(QString()) << QVariant(QString());
        // An override is given in hours, although the store holds thousandths. The load factor
        // below is likewise typed as a number and not as the bits of the float.
        QTest::newRow("regular hours") << "RegularHours" << QVariant(QStringLiteral("7.5")) << QVariant(7.5);
        QTest::newRow("load factor") << "LoadFactor" << QVariant(QStringLiteral("4")) << QVariant(4.0f);
        // A value that is already an integer is accepted as well as text.
        QTest::newRow("per-list") << "SortField1" << QVariant(3) << QVariant(3);
    }

    void overrides()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, expected);
        const auto &[get, set] = Accessors().at(name);
        // Read before the override is set; the last line compares with it to show that the store
        // did not change.
        const QVariant stored = get();
        QVERIFY(OptionsSettings::SetOverride(name, typed));
        QCOMPARE(get(), expected);
        // The store itself is untouched and comes back once the override is gone.
        OptionsSettings::ClearOverrides();
        QCOMPARE(get(), stored);
    }

    void overrideWinsOverTheStore()
    {
        OptionsSettings::SetStartOfWeek(1);
        QVERIFY(OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), 2));
        QCOMPARE(OptionsSettings::GetStartOfWeek(), 2);
        // The setter still writes to the store while an override is active, but the getter goes on
        // returning the override.
        OptionsSettings::SetStartOfWeek(1);
        QCOMPARE(OptionsSettings::GetStartOfWeek(), 2);
        // Removes this one override, after which the stored 1 shows again.
        OptionsSettings::ClearOverride(QStringLiteral("StartOfWeek"));
        QCOMPARE(OptionsSettings::GetStartOfWeek(), 1);
    }

    void badOverridesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("typed");
        QTest::newRow("unknown name") << "NoSuchOption" << QVariant(1);
        // Override names are matched with their case, like the names in FindOption().
        QTest::newRow("wrong case") << "allowsimultaneous" << QVariant(1);
        QTest::newRow("integer from text") << "AutoSave" << QVariant(QStringLiteral("ten"));
        // A decimal is refused for an integer option, not cut to 1.
        QTest::newRow("integer from decimal") << "AutoSave" << QVariant(QStringLiteral("1.5"));
        // This is 2 to the power of 32, which would wrap around to 0 if only the low 32 bits were
        // kept.
        QTest::newRow("integer too large") << "AutoSave" << QVariant(QStringLiteral("4294967296"));
        QTest::newRow("hours from text") << "RegularHours" << QVariant(QStringLiteral("eight"));
        // Qt reads "inf" as a valid number, so infinity needs a check of its own. The option used
        // here is LoadFactor, despite the row's name.
        QTest::newRow("hours infinite") << "LoadFactor" << QVariant(QStringLiteral("inf"));
        // An empty QVariant means that no value was given, unlike the empty text that overrides()
        // accepts for a text option.
        QTest::newRow("no value") << "AutoSave" << QVariant();
    }

    void badOverridesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, typed);
        // Refusing must also leave nothing behind, so the getters below still have to give their
        // defaults.
        QVERIFY(!OptionsSettings::SetOverride(name, typed));
        QCOMPARE(OptionsSettings::GetAutoSave(), 10);
        QCOMPARE(OptionsSettings::GetRegularHours(), 8.0);
        QCOMPARE(OptionsSettings::GetLoadFactor(), 2.5f);
    }

    void names()
    {
        // These names are keys in the settings file. A changed pattern would leave values that are
        // already saved unread.
        QCOMPARE(OptionsSettings::SortFieldName(0), QStringLiteral("SortField0"));
        QCOMPARE(OptionsSettings::SortDirectionName(1), QStringLiteral("SortDirection1"));
        QCOMPARE(ProfileSettings::ColumnEntry(QStringLiteral("TasksList"), 0), QStringLiteral("ColTasksList_0"));
        QCOMPARE(ProfileSettings::ColumnEntry(QStringLiteral("Toolbar"), 12), QStringLiteral("ColToolbar_12"));
        QCOMPARE(ProfileSettings::SizingBarSection(QStringLiteral("BarState"), 59422),
                 QStringLiteral("BarState-SCBar-59422"));
    }

    void profileIntegersLiveInTheirSection()
    {
        // Nothing is stored yet, so the default passed in comes back. After the setter the same
        // default has to give way to the 3.
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("WindowState"), QStringLiteral("ShowMode"), 1), 1);
        ProfileSettings::SetInteger(QStringLiteral("WindowState"), QStringLiteral("ShowMode"), 3);
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("WindowState"), QStringLiteral("ShowMode"), 1), 3);
        const QStringList groups = SettingsStore().childGroups();
        QVERIFY(groups.contains(QStringLiteral("WindowState")));
        QVERIFY(!groups.contains(QStringLiteral("Options")));
        // The same entry name under "Options" is a different key, so the value from the window
        // section must not show up there.
        QCOMPARE(OptionsSettings::GetInteger(QStringLiteral("ShowMode"), -1), -1);
    }

    void windowPlacement()
    {
        const WindowPlacement defaults = ProfileSettings::RestoreWindowPlacement();
        QCOMPARE(defaults.showMode, 1);
        QCOMPARE(defaults.flags, 0);
        // QRect takes a width and a height, so this window reaches from 10 to 700 across and from
        // 10 to 550 down.
        QCOMPARE(defaults.normalRect, QRect(10, 10, 690, 540));

        WindowPlacement placement;
        placement.showMode = 3;
        placement.flags = 2;
        placement.normalRect = QRect(50, 60, 800, 600);
        ProfileSettings::SaveWindowPlacement(placement);
        // The file holds edges, not sizes: 50 + 800 = 850 and 60 + 600 = 660. QRect::right() and
        // bottom() would give 849 and 659, one less, so they must not be used for saving, or the
        // window would shrink by a pixel each time.
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("WindowState"), QStringLiteral("Right"), 0), 850);
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("WindowState"), QStringLiteral("Bottom"), 0), 660);
        const WindowPlacement back = ProfileSettings::RestoreWindowPlacement();
        QCOMPARE(back.showMode, 3);
        QCOMPARE(back.flags, 2);
        QCOMPARE(back.normalRect, placement.normalRect);
    }

    void dialogRectKeepsMissingEdges()
    {
        const QRect current(100, 100, 300, 200);
        // With nothing saved, all four edges come from the rectangle passed in.
        QCOMPARE(ProfileSettings::RestoreDialogRect(QStringLiteral("TaskCard"), current), current);
        ProfileSettings::SetInteger(QStringLiteral("TaskCard"), QStringLiteral("Left"), 40);
        // Only the left edge is saved. The right edge stays at 100 + 300 = 400, so the width grows
        // to 400 - 40 = 360; the rectangle is stretched, not moved.
        QCOMPARE(ProfileSettings::RestoreDialogRect(QStringLiteral("TaskCard"), current), QRect(40, 100, 360, 200));
        ProfileSettings::SaveDialogRect(QStringLiteral("CategoryDialog"), QRect(1, 2, 3, 4));
        QCOMPARE(ProfileSettings::RestoreDialogRect(QStringLiteral("CategoryDialog"), current), QRect(1, 2, 3, 4));
        // Each dialog has its own section, so the top edge 2 saved for the other dialog does not
        // appear here.
        QCOMPARE(ProfileSettings::RestoreDialogRect(QStringLiteral("TaskCard"), current).top(), 100);
    }

    // Widths are kept per list; a list that gained columns keeps the new ones' current widths.
    void columnWidths()
    {
        ProfileSettings::SaveColumnWidths(QStringLiteral("PlanEntriesList"), {50, 60, 70});
        ProfileSettings::SaveColumnWidths(QStringLiteral("ArList"), {5, 6});
        // Three widths are saved and five columns asked for: the first three come from the store,
        // and 4 and 5 stay as passed in.
        QCOMPARE(ProfileSettings::RestoreColumnWidths(QStringLiteral("PlanEntriesList"), {1, 2, 3, 4, 5}),
                 (QList<int>{50, 60, 70, 4, 5}));
        QCOMPARE(ProfileSettings::RestoreColumnWidths(QStringLiteral("ArList"), {9, 9, 9}), (QList<int>{5, 6, 9}));
        // This list was never saved, so its widths come back unchanged, and nothing is taken from
        // the other two lists.
        QCOMPARE(ProfileSettings::RestoreColumnWidths(QStringLiteral("TasksList"), {7, 8}), (QList<int>{7, 8}));
        // All lists share the section "PaneState" and are told apart by the key, whose column
        // index counts from 0: index 2 is the third width, 70.
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("PaneState"), QStringLiteral("ColPlanEntriesList_2"), 0),
                 70);
    }

    void barVisibility()
    {
        // With nothing saved, the current state of each bar is kept.
        QCOMPARE(ProfileSettings::RestoreBarVisibility({true, false}), (QList<bool>{true, false}));
        ProfileSettings::SaveBarVisibility({false, true, true});
        // Three bars are saved and four asked for, so the fourth keeps the true that was passed
        // in.
        QCOMPARE(ProfileSettings::RestoreBarVisibility({true, false, false, true}),
                 (QList<bool>{false, true, true, true}));
        // Bars use the same key pattern as columns, under the name "Toolbar", and are stored as
        // integers. The default -1 tells a hidden bar, stored as 0, from a missing entry.
        QCOMPARE(ProfileSettings::GetInteger(QStringLiteral("PaneState"), QStringLiteral("ColToolbar_0"), -1), 0);
    }

    void recentFiles()
    {
        QVERIFY(ProfileSettings::RestoreRecentFiles().isEmpty());
        // The comma in the second path must not split it in two.
        const QStringList paths{QStringLiteral("/p/a.znt"), QStringLiteral("/p/b, c.znt")};
        ProfileSettings::SaveRecentFiles(paths);
        QCOMPARE(ProfileSettings::RestoreRecentFiles(), paths);
        ProfileSettings::SaveRecentFiles(
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        // Reading back gives no more than kRecentFileCount paths. The check also relies on that
        // limit being five or less, since five paths are saved.
        QCOMPARE(ProfileSettings::RestoreRecentFiles().size(), ProfileSettings::kRecentFileCount);
        // Saving a shorter list has to remove the old entries behind it, or "2" and its followers
        // from the previous save would come back after this path.
        ProfileSettings::SaveRecentFiles({QStringLiteral("/p/only.znt")});
        QCOMPARE(ProfileSettings::RestoreRecentFiles(), QStringList{QStringLiteral("/p/only.znt")});
    }
};

// As the class stands in a .cpp file, its moc output is included last, behind the declaration it
// refers to.
ZENTORA_TEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
