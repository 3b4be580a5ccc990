// The daily plan: entries, their order and overlaps, recurring entries and the entries of a task.

#include "../support/data_manager_internals.h"
#include "../support/test_main.h"
#include "days_fixture.h"

using namespace DaysFixture;

// The overlap rules read step by step on a day held as a list of minutes, to compare the store's
// adjustment with on many random days.
namespace OverlapModel {

// Times are whole minutes since midnight, so 09:30 is 570. The model needs no rounding rules, and
// two days can be compared exactly.
struct Entry
{
    int id;
    int start;
    int end;
    bool fixed;
};
using DayList = std::vector<Entry>;

constexpr int kDayEnd = 23 * 60 + 59; // 23:59:59 is stored as 23:59

// Moves an entry and keeps its length. Only the end is held at the day end: 44 minutes moved to
// 23:30 (1410) would end at 1454, so the entry is stored as 23:30-23:59. A start of 0 or less
// changes nothing, the same rule SetEntryStart is tested for further down.
void SetStart(Entry &e, int start)
{
    if (start <= 0)
        return;
    const int duration = e.end - e.start;
    e.start = start;
    e.end = std::min(start + duration, kDayEnd);
}

// Ends X where Y starts, and leaves it alone if the two don't overlap. X is a reference so the
// change lands in the list; Y is a copy because it is only read.
void Cut(DayList &d, size_t xi, size_t yi)
{
    Entry &x = d[xi];
    const Entry y = d[yi];
    if (!(y.start < x.end))
        return;
    // When Y starts before X, X's start is pulled back too, so X shrinks to zero length instead of
    // ending before it starts: 10:00-11:00 cut by an entry at 09:30 becomes 09:30-09:30.
    if (y.start < x.start)
        x.start = y.start;
    x.end = y.start;
}

// Settles neighbours pair by pair from xi to the end of the day, the right one of a settled pair
// becoming the left one of the next. A fixed Y cuts an X that isn't fixed; otherwise Y is pushed
// to X's end. Pairs that don't overlap are passed over, so a gap absorbs a push without ending the
// walk.
void Ripple(DayList &d, size_t xi)
{
    while (xi + 1 < d.size()) {
        const size_t yi = xi + 1;
        Entry x = d[xi];
        const Entry y = d[yi];
        if (y.start < x.end) {
            if (x.fixed || !y.fixed) {
                // Looks for Z, the first fixed entry from Y on that starts before X ends; d.size()
                // stands for none. Z can be Y itself when both X and Y are fixed.
                size_t zi = d.size();
                for (size_t k = yi; k < d.size(); ++k)
                    if (d[k].fixed && d[k].start < x.end) {
                        zi = k;
                        break;
                    }
                if (zi < d.size()) {
                    // An X that isn't fixed gives way to Z before Y is placed. The local copy must
                    // be read again, because the pushes below go by the shortened end.
                    if (!x.fixed) {
                        Cut(d, xi, zi);
                        x = d[xi];
                    }
                    // Z is brought to the place right behind Y, ahead of other entries between
                    // them. Take 09:00-11:00, 09:30-10:00, F10:00-10:30: X is cut to 10:00, Y is
                    // pushed to 10:00-10:30, and the next round finds Y and Z with equal starts,
                    // swaps them and pushes Y to 10:30-11:00.
                    const size_t afterX = xi + 1;
                    if (afterX != zi) {
                        const Entry z = d[zi];
                        d.erase(d.begin() + long(zi));
                        d.insert(d.begin() + long(afterX + 1), z);
                        zi = afterX + 1;
                    }
                    // If X was cut, its end is now Z's start and Z stays put. Z moves only when X
                    // is fixed as well and so was not cut.
                    SetStart(d[zi], x.end);
                }
                SetStart(d[yi], x.end);
            } else if (y.start > x.start) {
                Cut(d, xi, yi);
            } else {
                // The fixed Y starts no later than X, so no part of X could stay in front of it.
                // They change places and the same index is looked at again, now with the fixed
                // entry on the left, which pushes the other one behind it.
                std::swap(d[xi], d[yi]);
                continue; // Y now stands where X stood
            }
        }
        xi = yi;
    }
}

// Puts the new entry in by start time and then settles the day. The strict comparison stops at the
// first entry that doesn't start earlier, so a newcomer lands in front of entries with the same
// start.
void Add(DayList &d, const Entry &e)
{
    size_t at = 0;
    while (at < d.size() && d[at].start < e.start)
        ++at;
    d.insert(d.begin() + long(at), e);
    // A fixed newcomer cuts the entry before it, even a fixed one, and the ripple starts at the
    // newcomer. One that isn't fixed has to yield to its predecessor, so the ripple starts there.
    // For F09:30-10:30 added to 09:00-10:00 10:00-11:00, the first is cut to 09:30 and the last
    // pushed to 10:30-11:30.
    size_t from = at;
    if (e.fixed) {
        if (at > 0 && e.start < d[at - 1].end)
            Cut(d, at - 1, at);
    } else if (at > 0) {
        from = at - 1;
    }
    Ripple(d, from);
}

// Writes a day as text such as "3:F09:30-10:00". Dividing by 1440 turns minutes into the fraction
// of a day that Hm takes. The id is part of the text so that two entries with equal times in the
// wrong order still show up as a difference.
QString Text(const DayList &d)
{
    QStringList items;
    for (const Entry &e : d)
        items.append(QStringLiteral("%1:%2%3-%4")
                         .arg(e.id)
                         .arg(e.fixed ? QStringLiteral("F") : QString(), Hm(e.start / 1440.0), Hm(e.end / 1440.0)));
    return items.join(u' ');
}

} // namespace OverlapModel

