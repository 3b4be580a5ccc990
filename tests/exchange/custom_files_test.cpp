// File sets: what each set lists and in which order, the names and features it shows, renames, and
// which files count as the user's own.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/custom_files.h"
#include "exchange/template_base.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "zenfind/xml/xsl_manager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A report stylesheet with the given parameters and, unless title is null, a "Report" META.
QByteArray ReportXsl(const QStringList &params, const QString &title = QString(), bool withHead = true)
{
    QByteArray xsl = "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
                     "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n";
    // The parameters are written as children of the stylesheet element, ahead of the template, in
    // the order given.
    for (const QString &p : params)
        xsl += "  <xsl:param name=\"" + p.toUtf8() + "\"/>\n";
    xsl += "  <xsl:template match=\"/\"><html>";
    if (withHead) {
        xsl += "<HEAD>";
        // Null and empty differ here: a null title leaves the META out, while an empty one writes
        // CONTENT="". The title is inserted without escaping, so callers must pass text that is
        // valid inside an XML attribute.
        if (!title.isNull())
            xsl += "<META NAME=\"Report\" CONTENT=\"" + title.toUtf8() + "\"/>";
        xsl += "</HEAD>";
    }
    xsl += "<body/></html></xsl:template>\n</xsl:stylesheet>\n";
    return xsl;
}

// Replaces any existing content. The file is flushed and closed when f goes out of scope, so a
// test can read it right after the call. A failed open ends the whole test program, because the
// checks that follow would mean nothing.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Drops the folders so expected lists can be written as plain names. A built-in file and its
// custom copy then look alike, and only their position tells them apart.
QStringList Names(const QStringList &paths)
{
    QStringList names;
    for (const QString &p : paths)
        names.append(QFileInfo(p).fileName());
    return names;
}

} // namespace

