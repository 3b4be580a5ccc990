// Whole-task and whole-category commands: split, rebase, deadline arrangement, copy and paste.

#include "../support/test_main.h"
#include "tasks_fixture.h"

using namespace TasksFixture;

// Runs DataManager commands on small XML plans and checks what they leave in the store. A test
// loads a plan with Load, issues its commands, then reads the outcome back through getters,
// SelectNodes or the serialized XML. Slots ending in _data supply the rows for the test of the
// same name, and Qt Test runs them first, so QFETCH names and types must match the addColumn
// calls. Every test builds its own DataManager, so no plan passes from one to another.
class TaskOperationsTest : public TasksTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Task 14 lies directly under the root, which counts as category 0. Task 11 lies in category
    // 2, so its new category has to go there and not to the top level.
    void splitTask_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("parentOfNew");
        QTest::newRow("under root") << 14 << 0;
        QTest::newRow("in a category") << 11 << 2;
    }
    // Splitting puts a new category where the task stood and moves the task into it. The task is
    // read before the split, so the category's name and deadline are compared with the values it
    // had then.
    void splitTask()
    {
        QFETCH(int, task);
        QFETCH(int, parentOfNew);
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        Task before;
        dm.GetTask(task, before);
        const int id = dm.SplitTask(task);
        QCOMPARE(id, 4);
        Category c;
        dm.GetCategory(id, c);
        QCOMPARE(c.name(), before.name());
        QCOMPARE(c.status(), 0);
        QCOMPARE(c.GetDeadline(), before.GetDeadline());
        QCOMPARE(dm.GetParentCategoryId(id), parentOfNew);
        QCOMPARE(dm.GetTaskCategoryId(task), id);
    }

    // The first call takes a task ID, the second a category ID. Both set the original estimate of
    // what they cover to the current estimate.
    void rebase()
    {
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        dm.RebaseEstimate(14);
        Task t;
        dm.GetTask(14, t);
        QCOMPARE(t.originalEstimate(), 1.0);
        dm.RebaseEstimates(2);
        dm.GetTask(11, t);
        QCOMPARE(t.originalEstimate(), 1.5);
        dm.GetTask(12, t); // completed ones too
        QCOMPARE(t.originalEstimate(), 3.2);
        // Task 10 is covered by neither call and must still lack a baseline. That lack must not
        // show up in the XML as a negative number either.
        dm.GetTask(10, t);
        QVERIFY(!t.hasBaseline());
        QVERIFY(!dm.GetXml().contains(QStringLiteral("ORIGINALESTIMATION=\"-1")));
    }

    // An expected date comes from the running total of remaining hours, divided by the hours per
    // day and rounded up to working days, with the start as day one. For "monday", 4 / 2.5 = 1.6
    // gives day two, 5 / 2.5 = 2 is still day two, and 5.5 / 2.5 = 2.2 gives day three.
    void arrangeDeadlines_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("hoursPerDay");
        QTest::addColumn<QList<double>>("remaining"); // estimates of open tasks in task order; <0: completed
        QTest::addColumn<QStringList>("holidays");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("monday") << "2024-05-06" << 2.5 << QList<double>{4, 1, 0.5} << QStringList{}
                                << QStringList{"2024-05-07", "2024-05-07", "2024-05-08"};
        QTest::newRow("tuesday off") << "2024-05-06" << 2.5 << QList<double>{4, 1, 0.5} << QStringList{"2024-05-07"}
                                     << QStringList{"2024-05-08", "2024-05-08", "2024-05-09"};
        QTest::newRow("friday 6+6") << "2024-05-10" << 8.0 << QList<double>{6, 6} << QStringList{}
                                    << QStringList{"2024-05-10", "2024-05-13"};
        // A day filled exactly is not exceeded: 8 / 8 = 1 keeps the first task on Friday, and 16 /
        // 8 = 2 puts the second on Monday.
        QTest::newRow("friday 8+8") << "2024-05-10" << 8.0 << QList<double>{8, 8} << QStringList{}
                                    << QStringList{"2024-05-10", "2024-05-13"};
        // A holiday entry flips its day, so on a Saturday it makes a working day and the second
        // task ends there instead of on Monday the 13th.
        QTest::newRow("working saturday") << "2024-05-10" << 8.0 << QList<double>{6, 6} << QStringList{"2024-05-11"}
                                          << QStringList{"2024-05-10", "2024-05-11"};
        // No remaining hours means zero working days, which lands on the day before the start. The
        // next task still has the whole first day to itself.
        QTest::newRow("nothing left first")
            << "2024-05-08" << 8.0 << QList<double>{0, 4} << QStringList{} << QStringList{"2024-05-07", "2024-05-08"};
        QTest::newRow("completed keep theirs") << "2024-05-06" << 4.0 << QList<double>{4, -1, 4} << QStringList{}
                                               << QStringList{"2024-05-06", "2024-04-01", "2024-05-07"};
        QTest::newRow("start on saturday")
            << "2024-05-11" << 8.0 << QList<double>{4} << QStringList{} << QStringList{"2024-05-13"};
        // Twelve working days from Monday the 6th: five up to the 10th, five up to the 17th, then
        // the 20th and 21st.
        QTest::newRow("long run over weekends")
            << "2024-05-06" << 1.0 << QList<double>{12} << QStringList{} << QStringList{"2024-05-21"};
    }
    // No entries are written into the plan, so the remaining hours equal the estimates. The
    // results are collected by ID, which matches the order of the row's lists.
    void arrangeDeadlines()
    {
        QFETCH(QString, start);
        QFETCH(double, hoursPerDay);
        QFETCH(QList<double>, remaining);
        QFETCH(QStringList, holidays);
        QFETCH(QStringList, expected);
        QString xml = QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"A\" STATUS=\"0\" DEADLINE=\"2024-05-20\">");
        // Equal deadlines and importance: the task order is the ID order; IDs are given in reverse
        // document order so that the sort matters.
        for (qsizetype i = remaining.size() - 1; i >= 0; --i) {
            // A negative value becomes a completed task with 5.0 estimated hours that must not
            // count. If they did, the last task of "completed keep theirs" would end after 13 / 4,
            // rounded up to 4 days, on 9 May instead of 7 May.
            const bool done = remaining[i] < 0;
            xml +=
                QStringLiteral("<TASK ID=\"%1\" NAME=\"t\" STATUS=\"%2\" DEADLINE=\"2024-04-01\" ESTIMATION=\"%3\"/>")
                    .arg(i + 1)
                    .arg(done ? 2 : 0)
                    .arg(done ? 5.0 : remaining[i], 0, 'f', 1);
        }
        xml += QStringLiteral("</CATEGORY><HOLIDAYS>");
        // HOLIDAY dates are written as whole day numbers, unlike the ISO dates in DEADLINE.
        for (const QString &h : holidays)
            xml += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(qint64(ParseDate(h).value()));
        xml += QStringLiteral("</HOLIDAYS></ROOT>");
        DataManager dm;
        Load(dm, xml);
        // The start carries a time of day (0.4 of a day), which must not shift the resulting
        // dates.
        dm.ArrangeDeadlines(1, 0, ParseDate(start).value() + 0.4, hoursPerDay);
        QStringList got;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            Task t;
            dm.GetTask(int(i + 1), t);
            got.append(Text(t.GetDeadline()));
        }
        QCOMPARE(got, expected);
    }

    // 13 May 2024 is a Monday, and 4 / 8 ends on that same day. Had the booked hours been ignored,
    // 10 / 8 would have run into the 14th. The task in the subcategory fails the filter and keeps
    // its date.
    void arrangeSkipsFilteredAndUsesHours()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT><CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20">
            <TASK ID="1" NAME="in progress" STATUS="1" DEADLINE="2024-05-01" ESTIMATION="10.0"/>
            <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20">
              <TASK ID="2" NAME="new" STATUS="0" IMPORTANCE="0" DEADLINE="2024-05-02" ESTIMATION="4.0"/>
            </CATEGORY></CATEGORY>
            <DAILY><DAY DATE="2024-05-07"><PLANENTRY ID="1" TASKID="1" STARTTIME="08:00" ENDTIME="14:00"/></DAY></DAILY></ROOT>)"));
        // Status filter 3 (in progress): task 1 alone, 10 - 6 spent = 4 hours on 8 per day.
        dm.ArrangeDeadlines(1, 3, D(2024, 5, 13), 8.0);
        Task t;
        dm.GetTask(1, t);
        QCOMPARE(Text(t.GetDeadline()), QStringLiteral("2024-05-13"));
        dm.GetTask(2, t);
        QCOMPARE(Text(t.GetDeadline()), QStringLiteral("2024-05-02"));
        QCOMPARE(ErrorCode([&] { dm.ArrangeDeadlines(1, 0, D(2024, 5, 13), 0.0); }), ZenCode::InvalidArg);
    }

    // The end moves by the days off between first and the new end, counting those the extension
    // itself brings in. From Friday the 10th to Saturday the 11th, one day off leads to Sunday the
    // 12th; that makes two, and so Monday the 13th.
    void extendOverDaysOff_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("holidays");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within the week") << "2024-05-06"
                                         << "2024-05-08" << QStringList{} << "2024-05-08";
        QTest::newRow("over a weekend") << "2024-05-10"
                                        << "2024-05-11" << QStringList{} << "2024-05-13";
        // An empty range holds no days off, so last comes back unchanged although it lies before
        // first.
        QTest::newRow("last before first") << "2024-05-10"
                                           << "2024-05-09" << QStringList{} << "2024-05-09";
        QTest::newRow("holiday flips a weekday") << "2024-05-06"
                                                 << "2024-05-07" << QStringList{"2024-05-07"} << "2024-05-08";
        // The three holidays enclose a weekend, so the 9th to the 13th are five days off in a row
        // and the end moves to the 14th.
        QTest::newRow("run of holidays") << "2024-05-09"
                                         << "2024-05-09" << QStringList{"2024-05-09", "2024-05-10", "2024-05-13"}
                                         << "2024-05-14";
        QTest::newRow("two weeks") << "2024-05-06"
                                   << "2024-05-15" << QStringList{} << "2024-05-17";
    }
    void extendOverDaysOff()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, holidays);
        QFETCH(QString, expected);
        QString xml = QStringLiteral("<ROOT><HOLIDAYS>");
        for (const QString &h : holidays)
            xml += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(qint64(ParseDate(h).value()));
        xml += QStringLiteral("</HOLIDAYS></ROOT>");
        DataManager dm;
        Load(dm, xml);
        QCOMPARE(Text(dm.ExtendOverDaysOff(ParseDate(first).value(), ParseDate(last).value())), expected);
    }

    // The days-off count works without visiting each day; it must agree with asking every day,
    // as the arrangement is described, over runs of holidays and weekends.
    void extendOverDaysOffMatchesDayByDay()
    {
        QRandomGenerator rng(20240508);
        const double base = D(2024, 5, 1);
        for (int round = 0; round < 40; ++round) {
            QString xml = QStringLiteral("<ROOT><HOLIDAYS>");
            const int holidays = int(rng.bounded(25));
            // A date can be drawn twice. The expected count asks IsDayOff, so it follows whatever
            // the store makes of the repeat.
            for (int i = 0; i < holidays; ++i)
                xml += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(qint64(base) + rng.bounded(60));
            xml += QStringLiteral("</HOLIDAYS></ROOT>");
            DataManager dm;
            Load(dm, xml);
            for (int k = 0; k < 25; ++k) {
                const double first = base + rng.bounded(40);
                // Gives a last between 3 days before first and 26 days after it, so empty ranges
                // come up too.
                const double last = first + rng.bounded(30) - 3;
                double c = 0, d = 0;
                // Here c is the extension tried and d the days off found with it. The loop stops
                // once they agree or after ten rounds, and the last count stands either way, so
                // ExtendOverDaysOff has to match even when the count has not settled.
                for (int i = 0; i < 10; ++i) {
                    d = 0;
                    for (double day = first; day <= last + c; day += 1)
                        d += dm.IsDayOff(day) ? 1 : 0;
                    if (d == c)
                        break;
                    c = d;
                }
                QCOMPARE(dm.ExtendOverDaysOff(first, last), last + d);
            }
        }
    }

    // The copy follows the order of the IDs asked for, 14 before 10. One unknown ID makes the
    // whole call fail.
    void copyTasks()
    {
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        const QString text = dm.CopyTasks({14, 10});
        QVERIFY(text.startsWith(QStringLiteral("<ROOT><TASK ID=\"14\"")));
        QVERIFY(text.indexOf(QStringLiteral("ID=\"10\"")) > text.indexOf(QStringLiteral("ID=\"14\"")));
        QVERIFY(text.endsWith(QStringLiteral("</ROOT>")));
        QCOMPARE(ErrorCode([&] { dm.CopyTasks({14, 99}); }), ZenCode::Pointer);
    }

    // The copied days must come in date order although the plan lists the 9th before the 7th.
    // Entry 3 is left out because its task lies outside the category.
    void copyCategoryGroupsEntriesByDay()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20"><TASK ID="5" NAME="t" STATUS="1" DEADLINE="2024-05-20"/></CATEGORY>
            <TASK ID="6" NAME="outside" STATUS="1" DEADLINE="2024-05-20"/>
            <DAILY>
              <DAY DATE="2024-05-09"><PLANENTRY ID="1" TASKID="5" STARTTIME="09:00" ENDTIME="10:00"/></DAY>
              <DAY DATE="2024-05-07"><PLANENTRY ID="2" TASKID="5" STARTTIME="09:00" ENDTIME="10:00"/>
                <PLANENTRY ID="3" TASKID="6" STARTTIME="10:00" ENDTIME="11:00"/>
                <PLANENTRY ID="4" TASKID="5" STARTTIME="11:00" ENDTIME="12:00"/></DAY>
            </DAILY></ROOT>)"));
        const QString text = dm.CopyCategory(1);
        QVERIFY(text.startsWith(QStringLiteral("<ROOT><CATEGORY ID=\"1\"")));
        const qsizetype daily =
            text.indexOf(QStringLiteral("</CATEGORY><DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY ID=\"2\""));
        QVERIFY(daily > 0);
        QVERIFY(text.indexOf(QStringLiteral("PLANENTRY ID=\"4\"")) > daily);
        QVERIFY(text.indexOf(QStringLiteral("</DAY><DAY DATE=\"2024-05-09\"><PLANENTRY ID=\"1\"")) > daily);
        QVERIFY(!text.contains(QStringLiteral("PLANENTRY ID=\"3\"")));
        QVERIFY(text.endsWith(QStringLiteral("</DAY></DAILY></ROOT>")));
    }

    // Without its entries the completed task starts over with status 0; with them it stays
    // completed and both entries are copied.
    void paste_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("entries");
        QTest::newRow("without entries") << false << 0 << 0;
        QTest::newRow("with entries") << true << 2 << 2;
    }
    void paste()
    {
        QFETCH(bool, withEntries);
        QFETCH(int, status);
        QFETCH(int, entries);
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20">
              <CATEGORY ID="2" NAME="B" STATUS="1" DEADLINE="2024-05-21">
                <TASK ID="5" NAME="done" STATUS="2" DEADLINE="2024-05-20" ESTIMATION="3.0" ORIGINALESTIMATION="2.0"/>
              </CATEGORY>
            </CATEGORY>
            <CATEGORY ID="3" NAME="target" STATUS="0" DEADLINE="2024-05-20"/>
            <DAILY>
              <DAY DATE="2024-05-07"><PLANENTRY ID="8" TASKID="5" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="1"><DESCRIPTION>note</DESCRIPTION></PLANENTRY></DAY>
              <DAY DATE="2024-05-09"><PLANENTRY ID="9" TASKID="5" STARTTIME="13:00" ENDTIME="14:30" FIXEDTIME="0"/></DAY>
            </DAILY></ROOT>)"));
        const QString text = dm.CopyCategory(2);
        dm.Paste(3, text, withEntries);
        QList<Category> pasted;
        dm.GetSubcategories(3, pasted);
        QCOMPARE(pasted.size(), 1);
        // New IDs go on from the largest of their kind: category 3 leads to 4, task 5 to 6 and
        // entry 9 to 10.
        QCOMPARE(pasted[0].id(), 4);
        QCOMPARE(pasted[0].name(), QStringLiteral("B"));
        QList<Task> tasks;
        dm.ListTasks(4, TaskFilter(), false, true, tasks);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].id(), 6);
        QCOMPARE(tasks[0].status(), status);
        QCOMPARE(tasks[0].originalEstimate(), 2.0);
        const XmlNodeList copies = dm.SelectNodes(nullptr, QStringLiteral("//PLANENTRY[@TASKID=\"6\"]"));
        QCOMPARE(copies.size(), entries);
        // The source keeps its own two entries, so pasting must copy them and not rebook them.
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//PLANENTRY[@TASKID=\"5\"]")).size(), 2);
        if (withEntries) {
            QCOMPARE(dm.GetAttributeText(copies[0], QStringLiteral("ID")), QStringLiteral("10"));
            QCOMPARE(dm.GetAttributeText(copies[0]->parent, QStringLiteral("DATE")), QStringLiteral("2024-05-07"));
            QCOMPARE(dm.GetAttributeText(copies[0], QStringLiteral("FIXEDTIME")), QStringLiteral("1"));
            QCOMPARE(dm.GetChildText(copies[0], QStringLiteral("DESCRIPTION")), QStringLiteral("note"));
            QCOMPARE(dm.GetAttributeText(copies[1], QStringLiteral("STARTTIME")), QStringLiteral("13:00"));
            QCOMPARE(dm.GetAttributeText(copies[1], QStringLiteral("ENDTIME")), QStringLiteral("14:30"));
        }
    }

    // IDs 40 and 3 become 41 and 42 in document order; the 3 is replaced although it is free. Both
    // statuses fall back to 0, as no entries come along.
    void pasteTasksGetNewIdsAndIgnoresOthers()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT><TASK ID="40" NAME="keep" STATUS="1" DEADLINE="2024-05-20"/></ROOT>)"));
        dm.Paste(
            0, QStringLiteral(R"(<ROOT><TASK ID="40" NAME="x" STATUS="1" DEADLINE="2024-05-20" EXTRA="1"/><MOOD ID="1"/>
            <TASK ID="3" NAME="y" STATUS="2" DEADLINE="2024-05-20"/></ROOT>)"),
            false);
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(), false, true, tasks);
        QCOMPARE(Ids(tasks), (QList<int>{40, 41, 42}));
        QCOMPARE(tasks[1].status(), 0);
        QCOMPARE(tasks[2].status(), 0);
        QVERIFY(!dm.GetXml().contains(QStringLiteral("EXTRA")));
        QVERIFY(!dm.GetXml().contains(QStringLiteral("MOOD")));
        QVERIFY(ErrorCode([&] { dm.Paste(0, QStringLiteral("<ROOT><TASK"), false); }) != 0);
    }
};

// With Q_OBJECT in a .cpp file, the moc output has to be included after the class, or its
// meta-object code is missing at link time.
ZENTORA_TEST_GUILESS_MAIN(TaskOperationsTest)
#include "task_operations_test.moc"
