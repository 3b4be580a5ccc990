// The observer registry's delivery rules, the rebuild guard and the drag-hover zones.
#include "../support/test_main.h"
#include "app/notify/bool_switch.h"
#include "app/notify/d_view.h"
#include "app/notify/hints.h"
#include "app/notify/navigation_helper.h"
#include "app/notify/observer_registry.h"
#include "app/notify/plan_change.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Writes "name:hint" into a shared log, optionally doing something from inside its update.
class RecordingObserver : public DView
{
public:
    // Only the pointer to the log is kept, so the log must outlive the observer. Sharing one log
    // between observers is what makes the order of deliveries among them visible.
    RecordingObserver(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}
    void update(ObserverRegistry *registry, int hint) override
    {
        // Logged before the callback runs, so the entry is there even if the callback throws, and
        // it precedes whatever a nested notification adds.
        m_log->append(m_name + QLatin1Char(':') + QString::number(hint));
        if (onUpdate)
            onUpdate(registry, hint);
    }
    // May stay empty; the observer then only records.
    std::function<void(ObserverRegistry *, int)> onUpdate;

private:
    QString m_name;
    QStringList *m_log;
};

// The drag-hover rules with the view's part recorded instead of scrolling.
class HoverList : public QWidget, public NavigationHelper
{
public:
    QStringList calls;
    // Counted apart from calls, because each tick also adds an "entered" there through
    // ZoneEntered().
    int ticks = 0;

    using NavigationHelper::IsHoverTimerRunning;

protected:
    // Goes through ZoneLeft(), so leaving the widget stops the timer and resets the zone just as
    // moving to the middle does.
    void DragLeave() override
    {
        calls.append(QStringLiteral("leave"));
        ZoneLeft();
    }
    // Nothing to do here: the tests pass positions straight to Track().
    void DragOver(const QPoint &) override {}
    // Entering the zone again starts the timer for the next interval, which is what keeps the
    // ticks coming while the pointer rests.
    void TimerTick() override
    {
        ++ticks;
        ZoneEntered();
    }
    void ZoneEntered() override
    {
        calls.append(QStringLiteral("entered"));
        StartHoverTimer(this);
    }
    // Stops the timer as well as forgetting its zone, so that no tick arrives for a zone the
    // pointer has left.
    void ZoneLeft() override
    {
        calls.append(QStringLiteral("left"));
        KillHoverTimer();
        SetTimerZone(NoZone);
    }
    void timerEvent(QTimerEvent *event) override
    {
        // Timer events that are not the hover timer's go on to QWidget, which may have timers of
        // its own.
        if (!OnHoverTimerEvent(event->timerId()))
            QWidget::timerEvent(event);
    }
};

} // namespace

// Registries, observers, logs and hover lists are local to the test functions, so no slot depends
// on what another one left behind.
class NotifyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delivery_data();
    void delivery();
    void nestedNotificationIsDeliveredAtOnce();
    void changeIds_data();
    void changeIds();
    void noticeCarriesItsChange();
    void throwingObserverDoesNotStopTheOthers();
    void emptyRegistryAndNullAttach();
    void activeViewForgetsDestroyedWidget();
    void destroyedObserversLeaveTheirLists();
    void boolSwitchSetsAndClears();
    void zones_data();
    void zones();
    void trackCallsZoneHooksOnlyOnMovement();
    void restingInAZoneTicksEveryInterval();
};

// Each row: how the observers a, b, c are attached (a string of names, repeats allowed), which one
// is detached afterwards, who sends, and the deliveries expected in order.
void NotifyTest::delivery_data()
{
    QTest::addColumn<QString>("attach");
    QTest::addColumn<QString>("detach");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("all in order, no sender") << "abc"
                                             << ""
                                             << "" << QStringList{"a:-1", "b:-1", "c:-1"};
    QTest::newRow("sender is skipped") << "abc"
                                       << ""
                                       << "b" << QStringList{"a:-1", "c:-1"};
    // Attaching does not filter repeats, and each attachment keeps its own place in the order:
    // "aba" is heard as a, b, a.
    QTest::newRow("twice attached hears twice") << "aba"
                                                << ""
                                                << "" << QStringList{"a:-1", "b:-1", "a:-1"};
    QTest::newRow("twice attached sender skipped both times") << "aba"
                                                              << ""
                                                              << "a" << QStringList{"b:-1"};
    // From "abab" both a's go at once, while the two b's stay and are both served.
    QTest::newRow("detach removes every occurrence") << "abab"
                                                     << "a"
                                                     << "" << QStringList{"b:-1", "b:-1"};
    // c was never attached, so neither detaching it nor naming it as the sender may disturb the
    // others.
    QTest::newRow("detached sender changes nothing") << "ab"
                                                     << "c"
                                                     << "c" << QStringList{"a:-1", "b:-1"};
}

