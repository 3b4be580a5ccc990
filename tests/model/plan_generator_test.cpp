/*
 * Checks generated plan XML against two witnesses: the PlanStats the generator fills in, and what
 * a DataManager reads from the same bytes. Each case generates its own plan, and the cases that
 * look inside it load it into a fresh DataManager, so no document is shared between them. The id
 * counters are the exception: they are reached through XmlDataElements rather than through a
 * manager, so checking them relies on InitCounters having run on the plan just loaded.
 */
#include "generator/plan_generator.h"

#include "../support/test_main.h"
#include "foundation/date_value.h"
#include "model/data_manager.h"
#include "model/xml_values.h"

#include <QSet>
#include <QtTest>

// The generated plans that benchmarks and tests stand on: deterministic, of the promised size, and
// exactly what the program itself would have saved.
class PlanGeneratorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizes_data();
    void sizes();
    void sameSeedSameBytes();
    void loadsAndSavesBackUnchanged_data();
    void loadsAndSavesBackUnchanged();
    void entriesAreInStartOrderWithoutOverlap();
    void legacyEstimatesAndRemovedTasks();
};

void PlanGeneratorTest::sizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("entries");
    QTest::newRow("small") << int(PlanSize::Small) << 200 << 1000;
    QTest::newRow("medium") << int(PlanSize::Medium) << 2000 << 20000;
    QTest::newRow("large") << int(PlanSize::Large) << 10000 << 100000;
}

void PlanGeneratorTest::sizes()
{
    QFETCH(int, size);
    QFETCH(int, tasks);
    QFETCH(int, entries);
    PlanStats stats;
    GeneratePlan(PlanSize(size), 1, &stats);
    QCOMPARE(stats.tasks, tasks);
    QCOMPARE(stats.entries, entries);
    // A distance of 364 days means 365 calendar days with both ends counted: from 1 January 2023
    // the last day must be 31 December 2023 or later.
    QVERIFY(stats.firstDay.daysTo(stats.lastDay) >= 364);
    QVERIFY(stats.recurrences > 0);
    QVERIFY(stats.holidays > 0);
    QCOMPARE(stats.moods, 20);
    QVERIFY(stats.moodStates > 0);
}

void PlanGeneratorTest::sameSeedSameBytes()
{
    const QByteArray a = GeneratePlan(PlanSize::Small, 7);
    // The second call runs in the same process as the first, so state carried over between calls
    // would show up here. The check on seed 8 then rules out a generator that ignores its seed.
    QCOMPARE(GeneratePlan(PlanSize::Small, 7), a);
    QVERIFY(GeneratePlan(PlanSize::Small, 8) != a);
}

void PlanGeneratorTest::loadsAndSavesBackUnchanged_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("small") << int(PlanSize::Small);
    QTest::newRow("medium") << int(PlanSize::Medium);
}

void PlanGeneratorTest::loadsAndSavesBackUnchanged()
{
    QFETCH(int, size);
    PlanStats stats;
    const QByteArray bytes = GeneratePlan(PlanSize(size), 3, &stats);
    DataManager dm;
    dm.LoadXmlChecked(QString::fromUtf8(bytes));
    dm.InitCounters();
    // Compared byte for byte, so attribute order, whitespace and number formatting must match the
    // program's writer, not just the content.
    QCOMPARE(dm.GetXmlBytes(), bytes);

    // After InitCounters each counter must equal the highest id of its kind in the plan.
    QCOMPARE(XmlDataElements::Counter(IdKind::Task), stats.maxTaskId);
    QCOMPARE(XmlDataElements::Counter(IdKind::Category), stats.maxCategoryId);
    QCOMPARE(XmlDataElements::Counter(IdKind::PlanEntry), stats.maxEntryId);
    QCOMPARE(XmlDataElements::Counter(IdKind::Mood), stats.maxMoodId);
    QCOMPARE(XmlDataElements::Counter(IdKind::MoodState), stats.maxMoodStateId);
    QCOMPARE(XmlDataElements::Counter(IdKind::Goal), stats.maxGoalId);

    const XmlNode root = dm.GetDocumentElement();
    QCOMPARE(int(XmlDoc::DescendantElements(root, QStringLiteral("CATEGORY")).size()), stats.categories);
    QCOMPARE(int(XmlDoc::DescendantElements(root, QStringLiteral("TASK")).size()), stats.tasks);
    QCOMPARE(int(XmlDoc::DescendantElements(root, QStringLiteral("PLANENTRY")).size()), stats.entries);
    QCOMPARE(int(XmlDoc::DescendantElements(root, QStringLiteral("RECURRENCE")).size()), stats.recurrences);
    QCOMPARE(int(XmlDoc::DescendantElements(root, QStringLiteral("HOLIDAY")).size()), stats.holidays);
    QList<Mood> moods;
    // Has to return false before the moods are counted; otherwise the count below could include
    // defaults that the generator did not write.
    QVERIFY(!dm.EnsureDefaultMoods());
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), stats.moods);

    // Categories three deep, never deeper.
    int deepest = 0;
    for (XmlNode c : XmlDoc::DescendantElements(root, QStringLiteral("CATEGORY"))) {
        int depth = 0;
        // Counts the steps up to the root, so a category directly below it has depth 1 and Root >
        // A > B > C gives 3 for C. The walk ends only because every category found descends from
        // root.
        for (XmlNode p = c; p != root; p = p->parent)
            ++depth;
        deepest = std::max(deepest, depth);
    }
    QCOMPARE(deepest, 3);
    QVERIFY(!dm.CleanUpLegacyEstimates());
}

