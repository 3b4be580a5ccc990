// The task store checked against a plain reading of its rules (tasks_reference.h) on many random
// small plans: every answer of DataManager must agree with it.

#include "../support/data_manager_internals.h"
#include "../support/test_main.h"
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "tasks_reference.h"
#include "zenfind/support/zen_error.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// A random small plan: a few nested categories, tasks with every kind of status, importance,
// deadline and estimate (unset ones included), entries around today and holidays around today.
struct Generated
{
    // A complete ROOT document, given unchanged to both DataManager::LoadXml and ref::Plan.
    QString xml;
    QList<int> categoryIds;
    // Lists the tasks present in xml. Entries may also book task 999, which is not among them.
    QList<int> taskIds;
};

// Works in two steps: a flat list of elements linked to their children, then the XML text written
// from it. Dates, entries and holidays are laid around the day of now, so some fall before it,
// some on it and some after. The same generator state and the same now give the same plan.
Generated MakePlan(QRandomGenerator &rng, qint64 now)
{
    const qint64 today = now / 86400;
    // Children are held as indexes into elems, since pointers would not survive the vector
    // growing.
    struct Elem
    {
        QString text; // start tag without ">"
        QString tag;
        QList<int> kids;
    };
    std::vector<Elem> elems;
    elems.push_back({QStringLiteral("<ROOT"), QStringLiteral("ROOT"), {}});
    // Index 0 is ROOT, so tasks and categories can stand at the top level. A category joins the
    // list after its own parent has been drawn, which rules out cycles.
    QList<int> categories = {0}; // element indexes that can hold children
    Generated g;

    auto pick = [&](int n) { return int(rng.bounded(n)); };
    // One time in four there is no usable date: the attribute is absent, empty or holds a word.
    // Otherwise pick(19) gives 0 to 18, so the date lies between 9 days before today and 9 days
    // after.
    auto dateAttr = [&](const char *name) -> QString {
        const int kind = pick(12);
        if (kind == 0)
            return QString(); // absent
        if (kind == 1)
            return QStringLiteral(" %1=\"\"").arg(QLatin1String(name));
        if (kind == 2)
            return QStringLiteral(" %1=\"soon\"").arg(QLatin1String(name));
        return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), ref::DateText(today - 9 + pick(19)));
    };

    // IDs are shuffled so that document order and ID order differ.
    const int categoryCount = pick(6);
    const int taskCount = pick(13);
    QList<int> catIds, taskIds;
    // The ranges do not overlap: the first category gets an ID from 3 to 5, the second from 6 to
    // 8, so no category ID repeats.
    for (int i = 1; i <= categoryCount; ++i)
        catIds.append(i * 3 + pick(3));
    for (int i = 1; i <= taskCount; ++i)
        taskIds.append(100 + i);
    std::shuffle(taskIds.begin(), taskIds.end(), rng);
    for (int i = 0; i < categoryCount; ++i) {
        const int parent = categories[pick(int(categories.size()))];
        Elem e;
        e.tag = QStringLiteral("CATEGORY");
        e.text = QStringLiteral("<CATEGORY ID=\"%1\" NAME=\"C%1\" STATUS=\"%2\"%3")
                     .arg(catIds[i])
                     .arg(pick(3) == 0 ? 1 : 0)
                     .arg(dateAttr("DEADLINE"));
        elems.push_back(e);
        const int index = int(elems.size()) - 1;
        elems[size_t(parent)].kids.append(index);
        categories.append(index);
    }
    for (int i = 0; i < taskCount; ++i) {
        const int parent = categories[pick(int(categories.size()))];
        QString t = QStringLiteral("<TASK ID=\"%1\" NAME=\"T%1\"").arg(taskIds[i]);
        // A draw of 19 leaves the attribute out, and the rest spread over 0, 1 and 2. Importance
        // is drawn in the same way, with 7 as the value that leaves it out.
        const int status = pick(20);
        if (status < 19)
            t += QStringLiteral(" STATUS=\"%1\"").arg(status % 3);
        const int importance = pick(8);
        if (importance < 7)
            t += QStringLiteral(" IMPORTANCE=\"%1\"").arg(importance % 3);
        t += dateAttr("DEADLINE");
        // Four draws in ten are special: zero, absent, two decimals and three decimals. The others
        // are written with one decimal.
        const int estimate = pick(10);
        if (estimate == 0)
            t += QStringLiteral(" ESTIMATION=\"0.0\"");
        else if (estimate == 1)
            ; // absent
        else if (estimate == 2)
            t += QStringLiteral(" ESTIMATION=\"%1\"").arg(pick(800) / 100.0, 0, 'f', 2);
        else if (estimate == 3) // remaining hours that round at a tie
            t += QStringLiteral(" ESTIMATION=\"%1\"").arg(pick(8000) / 1000.0, 0, 'f', 3);
        else
            t += QStringLiteral(" ESTIMATION=\"%1\"").arg(pick(120) / 10.0, 0, 'f', 1);
        if (pick(4) == 0)
            t += QStringLiteral(" ORIGINALESTIMATION=\"%1\"").arg(pick(100) / 10.0, 0, 'f', 1);
        elems.push_back({t, QStringLiteral("TASK"), {}});
        elems[size_t(parent)].kids.append(int(elems.size()) - 1);
    }
    // Mixed order of tasks and subcategories inside each category.
    for (Elem &e : elems)
        std::shuffle(e.kids.begin(), e.kids.end(), rng);

    // A lambda cannot call itself by name, hence the std::function captured by reference. Child
    // order comes from the shuffled index lists, while the elements keep their places, so the
    // indexes stay valid.
    std::function<void(int, QString &)> write = [&](int index, QString &out) {
        const Elem &e = elems[size_t(index)];
        if (e.kids.isEmpty()) {
            out += e.text + QStringLiteral("/>");
            return;
        }
        out += e.text + QStringLiteral(">");
        for (int k : e.kids)
            write(k, out);
        out += QStringLiteral("</%1>").arg(e.tag);
    };
    QString body;
    // Writes what is inside ROOT but not its tag, because the days and holidays have to go into
    // the same root element further down.
    for (int k : elems[0].kids)
        write(k, body);

    // Entries on a few days, some for tasks that do not exist.
    QString daily = QStringLiteral("<DAILY>");
    const int days = pick(5);
    QList<qint64> used;
    int entryId = 1;
    for (int i = 0; i < days; ++i) {
        // Days run from 3 before today to 3 after it. A day drawn again is skipped, so a plan can
        // end up with fewer DAY elements than were drawn, but not with two for the same date.
        qint64 day = today - 3 + pick(7);
        if (used.contains(day))
            continue;
        used.append(day);
        // A day whose DATE is empty counts from day 0, long past.
        daily += QStringLiteral("<DAY DATE=\"%1\">").arg(pick(20) == 0 ? QString() : ref::DateText(day));
        const int entries = pick(5);
        for (int j = 0; j < entries; ++j) {
            // Task IDs reach 112 at most, so 999 always books hours on a task that does not exist.
            // It is also the only choice when the plan has no tasks.
            const int task = (taskIds.isEmpty() || pick(8) == 0) ? 999 : taskIds[pick(int(taskIds.size()))];
            // Now and then an entry starts in the very minute of now, on today.
            const bool atNow = day == today && pick(3) == 0;
            // The seconds are dropped: at 09:30:20 the day is 34220 seconds old, and 34220 / 60
            // gives minute 570, which is 09:30. When the clock stands on a whole minute, the entry
            // starts exactly now.
            const int start = atNow ? int(now % 86400) / 60 : pick(24 * 60);
            int end = start + pick(240);
            if (pick(10) == 0)
                end = start - pick(60); // a span written backwards
            // An entry belongs to one day, so its end is held between 00:00 and 23:59. A start at
            // 23:50 plus 60 minutes would be minute 1490 and is cut to 1439.
            end = std::clamp(end, 0, 23 * 60 + 59);
            QString entry =
                QStringLiteral(
                    "<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3:%4\" ENDTIME=\"%5:%6\" FIXEDTIME=\"0\"/>")
                    .arg(entryId++)
                    .arg(task)
                    .arg(start / 60, 2, 10, QLatin1Char('0'))
                    .arg(start % 60, 2, 10, QLatin1Char('0'))
                    .arg(end / 60, 2, 10, QLatin1Char('0'))
                    .arg(end % 60, 2, 10, QLatin1Char('0'));
            if (pick(25) == 0) // no end time: 00:00
                entry.remove(QRegularExpression(QStringLiteral(" ENDTIME=\"[^\"]*\"")));
            daily += entry;
        }
        daily += QStringLiteral("</DAY>");
    }
    daily += QStringLiteral("</DAILY>");

    QString holidays = QStringLiteral("<HOLIDAYS>");
    QList<qint64> flipped;
    const int holidayCount = pick(6);
    for (int i = 0; i < holidayCount; ++i) {
        // Covers 5 days before today to 24 after it. Weekends are not avoided here, so some of
        // these holidays turn a day off into a working day.
        const qint64 day = today - 5 + pick(30);
        if (flipped.contains(day))
            continue;
        flipped.append(day);
        holidays += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(day);
    }
    // Sometimes a long run of holidays, which keeps the push over days off going for many rounds.
    if (pick(6) == 0) {
        const qint64 from = today + pick(10);
        const int length = 10 + pick(40);
        for (qint64 day = from; day < from + length; ++day) {
            // Weekend days are left out of the run, because a holiday there would make them
            // working days and break the chain of days off. Days flipped above are skipped so that
            // no date is listed twice.
            if (flipped.contains(day) || ref::WeekdayOf(day) == 1 || ref::WeekdayOf(day) == 7)
                continue;
            flipped.append(day);
            holidays += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(day);
        }
    }
    holidays += QStringLiteral("</HOLIDAYS>");

    // The sections sit before or after the categories, as readers must not rely on their order.
    g.xml = QStringLiteral("<ROOT>") + (pick(2) ? daily + body : body + daily) + holidays + QStringLiteral("</ROOT>");
    g.categoryIds = catIds;
    g.taskIds = taskIds;
    return g;
}

