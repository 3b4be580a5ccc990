#include "../support/cli_runner.h"
#include "../support/file_bytes.h"
#include "../support/recording_prompts.h"
#include "../support/test_home.h"

#include "../support/test_main.h"
#include "app/document/zentora_doc.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "zenfind/xml/xml_doc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// The desktop program's plan document and zentora-cli run the same operations on copies of one
// plan, under the same clock and the same settings, and must write the same file after every
// step. Both save through the same store, so the files are compared as written, but for one thing:
// the program reads more than the command line (it recounts the task list after every change),
// and reading a task, category or entry that has no DESCRIPTION leaves an empty one behind, as
// the store does by design. Empty DESCRIPTION children are therefore dropped from both files
// before they are compared; any other difference is a rule that one side applies and the other
// does not.
namespace {

// The saved plan without the empty DESCRIPTION children that reading leaves behind.
QByteArray Normalised(const QByteArray &saved)
{
    XmlDoc doc;
    doc.LoadXmlChecked(QString::fromUtf8(saved));
    for (XmlNode d : XmlDoc::DescendantElements(doc.GetDocumentElement(), QStringLiteral("DESCRIPTION")))
        if (!d->children)
            doc.RemoveNode(d);
    return doc.GetXmlBytes();
}

// Wednesday noon, for both sides.
const QDateTime kNow(QDate(2024, 5, 8), QTime(12, 0));
const QString kNowText = QStringLiteral("2024-05-08 12:00");

// Home (1) holds the weekly Backup (1) and Laundry (2); Garden (2) has one open task, Dig (3),
// beside a completed one; Stretch (6) recurs every day, its entry (2) on today.
const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Home" STATUS="0" DEADLINE="2024-05-31">
    <TASK ID="1" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2024-05-06" ESTIMATION="1.0"/>
    <TASK ID="2" NAME="Laundry" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-09" ESTIMATION="2.0"/>
    <TASK ID="6" NAME="Stretch" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-08" ESTIMATION="0.5"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="3" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="4" NAME="Plant" STATUS="2" IMPORTANCE="2" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY><DAY DATE="2024-05-08">
    <PLANENTRY ID="1" TASKID="2" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/>
    <PLANENTRY ID="2" TASKID="6" STARTTIME="07:00" ENDTIME="07:30" FIXEDTIME="1"/>
  </DAY></DAILY>
  <RECURRENCESECTION>
    <RECURRENCE ID="1" PATTERNPERIOD="1" MONDAY="1" STARTDATE="2024-04-01"/>
    <RECURRENCE ID="6" PATTERNPERIOD="0" EVERYDAYINDEX="0" DAYWORKDAY="0" ENDTYPE="0" STARTDATE="2024-04-01" STARTTIME="07:00" ENDTIME="07:30"/>
  </RECURRENCESECTION>
</ROOT>)";

double Day(int y, int m, int d)
{
    return DateValue::fromQDate(QDate(y, m, d)).value();
}

double At(int h, int m)
{
    return DateValue::fromTime(QTime(h, m));
}

