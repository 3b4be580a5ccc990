// The options sheet: each page shows what is stored, writes what the user chose on Apply and OK,
// refuses or ignores values out of range, normalises on focus loss, and Cancel writes nothing;
// the frame's Options command refreshes the views and restarts auto-save however it closes.
#include "../support/fake_frame_document.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "app/frame/main_frame.h"
#include "app/notify/hints.h"
#include "app/notify/observer.h"
#include "app/notify/observer_registry.h"
#include "app/options/format_options_page.h"
#include "app/options/general_options_page.h"
#include "app/options/number_field.h"
#include "app/options/options_sheet.h"
#include "app/options/plan_options_page.h"
#include "app/options/template_options_page.h"
#include "foundation/options_settings.h"
#include "foundation/settings_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the options sheet with simulated clicks and keystrokes and checks the outcome through the
// settings getters and the raw store. Before every test the store and the collected refusals are
// emptied, so the expected values are either defaults or ones the test stored itself. A test
// stores what a page should show first, then builds a sheet with NewSheet, brings the wanted page
// to the front, edits it and closes or applies it. The frame tests near the end put their own
// callback in place of the options dialog and watch the hints and the auto-save interval that
// follow, which is what the hint recorder is for.
class HintRecorder : public IObserver
{
public:
    QList<int> hints;
    void update(ObserverRegistry *, int hint) override { hints << hint; }
};