// One line per task for failure messages: ID, status, importance, date, estimate, original
// estimate, spent and planned hours, path and category.
QString Describe(const ref::TaskRec &r)
{
    return QStringLiteral("%1 s%2 i%3 d%4 e%5 o%6 sp%7 pl%8 '%9' c%10")
        .arg(r.id)
        .arg(r.status)
        .arg(r.importance)
        .arg(r.date)
        .arg(r.estimate)
        .arg(r.original)
        .arg(r.spent)
        .arg(r.planned)
        .arg(r.path)
        .arg(r.categoryId);
}
// Uses the same layout as the version for the reference record, so the two sides of a failed check
// can be read against each other. A field added to one belongs in the other.
QString Describe(const Task &t)
{
    return QStringLiteral("%1 s%2 i%3 d%4 e%5 o%6 sp%7 pl%8 '%9' c%10")
        .arg(t.id())
        .arg(t.status())
        .arg(t.importance())
        .arg(t.date())
        .arg(t.estimate())
        .arg(t.originalEstimate())
        .arg(t.spentHours())
        .arg(t.plannedHours())
        .arg(t.categoryPath())
        .arg(t.categoryId());
}

// Meant for hours, which both sides add up from times of day: floating-point sums made in a
// different order can differ in the last digits.
bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Values taken straight from the plan have to match exactly, including the date and both
// estimates. Spent, planned and remaining hours are results of sums and go through Near.
bool Same(const Task &t, const ref::TaskRec &r)
{
    return t.id() == r.id && t.name() == r.name && t.status() == r.status && t.importance() == r.importance &&
           t.date() == r.date && t.estimate() == r.estimate && t.originalEstimate() == r.original &&
           Near(t.spentHours(), r.spent) && Near(t.plannedHours(), r.planned) && t.categoryPath() == r.path &&
           t.categoryId() == r.categoryId && Near(t.remainingHours(), r.Remaining());
}