// Where two saved plans part, line by line, for the failure message.
QString FirstDifference(const QByteArray &cli, const QByteArray &doc)
{
    const QList<QByteArray> a = cli.split('\n');
    const QList<QByteArray> b = doc.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        if (x != y)
            return QStringLiteral("line %1\n  command line: %2\n  document:     %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return QString();
}

// One operation: the command line's arguments after the plan, and what the program does for it.
struct Step
{
    const char *name;
    QStringList cli; // command first, then what follows PLAN
    std::function<void(CZentoraDoc &, RecordingPrompts &)> doc;
};

Task StoredTask(CZentoraDoc &doc, int id)
{
    Task task;
    doc.Read().GetTask(id, task);
    return task;
}

PlanEntry StoredEntry(CZentoraDoc &doc, int id)
{
    PlanEntry entry;
    doc.Read().GetEntry(id, entry);
    return entry;
}

QList<Step> Steps()
{
    using S = QStringList;
    return {
        {"add a category", S{"add-category", "--name", "Errands"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             doc.Edits().AddCategory(0, Category(QStringLiteral("Errands"), QString(), 0.0, Category::Open));
         }},
        {"add a subcategory", S{"add-category", "--name", "Shop", "--parent", "3", "--deadline", "2024-05-15"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             doc.Edits().AddCategory(3, Category(QStringLiteral("Shop"), QString(), Day(2024, 5, 15), Category::Open));
         }},
        {"add a task", S{"add-task", "--name", "Milk", "--category", "4", "--estimate", "0.5"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             Task task(QString(), QString(), 0.0, 0.0);
             task.setName(QStringLiteral("Milk"));
             task.setEstimate(0.5);
             // The new task dialog proposes the default deadline; the command line takes it too.
             task.setDate(DatePart(doc.ViewState().DefaultDeadline()));
             doc.Edits().AddTask(4, task);
         }},
        {"add another task", S{"add-task", "--name", "Bread", "--category", "4"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             Task task(QString(), QString(), 0.0, 0.0);
             task.setName(QStringLiteral("Bread"));
             task.setDate(DatePart(doc.ViewState().DefaultDeadline()));
             doc.Edits().AddTask(4, task);
         }},
        {"add an entry", S{"add-entry", "2024-05-08", "--task", "7", "--start", "11:00", "--end", "11:30"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             const PlanEntry entry(7, At(11, 0), At(11, 30), QString(), StoredTask(doc, 7).name(), 0, 0);
             doc.Edits().AddEntry(Day(2024, 5, 8), entry, true);
         }},
        // The weekly task moves on to next Monday in a category of its own name.
        {"complete a recurring task", S{"update-task", "1", "--status", "2"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             Task task = StoredTask(doc, 1);
             task.setStatus(Task::Completed);
             doc.Edits().UpdateTask(task);
         }},
        // The last open task of Garden: the question is asked and answered yes.
        {"complete a category's last task, yes", S{"update-task", "3", "--status", "2", "--complete-category"},
         [](CZentoraDoc &doc, RecordingPrompts &prompts) {
             prompts.completeAnswer = true;
             Task task = StoredTask(doc, 3);
             task.setStatus(Task::Completed);
             doc.Edits().UpdateTask(task);
         }},
        {"complete a task beside an open one", S{"update-task", "7", "--status", "2"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             Task task = StoredTask(doc, 7);
             task.setStatus(Task::Completed);
             doc.Edits().UpdateTask(task);
         }},
        // Shop is left without open tasks, and the answer is no.
        {"complete a category's last task, no", S{"update-task", "8", "--status", "2", "--name", "Rye bread"},
         [](CZentoraDoc &doc, RecordingPrompts &prompts) {
             prompts.completeAnswer = false;
             Task task = StoredTask(doc, 8);
             task.setStatus(Task::Completed);
             task.setName(QStringLiteral("Rye bread"));
             doc.Edits().UpdateTask(task);
         }},
        // The daily recurring entry's task moves on to tomorrow.
        {"complete a daily entry", S{"update-entry", "2", "--completed", "1"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             PlanEntry entry = StoredEntry(doc, 2);
             entry.setCompleted(true);
             doc.Edits().UpdateEntry(entry);
         }},
        {"re-time an entry", S{"update-entry", "1", "--start", "13:00"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             PlanEntry entry = StoredEntry(doc, 1);
             entry.setStart(At(13, 0));
             doc.Edits().UpdateEntry(entry);
         }},
        {"move a task", S{"move-tasks", "2", "--to", "3"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().MoveTasks({2}, 3); }},
        {"move a category", S{"move-category", "4", "--to", "0"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().MoveCategory(4, 0); }},
        // Laundry is now the last open task of Errands. Completed through its entry, it completes
        // no category: only updating the task itself asks about that, in the program as here.
        {"complete a category's last task through its entry", S{"update-entry", "1", "--completed", "1"},
         [](CZentoraDoc &doc, RecordingPrompts &) {
             PlanEntry entry = StoredEntry(doc, 1);
             entry.setCompleted(true);
             doc.Edits().UpdateEntry(entry);
         }},
        {"move an entry", S{"move-entries", "1", "--to", "2024-05-09"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().MoveEntries({1}, Day(2024, 5, 9), 0); }},
        // Deletions last: the command line takes its ID counters from the file at every start,
        // the program from the plan it opened, so an addition after deleting the newest item
        // would legitimately differ.
        {"delete an entry", S{"delete-entry", "3"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().DeleteEntry(3); }},
        {"delete a task", S{"delete-task", "4"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().DeleteTask(4); }},
        {"delete a category", S{"delete-category", "2"},
         [](CZentoraDoc &doc, RecordingPrompts &) { doc.Edits().DeleteCategory(2); }},
    };
}

} // namespace

class CliDocumentParityTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("ZENTORA_CLI").isEmpty());
        // zentora-cli inherits this environment, so both sides read the same settings.
        TestHome::UseAsHome(m_home);
        QStandardPaths::setTestModeEnabled(true);
    }

    void sameOperationsWriteTheSameFile()
    {
        const QString cliPlan = m_home.filePath(QStringLiteral("cli.znt"));
        const QString docPlan = m_home.filePath(QStringLiteral("doc.znt"));
        for (const QString &path : {cliPlan, docPlan}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kPlan);
        }

        Clock::pin(kNow);
        RecordingPrompts prompts;
        CZentoraDoc doc;
        doc.SetPrompts(&prompts);
        QVERIFY(doc.OpenDocumentFile(docPlan));

        for (const Step &step : Steps()) {
            QStringList args{QStringLiteral("--now"), kNowText, step.cli.first(), cliPlan};
            args += step.cli.mid(1);
            const CliRunner::Result r = CliRunner::Run(args);
            QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("%1: %2").arg(step.name, QString::fromUtf8(r.err))));

            step.doc(doc, prompts);
            QVERIFY2(prompts.errors.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(step.name, prompts.errors.join(u'\n'))));
            QVERIFY(doc.OnSaveDocument(docPlan));
            const QByteArray cliBytes = Normalised(ReadFileBytes(cliPlan));
            const QByteArray docBytes = Normalised(ReadFileBytes(docPlan));
            QVERIFY2(cliBytes == docBytes,
                     qPrintable(QStringLiteral("the files differ after \"%1\" at %2")
                                    .arg(QLatin1String(step.name), FirstDifference(cliBytes, docBytes))));
        }

        // Equal files prove nothing if both sides skipped a rule: the rules must have acted.
        QCOMPARE(prompts.completeQuestions, (QStringList{QStringLiteral("Garden"), QStringLiteral("Shop")}));
        DataManager result;
        result.Load(cliPlan);
        Category shop;
        result.GetCategory(4, shop);
        QVERIFY(!shop.isCompleted());
        Category errands;
        result.GetCategory(3, errands);
        QVERIFY(!errands.isCompleted());
        Task laundry;
        result.GetTask(2, laundry);
        QVERIFY(laundry.isCompleted());
        // Backup's next instance, in the category that gathers its instances.
        Task next;
        result.GetTask(9, next);
        QCOMPARE(next.name(), QStringLiteral("Backup"));
        QCOMPARE(next.status(), int(Task::New));
        QCOMPARE(next.GetDeadline(), Day(2024, 5, 13));
        QCOMPARE(result.GetTaskCategoryId(9), result.GetTaskCategoryId(1));
        QVERIFY(!result.IsRecurring(1));
        QVERIFY(result.IsRecurring(9));
        // Stretch's next instance, tomorrow.
        Task stretch;
        result.GetTask(10, stretch);
        QCOMPARE(stretch.name(), QStringLiteral("Stretch"));
        QCOMPARE(stretch.GetDeadline(), Day(2024, 5, 9));
        QVERIFY(result.IsRecurring(10));
        Clock::pin(QDateTime());
    }

    // Garden's completion, on its own: it was deleted at the end of the sequence above.
    void completeCategoryIsTheCommandLinesAnswer_data()
    {
        QTest::addColumn<QStringList>("global");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("completed");
        const QStringList complete{QStringLiteral("--complete-category")};
        QTest::newRow("not asked for") << QStringList() << QStringList() << false;
        QTest::newRow("asked for") << QStringList() << complete << true;
        QTest::newRow("asked for, question switched off")
            << QStringList{QStringLiteral("--option"), QStringLiteral("PromptForCompletingCategory=0")} << complete
            << false;
    }
    void completeCategoryIsTheCommandLinesAnswer()
    {
        QFETCH(QStringList, global);
        QFETCH(QStringList, options);
        QFETCH(bool, completed);
        const QString plan = m_home.filePath(QStringLiteral("garden.znt"));
        {
            QFile file(plan);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kPlan);
        }
        const CliRunner::Result r =
            CliRunner::Run(global +
                           QStringList{QStringLiteral("--now"), kNowText, QStringLiteral("update-task"), plan,
                                       QStringLiteral("3"), QStringLiteral("--status"), QStringLiteral("2")} +
                           options);
        QCOMPARE(r.exitCode, 0);
        DataManager result;
        result.Load(plan);
        Category garden;
        result.GetCategory(2, garden);
        QCOMPARE(garden.isCompleted(), completed);
    }
};

ZENTORA_TEST_MAIN(CliDocumentParityTest)
#include "cli_document_parity_test.moc"