// Each test loads a small plan into its own DataManager, so none relies on a plan another has
// changed. Data rows come from the slot of the same name with "_data" added, which is how Qt Test
// pairs them.
class DaysTest : public DaysTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void overlaps_data();
    void overlaps();
    void overlapRulesOnRandomDays();
    void equalStartsGoBeforeTheEarlierEntries();
    void entryPastMidnightEndsAtTheDayEnd();
    void readingAnEntry();
    void entryOfARemovedTask();
    void missingEntries();
    void entryThatEndsBeforeItStartsIsRefused();
    void newDayIsAppendedAfterTheDays();
    void taskStatusFollowsEntries();
    void completionTravelsWithTheEntry();
    void dailyRecurringEntry();
    void dailyRecurringReplacesAWeeklyPatternKeepingItsStart();
    void deletingADailyEntryKeepsOtherPatterns();
    void setEntryStartCarriesTheRecurrenceTimes();
    void prolongPrevious();
    void previousEntryLastEntryDateAndTaskEntries();
};

// Days are written as start-end pairs divided by blanks, with "F" in front of a fixed entry. The
// row for an update carries the entry's new times, not a shift.
void DaysTest::overlaps_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("entry"); // added, or with "N:" the new times of the N-th entry
    QTest::addColumn<bool>("simultaneous");
    QTest::addColumn<QString>("expected");

    QTest::newRow("later one pushed to the end of the earlier") << "09:00-10:00"
                                                                << "09:30-11:00" << false << "09:00-10:00 10:00-11:30";
    QTest::newRow("fixed one cuts the earlier") << "09:00-10:30"
                                                << "F10:00-11:00" << false << "09:00-10:00 F10:00-11:00";
    // The new entry ends at 10:00, where the fixed one begins. Its remaining two hours are
    // dropped, not continued after 11:00, so the entry at 11:00 has no reason to move.
    QTest::newRow("new one cut by a fixed one, the rest stays")
        << "F10:00-11:00 11:00-11:30"
        << "09:00-12:00" << false << "09:00-10:00 F10:00-11:00 11:00-11:30";
    // The new entry sits behind 09:00-10:00 and is moved 30 minutes to 10:00. That makes each
    // later entry overlap the one before it by 30 minutes in turn, so they all shift by the same
    // amount.
    QTest::newRow("ripple along the day")
        << "09:00-10:00 10:00-11:00 11:00-12:00"
        << "09:30-10:00" << false << "09:00-10:00 10:00-10:30 10:30-11:30 11:30-12:30";
    QTest::newRow("ripple stops at a gap") << "09:00-10:00 13:00-14:00"
                                           << "09:30-10:30" << false << "09:00-10:00 10:00-11:00 13:00-14:00";
    QTest::newRow("fixed one in a chain cuts before and pushes after")
        << "09:00-10:00 10:00-11:00"
        << "F09:30-10:30" << false << "09:00-09:30 F09:30-10:30 10:30-11:30";
    // By start alone the new entry is first put in front of the fixed one. It then changes places
    // with it and is pushed to 11:00, keeping its 30 minutes.
    QTest::newRow("same start as a fixed one: goes after it") << "F10:00-11:00"
                                                              << "10:00-10:30" << false << "F10:00-11:00 11:00-11:30";
    QTest::newRow("two fixed: the earlier is cut") << "F09:00-10:00"
                                                   << "F09:30-10:30" << false << "F09:00-09:30 F09:30-10:30";
    // Two steps: the push makes it 10:00-11:00, then the fixed entry cuts it at 10:30. Half of its
    // hour is lost.
    QTest::newRow("pushed one cut by a fixed one") << "09:00-10:00 F10:30-11:30"
                                                   << "09:30-10:30" << false << "09:00-10:00 10:00-10:30 F10:30-11:30";
    // 44 minutes from 23:30 would run to 00:14, so the end is held at 23:59 and the entry is
    // shortened.
    QTest::newRow("pushed to the end of the day") << "23:00-23:30"
                                                  << "23:15-23:59" << false << "23:00-23:30 23:30-23:59";
    QTest::newRow("no overlap: nothing moves") << "09:00-10:00 11:00-12:00"
                                               << "10:00-11:00" << false << "09:00-10:00 10:00-11:00 11:00-12:00";
    QTest::newRow("changed entry cut by the fixed one it reaches, the next one after it")
        << "09:00-09:30 09:30-10:00 F10:00-10:30"
        << "1:09:00-11:00" << false << "09:00-10:00 F10:00-10:30 10:30-11:00";
    // The update gives entry 1 a start behind both others, so it is moved to the end of the list
    // first. There it overlaps 11:00-12:00 and is pushed to 12:00 with its 30 minutes.
    QTest::newRow("changed entry moves to its place")
        << "09:00-10:00 10:00-11:00 11:00-12:00"
        << "1:11:30-12:00" << false << "10:00-11:00 11:00-12:00 12:00-12:30";
    QTest::newRow("simultaneous allowed: times kept, ordered by start")
        << "09:00-10:00 09:15-09:45"
        << "09:30-11:00" << true << "09:00-10:00 09:15-09:45 09:30-11:00";
    QTest::newRow("simultaneous allowed: a changed entry is only re-placed")
        << "09:00-10:00 10:00-11:00"
        << "2:08:00-10:30" << true << "08:00-10:30 09:00-10:00";
}