// Searches the whole widget tree below the parent by object name and type. Callers use the result
// without a null test, so the warning puts the name that was not found into the log ahead of the
// failure it leads to.
template <typename T> T *Child(QWidget *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// Clicks a radio button on its label (its middle may be empty space the button does not take).
void ClickRadio(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Types into a field and leaves it, as the user does.
void TypeAndLeave(QWidget *sheet, QLineEdit *edit, const QString &text)
{
    // Selecting everything makes the first key replace the old text. Without it "830" would be
    // added to "09:00", which already fills the five characters the day begin field takes. An
    // empty text sends no keys at all and leaves the old value in place, so this helper cannot
    // clear a field.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Leaving the field: focus moves to the sheet's tabs.
    sheet->findChild<QTabWidget *>()->setFocus();
    // Queued events run here, so that callers read the field after its focus-loss handling and not
    // before.
    QApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order declared: initTestCase once, init before each test
// function and again before each data row. A slot ending in _data only supplies the rows for the
// test of the same name.
class OptionsSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void pagesInOrder();
    void dayBeginDateFormatAndWeekApplied();
    void formatShowsStoredValues_data();
    void formatShowsStoredValues();
    void dayBeginTakesTypedTimes_data();
    void dayBeginTakesTypedTimes();
    void regularHours_data();
    void regularHours();
    void deadlinePeriodOutOfRangeIsRefused_data();
    void deadlinePeriodOutOfRangeIsRefused();
    void autoSaveOffWritesZeroAndShowsTen();
    void autoSaveMinutesRefusedOutOfRange();
    void cancelWritesNothing();
    void onlyShownPagesAreWritten();
    void applyEnabledByEdits();
    void languageListAndSelection();
    void browseKeepsOtherEdits();
    void editorsKeepStoredValueAndOfferDesktopOnes();
    void optionsCommandRefreshesAfterClose();
    void autoSaveTimerFollowsTheSheet();
    void screenshots();

private:
    // Holds the settings for the whole run and is deleted together with the test object, so it has
    // to be a member and not a local of initTestCase.
    QTemporaryDir m_home;
    // Messages the sheets refused with since the last init, in order. An empty list means that
    // every page accepted its values.
    QStringList m_refusals;
    std::unique_ptr<COptionsSheet> NewSheet();
};

void OptionsSheetTest::initTestCase()
{
    // Checked first, because an invalid temporary folder has no usable path to redirect the
    // settings to.
    QVERIFY(m_home.isValid());
    TestHome::UseAsConfigAndHome(m_home);
}

void OptionsSheetTest::init()
{
    // Runs between data rows too, so a value written by one row cannot make the next one pass.
    // Afterwards the getters answer with their defaults, such as "09:00" for the day begin and 2
    // for the deadline period.
    SettingsStore().clear();
    m_refusals.clear();
}

// Returns a visible sheet owned by the caller. The refusal handler captures this test object and
// collects the texts in m_refusals, where a test can compare them word for word.
std::unique_ptr<COptionsSheet> OptionsSheetTest::NewSheet()
{
    auto sheet = std::make_unique<COptionsSheet>();
    sheet->SetRefusalHandler([this](const QString &text) { m_refusals << text; });
    sheet->show();
    sheet->activateWindow();
    // Focus changes only reach the fields of an active window, and the normalising on focus loss
    // depends on them. A timeout merely warns, so tests that need no focus can still go on.
    if (!QTest::qWaitForWindowActive(sheet.get()))
        qWarning("the options sheet did not become active");
    return sheet;
}

// Pins the order the other tests rely on when they select pages by number: 0 General, 1 Format, 2
// Plan, 3 Templates. It also shows that loading the stored values does not count as an edit, since
// Apply starts disabled.
void OptionsSheetTest::pagesInOrder()
{
    auto sheet = NewSheet();
    QCOMPARE(sheet->windowTitle(), QStringLiteral("Options"));
    QTabWidget *tabs = sheet->Tabs();
    QCOMPARE(tabs->count(), 4);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({"General", "Format", "Plan", "Templates"}));
    QVERIFY(!sheet->ApplyButton()->isEnabled());
}

void OptionsSheetTest::dayBeginDateFormatAndWeekApplied()
{
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(2);
    // The last two digits are taken as minutes, so "830" becomes "08:30" as soon as the field is
    // left.
    TypeAndLeave(sheet.get(), Child<QLineEdit>(sheet.get(), "dayBegin"), QStringLiteral("830"));
    QCOMPARE(Child<QLineEdit>(sheet.get(), "dayBegin")->text(), QStringLiteral("08:30"));
    // The edit on Plan is still pending when the page changes. The single Apply below has to write
    // both pages.
    sheet->Tabs()->setCurrentIndex(1);
    ClickRadio(Child<QRadioButton>(sheet.get(), "dateLong"));
    ClickRadio(Child<QRadioButton>(sheet.get(), "weekMonday"));
    QVERIFY(sheet->ApplyButton()->isEnabled());
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    QVERIFY(m_refusals.isEmpty());
    QCOMPARE(OptionsSettings::GetDayBegin(), QStringLiteral("08:30"));
    QCOMPARE(OptionsSettings::GetIsLongDateFormat(), 1);
    // 2 stands for Monday, next to 0 for the system's choice and 1 for Sunday.
    QCOMPARE(OptionsSettings::GetStartOfWeek(), 2);
    // The time form was left at the system's.
    QCOMPARE(OptionsSettings::GetTimeFormat(), 0);
    // Apply is disabled again once everything is written, and unlike OK it leaves the sheet open.
    QVERIFY(!sheet->ApplyButton()->isEnabled());
    QVERIFY(sheet->isVisible());
}

void OptionsSheetTest::formatShowsStoredValues_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("weekButton");
    QTest::addColumn<QString>("timeButton");
    QTest::newRow("system") << 0 << 0 << "weekSystem"
                            << "timeSystem";
    QTest::newRow("sunday, 24 hours") << 1 << 1 << "weekSunday"
                                      << "time24";
    QTest::newRow("monday, AM/PM") << 2 << 2 << "weekMonday"
                                   << "time12";
    // Stored numbers past the last choice show the last button: week 5 and time 7 both select the
    // button that belongs to 2.
    QTest::newRow("above the range") << 5 << 7 << "weekMonday"
                                     << "time12";
}