void NotifyTest::delivery()
{
    QFETCH(QString, attach);
    QFETCH(QString, detach);
    QFETCH(QString, sender);
    QFETCH(QStringList, expected);

    QStringList log;
    RecordingObserver a(QStringLiteral("a"), &log), b(QStringLiteral("b"), &log), c(QStringLiteral("c"), &log);
    // A letter other than a, b or c gives null. The callers test for an empty string first, since
    // there is no first character to index then.
    auto byName = [&](QChar name) -> IObserver * {
        return name == u'a' ? &a : name == u'b' ? &b : name == u'c' ? static_cast<IObserver *>(&c) : nullptr;
    };
    ObserverRegistry registry;
    for (QChar name : attach)
        registry.Attach(byName(name));
    if (!detach.isEmpty())
        registry.Detach(byName(detach[0]));
    // A null sender means that nobody is skipped.
    registry.Notify(sender.isEmpty() ? nullptr : byName(sender[0]), Hint::Refresh);
    QCOMPARE(log, expected);
}

void NotifyTest::nestedNotificationIsDeliveredAtOnce()
{
    // The task list announces its rebuild (-5) from inside its update; the calendar must hear it
    // before the outer loop reaches the calendar with the original hint.
    QStringList log;
    RecordingObserver taskList(QStringLiteral("list"), &log), calendar(QStringLiteral("calendar"), &log);
    taskList.onUpdate = [&](ObserverRegistry *registry, int hint) {
        // The list names itself as the sender, so the nested notice skips it and goes only to the
        // calendar.
        if (hint == Hint::CategorySelectionChanged)
            registry->Notify(&taskList, Hint::TaskListRebuilt);
    };
    ObserverRegistry registry;
    registry.Attach(&taskList);
    registry.Attach(&calendar);
    registry.Notify(nullptr, Hint::CategorySelectionChanged);
    // The outer round delivers -7 to the list, whose callback sends -5 to the calendar and
    // returns; only then does the outer round get to the calendar with -7.
    QCOMPARE(log, (QStringList{"list:-7", "calendar:-5", "calendar:-7"}));
}

namespace {

// QSet has no defined order, so the ids are sorted as numbers before they are joined: {10, 2}
// gives "2 10". An empty set gives an empty text, which is how the rows write it.
QString Sorted(const QSet<int> &ids)
{
    QList<int> list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    QStringList text;
    for (int id : list)
        text << QString::number(id);
    return text.join(QLatin1Char(' '));
}

// Hears the change with the hint.
class ChangeObserver : public IObserver
{
public:
    void update(ObserverRegistry *, int hint) override { hints.append(hint); }
    // Stores the change and passes the hint to the other overload, so a notice adds one entry to
    // each list and the same index in both belongs to the same notice.
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override
    {
        changes.append(change);
        update(registry, hint);
    }
    QList<int> hints;
    QList<PlanChange> changes;
};

} // namespace

// Each row: steps "+id" (added), "~id" (changed), "-id" (removed) in order, then the three sets
// they leave.
void NotifyTest::changeIds_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("removed");

    QTest::newRow("each kind of step") << "+1 ~2 -3"
                                       << "1"
                                       << "2"
                                       << "3";
    QTest::newRow("made then changed stays made") << "+1 ~1"
                                                  << "1"
                                                  << ""
                                                  << "";
    // The id existed neither before nor after these steps, so a receiver has nothing to learn
    // about it.
    QTest::newRow("made then removed is nothing") << "+1 ~1 -1"
                                                  << ""
                                                  << ""
                                                  << "";
    // A changed id was there before, so its removal must be reported; compare the row above, where
    // the id was new.
    QTest::newRow("changed then removed is removed") << "~1 -1"
                                                     << ""
                                                     << ""
                                                     << "1";
    // The id is there both before and after, so the net effect is a change, not an addition.
    QTest::newRow("removed then made again is changed") << "-1 +1"
                                                        << ""
                                                        << "1"
                                                        << "";
    QTest::newRow("removed then changed stays removed") << "-1 ~1"
                                                        << ""
                                                        << ""
                                                        << "1";
    QTest::newRow("repeats count once") << "~4 ~4 +5 +5"
                                        << "5"
                                        << "4"
                                        << "";
    // Being new outranks having changed: the id moves from the changed set to the added one
    // instead of standing in both.
    QTest::newRow("changed then found to be new is made") << "~1 +1"
                                                          << "1"
                                                          << ""
                                                          << "";
}