void DaysTest::overlaps()
{
    QFETCH(QString, day);
    QFETCH(QString, entry);
    QFETCH(bool, simultaneous);
    QFETCH(QString, expected);
    // AddEntry is passed the same false in each added row, so this option is what tells it to keep
    // simultaneous times. The update rows hand the flag to UpdateEntry directly.
    OptionsSettings::SetAllowSimultaneous(simultaneous ? 1 : 0);

    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", day)));
    const int colon = entry.indexOf(u':');
    // A colon at index 1 can only follow a one-digit entry number. In a plain "09:30-11:00" the
    // first colon is at index 2, and with a leading "F" it is at 3.
    const bool update = colon == 1;
    const QString layout = update ? entry.mid(2) : entry;
    const bool fixed = layout.startsWith(u'F');
    const QStringList times = layout.mid(fixed ? 1 : 0).split(u'-');
    if (update) {
        PlanEntry e;
        dm.GetEntry(entry.left(1).toInt(), e);
        e.setStart(T(times[0]));
        e.setEnd(T(times[1]));
        // As the plan document does: no adjustment when simultaneous entries are allowed.
        dm.UpdateEntry(e, simultaneous);
    } else {
        dm.AddEntry(D("2005-03-02"), PlanEntry(6, T(times[0]), T(times[1]), QString(), QString(), fixed ? 1 : 0, 0),
                    false);
    }
    QCOMPARE(DayText(dm, D("2005-03-02")), expected);
}

