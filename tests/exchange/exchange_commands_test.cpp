// The program's export and import: the file dialog's types, the remembered type and history box, and
// the steps after it on a real document: a script's failure shown with its file and line and nothing
// merged, a script that runs on stopped from the progress dialog while the window keeps answering.

#include "../app_document/doc_fixture.h"

#include "../support/test_main.h"
#include "app/exchange/exchange_commands.h"
#include "app/exchange/export_dialog.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressDialog>
#include <QTimer>

namespace {

// Counts opening tags in the document's XML text. The space after the name keeps out longer names
// that begin the same way, so "TASK" does not count "<TASKS "; an element without attributes is
// not counted either.
int CountOf(CZentoraDoc &doc, const char *element)
{
    return int(doc.Data().GetXml().count(QLatin1String("<") + QLatin1String(element) + QLatin1Char(' ')));
}

// Takes the scripts from the folder named by ZENTORA_BIN_DIR, so that variable must be set when
// the test is run.
QString Shipped(const QString &set, const QString &name)
{
    return QDir(qEnvironmentVariable("ZENTORA_BIN_DIR")).filePath(set + u'/' + name);
}

} // namespace

// The dialog tests look only at CExportDialog and the options it stores. The others open a plan
// and call RunImport or RunExport with a script path, then check the document, the output file and
// the error messages collected in m_prompts. The plan from PlanFile() starts with two tasks, which
// the counts below rely on.
class ExchangeCommandsTest : public DocTestCase
{
    Q_OBJECT

    QString Script(const char *name, const QByteArray &text)
    {
        const QString path = CombinePath(m_home.path(), QLatin1String(name));
        DocFixtures::WriteText(path, text);
        return path;
    }

private Q_SLOTS:
    void dialogOffersTheFlowsTypes()
    {
        // Stored before the dialog is created, which picks its initial type from it.
        OptionsSettings::SetRecentExportType(2);
        Export flow;
        CExportDialog dialog(flow, CExportDialog::ExportMode);
        const QStringList filters = dialog.nameFilters();
        QCOMPARE(filters.first(), QStringLiteral("XML Files.xml (*.*)"));
        QVERIFY(filters.contains(QStringLiteral("Calendar (*.ics)")));
        // Types are numbered from 1, so type 2 is the second entry of the list, and ScriptPath()
        // takes the same number.
        QCOMPARE(dialog.FileTypeIndex(), 2);
        QCOMPARE(dialog.ScriptPath(), flow.ScriptPath(2));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog.HistoryBox());