void NotifyTest::changeIds()
{
    QFETCH(QString, steps);
    QFETCH(QString, added);
    QFETCH(QString, changed);
    QFETCH(QString, removed);

    // Step by step, and as two halves merged: the same account either way.
    PlanChange whole, first, second;
    const QStringList list = steps.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Drops the sign in front, so "-3" yields the id 3 and not a negative number.
        const int id = list[i].mid(1).toInt();
        // Each step goes to the whole account and to one of the halves. The division rounds down:
        // of the three steps "+1 ~1 -1", the first goes to one half and the other two to the
        // second.
        for (PlanChange *change : {&whole, i < list.size() / 2 ? &first : &second}) {
            if (list[i].startsWith(u'+'))
                change->tasks.Add(id);
            else if (list[i].startsWith(u'~'))
                change->tasks.Change(id);
            else
                change->tasks.Remove(id);
        }
    }
    // The later half is merged into the earlier one, as order counts. For "+1 ~1 -1" the halves
    // hold 1 as added and 1 as removed, and merging them has to leave nothing.
    first.Merge(second);
    for (const PlanChange *change : {&whole, &first}) {
        QCOMPARE(Sorted(change->tasks.added), added);
        QCOMPARE(Sorted(change->tasks.changed), changed);
        QCOMPARE(Sorted(change->tasks.removed), removed);
        // The steps touch tasks only, so the entries must stay empty; task and entry ids are
        // separate accounts.
        QVERIFY(change->entries.IsEmpty());
        QCOMPARE(change->IsEmpty(), added.isEmpty() && changed.isEmpty() && removed.isEmpty());
    }
}

void NotifyTest::noticeCarriesItsChange()
{
    ChangeObserver told;
    QStringList log;
    // An observer that reads the hint alone still hears every notice.
    RecordingObserver hintOnly(QStringLiteral("hint"), &log);
    ObserverRegistry registry;
    registry.Attach(&told);
    registry.Attach(&hintOnly);
    int listened = 0;
    // Counts notices, not deliveries: two notices to two observers must give 2, not 4.
    registry.SetNoticeListener([&] { ++listened; });

    PlanChange change;
    change.tasks.Change(7);
    change.entries.Add(40);
    registry.Notify(nullptr, Hint::DataChanged, change);
    // Without an account of the change, anything may have changed.
    registry.Notify(nullptr, Hint::Refresh);

    QCOMPARE(told.hints, (QList<int>{Hint::DataChanged, Hint::Refresh}));
    QVERIFY(!told.changes[0].wholePlan);
    QCOMPARE(told.changes[0].tasks.changed, QSet<int>{7});
    QCOMPARE(told.changes[0].entries.added, QSet<int>{40});
    // A notice sent without a change still reaches the overload that takes one, with wholePlan set
    // so that the receiver does not take empty id sets for "nothing changed".
    QVERIFY(told.changes[1].wholePlan);
    QCOMPARE(log, (QStringList{"hint:0", "hint:-1"}));
    QCOMPARE(listened, 2);
}

void NotifyTest::throwingObserverDoesNotStopTheOthers()
{
    QStringList log;
    RecordingObserver first(QStringLiteral("first"), &log), last(QStringLiteral("last"), &log);
    // The observer writes its log entry before it calls this, which is why "first:0" is still
    // expected below.
    first.onUpdate = [](ObserverRegistry *, int) { throw std::runtime_error("broken view"); };
    ObserverRegistry registry;
    registry.Attach(&first);
    registry.Attach(&last);
    // The exception must end inside Notify: if it got out, the second observer would be missed and
    // the test function left early.
    registry.Notify(nullptr, Hint::DataChanged);
    QCOMPARE(log, (QStringList{"first:0", "last:0"}));
}