// Every element of that name in the document, in document order.
XmlNodeList AllNamed(DataManager &dm, const char *name)
{
    // The cast relies on libxml2 giving xmlDoc and xmlNode the same leading fields, so a document
    // can serve as the start node of a walk.
    return XmlDoc::DescendantElements(reinterpret_cast<XmlNode>(dm.GetDocument(true)), QString::fromLatin1(name));
}

QList<int> IdsOf(DataManager &dm, const char *name)
{
    // Reads the IDs from the tree as it stands now, so RandomEdit and CheckLookups see the effect
    // of earlier edits and not the list MakePlan returned.
    QList<int> ids;
    for (XmlNode n : AllNamed(dm, name))
        ids.append(dm.GetAttributeText(n, QStringLiteral("ID")).toInt());
    return ids;
}

// One edit of the kinds that move elements in and out of the tree or change what they are found
// by; failures the store reports (an ID that is gone) are part of the game.
QString RandomEdit(DataManagerInternals &dm, QRandomGenerator &rng, qint64 today)
{
    // Gives 0 when there is nothing to pick from. The edit is then still tried, and the store has
    // to cope with an ID that belongs to no task or entry.
    auto pickOf = [&](const QList<int> &ids) { return ids.isEmpty() ? 0 : ids[int(rng.bounded(int(ids.size())))]; };
    const QList<int> tasks = IdsOf(dm, "TASK");
    // The leading 0 stands for the top level and is a valid target. Cases that delete or move a
    // category strip it with mid(1), so the root is not picked from the list as the thing to
    // remove.
    const QList<int> categories = QList<int>{0} + IdsOf(dm, "CATEGORY");
    const QList<int> entries = IdsOf(dm, "PLANENTRY");
    const double day = double(today - 3 + qint64(rng.bounded(7)));
    const int kind = int(rng.bounded(13));
    const QString what = QStringLiteral("edit %1").arg(kind);
    try {
        switch (kind) {
        case 0: {
            Task t;
            t.setName(QStringLiteral("new"));
            // The counters are reached through a static call and not through dm, which is why the
            // caller prepares them after loading and before the first edit.
            t.setId(XmlDataElements::NextId(IdKind::Task));
            t.setEstimate(rng.bounded(5));
            dm.AddTask(pickOf(categories), t);
            break;
        }
        case 1:
            dm.DeleteTask(pickOf(tasks));
            break;
        case 2:
            // Both draws come from the same list, so the same task can be named twice in one move.
            dm.MoveTasks({pickOf(tasks), pickOf(tasks)}, pickOf(categories));
            break;
        case 3: {
            PlanEntry e;
            e.setId(XmlDataElements::NextId(IdKind::PlanEntry));
            // One entry in four books a task that does not exist. Its hours must not turn up under
            // any other task.
            e.setTaskId(rng.bounded(4) == 0 ? 999 : pickOf(tasks));
            e.setStart(rng.bounded(20) / 24.0);
            // A step of 1 / 96 day is 15 minutes. The start is a full hour up to 19:00 and the
            // length 15 minutes to 2 hours, so the end is 21:00 at the latest and the entry stays
            // within its day.
            e.setEnd(e.start() + (1 + rng.bounded(8)) / 96.0);
            dm.AddEntry(day, e, false);
            break;
        }
        case 4:
            dm.DeleteEntry(pickOf(entries));
            break;
        case 5: {
            PlanEntry e;
            dm.GetEntry(pickOf(entries), e);
            e.setTaskId(pickOf(tasks)); // the entry now books another task's hours
            e.setStart(rng.bounded(20) / 24.0);
            e.setEnd(e.start() + (1 + rng.bounded(8)) / 96.0);
            dm.UpdateEntry(e, rng.bounded(2));
            break;
        }
        case 6:
            dm.MoveEntries({pickOf(entries)}, day, 0);
            break;
        case 7:
            dm.DeleteCategory(pickOf(categories.mid(1)));
            break;
        case 8:
            // The target can turn out to be the moved category itself or one inside it, so moves
            // that no tree can hold are tried as well.
            dm.MoveCategory(pickOf(categories.mid(1)), pickOf(categories));
            break;
        case 9:
            dm.Paste(pickOf(categories), dm.CopyTasks({pickOf(tasks)}), rng.bounded(2));
            break;
        case 10: {
            Task t;
            dm.GetTask(pickOf(tasks), t);
            // Writes the ID as a plain attribute, without a task command. The lookup has to forget
            // the old ID and learn the new one, and the hours of entries that name the old ID must
            // be attributed afresh.
            dm.SetAttribute(dm.FindTaskNode(t.id()), QStringLiteral("ID"), XmlDataElements::NextId(IdKind::Task));
            break;
        }
        case 11:
            dm.SplitTask(pickOf(tasks));
            break;
        default: {
            // The day an entry stands on gets another date.
            const XmlNodeList days = AllNamed(dm, "DAY");
            // The new date, from 5 days before today to 4 after it, may already belong to another
            // DAY. This is how two days with one date arise, a case MakePlan does not produce and
            // CheckLookups has to settle.
            if (!days.isEmpty())
                dm.SetAttribute(days[int(rng.bounded(int(days.size())))], QStringLiteral("DATE"),
                                ref::DateText(today - 5 + qint64(rng.bounded(10))));
            break;
        }
        }
    } catch (const ZenError &) {
        // A refused edit does not end the round. The caller runs all its checks after it too, so a
        // command that fails midway must still leave lookups and hours in line with the tree.
        return what + QStringLiteral(" (refused)");
    }
    return what;
}

