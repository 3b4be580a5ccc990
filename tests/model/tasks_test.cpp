// The category tree, task records, the filters, the lists and the hours of tasks.

#include "../support/test_main.h"
#include "tasks_fixture.h"

using namespace TasksFixture;

// Runs the task side of DataManager against small plans written as XML: ordering, filtering, the
// category tree, moves, deletions and the hours taken from plan entries. Qt Test runs each
// function once per row of the _data function with the same name, and the rows hand over their
// values by column name. Most cases load a plan into a fresh DataManager, run one operation and
// read ids, statuses or numbers back, so no plan carries over between cases. Dates are doubles
// counting days, with the time as a fraction. The clock is shared input, so a case needing another
// moment pins it before it lists tasks or reads hours.
class TasksTest : public TasksTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // The lists of a row run in parallel: position i in deadlines, importances and ids describes
    // one task, so the three must have the same length.
    void taskOrder_data()
    {
        QTest::addColumn<QList<int>>("deadlines"); // day offsets from 2024-05-01, -1 unset
        QTest::addColumn<QList<int>>("importances");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("expected");
        // Importance and id both rise from task 1 to task 3, so either of them alone would give 1,
        // 2, 3. Only the deadlines, offsets 3, 1 and 2, produce 2, 3, 1.
        QTest::newRow("deadline first") << QList<int>{3, 1, 2} << QList<int>{0, 1, 2} << QList<int>{1, 2, 3}
                                        << QList<int>{2, 3, 1};
        // With equal deadlines the smaller importance number comes first: 0 belongs to task 2, 1
        // to task 3 and 2 to task 1.
        QTest::newRow("then importance") << QList<int>{1, 1, 1} << QList<int>{2, 0, 1} << QList<int>{1, 2, 3}
                                         << QList<int>{2, 3, 1};
        QTest::newRow("then id") << QList<int>{1, 1, 1} << QList<int>{1, 1, 1} << QList<int>{9, 4, 6}
                                 << QList<int>{4, 6, 9};
        // Unset deadlines count as today (2024-05-08, offset 7).
        QTest::newRow("unset is today") << QList<int>{-1, 8, 6} << QList<int>{1, 1, 1} << QList<int>{1, 2, 3}
                                        << QList<int>{3, 1, 2};
    }
    void taskOrder()
    {
        QFETCH(QList<int>, deadlines);
        QFETCH(QList<int>, importances);
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, expected);
        QList<Task> tasks;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            Task t;
            t.setId(ids[i]);
            // A negative offset becomes 0.0, the value of an unset deadline; any other offset is
            // added to the first of May, so 3 gives 2024-05-04.
            t.setDate(deadlines[i] < 0 ? 0.0 : D(2024, 5, 1) + deadlines[i]);
            t.setImportance(importances[i]);
            tasks.append(t);
        }
        // A stable sort keeps ties in input order. If the comparison stopped breaking ties by id,
        // the row "then id" would therefore come back as 9, 4, 6 and fail.
        std::stable_sort(tasks.begin(), tasks.end(), TaskOrderLess);
        QCOMPARE(Ids(tasks), expected);
    }

    void statusFilter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<bool>>("passes"); // for status 0, 1, 2
        QTest::newRow("all") << 0 << QList<bool>{true, true, true};
        // Future means not yet completed, so it covers both status 0 and status 1.
        QTest::newRow("future") << 1 << QList<bool>{true, true, false};
        QTest::newRow("new") << 2 << QList<bool>{true, false, false};
        QTest::newRow("in progress") << 3 << QList<bool>{false, true, false};
        QTest::newRow("completed") << 4 << QList<bool>{false, false, true};
        // A filter number outside 0 to 4 lets nothing pass; it does not fall back to showing all
        // tasks.
        QTest::newRow("unknown") << 5 << QList<bool>{false, false, false};
        QTest::newRow("negative") << -1 << QList<bool>{false, false, false};
    }
    void statusFilter()
    {
        QFETCH(int, filter);
        QFETCH(QList<bool>, passes);
        for (int status = 0; status < 3; ++status)
            QCOMPARE(TaskFilter::StatusPasses(filter, status), passes[status]);
    }

    void deadlineFilter_data()
    {
        // Today is Sunday 2024-05-12; with a Monday start the week began on 2024-05-06.
        QTest::addColumn<int>("filter");
        // The dates sit on both sides of each edge: the day before the week, its first day,
        // yesterday, today, tomorrow, the last day of the seven-day window and the first day after
        // it.
        QTest::addColumn<QList<bool>>("passes"); // for 05-05, 05-06, 05-11, 05-12, 05-13, 05-18, 05-19
        QTest::newRow("all dates") << 0 << QList<bool>{true, true, true, true, true, true, true};
        QTest::newRow("today only") << 1 << QList<bool>{false, false, false, true, false, false, false};
        // The week runs from 05-06 up to and including 05-12, so Monday 05-13 already belongs to
        // the next one.
        QTest::newRow("this week") << 2 << QList<bool>{false, true, true, true, false, false, false};
        // Today counts as the first of the seven days, which makes 05-18 the last one in and 05-19
        // the first one out.
        QTest::newRow("next 7 days") << 3 << QList<bool>{false, false, false, true, true, true, false};
        // A deadline of today is not overdue yet; only earlier days are.
        QTest::newRow("overdue") << 4 << QList<bool>{true, true, true, false, false, false, false};
        QTest::newRow("today and overdue") << 5 << QList<bool>{true, true, true, true, false, false, false};
        QTest::newRow("unknown") << 6 << QList<bool>{false, false, false, false, false, false, false};
    }
    void deadlineFilter()
    {
        QFETCH(int, filter);
        QFETCH(QList<bool>, passes);
        const double today = D(2024, 5, 12);
        const QList<int> days{5, 6, 11, 12, 13, 18, 19};
        for (qsizetype i = 0; i < days.size(); ++i)
            QCOMPARE(TaskFilter::DeadlinePasses(filter, D(2024, 5, days[i]), today, D(2024, 5, 6)), passes[i]);
    }

    // ListTasks is given neither today nor the start of the week, so it has to find both itself
    // before it applies the filter.
    void filterUsesWeekStartAndUnsetDeadline()
    {
        // On a Sunday the first day of the week matters most. With a Monday start the week reaches
        // back to 05-06 and takes in task 1; with a Sunday start it would begin on 05-12 and lose
        // it.
        Clock::pin(QDateTime(QDate(2024, 5, 12), QTime(10, 0)));
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <TASK ID="1" NAME="mon" DEADLINE="2024-05-06"/>
            <TASK ID="2" NAME="sun before" DEADLINE="2024-05-05"/>
            <TASK ID="3" NAME="unset" DEADLINE=""/>
            <TASK ID="4" NAME="next mon" DEADLINE="2024-05-13"/></ROOT>)"));
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(0, TaskFilter::ThisWeek), false, true, tasks);
        // Task 3 passes because its empty deadline counts as the pinned today, and task 2 misses
        // the week by one day.
        QCOMPARE(Ids(tasks), (QList<int>{1, 3}));
        dm.ListTasks(0, TaskFilter(0, TaskFilter::TodayOnly), false, true, tasks);
        QCOMPARE(Ids(tasks), (QList<int>{3}));
    }

    // The walks over large plans read attributes without building strings; they must give exactly
    // what the general readers give, for every text.
    void fastReadersAgree_data()
    {
        QTest::addColumn<QString>("text");
        // The texts mix plain numbers, signs, blanks, fractions, trailing letters, dates and
        // times. Some have the right shape but no valid meaning, such as 2024-02-30, and some lack
        // padding, such as 2024-5-8. The empty text gets a row name of its own.
        for (const char *t :
             {"0",          "12",       "-3",         "007",     " 5",    "+4",    "2.5",        "10.0",
              "2.",         ".5",       "1e2",        "3.25abc", "",      "abc",   "2024-05-08", "2024-02-30",
              "0099-01-01", "2024-5-8", "1899-12-30", "9:30",    "09:30", "24:00", "23:59",      "9pm"})
            QTest::newRow(t[0] ? t : "empty") << QString::fromLatin1(t);
    }
    void fastReadersAgree()
    {
        QFETCH(QString, text);
        DataManager dm;
        // Escaping keeps the attribute well formed, should a row with a quote or an ampersand be
        // added.
        dm.LoadXml(QStringLiteral("<ROOT><X V=\"%1\"/></ROOT>").arg(text.toHtmlEscaped()));
        const XmlNode x = XmlDoc::ChildElements(dm.GetFirstNode(), QStringLiteral("X")).first();
        // The hour, date and time readers are called outside the try blocks, so no text in the
        // table is expected to make them throw.
        QCOMPARE(PlanScan::ReadHours(dm, x, "V"), XmlValues::ReadHours(dm, x, QStringLiteral("V")));
        QCOMPARE(PlanScan::ReadDate(dm, x, "V"), XmlValues::ReadDate(dm, x, QStringLiteral("V")));
        QCOMPARE(PlanScan::ReadTime(x, "V"), XmlValues::ReadTime(dm, x, QStringLiteral("V")));
        // Both codes and both values start at 0. If both readers throw, the values stay equal and
        // the codes decide; if only one throws, its code differs from the 0 of the other.
        uint32_t fastError = 0, slowError = 0;
        int fast = 0, slow = 0;
        try {
            fast = PlanScan::ReadInteger(dm, x, "V", 7);
        } catch (const ZenError &e) {
            fastError = e.code();
        }
        try {
            slow = XmlValues::ReadInteger(dm, x, QStringLiteral("V"), 7);
        } catch (const ZenError &e) {
            slowError = e.code();
        }
        QCOMPARE(fastError, slowError);
        QCOMPARE(fast, slow);
        // An absent attribute gives the caller's default, here 7, and raises no error.
        QCOMPARE(PlanScan::ReadInteger(dm, x, "MISSING", 7), 7);
    }

    void readsDefaultsAndPaths()
    {
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        Task t;
        dm.GetTask(14, t);
        QCOMPARE(t.importance(), int(Task::Normal));
        QCOMPARE(t.status(), int(Task::New));
        QCOMPARE(t.originalEstimate(), -1.0);
        QVERIFY(!t.hasBaseline());
        QCOMPARE(t.categoryPath(), QString());
        dm.GetTask(12, t);
        // The path of a task includes its own category and is joined with slashes. GetAncestorPath
        // below leaves out the category it is asked about and joins with backslashes, so category
        // 3 gives only A and B.
        QCOMPARE(t.categoryPath(), QStringLiteral("A/B/C"));
        QCOMPARE(t.categoryId(), 3);
        QCOMPARE(t.estimate(), 3.2);
        QCOMPARE(dm.GetAncestorPath(3), QStringLiteral("A\\B"));
        QCOMPARE(dm.GetAncestorPath(1), QString());
        QCOMPARE(dm.GetParentCategoryId(3), 2);
        QCOMPARE(dm.GetParentCategoryId(1), 0);
        // The root is its own parent, so code climbing the tree has to stop at 0 and not wait for
        // some other end value.
        QCOMPARE(dm.GetParentCategoryId(0), 0);
        QCOMPARE(dm.GetTaskCategoryId(12), 3);
        QCOMPARE(dm.GetTaskCategoryId(14), 0);
        // An unknown task gives 0, the same answer as a task directly under the root, so the
        // result cannot tell the two apart.
        QCOMPARE(dm.GetTaskCategoryId(999), 0);
        QList<Category> subs;
        dm.GetSubcategories(1, subs);
        // Only direct children are returned: B is listed, while C below it is not.
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs[0].name(), QStringLiteral("B"));
        Category root;
        // Id 0 is a valid argument here and yields the root with an empty name.
        dm.GetCategory(0, root);
        QCOMPARE(root.id(), 0);
        QCOMPARE(root.name(), QString());
    }

    void missingElements_data()
    {
        // This number is an index into the ops array of the test function, so rows and array
        // entries have to be kept in the same order.
        QTest::addColumn<int>("which");
        QTest::addColumn<uint>("code");
        QTest::newRow("GetTask") << 0 << uint(ZenCode::Pointer);
        QTest::newRow("UpdateTask") << 1 << uint(ZenCode::Pointer);
        QTest::newRow("GetCategory") << 2 << uint(ZenCode::Pointer);
        QTest::newRow("RebaseEstimate") << 3 << uint(ZenCode::Pointer);
        QTest::newRow("DeleteCategory") << 4 << uint(ZenCode::Pointer);
        QTest::newRow("DeleteTask") << 5 << uint(ZenCode::Pointer);
        // A code of 0 stands for an operation that throws nothing.
        QTest::newRow("UpdateCategory does nothing") << 6 << uint(0);
        QTest::newRow("root cannot be deleted") << 7 << uint(ZenCode::InvalidArg);
    }
    void missingElements()
    {
        QFETCH(int, which);
        QFETCH(uint, code);
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        // The snapshot is taken after loading, so only changes made by the operation itself can
        // show up in the comparison.
        const QString before = dm.GetXml();
        Task t;
        t.setId(99);
        Category c;
        c.setId(99);
        // The lambdas capture by reference and only the one selected by the row is called, so the
        // others have no effect on the plan.
        const std::function<void()> ops[] = {
            [&] { dm.GetTask(99, t); },     [&] { dm.UpdateTask(t); },      [&] { dm.GetCategory(99, c); },
            [&] { dm.RebaseEstimate(99); }, [&] { dm.DeleteCategory(99); }, [&] { dm.DeleteTask(99); },
            [&] { dm.UpdateCategory(c); },  [&] { dm.DeleteCategory(0); },
        };
        QCOMPARE(ErrorCode(ops[which]), uint32_t(code));
        // UpdateCategory is the one operation here expected to return quietly, so the unchanged
        // plan is the only evidence that it did nothing.
        if (which == 6)
            QCOMPARE(dm.GetXml(), before);
    }

    // An ID that is not a number is not skipped. Loading accepts the text, and the error comes
    // only when ListTasks converts it, ending the whole listing.
    void conversionErrorAborts()
    {
        DataManager dm;
        dm.LoadXml(QStringLiteral(R"(<ROOT><TASK ID="x1" NAME="bad"/></ROOT>)"));
        QList<Task> tasks;
        QCOMPARE(ErrorCode([&] { dm.ListTasks(0, TaskFilter(), true, true, tasks); }), ZenCode::TypeMismatch);
    }

    // The task goes into category 2, which lies in category 1. In "001" both of these have been
    // reopened, while the unrelated category 3 stays completed; a completed task leaves all three
    // as they were, "111".
    void writingOpenTaskReopensCategories_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expectedStatuses"); // of categories 1, 2, 3
        QTest::newRow("open task") << 0 << QStringLiteral("001");
        QTest::newRow("in progress") << 1 << QStringLiteral("001");
        QTest::newRow("completed task") << 2 << QStringLiteral("111");
    }
    void writingOpenTaskReopensCategories()
    {
        QFETCH(int, status);
        QFETCH(QString, expectedStatuses);
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="1" DEADLINE="2024-05-20">
              <CATEGORY ID="2" NAME="B" STATUS="1" DEADLINE="2024-05-20"/>
            </CATEGORY>
            <CATEGORY ID="3" NAME="other" STATUS="1" DEADLINE="2024-05-20"/></ROOT>)"));
        Task t(QStringLiteral("new"), QString(), 0.0, 1.0, Task::Normal, status);
        // AddTask leaves the id of the new task in t, and the GetTask call further down depends on
        // that.
        dm.AddTask(2, t);
        QString got;
        for (int id : {1, 2, 3}) {
            Category c;
            dm.GetCategory(id, c);
            got += QString::number(c.status());
        }
        QCOMPARE(got, expectedStatuses);
        Task back;
        dm.GetTask(t.id(), back);
        QCOMPARE(back.GetDeadline(), D(2024, 5, 8)); // an unset deadline is written as today
        QVERIFY(back.hasDeadline());
    }

    void reopenCategoriesReportsChange()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT><CATEGORY ID="1" NAME="A" STATUS="1" DEADLINE="2024-05-20">
            <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20"/></CATEGORY></ROOT>)"));
        // Category 2 is already open and only its parent is completed. The climb must therefore go
        // on past an open category to report a change; the second call then finds nothing left to
        // reopen, and the root has no status to change.
        QVERIFY(dm.ReopenCategories(2));
        QVERIFY(!dm.ReopenCategories(2));
        QVERIFY(!dm.ReopenCategories(0));
    }

    void moveCategory_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("parentAfter");
        QTest::addColumn<QList<int>>("rootChildren"); // CATEGORY children of ROOT, in order
        // A moved category is appended behind the existing children, so 2 ends up after 4.
        QTest::newRow("to root") << 2 << 0 << true << 0 << QList<int>{1, 4, 2};
        QTest::newRow("to sibling") << 4 << 1 << true << 1 << QList<int>{1};
        // Both rows that would put category 1 inside its own subtree expect a refusal with the
        // root still as its parent, but with 1 now listed behind 4. The row with the missing
        // parent expects the original order 1, 4.
        QTest::newRow("into itself") << 1 << 1 << false << 0 << QList<int>{4, 1};
        QTest::newRow("into own child") << 1 << 3 << false << 0 << QList<int>{4, 1};
        QTest::newRow("to missing parent") << 4 << 77 << false << 0 << QList<int>{1, 4};
    }
    void moveCategory()
    {
        QFETCH(int, id);
        QFETCH(int, to);
        QFETCH(bool, moved);
        QFETCH(int, parentAfter);
        QFETCH(QList<int>, rootChildren);
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20">
              <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20">
                <CATEGORY ID="3" NAME="C" STATUS="0" DEADLINE="2024-05-20"/>
              </CATEGORY>
            </CATEGORY>
            <CATEGORY ID="4" NAME="D" STATUS="0" DEADLINE="2024-05-20"/></ROOT>)"));
        QCOMPARE(dm.MoveCategory(id, to), moved);
        QCOMPARE(dm.GetParentCategoryId(id), parentAfter);
        // Reading the children of the root in order shows the position of the category, which the
        // parent id alone would not.
        QList<Category> top;
        dm.GetSubcategories(0, top);
        QList<int> ids;
        for (const Category &c : top)
            ids.append(c.id());
        QCOMPARE(ids, rootChildren);
    }

    // The second move builds on the first: category 3 has to be inside 1 already, so that moving
    // the open category 2 into 3 has two completed levels to reopen.
    void moveOpenCategoryReopensTarget()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="1" DEADLINE="2024-05-20"/>
            <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20"/>
            <CATEGORY ID="3" NAME="C" STATUS="1" DEADLINE="2024-05-20"/></ROOT>)"));
        QVERIFY(dm.MoveCategory(3, 1)); // completed: target stays completed
        Category c;
        dm.GetCategory(1, c);
        QCOMPARE(c.status(), 1);
        QVERIFY(dm.MoveCategory(2, 3)); // open: C and A above it are reopened
        dm.GetCategory(3, c);
        QCOMPARE(c.status(), 0);
        dm.GetCategory(1, c);
        QCOMPARE(c.status(), 0);
    }

    // A refused move leaves the category where it was, so nothing around it is reopened either.
    void refusedMoveReopensNothing()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="1" DEADLINE="2024-05-20">
              <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20">
                <CATEGORY ID="3" NAME="C" STATUS="1" DEADLINE="2024-05-20"/>
              </CATEGORY>
            </CATEGORY></ROOT>)"));
        // Category 2 is open, and both the target 3 and the parent 1 are completed. Reopening the
        // target before the check for a cycle would change statuses even though the move is
        // refused.
        QVERIFY(!dm.MoveCategory(2, 3));
        QCOMPARE(dm.GetParentCategoryId(2), 1);
        Category c;
        dm.GetCategory(1, c);
        QCOMPARE(c.status(), 1);
        dm.GetCategory(3, c);
        QCOMPARE(c.status(), 1);
    }

    // Deleting a category takes the nested category and its task along. The plan entry and the
    // recurrence refer to task 5 only by number from other sections, and they stay. DeleteTask
    // behaves differently: it removes the recurrence as well.
    void deleteCategoryKeepsEntriesAndRecurrences()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20">
              <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20">
                <TASK ID="5" NAME="t" STATUS="1" DEADLINE="2024-05-20" ESTIMATION="1.0"/>
              </CATEGORY>
            </CATEGORY>
            <DAILY><DAY DATE="2024-05-07"><PLANENTRY ID="1" TASKID="5" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
            <RECURRENCESECTION><RECURRENCE ID="5" PATTERNPERIOD="0"/></RECURRENCESECTION></ROOT>)"));
        dm.DeleteCategory(1);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//CATEGORY")).size(), 0);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//TASK")).size(), 0);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//PLANENTRY")).size(), 1);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//RECURRENCE")).size(), 1);
    }

    // The recurrence of task 6 shows that only the matching one goes. The plan entry of the
    // deleted task remains, so code reading entries has to cope with a TASKID that no longer has a
    // task.
    void deleteTaskRemovesRecurrence()
    {
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <TASK ID="5" NAME="t" STATUS="1" DEADLINE="2024-05-20" ESTIMATION="1.0"/>
            <TASK ID="6" NAME="u" STATUS="1" DEADLINE="2024-05-20" ESTIMATION="1.0"/>
            <DAILY><DAY DATE="2024-05-07"><PLANENTRY ID="1" TASKID="5" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY></DAILY>
            <RECURRENCESECTION><RECURRENCE ID="5" PATTERNPERIOD="0"/><RECURRENCE ID="6" PATTERNPERIOD="0"/></RECURRENCESECTION></ROOT>)"));
        dm.DeleteTask(5);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//TASK")).size(), 1);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//RECURRENCE[@ID=\"5\"]")).size(), 0);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//RECURRENCE[@ID=\"6\"]")).size(), 1);
        QCOMPARE(dm.SelectNodes(nullptr, QStringLiteral("//PLANENTRY")).size(), 1);
    }

    // One open task in the batch is enough to reopen the target: task 5 alone is completed and
    // changes nothing, while adding task 6 sets category 1 back to 0.
    void moveTasksReopensTarget_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("targetStatus");
        QTest::newRow("all completed") << QList<int>{5} << 1;
        QTest::newRow("one open") << QList<int>{5, 6} << 0;
    }
    void moveTasksReopensTarget()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, targetStatus);
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT>
            <CATEGORY ID="1" NAME="A" STATUS="1" DEADLINE="2024-05-20"><TASK ID="7" NAME="x" STATUS="2" DEADLINE="2024-05-20"/></CATEGORY>
            <TASK ID="5" NAME="done" STATUS="2" DEADLINE="2024-05-20"/>
            <TASK ID="6" NAME="open" STATUS="0" DEADLINE="2024-05-20"/></ROOT>)"));
        dm.MoveTasks(ids, 1);
        for (int id : ids)
            QCOMPARE(dm.GetTaskCategoryId(id), 1);
        QList<Task> tasks;
        // ListTasks keeps the order of the plan. All three deadlines are equal, so a listing
        // sorted by TaskOrderLess would end with task 7, and the check for the last child would
        // say nothing about the position.
        dm.ListTasks(1, TaskFilter(), false, true, tasks);
        QCOMPARE(tasks.last().id(), ids.last()); // appended as last children
        Category c;
        dm.GetCategory(1, c);
        QCOMPARE(c.status(), targetStatus);
    }

    void hours_data()
    {
        QTest::addColumn<double>("estimate");
        QTest::addColumn<double>("spent");
        QTest::addColumn<double>("planned");
        QTest::addColumn<double>("remaining");
        // 1.5 h yesterday and the first hour of the entry running now are spent; its last half hour
        // and tomorrow's 2 h are planned.
        QTest::newRow("estimate 10") << 10.0 << 2.5 << 2.5 << 5.0;
        QTest::newRow("estimate 4 never negative") << 4.0 << 2.5 << 2.5 << 0.0;
    }
    void hours()
    {
        QFETCH(double, estimate);
        QFETCH(double, spent);
        QFETCH(double, planned);
        QFETCH(double, remaining);
        // Now is 2024-05-08 12:00.
        DataManager dm;
        // The entry with TASKID "05" is there to be ignored: ids are matched as text, so it does
        // not belong to task 5. Counting it would add an hour and make the planned time 3.5
        // instead of 2.5.
        Load(dm, QStringLiteral(R"(<ROOT>
            <TASK ID="5" NAME="t" STATUS="1" DEADLINE="2024-05-20" ESTIMATION="%1"/>
            <TASK ID="6" NAME="other" STATUS="1" DEADLINE="2024-05-20" ESTIMATION="1.0"/>
            <DAILY>
              <DAY DATE="2024-05-07"><PLANENTRY ID="1" TASKID="5" STARTTIME="09:00" ENDTIME="10:30" FIXEDTIME="0"/></DAY>
              <DAY DATE="2024-05-08"><PLANENTRY ID="2" TASKID="5" STARTTIME="11:00" ENDTIME="12:30" FIXEDTIME="0"/>
                <PLANENTRY ID="3" TASKID="6" STARTTIME="12:30" ENDTIME="13:30" FIXEDTIME="0"/>
                <PLANENTRY ID="4" TASKID="05" STARTTIME="13:00" ENDTIME="14:00" FIXEDTIME="0"/></DAY>
              <DAY DATE="2024-05-09"><PLANENTRY ID="5" TASKID="5" STARTTIME="08:00" ENDTIME="10:00" FIXEDTIME="0"/></DAY>
            </DAILY></ROOT>)")
                     .arg(estimate, 0, 'f', 1));
        // The flag selects the side of now: true asks for spent hours, false for planned ones.
        QCOMPARE(dm.TaskHours(5, true), spent);
        QCOMPARE(dm.TaskHours(5, false), planned);
        Task t;
        // The same hours are read in three ways, through TaskHours, GetTaskWithHours and
        // ListTasks, and all of them have to agree.
        dm.GetTaskWithHours(5, t);
        QCOMPARE(t.spentHours(), spent);
        QCOMPARE(t.plannedHours(), planned);
        QCOMPARE(t.remainingHours(), remaining);
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(), false, true, tasks);
        QCOMPARE(tasks[0].spentHours(), spent);
        QCOMPARE(tasks[1].plannedHours(), 1.0);
    }

    // Now is 12:10 in every row. An entry from 12:09 to 13:10 is cut there into 1 minute spent and
    // 60 planned, while one that merely touches now falls wholly on one side and leaves exactly 0
    // on the other.
    void hoursAtTheBoundary_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("spentMinutes");
        QTest::addColumn<double>("plannedMinutes");
        QTest::newRow("started a minute ago") << QStringLiteral("12:09") << QStringLiteral("13:10") << 1.0 << 60.0;
        QTest::newRow("starts now") << QStringLiteral("12:10") << QStringLiteral("13:10") << 0.0 << 60.0;
        QTest::newRow("starts in a minute") << QStringLiteral("12:11") << QStringLiteral("13:10") << 0.0 << 59.0;
        QTest::newRow("ends now") << QStringLiteral("11:10") << QStringLiteral("12:10") << 60.0 << 0.0;
        QTest::newRow("ends in a minute") << QStringLiteral("11:11") << QStringLiteral("12:11") << 59.0 << 1.0;
    }
    void hoursAtTheBoundary()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, spentMinutes);
        QFETCH(double, plannedMinutes);
        Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 10, 0)));
        DataManager dm;
        Load(dm, QStringLiteral(R"(<ROOT><TASK ID="5" NAME="t" STATUS="1" DEADLINE="2024-05-20"/>
            <DAILY><DAY DATE="2024-05-08"><PLANENTRY ID="1" TASKID="5" STARTTIME="%1" ENDTIME="%2"/></DAY></DAILY></ROOT>)")
                     .arg(start, end));
        // QCOMPARE on doubles allows a relative difference, which is no tolerance at all when 0 is
        // expected. Both sides are therefore compared as whole thousandths of a minute.
        QCOMPARE(qRound(dm.TaskHours(5, true) * 60.0 * 1000.0), qRound(spentMinutes * 1000.0));
        QCOMPARE(qRound(dm.TaskHours(5, false) * 60.0 * 1000.0), qRound(plannedMinutes * 1000.0));
    }

    void listTasks_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("statusFilter");
        QTest::addColumn<bool>("withSub");
        QTest::addColumn<bool>("includeLow");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("root direct") << 0 << 0 << false << true << QList<int>{14};
        // With subcategories included the tasks come in tree order: 13 lies directly in A, yet it
        // follows 11 and 12 from the categories nested there.
        QTest::newRow("root transparent") << 0 << 0 << true << true << QList<int>{10, 11, 12, 13, 14};
        QTest::newRow("A direct") << 1 << 0 << false << true << QList<int>{10, 13};
        // Task 11 lies below A but has low importance, so it is the one left out.
        QTest::newRow("A transparent, no low") << 1 << 0 << true << false << QList<int>{10, 12, 13};
        QTest::newRow("future tasks") << 0 << 1 << true << true << QList<int>{10, 11, 13, 14};
        QTest::newRow("completed") << 0 << 4 << true << true << QList<int>{12};
        // The status filter and the importance switch both have to let a task through; here no
        // task satisfies both, and the list is empty.
        QTest::newRow("in progress, no low") << 0 << 3 << true << false << QList<int>{};
    }
    void listTasks()
    {
        QFETCH(int, category);
        QFETCH(int, statusFilter);
        QFETCH(bool, withSub);
        QFETCH(bool, includeLow);
        QFETCH(QList<int>, expected);
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        QList<Task> tasks;
        dm.ListTasks(category, TaskFilter(statusFilter, 0), withSub, includeLow, tasks);
        QCOMPARE(Ids(tasks), expected);
    }

    void countsSumsAndExtremes()
    {
        DataManager dm;
        Load(dm, QString::fromUtf8(kTree));
        QCOMPARE(dm.CountTasks(0, TaskFilter()), 5);
        // Counts include the subcategories: tasks 10, 11 and 13 are open, and the completed task
        // 12 is left out.
        QCOMPARE(dm.CountTasks(1, TaskFilter(1, 0)), 3);
        QCOMPARE(dm.CountTasks(2, TaskFilter(0, TaskFilter::TodayOnly)), 1);
        // 2.0 + 1.5 + 3.2 + 0.4 + 1.0 = 8.1 -> 9; future tasks 4.9 -> 5
        QCOMPARE(dm.SumEstimates(0, TaskFilter()), 9);
        QCOMPARE(dm.SumEstimates(0, TaskFilter(1, 0)), 5);
        // Category 3 holds no open task, so there is nothing to add up and the sum is 0.
        QCOMPARE(dm.SumEstimates(3, TaskFilter(1, 0)), 0);
        // The last argument chooses the earliest (true) or the latest deadline. 05-01 belongs to
        // the completed task 12, which is why the same question for future tasks gives 05-08.
        QCOMPARE(dm.GetDeadlineExtreme(0, 0, true), D(2024, 5, 1));
        QCOMPARE(dm.GetDeadlineExtreme(0, 0, false), D(2024, 5, 10));
        QCOMPARE(dm.GetDeadlineExtreme(0, 1, true), D(2024, 5, 8));
        // Without a matching task the result is 0.0, the same value as an unset deadline, so
        // callers have to check for it before using it as a date.
        QCOMPARE(dm.GetDeadlineExtreme(3, 1, true), 0.0);
    }

    // The sum is rounded up to whole hours, but as the decimal numbers in the plan. Rounding up
    // the plain double sum would turn 0.1 + 2.7 + 0.2 into 4.
    void sumEstimatesRoundsUpTheDecimalSum_data()
    {
        QTest::addColumn<QStringList>("estimates"); // ESTIMATION texts
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringList{} << 0;
        QTest::newRow("zero") << QStringList{"0.0", "0.0"} << 0;
        QTest::newRow("whole") << QStringList{"1.0", "2.0"} << 3;
        QTest::newRow("a fraction up") << QStringList{"8.1"} << 9;
        // Added up in doubles, 0.1 + 2.7 + 0.2 is a little more than 3 and 0.4 + 3.7 + 0.9 a
        // little more than 5.
        QTest::newRow("tenths adding up to 3") << QStringList{"0.1", "2.7", "0.2"} << 3;
        QTest::newRow("tenths adding up to 5") << QStringList{"0.4", "3.7", "0.9"} << 5;
        // The sum is 1.01 and must reach 2. Cutting each estimate to tenths first would make it
        // 1.0 and hide the extra hundredth.
        QTest::newRow("just over") << QStringList{"0.1", "0.2", "0.71"} << 2;
    }
    void sumEstimatesRoundsUpTheDecimalSum()
    {
        QFETCH(QStringList, estimates);
        QFETCH(int, expected);
        QString xml = QStringLiteral("<ROOT>");
        // Estimates are inserted as text, so the reader sees exactly the digits of the row. Ids
        // start at 1 because 0 stands for the root or for nothing.
        for (qsizetype i = 0; i < estimates.size(); ++i)
            xml += QStringLiteral("<TASK ID=\"%1\" NAME=\"t\" STATUS=\"0\" DEADLINE=\"2024-05-08\" ESTIMATION=\"%2\"/>")
                       .arg(i + 1)
                       .arg(estimates[i]);
        DataManager dm;
        Load(dm, xml + QStringLiteral("</ROOT>"));
        QCOMPARE(dm.SumEstimates(0, TaskFilter()), expected);
    }

    // Hours from the one walk agree with selecting each task's entries by its ID.
    void hoursMatchPerTaskSelection()
    {
        // The fixed seed produces the same plan on each run, so a failure can be repeated.
        QRandomGenerator rng(7);
        QString xml = QStringLiteral("<ROOT>");
        for (int t = 1; t <= 12; ++t)
            xml +=
                QStringLiteral("<TASK ID=\"%1\" NAME=\"t\" STATUS=\"1\" DEADLINE=\"2024-05-20\" ESTIMATION=\"%2.0\"/>")
                    .arg(t)
                    .arg(rng.bounded(20));
        xml += QStringLiteral("<DAILY>");
        // The six days run from 05-06 to 05-11, around the pinned 05-09: three wholly past, one
        // cut by now, two wholly ahead.
        for (int day = 0; day < 6; ++day) {
            xml += QStringLiteral("<DAY DATE=\"%1\">").arg(Text(D(2024, 5, 6) + day));
            for (int e = 0; e < 8; ++e) {
                const int start = int(rng.bounded(23 * 60));
                // The end lies between the start and 23:59, so no entry crosses midnight, but one
                // may have no length. For the latest start, 22:59 or minute 1379, bounded(61) adds
                // at most 60 and gives minute 1439.
                const int end = start + int(rng.bounded(23 * 60 + 59 - start + 1));
                // TASKID runs from 1 to 13 although only 12 tasks exist, so some entries may
                // belong to no task and must not disturb the others.
                xml += QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"%4\"/>")
                           .arg(day * 10 + e + 1)
                           .arg(1 + rng.bounded(13))
                           .arg(QTime(0, 0).addSecs(start * 60).toString(QStringLiteral("HH:mm")),
                                QTime(0, 0).addSecs(end * 60).toString(QStringLiteral("HH:mm")));
            }
            xml += QStringLiteral("</DAY>");
        }
        xml += QStringLiteral("</DAILY></ROOT>");
        DataManager dm;
        Load(dm, xml);
        Clock::pin(QDateTime(QDate(2024, 5, 9), QTime(13, 37, 0)));
        // This is read after the clock is pinned, so that the check below cuts entries at the same
        // moment as the listing.
        const double now = Now().value();
        QList<Task> tasks;
        dm.ListTasks(0, TaskFilter(), false, true, tasks);
        QCOMPARE(tasks.size(), 12);
        for (const Task &t : tasks) {
            // These sums are worked out again entry by entry, independently of the totals that
            // ListTasks has put into the task.
            double spent = 0, planned = 0;
            const XmlNode daily = dm.GetOrCreateSection(QStringLiteral("DAILY"));
            for (XmlNode e : dm.SelectNodes(daily, QStringLiteral(".//PLANENTRY[@TASKID=\"%1\"]").arg(t.id()))) {
                const double start = XmlValues::ReadTime(dm, e, QStringLiteral("STARTTIME"));
                const double end = XmlValues::ReadTime(dm, e, QStringLiteral("ENDTIME"));
                const double day = XmlValues::ReadDate(dm, e->parent, QStringLiteral("DATE"));
                const double hours = DurationHours(start, end);
                // Worked up to now, planned after it.
                if (hours <= 0.0)
                    (day + start < now ? spent : planned) += hours;
                else if (day + end <= now)
                    spent += hours;
                else if (day + start >= now)
                    planned += hours;
                else {
                    // The entry is running now. From 13:00 to 14:37, for example, the 37 minutes
                    // up to 13:37 are spent and the remaining hour is planned; the factor 24 turns
                    // fractions of a day into hours.
                    spent += (now - day - start) * 24.0;
                    planned += hours - (now - day - start) * 24.0;
                }
            }
            // The store counts whole seconds, this walk fractions of a day: equal to far below a second.
            QVERIFY2(qAbs(t.spentHours() - spent) < 1e-6, qPrintable(QString::number(t.id())));
            QVERIFY2(qAbs(t.plannedHours() - planned) < 1e-6, qPrintable(QString::number(t.id())));
        }
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc file has to be
// included here, after the class.
ZENTORA_TEST_GUILESS_MAIN(TasksTest)
#include "tasks_test.moc"
