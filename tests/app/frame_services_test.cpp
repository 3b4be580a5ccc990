// The services around the main window: tips, help pages, the about box, language modules, the
// private clipboard format and the tray icon's bookkeeping.
#include "app/clipboard/zen_clipboard.h"
#include "app/commands/command_ids.h"
#include "app/help/about_dialog.h"
#include "app/help/help_commands.h"
#include "app/help/help_window.h"
#include "app/language/language_modules.h"
#include "app/tips/tip_dialog.h"
#include "app/tips/tip_panel.h"
#include "app/tips/tip_store.h"
#include "app/tray/tray_icon.h"
#include "foundation/options_settings.h"
#include "foundation/settings_store.h"

#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

// Drives the window's helper services through their public calls and real widgets, then compares
// the stored settings, visible texts or drawn pixels. The settings store and default locale are
// shared by the whole process, so initTestCase() moves the store into a temporary folder and
// init() resets both before a test starts. Table-driven tests pair a _data slot, which fills the
// rows, with a slot of the same name that fetches them by column name. Tests that change other
// global state, such as installed translators or the forced tray answer, undo it themselves at
// their end.
class FrameServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void parseTips_data();
    void parseTips();
    void elevenTipsAreBuiltIn();
    void nextTipFollowsTheStoredIndex_data();
    void nextTipFollowsTheStoredIndex();
    void nextButtonAdvancesTheIndex();
    void closeStoresTheCheckBoxEscapeDoesNot();
    void noTipsGiveAnEmptyPanel();
    void tipPanelIsDrawnAsDescribed();

    void helpPagesAreFound_data();
    void helpPagesAreFound();
    void helpCommandsOpenTheirPages_data();
    void helpCommandsOpenTheirPages();
    void aboutBoxShowsVersionAndContactPage();

    void languageTable();
    void currentLanguage_data();
    void currentLanguage();
    void germanModuleLoadsWhenChosen();

    void clipboardKeepsItsOwnFormat();
    void trayWithoutNotificationAreaShowsNothing();

private:
    // Lives as long as the test object, because the settings file stays in use until the last
    // test; the folder is removed with it.
    QTemporaryDir m_config;
};

void FrameServicesTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    // In test mode the settings live under HOME, so HOME must be ours too: another test program
    // running at the same time would otherwise share the settings file.
    TestHome::UseAsConfigAndHome(m_config);
}

// Qt Test calls this before each test function and again before each data row, so a tip index or
// language stored by one row can't reach the next. The fixed locale matters because the language
// lookup falls back on it when no language is set.
void FrameServicesTest::init()
{
    SettingsStore().clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FrameServicesTest::parseTips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("line feeds") << "one\ntwo" << QStringList{"one", "two"};
    // A carriage return followed by a line feed must not leave an empty tip between "one" and
    // "two", and a lone carriage return separates tips as well.
    QTest::newRow("carriage returns and pairs") << "one\r\ntwo\rthree" << QStringList{"one", "two", "three"};
    QTest::newRow("empty lines ignored") << "\n\none\n\n\ntwo\n" << QStringList{"one", "two"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void FrameServicesTest::parseTips()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tips);
    QCOMPARE(TipStore::ParseTips(text), tips);
}

void FrameServicesTest::elevenTipsAreBuiltIn()
{
    const QStringList tips = TipStore::LoadTips();
    // The index tests below build on this count: 10 is the last valid index and 11 the first one
    // past the end.
    QCOMPARE(tips.size(), 11);
    QVERIFY(tips.first().contains(QLatin1String(".auto")));
    QVERIFY(tips.last().contains(QLatin1String("Hints and Tips")));
}

void FrameServicesTest::nextTipFollowsTheStoredIndex_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("storedAfter");
    QTest::newRow("first start") << 0 << 0 << 1;
    QTest::newRow("in the middle") << 4 << 4 << 5;
    // The stored value is the shown index plus one and is not wrapped when written. Index 10
    // therefore stores 11, and the next row shows that 11 being read as 0, which then stores 1.
    QTest::newRow("last tip") << 10 << 10 << 11;
    QTest::newRow("one past the last") << 11 << 0 << 1;
    QTest::newRow("far past") << 500 << 0 << 1;
    QTest::newRow("negative") << -2 << 0 << 1;
}