        // Choosing the third type is remembered at once, even if the dialog is then cancelled.
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // Setting the index in code does not emit the signals for a user's choice, so they are
        // sent by hand below.
        types->setCurrentIndex(2);
        // What the combo box sends when the user picks an entry.
        Q_EMIT types->activated(2);
        Q_EMIT types->textActivated(types->itemText(2));
        // The combo box counts from 0 and the stored type from 1, so index 2 is remembered as 3.
        QCOMPARE(OptionsSettings::GetRecentExportType(), 3);
        dialog.reject();
        QCOMPARE(OptionsSettings::GetRecentExportType(), 3);
        // The suffix follows the chosen type. An entry whose extension is "*" names no suffix, and
        // "xml" is used instead.
        QCOMPARE(dialog.defaultSuffix(),
                 flow.Entries().at(2).Extension() == u"*" ? QStringLiteral("xml") : flow.Entries().at(2).Extension());
    }

    // The stored 1 ticks the box when the dialog opens, and accepting with the box cleared stores
    // 0. An existing file is selected first so that accept() has something to confirm.
    void importDialogCarriesTheHistoryBox()
    {
        OptionsSettings::SetImportSchedules(1);
        Import flow;
        CExportDialog dialog(flow, CExportDialog::ImportMode);
        QVERIFY(dialog.HistoryBox());
        QVERIFY(dialog.HistoryBox()->isChecked());
        QCOMPARE(dialog.HistoryBox()->text(), QStringLiteral("Include activities history"));
        dialog.HistoryBox()->setChecked(false);
        const QString input = PlanFile("input.xml");
        dialog.selectFile(input);
        dialog.accept();
        QCOMPARE(OptionsSettings::GetImportSchedules(), 0);
        QVERIFY(!dialog.IncludeHistory());
    }

    void importThroughAScriptMerges()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        // One to-do and one event without a start. The to-do becomes a task, while the event is
        // skipped and counted in the report.
        const QString ics = Script("in.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:From the calendar\r\n"
                                             "PRIORITY:1\r\nEND:VTODO\r\nBEGIN:VEVENT\r\nSUMMARY:No start\r\n"
                                             "END:VEVENT\r\nEND:VCALENDAR\r\n");
        QString report;
        QVERIFY(
            ExchangeCommands::RunImport(nullptr, Doc(), 2, ics, Shipped("Import", "Calendar_ics.js"), false, &report));
        // Compared with an empty list instead of checking the size, so that a failure prints the
        // messages.
        QCOMPARE(m_prompts->errors, QStringList());
        // What the person is shown: the counts, then what was left out.
        QCOMPARE(report, QStringLiteral("Imported tasks: 1, categories: 0, plan entries: 0.\n\n"
                                        "1 event(s) without a start were left out."));
        // The plan's two tasks and the imported one.
        QCOMPARE(CountOf(Doc(), "TASK"), 3);
        QVERIFY(Doc().IsModified());
    }

    void failingScriptIsShownAndMergesNothing()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        // The first line writes a complete result with one task, and only the second line fails. A
        // result file therefore exists, and the unchanged count shows that it is not merged after
        // an error.
        const QString script =
            Script("broken.js", "Host.writeText(Host.arguments[1], '<ROOT><TASK NAME=\"x\"/></ROOT>');\n"
                                "Host.readText('/no/such/file');\n");
        QVERIFY(!ExchangeCommands::RunImport(nullptr, Doc(), 1, PlanFile("input.txt"), script, true));
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY2(m_prompts->errors.first().contains(script + QStringLiteral(":2:")),
                 qPrintable(m_prompts->errors.first()));
        QVERIFY2(m_prompts->errors.first().contains(QStringLiteral("/no/such/file")),
                 qPrintable(m_prompts->errors.first()));
        QCOMPARE(CountOf(Doc(), "TASK"), 2);
        QVERIFY(!Doc().IsModified());
    }

    // Two rows are searched for instead of comparing the whole file, so the header and the line
    // ends do not matter here. One open and one completed task are covered.
    void exportWritesTheBranchThroughTheScript()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        const QString output = CombinePath(m_home.path(), QStringLiteral("garden.csv"));
        QVERIFY(ExchangeCommands::RunExport(nullptr, Doc(), 1, output, Shipped("Export", "Spreadsheet_csv.js")));
        QFile f(output);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QVERIFY2(csv.contains("Garden,Dig,New,Normal,2024-05-10,2.0,,"), csv.constData());
        QVERIFY2(csv.contains("Garden,Plant,Completed,Normal,2024-05-10,1.0,,"), csv.constData());
    }

    void runningScriptIsStoppedFromTheProgressDialog()
    {
        QVERIFY(Doc().OpenDocumentFile(PlanFile()));
        // The script never ends by itself, so RunImport can return only if cancelling really
        // interrupts it.
        const QString script = Script("loop.js", "for (;;) {}\n");
        int ticks = 0;
        QTimer tick;
        // The timer fires only while events are processed during RunImport. The progress dialog is
        // created inside that call, so it is looked for among the top-level widgets, and the tick
        // repeats until it is visible.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *progress = qobject_cast<QProgressDialog *>(w); progress && progress->isVisible())
                    progress->cancel();
        });
        tick.start(100);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ExchangeCommands::RunImport(nullptr, Doc(), 1, PlanFile("input.txt"), script, false));
        QVERIFY(clock.elapsed() < 10000);
        // At least one tick shows that the event loop kept running while the script was busy.
        QVERIFY(ticks > 0);
        QCOMPARE(m_prompts->errors.size(), 1);
        // Stopping is reported like a failure, with one message, and the two tasks stay as they
        // were.
        QVERIFY2(m_prompts->errors.first().contains(QStringLiteral("stopped")), qPrintable(m_prompts->errors.first()));
        QCOMPARE(CountOf(Doc(), "TASK"), 2);
    }
};

ZENTORA_TEST_MAIN(ExchangeCommandsTest)
#include "exchange_commands_test.moc"
