// The task and category search: the walk over the plan (order, sort, filters, branches without
// tasks), the reading of the hit list from the selection markers in both directions with wrap-
// around, the prepared stylesheet and what goes to the diagnostic log.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/search/html_resource.h"
#include "zenfind/search/search_results.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"

#include <QFile>
#include <QtTest/QtTest>
#include <algorithm>

using namespace SearchFixture;

namespace {

// Opens the protected steps for the tests.
class OpenSearch : public SearchResults
{
public:
    using SearchResults::GetCategoryFilterString;
    using SearchResults::GetSortOrderName;
    using SearchResults::GetTaskFilterString;
    using SearchResults::GetTaskSortString;
    using SearchResults::IsValidData;
    using SearchResults::ParseResults;
};

// One hit as the pair of ids that a search reports. The pair is also the whole selection handed to
// the next search, so two hits with equal ids lead to the same continuation.
struct Hit
{
    int category;
    int task; // 0 for a category hit
};

// Writes hits as text so that a whole walk compares as one string and a failure prints both walks.
// Category 2 followed by its task 12 gives "2 2/12". A task directly under the root keeps its zero
// category and reads "0/5", and an empty list gives an empty string.
QString HitText(const QList<Hit> &hits)
{
    QStringList parts;
    for (const Hit &h : hits)
        parts.append(h.task ? QStringLiteral("%1/%2").arg(h.category).arg(h.task) : QString::number(h.category));
    return parts.join(QLatin1Char(' '));
}

// Searches again and again from the previous hit, as "Find next" does, and lists the hits.
QString Walk(const QString &plan, const QString &criteria, int steps, bool down = true, int sortField = 0,
             int ascending = 1, int filter = 0)
{
    // A walk that ends early returns fewer hits than steps and raises nothing, so an expected
    // string also fixes where the search stops.
    QList<Hit> hits;
    // Zero for both ids means nothing is selected. Category 0 with a task id is a different case:
    // a selected task directly under the root.
    int category = 0;
    int task = 0;
    for (int i = 0; i < steps; ++i) {
        // A new object for each step, so only the two ids carry over and no state left by the
        // previous search can influence the next one.
        SearchResults search;
        search.SetSource(plan);
        search.SetCriteria(criteria);
        search.SetFilter(filter);
        search.SetSelection(category, task);
        search.SetOptions(down, 0, 0, 0);
        search.SetSortOptions(sortField, ascending);
        if (!search.DoSearch())
            break;
        category = int(search.GetCategoryId());
        // The task id is read for a task hit alone. A category hit has to store 0 here, otherwise
        // the next step would start from a task that was not the last hit.
        task = search.IsTask() ? int(search.GetTaskId()) : 0;
        hits.append(Hit{category, task});
    }
    return HitText(hits);
}

// Every hit as repeated Find Next from the selection gives them, each once: the reference for
// the one-pass list.
QString RepeatedFindNext(const QString &plan, const QString &criteria, bool down, int category, int task, int sortField)
{
    // The loop has no step limit. It ends when a search finds nothing or when a hit comes back,
    // and since a plan holds finitely many categories and tasks, one of the two must happen.
    QList<Hit> hits;
    for (;;) {
        SearchResults search;
        search.SetSource(plan);
        search.SetCriteria(criteria);
        search.SetSelection(category, task);
        search.SetOptions(down, 0, 0, 0);
        search.SetSortOptions(sortField, 1);
        if (!search.DoSearch())
            break;
        category = int(search.GetCategoryId());
        task = search.IsTask() ? int(search.GetTaskId()) : 0;
        // Compares with the whole list, not just with its first entry. Going up kTree gives 3/13
        // 4/14 1/11 2/12 and then 3/13 again. Because the next search depends only on this pair
        // and on fixed settings, everything after a repeated hit would repeat too. A starting
        // selection that is itself a hit is still listed once, when the walk comes round to it.
        if (std::any_of(hits.begin(), hits.end(),
                        [&](const Hit &h) { return h.category == category && h.task == task; }))
            break;
        hits.append(Hit{category, task});
    }
    return HitText(hits);
}

// A missing or unopenable log reads as an empty string, so after ClearLog an empty result means
// that nothing was written.
QString ReadLog()
{
    QFile file(DiagnosticLog::LogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The tests of this class read the same log file, so a test that checks its content has to clear
// it first or it would see lines from earlier searches. The result of the removal is ignored, as
// there may be no file yet.
void ClearLog()
{
    QFile::remove(DiagnosticLog::LogPath());
}

// A tree with names out of document order: categories sort by name at every level.
//   B(1): task "x one"(11); sub "Z"(3): task "x three"(13); sub "A"(4): task "x four"(14)
//   A(2): "x" by name, task "x two"(12)
const QString kTree = Plan(Category(1, QStringLiteral("B"),
                                    Category(3, QStringLiteral("Z"), Task(13, QStringLiteral("x three"))) +
                                        Category(4, QStringLiteral("A"), Task(14, QStringLiteral("x four"))) +
                                        Task(11, QStringLiteral("x one"))) +
                           Category(2, QStringLiteral("A x"), Task(12, QStringLiteral("x two"))));

} // namespace

// Exercises SearchResults at two levels: ParseResults alone on handwritten hit lists, and whole
// searches over small plans. Qt Test runs the private slots in the order of declaration, with
// initTestCase before the rest, and calls a test once for each row added by the slot of the same
// name ending in _data. The log tests clear the shared diagnostic log before they search, and the
// walk helpers build a new search object for each step, so the tests do not depend on one
// another's results.
class SearchResultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }

    void initialValuesAndCopies();
    void parseResults_data();
    void parseResults();
    void walkOrder_data();
    void walkOrder();
    void taskSort_data();
    void taskSort();
    void filters_data();
    void filters();
    void tiesKeepDocumentOrder_data();
    void tiesKeepDocumentOrder();
    void branchesWithoutTasks();
    void rootLevelTasks_data();
    void rootLevelTasks();
    void invalidExpressionOnRootTasks_data();
    void invalidExpressionOnRootTasks();
    void preparedStylesheet_data();
    void preparedStylesheet();
    void emptyCriteriaDoesNothing();
    void malformedPlanIsRaisedWithoutStylesheet();
    void failedTransformLogsStylesheet();
    void everySearchCreatesAProcessor();
    void resources();
    void searchAllIsRepeatedFindNext_data();
    void searchAllIsRepeatedFindNext();

private:
    // A member and not a local of initTestCase, because QTemporaryDir removes its directory when
    // destroyed and the tests need it for the whole run.
    QTemporaryDir m_home;
};

// Checks the defaults, then that a copy and an assignment carry the settings over. The sort is set
// to descending by deadline, which differs from the defaults, so a field left out of the copy
// would show.
void SearchResultsTest::initialValuesAndCopies()
{
    OpenSearch search;
    QCOMPARE(search.GetSource(), QString());
    QCOMPARE(search.GetCriteria(), QString());
    QCOMPARE(search.GetCategoryId(), 0L);
    QCOMPARE(search.GetTaskId(), 0L);
    QCOMPARE(search.IsTask(), 0);
    QCOMPARE(search.GetSortOrderName(), QStringLiteral("ascending"));
    // With both source and criteria empty there is nothing valid to search; the same call gives 1
    // below, once both are set.
    QCOMPARE(search.IsValidData(), 0);

    search.SetSource(QStringLiteral("<ROOT/>"));
    search.SetCriteria(QStringLiteral("abc"));
    search.SetSortOptions(SearchResults::SortDeadline, 0);
    QCOMPARE(search.IsValidData(), 1);
    OpenSearch copy(search);
    QCOMPARE(copy.GetSource(), search.GetSource());
    QCOMPARE(copy.GetCriteria(), QStringLiteral("abc"));
    QCOMPARE(copy.GetSortOrderName(), QStringLiteral("descending"));
    QCOMPARE(copy.GetTaskSortString(), search.GetTaskSortString());
    // Built first and assigned afterwards, so that the assignment operator runs and not the copy
    // constructor.
    OpenSearch assigned;
    assigned = copy;
    QCOMPARE(assigned.GetCriteria(), QStringLiteral("abc"));
}

