// The search on many random plans beside a second, plain implementation of the walk and of its
// reading: category order, task sort keys and directions, filters, branches without tasks, tasks
// kept directly under the root, selections of every kind and both directions.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/search/search_results.h"
#include "zenfind/xml/xml_doc.h"

#include <QRandomGenerator>
#include <QtTest/QtTest>
#include <algorithm>

using namespace SearchFixture;

namespace {

// MakeTask fills the fields by position, so their order has to match its initializer. A null
// description means the task gets no DESCRIPTION element.
struct RTask
{
    int id;
    QString name;
    QString description;
    int status;
    QString estimation;
    int importance;
};

struct RCategory
{
    int id;
    QString name;
    QString description;
    int status;
    QList<RTask> tasks;
    QList<RCategory> children;
};

struct RPlan
{
    QList<RCategory> top;
    QList<RTask> rootTasks;
};

// The flat hit list: SELCATEGORY, empty CATEGORY, or CATEGORY with tasks (and a SELTASK marker).
struct Item
{
    enum Kind { Marker, Category } kind;
    int id;
    // An empty list on a Category item means the category itself is the hit, so AddTasks must not
    // append an item without tasks.
    QList<QPair<bool, int>> tasks; // (is the SELTASK marker, ID)
};

// randomPlans draws filter from 0 to 5 and sortField from 0 to 7, so values without a rule of
// their own are tried too. A selTask of 0 means that no task is selected.
struct Query
{
    QChar letter;
    int filter;
    int sortField;
    bool ascending;
    bool down;
    int selCategory;
    int selTask;
};

struct Outcome
{
    int found = 0;
    int category = 0;
    bool isTask = false;
    int task = 0;
    // Read leaves the last category it tried in a failed outcome, and the last task in a category
    // hit. Those leftovers carry no result, so they are compared only when found and isTask give
    // them a meaning.
    bool operator==(const Outcome &o) const
    {
        return found == o.found &&
               (!found || (category == o.category && isTask == o.isTask && (!isTask || task == o.task)));
    }
};

class Random
{
public:
    explicit Random(quint32 seed) : m_random(seed) {}
    // Gives 0 to n - 1, so n must be at least 1.
    int Below(int n) { return int(m_random.bounded(n)); }
    QString Name()
    {
        // Both cases of a and b test the case-insensitive match, and the mix of capitals, small
        // letters and é makes byte order differ from dictionary order: Z sorts before a, and é
        // after c.
        static const QStringList pieces{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"),
                                        QStringLiteral("B"), QStringLiteral("c"), QStringLiteral(" "),
                                        QStringLiteral("é"), QStringLiteral("Z")};
        QString s;
        // The count is drawn once, giving 0 to 3 pieces. With none the result is a null string, so
        // nameless entries and equal names turn up often.
        for (int i = Below(4); i > 0; --i)
            s += pieces.at(Below(int(pieces.size())));
        return s;
    }

private:
    QRandomGenerator m_random;
};

// Categories and tasks share one sequence, which keeps every ID unique within a plan. It starts at
// 1 because 0 stands for the root or for no selection.
int g_nextId = 1;

RTask MakeTask(Random &r)
{
    // As text these sort 0.0, 12.0, 2.0, 9.5, which shows whether estimations are compared as text
    // or as numbers.
    static const QStringList estimations{QStringLiteral("2.0"), QStringLiteral("12.0"), QStringLiteral("9.5"),
                                         QStringLiteral("0.0")};
    // Braces evaluate their parts from left to right, so the draws come in a fixed order and the
    // seed gives the same task each time. With constructor parentheses the order would be open.
    return RTask{g_nextId++, r.Name(), r.Below(3) ? QString() : r.Name(), r.Below(3), estimations.at(r.Below(4)),
                 r.Below(3)};
}

RCategory MakeCategory(Random &r, int depth)
{
    RCategory c{g_nextId++, r.Name(), r.Below(4) ? QString() : r.Name(), r.Below(4) == 0 ? 1 : 0, {}, {}};
    for (int i = r.Below(depth == 0 ? 3 : 4); i > 0; --i)
        c.tasks.append(MakeTask(r));
    // Depth runs from 0 to 3, so a branch has at most four levels and the recursion ends.
    if (depth < 3) {
        for (int i = r.Below(3); i > 0; --i)
            c.children.append(MakeCategory(r, depth + 1));
    }
    return c;
}

QString TaskXml(const RTask &t)
{
    // Each arg call fills the lowest placeholder left. Random::Name never yields a percent sign,
    // so a name cannot be mistaken for a later placeholder.
    QString xml = QStringLiteral("<TASK ID=\"%1\" NAME=\"%2\" STATUS=\"%3\" IMPORTANCE=\"%4\" ESTIMATION=\"%5\">")
                      .arg(t.id)
                      .arg(Escape(t.name))
                      .arg(t.status)
                      .arg(t.importance)
                      .arg(t.estimation);
    if (!t.description.isNull())
        xml += QStringLiteral("<DESCRIPTION>%1</DESCRIPTION>").arg(Escape(t.description));
    return xml + QStringLiteral("</TASK>");
}

QString CategoryXml(const RCategory &c)
{
    QString xml =
        QStringLiteral("<CATEGORY ID=\"%1\" NAME=\"%2\" STATUS=\"%3\">").arg(c.id).arg(Escape(c.name)).arg(c.status);
    if (!c.description.isNull())
        xml += QStringLiteral("<DESCRIPTION>%1</DESCRIPTION>").arg(Escape(c.description));
    // Subcategories are written before the category's own tasks, while Visit lists the tasks
    // first. A search that merely followed document order would therefore differ from the expected
    // list.
    for (const RCategory &child : c.children)
        xml += CategoryXml(child);
    for (const RTask &t : c.tasks)
        xml += TaskXml(t);
    return xml + QStringLiteral("</CATEGORY>");
}

QString PlanXml(const RPlan &plan)
{
    QString body;
    for (const RTask &t : plan.rootTasks)
        body += TaskXml(t);
    for (const RCategory &c : plan.top)
        body += CategoryXml(c);
    return SearchFixture::Plan(body);
}

bool Contains(const QString &text, QChar letter)
{
    return text.contains(letter, Qt::CaseInsensitive);
}

bool CategoryPasses(int filter, int status)
{
    // Filters 1 to 3 let through only categories of status 0; any other filter value lets every
    // category pass.
    return !(filter >= 1 && filter <= 3) || status == 0;
}

bool TaskPasses(int filter, int status)
{
    switch (filter) {
    case 1:
        return status == 0 || status == 1;
    case 2:
        return status == 0;
    case 3:
        return status == 1;
    case 4:
        return status == 2;
    default:
        return true;
    }
}

// Counts any task at any depth, whether or not it matches the query, because it decides only if a
// branch is entered.
bool HasTaskBelow(const RCategory &c)
{
    if (!c.tasks.isEmpty())
        return true;
    return std::any_of(c.children.begin(), c.children.end(), HasTaskBelow);
}

// Text keys compare by their UTF-8 bytes.
bool Less(const QString &a, const QString &b)
{
    return a.toUtf8() < b.toUtf8();
}

// Every key is text, even the numbers. Importance and status have one digit here, so for them text
// order equals numeric order.
QString SortKey(const RTask &t, int field)
{
    switch (field) {
    case 1:
    case 2:
        return t.estimation;
    case 4:
        return QString::number(t.importance);
    case 6:
        return QString::number(t.status);
    default:
        return QString();
    }
}

// The matching tasks of one category (or of the root, as category 0) in the task list's order.
void AddTasks(int categoryId, const QList<RTask> &tasks, const Query &q, QList<Item> &list)
{
    QList<RTask> matches;
    for (const RTask &t : tasks) {
        if ((Contains(t.name, q.letter) || Contains(t.description, q.letter)) && TaskPasses(q.filter, t.status))
            matches.append(t);
    }
    // Leaves fields 1, 2, 4 and 6, the ones SortKey has a case for. The others sort by name alone.
    const bool keyed = q.sortField >= 1 && q.sortField <= 6 && q.sortField != 3 && q.sortField != 5;
    std::stable_sort(matches.begin(), matches.end(), [&](const RTask &a, const RTask &b) {
        // Descending order swaps the operands instead of reversing the sorted list. The name
        // tie-break turns round as well, but tasks equal in both key and name keep their plan
        // order in both directions.
        const RTask &x = q.ascending ? a : b;
        const RTask &y = q.ascending ? b : a;
        if (keyed && SortKey(x, q.sortField) != SortKey(y, q.sortField))
            return Less(SortKey(x, q.sortField), SortKey(y, q.sortField));
        return Less(x.name, y.name);
    });
    if (!matches.isEmpty()) {
        Item item{Item::Category, categoryId, {}};
        for (const RTask &t : matches) {
            // The marker goes directly before the task it marks and carries the same ID. Matches
            // 5, 6, 7 with 6 selected become 5, marker 6, 6, 7. A selected task that does not
            // match leaves no marker.
            if (t.id == q.selTask)
                item.tasks.append({true, t.id});
            item.tasks.append({false, t.id});
        }
        list.append(item);
    }
}

// One category can add up to three items, always in this order: its marker, the hit on itself, its
// matching tasks. Read relies on these being neighbours.
void Visit(const RCategory &c, const Query &q, QList<Item> &list)
{
    // The marker is added even if the category matches nothing, so that Read still knows where to
    // start.
    if (c.id == q.selCategory)
        list.append(Item{Item::Marker, c.id, {}});
    if ((Contains(c.name, q.letter) || Contains(c.description, q.letter)) && CategoryPasses(q.filter, c.status))
        list.append(Item{Item::Category, c.id, {}});
    AddTasks(c.id, c.tasks, q, list);
    // The category's own tasks count here too. If neither it nor anything below it has a task, its
    // subcategories are left out altogether, along with their name hits and a marker for a
    // selection among them.
    if (!c.children.isEmpty() && HasTaskBelow(c)) {
        QList<RCategory> children = c.children;
        std::stable_sort(children.begin(), children.end(),
                         [](const RCategory &a, const RCategory &b) { return Less(a.name, b.name); });
        for (const RCategory &child : children)
            Visit(child, q, list);
    }
}

// The whole list: the root's own tasks first (category 0, marked only when the selected task is
// one of them, since category 0 also means no selection), then the top-level categories by name.
QList<Item> HitList(const RPlan &plan, const Query &q)
{
    QList<Item> list;
    if (q.selCategory == 0 && q.selTask != 0 &&
        std::any_of(plan.rootTasks.begin(), plan.rootTasks.end(), [&](const RTask &t) { return t.id == q.selTask; }))
        list.append(Item{Item::Marker, 0, {}});
    AddTasks(0, plan.rootTasks, q, list);
    QList<RCategory> top = plan.top;
    std::stable_sort(top.begin(), top.end(),
                     [](const RCategory &a, const RCategory &b) { return Less(a.name, b.name); });
    // The top level is visited without the task check, so a top category with no tasks can still
    // be a hit itself.
    for (const RCategory &c : top)
        Visit(c, q, list);
    return list;
}

// The reading of the list from the markers, written out plainly.
Outcome Read(const QList<Item> &list, bool down)
{
    Outcome out;
    const int n = int(list.size());
    // An index of -1 means off the list and stays -1, so steps can be chained without a check
    // between them.
    auto step = [&](int i) { return i < 0 ? -1 : (down ? (i + 1 < n ? i + 1 : -1) : i - 1); };
    // Tries to take a hit from item i and writes it to out. The category is written even when the
    // try fails, so out counts only after a true result.
    auto tryAt = [&](int i) -> bool {
        if (i < 0)
            return false;
        const Item &e = list[i];
        out.category = e.id;
        out.isTask = false;
        if (e.tasks.isEmpty())
            return true;
        int marker = -1;
        for (int k = 0; k < e.tasks.size(); ++k) {
            if (e.tasks[k].first) {
                marker = k;
                break;
            }
        }
        const int m = int(e.tasks.size());
        if (marker >= 0) {
            // In 5, marker 6, 6, 7 the marker is at 1. Going down, x = 2 is the selected task
            // itself, so it moves on to 3 and gives 7; going up, x = 0 gives 5. When x leaves the
            // list, this item has no further hit.
            int x = down ? marker + 1 : marker - 1;
            if (x < 0 || x >= m)
                return false;
            if (e.tasks[x].second == e.tasks[marker].second) {
                x = down ? x + 1 : x - 1;
                if (x < 0 || x >= m)
                    return false;
            }
            out.task = e.tasks[x].second;
            out.isTask = true;
            return true;
        }
        // Without a marker the item is entered from the side the walk comes from: its first task
        // going down, its last going up.
        out.task = down ? e.tasks.first().second : e.tasks.last().second;
        out.isTask = true;
        return true;
    };
    int markerAt = -1;
    for (int i = 0; i < n; ++i) {
        if (list[i].kind == Item::Marker) {
            markerAt = i;
            break;
        }
    }
    bool found = false;
    if (markerAt >= 0) {
        const int s = list[markerAt].id;
        // Both directions first try the item after the marker, since the selected category's own
        // hits follow it.
        int e = markerAt + 1 < n ? markerAt + 1 : -1;
        found = tryAt(e);
        // A hit on the selected category itself would return the current place, so the walk goes
        // on from there.
        if (!found || (out.category == s && !out.isTask)) {
            e = step(e);
            // Going up, one step back lands on the marker, whose empty task list tryAt would take
            // for a category hit. With the marker at 3 and item 4 tried, the second step reaches
            // 2.
            if (!down)
                e = step(e);
            found = tryAt(e);
            // Going down, the selected category may have both a hit on itself and a task item. If
            // the selected task is the last one there, the task item fails too and one more step
            // leaves the category.
            if (!found && e >= 0 && list[e].id == s) {
                e = step(e);
                found = tryAt(e);
            }
        }
    }
    if (!found) {
        int e = -1;
        for (int i = 0; i < n; ++i) {
            // With no marker, or after running off the list, the walk starts afresh: down keeps
            // the first Category item, up ends with the last. If the selected task is the only
            // hit, this try fails as well and nothing is found.
            if (list[i].kind == Item::Category && (e < 0 || !down))
                e = i;
        }
        found = tryAt(e);
    }
    out.found = found ? 1 : 0;
    return out;
}

// Gathers every category and task, including those that match nothing or lie in branches Visit
// does not enter, so queries also run with no marker in the list.
void CollectSelections(const RCategory &c, QList<QPair<int, int>> &out)
{
    out.append({c.id, 0});
    for (const RTask &t : c.tasks)
        out.append({c.id, t.id});
    for (const RCategory &child : c.children)
        CollectSelections(child, out);
}

} // namespace