void FrameServicesTest::nextTipFollowsTheStoredIndex()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, storedAfter);
    const QStringList tips = TipStore::LoadTips();
    OptionsSettings::SetTipIndex(stored);
    // Taking a tip both returns it and moves the stored index on, so the index has to be read
    // after this call.
    QCOMPARE(TipStore::TakeNextTip(tips), tips[shown]);
    QCOMPARE(OptionsSettings::GetTipIndex(), storedAfter);
}

void FrameServicesTest::nextButtonAdvancesTheIndex()
{
    const QStringList tips = TipStore::LoadTips();
    // Creating the dialog already takes a tip: it shows 9 and stores 10. The three clicks then
    // show 10, 0 and 1 while storing 11, 1 and 2.
    OptionsSettings::SetTipIndex(9);
    CTipDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
    QCOMPARE(dialog.CurrentTip(), tips[9]);
    const QList<int> expected = {10, 0, 1};
    for (int index : expected) {
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        QCOMPARE(dialog.CurrentTip(), tips[index]);
    }
    // Opening and three times "Next": four tips shown, the index four further on (past the end
    // it starts again).
    QCOMPARE(OptionsSettings::GetTipIndex(), 2);
    QCOMPARE(dialog.NextButton()->text(), QStringLiteral("&Next"));
    QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("&Close"));
    QCOMPARE(dialog.ShowOnStartup()->text(), QStringLiteral("&Show Tips on StartUp"));
}