// Runs the same addition through the model above and through the store, on 400 generated days, and
// compares the results. This reaches combinations the table rows don't spell out, such as several
// fixed entries in one chain.
void DaysTest::overlapRulesOnRandomDays()
{
    // The constant seed gives the same sequence of days on each run, so a failing day can be
    // produced again.
    QRandomGenerator random(20050301);
    for (int round = 0; round < 400; ++round) {
        // A day as the file keeps it: in start order, overlapping or not, some entries fixed.
        const int count = random.bounded(0, 9);
        OverlapModel::DayList model;
        for (int i = 0; i < count; ++i) {
            // The upper bound is exclusive and the integer division rounds down to a quarter of an
            // hour: 500 becomes 495, which is 08:15. Starts lie between 06:00 and 19:45, close
            // enough together for eight entries to collide often.
            const int start = random.bounded(6 * 60, 20 * 60) / 15 * 15;
            // Lengths run from 0 to 12 quarters of an hour, so entries of zero length are covered
            // too.
            const int end = std::min(start + random.bounded(0, 13) * 15, OverlapModel::kDayEnd);
            model.push_back({i + 1, start, end, random.bounded(4) == 0});
        }
        // The model is sorted before the XML is written from it, so both sides begin in the same
        // order. The sort is stable, which keeps entries with equal starts in id order.
        std::stable_sort(model.begin(), model.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
        QString xml;
        for (const auto &e : model)
            xml +=
                QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"%4\" FIXEDTIME=\"%5\"/>")
                    .arg(e.id)
                    .arg((e.id - 1) % 6 + 1)
                    .arg(Hm(e.start / 1440.0), Hm(e.end / 1440.0))
                    .arg(e.fixed ? 1 : 0);
        DataManager dm;
        Load(dm, Plan(QStringLiteral("<DAY DATE=\"2005-03-02\">%1</DAY>").arg(xml)));

        // The new entry uses steps of five minutes, finer than the quarters of the day, so it also
        // starts and ends inside existing entries and not just on their edges.
        const int start = random.bounded(6 * 60, 21 * 60) / 5 * 5;
        const int end = std::min(start + random.bounded(0, 37) * 5, OverlapModel::kDayEnd);
        const bool fixed = random.bounded(3) == 0;
        // The id is read for the model before the entry is added, and ids are part of the
        // comparison. The test therefore counts on the id being settled at construction and stored
        // unchanged.
        PlanEntry entry(6, start / 1440.0, end / 1440.0, QString(), QString(), fixed ? 1 : 0, 0);
        // Has to be taken before the model is changed, since the failure message shows the day as
        // it was before the addition.
        const QString before = OverlapModel::Text(model);
        OverlapModel::Add(model, {entry.id(), start, end, fixed});
        dm.AddEntry(D("2005-03-02"), entry, false);

        OverlapModel::DayList stored;
        QList<PlanEntry> entries;
        dm.GetDayEntries(D("2005-03-02"), entries);
        // The store holds times as fractions of a day. They are turned back into minutes so that
        // both lists go through the same Text.
        for (const PlanEntry &e : entries)
            stored.push_back(
                {e.id(), Hour(e.start()) * 60 + Minute(e.start()), Hour(e.end()) * 60 + Minute(e.end()), e.isFixed()});
        QVERIFY2(OverlapModel::Text(stored) == OverlapModel::Text(model),
                 qPrintable(QStringLiteral("day %1 + %2:%3%4-%5\n got      %6\n expected %7")
                                .arg(before)
                                .arg(entry.id())
                                .arg(fixed ? "F" : "", Hm(start / 1440.0), Hm(end / 1440.0))
                                .arg(OverlapModel::Text(stored), OverlapModel::Text(model))));
    }
}