void NotifyTest::emptyRegistryAndNullAttach()
{
    ObserverRegistry registry;
    registry.Notify(nullptr, Hint::PlanLoaded); // nothing attached: nothing happens
    registry.Attach(nullptr);
    // A null observer is ignored on attaching rather than stored, so delivery never meets one.
    QCOMPARE(registry.Count(), 0);

    QStringList log;
    RecordingObserver a(QStringLiteral("a"), &log);
    registry.Attach(&a);
    registry.Clear();
    registry.Notify(nullptr, 42);
    QVERIFY(log.isEmpty());
    // Attaching after Clear() is allowed; an emptied registry stays usable. Something has to be
    // attached again for the count after Destroy() to mean anything.
    registry.Attach(&a);
    registry.Destroy();
    QCOMPARE(registry.Count(), 0);
}

void NotifyTest::activeViewForgetsDestroyedWidget()
{
    ObserverRegistry registry;
    QVERIFY(!registry.GetActiveView());
    auto *view = new QWidget;
    registry.SetActiveView(view);
    QCOMPARE(registry.GetActiveView(), view);
    // The registry is not told of the deletion by the test. It has to notice by itself and answer
    // null instead of a dangling pointer.
    delete view;
    QVERIFY(!registry.GetActiveView());
}

void NotifyTest::destroyedObserversLeaveTheirLists()
{
    QStringList log;
    ObserverRegistry registry;
    // Held by pointer so that the list can be destroyed in the middle of the test, while an
    // observer in it is still alive.
    auto views = std::make_unique<ObserverList>();
    RecordingObserver kept(QStringLiteral("kept"), &log);
    {
        // Attached twice and listed in a second list: every occurrence goes with it.
        RecordingObserver gone(QStringLiteral("gone"), &log);
        registry.Attach(&gone);
        registry.Attach(&kept);
        registry.Attach(&gone);
        views->Append(&gone);
        views->Append(&kept);
        // Two observers but three attachments: the count goes by attachments.
        QCOMPARE(registry.Count(), 3);
    }
    // The end of the block destroyed one observer and took both of its attachments along, leaving
    // 3 - 2 = 1 here and 2 - 1 = 1 in the other list.
    QCOMPARE(registry.Count(), 1);
    QCOMPARE(views->Count(), 1);
    registry.Notify(nullptr, 7);
    QCOMPARE(log, QStringList{QStringLiteral("kept:7")});

    // A list that goes first leaves nothing behind in its observers.
    views.reset();
    registry.Clear();
    QCOMPARE(registry.Count(), 0);

    // An observer destroyed by another one's update is not called afterwards.
    log.clear();
    // On the heap, because the other observer deletes it. That callback deletes each time it runs,
    // so only one notice may be sent after this.
    auto *victim = new RecordingObserver(QStringLiteral("victim"), &log);
    RecordingObserver killer(QStringLiteral("killer"), &log);
    killer.onUpdate = [&](ObserverRegistry *, int) { delete victim; };
    // The order is essential: the deletion must happen while the victim is still ahead in the
    // running delivery.
    registry.Attach(&killer);
    registry.Attach(victim);
    registry.Notify(nullptr, 1);
    QCOMPARE(log, QStringList{QStringLiteral("killer:1")});
}

void NotifyTest::boolSwitchSetsAndClears()
{
    // Starts from neither 0 nor 1, so that both setting and clearing are visible, and clearing can
    // be told from restoring 7.
    int rebuilding = 7;
    {
        BoolSwitch guard(rebuilding);
        QCOMPARE(rebuilding, 1);
    }
    // Cleared, not restored to the earlier value.
    QCOMPARE(rebuilding, 0);
}

