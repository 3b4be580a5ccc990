/*
 * Runs PlanRules on small XML plans and compares the Outcome it returns with what the DataManager
 * holds afterwards. The completion tests are table driven: a row chooses the plan and the way the
 * task is completed, and the test body loads the plan, applies the change and reads the stored
 * items back. Options and the clock are process-wide state, so a temporary home and a pinned time
 * are set up once, and the prompt option is reset before each row.
 */
#include "foundation/clock.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_rules.h"
#include "zenfind/support/zen_error.h"

#include "../support/model_helpers.h"
#include "../support/test_home.h"
#include "../support/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

// The plan rules on their own, with the question answered by a callback that records it.
namespace {

// Garden (1) holds the open Dig (10) and the completed Plant (11); below it Beds (2) holds what a
// row adds. Loose (20) lies at the top level.
QString Plan(const QString &extra = QString())
{
    // The argument replaces %1 inside Beds; with the default empty string Beds has no tasks, and
    // Dig is then the only open task in Garden.
    return QStringLiteral(R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
    <CATEGORY ID="2" NAME="Beds" STATUS="0" DEADLINE="2024-05-20">%1</CATEGORY>
  </CATEGORY>
  <TASK ID="20" NAME="Loose" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>
</ROOT>)")
        .arg(extra);
}

} // namespace

class PlanRulesTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the directory is still there for every test and is
    // removed when the object is destroyed.
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        TestHome::UseAsConfigAndHome(m_home);
        // Noon on 8 May 2024 lies two days before the task deadlines in Plan() and twelve before
        // those of its categories, so results do not depend on the day the test runs.
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
    }
    void cleanupTestCase() { Clock::pin(QDateTime()); }
    // QtTest calls this before every data row, which matters because the "do not ask again" row
    // leaves the option at 0.
    void init() { OptionsSettings::SetPromptForCompletingCategory(1); }

    // Each row completes one task and states whether Garden is asked about, whether it ends up
    // completed and what the prompt option holds afterwards.
    void categoryCompletion_data()
    {
        QTest::addColumn<QString>("extra"); // inside Beds
        QTest::addColumn<int>("taskId");    // the task that is completed
        QTest::addColumn<int>("promptSetting");
        QTest::addColumn<bool>("canAsk"); // a callback is given
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("doNotAskAgain");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("completed"); // Garden afterwards
        QTest::addColumn<int>("promptAfter");

        const QStringList garden{QStringLiteral("Garden")};
        const QString openLow = QStringLiteral(
            R"(<TASK ID="30" NAME="Weed" STATUS="0" IMPORTANCE="2" DEADLINE="2024-05-10" ESTIMATION="1.0"/>)");
        const QString doneBelow = QStringLiteral(
            R"(<TASK ID="30" NAME="Weed" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="1.0"/>)");
        QTest::newRow("last open task, yes") << QString() << 10 << 1 << true << true << false << garden << true << 1;
        QTest::newRow("last open task, no") << QString() << 10 << 1 << true << false << false << garden << false << 1;
        // The task in Beds is already completed, so it does not stand in the way of the question
        // about Garden.
        QTest::newRow("completed below, yes") << doneBelow << 10 << 1 << true << true << false << garden << true << 1;
        // The answer still takes effect for this completion, while the option drops from 1 to 0
        // for later ones.
        QTest::newRow("do not ask again") << QString() << 10 << 1 << true << true << true << garden << true << 0;
        // Weed has importance 2 and sits one level down in Beds, yet while it is open Garden
        // counts as unfinished and no question is put.
        QTest::newRow("an unimportant task stays open below")
            << openLow << 10 << 1 << true << true << false << QStringList() << false << 1;
        // With the option at 0 Garden stays open: switching the question off does not mean a
        // silent yes, whatever the answer column says.
        QTest::newRow("question switched off")
            << QString() << 10 << 0 << true << true << false << QStringList() << false << 0;
        QTest::newRow("nobody to ask") << QString() << 10 << 1 << false << true << false << QStringList() << false << 1;
        // Plant already has the completed status in the plan, so setting it again is no new
        // completion.
        QTest::newRow("already completed")
            << QString() << 11 << 1 << true << true << false << QStringList() << false << 1;
        // Loose lies directly below the root, so there is no category to ask about.
        QTest::newRow("top level") << QString() << 20 << 1 << true << true << false << QStringList() << false << 1;
    }
    void categoryCompletion()
    {
        QFETCH(QString, extra);
        QFETCH(int, taskId);
        QFETCH(int, promptSetting);
        QFETCH(bool, canAsk);
        QFETCH(bool, answer);
        QFETCH(bool, doNotAskAgain);
        QFETCH(QStringList, asked);
        QFETCH(bool, completed);
        QFETCH(int, promptAfter);
        OptionsSettings::SetPromptForCompletingCategory(promptSetting);
        DataManager dm;
        ModelHelpers::Load(dm, Plan(extra));

        QStringList questions;
        // Stays empty unless the row can ask. The callback set below captures locals by reference,
        // which is fine because they outlive the UpdateTask call that uses it.
        PlanRules::CategoryQuestion ask;
        if (canAsk)
            ask = [&](const Category &category) {
                questions << category.name();
                return PlanRules::CategoryAnswer{.complete = answer, .doNotAskAgain = doNotAskAgain};
            };
        Task task;
        dm.GetTask(taskId, task);
        // Changes the local task; the plan gets the new status through UpdateTask, and the stored
        // task is fetched separately at the end.
        task.setStatus(Task::Completed);
        const std::optional<Category> result = PlanRules(dm).UpdateTask(task, ask).completedCategory;

        QCOMPARE(questions, asked);
        Category garden;
        dm.GetCategory(1, garden);
        QCOMPARE(garden.isCompleted(), completed);
        // The returned category must be present exactly when Garden was completed, so a "no" gives
        // an empty result.
        QCOMPARE(result.has_value(), completed);
        if (result)
            QCOMPARE(result->id(), 1);
        QCOMPARE(OptionsSettings::GetPromptForCompletingCategory(), promptAfter);
        Task stored;
        dm.GetTask(taskId, stored);
        // Holds for every row: the task itself is completed whatever happens to its category.
        QVERIFY(stored.isCompleted());
    }

    // Id 99 is not in the plan. The update has to fail with the Pointer code before the callback
    // is reached, so nobody is asked about a change that cannot be stored.
    void aMissingTaskRaisesAndAsksNothing()
    {
        DataManager dm;
        ModelHelpers::Load(dm, Plan());
        Task ghost;
        ghost.setId(99);
        ghost.setStatus(Task::Completed);
        bool asked = false;
        const uint32_t code = ModelHelpers::ErrorCode([&] {
            PlanRules(dm).UpdateTask(ghost, [&](const Category &) {
                asked = true;
                return PlanRules::CategoryAnswer{.complete = true};
            });
        });
        QCOMPARE(code, uint32_t(ZenCode::Pointer));
        QVERIFY(!asked);
    }

    // Completing a task (through the task or through one of its plan entries) says what followed:
    // the next instance and its deadline, the category made to hold the instances, the end of the
    // recurrence.
    void completionSaysWhatFollowed_data()
    {
        QTest::addColumn<QString>("holderName"); // the category Backup (1) lies in
        QTest::addColumn<QString>("pattern");    // the recurrence's attributes, empty: none
        QTest::addColumn<bool>("throughEntry");
        QTest::addColumn<QString>("nextDeadline"); // "none": no next instance
        QTest::addColumn<bool>("madeHolder");
        QTest::addColumn<bool>("ended");

        // Backup is due on 1 March 2005, a Tuesday, so the next Monday is 7 March, the deadline
        // the rows below expect.
        const QString mondays = QStringLiteral(R"(PATTERNPERIOD="1" MONDAY="1" STARTDATE="2005-02-01")");
        // The end date is the very day Backup is due, so the next occurrence would fall after it
        // and the recurrence ends.
        const QString ending =
            QStringLiteral(R"(PATTERNPERIOD="0" ENDTYPE="2" STARTDATE="2005-02-01" ENDDATE="2005-03-01")");
        QTest::newRow("not recurring") << "Admin" << QString() << false << "none" << false << false;
        QTest::newRow("first instance gets a holder") << "Admin" << mondays << false << "2005-03-07" << true << false;
        // The category already has the same name as the task, so the instances stay there and no
        // new category is made.
        QTest::newRow("already in its holder") << "Backup" << mondays << false << "2005-03-07" << false << false;
        QTest::newRow("no further occurrence") << "Admin" << ending << false << "none" << false << true;
        QTest::newRow("through its plan entry") << "Admin" << mondays << true << "2005-03-07" << true << false;
    }
    void completionSaysWhatFollowed()
    {
        QFETCH(QString, holderName);
        QFETCH(QString, pattern);
        QFETCH(bool, throughEntry);
        QFETCH(QString, nextDeadline);
        QFETCH(bool, madeHolder);
        QFETCH(bool, ended);
        DataManager dm;
        // An empty pattern leaves the recurrence section empty, so Backup does not recur. The
        // inner arg call has filled in its own %1 before the outer one places the finished element
        // at %2.
        ModelHelpers::Load(dm, QStringLiteral(R"(<ROOT>
  <CATEGORY ID="5" NAME="%1" STATUS="0" DEADLINE="2005-03-31">
    <TASK ID="1" NAME="Backup" STATUS="1" IMPORTANCE="1" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
    <TASK ID="2" NAME="Other" STATUS="0" IMPORTANCE="1" DEADLINE="2005-03-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY><DAY DATE="2005-03-01"><PLANENTRY ID="3" TASKID="1" STARTTIME="07:00" ENDTIME="07:30" FIXEDTIME="0"/></DAY></DAILY>
  <RECURRENCESECTION>%2</RECURRENCESECTION>
</ROOT>)")
                                   .arg(holderName, pattern.isEmpty()
                                                        ? QString()
                                                        : QStringLiteral("<RECURRENCE ID=\"1\" %1/>").arg(pattern)));
        PlanRules::Outcome outcome;
        // Both branches yield the same kind of Outcome. Entry 3 belongs to task 1, so completing
        // the entry must lead to the same results as completing Backup itself.
        if (throughEntry) {
            PlanEntry entry;
            dm.GetEntry(3, entry);
            entry.setCompleted(true);
            outcome = PlanRules(dm).UpdateEntry(entry);
        } else {
            Task task;
            dm.GetTask(1, task);
            task.setStatus(Task::Completed);
            outcome = PlanRules(dm).UpdateTask(task, {});
        }

        QCOMPARE(outcome.nextInstanceId > 0, nextDeadline != QStringLiteral("none"));
        // A deadline of 0.0 stands for no next instance and is mapped to "none" to match the
        // column.
        QCOMPARE(outcome.nextDeadline == 0.0 ? QStringLiteral("none") : FormatDateText(DateValue(outcome.nextDeadline)),
                 nextDeadline);
        if (outcome.nextInstanceId > 0) {
            Task next;
            dm.GetTask(outcome.nextInstanceId, next);
            QCOMPARE(next.name(), QStringLiteral("Backup"));
            QCOMPARE(next.date(), outcome.nextDeadline);
            QVERIFY(dm.IsRecurring(outcome.nextInstanceId));
            // Task 1 is looked up after the update because it may have moved into a new category;
            // the old and the new instance must end up together.
            QCOMPARE(dm.GetTaskCategoryId(outcome.nextInstanceId), dm.GetTaskCategoryId(1));
        }
        // An id above zero is reported only when a category was made, so the "already in its
        // holder" row expects none even though its instances do share one.
        QCOMPARE(outcome.instancesCategoryId > 0, madeHolder);
        if (madeHolder)
            QCOMPARE(dm.GetTaskCategoryId(1), outcome.instancesCategoryId);
        QCOMPARE(outcome.recurrenceEnded, ended);
        QVERIFY(!outcome.completedCategory); // Other stays open
    }

    // Plan() contains no moods, so the first call supplies the 20 defaults and returns true. The
    // second finds them and returns false; the size staying at 20 rather than 40 shows that
    // neither the plan nor the reused list gets them twice.
    void moodsGetTheDefaultsOnce()
    {
        DataManager dm;
        ModelHelpers::Load(dm, Plan());
        QList<Mood> moods;
        QVERIFY(PlanRules(dm).GetMoods(moods));
        QCOMPARE(moods.size(), qsizetype(20));
        QVERIFY(!PlanRules(dm).GetMoods(moods));
        QCOMPARE(moods.size(), qsizetype(20));
    }
};

ZENTORA_TEST_GUILESS_MAIN(PlanRulesTest)
#include "plan_rules_test.moc"