// With simultaneous entries allowed no times change, so the order shows nothing but the insertion
// rule: b goes in front of the 14:00 entry, and c, which also starts at 09:00, in front of b.
void DaysTest::equalStartsGoBeforeTheEarlierEntries()
{
    OptionsSettings::SetAllowSimultaneous(1);
    DataManager dm;
    Load(dm, Plan(QString()));
    const double day = D("2005-03-02");
    PlanEntry a(1, T("14:00"), T("15:00"), QString(), QString(), 0, 0);
    PlanEntry b(2, T("09:00"), T("10:00"), QString(), QString(), 0, 0);
    PlanEntry c(3, T("09:00"), T("09:30"), QString(), QString(), 0, 0);
    dm.AddEntry(day, a, false);
    dm.AddEntry(day, b, false);
    dm.AddEntry(day, c, false);
    QCOMPARE(DayIds(dm, day), (QList<int>{c.id(), b.id(), a.id()}));
}

void DaysTest::entryPastMidnightEndsAtTheDayEnd()
{
    DataManager dm;
    Load(dm, Plan(QString()));
    // 1.0 / 24.0 is one hour, so the end given is 00:30 of the next day. The check that follows
    // comes before AddEntry, so it is the entry itself that holds the end at 23:59, not the store.
    PlanEntry e(1, T("23:30"), T("23:30") + 1.0 / 24.0, QString(), QString(), 0, 0);
    QCOMPARE(Hm(e.end()), QStringLiteral("23:59"));
    dm.AddEntry(D("2005-03-02"), e, false);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("23:30-23:59"));
}

// The stored element has neither a name nor a date: the name comes from task 2 and the date from
// the DAY around it. The line break in the description is returned as CR LF.
void DaysTest::readingAnEntry()
{
    DataManagerInternals dm;
    Load(dm, Plan("<DAY DATE=\"2005-03-02\"><PLANENTRY ID=\"7\" TASKID=\"2\" STARTTIME=\"09:15\" ENDTIME=\"10:45\" "
                  "FIXEDTIME=\"1\">"
                  "<DESCRIPTION>line one\nline two</DESCRIPTION></PLANENTRY></DAY>"));
    PlanEntry e;
    dm.GetEntry(7, e);
    QCOMPARE(e.id(), 7);
    QCOMPARE(e.taskId(), 2);
    QCOMPARE(e.name(), QStringLiteral("t2"));
    QCOMPARE(e.task().id(), 2);
    QCOMPARE(Hm(e.start()), QStringLiteral("09:15"));
    QCOMPARE(Hm(e.end()), QStringLiteral("10:45"));
    QCOMPARE(e.fixedTime(), 1);
    QCOMPARE(e.description(), QStringLiteral("line one\r\nline two"));
    QCOMPARE(e.dailyRecurring(), 0);
    QCOMPARE(Text(dm.GetEntryDate(dm.FindEntryNode(7))), QStringLiteral("2005-03-02"));
}

// Deleting the category takes the task away but leaves its entry in the day. Reading it then gives
// a substitute name and an empty task with id 0 instead of failing.
void DaysTest::entryOfARemovedTask()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00")));
    dm.DeleteCategory(1);
    PlanEntry e;
    dm.GetEntry(1, e);
    QCOMPARE(e.name(), QStringLiteral("Task was removed!"));
    QCOMPARE(e.task().id(), 0);
    // Such an entry can still be changed and deleted.
    e.setEnd(T("10:30"));
    dm.UpdateEntry(e, false);
    dm.DeleteEntry(1);
    QCOMPARE(DayText(dm, D("2005-03-02")), QString());
}