void OptionsSheetTest::formatShowsStoredValues()
{
    QFETCH(int, week);
    QFETCH(int, time);
    QFETCH(QString, weekButton);
    QFETCH(QString, timeButton);
    // Both values are stored before the sheet is built, because its pages show what the store
    // holds at that point.
    OptionsSettings::SetStartOfWeek(week);
    OptionsSettings::SetTimeFormat(time);
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(1);
    QVERIFY(sheet->findChild<QRadioButton *>(weekButton)->isChecked());
    QVERIFY(sheet->findChild<QRadioButton *>(timeButton)->isChecked());
    // No row stores a date format, so the short form is the default.
    QVERIFY(Child<QRadioButton>(sheet.get(), "dateShort")->isChecked());
}

void OptionsSheetTest::dayBeginTakesTypedTimes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("hour") << "9"
                          << "09:00";
    QTest::newRow("comma") << "9,30"
                           << "09:30";
    QTest::newRow("clock") << "12:45"
                           << "12:45";
    QTest::newRow("empty is midnight") << ""
                                       << "00:00";
}

void OptionsSheetTest::dayBeginTakesTypedTimes()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(2);
    auto *edit = Child<QLineEdit>(sheet.get(), "dayBegin");
    QCOMPARE(edit->text(), QStringLiteral("09:00"));
    // Five characters are just enough for a full time such as "12:45".
    QCOMPARE(edit->maxLength(), 5);
    edit->setFocus();
    edit->selectAll();
    // Typing an empty string would send no key and leave the selected "09:00" in place. Delete
    // really empties the field, which is then stored as "00:00".
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, typed);
    // The field is not left through TypeAndLeave first, so going straight from typing to OK must
    // store the normal form as well: "9,30" arrives as "09:30".
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    QCOMPARE(OptionsSettings::GetDayBegin(), stored);
    QVERIFY(!sheet->isVisible());
}

// The rows cover both ends of the range: 0.1 and 24 are taken, 0 and 25 are not. Hours are stored
// as whole thousandths, so 7.5 becomes 7500. An ignored entry falls back to the 6 that was loaded,
// hence 6000.
void OptionsSheetTest::regularHours_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("thousandths");
    QTest::newRow("comma") << "7,5"
                           << "7.5" << 7500;
    QTest::newRow("point") << "0.1"
                           << "0.1" << 100;
    QTest::newRow("whole day") << "24"
                               << "24" << 24000;
    QTest::newRow("below the range is ignored") << "0"
                                                << "6" << 6000;
    QTest::newRow("above the range is ignored") << "25"
                                                << "6" << 6000;
    QTest::newRow("not a number is ignored") << "abc"
                                             << "6" << 6000;
}

void OptionsSheetTest::regularHours()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, thousandths);
    // Gives the ignored entries a known value to return to.
    OptionsSettings::SetRegularHours(6.0);
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(2);
    auto *field = Child<CNumberField>(sheet.get(), "regularHours");
    QCOMPARE(field->Text(), QStringLiteral("6"));
    TypeAndLeave(sheet.get(), field->Edit(), typed);
    // Leaving the field shows what will be written.
    QCOMPARE(field->Text(), shown);
    // Even the ignored rows apply without a refusal, because leaving the field has already put the
    // valid 6 back.
    QVERIFY(sheet->ApplyPages());
    QVERIFY(m_refusals.isEmpty());
    // Reads the raw number past the typed getter. With -1 as the fallback, a key that was never
    // written fails every row.
    QCOMPARE(OptionsSettings::GetInteger(QStringLiteral("RegularHours"), -1), thousandths);
}

// Both bounds belong to the range: -10 and 100 pass, while -11 and 101 are refused, as is text
// that is not a number.
void OptionsSheetTest::deadlinePeriodOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lowest") << "-10" << true;
    QTest::newRow("highest") << "100" << true;
    QTest::newRow("below") << "-11" << false;
    QTest::newRow("above") << "101" << false;
    QTest::newRow("not a number") << "x" << false;
}