// Each lookup by ID agrees with a walk over the whole tree, for the IDs there are and for one
// that is not there.
void CheckLookups(DataManagerInternals &dm, const QString &context)
{
    xmlDoc *doc = dm.GetDocument(true);
    // The extra ID belongs to no element, so the lookup has to miss exactly as the walk does. The
    // same holds for the two loops that follow.
    for (int id : IdsOf(dm, "TASK") + QList<int>{999999})
        QVERIFY2(dm.FindTaskNode(id) == PlanScan::FindElementById(doc, "TASK", id),
                 qPrintable(QStringLiteral("task %1\n").arg(id) + context));
    for (int id : IdsOf(dm, "CATEGORY") + QList<int>{999999})
        QVERIFY2(dm.FindCategoryNode(id) == PlanScan::FindElementById(doc, "CATEGORY", id),
                 qPrintable(QStringLiteral("category %1\n").arg(id) + context));
    for (int id : IdsOf(dm, "PLANENTRY") + QList<int>{999999})
        QVERIFY2(dm.FindEntryNode(id) == PlanScan::FindElementById(doc, "PLANENTRY", id),
                 qPrintable(QStringLiteral("entry %1\n").arg(id) + context));
    for (XmlNode day : AllNamed(dm, "DAY")) {
        const QString date = dm.GetAttributeText(day, QStringLiteral("DATE"));
        // Days that stand outside the DAILY section or have no date text are not compared.
        if (day->parent != dm.GetOrCreateSection(QStringLiteral("DAILY")) || date.isEmpty())
            continue;
        // When several days carry the same date, the last one in document order is the one
        // FindDayNode has to return. With days dated 7, 9 and 7 May, that is the third.
        XmlNode last = nullptr;
        for (XmlNode d : AllNamed(dm, "DAY"))
            if (d->parent == day->parent && dm.GetAttributeText(d, QStringLiteral("DATE")) == date)
                last = d;
        QVERIFY2(dm.FindDayNode(ref::ReadDate(date)) == last,
                 qPrintable(QStringLiteral("day %1\n").arg(date) + context));
    }
}

// The callers pass the round number as seed. One generator runs through all rounds of a test, so
// that number alone does not bring a plan back; the printed clock and XML do.
QString Context(int seed, const QString &xml)
{
    return QStringLiteral("seed %1, now %2\n%3").arg(seed).arg(Clock::Now().toString(Qt::ISODate), xml);
}

} // namespace

// The plan tests repeat one pattern: pin the clock, draw a plan, load its XML into the store and
// into ref::Plan, then put the same questions to both. The two sides must share now and the week
// start, so PinRandomClock runs before MakePlan and what it returns goes to the reference. Each
// test seeds its own generator and does not depend on the others having run; one more draw inside
// a test changes everything drawn after it.
class TasksCrosscheckTest : public QObject
{
    Q_OBJECT

private:
    // Takes the settings written during the run and is deleted together with the test object.
    QTemporaryDir m_home;