// The lists have the form the walk produces. A category hit is a CATEGORY element without
// children, and task hits are TASK children of a CATEGORY, so a category that matches and also has
// matching tasks appears twice with the same ID. SELCATEGORY and SELTASK are markers standing
// directly before the place of the selection. They are not hits themselves, and the element after
// a marker may be the selected one, which has to be stepped over.
void SearchResultsTest::parseResults_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("task"); // 0: the hit is the category

    // No selection: the first hit when down, the last element's last task when up.
    const QString plain = QStringLiteral(
        "<ROOT><CATEGORY ID=\"1\"/><CATEGORY ID=\"2\"><TASK ID=\"5\"/><TASK ID=\"6\"/></CATEGORY></ROOT>");
    QTest::newRow("no selection down") << plain << true << 1 << 1 << 0;
    // Up with no selection takes the last CATEGORY, ID 2, and then its last TASK, ID 6. Down takes
    // the first element, which is empty, so the hit is category 1 itself.
    QTest::newRow("no selection up") << plain << false << 1 << 2 << 6;
    const QString lastEmpty =
        QStringLiteral("<ROOT><CATEGORY ID=\"2\"><TASK ID=\"5\"/></CATEGORY><CATEGORY ID=\"1\"/></ROOT>");
    QTest::newRow("no selection up, last is a category") << lastEmpty << false << 1 << 1 << 0;

    // Stepping from the selected task within its category.
    const QString middle =
        QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"><TASK ID=\"7\"/><SELTASK ID=\"8\"/>"
                       "<TASK ID=\"8\"/><TASK ID=\"9\"/></CATEGORY></ROOT>");
    // The marker stands before task 8, the selected one. Down therefore has to skip one TASK after
    // the marker to reach 9, while up takes the TASK just before the marker, 7.
    QTest::newRow("next task down") << middle << true << 1 << 3 << 9;
    QTest::newRow("previous task up") << middle << false << 1 << 3 << 7;

    // Down from the last task of the last element wraps to the first CATEGORY element.
    const QString lastTask =
        QStringLiteral("<ROOT><CATEGORY ID=\"1\"/><CATEGORY ID=\"2\"><TASK ID=\"4\"/></CATEGORY>"
                       "<SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"><TASK ID=\"7\"/><SELTASK ID=\"8\"/>"
                       "<TASK ID=\"8\"/></CATEGORY></ROOT>");
    QTest::newRow("wrap down") << lastTask << true << 1 << 1 << 0;

    // Up from the first task, marker first under ROOT: wraps to the last element, its last task
    // (or the category when that element is the empty one).
    const QString firstTask =
        QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"><SELTASK ID=\"7\"/><TASK ID=\"7\"/>"
                       "<TASK ID=\"8\"/></CATEGORY><CATEGORY ID=\"4\"><TASK ID=\"9\"/><TASK ID=\"10\"/>"
                       "</CATEGORY></ROOT>");
    QTest::newRow("wrap up to last task") << firstTask << false << 1 << 4 << 10;
    const QString firstTaskEmptyLast =
        QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"><SELTASK ID=\"7\"/>"
                       "<TASK ID=\"7\"/></CATEGORY><CATEGORY ID=\"4\"/></ROOT>");
    QTest::newRow("wrap up to category") << firstTaskEmptyLast << false << 1 << 4 << 0;

    // The selected category matches itself: its own empty element is passed over.
    const QString selfAndTasks = QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"/><CATEGORY ID=\"3\">"
                                                "<TASK ID=\"7\"/><TASK ID=\"8\"/></CATEGORY></ROOT>");
    // Both elements after the marker have ID 3. The empty one is the selected category itself, so
    // taking it would return the same hit for ever; the step goes on to the second element and its
    // first task, 7.
    QTest::newRow("selected category, down to its first task") << selfAndTasks << true << 1 << 3 << 7;
    const QString selfOnly = QStringLiteral("<ROOT><CATEGORY ID=\"1\"/><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"/>"
                                            "<CATEGORY ID=\"5\"/></ROOT>");
    QTest::newRow("selected category itself, down") << selfOnly << true << 1 << 5 << 0;
    // Going up, the element after the marker is tried first. Here it is category 3, the selection
    // itself, so the step moves to the element before the marker, category 1.
    QTest::newRow("selected category itself, up over the marker") << selfOnly << false << 1 << 1 << 0;

    // Up from a category without a hit of its own: the element after the marker comes first.
    const QString noOwnHit =
        QStringLiteral("<ROOT><CATEGORY ID=\"1\"><TASK ID=\"2\"/></CATEGORY><SELCATEGORY ID=\"3\"/>"
                       "<CATEGORY ID=\"4\"/><CATEGORY ID=\"4\"><TASK ID=\"5\"/><TASK ID=\"6\"/></CATEGORY></ROOT>");
    // The element after the marker is category 4 and not the selected 3, so it is the hit even
    // though the direction is up. Being empty it stands for the category; in the next row the
    // element has tasks, and the last of them is taken.
    QTest::newRow("up, next category itself") << noOwnHit << false << 1 << 4 << 0;
    const QString noOwnHitTasks =
        QStringLiteral("<ROOT><CATEGORY ID=\"1\"><TASK ID=\"2\"/></CATEGORY><SELCATEGORY ID=\"3\"/>"
                       "<CATEGORY ID=\"4\"><TASK ID=\"5\"/><TASK ID=\"6\"/></CATEGORY></ROOT>");
    QTest::newRow("up, next category's last task") << noOwnHitTasks << false << 1 << 4 << 6;

    // The selected category's task element is used up: one more step past it.
    const QString usedUp =
        QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/><CATEGORY ID=\"3\"/><CATEGORY ID=\"3\"><SELTASK ID=\"7\"/>"
                       "<TASK ID=\"7\"/></CATEGORY><CATEGORY ID=\"5\"/></ROOT>");
    QTest::newRow("past the selected category's tasks") << usedUp << true << 1 << 5 << 0;

    // Without a marker the wrap-around starts at the first element, even when that element's
    // last task is the selected one: nothing is found.
    const QString noMarker =
        QStringLiteral("<ROOT><CATEGORY ID=\"1\"><TASK ID=\"2\"/><SELTASK ID=\"3\"/><TASK ID=\"3\"/>"
                       "</CATEGORY><CATEGORY ID=\"4\"/></ROOT>");
    // Nothing is found, yet the category id reads 1 from the element that was examined. The ids
    // are a hit only when the return value is 1, so callers must check that first.
    QTest::newRow("no marker, selected last task") << noMarker << true << 0 << 1 << 0;

    QTest::newRow("empty list") << QStringLiteral("<ROOT/>") << true << 0 << 0 << 0;
    QTest::newRow("marker only") << QStringLiteral("<ROOT><SELCATEGORY ID=\"3\"/></ROOT>") << false << 0 << 0 << 0;
    // A broken hit list gives 0 and raises nothing, unlike a broken plan passed to DoSearch, which
    // raises an error.
    QTest::newRow("unreadable") << QStringLiteral("<ROOT><CATEGORY") << true << 0 << 0 << 0;
    // An ID that does not read as a number is treated as no hit, and the category id stays 0.
    QTest::newRow("ID not a number") << QStringLiteral("<ROOT><CATEGORY ID=\"x\"/></ROOT>") << true << 0 << 0 << 0;
}

// ParseResults needs only the hit list and the direction, so neither source nor criteria is set.
// The direction has to be set first, since the same list gives different hits down and up.
void SearchResultsTest::parseResults()
{
    QFETCH(QString, result);
    QFETCH(bool, down);
    QFETCH(int, found);
    QFETCH(int, category);
    QFETCH(int, task);
    OpenSearch search;
    search.SetOptions(down, 0, 0, 0);
    QCOMPARE(search.ParseResults(result), found);
    QCOMPARE(search.GetCategoryId(), long(category));
    QCOMPARE(search.IsTask(), task ? 1 : 0);
    // The task id is compared for task hits alone; for a category hit its value is not part of
    // what the test fixes.
    if (task)
        QCOMPARE(search.GetTaskId(), long(task));
}