// A bad deadline period blocks the whole sheet, whereas bad regular hours are quietly replaced.
// The test therefore also checks that the other page shown stays unwritten.
void OptionsSheetTest::deadlinePeriodOutOfRangeIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(1); // Format is shown and would be written too
    sheet->Tabs()->setCurrentIndex(2);
    auto *field = Child<CNumberField>(sheet.get(), "deadlinePeriod");
    QCOMPARE(field->Text(), QStringLiteral("2"));
    TypeAndLeave(sheet.get(), field->Edit(), typed);
    // Leaves a valid pending edit on Format while Plan is in front. If pages were written one by
    // one before all were checked, this 1 would reach the store despite the refusal, and the week
    // check below would not find 0.
    ClickRadio(Child<QRadioButton>(sheet.get(), "weekSunday"));
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    if (accepted) {
        QVERIFY(m_refusals.isEmpty());
        QCOMPARE(OptionsSettings::GetDeadlinePeriod(), typed.toInt());
        QVERIFY(!sheet->isVisible());
        return;
    }
    // The sheet stays open on the page with the range message, and nothing at all is written.
    QCOMPARE(m_refusals, QStringList{QStringLiteral("Please enter an integer between -10 and 100.")});
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->Tabs()->currentIndex(), 2);
    QCOMPARE(OptionsSettings::GetDeadlinePeriod(), 2);
    QCOMPARE(OptionsSettings::GetStartOfWeek(), 0);
    // The getter answers 2 for a missing key as well, so only looking for the key itself proves
    // that nothing was written.
    QVERIFY(!SettingsStore().contains(QStringLiteral("Options/DeadlinePeriod")));
}

// One setting holds both the switch and the interval: 0 means off, anything else is the minutes.
// Switching off therefore loses the 25, and the next sheet has only the default 10 to show.
void OptionsSheetTest::autoSaveOffWritesZeroAndShowsTen()
{
    OptionsSettings::SetAutoSave(25);
    {
        auto sheet = NewSheet();
        auto *box = Child<QCheckBox>(sheet.get(), "autoSave");
        auto *minutes = Child<CNumberField>(sheet.get(), "minutes");
        QVERIFY(box->isChecked());
        QCOMPARE(minutes->Text(), QStringLiteral("25"));
        QVERIFY(minutes->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!minutes->isEnabled());
        QVERIFY(sheet->ApplyPages());
        QCOMPARE(OptionsSettings::GetAutoSave(), 0);
    }
    // The first sheet is gone by now, so what this one shows can only come from the store.
    auto sheet = NewSheet();
    QVERIFY(!Child<QCheckBox>(sheet.get(), "autoSave")->isChecked());
    QCOMPARE(Child<CNumberField>(sheet.get(), "minutes")->Text(), QStringLiteral("10"));
    QVERIFY(!Child<CNumberField>(sheet.get(), "minutes")->isEnabled());
}

void OptionsSheetTest::autoSaveMinutesRefusedOutOfRange()
{
    auto sheet = NewSheet();
    auto *minutes = Child<CNumberField>(sheet.get(), "minutes");
    QCOMPARE(minutes->Edit()->maxLength(), 3);
    // Leaving the field does not repair a 0 here, so the refusal comes when the pages are applied.
    TypeAndLeave(sheet.get(), minutes->Edit(), QStringLiteral("0"));
    QVERIFY(!sheet->ApplyPages());
    QCOMPARE(m_refusals, QStringList{QStringLiteral("Please enter an integer between 1 and 100.")});
    // The default, since the refused apply stored nothing.
    QCOMPARE(OptionsSettings::GetAutoSave(), 10);
    // The spin buttons bring it back into range; then it is written.
    minutes->stepBy(1);
    QCOMPARE(minutes->Text(), QStringLiteral("1"));
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetAutoSave(), 1);
    TypeAndLeave(sheet.get(), minutes->Edit(), QStringLiteral("100"));
    // Stepping stops at the upper bound: 100 plus 5 stays 100 instead of becoming 105.
    minutes->stepBy(5);
    QCOMPARE(minutes->Text(), QStringLiteral("100"));
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetAutoSave(), 100);
}