// Three dialogs follow one another, each in its own block so that it is gone before the next one
// reads the setting. The stored value goes from 1 to 1 after Escape, to 0 after the Close button
// and back to 1 after Enter.
void FrameServicesTest::closeStoresTheCheckBoxEscapeDoesNot()
{
    OptionsSettings::SetShowTipOnSturtup(1);
    {
        CTipDialog dialog;
        dialog.show();
        QVERIFY(dialog.ShowOnStartup()->isChecked());
        dialog.ShowOnStartup()->setChecked(false);
        // The box is already cleared at this point, so a setting that is still 1 afterwards shows
        // that rejecting the dialog drops the change.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(OptionsSettings::GetShowTipOnSturtup(), 1);
    {
        CTipDialog dialog;
        dialog.show();
        dialog.ShowOnStartup()->setChecked(false);
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(OptionsSettings::GetShowTipOnSturtup(), 0);
    {
        CTipDialog dialog;
        dialog.show();
        // The new dialog takes its tick from the value just stored, which proves the setting is
        // read back and not only written.
        QVERIFY(!dialog.ShowOnStartup()->isChecked());
        dialog.ShowOnStartup()->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Return); // Enter closes like "Close"
    }
    QCOMPARE(OptionsSettings::GetShowTipOnSturtup(), 1);
}

void FrameServicesTest::noTipsGiveAnEmptyPanel()
{
    OptionsSettings::SetTipIndex(3);
    // An explicit empty list keeps the built-in tips out. With nothing to show, neither opening
    // nor "Next" may move the index, so 3 survives both.
    CTipDialog dialog(QStringList{}, nullptr);
    QVERIFY(dialog.CurrentTip().isEmpty());
    QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
    QVERIFY(dialog.CurrentTip().isEmpty());
    QCOMPARE(OptionsSettings::GetTipIndex(), 3);
}

void FrameServicesTest::tipPanelIsDrawnAsDescribed()
{
    CTipPanel panel;
    panel.resize(400, 200);
    panel.SetTip(QStringLiteral("A tip long enough to need more than one line when it is wrapped in the panel."));
    // Grabbing renders the panel without showing it. The checks below use pixel positions in the
    // image, which match widget coordinates at a device pixel ratio of 1.
    const QImage image = panel.grab().toImage();
    // Offsets are counted from the contents rectangle, so a frame around the panel doesn't shift
    // the expected positions.
    const QPoint origin = panel.contentsRect().topLeft();
    const QColor grey(153, 153, 153);
    QCOMPARE(image.pixelColor(origin + QPoint(3, 150)), grey); // the strip
    // The origin's y cancels out here, giving row 190 of the 200-pixel panel. With column 59 this
    // probes the strip close to its right side and near the bottom, left of the text that starts
    // at 65.
    QCOMPARE(image.pixelColor(origin + QPoint(59, 190 - origin.y())), grey);
    QCOMPARE(image.pixelColor(origin + QPoint(200, 34)), grey);  // the rule under the heading
    QVERIFY(image.pixelColor(origin + QPoint(200, 37)) != grey); // nothing between rule and text
    QVERIFY(image.pixelColor(origin + QPoint(30, 30)) != grey);  // the bulb sits on the strip
    QCOMPARE(panel.TextRect().topLeft(), origin + QPoint(65, 40));

    // Some ink of the heading in its band, some of the tip below it.
    auto inked = [&](const QRect &area) {
        // One dark pixel is enough. The grey of the strip and the rule has lightness 153, above
        // the limit of 100, so only darker drawing counts as ink.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    // This band covers rows 5 to 29 below the origin and so ends above the rule at 34; the tip's
    // area starts at 40.
    QVERIFY(inked(QRect(origin + QPoint(65, 5), QSize(150, 25))));
    QVERIFY(inked(QRect(origin + QPoint(65, 40), QSize(300, 40))));
}

void FrameServicesTest::helpPagesAreFound_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file");
    QTest::newRow("default topic") << ""
                                   << "help/index.htm";
    QTest::newRow("tutorial") << CHelpWindow::TutorialPage << "help/zentutorial/index.htm";
    QTest::newRow("hints and tips") << CHelpWindow::HintsAndTipsPage << "help/HintsAndTips.htm";
    QTest::newRow("missing page") << "::/Nowhere.htm"
                                  << "";
    // Followed step by step, this path leaves the help folder, enters it again and climbs back
    // out, ending at CMakeCache.txt beside it. A file there must not be served, even though the
    // path passes through a valid page.
    QTest::newRow("outside the help folder") << "::/../help/index.htm/../../CMakeCache.txt"
                                             << "";
}

void FrameServicesTest::helpPagesAreFound()
{
    QFETCH(QString, address);
    QFETCH(QString, file);
    const QString found = CHelpWindow::PageFile(address);
    // An empty expected name turns the check round: nothing may be found. Otherwise the file must
    // also exist on disk, so a well-formed path alone doesn't pass.
    if (file.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.endsWith(file) && QFileInfo::exists(found), qPrintable(found));
}

void FrameServicesTest::helpCommandsOpenTheirPages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    // Qt Test requires a cell to have exactly its column's type, so the languages are held as
    // plain ints.
    const int english = LanguageModules::English;
    const int german = LanguageModules::German;
    QTest::newRow("help topics") << english << Cmd::HelpFinder << "help/index.htm"
                                 << "Zentora Help";
    QTest::newRow("F1") << english << Cmd::Help << "help/index.htm"
                        << "Zentora Help";
    QTest::newRow("tutorial") << english << Cmd::Tutorial << "help/zentutorial/index.htm"
                              << "Tutorial: a first day of planning";
    QTest::newRow("hints") << english << Cmd::HintsAndTips << "help/HintsAndTips.htm"
                           << "Hints and Tips";
    // With German chosen the same addresses open the German pages.
    QTest::newRow("German help topics") << german << Cmd::HelpFinder << "help/German/index.htm"
                                        << "Zentora-Hilfe";
    QTest::newRow("German tutorial") << german << Cmd::Tutorial << "help/German/zentutorial/index.htm"
                                     << "Einführung: ein erster Planungstag";
    QTest::newRow("German hints") << german << Cmd::HintsAndTips << "help/German/HintsAndTips.htm"
                                  << "Hinweise und Tipps";
}