// Tests the file sets against the real built-in folders and a temporary user home. Each test
// starts with the four custom folders removed and creates the files it needs. The user interface
// language is set through a static call and outlives a test, so a test that changes it has to set
// it back.
class CustomFilesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Must come before any call to AppDataFolder(), since init() deletes folders below the
        // path it returns. Qt Test runs initTestCase() ahead of the first init().
        TestHome::UseAsHome(m_home);
    }

    void init()
    {
        // Runs before each test and each data row, so no row sees files from another. The folders
        // needn't be recreated here, because CustomFolder() makes its folder when asked.
        for (const char *set : {"Reports", "Templates", "Export", "Import"})
            QDir(CombinePath(AppDataFolder(), QLatin1String(set))).removeRecursively();
    }

    void customFolderIsInTheUsersData_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("Reports") << "Reports";
        QTest::newRow("Templates") << "Templates";
        QTest::newRow("Export") << "Export";
        QTest::newRow("Import") << "Import";
    }

    void customFolderIsInTheUsersData()
    {
        QFETCH(QString, set);
        Report report;
        Template templates;
        ScriptFiles exportSet = ScriptFiles::Export();
        ScriptFiles importSet = ScriptFiles::Import();
        // The casts give the branches one common pointer type, which the conditional operator
        // needs for unrelated derived classes. All four objects live until the end of the test, so
        // the chosen pointer stays valid.
        CustomFiles *files = set == "Reports"     ? static_cast<CustomFiles *>(&report)
                             : set == "Templates" ? static_cast<CustomFiles *>(&templates)
                             : set == "Export"    ? static_cast<CustomFiles *>(&exportSet)
                                                  : static_cast<CustomFiles *>(&importSet);
        const QString expected = m_home.filePath(QStringLiteral("data/Zentora/") + set);
        QCOMPARE(files->CustomFolder(), expected);
        // init() has just removed this folder, so its presence shows that CustomFolder() created
        // it.
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(files->BuiltInFolder(), ProgramFolderFile(set));
    }

    // Built-in files first, pattern by pattern; then the custom ones; a custom copy of a built-in
    // file is listed in both halves.
    void listingOrder()
    {
        ScriptFiles exportSet = ScriptFiles::Export();
        const QString custom = exportSet.CustomFolder();
        // Written in an order that differs from the expected one, so creation order can't pass for
        // sorting. notes.txt matches none of the script patterns and must not turn up.
        for (const char *name : {"b.js", "a.vbs", "c.wsf", "a.wsf", "notes.txt"})
            WriteFile(CombinePath(custom, QLatin1String(name)), "//");
        QStringList list;
        exportSet.ListFiles(list);
        const QStringList names = Names(list);
        // Looks at the last four entries only, as the number of built-in scripts before them isn't
        // fixed here. Patterns go wsf, vbs, js, and names are sorted within each: a.wsf, c.wsf,
        // then a.vbs, then b.js.
        QCOMPARE(names.mid(names.size() - 4), (QStringList{"a.wsf", "c.wsf", "a.vbs", "b.js"}));
        QVERIFY(list.last().startsWith(custom));
    }

    void reportListHasBuiltInsThenCustomCopies()
    {
        Report reports;
        const QString custom = reports.CustomFolder();
        QFile::copy(ProgramFolderFile(QStringLiteral("Reports/time_sheet.xsl")), CombinePath(custom, "time_sheet.xsl"));
        QStringList list;
        reports.ListFiles(list);
        // Names each built-in report exactly, so adding or removing one means updating this list,
        // the titles below and the indexes used for the features.
        QCOMPARE(Names(list), (QStringList{"deadlines.xsl", "estimation_accuracy.xsl", "mood_and_work.xsl",
                                           "mood_diary.xsl", "time_sheet.xsl", "weekly_status.xsl", "time_sheet.xsl"}));
        QCOMPARE(reports.DisplayNames(list), (QStringList{"Deadlines overview", "Estimation accuracy", "Mood and work",
                                                          "Mood diary", "Time sheet", "Weekly status", "Time sheet"}));
        // The result runs parallel to the list. Index 2 is mood_and_work.xsl, which takes a period
        // only; 4 is the built-in time sheet with period and category; 6 is its custom copy, which
        // differs only in the third flag, the one for custom files.
        const QList<Feature> features = reports.Features(list);
        QCOMPARE(features.at(2), Feature(true, false, false));
        QCOMPARE(features.at(4), Feature(true, true, false));
        QCOMPARE(features.at(6), Feature(true, true, true));
    }

    void reportFeatures_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<bool>("hasPeriod");
        QTest::addColumn<bool>("hasCategory");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("category") << QStringList{"AffectedCategory"} << false << true;
        // A period needs both parameters, so a start without an end doesn't count. The next two
        // rows show that their order and other parameters in between don't matter.
        QTest::newRow("start only") << QStringList{"ReportingPeriodStart"} << false << false;
        QTest::newRow("period") << QStringList{"ReportingPeriodEnd", "ReportingPeriodStart"} << true << false;
        QTest::newRow("both") << QStringList{"ReportingPeriodStart", "AffectedCategory", "ReportingPeriodEnd"} << true
                              << true;
        // Parameter names must match in full and in case: neither a lower-case spelling nor a
        // longer name with the same beginning is accepted.
        QTest::newRow("similar names") << QStringList{"affectedcategory", "AffectedCategory2"} << false << false;
    }

    void reportFeatures()
    {
        QFETCH(QStringList, params);
        QFETCH(bool, hasPeriod);
        QFETCH(bool, hasCategory);
        Report reports;
        const QString path = CombinePath(reports.CustomFolder(), "r.xsl");
        WriteFile(path, ReportXsl(params));
        // The third flag is true in each row because the file lies in the custom folder.
        QCOMPARE(reports.Describe(path), Feature(hasPeriod, hasCategory, true));
    }

    void unreadableReportFallsBackToItsFileName()
    {
        Report reports;
        const QString path = CombinePath(reports.CustomFolder(), "Broken one.xsl");
        // The tag is never closed, so the file can't be parsed as XML. The name then comes from
        // the file name without its extension, and a description is still returned.
        WriteFile(path, "<xsl:stylesheet");
        QCOMPARE(reports.DisplayName(path), QStringLiteral("Broken one"));
        QCOMPARE(reports.Describe(path), Feature(true));
        const QString untitled = CombinePath(reports.CustomFolder(), "Untitled.xsl");
        // This file parses, but its META has an empty CONTENT. An empty title is treated like a
        // missing one, so the file name is shown here too.
        WriteFile(untitled, ReportXsl({}, QStringLiteral("")));
        QCOMPARE(reports.DisplayName(untitled), QStringLiteral("Untitled"));
    }

    // The first rename adds the META under HEAD, the second changes it; the path stays.
    void renameReportTwice()
    {
        Report reports;
        const QString path = CombinePath(reports.CustomFolder(), "mine.xsl");
        WriteFile(path, ReportXsl({"AffectedCategory"}));
        QCOMPARE(reports.DisplayName(path), QStringLiteral("mine"));
        // The ampersand checks the way through XML: it has to be escaped when written and must
        // read back as the same text.
        QCOMPARE(reports.Rename(path, QStringLiteral("Hours & more")), path);
        QCOMPARE(reports.DisplayName(path), QStringLiteral("Hours & more"));
        QCOMPARE(reports.Rename(path, QStringLiteral("Second")), path);
        QCOMPARE(reports.DisplayName(path), QStringLiteral("Second"));
        // Loads the stylesheet afresh from disk, so the checks concern what was saved. Exactly one
        // META means the second rename changed the existing element and didn't add another.
        XslManager stylesheet(path);
        QCOMPARE(stylesheet.SelectNodes(nullptr, QStringLiteral("//META")).size(), 1);
        QVERIFY(stylesheet.HasNode(QStringLiteral("//HEAD/META[@NAME='Report' and @CONTENT='Second']")));
        // The category parameter is still found, so renaming left that part of the stylesheet
        // intact.
        QCOMPARE(reports.Describe(path), Feature(false, true, true));
    }

    void renameReportWithoutHeadChangesNothing()
    {
        Report reports;
        const QString path = CombinePath(reports.CustomFolder(), "bare.xsl");
        const QByteArray xsl = ReportXsl({}, QString(), false);
        WriteFile(path, xsl);
        // Rename() returns the path even though there is no HEAD to hold a title. The return value
        // therefore doesn't prove that the name changed; DisplayName() does.
        QCOMPARE(reports.Rename(path, QStringLiteral("New")), path);
        QCOMPARE(reports.DisplayName(path), QStringLiteral("bare"));
    }

    void templateTitle()
    {
        Template templates;
        const QString path = CombinePath(templates.CustomFolder(), "week.znt");
        // TITLE is present but empty, which makes the template show its file name, "week", until a
        // rename gives it a title.
        WriteFile(path, "<ROOT><PROPERTIES AUTHOR=\"\" COMPANY=\"\" MANAGER=\"\" TITLE=\"\"/></ROOT>");
        QCOMPARE(templates.DisplayName(path), QStringLiteral("week"));
        // As with reports, the file stays where it is and only the displayed name changes.
        QCOMPARE(templates.Rename(path, QStringLiteral("Weekly plan")), path);
        QCOMPARE(templates.DisplayName(path), QStringLiteral("Weekly plan"));
        QCOMPARE(templates.Describe(path), Feature(true));
    }

    void renameScript_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("expected"); // file name afterwards; empty: the rename fails
        // The new name is given without an extension and takes over the old one: "b" for a.vbs
        // becomes b.vbs.
        QTest::newRow("keeps the extension") << "b"
                                             << "b.vbs";
        QTest::newRow("empty name") << ""
                                    << "";
        QTest::newRow("into another folder") << "../b"
                                             << "";
        // With the extension added this means taken.vbs, which the test has created, so the rename
        // must be refused and not overwrite it.
        QTest::newRow("onto another file") << "taken"
                                           << "";
    }

    void renameScript()
    {
        QFETCH(QString, newName);
        QFETCH(QString, expected);
        ScriptFiles exportSet = ScriptFiles::Export();
        const QString folder = exportSet.CustomFolder();
        const QString path = CombinePath(folder, "a.vbs");
        WriteFile(path, "'");
        WriteFile(CombinePath(folder, "taken.vbs"), "'");
        // A script has its file itself renamed, unlike reports and templates, which keep their
        // path. That is why both the old and the new path are checked below.
        const QString renamed = exportSet.Rename(path, newName);
        if (expected.isEmpty()) {
            // An empty string reports the failure, and the original file must still be there
            // afterwards.
            QCOMPARE(renamed, QString());
            QVERIFY(QFile::exists(path));
        } else {
            QCOMPARE(renamed, CombinePath(folder, expected));
            QVERIFY(QFile::exists(renamed));
            QVERIFY(!QFile::exists(path));
        }
    }

    void customFileTest_data()
    {
        QTest::addColumn<QString>("relative"); // to the custom folder; "!" marks a path outside it
        QTest::addColumn<bool>("custom");
        // None of the custom files in these rows is created, so the answer depends on the path
        // alone.
        QTest::newRow("in the folder") << "r.xsl" << true;
        QTest::newRow("language subfolder") << "German/r.xsl" << true;
        QTest::newRow("other case") << "R.XSL" << true;
        QTest::newRow("built-in") << "!built-in" << false;
    }

    void customFileTest()
    {
        QFETCH(QString, relative);
        QFETCH(bool, custom);
        Report reports;
        const QString path = relative.startsWith('!') ? ProgramFolderFile(QStringLiteral("Reports/time_sheet.xsl"))
                                                      : CombinePath(reports.CustomFolder(), relative);
        QCOMPARE(reports.IsCustomFile(path), custom);
        // Upper-casing the whole path, folders included, must not change the answer, so the
        // comparison ignores case throughout.
        QCOMPARE(reports.IsCustomFile(path.toUpper()), custom);
    }

    void dependentFiles()
    {
        Report reports;
        QStringList includes;
        reports.DependentFiles(ProgramFolderFile(QStringLiteral("Reports/weekly_status.xsl")), includes);
        // The include is returned as the stylesheet writes it, relative and not joined to the
        // report's folder.
        QCOMPARE(includes, QStringList{"lib/report_common.xsl"});

        ScriptFiles importSet = ScriptFiles::Import();
        const QString wsf = CombinePath(importSet.CustomFolder(), "csv.wsf");
        // Covers a self-closing tag with double quotes, a separate end tag with single quotes, and
        // an inline script. The last has no src and so adds nothing to the list.
        WriteFile(wsf, "<job><script language=\"JScript\" src=\"lib/csv.js\"/><script src='util.js'></script>"
                       "<script language=\"JScript\">var a;</script></job>");
        QStringList scripts;
        importSet.DependentFiles(wsf, scripts);
        QCOMPARE(scripts, (QStringList{"lib/csv.js", "util.js"}));
    }

    // With an English user interface no language subfolder is used or made.
    void englishUsesNoLanguageFolder()
    {
        OptionsSettings::SetUiLanguage(0x0409);
        QCOMPARE(CustomFiles::LanguageFolderName(), QString());
        Report reports;
        QStringList list;
        reports.ListFiles(list);
        // Checked after ListFiles(), because listing is the step that makes a language subfolder
        // when one is in use.
        QVERIFY(!QFileInfo::exists(CombinePath(reports.CustomFolder(), "English")));
        QCOMPARE(CustomFiles::Localize(QStringLiteral("/x/Reports"), true), QStringLiteral("/x/Reports"));
    }

    // German has a language module: the custom half comes from the German subfolder (made on the
    // way), the built-in half stays in the plain folder while it has no German subfolder.
    void languageSubfolder()
    {
        OptionsSettings::SetUiLanguage(0x0407);
        Report reports;
        QCOMPARE(CustomFiles::LanguageFolderName(), QStringLiteral("German"));
        // Placed directly in the custom folder before the first listing. It must then be missing
        // from the list, which shows that the German subfolder replaces the plain custom folder
        // and isn't added to it.
        WriteFile(CombinePath(reports.CustomFolder(), "plain.xsl"), ReportXsl({}));
        QStringList list;
        reports.ListFiles(list);
        QVERIFY(QFileInfo(CombinePath(reports.CustomFolder(), "German")).isDir());
        QVERIFY(!Names(list).contains("plain.xsl"));
        QCOMPARE(list.first(), ProgramFolderFile(QStringLiteral("Reports/deadlines.xsl")));
        // Relies on the listing above having made the German folder, since WriteFile() can't
        // create folders.
        WriteFile(CombinePath(reports.CustomFolder(), "German/deutsch.xsl"), ReportXsl({}));
        list.clear();
        reports.ListFiles(list);
        QCOMPARE(Names(list).last(), QStringLiteral("deutsch.xsl"));
        // A file in the language subfolder still counts as the user's own.
        QVERIFY(reports.IsCustomFile(list.last()));
        // Puts English back, because the setting belongs to the process and not to this test's
        // objects.
        OptionsSettings::SetUiLanguage(0x0409);
    }
};

ZENTORA_TEST_GUILESS_MAIN(CustomFilesTest)
#include "custom_files_test.moc"