// Reading or changing an unknown entry fails with the Pointer code, while deleting one is accepted
// silently and gives no error. The last check shows that none of the calls touched the existing
// entry.
void DaysTest::missingEntries()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00")));
    PlanEntry e;
    QCOMPARE(ErrorCode([&] { dm.GetEntry(99, e); }), ZenCode::Pointer);
    e.setId(99);
    QCOMPARE(ErrorCode([&] { dm.UpdateEntry(e, false); }), ZenCode::Pointer);
    QCOMPARE(ErrorCode([&] { dm.DeleteEntry(99); }), 0u);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:00"));
}

void DaysTest::entryThatEndsBeforeItStartsIsRefused()
{
    // Stored as given, such an entry would count negative hours and push the others about.
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00")));
    const PlanEntry backwards(2, T("11:00"), T("10:00"), QString(), QString(), 0, 0);
    QCOMPARE(ErrorCode([&] { dm.AddEntry(D("2005-03-02"), backwards, false); }), ZenCode::InvalidArg);
    PlanEntry e;
    dm.GetEntry(1, e);
    e.setEnd(T("08:30"));
    QCOMPARE(ErrorCode([&] { dm.UpdateEntry(e, false); }), ZenCode::InvalidArg);
    // Both refusals must come before anything is written: no second entry has appeared and entry 1
    // still ends at 10:00.
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:00"));
    // An entry as long as nothing, as time tracking starts one, is an entry.
    dm.AddEntry(D("2005-03-02"), PlanEntry(2, T("12:00"), T("12:00"), QString(), QString(), 0, 0), false);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:00 12:00-12:00"));
}

void DaysTest::newDayIsAppendedAfterTheDays()
{
    DataManager dm;
    // The days are out of date order on purpose of the check: 3 March must come last in the list,
    // not between its neighbours by date.
    Load(dm, Plan(Day("2005-03-05", "") + Day("2005-03-02", "")));
    QList<PlanEntry> entries;
    // Asking for the entries of a date without a DAY is enough to create one, so this read changes
    // the document.
    dm.GetDayEntries(D("2005-03-03"), entries);
    QVERIFY(entries.isEmpty());
    XmlNode daily = dm.GetChild(dm.GetDocumentElement(), "DAILY");
    QStringList dates;
    for (XmlNode day : XmlDoc::ChildElements(daily, "DAY"))
        dates.append(dm.GetAttributeText(day, "DATE"));
    QCOMPARE(dates, (QStringList{"2005-03-05", "2005-03-02", "2005-03-03"}));
    dm.GetDayEntries(D("2005-03-03"), entries); // no second DAY for the date
    QCOMPARE(XmlDoc::ChildElements(daily, "DAY").size(), 3);
}

// The first entry makes a new task "In progress". It becomes new again only when its last entry on
// any day is gone, which is why the second entry is put on another date.
void DaysTest::taskStatusFollowsEntries()
{
    DataManagerInternals dm;
    Load(dm, Plan(QString()));
    const double day = D("2005-03-02");
    PlanEntry first(1, T("09:00"), T("10:00"), QString(), QString(), 0, 0);
    dm.AddEntry(day, first, false);
    QCOMPARE(TaskStatus(dm, 1), int(Task::InProgress));
    PlanEntry second(1, T("11:00"), T("12:00"), QString(), QString(), 0, 0);
    dm.AddEntry(D("2005-03-03"), second, false);

    dm.DeleteEntry(second.id());
    QCOMPARE(TaskStatus(dm, 1), int(Task::InProgress));
    dm.DeleteEntry(first.id());
    QCOMPARE(TaskStatus(dm, 1), int(Task::New));
    // The day stays, empty.
    QVERIFY(dm.FindDayNode(day));
}