// Rows give up to six steps, enough to see the wrap-around. For kTree going down, "A x" sorts
// before "B", so category 2 and its task 12 come first. Then follow B's own task 11, subcategory
// "A" with 14 and "Z" with 13, and the sixth step is back at 2. A lone category hit finds itself
// again at every step, as the description row shows, while a lone task hit ends the walk after
// one.
void SearchResultsTest::walkOrder_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("hits");

    // Categories by name at each level, the category before its tasks, tasks before subcategories;
    // the walk wraps around.
    QTest::newRow("down") << kTree << "x" << true << "2 2/12 1/11 4/14 3/13 2";
    // Up from a category's first task passes over the category's own hit: the try after the
    // marker finds the selected category itself, and the step goes on before the marker.
    QTest::newRow("up") << kTree << "x" << false << "3/13 4/14 1/11 2/12 3/13 4/14";
    // From the only hit, the wrap-around meets the selected task again and finds nothing.
    QTest::newRow("one hit") << kTree << "four" << true << "4/14";
    QTest::newRow("nothing") << kTree << "absent" << true << "";
    // Tasks under ROOT are category 0's, the root of the tree, walked first; stepping from one of
    // them goes on to the rest of the plan and wraps back to them.
    const QString rootTasks =
        Plan(Task(5, QStringLiteral("x root")) + Category(1, QStringLiteral("c"), Task(6, QStringLiteral("x c"))));
    // Category "c" does not match, so the plan has two hits, 0/5 and 1/6, and six steps go round
    // three times.
    QTest::newRow("root tasks") << rootTasks << "x" << true << "0/5 1/6 0/5 1/6 0/5 1/6";
    QTest::newRow("root tasks up") << rootTasks << "x" << false << "1/6 0/5 1/6 0/5 1/6 0/5";
    // As within any one category: from its last task the wrap-around comes back to it and stops.
    QTest::newRow("only root tasks") << Plan(Task(5, QStringLiteral("x b")) + Task(7, QStringLiteral("x a"))) << "x"
                                     << true << "0/7 0/5";
    // A category found by its description.
    QTest::newRow("description") << Plan(Category(1, QStringLiteral("c"),
                                                  QStringLiteral("<DESCRIPTION>about x</DESCRIPTION>") +
                                                      Task(6, QStringLiteral("t"))))
                                 << "x" << true << "1 1 1 1 1 1";
}

void SearchResultsTest::walkOrder()
{
    QFETCH(QString, plan);
    QFETCH(QString, criteria);
    QFETCH(bool, down);
    QFETCH(QString, hits);
    QCOMPARE(Walk(plan, criteria, 6, down), hits);
}

// The ids follow the alphabetical order of the names, "t a" being 1 and "t d" being 4, so sorting
// by name reads 1 2 3 4. Equal keys fall back to the name.
void SearchResultsTest::taskSort_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<QString>("hits");

    // Keys compare as text: "12.0" before "2.0" before "9.5".
    QTest::newRow("by name") << 0 << 1 << "1/1 1/2 1/3 1/4";
    QTest::newRow("by name descending") << 0 << 0 << "1/4 1/3 1/2 1/1";
    // The keys are 12.0 for task 3, 2.0 for task 4 and 9.5 for tasks 1 and 2. As text "1" comes
    // before "2" and "2" before "9", which puts the largest number first; tasks 1 and 2 tie and go
    // by name.
    QTest::newRow("estimation as text") << 1 << 1 << "1/3 1/4 1/1 1/2";
    QTest::newRow("code 2 is estimation too") << 2 << 1 << "1/3 1/4 1/1 1/2";
    // The direction applies to the name as well: the tied pair at 9.5 now reads 2 before 1, not 1
    // before 2.
    QTest::newRow("estimation descending, names too") << 1 << 0 << "1/2 1/1 1/4 1/3";
    QTest::newRow("original estimation") << 3 << 1 << "1/4 1/1 1/2 1/3";
    // Tasks 2 and 4 share importance 0 and go by name, "t b" before "t d"; then come task 1 with 1
    // and task 3 with 2.
    QTest::newRow("importance, then name") << 4 << 1 << "1/2 1/4 1/1 1/3";
    // The dates are written year first with leading zeros, so comparing them as text gives the
    // order in time. Tasks 2 and 3 share a deadline and go by name.
    QTest::newRow("deadline") << 5 << 1 << "1/4 1/2 1/3 1/1";
    QTest::newRow("status") << 6 << 1 << "1/3 1/1 1/2 1/4";
    QTest::newRow("unknown code sorts by name") << 9 << 1 << "1/1 1/2 1/3 1/4";
}

// The tasks stand in the plan as 3 1 4 2, an order that no row expects, so a sort that had no
// effect would fail in each row.
void SearchResultsTest::taskSort()
{
    QFETCH(int, field);
    QFETCH(int, ascending);
    QFETCH(QString, hits);
    auto task = [](int id, const char *name, const char *estimation, const char *original, int importance,
                   const char *deadline, int status) {
        // Each call to arg fills the lowest-numbered placeholder left. The calls therefore follow
        // the attributes in the text and not the parameters of the lambda: status is the last
        // parameter but the third value filled in.
        return QStringLiteral(
                   "<TASK ID=\"%1\" NAME=\"%2\" STATUS=\"%3\" IMPORTANCE=\"%4\" DEADLINE=\"%5\" ESTIMATION=\"%6\""
                   " ORIGINALESTIMATION=\"%7\"/>")
            .arg(id)
            .arg(QLatin1String(name))
            .arg(status)
            .arg(importance)
            .arg(QLatin1String(deadline), QLatin1String(estimation), QLatin1String(original));
    };
    // A name that is not a match keeps the category itself out of the walk.
    const QString plan = Plan(Category(
        1, QStringLiteral("c"),
        task(3, "t c", "12.0", "8.0", 2, "2026-01-03", 0) + task(1, "t a", "9.5", "1.0", 1, "2026-01-04", 1) +
            task(4, "t d", "2.0", "0.5", 0, "2025-12-31", 2) + task(2, "t b", "9.5", "3.0", 0, "2026-01-03", 1)));
    // One step from the category selects the first task; three more walk the rest.
    QCOMPARE(Walk(plan, QStringLiteral("t"), 4, true, field, ascending), hits);
}