void OptionsSheetTest::cancelWritesNothing()
{
    auto sheet = NewSheet();
    // Every page is brought up once, because a page that was never shown would not be written
    // anyway and would prove nothing about Cancel.
    for (int i = 0; i < 4; ++i)
        sheet->Tabs()->setCurrentIndex(i);
    sheet->Tabs()->setCurrentIndex(0);
    QTest::mouseClick(Child<QCheckBox>(sheet.get(), "minimizeToTray"), Qt::LeftButton);
    sheet->reject();
    // The store was empty at the start, so a single default written by any page would show up
    // here.
    QVERIFY(SettingsStore().allKeys().isEmpty());
}

// Only General has been in front, and applying writes its settings although nothing was edited.
// The three missing keys belong to Plan, Format and Templates in turn. Any test that expects a
// page to be written has to select it first.
void OptionsSheetTest::onlyShownPagesAreWritten()
{
    auto sheet = NewSheet();
    QVERIFY(sheet->ApplyPages());
    const QStringList keys = SettingsStore().allKeys();
    QVERIFY(keys.contains(QStringLiteral("Options/AutoSave")));
    QVERIFY(keys.contains(QStringLiteral("Options/OpenRecentOnStartup")));
    QVERIFY(!keys.contains(QStringLiteral("Options/DayBegin")));
    QVERIFY(!keys.contains(QStringLiteral("Options/StartOfWeek")));
    QVERIFY(!keys.contains(QStringLiteral("Options/ReportEditor")));
}

void OptionsSheetTest::applyEnabledByEdits()
{
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(2);
    // The two schedule check boxes do not count as a change by themselves...
    QTest::mouseClick(Child<QCheckBox>(sheet.get(), "allowSimultaneous"), Qt::LeftButton);
    QVERIFY(!sheet->ApplyButton()->isEnabled());
    // ... but they are written with the page.
    QTest::keyClicks(Child<QLineEdit>(sheet.get(), "planSound"), QStringLiteral("a"));
    QVERIFY(sheet->ApplyButton()->isEnabled());
    QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
    QCOMPARE(OptionsSettings::GetAllowSimultaneous(), 1);
    // The sound field starts out empty after the store is cleared, so the one key typed is the
    // whole value.
    QCOMPARE(OptionsSettings::GetPlanSound(), QStringLiteral("a"));
}

void OptionsSheetTest::languageListAndSelection()
{
    OptionsSettings::SetUiLanguage(0x09);
    auto sheet = NewSheet();
    auto *language = Child<QComboBox>(sheet.get(), "language");
    QVERIFY(language->count() >= 2);
    QCOMPARE(language->itemText(0), QStringLiteral("Automatic"));
    QCOMPARE(language->itemData(0).toInt(), 0);
    // English is always there; the others only with their installed modules.
    QCOMPARE(language->currentData().toInt(), 0x09);
    // Entry 0 carries the value 0, so the loop can start from there. The strict comparison demands
    // rising values and so rules out duplicates too, without fixing how many languages are
    // installed.
    int previous = 0;
    for (int i = 1; i < language->count(); ++i) {
        QVERIFY(language->itemData(i).toInt() > previous);
        previous = language->itemData(i).toInt();
    }
    // A selection made from code enables Apply just as a user's choice does.
    language->setCurrentIndex(0);
    QVERIFY(sheet->ApplyButton()->isEnabled());
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetUiLanguage(), 0);

    // A stored language that cannot be chosen selects nothing.
    OptionsSettings::SetUiLanguage(0x11);
    // A new sheet is needed to pick up the changed setting. Index -1 is how a combo box says that
    // no entry is selected.
    auto other = NewSheet();
    QCOMPARE(Child<QComboBox>(other.get(), "language")->currentIndex(), -1);
}