// Qt Test runs initTestCase before the other slots. As the Q_OBJECT class lives in a source file,
// its moc output has to be included at the end.
class SearchWalkRandomTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }
    void randomPlans();

private:
    QTemporaryDir m_home;
};

void SearchWalkRandomTest::randomPlans()
{
    // The fixed seed repeats the same plans and queries on each run, so the plan and query numbers
    // in a failure message lead back to the same case.
    Random r(7);
    int hits = 0;
    int runs = 0;
    for (int p = 0; p < 150; ++p) {
        // Restarting the IDs keeps them small and makes them depend only on the plan being built.
        g_nextId = 1;
        RPlan plan;
        for (int i = r.Below(4) + 1; i > 0; --i)
            plan.top.append(MakeCategory(r, 0));
        // A third of the plans keep one or two tasks directly under the root.
        for (int i = r.Below(3) == 0 ? r.Below(2) + 1 : 0; i > 0; --i)
            plan.rootTasks.append(MakeTask(r));
        const QString xml = PlanXml(plan);
        // The program searches the plan it holds: the same walk from the parsed document.
        XmlDoc parsed;
        parsed.LoadXmlChecked(xml);
        // The pair 0, 0 is a search with no selection; root tasks are paired with category 0.
        QList<QPair<int, int>> selections{{0, 0}};
        for (const RTask &t : plan.rootTasks)
            selections.append({0, t.id});
        for (const RCategory &c : plan.top)
            CollectSelections(c, selections);
        for (int k = 0; k < 8; ++k) {
            static const QString letters = QStringLiteral("abcé");
            const auto sel = selections.at(r.Below(int(selections.size())));
            const Query q{letters.at(r.Below(4)), r.Below(6), r.Below(8), r.Below(2) == 1,
                          r.Below(2) == 1,        sel.first,  sel.second};
            const Outcome expected = Read(HitList(plan, q), q.down);

            Outcome actual;
            Outcome fromDocument;
            // Looping over pointers writes the results into the two outcomes themselves. Each pass
            // uses a new SearchResults, so no state carries over from one source or query to the
            // next.
            for (Outcome *outcome : {&actual, &fromDocument}) {
                SearchResults search;
                if (outcome == &actual)
                    search.SetSource(xml);
                else
                    search.SetSourceDocument(parsed);
                search.SetCriteria(QString(q.letter));
                search.SetFilter(q.filter);
                search.SetSelection(q.selCategory, q.selTask);
                search.SetOptions(q.down, 0, 0, 0);
                search.SetSortOptions(q.sortField, q.ascending);
                outcome->found = search.DoSearch();
                outcome->category = int(search.GetCategoryId());
                outcome->isTask = search.IsTask();
                outcome->task = int(search.GetTaskId());
            }
            ++runs;
            hits += expected.found;
            // The two sources are compared with each other first, so a difference between text and
            // parsed document is reported as such and not as a wrong walk.
            QVERIFY2(fromDocument == actual, qPrintable(QStringLiteral("plan %1 query %2: the parsed document walks "
                                                                       "differently from the text")
                                                            .arg(p)
                                                            .arg(k)));
            if (!(actual == expected)) {
                // The XML is the last argument, so nothing inside it can be taken for a
                // placeholder. QFAIL leaves the function at the first mismatch.
                QFAIL(
                    qPrintable(QStringLiteral("plan %1 query %2 (letter %3, filter %4, sort %5, ascending %6, down %7, "
                                              "selection %8/%9): expected %10 %11/%12/%13, got %14 %15/%16/%17\n%18")
                                   .arg(p)
                                   .arg(k)
                                   .arg(q.letter)
                                   .arg(q.filter)
                                   .arg(q.sortField)
                                   .arg(q.ascending)
                                   .arg(q.down)
                                   .arg(q.selCategory)
                                   .arg(q.selTask)
                                   .arg(expected.found)
                                   .arg(expected.category)
                                   .arg(expected.isTask)
                                   .arg(expected.task)
                                   .arg(actual.found)
                                   .arg(actual.category)
                                   .arg(actual.isTask)
                                   .arg(actual.task)
                                   .arg(xml)));
            }
        }
    }
    // Guards against a test that passes without testing much: of the 150 * 8 = 1200 runs, more
    // than 600 must find something and at least one must find nothing.
    QVERIFY(hits > runs / 2);
    QVERIFY(hits < runs);
}

ZENTORA_TEST_GUILESS_MAIN(SearchWalkRandomTest)
#include "search_walk_random_test.moc"
