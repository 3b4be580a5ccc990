// The document's Find, Find next and Locate schedule over the plan it holds: where a search starts,
// the task list's filter and sort, the hints, errors that change nothing, and the schedule cycle.
#include "find_fixture.h"

#include "../support/test_home.h"

#include "../support/test_main.h"
#include "app/commands/command_ids.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/file_paths.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "zenfind/search/plan_entry_finder.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace FindFixture;

class FindCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void findWalksAndWraps_data();
    void findWalksAndWraps();
    void sortOfTheTaskList_data();
    void sortOfTheTaskList();
    void statusFilterOfTheTaskList();
    void notFoundChangesNothing();
    void invalidExpressionIsShownAndChangesNothing();
    void findNextKeepsCriteriaAndOptions();
    void findNextBeforeAnySearchOpensTheDialog();
    void commandsReachTheDocument();
    void busyCursorWhileSearching();
    void searchLeavesThePlanUnmodified();
    void locateCyclesThroughTheSchedule();
    void locateWithoutEntriesChangesNothing();
    void locateCommandStartsFromTheSelectedTask();

private:
    QTemporaryDir m_home;
    std::unique_ptr<BusyRecordingPrompts> m_prompts;
    std::unique_ptr<CZentoraDoc> m_doc;
    std::unique_ptr<SelectingObserver> m_observer;
    int m_dialogShown = 0;
};

void FindCommandsTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    TestHome::UseAsHome(m_home);
    QStandardPaths::setTestModeEnabled(true);
}

void FindCommandsTest::init()
{
    Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
    OptionsSettings::SetFilterField(0);
    OptionsSettings::SetSortField(0, 0);
    OptionsSettings::SetSortDirection(0, 1);
    const QString path = m_home.filePath(QStringLiteral("garden.znt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kPlan);
    file.close();
    m_prompts = std::make_unique<BusyRecordingPrompts>();
    m_doc = std::make_unique<CZentoraDoc>();
    m_doc->SetPrompts(m_prompts.get());
    m_dialogShown = 0;
    m_doc->SetFindDialogHandler([this] { ++m_dialogShown; });
    QVERIFY(m_doc->OpenDocumentFile(path));
    m_observer = std::make_unique<SelectingObserver>(*m_doc);
    m_doc->Registry().Attach(m_observer.get());
}

void FindCommandsTest::cleanup()
{
    m_doc->Registry().Detach(m_observer.get());
    m_observer.reset();
    m_doc.reset();
    m_prompts.reset();
    Clock::pin(QDateTime());
}

void FindCommandsTest::findWalksAndWraps_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("hits");
    // From nothing selected, down starts at the top; each hit becomes the next start; the walk
    // wraps around at the end.
    QTest::newRow("down") << "beds" << true << "1/10 2/20 1/10 2/20";
    // Up with nothing selected finds the last hit of the plan first.
    QTest::newRow("up") << "beds" << false << "2/20 1/10 2/20 1/10";
    // A category's own name is a hit of its own.
    QTest::newRow("category") << "shed" << true << "2 2 2 2";
}

void FindCommandsTest::findWalksAndWraps()
{
    QFETCH(QString, criteria);
    QFETCH(bool, down);
    QFETCH(QString, hits);
    QVERIFY(m_doc->Find(criteria, down, false, false, false));
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_doc->FindNext());
    QCOMPARE(m_observer->hits.join(QLatin1Char(' ')), hits);
    QCOMPARE(m_observer->hints, QList<int>(4, Hint::SearchHit));
    QVERIFY(m_prompts->errors.isEmpty());
}

void FindCommandsTest::sortOfTheTaskList_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<int>("firstTask");
    // "b" is in both Garden tasks: "Dig beds" (2 h) and "Plant beans" (1 h).
    QTest::newRow("name") << 0 << 1 << 10;
    QTest::newRow("name descending") << 0 << 0 << 11;
    QTest::newRow("estimation") << 1 << 1 << 11;
    // Spent hours are computed, not stored: the search orders those by name.
    QTest::newRow("spent") << 2 << 1 << 10;
    QTest::newRow("deadline descending") << 6 << 0 << 11;
}