// STATUS 1 means completed on a category but in progress on a task, so the two are filtered by
// different conditions. By name the tasks run busy, done, new, that is 12 13 11, and each filter
// removes some of them without changing this order.
void SearchResultsTest::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("hits");
    // Category 1 is open, 2 completed; tasks: 11 new, 12 in progress, 13 completed.
    QTest::newRow("all") << 0 << "1 1/12 1/13 1/11 2";
    QTest::newRow("new and in progress") << 1 << "1 1/12 1/11 1";
    // Category 2 has STATUS 1 and is filtered out along with tasks 12 and 13, so after 1/11 the
    // walk wraps straight back to category 1.
    QTest::newRow("new") << 2 << "1 1/11 1";
    QTest::newRow("in progress") << 3 << "1 1/12 1";
    // The filter for completed tasks puts no condition on categories. The open category 1
    // therefore stays in the walk, and its completed task 13 can be reached.
    QTest::newRow("completed keeps categories") << 4 << "1 1/13 2 1";
    QTest::newRow("unknown filter") << 7 << "1 1/12 1/13 1/11 2";
}

void SearchResultsTest::filters()
{
    QFETCH(int, filter);
    QFETCH(QString, hits);
    const QString plan = Plan(Category(1, QStringLiteral("x open"),
                                       QStringLiteral("<TASK ID=\"11\" NAME=\"x new\" STATUS=\"0\"/>"
                                                      "<TASK ID=\"12\" NAME=\"x busy\" STATUS=\"1\"/>"
                                                      "<TASK ID=\"13\" NAME=\"x done\" STATUS=\"2\"/>")) +
                              QStringLiteral("<CATEGORY ID=\"2\" NAME=\"x shut\" STATUS=\"1\"/>"));
    QString walk = Walk(plan, QStringLiteral("x"), 5, true, 0, 1, filter);
    // The walk takes five steps but some rows stop where the wrap-around shows, so only the
    // beginning is compared. For "new" the full walk is "1 1/11 1 1/11 1" and its first eight
    // characters are checked. A walk that ended too soon would be shorter than the row and fail.
    QCOMPARE(walk.left(hits.size()), hits);
}

void SearchResultsTest::tiesKeepDocumentOrder_data()
{
    QTest::addColumn<int>("ascending");
    QTest::newRow("ascending") << 1;
    QTest::newRow("descending") << 0;
}

// Names and estimations are all equal, so neither key separates the tasks. The ids 7 5 6 are in
// neither rising nor falling order, which shows that ties are not settled by id and that
// descending does not turn tied tasks around.
void SearchResultsTest::tiesKeepDocumentOrder()
{
    QFETCH(int, ascending);
    const QString plan = Plan(Category(1, QStringLiteral("c"),
                                       QStringLiteral("<TASK ID=\"7\" NAME=\"t\" ESTIMATION=\"1.0\"/>"
                                                      "<TASK ID=\"5\" NAME=\"t\" ESTIMATION=\"1.0\"/>"
                                                      "<TASK ID=\"6\" NAME=\"t\" ESTIMATION=\"1.0\"/>")));
    QCOMPARE(Walk(plan, QStringLiteral("t"), 3, true, SearchResults::SortEstimation, ascending),
             QStringLiteral("1/7 1/5 1/6"));
}

void SearchResultsTest::branchesWithoutTasks()
{
    // Category 1 has no task below it: its subcategory 2 is never visited, though it matches.
    // Category 3 has a task two levels down, so its branch is walked. A top-level category
    // without tasks is still found by its name.
    const QString plan = Plan(Category(1, QStringLiteral("a x"), Category(2, QStringLiteral("x hidden"))) +
                              Category(3, QStringLiteral("b"),
                                       Category(4, QStringLiteral("x shown"),
                                                Category(5, QStringLiteral("deep"), Task(6, QStringLiteral("t"))))));
    // The third step matters: it wraps from category 4 to category 1, which shows that category 2
    // comes up neither after 1 nor after 4.
    QCOMPARE(Walk(plan, QStringLiteral("x"), 3), QStringLiteral("1 4 1"));
}