void FrameServicesTest::helpCommandsOpenTheirPages()
{
    QFETCH(int, language);
    QFETCH(int, command);
    QFETCH(QString, page);
    QFETCH(QString, title);
    // The language has to be stored before the command runs, since it decides which folder the
    // page comes from.
    OptionsSettings::SetUiLanguage(language);
    HelpCommands help;
    QVERIFY(help.HandlesCommand(command));
    help.ExecuteCommand(command);
    CHelpWindow *window = CHelpWindow::Instance();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parentWidget()); // no owner window
    // Comparing the end of the path tells the languages apart: "help/German/index.htm" does not
    // end with "help/index.htm".
    QVERIFY2(window->CurrentPage().toLocalFile().endsWith(page), qPrintable(window->CurrentPage().toString()));
    QCOMPARE(window->Browser()->documentTitle(), title);
    QVERIFY(window->Browser()->toPlainText().size() > 500); // a real page, not an empty shell
    // The window names the page once: the contents page is "Zentora Help", not twice over.
    const bool english = language == LanguageModules::English;
    // "Hints and Tips" becomes "Zentora Help - Hints and Tips", while "Zentora Help" stands alone.
    // The German rows leave the window title unchecked.
    if (english)
        QCOMPARE(window->windowTitle(),
                 title.startsWith(QLatin1String("Zentora Help")) ? title : QStringLiteral("Zentora Help - ") + title);
    // Esc and Ctrl+W close it, as they close a dialog or a document.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    // The English rows close the window with Esc and the German rows with Ctrl+W, so the table
    // covers both keys.
    QTest::keyClick(window, english ? Qt::Key_Escape : Qt::Key_W, english ? Qt::NoModifier : Qt::ControlModifier);
    // The check is repeated while events are processed, because closing may not be finished when
    // the key click returns.
    QTRY_VERIFY(!window->isVisible());
}