void FindCommandsTest::sortOfTheTaskList()
{
    QFETCH(int, column);
    QFETCH(int, ascending);
    QFETCH(int, firstTask);
    OptionsSettings::SetSortField(0, column);
    OptionsSettings::SetSortDirection(0, ascending);
    QVERIFY(m_doc->Find(QStringLiteral("b"), true, false, false, false));
    QCOMPARE(int(m_doc->Search().GetTaskId()), firstTask);
}

void FindCommandsTest::statusFilterOfTheTaskList()
{
    // "b" is in all three tasks; status filter 2 shows new tasks only, so the completed "Plant
    // beans" is passed over.
    m_doc->SetStatusFilter(2);
    m_observer->hints.clear();
    QVERIFY(m_doc->Find(QStringLiteral("b"), true, false, false, false));
    QVERIFY(m_doc->FindNext());
    QVERIFY(m_doc->FindNext());
    QCOMPARE(m_observer->hits.join(QLatin1Char(' ')), QStringLiteral("1/10 2/20 1/10"));
    // Completed only: the one hit, and from it nothing else.
    m_doc->SetStatusFilter(4);
    m_observer->hits.clear();
    QVERIFY(m_doc->Find(QStringLiteral("b"), true, false, false, false));
    QVERIFY(!m_doc->FindNext());
    QCOMPARE(m_observer->hits, QStringList{QStringLiteral("1/11")});
}

void FindCommandsTest::notFoundChangesNothing()
{
    QVERIFY(m_doc->Find(QStringLiteral("beds"), true, false, false, false));
    QVERIFY(!m_doc->Find(QStringLiteral("absent"), true, false, false, false));
    QCOMPARE(m_observer->hints, QList<int>{Hint::SearchHit});
    QCOMPARE(int(m_doc->Search().GetTaskId()), 10);
    QCOMPARE(m_doc->ViewState().CurrentCategory(), 1);
    QVERIFY(m_prompts->errors.isEmpty());
}

void FindCommandsTest::invalidExpressionIsShownAndChangesNothing()
{
    QVERIFY(m_doc->Find(QStringLiteral("beds"), true, false, false, false));
    QVERIFY(!m_doc->Find(QStringLiteral("be(ds"), true, false, false, true));
    QCOMPARE(m_prompts->errors.size(), 1);
    // The place of the fault is counted in what the user typed, from 1 as a person counts.
    QVERIFY2(m_prompts->errors.first().startsWith(QStringLiteral("The search expression is not valid at position 6: ")),
             qPrintable(m_prompts->errors.first()));
    QCOMPARE(m_observer->hints, QList<int>{Hint::SearchHit});
    QCOMPARE(int(m_doc->Search().GetTaskId()), 10);
    QCOMPARE(m_doc->ViewState().CurrentCategory(), 1);
    QCOMPARE(m_doc->ViewState().TaskSelection().size(), 1);
    QCOMPARE(m_prompts->busyDepth, 0);
}

void FindCommandsTest::findNextKeepsCriteriaAndOptions()
{
    QVERIFY(m_doc->Find(QStringLiteral("BEDS"), true, true, false, false) == false);
    QVERIFY(m_doc->Find(QStringLiteral("Paint"), true, true, true, false));
    QCOMPARE(m_observer->hits, QStringList{QStringLiteral("2/20")});
    // The user selects elsewhere; Find next starts there with the stored criteria.
    Task dig;
    QVERIFY(m_doc->Read().GetTask(10, dig));
    m_doc->ViewState().SetCurrentCategory(1);
    m_doc->ViewState().SetTaskSelection({dig});
    QVERIFY(m_doc->FindNext());
    QCOMPARE(m_doc->Search().GetCriteria(), QStringLiteral("Paint"));
    QCOMPARE(m_observer->hits.last(), QStringLiteral("2/20"));
    QCOMPARE(m_dialogShown, 0);
}

void FindCommandsTest::findNextBeforeAnySearchOpensTheDialog()
{
    QVERIFY(!m_doc->FindNext());
    QCOMPARE(m_dialogShown, 1);
    QVERIFY(m_observer->hints.isEmpty());
    QVERIFY(m_prompts->busyCalls.isEmpty());
}