// Each row makes a single search from a given selection. Category 0 with a task id selects a task
// of the root, while 0 and 0 select nothing, so those two cases must not be confused.
void SearchResultsTest::rootLevelTasks_data()
{
    QTest::addColumn<int>("selCategory");
    QTest::addColumn<int>("selTask");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<QString>("hit"); // empty: not found

    // The walk: 0/7 0/5 (the root's tasks by name), then 1/6; task 8 at the root does not match.
    QTest::newRow("nothing selected, down: the root's first") << 0 << 0 << true << 0 << 1 << "0/7";
    QTest::newRow("nothing selected, up: the plan's last") << 0 << 0 << false << 0 << 1 << "1/6";
    QTest::newRow("on within the root") << 0 << 7 << true << 0 << 1 << "0/5";
    QTest::newRow("from the root's last into the categories") << 0 << 5 << true << 0 << 1 << "1/6";
    QTest::newRow("wrap down to the root") << 1 << 6 << true << 0 << 1 << "0/7";
    QTest::newRow("up from the first category to the root") << 1 << 6 << false << 0 << 1 << "0/5";
    QTest::newRow("up within the root") << 0 << 5 << false << 0 << 1 << "0/7";
    QTest::newRow("up from the root's first wraps") << 0 << 7 << false << 0 << 1 << "1/6";
    // A selected root task that is no hit marks the root all the same.
    QTest::newRow("unmatched root task selected") << 0 << 8 << true << 0 << 1 << "0/7";
    // "All tasks" lists the tasks of categories too; such a selection has no marker.
    QTest::newRow("category's task under the root") << 0 << 6 << true << 0 << 1 << "0/7";
    // The task list's order and the status filter hold for the root's tasks as for any category's.
    QTest::newRow("descending") << 0 << 0 << true << 0 << 0 << "0/5";
    // The first root task by name, 7, has STATUS 0 and drops out, so the first hit is 5.
    QTest::newRow("filter in progress") << 0 << 0 << true << 3 << 1 << "0/5";
    // No task has STATUS 2, and the category, which this filter would keep, is named "c" and does
    // not match, so nothing is found.
    QTest::newRow("filter completed") << 0 << 0 << true << 4 << 1 << "";
}

void SearchResultsTest::rootLevelTasks()
{
    QFETCH(int, selCategory);
    QFETCH(int, selTask);
    QFETCH(bool, down);
    QFETCH(int, filter);
    QFETCH(int, ascending);
    QFETCH(QString, hit);
    // Written in the order 5 7 8 but walked by name: "other" (8), "x a" (7), "x b" (5). The first
    // hit of the root is therefore 7, and a search relying on document order would give 5.
    const QString plan =
        Plan(QStringLiteral("<TASK ID=\"5\" NAME=\"x b\" STATUS=\"1\"/>"
                            "<TASK ID=\"7\" NAME=\"x a\" STATUS=\"0\"/>"
                            "<TASK ID=\"8\" NAME=\"other\" STATUS=\"0\"/>") +
             Category(1, QStringLiteral("c"), QStringLiteral("<TASK ID=\"6\" NAME=\"x c\" STATUS=\"1\"/>")));
    SearchResults search;
    search.SetSource(plan);
    search.SetCriteria(QStringLiteral("x"));
    search.SetFilter(filter);
    search.SetSelection(selCategory, selTask);
    search.SetOptions(down, 0, 0, 0);
    search.SetSortOptions(0, ascending);
    const int found = search.DoSearch();
    // Stays empty when nothing is found, which is how the rows write a miss. The ids are not read
    // in that case.
    QString actual;
    if (found)
        actual = search.IsTask() ? QStringLiteral("%1/%2").arg(search.GetCategoryId()).arg(search.GetTaskId())
                                 : QString::number(search.GetCategoryId());
    QCOMPARE(actual, hit);
}

// The expression is compiled when it is first tested on a name, so whether a bad one raises an
// error depends on the plan. One root task is enough to raise it, even with no category present.
void SearchResultsTest::invalidExpressionOnRootTasks_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("raised");
    QTest::newRow("only root tasks") << Plan(Task(5, QStringLiteral("t"))) << true;
    QTest::newRow("root tasks beside a category")
        << Plan(Task(5, QStringLiteral("t")) + Category(1, QStringLiteral("c"))) << true;
    // Nothing to test the expression on: nothing is compiled, so nothing fails.
    QTest::newRow("empty plan") << Plan(QString()) << false;
}

void SearchResultsTest::invalidExpressionOnRootTasks()
{
    QFETCH(QString, plan);
    QFETCH(bool, raised);
    SearchResults search;
    search.SetSource(plan);
    // The text has nine characters and the parenthesis is never closed, so the error is reported
    // at offset 9, the end of the expression. The last argument of SetOptions below turns on
    // regular expressions; as plain text these criteria would be valid.
    search.SetCriteria(QStringLiteral("(unclosed"));
    search.SetOptions(1, 0, 0, 1);
    // A flag instead of a failure inside the try block, because the row with the empty plan
    // expects the search to return normally.
    bool thrown = false;
    try {
        search.DoSearch();
    } catch (const ZenError &error) {
        thrown = true;
        QCOMPARE(error.code(), ZenCode::Fail);
        QVERIFY2(error.description().contains(QStringLiteral("missing closing parenthesis at offset 9")),
                 qPrintable(error.description()));
    }
    QCOMPARE(thrown, raised);
}

// Filter and sort field vary together only to save rows; they do not affect each other. The sort
// text still contains REP_SORT_ORDER, so the direction can be filled in only after this text has
// been put into the stylesheet. Sorting by name gives an empty text, since name order needs no
// extra sort element.
void SearchResultsTest::preparedStylesheet_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<QString>("categoryFilter");
    QTest::addColumn<QString>("taskFilter");
    QTest::addColumn<QString>("sort");
    QTest::newRow("all, by name") << 0 << 0 << 1 << ""
                                  << ""
                                  << "";
    QTest::newRow("open") << 1 << 1 << 1 << "and @STATUS=0"
                          << "and (@STATUS=0 or @STATUS=1)"
                          << "<xsl:sort select=\"@ESTIMATION\" order=\"REP_SORT_ORDER\"/>";
    QTest::newRow("new") << 2 << 2 << 0 << "and @STATUS=0"
                         << "and @STATUS=0"
                         << "<xsl:sort select=\"@ESTIMATION\" order=\"REP_SORT_ORDER\"/>";
    QTest::newRow("in progress") << 3 << 3 << 1 << "and @STATUS=0"
                                 << "and @STATUS=1"
                                 << "<xsl:sort select=\"@ORIGINALESTIMATION\" order=\"REP_SORT_ORDER\"/>";
    // No condition for categories here, unlike the three filters before it: a completed task may
    // belong to an open category, which must stay in the walk for the task to be found.
    QTest::newRow("completed") << 4 << 4 << 1 << ""
                               << "and @STATUS=2"
                               << "<xsl:sort select=\"@IMPORTANCE\" order=\"REP_SORT_ORDER\"/>";
    QTest::newRow("deadline") << 5 << 5 << 1 << ""
                              << ""
                              << "<xsl:sort select=\"@DEADLINE\" order=\"REP_SORT_ORDER\"/>";
    // A filter below or above the known codes gives empty conditions, the same as showing
    // everything.
    QTest::newRow("status") << -1 << 6 << 1 << ""
                            << ""
                            << "<xsl:sort select=\"@STATUS\" order=\"REP_SORT_ORDER\"/>";
    QTest::newRow("beyond") << 9 << 7 << 1 << ""
                            << ""
                            << "";
}

