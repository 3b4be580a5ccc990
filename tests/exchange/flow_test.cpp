// Import and export file types: the entry texts of a script's name, the file-type list and filter,
// the script of a chosen type, the remembered type, and the scripts a .wsf file pulls in.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "exchange/transformer.h"
#include "exchange/wsf_file.h"
#include "foundation/file_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how script files become file types, using real files in a temporary home but no dialog. A
// Transformer splits one script name into description, extension and filter piece; the Export and
// Import flows collect those entries, number them from 1 and join them into the filter. The last
// test reads the references inside a .wsf file, directly and through a flow. init() empties the
// custom folders before each test, because one leftover script would change the list.
class FlowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    // Creates no folders, so the folder of the path must exist already.
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    // Comes before the first init(), which deletes folders below AppDataFolder(). A failed check
    // here stops the whole run.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    void init()
    {
        for (const char *set : {"Export", "Import"})
            QDir(CombinePath(AppDataFolder(), QLatin1String(set))).removeRecursively();
    }

    // The path is the input and the other columns are the expected texts. No file is needed at
    // these paths, because the texts come from the name alone.
    void entryTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("piece");
        QTest::newRow("script") << "/s/Spreadsheet_csv.vbs"
                                << "Spreadsheet"
                                << "csv"
                                << "Spreadsheet (*.csv)|*.csv|";
        // Without an underscore the whole base name is the description and the extension is "*",
        // which gives the pattern "*.*".
        QTest::newRow("no underscore") << "/s/Report.js"
                                       << "Report"
                                       << "*"
                                       << "Report (*.*)|*.*|";
        // An underscore with nothing after it also gives "*" and is dropped from the description.
        QTest::newRow("nothing after it") << "/s/Plain_.js"
                                          << "Plain"
                                          << "*"
                                          << "Plain (*.*)|*.*|";
        // Only the last underscore separates, so "My_big_plan_ics" gives "My_big_plan" and "ics".
        QTest::newRow("last underscore") << "/s/My_big_plan_ics.wsf"
                                         << "My_big_plan"
                                         << "ics"
                                         << "My_big_plan (*.ics)|*.ics|";
        // The XML entry has no script file, and its description keeps the ".xml".
        QTest::newRow("built-in XML entry") << Transformer::XmlEntryPath() << "XML Files.xml"
                                            << "*"
                                            << "XML Files.xml (*.*)|*.*|";
        QTest::newRow("copy of a script") << "/c/Copy of Spreadsheet_csv.vbs"
                                          << "Copy of Spreadsheet"
                                          << "csv"
                                          << "Copy of Spreadsheet (*.csv)|*.csv|";
    }

    // QTEST compares each result with the column of that name in the current row.
    void entryTexts()
    {
        QFETCH(QString, path);
        const Transformer t(path);
        QTEST(t.Description(), "description");
        QTEST(t.Extension(), "extension");
        QTEST(t.FilterPiece(), "piece");
    }

    // The XML entry first, then the shipped scripts, then the user's; ended by "|".
    void filterListsEveryScript()
    {
        Export flow;
        // init() has removed the custom folder and Write() makes none, so it must exist again once
        // the flow has returned its path. Empty files are enough, as only the names are read.
        Write(CombinePath(flow.CustomFolder(), QStringLiteral("Report.js")), "");
        // Not a script, so it must not appear in the list.
        Write(CombinePath(flow.CustomFolder(), QStringLiteral("notes.txt")), "");
        const QString filter = flow.FilterString();
        QVERIFY(filter.startsWith(QStringLiteral("XML Files.xml (*.*)|*.*|")));
        // The first bar ends the last piece and the second ends the whole filter.
        QVERIFY(filter.endsWith(QStringLiteral("Report (*.*)|*.*||")));
        QVERIFY(filter.contains(QStringLiteral("Calendar (*.ics)|*.ics|")));
        QVERIFY(!filter.contains(QStringLiteral("notes")));
        const QList<Transformer> &entries = flow.Entries();
        // Type 1 is the XML entry, which needs no script and gives an empty path. The number after
        // the last entry gives an empty path too instead of reading past the list.
        QCOMPARE(flow.ScriptPath(1), QString());
        QCOMPARE(flow.ScriptPath(entries.size()), entries.last().Path());
        QCOMPARE(flow.ScriptPath(entries.size() + 1), QString());
        QCOMPARE(QFileInfo(flow.ScriptPath(entries.size())).fileName(), QStringLiteral("Report.js"));
        QCOMPARE(flow.NameFilters().size(), entries.size());
    }

    void recentTypeIsRemembered()
    {
        Export exportFlow;
        Import importFlow;
        // With nothing stored yet, the first type is the default.
        QCOMPARE(exportFlow.RecentType(), 1);
        exportFlow.SetRecentType(3);
        importFlow.SetRecentType(2);
        // New objects return the values, so they are kept outside the flow that set them. Export's
        // 3 and Import's 2 do not overwrite each other.
        QCOMPARE(Export().RecentType(), 3);
        QCOMPARE(Import().RecentType(), 2);
        QCOMPARE(exportFlow.DialogTitle(), QStringLiteral("Export to..."));
        QCOMPARE(importFlow.DialogTitle(), QStringLiteral("Import from..."));
    }

    void scriptReferencesLastFirst()
    {
        const QString path = m_home.filePath(QStringLiteral("job.wsf"));
        // The middle script has no src and is skipped. Its unquoted attribute is not well-formed
        // XML, so the references must be found without a strict XML parser.
        Write(path, "<job><script language=\"JScript\" src=\"a.js\"/>\n<script type=x>var i;</script>\n"
                    "<script language=\"JScript\" src=\"lib/b.js\"></script></job>");
        QCOMPARE(WsfFile(path).ScriptReferences(), (QStringList{"lib/b.js", "a.js"}));
        // The flow fills the caller's list with the same references in the same order, as written
        // in the file and not as full paths.
        QStringList dependents;
        Import().DependentFiles(path, dependents);
        QCOMPARE(dependents, (QStringList{"lib/b.js", "a.js"}));
    }
};

ZENTORA_TEST_GUILESS_MAIN(FlowTest)
#include "flow_test.moc"