void FindCommandsTest::commandsReachTheDocument()
{
    QVERIFY(m_doc->HandlesCommand(Cmd::Find));
    QVERIFY(m_doc->IsCommandEnabled(Cmd::Find));
    QVERIFY(m_doc->IsCommandEnabled(Cmd::FindNext));
    m_doc->ExecuteCommand(Cmd::Find);
    QCOMPARE(m_dialogShown, 1);
    QVERIFY(m_doc->Find(QStringLiteral("beds"), true, false, false, false));
    m_doc->ExecuteCommand(Cmd::FindNext);
    QCOMPARE(m_observer->hits.join(QLatin1Char(' ')), QStringLiteral("1/10 2/20"));
    QCOMPARE(m_dialogShown, 1);
}

void FindCommandsTest::busyCursorWhileSearching()
{
    QVERIFY(m_doc->Find(QStringLiteral("beds"), true, false, false, false));
    QVERIFY(m_doc->LocatePlanEntry(10, -1));
    QCOMPARE(m_prompts->busyCalls, QList<bool>({true, false, true, false}));
}

void FindCommandsTest::searchLeavesThePlanUnmodified()
{
    // Without the selecting observer, whose reading of a task adds its empty description.
    m_doc->Registry().Detach(m_observer.get());
    const QString before = m_doc->Data().GetXml();
    QVERIFY(m_doc->Find(QStringLiteral("beds"), true, false, false, false));
    QVERIFY(m_doc->LocatePlanEntry(10, -1));
    QVERIFY(!m_doc->IsModified());
    QCOMPARE(m_doc->Data().GetXml(), before);
}

void FindCommandsTest::locateCyclesThroughTheSchedule()
{
    // From the task (no current entry): the first entry of its most recent day; then day by day
    // in schedule order, back to the first.
    const double may8 = ParseDate(QStringLiteral("2024-05-08")).value();
    const double may6 = ParseDate(QStringLiteral("2024-05-06")).value();
    QStringList steps;
    QVERIFY(m_doc->LocatePlanEntry(10, -1));
    int current = int(m_doc->EntryFinder().GetFoundId());
    steps << QStringLiteral("%1@%2").arg(current).arg(m_doc->EntryFinder().GetDay() == may8 ? "8" : "?");
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_doc->LocatePlanEntry(10, current));
        current = int(m_doc->EntryFinder().GetFoundId());
        const double day = m_doc->EntryFinder().GetDay();
        steps << QStringLiteral("%1@%2").arg(current).arg(day == may8 ? "8" : day == may6 ? "6" : "?");
    }
    QCOMPARE(steps.join(QLatin1Char(' ')), QStringLiteral("32@8 30@6 31@6 32@8"));
    QCOMPARE(m_observer->hints, QList<int>(4, Hint::PlanEntryLocated));
}

void FindCommandsTest::locateWithoutEntriesChangesNothing()
{
    QVERIFY(m_doc->LocatePlanEntry(10, -1));
    QVERIFY(!m_doc->LocatePlanEntry(11, -1));
    // An entry that is not the task's is not a place to step from either.
    QVERIFY(!m_doc->LocatePlanEntry(10, 999));
    QCOMPARE(int(m_doc->EntryFinder().GetFoundId()), 32);
    QCOMPARE(m_observer->hints, QList<int>{Hint::PlanEntryLocated});
    QVERIFY(m_prompts->errors.isEmpty());
}

void FindCommandsTest::locateCommandStartsFromTheSelectedTask()
{
    // Nothing selected: nothing to locate.
    QVERIFY(!m_doc->IsCommandEnabled(Cmd::LocateSchedule));
    m_doc->ExecuteCommand(Cmd::LocateSchedule);
    QVERIFY(m_observer->hints.isEmpty());
    Task dig;
    QVERIFY(m_doc->Read().GetTask(10, dig));
    m_doc->ViewState().SetTaskSelection({dig});
    QVERIFY(m_doc->IsCommandEnabled(Cmd::LocateSchedule));
    m_doc->ExecuteCommand(Cmd::LocateSchedule);
    QCOMPARE(m_observer->hints, QList<int>{Hint::PlanEntryLocated});
    QCOMPARE(int(m_doc->EntryFinder().GetFoundId()), 32);
}

ZENTORA_TEST_MAIN(FindCommandsTest)
#include "find_commands_test.moc"