void OptionsSheetTest::browseKeepsOtherEdits()
{
    auto sheet = NewSheet();
    sheet->Tabs()->setCurrentIndex(2);
    auto *page = sheet->findChild<CPlanOptionsPage *>();
    auto *hours = Child<CNumberField>(sheet.get(), "regularHours");
    // Sets the text without leaving the field, so the edit is still unnormalised when Browse runs.
    hours->Edit()->setText(QStringLiteral("7,5"));
    // Answers in place of the file dialog, which would otherwise wait for a user.
    page->SetFileChooser([](const QString &) { return QStringLiteral("/sounds/start.wav"); });
    page->Browse();
    QCOMPARE(Child<QLineEdit>(sheet.get(), "planSound")->text(), QStringLiteral("/sounds/start.wav"));
    // Browse keeps the typed hours and brings them into normal form. Had it reloaded the page from
    // the store, the 7.5 would be lost.
    QCOMPARE(hours->Text(), QStringLiteral("7.5"));
    // A cancelled chooser changes nothing.
    page->SetFileChooser([](const QString &) { return QString(); });
    page->Browse();
    QCOMPARE(Child<QLineEdit>(sheet.get(), "planSound")->text(), QStringLiteral("/sounds/start.wav"));
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetPlanSound(), QStringLiteral("/sounds/start.wav"));
    QCOMPARE(OptionsSettings::GetRegularHours(), 7.5);
}

void OptionsSheetTest::editorsKeepStoredValueAndOfferDesktopOnes()
{
    // Puts a known editor into the environment before any sheet is built, and removes the other
    // variable so that the machine running the test does not influence the list.
    qputenv("VISUAL", "gedit");
    qunsetenv("EDITOR");
    // On this system the default editor is the desktop's: its default handler opens the file.
    QCOMPARE(OptionsSettings::GetReportEditor(), QStringLiteral("xdg-open"));
    QCOMPARE(OptionsSettings::GetScriptEditor(), QStringLiteral("xdg-open"));
    {
        auto fresh = NewSheet();
        fresh->Tabs()->setCurrentIndex(3);
        QCOMPARE(Child<QComboBox>(fresh.get(), "reportEditor")->currentText(), QStringLiteral("xdg-open"));
        QVERIFY(!Child<QLabel>(fresh.get(), "foreignProgramNote")->isVisible());
    }
    OptionsSettings::SetReportEditor(QStringLiteral("notepad.exe"));
    auto sheet = NewSheet();
    // A widget only counts as visible when its page is in front, so the check of the note below
    // needs Templates selected.
    sheet->Tabs()->setCurrentIndex(3);
    auto *report = Child<QComboBox>(sheet.get(), "reportEditor");
    // The stored default of another system stays as it is until the user picks another.
    QCOMPARE(report->currentText(), QStringLiteral("notepad.exe"));
    QVERIFY(Child<QLabel>(sheet.get(), "foreignProgramNote")->isVisible());
    QStringList offered;
    for (int i = 0; i < report->count(); ++i)
        offered << report->itemText(i);
    QVERIFY2(offered.contains(QStringLiteral("gedit")), qPrintable(offered.join(u',')));
    QVERIFY2(offered.contains(QStringLiteral("xdg-open")), qPrintable(offered.join(u',')));
    // Applying without touching the box must write the foreign name back unchanged and not swap it
    // for one of the offered editors.
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetReportEditor(), QStringLiteral("notepad.exe"));
    // The list was filled in the order of the combo box, so a position in it is also the index to
    // select.
    report->setCurrentIndex(offered.indexOf(QStringLiteral("gedit")));
    auto *page = sheet->findChild<CTemplateOptionsPage *>();
    page->SetFileChooser([](const QString &) { return QStringLiteral("/usr/bin/kate"); });
    // The combo box passed in is the one that receives the chosen path, as both editors share this
    // method.
    page->Browse(Child<QComboBox>(sheet.get(), "scriptEditor"));
    QVERIFY(sheet->ApplyPages());
    QCOMPARE(OptionsSettings::GetReportEditor(), QStringLiteral("gedit"));
    QCOMPARE(OptionsSettings::GetScriptEditor(), QStringLiteral("/usr/bin/kate"));
    // With both editors replaced by programs of this system, the note goes away.
    QVERIFY(!Child<QLabel>(sheet.get(), "foreignProgramNote")->isVisible());
    // Later tests run in the same process and would still see the variable.
    qunsetenv("VISUAL");
}