    // Pins the clock to a random moment (sometimes on a whole minute, where an entry can start
    // exactly now) and picks the week start; returns now in seconds of the plan's day count.
    // The week starts on Sunday in the second half of the rounds (the setting is written only when
    // it changes, as each write goes to disk).
    qint64 PinRandomClock(QRandomGenerator &rng, bool sundayStart)
    {
        // Spans 900 days from the start of 2024, so the weekday, month ends and a leap day all
        // vary.
        const QDate day = QDate(2024, 1, 1).addDays(rng.bounded(900));
        const int minute = int(rng.bounded(24 * 60));
        const int second = rng.bounded(3) == 0 ? 0 : int(rng.bounded(60));
        Clock::Pin(QDateTime(day, QTime(minute / 60, minute % 60, second)));
        // The value 1 stands for a week starting on Sunday. The setting outlives the test that
        // wrote it, so a test that depends on the week start has to go through this method and not
        // rely on what was left behind.
        if (OptionsSettings::GetStartOfWeek() != (sundayStart ? 1 : 2))
            OptionsSettings::SetStartOfWeek(sundayStart ? 1 : 2);
        // Dividing by 86400 gives the day number back and the remainder is the second of the day,
        // which is how MakePlan and the tests take it apart.
        return ref::Serial(day) * 86400 + minute * 60 + second;
    }

private Q_SLOTS:
    // The environment has to point to the temporary directory before the first OptionsSettings
    // call, because that call already writes a setting. In the other order it would land in the
    // user's real configuration.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        OptionsSettings::SetAllowSimultaneous(0);
    }
    // Qt Test runs this after every test function, so a pinned moment does not carry over into the
    // next one.
    void cleanup() { Clock::Pin(QDateTime()); }

    // Compares the two pass rules directly, without a plan. The draws include -1 for both filters
    // and for the status, so values below the normal range must be treated alike too. The deadline
    // lies up to 10 days either side of t, and w up to 6 days before it.
    void filterTables()
    {
        QRandomGenerator rng(17);
        for (int i = 0; i < 5000; ++i) {
            const int sf = int(rng.bounded(8)) - 1;
            const int status = int(rng.bounded(5)) - 1;
            QCOMPARE(TaskFilter::StatusPasses(sf, status), ref::StatusPasses(sf, status));
            const int df = int(rng.bounded(9)) - 1;
            const double t = 45000 + rng.bounded(10);
            const double w = t - rng.bounded(7);
            const double d = t - 10 + rng.bounded(21);
            QVERIFY2(TaskFilter::DeadlinePasses(df, d, t, w) == ref::DeadlinePasses(df, d, t, w),
                     qPrintable(QStringLiteral("filter %1 d %2 t %3 w %4").arg(df).arg(d).arg(t).arg(w)));
        }
    }

    void taskOrder()
    {
        QRandomGenerator rng(23);
        for (int round = 0; round < 500; ++round) {
            const bool sundayStart = round >= 250;
            const qint64 now = PinRandomClock(rng, sundayStart);
            const double today = double(now / 86400);
            QList<Task> tasks;
            QList<ref::TaskRec> recs;
            const int n = int(rng.bounded(8));
            for (int i = 0; i < n; ++i) {
                ref::TaskRec r;
                r.id = int(rng.bounded(6)); // repeated IDs show whether the sort is stable
                r.importance = int(rng.bounded(3));
                const int kind = int(rng.bounded(4));
                // One task in four has no date and one in four a date with a time of day. The
                // others fall on whole days between 2 before today and 2 after, close enough
                // together to produce many ties.
                r.date = kind == 0 ? 0.0 : today - 2 + rng.bounded(5) + (kind == 1 ? rng.bounded(1.0) : 0.0);
                // The name is the position at creation. It tells tasks with equal IDs apart, so
                // comparing names after sorting shows which of them came first.
                r.name = QString::number(i);
                Task t;
                t.setId(r.id);
                t.setName(r.name);
                t.setImportance(r.importance);
                t.setDate(r.date);
                tasks.append(t);
                recs.append(r);
            }
            std::stable_sort(tasks.begin(), tasks.end(), TaskOrderLess);
            // Both sides use a stable sort, so wherever the two comparisons agree that tasks are
            // equal, the creation order decides on both. The reference is given today, while
            // TaskOrderLess takes no such argument, so the clock must stay pinned during the sort.
            std::stable_sort(recs.begin(), recs.end(), [today](const ref::TaskRec &a, const ref::TaskRec &b) {
                return ref::OrderLess(a, b, today);
            });
            for (int i = 0; i < n; ++i)
                QCOMPARE(tasks[i].name(), recs[i].name);
        }
    }

    void extendOverDaysOff()
    {
        QRandomGenerator rng(31);
        for (int round = 0; round < 300; ++round) {
            const bool sundayStart = round >= 150;
            const qint64 now = PinRandomClock(rng, sundayStart);
            const qint64 today = now / 86400;
            const Generated g = MakePlan(rng, now);
            DataManager dm;
            dm.LoadXml(g.xml);
            dm.InitCounters();
            // Gets the same text, the same now and the same week start as the store. If one of
            // them differed, the two sides would disagree without either rule being wrong.
            const ref::Plan plan(g.xml, now, sundayStart);
            // Checks the single days first. If they already differ, the failure names the plan
            // here and not through a wrong extension further down.
            for (qint64 day = today - 7; day < today + 30; ++day)
                QVERIFY2(dm.IsDayOff(double(day)) == plan.IsDayOff(day), qPrintable(Context(round, g.xml)));
            for (int i = 0; i < 10; ++i) {
                // The first day lies from 3 before today to 6 after it, and last from 3 days
                // before first to 16 after, so ranges that end before they begin are covered.
                const qint64 first = today - 3 + rng.bounded(10);
                const qint64 last = first - 3 + rng.bounded(20);
                QVERIFY2(dm.ExtendOverDaysOff(double(first), double(last)) == double(plan.Extend(first, last)),
                         qPrintable(QStringLiteral("%1..%2 ").arg(first).arg(last) + Context(round, g.xml)));
            }
        }
    }

    void hoursAndLists()
    {
        QRandomGenerator rng(41);
        for (int round = 0; round < 250; ++round) {
            const bool sundayStart = round >= 125;
            const qint64 now = PinRandomClock(rng, sundayStart);
            const Generated g = MakePlan(rng, now);
            DataManager dm;
            dm.LoadXml(g.xml);
            dm.InitCounters();
            const ref::Plan plan(g.xml, now, sundayStart);
            const QString context = Context(round, g.xml);

            // The added 999 is the task that stray entries book. Its hours have to be summed from
            // those entries although no such task exists.
            for (int id : g.taskIds + QList<int>{999}) {
                QVERIFY2(Near(dm.TaskHours(id, true), plan.Hours(id, true)), qPrintable(context));
                QVERIFY2(Near(dm.TaskHours(id, false), plan.Hours(id, false)), qPrintable(context));
            }
            for (int id : g.taskIds) {
                Task t;
                dm.GetTaskWithHours(id, t);
                const ref::TaskRec r = plan.ReadTask(plan.ById(QStringLiteral("TASK"), id));
                QVERIFY2(Same(t, r),
                         qPrintable(Describe(t) + QStringLiteral(" / ") + Describe(r) + QLatin1Char('\n') + context));
            }

            // Category 0 stands for the whole plan, so the top level is asked the same questions
            // as the drawn categories.
            const QList<int> categories = QList<int>{0} + g.categoryIds;
            for (int c : categories) {
                for (int i = 0; i < 5; ++i) {
                    // Both filters start at -1, so values outside the normal range are asked for
                    // too. Five draws per category take samples of the combinations instead of
                    // going through them all.
                    const int sf = int(rng.bounded(7)) - 1;
                    const int df = int(rng.bounded(8)) - 1;
                    const bool withSub = rng.bounded(2);
                    const bool includeLow = rng.bounded(2);
                    QList<Task> tasks;
                    dm.ListTasks(c, TaskFilter(sf, df), withSub, includeLow, tasks);
                    const QList<ref::TaskRec> expected = plan.List(c, sf, df, withSub, includeLow);
                    const QString call = QStringLiteral("ListTasks(%1, {%2, %3}, %4, %5) ")
                                             .arg(c)
                                             .arg(sf)
                                             .arg(df)
                                             .arg(withSub)
                                             .arg(includeLow);
                    // The sizes must be settled first, since the loop after it indexes both lists
                    // with the same k.
                    QVERIFY2(tasks.size() == expected.size(),
                             qPrintable(call + QString::number(tasks.size()) + QStringLiteral(" vs ") +
                                        QString::number(expected.size()) + QLatin1Char('\n') + context));
                    for (qsizetype k = 0; k < tasks.size(); ++k)
                        QVERIFY2(Same(tasks[k], expected[k]),
                                 qPrintable(call + Describe(tasks[k]) + QStringLiteral(" / ") + Describe(expected[k]) +
                                            QLatin1Char('\n') + context));

                    QVERIFY2(dm.CountTasks(c, TaskFilter(sf, df)) == plan.Count(c, sf, df), qPrintable(call + context));
                    // Sums are compared exactly and not through Near, so the store has to arrive
                    // at the same floating-point value as the reference, down to the last bit. A
                    // change in the order of adding or rounding can show up here.
                    QVERIFY2(dm.SumEstimates(c, TaskFilter(sf, df)) == plan.Sum(c, sf, df),
                             qPrintable(call +
                                        QStringLiteral("sum %1 vs %2\n")
                                            .arg(dm.SumEstimates(c, TaskFilter(sf, df)))
                                            .arg(plan.Sum(c, sf, df)) +
                                        context));
                    // The extreme depends on the category, the status filter and the direction.
                    // The deadline filter drawn above plays no part in it.
                    const bool earliest = rng.bounded(2);
                    QVERIFY2(dm.GetDeadlineExtreme(c, sf, earliest) == plan.Extreme(c, sf, earliest),
                             qPrintable(call +
                                        QStringLiteral("extreme %1 vs %2\n")
                                            .arg(dm.GetDeadlineExtreme(c, sf, earliest))
                                            .arg(plan.Extreme(c, sf, earliest)) +
                                        context));
                }
            }

            // The list order of the task list.
            QList<Task> all;
            // Asks for the whole plan with the default filter and sorts both lists with their own
            // rule. Task IDs are unique in a generated plan, so comparing them is enough.
            dm.ListTasks(0, TaskFilter(), true, true, all);
            QList<ref::TaskRec> allRef = plan.List(0, 0, 0, true, true);
            std::stable_sort(all.begin(), all.end(), TaskOrderLess);
            const double today = plan.Today();
            std::stable_sort(allRef.begin(), allRef.end(), [today](const ref::TaskRec &a, const ref::TaskRec &b) {
                return ref::OrderLess(a, b, today);
            });
            for (qsizetype k = 0; k < all.size(); ++k)
                QVERIFY2(all[k].id() == allRef[k].id, qPrintable(context));
        }
    }

    // The store keeps its lookups by ID and the hours of each task as it changes: after every random
    // edit each lookup finds what a walk over the whole tree finds, and every task's hours and the
    // listing agree with the plain reading of the plan as written.
    void indexAfterRandomEdits()
    {
        QRandomGenerator rng(61);
        for (int round = 0; round < 60; ++round) {
            const bool sundayStart = round >= 30;
            const qint64 now = PinRandomClock(rng, sundayStart);
            const qint64 today = now / 86400;
            const Generated g = MakePlan(rng, now);
            DataManagerInternals dm;
            dm.LoadXml(g.xml);
            dm.PrepareLoaded();
            QStringList done;
            // All 25 edits go to the same store, so an error left in a lookup by one edit can
            // still be caught after a later one.
            for (int step = 0; step < 25; ++step) {
                done.append(RandomEdit(dm, rng, today));
                const QString xml = dm.GetXml();
                const QString context = done.join(QStringLiteral(", ")) + QLatin1Char('\n') + Context(round, g.xml) +
                                        QStringLiteral("\nafter:\n") + xml;
                CheckLookups(dm, context);
                // The reference is read anew from the written XML after each edit. It keeps
                // nothing from the step before, so it cannot share a stale value with the store.
                const ref::Plan plan(xml, now, sundayStart);
                QList<Task> all;
                dm.ListTasks(0, TaskFilter(), true, true, all);
                const QList<ref::TaskRec> expected = plan.List(0, 0, 0, true, true);
                QVERIFY2(all.size() == expected.size(), qPrintable(context));
                for (qsizetype k = 0; k < all.size(); ++k)
                    QVERIFY2(Same(all[k], expected[k]),
                             qPrintable(Describe(all[k]) + QStringLiteral(" / ") + Describe(expected[k]) +
                                        QLatin1Char('\n') + context));
                for (const Task &t : std::as_const(all)) {
                    QVERIFY2(Near(dm.TaskHours(t.id(), true), plan.Hours(t.id(), true)), qPrintable(context));
                    QVERIFY2(Near(dm.TaskHours(t.id(), false), plan.Hours(t.id(), false)), qPrintable(context));
                }
            }
        }
    }

    // The reference works out which tasks get a deadline and which categories are reopened. The
    // test then checks every task and category of the plan, so a change to one that should have
    // been left alone is found as well.
    void arrangeDeadlines()
    {
        QRandomGenerator rng(53);
        const double perDay[] = {0.5, 1.0, 2.5, 4.0, 6.0, 7.5, 8.0, 10.0, 24.0};
        for (int round = 0; round < 400; ++round) {
            const bool sundayStart = round >= 200;
            const qint64 now = PinRandomClock(rng, sundayStart);
            const Generated g = MakePlan(rng, now);
            DataManager dm;
            dm.LoadXml(g.xml);
            dm.InitCounters();
            const ref::Plan plan(g.xml, now, sundayStart);

            const QList<int> categories = QList<int>{0} + g.categoryIds;
            const int category = categories[int(rng.bounded(int(categories.size())))];
            const int statusFilter = int(rng.bounded(6));
            // The start lies from 3 days before today to 4 after it, half the time with a time of
            // day added.
            const double start = double(now / 86400 - 3 + rng.bounded(8)) + (rng.bounded(2) ? rng.bounded(1.0) : 0.0);
            // The bound has to equal the number of values in perDay.
            const double hoursPerDay = perDay[rng.bounded(9)];
            std::map<int, double> deadlines;
            QSet<int> reopened;
            plan.Arrange(category, statusFilter, start, hoursPerDay, deadlines, reopened);
            dm.ArrangeDeadlines(category, statusFilter, start, hoursPerDay);

            const QString xml = dm.GetXml();
            // The outcome is read back from the written XML, not through the store's getters, so
            // what counts is what would be saved.
            const ref::Plan after(xml, now, sundayStart);
            const QString context = QStringLiteral("ArrangeDeadlines(%1, %2, %3, %4)\n")
                                        .arg(category)
                                        .arg(statusFilter)
                                        .arg(start, 0, 'f', 4)
                                        .arg(hoursPerDay) +
                                    Context(round, g.xml) + QStringLiteral("\nafter:\n") + xml;
            for (int id : g.taskIds) {
                const double before = plan.ReadTask(plan.ById(QStringLiteral("TASK"), id)).date;
                const auto it = deadlines.find(id);
                // A task the reference did not arrange must still have the date it had before.
                const double expected = it == deadlines.end() ? before : it->second;
                const double got = after.ReadTask(after.ById(QStringLiteral("TASK"), id)).date;
                QVERIFY2(got == expected,
                         qPrintable(QStringLiteral("task %1: %2 vs %3\n").arg(id).arg(got).arg(expected) + context));
            }
            for (int id : g.categoryIds) {
                const int node = plan.ById(QStringLiteral("CATEGORY"), id);
                const int expected = reopened.contains(id) ? 0 : plan.Attr(node, "STATUS").toInt();
                QVERIFY2(after.Attr(after.ById(QStringLiteral("CATEGORY"), id), "STATUS").toInt() == expected,
                         qPrintable(QStringLiteral("category %1\n").arg(id) + context));
            }
        }
    }

    // A category branch copied and pasted elsewhere comes back whole: the same tree with new IDs
    // (each kind counted on from the largest in the plan, in the order met), tasks "New" without
    // their entries or carrying copies of them, and every category above an open pasted task
    // reopened. Overlaps are allowed here, so the copied entries keep their times.
    void copyAndPasteBranch()
    {
        OptionsSettings::SetAllowSimultaneous(1);
        QRandomGenerator rng(67);
        for (int round = 0; round < 300; ++round) {
            // The week start stays fixed here, as copying and pasting are not checked against it.
            const qint64 now = PinRandomClock(rng, false);
            const Generated g = MakePlan(rng, now);
            if (g.categoryIds.isEmpty())
                continue;
            DataManager dm;
            dm.LoadXml(g.xml);
            dm.InitCounters();
            const ref::Plan plan(g.xml, now, false);
            const int source = g.categoryIds[int(rng.bounded(int(g.categoryIds.size())))];
            const QList<int> targets = QList<int>{0} + g.categoryIds;
            const int target = targets[int(rng.bounded(int(targets.size())))];
            const bool withEntries = rng.bounded(2);
            // The copied text is complete before Paste begins, so the target may be the source
            // itself or a category inside it without the branch growing while it is read.
            dm.Paste(target, dm.CopyCategory(source), withEntries);

            const QString xml = dm.GetXml();
            const ref::Plan after(xml, now, false);
            const QString context =
                QStringLiteral("Paste(%1, CopyCategory(%2), %3)\n").arg(target).arg(source).arg(withEntries) +
                Context(round, g.xml) + QStringLiteral("\nafter:\n") + xml;
            const QString todayText = ref::DateText(now / 86400);

            std::vector<int> from, to;
            // Branch lists the nodes of a branch in one fixed order for both plans. That lets
            // from[i] and to[i] be compared as a pair, once their number is known to match.
            plan.Branch(plan.ById(QStringLiteral("CATEGORY"), source), from);
            int nextCategory = plan.MaxId("CATEGORY");
            int nextTask = plan.MaxId("TASK");
            // The top of the pasted branch gets the first new ID. With 7 as the largest category
            // ID in the plan, it has to be found under 8.
            const int pastedTop = after.ById(QStringLiteral("CATEGORY"), nextCategory + 1);
            QVERIFY2(pastedTop >= 0, qPrintable(context));
            const int holder = after.At(pastedTop).parent;
            QCOMPARE(after.At(holder).name == QLatin1String("ROOT") ? 0 : after.Attr(holder, "ID").toInt(), target);
            after.Branch(pastedTop, to);
            QVERIFY2(from.size() == to.size(), qPrintable(context));

            // Which pasted categories hold an open task (those are reopened, with all above them).
            QSet<int> reopened; // node indexes in `after`
            for (size_t i = 0; i < from.size(); ++i) {
                const ref::Node &a = plan.At(from[i]);
                const ref::Node &b = after.At(to[i]);
                QVERIFY2(a.name == b.name &&
                             a.attrs.value(QStringLiteral("NAME")) == b.attrs.value(QStringLiteral("NAME")),
                         qPrintable(context));
                // A deadline that does not read as a date is replaced by today in the copy, while
                // one that does is carried over with its text unchanged.
                const QString deadline = ref::ReadDate(a.attrs.value(QStringLiteral("DEADLINE"))) == 0.0
                                             ? todayText
                                             : a.attrs.value(QStringLiteral("DEADLINE"));
                QVERIFY2(b.attrs.value(QStringLiteral("DEADLINE")) == deadline, qPrintable(context));
                if (a.name == QLatin1String("CATEGORY")) {
                    // The counter moves with the walk, so IDs must be handed out in branch order
                    // and without gaps; tasks have a counter of their own.
                    QVERIFY2(b.attrs.value(QStringLiteral("ID")).toInt() == ++nextCategory, qPrintable(context));
                    continue;
                }
                const ref::TaskRec oldTask = plan.ReadTask(from[i]);
                const int newId = b.attrs.value(QStringLiteral("ID")).toInt();
                QVERIFY2(newId == ++nextTask, qPrintable(context));
                QCOMPARE(after.Attr(to[i], "IMPORTANCE").toInt(), oldTask.importance);
                // The copy is written with one decimal whatever the source had: 2.37 becomes 2.4.
                // An original estimate is written just when the source has one.
                QCOMPARE(after.Attr(to[i], "ESTIMATION"), QString::asprintf("%.1f", oldTask.estimate));
                QCOMPARE(after.Has(to[i], "ORIGINALESTIMATION"), oldTask.original >= 0.0);
                const QList<QList<double>> entries = plan.EntriesOf(oldTask.id);
                // Without entries a pasted task starts at 0. With them it keeps its status if it
                // is completed or has no entries, and otherwise becomes 1: a task with status 0
                // and one booked entry is pasted as 1.
                int status = 0;
                if (withEntries)
                    status = (entries.isEmpty() || oldTask.status == 2) ? oldTask.status : 1;
                QVERIFY2(after.Attr(to[i], "STATUS").toInt() == status,
                         qPrintable(QStringLiteral("task %1 -> %2\n").arg(oldTask.id).arg(newId) + context));
                QVERIFY2(after.EntriesOf(newId) == (withEntries ? entries : QList<QList<double>>{}),
                         qPrintable(QStringLiteral("entries of %1 -> %2\n").arg(oldTask.id).arg(newId) + context));
                QCOMPARE(after.EntriesOf(oldTask.id), entries);
                // Walks up from an open task and stops at ROOT, the first parent that is not a
                // category. The path leads out of the pasted branch into the target and the
                // categories above it, so existing ones can end up in the set too.
                if (status != 2)
                    for (int p = after.At(to[i]).parent; after.At(p).name == QLatin1String("CATEGORY");
                         p = after.At(p).parent)
                        reopened.insert(p);
            }
            // Needs a loop of its own: a category comes before its tasks in the branch, so the set
            // is not complete until the first loop has seen them all.
            for (size_t i = 0; i < from.size(); ++i)
                if (plan.At(from[i]).name == QLatin1String("CATEGORY"))
                    QVERIFY2(after.Attr(to[i], "STATUS").toInt() ==
                                 (reopened.contains(to[i]) ? 0 : plan.Attr(from[i], "STATUS").toInt()),
                             qPrintable(context));
            // The categories that were there before must keep their status unless they lie above
            // an open pasted task.
            for (int id : g.categoryIds) {
                const int node = after.ById(QStringLiteral("CATEGORY"), id);
                QVERIFY2(after.Attr(node, "STATUS").toInt() ==
                             (reopened.contains(node)
                                  ? 0
                                  : plan.Attr(plan.ById(QStringLiteral("CATEGORY"), id), "STATUS").toInt()),
                         qPrintable(QStringLiteral("category %1\n").arg(id) + context));
            }
        }
        OptionsSettings::SetAllowSimultaneous(0);
    }
};

ZENTORA_TEST_GUILESS_MAIN(TasksCrosscheckTest)
#include "tasks_crosscheck_test.moc"