// An entry has no completion of its own to disagree with the task: setting it and updating the
// entry changes the task's status, and reading the entry again shows that status.
void DaysTest::completionTravelsWithTheEntry()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00 10:00-11:00")));
    PlanEntry e;
    dm.GetEntry(1, e);
    QVERIFY(!e.isCompleted());
    e.setCompleted(true);
    dm.UpdateEntry(e, false);
    QCOMPARE(TaskStatus(dm, 1), int(Task::Completed));

    // Re-timing another entry of a completed task leaves it completed.
    Task t2;
    dm.GetTask(2, t2);
    t2.setStatus(Task::Completed);
    dm.UpdateTask(t2);
    // The new entry is pushed to 10:00-11:00 behind entry 1, which in turn moves entry 2, the one
    // of the completed task, to 11:00-12:00.
    PlanEntry pushed(3, T("09:30"), T("10:30"), QString(), QString(), 0, 0);
    dm.AddEntry(D("2005-03-02"), pushed, false);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:00 10:00-11:00 11:00-12:00"));
    QCOMPARE(TaskStatus(dm, 2), int(Task::Completed));

    // Reopening through the entry makes the task "In progress".
    dm.GetEntry(1, e);
    QVERIFY(e.isCompleted());
    e.setCompleted(false);
    dm.UpdateEntry(e, false);
    QCOMPARE(TaskStatus(dm, 1), int(Task::InProgress));
}

// The pattern is kept under the task's id, so the checks ask for 4 and not for the entry's id. The
// steps build on each other: the pattern is created, re-timed, cleared, set again and finally
// ended by completion.
void DaysTest::dailyRecurringEntry()
{
    DataManager dm;
    Load(dm, Plan(QString()));
    PlanEntry e(4, T("08:00"), T("08:30"), QString(), QString(), 1, 1);
    dm.AddEntry(D("2005-03-03"), e, true);
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(4, rec));
    QVERIFY(rec.IsSimpleDaily());
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2005-03-03"));
    QCOMPARE(Hm(rec.start()), QStringLiteral("08:00"));
    QCOMPARE(rec.fixedTime(), 1);
    Task t;
    dm.GetTask(4, t);
    QCOMPARE(Text(t.date()), QStringLiteral("2005-03-03")); // the first occurrence

    PlanEntry read;
    dm.GetEntry(e.id(), read);
    QCOMPARE(read.dailyRecurring(), 1);

    // Changing the times with the box still set carries them to the pattern, keeping its start.
    read.setStart(T("07:00"));
    dm.UpdateEntry(read, false);
    QVERIFY(dm.GetRecurrence(4, rec));
    QCOMPARE(Hm(rec.start()), QStringLiteral("07:00"));
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2005-03-03"));

    // Clearing the box ends the pattern.
    read.setDailyRecurring(0);
    dm.UpdateEntry(read, false);
    QVERIFY(!dm.IsRecurring(4));

    // So does completing the entry with the box set.
    read.setDailyRecurring(1);
    dm.UpdateEntry(read, false);
    QVERIFY(dm.IsRecurring(4));
    read.setCompleted(true);
    dm.UpdateEntry(read, false);
    QVERIFY(!dm.IsRecurring(4));
}

// The weekday and week index of the old pattern are cleared, but its start of 6 December stays.
// Only a task without a pattern takes the entry's date as the start, as in the test above.
void DaysTest::dailyRecurringReplacesAWeeklyPatternKeepingItsStart()
{
    DataManager dm;
    Load(dm, Plan(QString(), "<RECURRENCESECTION><RECURRENCE ID=\"2\" PATTERNPERIOD=\"1\" MONDAY=\"1\" "
                             "EVERYWEEKINDEX=\"1\" STARTDATE=\"2004-12-06\"/></RECURRENCESECTION>"));
    PlanEntry e(2, T("10:00"), T("11:00"), QString(), QString(), 0, 1);
    dm.AddEntry(D("2005-03-02"), e, false);
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(2, rec));
    QVERIFY(rec.IsSimpleDaily());
    QCOMPARE(rec.weekday(1), 0);
    QCOMPARE(rec.everyWeekIndex(), 0);
    QCOMPARE(Text(rec.startDate()), QStringLiteral("2004-12-06"));
}

