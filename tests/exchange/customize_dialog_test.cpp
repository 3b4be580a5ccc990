// The customisation dialogs and the New dialog, under the offscreen platform: copies into the custom
// folder with numbered names, "Copy of " names and the files they depend on (cycles included), what
// built-in rows allow, renames, removes, the editor that is started, and the template choice.

#include "../support/test_home.h"
#include "../support/test_main.h"
#include "app/exchange/customize_export_dialog.h"
#include "app/exchange/customize_import_dialog.h"
#include "app/exchange/customize_reports_dialog.h"
#include "app/exchange/customize_templates_dialog.h"
#include "app/exchange/templates_dialog.h"
#include "exchange/export.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "foundation/programs.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes the missing folders of the path first, so a test can name a file such as
// "mine/common/lib.xsl" without preparing anything. An existing file is overwritten. The bytes are
// on disk once f is destroyed on return, before a dialog reads them. A failed QVERIFY marks the
// test as failed but leaves only this helper.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns null when no row has exactly this text, which the tests also use to show that a row is
// gone. The whole text has to match, so "Deadlines overview" does not find "Copy of Deadlines
// overview".
QListWidgetItem *Row(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Builds a small report stylesheet. The title goes into the "Report" META element and is the text
// its row is looked up by; the include becomes an xsl:include whose href is relative to the file
// it is written in. Both are inserted unescaped, so they must be plain XML attribute text.
QByteArray Stylesheet(const QByteArray &title, const QByteArray &include)
{
    return "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:include href=\"" +
           include +
           "\"/><xsl:template match=\"/\"><html><HEAD><META NAME=\"Report\" "
           "CONTENT=\"" +
           title + "\"/></HEAD></html></xsl:template></xsl:stylesheet>";
}

} // namespace

// Each test puts files into a custom folder or into a source folder of its own, fills a dialog
// with Initialize() and calls its handlers directly instead of clicking. It then compares the rows
// with the files on disk. File choosers and started programs are replaced by lambdas, so no test
// waits for a person or opens an editor.
class CustomizeDialogTest : public QObject
{
    Q_OBJECT

private:
    // Also holds the source files that are added from outside the custom folders. The folder is
    // deleted together with the test object.
    QTemporaryDir m_home;