void FrameServicesTest::aboutBoxShowsVersionAndContactPage()
{
    CAboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Zentora"));
    // The label is looked up by its object name, so renaming it in the dialog breaks this test
    // even if the text stays the same.
    auto *version = about.findChild<QLabel *>(QStringLiteral("VersionLabel"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Zentora version 2.1.7")); // the project's version
    QVERIFY(!about.ContactPage()->toPlainText().isEmpty());
    bool hasPurpose = false;
    // The purpose line is searched by text among all labels, and the flag stays true once one
    // matches, whatever the order.
    for (QLabel *label : about.findChildren<QLabel *>())
        hasPurpose |= label->text() == QLatin1String("Personal planning and estimating tool");
    QVERIFY(hasPurpose);
}

void FrameServicesTest::languageTable()
{
    using namespace LanguageModules;
    QStringList names;
    for (const LanguageInfo &info : Table())
        names.append(QString::fromLatin1(info.name));
    // The order is compared as well as the names, so moving a table entry fails here.
    QCOMPARE(names, (QStringList{"English", "Russian", "Chinese", "Spanish", "German"}));
    QCOMPARE(ModuleName(English), QString());
    QCOMPARE(ModuleName(German), QStringLiteral("German.qm"));
    QCOMPARE(ModuleName(0x0407), QStringLiteral("German.qm")); // German (Germany): primary part counts
    QCOMPARE(ModuleName(Russian), QStringLiteral("Russian.qm"));
    QCOMPARE(ModuleName(0x0C), QString()); // not in the table
    // English and an unknown id both give an empty module name, so the name can't tell them apart;
    // availability does.
    QVERIFY(IsAvailable(English));
    QVERIFY(!IsAvailable(0x0C));
    QCOMPARE(AvailableLanguages().first(), English);
}

void FrameServicesTest::currentLanguage_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QLocale::Language>("system");
    QTest::addColumn<int>("current");
    QTest::newRow("setting wins") << 0x19 << QLocale::German << 0x19;
    QTest::newRow("system when unset") << 0 << QLocale::German << int(LanguageModules::German);
    // The lower 16 bits of 0x10000 are all zero, so no language is left in it and the system's
    // Spanish is taken.
    QTest::newRow("high bits alone count as unset") << 0x10000 << QLocale::Spanish << int(LanguageModules::Spanish);
    // French is not in the table, and the result is 0, not a fallback to English.
    QTest::newRow("system outside the table") << 0 << QLocale::French << 0;
}

void FrameServicesTest::currentLanguage()
{
    QFETCH(int, setting);
    QFETCH(QLocale::Language, system);
    QFETCH(int, current);
    OptionsSettings::SetUiLanguage(setting);
    QLocale::setDefault(QLocale(system));
    QCOMPARE(LanguageModules::CurrentLanguage(), current);
}

void FrameServicesTest::germanModuleLoadsWhenChosen()
{
    // English needs no module.
    OptionsSettings::SetUiLanguage(LanguageModules::English);
    // False means that no module was loaded, which is the normal result for English and not an
    // error.
    QVERIFY(!LanguageModules::LoadAtStart(qApp));

    // The program ships a German module; "UiLanguage" = 0 on a German system picks it.
    QVERIFY(LanguageModules::IsAvailable(LanguageModules::German));
    QVERIFY(LanguageModules::AvailableLanguages().contains(LanguageModules::German));
    OptionsSettings::SetUiLanguage(0);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(LanguageModules::LoadAtStart(qApp));
    QVERIFY(LanguageModules::LoadedModule().endsWith(QLatin1String("translations/German.qm")));
    // A translated menu text shows that the module is really installed in the application, not
    // merely found on disk.
    QCOMPARE(QCoreApplication::translate("CMainFrame", "&File"), QStringLiteral("&Datei"));
    // The translators belong to the application and would turn the texts of later tests German,
    // which init() does not undo. The loop runs over a separate list, so deleting them doesn't
    // disturb it.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        qApp->removeTranslator(translator);
        delete translator;
    }
}

void FrameServicesTest::clipboardKeepsItsOwnFormat()
{
    // The umlaut and the escaped ampersand must come back unchanged, so the text may be neither
    // re-encoded with loss nor unescaped on the way.
    const QString xml = QStringLiteral("<ROOT><TASK NAME=\"Über &amp; mehr\"/></ROOT>");
    PutClipboardText(xml);
    QVERIFY(HasClipboardText());
    QCOMPARE(GetClipboardText(), xml);
    QCOMPARE(ClipboardMimeType(), QStringLiteral("application/x-zentora"));

    // Plain text from elsewhere is not ours.
    QApplication::clipboard()->setText(QStringLiteral("<ROOT/>"));
    QVERIFY(!HasClipboardText());
    QCOMPARE(GetClipboardText(), QString());
}

void FrameServicesTest::trayWithoutNotificationAreaShowsNothing()
{
    // The forced answer makes both cases testable on any desktop. It is static and so outlives the
    // icon object, which is why the last line clears it.
    CTrayIcon::ForceAvailability(false);
    CTrayIcon tray;
    QVERIFY(!tray.Show(CTrayIcon::FrameIcon));
    QVERIFY(!tray.IsShown());

    CTrayIcon::ForceAvailability(true);
    QVERIFY(tray.Show(CTrayIcon::FrameIcon));
    QVERIFY(tray.IsShown());
    // A second call while the icon is shown also succeeds, and no Hide() is needed in between.
    QVERIFY(tray.Show(CTrayIcon::Identifier)); // changes the icon in place
    QCOMPARE(tray.ShownIcon(), int(CTrayIcon::Identifier));
    tray.Hide();
    QVERIFY(!tray.IsShown());
    CTrayIcon::ForceAvailability(std::nullopt);
}

// Widgets need a full QApplication, so this program uses the main macro without GUILESS.
ZENTORA_TEST_MAIN(FrameServicesTest)
#include "frame_services_test.moc"