// Walks the days in document order and the entries within each day, checking order, overlap and
// that each entry refers to an existing task.
void PlanGeneratorTest::entriesAreInStartOrderWithoutOverlap()
{
    DataManager dm;
    dm.LoadXmlChecked(QString::fromUtf8(GeneratePlan(PlanSize::Medium)));
    const XmlNode root = dm.GetDocumentElement();
    QSet<int> taskIds;
    for (XmlNode t : XmlDoc::DescendantElements(root, QStringLiteral("TASK")))
        taskIds.insert(XmlValues::ReadInteger(dm, t, QStringLiteral("ID")));
    QSet<QString> dates;
    QString lastDate;
    for (XmlNode day : XmlDoc::ChildElements(dm.GetChild(root, QStringLiteral("DAILY")), QStringLiteral("DAY"))) {
        const QString date = dm.GetAttributeText(day, QStringLiteral("DATE"));
        QVERIFY2(!dates.contains(date), qPrintable(date));
        // Comparing text orders the dates correctly because they are written year first with
        // padded months and days. The initial null string sorts before any date.
        QVERIFY(date > lastDate);
        dates.insert(date);
        lastDate = date;
        // Starts again at zero for each day, so entries are compared only with others of the same
        // day.
        double previousEnd = 0;
        for (XmlNode e : XmlDoc::ChildElements(day, QStringLiteral("PLANENTRY"))) {
            const double start = XmlValues::ReadTime(dm, e, QStringLiteral("STARTTIME"));
            const double end = XmlValues::ReadTime(dm, e, QStringLiteral("ENDTIME"));
            // An entry may start exactly when the previous one ends; the tolerance absorbs
            // rounding in the times held as doubles.
            QVERIFY2(start >= previousEnd - 1e-9, qPrintable(date));
            QVERIFY2(end >= start, qPrintable(date));
            previousEnd = end;
            QVERIFY(taskIds.contains(XmlValues::ReadInteger(dm, e, QStringLiteral("TASKID"))));
        }
    }
}

// Starts from the small shape and asks for two irregularities by number, then counts both in the
// loaded document.
void PlanGeneratorTest::legacyEstimatesAndRemovedTasks()
{
    PlanShape shape = ShapeFor(PlanSize::Small);
    shape.legacyEstimates = 4;
    shape.removedTaskEntries = 5;
    DataManager dm;
    dm.LoadXmlChecked(QString::fromUtf8(GeneratePlan(shape)));
    const XmlNode root = dm.GetDocumentElement();
    QSet<int> taskIds;
    int legacy = 0;
    for (XmlNode t : XmlDoc::DescendantElements(root, QStringLiteral("TASK"))) {
        taskIds.insert(XmlValues::ReadInteger(dm, t, QStringLiteral("ID")));
        // The comparison yields 0 or 1, which is added up. It looks at the raw text, so "-1" would
        // not count.
        legacy += dm.GetAttributeText(t, QStringLiteral("ORIGINALESTIMATION")) == QLatin1String("-1.0");
    }
    QCOMPARE(legacy, 4);
    int dangling = 0;
    // An entry counts as dangling when its TASKID is not among the ids gathered above, so the set
    // must be complete before this loop starts.
    for (XmlNode e : XmlDoc::DescendantElements(root, QStringLiteral("PLANENTRY")))
        dangling += !taskIds.contains(XmlValues::ReadInteger(dm, e, QStringLiteral("TASKID")));
    QCOMPARE(dangling, 5);
    // Returns true here because four tasks carry the old value; the round-trip test expects false
    // for a plan without them.
    QVERIFY(dm.CleanUpLegacyEstimates());
}

ZENTORA_TEST_GUILESS_MAIN(PlanGeneratorTest)
#include "plan_generator_test.moc"