// No source or criteria is set: these texts follow from the filter and sort settings alone.
void SearchResultsTest::preparedStylesheet()
{
    QFETCH(int, filter);
    QFETCH(int, field);
    QFETCH(int, ascending);
    QFETCH(QString, categoryFilter);
    QFETCH(QString, taskFilter);
    QFETCH(QString, sort);
    OpenSearch search;
    search.SetFilter(filter);
    search.SetSortOptions(field, ascending);
    QCOMPARE(search.GetCategoryFilterString(), categoryFilter);
    QCOMPARE(search.GetTaskFilterString(), taskFilter);
    QCOMPARE(search.GetTaskSortString(), sort);
    QCOMPARE(search.GetSortOrderName(), ascending ? QStringLiteral("ascending") : QStringLiteral("descending"));
}

void SearchResultsTest::emptyCriteriaDoesNothing()
{
    ClearLog();
    SearchResults search;
    // This text would raise an error if it were parsed. The result 0 shows that empty criteria end
    // the search before the plan is read.
    search.SetSource(QStringLiteral("not even XML"));
    QCOMPARE(search.DoSearch(), 0);
    search.SetSource(QString());
    search.SetCriteria(QStringLiteral("x"));
    QCOMPARE(search.DoSearch(), 0);
    // Not even the line about the processor was written, so both searches ended before creating
    // one.
    QCOMPARE(ReadLog(), QString());
}

void SearchResultsTest::malformedPlanIsRaisedWithoutStylesheet()
{
    ClearLog();
    SearchResults search;
    // CATEGORY is still open when ROOT closes. The criteria must not be empty, otherwise the
    // search would return 0 before reading the plan.
    search.SetSource(QStringLiteral("<ROOT><CATEGORY ID=\"1\"></ROOT>"));
    search.SetCriteria(QStringLiteral("x"));
    try {
        search.DoSearch();
        QFAIL("a malformed plan was searched");
    } catch (const ZenError &error) {
        // A bad plan gives InvalidArg and a bad expression gives Fail, so callers can tell the two
        // apart by the code.
        QCOMPARE(error.code(), ZenCode::InvalidArg);
        QVERIFY2(error.description().contains(QStringLiteral("line 1")), qPrintable(error.description()));
    }
    // The error comes before a processor is created, so the log has neither that line nor a
    // stylesheet.
    QCOMPARE(ReadLog(), QString());
}

// A bad expression fails only while the transform runs, when the stylesheet is already prepared,
// and that is what gets it into the log. The filter and the descending deadline sort are chosen so
// that the placeholders are replaced by text the test can look for.
void SearchResultsTest::failedTransformLogsStylesheet()
{
    ClearLog();
    SearchResults search;
    search.SetSource(Plan(Category(1, QStringLiteral("c"), Task(2, QStringLiteral("t")))));
    search.SetCriteria(QStringLiteral("(unclosed"));
    search.SetFilter(SearchResults::FilterNew);
    search.SetSortOptions(SearchResults::SortDeadline, 0);
    search.SetOptions(1, 0, 0, 1);
    QVERIFY_THROWS_EXCEPTION(ZenError, search.DoSearch());
    const QString log = ReadLog();
    // The line about the processor comes first, and the stylesheet is added after it once the
    // transform has failed.
    QVERIFY(log.startsWith(QStringLiteral("Processor created\r\n")));
    // The whole stylesheet as prepared: placeholders filled in, none left.
    QVERIFY(log.contains(QStringLiteral("<xsl:sort select=\"@DEADLINE\" order=\"descending\"/>")));
    QVERIFY(log.contains(QStringLiteral("and @STATUS=0")));
    QVERIFY(!log.contains(QStringLiteral("REP_")));
    QVERIFY(!log.contains(QStringLiteral("PRIMARY_SORT")));
    // The closing tag shows that the log holds the stylesheet to its end and not just a beginning.
    QVERIFY(log.contains(QStringLiteral("</xsl:stylesheet>")));
}

// The same object searches twice, so a processor kept from the first search would leave one line
// instead of two. The comparison is exact, which also shows that a successful search does not log
// its stylesheet.
void SearchResultsTest::everySearchCreatesAProcessor()
{
    ClearLog();
    SearchResults search;
    search.SetSource(kTree);
    search.SetCriteria(QStringLiteral("x"));
    QCOMPARE(search.DoSearch(), 1);
    QCOMPARE(search.DoSearch(), 1);
    QCOMPARE(ReadLog(), QStringLiteral("Processor created\r\nProcessor created\r\n"));
}