// The box is shown as set for the plain daily pattern of task 1 but not for the weekly one of task
// 2. Deletion follows the same line: removing an entry ends just a pattern that the box stands
// for.
void DaysTest::deletingADailyEntryKeepsOtherPatterns()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00 10:00-11:00"),
                  "<RECURRENCESECTION><RECURRENCE ID=\"1\" PATTERNPERIOD=\"0\"/><RECURRENCE ID=\"2\" "
                  "PATTERNPERIOD=\"1\" MONDAY=\"1\"/></RECURRENCESECTION>"));
    PlanEntry e;
    dm.GetEntry(1, e);
    QCOMPARE(e.dailyRecurring(), 1);
    dm.GetEntry(2, e);
    QCOMPARE(e.dailyRecurring(), 0);
    dm.DeleteEntries({1, 2});
    QVERIFY(!dm.IsRecurring(1));
    QVERIFY(dm.IsRecurring(2));
}

void DaysTest::setEntryStartCarriesTheRecurrenceTimes()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "08:00-09:00"),
                  "<RECURRENCESECTION><RECURRENCE ID=\"1\" PATTERNPERIOD=\"1\" MONDAY=\"1\" STARTTIME=\"08:00\" "
                  "ENDTIME=\"09:00\"/></RECURRENCESECTION>"));
    // Moving the start keeps the length, so 08:00-09:00 becomes 10:00-11:00. The pattern of the
    // task gets both new times and keeps its weekday.
    dm.SetEntryStart(1, T("10:00"));
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("10:00-11:00"));
    Recurrence rec;
    QVERIFY(dm.GetRecurrence(1, rec));
    QCOMPARE(Hm(rec.start()), QStringLiteral("10:00"));
    QCOMPARE(Hm(rec.end()), QStringLiteral("11:00"));
    QCOMPARE(rec.weekday(1), 1);
    dm.SetEntryStart(1, 0.0); // not above 0: nothing
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("10:00-11:00"));

    // A cut entry's pattern follows too.
    dm.AddEntry(D("2005-03-02"), PlanEntry(2, T("10:30"), T("12:00"), QString(), QString(), 1, 0), false);
    QVERIFY(dm.GetRecurrence(1, rec));
    QCOMPARE(Hm(rec.end()), QStringLiteral("10:30"));
}

void DaysTest::prolongPrevious()
{
    DataManager dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-09:30 10:00-11:00 12:00-13:00")));
    // The second id must be that of the entry just before the first one. Entry 3 comes after entry
    // 2, and 0 is what GetPreviousEntryId gives when there is none; both calls leave the day as it
    // is.
    dm.ProlongPrevious(2, 3); // not the previous one
    dm.ProlongPrevious(2, 0);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-09:30 10:00-11:00 12:00-13:00"));
    // Entry 1 is extended to the start of entry 2, from 09:30 to 10:00, which closes the gap.
    // Entry 2 itself doesn't move.
    dm.ProlongPrevious(2, 1);
    QCOMPARE(DayText(dm, D("2005-03-02")), QStringLiteral("09:00-10:00 10:00-11:00 12:00-13:00"));
}

// The days are stored out of date order, so the last entry date has to be the latest one, 9 March,
// and not that of the last DAY in the file. A task without entries gives 0.0.
void DaysTest::previousEntryLastEntryDateAndTaskEntries()
{
    DataManagerInternals dm;
    Load(dm, Plan(Day("2005-03-02", "09:00-10:00 10:00-11:00") + Day("2005-03-09", "09:00-10:00", 7) +
                  Day("2005-02-01", "09:00-10:00", 13)));
    QCOMPARE(dm.GetPreviousEntryId(2), 1);
    QCOMPARE(dm.GetPreviousEntryId(1), 0);
    QCOMPARE(dm.GetPreviousEntryId(99), 0);
    QCOMPARE(Text(dm.GetLastEntryDate(1)), QStringLiteral("2005-03-09")); // entries 1, 7, 13
    QCOMPARE(dm.GetLastEntryDate(5), 0.0);
    QCOMPARE(dm.GetTaskEntries(1).size(), 3);
    QCOMPARE(dm.GetTaskEntries(2).size(), 1);
}

// The Q_OBJECT class is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
ZENTORA_TEST_GUILESS_MAIN(DaysTest)
#include "days_test.moc"