    // Only builds the path and creates nothing. The name may contain a subfolder, as in
    // "lib/report_common.xsl".
    static QString Custom(const char *set, const QString &name)
    {
        return CombinePath(CombinePath(AppDataFolder(), QLatin1String(set)), name);
    }

private Q_SLOTS:
    // Runs once, before the first init(), which deletes whole folders below AppDataFolder(). If a
    // check fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsHome(m_home);
    }

    // Runs before each test and each data row. Leftover copies would shift the expected names:
    // with a deadlines.xsl still there, the first copy could not get that name. A folder that does
    // not exist is no error.
    void init()
    {
        for (const char *set : {"Reports", "Templates", "Export", "Import"})
            QDir(CombinePath(AppDataFolder(), QLatin1String(set))).removeRecursively();
    }

    // A built-in row can be copied but not edited, removed or renamed in place; its copy allows
    // all three. The flags are checked on the item itself, because in-place renaming depends on
    // Qt::ItemIsEditable.
    void builtInReportCopiedTwice()
    {
        CCustomizeReportsDialog dialog;
        dialog.Initialize();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report templates customization"));
        QListWidgetItem *builtIn = Row(dialog.List(), QStringLiteral("Deadlines overview"));
        QVERIFY(builtIn);
        dialog.List()->setCurrentItem(builtIn);
        QVERIFY(dialog.CopyButton()->isEnabled());
        QVERIFY(!dialog.EditButton()->isEnabled());
        QVERIFY(!dialog.RemoveButton()->isEnabled());
        QVERIFY(!(builtIn->flags() & Qt::ItemIsEditable));

        dialog.OnCopy();
        // A copy becomes the current row, as checked below, so the built-in row is selected again
        // to make the second copy start from the same report.
        dialog.List()->setCurrentItem(Row(dialog.List(), QStringLiteral("Deadlines overview")));
        dialog.OnCopy();
        QVERIFY(QFileInfo::exists(Custom("Reports", "deadlines.xsl")));
        QVERIFY(QFileInfo::exists(Custom("Reports", "deadlines1.xsl")));
        // The stylesheet's library travels with it.
        QVERIFY(QFileInfo::exists(Custom("Reports", "lib/report_common.xsl")));
        QVERIFY(Row(dialog.List(), QStringLiteral("Copy of Deadlines overview")));
        // File names and titles avoid clashes differently. The second file gets a number,
        // deadlines1.xsl, while its title gets one more "Copy of " in front because "Copy of
        // Deadlines overview" is already taken.
        QListWidgetItem *second = Row(dialog.List(), QStringLiteral("Copy of Copy of Deadlines overview"));
        QVERIFY(second);
        QCOMPARE(dialog.List()->currentItem(), second);
        QVERIFY(dialog.EditButton()->isEnabled());
        QVERIFY(dialog.RemoveButton()->isEnabled());
        QVERIFY(second->flags() & Qt::ItemIsEditable);
    }

    // A script is listed by its file name, so a copy needs a new file name where a report copy
    // gets a new title. The part after the underscore stays, and the copy keeps its file type.
    void copiedScriptIsRenamedOnDisk()
    {
        CCustomizeExportDialog dialog;
        dialog.Initialize();
        dialog.List()->setCurrentItem(Row(dialog.List(), QStringLiteral("Spreadsheet_csv")));
        dialog.OnCopy();
        QVERIFY(QFileInfo::exists(Custom("Export", "Copy of Spreadsheet_csv.js")));
        QVERIFY(!QFileInfo::exists(Custom("Export", "Spreadsheet_csv.js")));
        // A new Export is created after the copy, so its list includes the new file. "Copy of
        // Spreadsheet_csv.js" splits at the underscore into the description "Copy of Spreadsheet"
        // and the extension "csv".
        QVERIFY(Export().FilterString().contains(QStringLiteral("Copy of Spreadsheet (*.csv)|*.csv|")));
    }

    // Files that include each other are copied once each.
    void dependentFilesInACycle()
    {
        // main.xsl includes common/lib.xsl, which includes ../main.xsl again. A walk that did not
        // remember the files it had visited would never end, so reaching the checks is part of the
        // test.
        const QString source = m_home.filePath(QStringLiteral("mine/main.xsl"));
        Write(source, Stylesheet("Mine", "common/lib.xsl"));
        Write(m_home.filePath(QStringLiteral("mine/common/lib.xsl")), Stylesheet("Lib", "../main.xsl"));
        CCustomizeReportsDialog dialog;
        // Stands in for the file chooser and answers only when the filter starts with the report
        // type. With another filter it returns an empty path, nothing is added and the checks
        // below fail.
        dialog.SetFileAsker([&](QWidget *, const QString &filter) {
            return filter.startsWith(u"Report Template Files (*.xsl)") ? source : QString();
        });
        dialog.Initialize();
        dialog.OnAdd();
        QVERIFY(QFileInfo::exists(Custom("Reports", "main.xsl")));
        // The included file keeps its place relative to main.xsl, so the href "common/lib.xsl"
        // still resolves in the custom folder.
        QVERIFY(QFileInfo::exists(Custom("Reports", "common/lib.xsl")));
        QVERIFY(Row(dialog.List(), QStringLiteral("Mine")));
    }

    // A .wsf script's "src" files go with its copy.
    void scriptCopiedWithItsReferences()
    {
        const QString source = m_home.filePath(QStringLiteral("scripts/Agenda_txt.wsf"));
        // One reference is relative and its file is written below; the other is an absolute path
        // that the test does not create. Adding the script has to succeed all the same and bring
        // the relative file along.
        Write(source, "<job><script language=\"JScript\" src=\"lib/helper.js\"/>"
                      "<script language=\"JScript\" src=\"/abs/other.js\"/></job>");
        Write(m_home.filePath(QStringLiteral("scripts/lib/helper.js")), "var helper = 1;\n");
        CCustomizeImportDialog dialog;
        dialog.SetFileAsker([&](QWidget *, const QString &) { return source; });
        dialog.Initialize();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Imports customization"));
        dialog.OnAdd();
        QVERIFY(QFileInfo::exists(Custom("Import", "Agenda_txt.wsf")));
        QVERIFY(QFileInfo::exists(Custom("Import", "lib/helper.js")));
        // The added script becomes the current row, shown by its file name without ".wsf".
        QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Agenda_txt"));
    }

    void renameAndRemoveCustomFiles()
    {
        // Both files are written before Initialize(), which fills the list from the folder.
        Write(Custom("Export", "Mine_txt.js"), "// mine\n");
        Write(Custom("Export", "Taken_txt.js"), "// taken\n");
        CCustomizeExportDialog dialog;
        dialog.Initialize();
        QListWidgetItem *mine = Row(dialog.List(), QStringLiteral("Mine_txt"));
        QVERIFY(mine);
        // "Taken_txt" belongs to another file, so the rename is refused and the row keeps its old
        // text. Without the refusal, one script could replace the other.
        QVERIFY(!dialog.RenameRow(mine, QStringLiteral("Taken_txt")));
        QCOMPARE(mine->text(), QStringLiteral("Mine_txt"));
        // An edit in place that ends with a text renames through the set.
        mine->setText(QStringLiteral("Notes_md"));
        QVERIFY(QFileInfo::exists(Custom("Export", "Notes_md.js")));
        QVERIFY(!QFileInfo::exists(Custom("Export", "Mine_txt.js")));
        // The dialog's own path list has to follow the rename, or a later edit or remove would
        // look for Mine_txt.js, which no longer exists.
        QVERIFY(dialog.Paths().contains(Custom("Export", "Notes_md.js")));

        dialog.List()->setCurrentItem(Row(dialog.List(), QStringLiteral("Notes_md")));
        dialog.OnRemove();
        QVERIFY(!QFileInfo::exists(Custom("Export", "Notes_md.js")));
        QVERIFY(!Row(dialog.List(), QStringLiteral("Notes_md")));
        // Only the selected script is removed; the other file's row stays.
        QVERIFY(Row(dialog.List(), QStringLiteral("Taken_txt")));
    }

    // A stored editor that this system lacks gives way to the user's own, and stays as it was set.
    void editorCommand_data()
    {
        // The setting is the stored editor, visual and editor are the values of the environment
        // variables, and command is the expected program with its arguments. The edited file is
        // left out of command because the test appends it.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("visual");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("command");
        // Programs are expected with their full path, which differs between systems, so it is
        // looked up here in the same search path.
        const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
        const QString truth = QStandardPaths::findExecutable(QStringLiteral("true"));
        // The stored text is split into program and arguments: "cat -n" becomes the full path of
        // cat followed by "-n".
        QTest::newRow("stored editor found") << "cat -n"
                                             << ""
                                             << "" << QStringList{cat, "-n"};
        // Both variables name a program that exists, so this row shows that VISUAL is preferred to
        // EDITOR and that its argument is kept.
        QTest::newRow("notepad missing, VISUAL") << "notepad.exe"
                                                 << "true --wait"
                                                 << "cat" << QStringList{truth, "--wait"};
        // An empty VISUAL counts as not set, and EDITOR is used.
        QTest::newRow("notepad missing, EDITOR") << "notepad.exe"
                                                 << ""
                                                 << "cat" << QStringList{cat};
        // Neither the stored editor nor VISUAL can be found and EDITOR is empty, so the default
        // handler program is left. Its name is passed on as it was set, without a full path.
        QTest::newRow("nothing found") << "notepad.exe"
                                       << "no-such-editor"
                                       << "" << QStringList{"handler"};
    }

    void editorCommand()
    {
        QFETCH(QString, setting);
        QFETCH(QString, visual);
        QFETCH(QString, editor);
        QFETCH(QStringList, command);
        OptionsSettings::SetReportEditor(setting);
        // Environment variables stay set for the whole process, so every row writes both, even
        // when empty, and none inherits a value from the row before.
        qputenv("VISUAL", visual.toUtf8());
        qputenv("EDITOR", editor.toUtf8());
        SetDefaultHandlerProgram(QStringLiteral("handler"));
        const QString file = Custom("Reports", "mine.xsl");
        Write(file, Stylesheet("Mine", "x.xsl"));
        CCustomizeReportsDialog dialog;
        QStringList started;
        // Records the command instead of starting it and returns true, as if the program had
        // started.
        dialog.SetLauncher([&](const QString &program, const QStringList &args) {
            started = QStringList{program} + args;
            return true;
        });
        dialog.Initialize();
        dialog.List()->setCurrentItem(Row(dialog.List(), QStringLiteral("Mine")));
        dialog.OnEdit();
        // Reset before the comparisons, because a failing QCOMPARE returns at once and would leave
        // "handler" set for the tests that follow.
        SetDefaultHandlerProgram(QString());
        // The file comes last, after the editor's own arguments. For the first row the result is
        // cat, "-n", then the path of mine.xsl.
        QCOMPARE(started, command << file);
        QCOMPARE(OptionsSettings::GetReportEditor(), setting);
    }

    // A template is a plan, so it is opened with the running program itself, here the test
    // executable, and not with the report editor. The dialog then closes as accepted.
    void templatesEditorIsTheProgramAndClosesTheDialog()
    {
        Write(Custom("Templates", "mine.znt"), "<ROOT><PROPERTIES TITLE=\"Mine\"/></ROOT>");
        CCustomizeTemplatesDialog dialog;
        QStringList started;
        dialog.SetLauncher([&](const QString &program, const QStringList &args) {
            started = QStringList{program} + args;
            return true;
        });
        dialog.Initialize();
        // The dialog has to be visible first, or the check at the end that it is hidden would
        // prove nothing.
        dialog.show();
        dialog.List()->setCurrentItem(Row(dialog.List(), QStringLiteral("Mine")));
        dialog.OnEdit();
        QCOMPARE(started, (QStringList{QCoreApplication::applicationFilePath(), Custom("Templates", "mine.znt")}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void newDialogChoosesATemplate()
    {
        // Paths and names are parallel lists, so "/t/b.znt" is Beta. They are given out of name
        // order to show that sorting moves each path with its name: row 1 is Alpha and must give
        // a.znt, not the first path.
        const QStringList paths{"/t/b.znt", "/t/a.znt", "/t/c.znt"};
        CTemplatesDialog dialog(paths, {"Beta", "Alpha", "Gamma"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New"));
        // An empty plan comes first and is chosen; the templates follow in name order.
        QCOMPARE(dialog.List()->item(0)->text(), QStringLiteral("Empty plan"));
        QVERIFY(dialog.EmptyPlanChosen());
        QCOMPARE(dialog.ChosenPath(), QString());
        QVERIFY(dialog.OkButton()->isEnabled());
        QCOMPARE(dialog.List()->item(1)->text(), QStringLiteral("Alpha"));
        dialog.List()->setCurrentRow(1);
        QVERIFY(!dialog.EmptyPlanChosen());
        QCOMPARE(dialog.ChosenPath(), QStringLiteral("/t/a.znt"));
        // Without a selected row there is neither an empty plan nor a template to open, so OK is
        // disabled.
        dialog.List()->clearSelection();
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.show();
        // The row's rectangle is only dependable once the window is shown and laid out, and the
        // clicks below aim at its centre.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidgetItem *gamma = dialog.List()->item(3);
        dialog.List()->setCurrentItem(gamma);
        const QRect rect = dialog.List()->visualItemRect(gamma);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // A press and release, then the second press that makes the double click.
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, rect.center());
        // Exactly one accepted signal: the double click must not confirm the dialog twice.
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(dialog.ChosenPath(), QStringLiteral("/t/c.znt"));
    }
};

ZENTORA_TEST_MAIN(CustomizeDialogTest)
#include "customize_dialog_test.moc"