void NotifyTest::zones_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("zone");

    const QRect r(0, 0, 200, 100);
    QTest::newRow("left edge") << r << QPoint(0, 50) << int(NavigationHelper::LeftZone);
    // The strips are 14 pixels deep, so x 0 to 13 belongs to the left one and 14 is already
    // outside.
    QTest::newRow("last pixel of left strip") << r << QPoint(13, 50) << int(NavigationHelper::LeftZone);
    QTest::newRow("first pixel past left strip") << r << QPoint(14, 50) << int(NavigationHelper::NoZone);
    // The right edge counts as left plus width, 200 here, not as QRect::right(), which is 199. The
    // strip therefore starts at 200 - 14 = 186.
    QTest::newRow("right strip starts at right-14") << r << QPoint(186, 50) << int(NavigationHelper::RightZone);
    QTest::newRow("just before right strip") << r << QPoint(185, 50) << int(NavigationHelper::NoZone);
    QTest::newRow("right edge is outside") << r << QPoint(200, 50) << int(NavigationHelper::NoZone);
    QTest::newRow("top strip") << r << QPoint(100, 13) << int(NavigationHelper::TopZone);
    // The same reckoning downwards: 100 - 14 = 86 is the first row of the bottom strip.
    QTest::newRow("bottom strip") << r << QPoint(100, 86) << int(NavigationHelper::BottomZone);
    // The point lies in the left and the top strip at once; the side strips take precedence over
    // top and bottom.
    QTest::newRow("top-left corner is left") << r << QPoint(2, 2) << int(NavigationHelper::LeftZone);
    QTest::newRow("bottom-right corner is right") << r << QPoint(198, 98) << int(NavigationHelper::RightZone);
    QTest::newRow("middle") << r << QPoint(100, 50) << int(NavigationHelper::NoZone);
    // Distances are measured from the rectangle, not from the origin: 55 - 50 = 5 is within the 14
    // pixels.
    QTest::newRow("offset rectangle") << QRect(50, 20, 100, 100) << QPoint(55, 70) << int(NavigationHelper::LeftZone);
    // Being less than 14 pixels past the left edge is not enough, as x 10 is also less than that;
    // a point outside the rectangle has no zone.
    QTest::newRow("left of an offset rectangle")
        << QRect(50, 20, 100, 100) << QPoint(10, 70) << int(NavigationHelper::NoZone);
}

void NotifyTest::zones()
{
    QFETCH(QRect, client);
    QFETCH(QPoint, point);
    QFETCH(int, zone);
    QCOMPARE(NavigationHelper::ZoneOf(client, point), zone);
}

void NotifyTest::trackCallsZoneHooksOnlyOnMovement()
{
    HoverList list;
    const QRect client(0, 0, 200, 100);

    // Track() answers whether the point is in a zone, and the first point in one calls
    // ZoneEntered(), which starts the timer.
    QVERIFY(list.Track(client, QPoint(5, 50)));
    QCOMPARE(list.calls, QStringList{"entered"});
    QCOMPARE(list.HoverZone(), int(NavigationHelper::LeftZone));
    QVERIFY(list.IsHoverTimerRunning());

    // Holding still: nothing happens, the answer stays.
    QVERIFY(list.Track(client, QPoint(5, 50)));
    QCOMPARE(list.calls.size(), 1);

    // A new position in the same zone restarts the timer.
    QVERIFY(list.Track(client, QPoint(6, 50)));
    // The zone is the same, yet the hook runs again because the point moved from x 5 to 6; the
    // hook in turn starts the timer anew.
    QCOMPARE(list.calls, (QStringList{"entered", "entered"}));

    // Into the middle: zone left, timer gone.
    QVERIFY(!list.Track(client, QPoint(100, 50)));
    QCOMPARE(list.calls.last(), QStringLiteral("left"));
    QCOMPARE(list.HoverZone(), int(NavigationHelper::NoZone));
    QVERIFY(!list.IsHoverTimerRunning());
}

void NotifyTest::restingInAZoneTicksEveryInterval()
{
    HoverList list;
    // The list is never shown, as a timer needs only a running event loop, which the retrying
    // check below provides. Each tick leads through TimerTick() and ZoneEntered() to the next
    // start of the timer.
    list.Track(QRect(0, 0, 200, 100), QPoint(3, 40));
    // Resting gives tick after tick; the timer keeps running between them.
    QTRY_VERIFY_WITH_TIMEOUT(list.ticks >= 2, NavigationHelper::HoverInterval * 10);
    QVERIFY(list.IsHoverTimerRunning());
    QCOMPARE(list.TimerZone(), int(NavigationHelper::LeftZone));
}

ZENTORA_TEST_MAIN(NotifyTest)
#include "notify_test.moc"