void OptionsSheetTest::optionsCommandRefreshesAfterClose()
{
    FakeFrameDocument doc;
    CMainFrame frame;
    frame.SetDocument(&doc);
    ObserverRegistry registry;
    HintRecorder recorder;
    registry.Attach(&recorder);
    frame.SetRegistry(&registry);
    int opened = 0;
    // The callback takes the place of the dialog, so the command runs without waiting for input.
    // It cancels at once, the case in which a refresh might be thought unnecessary.
    frame.SetOptionsDialog([&](QWidget *parent) {
        ++opened;
        COptionsSheet sheet(parent);
        sheet.SetRefusalHandler([](const QString &) {});
        sheet.show();
        sheet.reject();
    });
    QVERIFY(frame.IsCommandEnabled(Cmd::Options));
    frame.ExecuteRouted(Cmd::Options);
    QCOMPARE(opened, 1);
    // Exactly one refresh arrives even though the sheet was cancelled and the store is still
    // empty.
    QCOMPARE(recorder.hints, QList<int>{Hint::Refresh});
    QVERIFY(SettingsStore().allKeys().isEmpty());
}

void OptionsSheetTest::autoSaveTimerFollowsTheSheet()
{
    FakeFrameDocument doc;
    CMainFrame frame;
    frame.SetDocument(&doc);
    QVERIFY(frame.IsAutoSaveTimerActive());
    // With nothing stored the default of 10 minutes applies, given in milliseconds: 600000.
    QCOMPARE(frame.AutoSaveInterval(), 10 * 60 * 1000);
    QString minutes = QStringLiteral("3");
    bool autoSaveOn = true;
    // Captures the two locals by reference, so changing autoSaveOn further down alters what the
    // second run of the command enters.
    frame.SetOptionsDialog([&](QWidget *parent) {
        COptionsSheet sheet(parent);
        sheet.show();
        auto *box = Child<QCheckBox>(&sheet, "autoSave");
        box->setChecked(autoSaveOn);
        Child<CNumberField>(&sheet, "minutes")->SetText(minutes);
        sheet.accept();
    });
    frame.ExecuteRouted(Cmd::Options);
    QCOMPARE(OptionsSettings::GetAutoSave(), 3);
    // The running timer takes over the new 3 minutes, 180000 milliseconds, as soon as the command
    // returns.
    QCOMPARE(frame.AutoSaveInterval(), 3 * 60 * 1000);
    // The minutes still say 3 in the second run, but the cleared check box wins: 0 is stored and
    // the timer stops.
    autoSaveOn = false;
    frame.ExecuteRouted(Cmd::Options);
    QCOMPARE(OptionsSettings::GetAutoSave(), 0);
    QVERIFY(!frame.IsAutoSaveTimerActive());
}

void OptionsSheetTest::screenshots()
{
    // Pictures are only made on request. The folder must already exist, since saving does not
    // create it and a failed save fails the test.
    const QString folder = qEnvironmentVariable("ZENTORA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("ZENTORA_SCREENSHOTS names no folder");
    auto sheet = NewSheet();
    // Has to follow the order of the tabs, because the same index picks both the page and the file
    // name, as in options_general.png for page 0.
    const QStringList names = {"general", "format", "plan", "templates"};
    for (int i = 0; i < 4; ++i) {
        sheet->Tabs()->setCurrentIndex(i);
        // Lets the newly selected page finish its pending layout and painting before it is
        // grabbed.
        QApplication::processEvents();
        QVERIFY(sheet->grab().save(folder + QStringLiteral("/options_%1.png").arg(names[i])));
    }
}

// The moc output is included after this because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZENTORA_TEST_MAIN(OptionsSheetTest)
#include "options_sheet_test.moc"