void SearchResultsTest::resources()
{
    const QString search = HtmlResource::GetText(1000);
    // These are the names that the search fills in. If one were spelled differently in the
    // resource, its replacement would find nothing and the stylesheet would keep the raw name.
    for (const char *placeholder : {"REP_CATEGORY_FILTER", "REP_TASK_FILTER", "PRIMARY_SORT", "REP_SORT_ORDER"})
        QVERIFY2(search.contains(QLatin1String(placeholder)), placeholder);
    QVERIFY(search.contains(QStringLiteral("setSearchOptions")));
    QVERIFY(search.contains(QStringLiteral("testExpressionOn")));
    QVERIFY(HtmlResource::GetText(1001).contains(QStringLiteral("taskId")));
    // An unknown number gives an empty string and raises nothing.
    QCOMPARE(HtmlResource::GetText(999), QString());
    const QString module = HtmlResource::GetModulePath();
    // The folder depends on where the library was loaded from, so only the file name is checked,
    // and the expected address below is built from the path just read.
    QVERIFY2(module.contains(QStringLiteral("libzenfind.so")), qPrintable(module));
    QCOMPARE(HtmlResource::GetResourceUrl(1001), QStringLiteral("res://%1/#1001").arg(module));
}

// The rows carry no expected hits, because the test computes them with RepeatedFindNext. They vary
// where the search starts: on nothing, on a hit, on a category that is no hit, and on tasks of the
// root.
void SearchResultsTest::searchAllIsRepeatedFindNext_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("selCategory");
    QTest::addColumn<int>("selTask");
    QTest::addColumn<int>("sortField");

    const QString rootTasks =
        Plan(Task(5, QStringLiteral("x b")) + Task(7, QStringLiteral("x a")) +
             Category(1, QStringLiteral("x c"), Task(6, QStringLiteral("x c1"))) +
             Category(2, QStringLiteral("d"), Task(9, QStringLiteral("x d1")) + Task(10, QStringLiteral("x d2"))));
    const QString described =
        Plan(Category(1, QStringLiteral("c"),
                      QStringLiteral("<DESCRIPTION>about x</DESCRIPTION>") + Task(6, QStringLiteral("t"))) +
             Category(2, QStringLiteral("x e"), Task(7, QStringLiteral("x t"))));
    // Each case is added in both directions, since going up is not simply the reverse of going
    // down: in kTree the walk up passes over the hit of category 2 itself.
    for (bool down : {true, false}) {
        const char *way = down ? "down" : "up";
        QTest::addRow("tree, %s", way) << kTree << "x" << down << 0 << 0 << 0;
        // Down from 4/14 the list is 3/13 2 2/12 1/11 4/14: the selected hit is listed too, but
        // last.
        QTest::addRow("tree from a task, %s", way) << kTree << "x" << down << 4 << 14 << 0;
        QTest::addRow("tree from a category hit, %s", way) << kTree << "x" << down << 2 << 0 << 0;
        // Category 3 is named "Z" and does not match, so the search starts from a selection that
        // is not in the list of hits.
        QTest::addRow("tree from no hit, %s", way) << kTree << "x" << down << 3 << 0 << 0;
        QTest::addRow("tree by deadline, %s", way) << kTree << "x" << down << 0 << 0 << 5;
        QTest::addRow("one hit, %s", way) << kTree << "four" << down << 0 << 0 << 0;
        QTest::addRow("nothing, %s", way) << kTree << "absent" << down << 0 << 0 << 0;
        QTest::addRow("top level tasks, %s", way) << rootTasks << "x" << down << 0 << 0 << 0;
        QTest::addRow("from a top level task, %s", way) << rootTasks << "x" << down << 0 << 7 << 0;
        // The selection is the last hit of the plan, so going down wraps at once: 0/7 0/5 1 1/6
        // 2/9 and finally 2/10 itself.
        QTest::addRow("from a later category's task, %s", way) << rootTasks << "x" << down << 2 << 10 << 0;
        QTest::addRow("a category by its description, %s", way) << described << "x" << down << 0 << 0 << 0;
    }
}

// One call to DoSearchAll must give what many separate searches give. The settings have to be the
// same as in RepeatedFindNext, including the ascending sort, which is fixed on both sides.
void SearchResultsTest::searchAllIsRepeatedFindNext()
{
    QFETCH(QString, plan);
    QFETCH(QString, criteria);
    QFETCH(bool, down);
    QFETCH(int, selCategory);
    QFETCH(int, selTask);
    QFETCH(int, sortField);
    SearchResults search;
    search.SetSource(plan);
    search.SetCriteria(criteria);
    search.SetSelection(selCategory, selTask);
    search.SetOptions(down, 0, 0, 0);
    search.SetSortOptions(sortField, 1);
    QList<Hit> all;
    // A category hit is stored with task 0 whatever its taskId holds, to match the way
    // RepeatedFindNext records it.
    for (const SearchHit &h : search.DoSearchAll())
        all.append(Hit{int(h.categoryId), h.isTask ? int(h.taskId) : 0});
    // Compared as text, so the order of the hits and the place where the list ends count as much
    // as which hits it contains.
    QCOMPARE(HitText(all), RepeatedFindNext(plan, criteria, down, selCategory, selTask, sortField));
}

// The class uses Q_OBJECT and is declared in a .cpp file, so the generated moc code has to be
// included after it; without that the program would not link.
ZENTORA_TEST_GUILESS_MAIN(SearchResultsTest)
#include "search_results_test.moc"
