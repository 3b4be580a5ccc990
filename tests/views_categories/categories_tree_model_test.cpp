#include "../support/view_fixture.h"

#include "../support/test_main.h"
#include "views/categories/categories_tree_man.h"
#include "views/categories/categories_tree_model.h"

#include <QAbstractItemModelTester>

namespace {

// The tree as text: each item's name, its children in brackets.
QString Dump(const CategoriesTreeModel &model, const QModelIndex &index)
{
    QString text = model.data(index).toString();
    const int rows = model.rowCount(index);
    if (rows == 0)
        return text;
    QStringList children;
    for (int row = 0; row < rows; ++row)
        children << Dump(model, model.index(row, 0, index));
    return text + "[" + children.join(',') + "]";
}

QString Dump(const CategoriesTreeModel &model)
{
    return Dump(model, model.RootIndex());
}

} // namespace

// The items of the categories tree: filled from a plan under the status filter, sorted, and
// changed item by item, with the item-model rules checked all along.
class CategoriesTreeModelTest : public ViewTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void fillsFromThePlan_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<int>("statusFilter");
        QTest::addColumn<QString>("tree");

        const QByteArray nested = R"(<ROOT>
  <CATEGORY ID="1" NAME="garden" STATUS="0">
    <CATEGORY ID="3" NAME="Shed" STATUS="1"><CATEGORY ID="6" NAME="Roof" STATUS="0"/></CATEGORY>
    <CATEGORY ID="4" NAME="Beds" STATUS="0"/>
    <TASK ID="10" NAME="Dig" STATUS="0" ESTIMATION="1"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Attic" STATUS="0"/>
  <CATEGORY ID="5" NAME="Garden" STATUS="0"/>
</ROOT>)";
        QTest::newRow("empty plan") << QByteArray("<ROOT/>") << 0 << "All tasks";
        // Alphabetical without regard to case; equal names in any case stay apart and sorted.
        QTest::newRow("all tasks") << nested << 0 << "All tasks[Attic,Garden,garden[Beds,Shed[Roof]]]";
        QTest::newRow("completed shows every category")
            << nested << 4 << "All tasks[Attic,Garden,garden[Beds,Shed[Roof]]]";
        // A completed category hides its whole branch, the open one below it too.
        QTest::newRow("future tasks") << nested << 1 << "All tasks[Attic,Garden,garden[Beds]]";
        QTest::newRow("new only") << nested << 2 << "All tasks[Attic,Garden,garden[Beds]]";
        QTest::newRow("in progress only") << nested << 3 << "All tasks[Attic,Garden,garden[Beds]]";
    }
    void fillsFromThePlan()
    {
        QFETCH(QByteArray, plan);
        QFETCH(int, statusFilter);
        QFETCH(QString, tree);
        QVERIFY(OpenPlan(plan.constData()));
        Doc().SetStatusFilter(statusFilter);
        CategoriesTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        CategoriesTreeMan man(Doc(), model);
        man.Fill();
        QCOMPARE(Dump(model), tree);
        // Every listed item is found by its ID; one that is not listed falls back to the root.
        for (int id : model.CategoryIds())
            QCOMPARE(model.CategoryIdAt(man.FindCategory(id)), id);
        QCOMPARE(man.FindCategory(999), model.RootIndex());
        QCOMPARE(man.FindCategory(0), model.RootIndex());
        // Expand buttons only where there are children.
        QVERIFY(model.hasChildren(QModelIndex()));
        QCOMPARE(model.hasChildren(model.RootIndex()), model.CategoryCount() > 0);
    }

    void changesItemByItem()
    {
        CategoriesTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto root = CategoriesTreeModel::MakeRoot();
        CategoriesTreeModel::Node *b = root->AddChild(2, "B");
        root->AddChild(1, "A");
        b->AddChild(3, "B1");
        model.Reset(std::move(root));
        QCOMPARE(Dump(model), QString("All tasks[A,B[B1]]"));

        // A new item goes to its alphabetical place.
        const QModelIndex added = model.InsertCategory(model.IndexOf(2), 4, "Aa");
        QCOMPARE(model.CategoryIdAt(added), 4);
        QCOMPARE(Dump(model), QString("All tasks[A,B[Aa,B1]]"));
        QVERIFY(!model.InsertCategory(model.IndexOf(2), 4, "again").isValid()); // IDs are unique
        QVERIFY(model.IsInBranch(4, 2));
        QVERIFY(model.IsInBranch(2, 2));
        QVERIFY(model.IsInBranch(4, 0));
        QVERIFY(!model.IsInBranch(2, 4));
        QVERIFY(!model.IsInBranch(1, 2));

        // A renamed item keeps its place until the next fill sorts it.
        model.SetName(model.IndexOf(1), "Z");
        QCOMPARE(Dump(model), QString("All tasks[Z,B[Aa,B1]]"));

        // Removing an item takes its branch with it; the root cannot be removed.
        model.RemoveCategory(model.IndexOf(2));
        QCOMPARE(Dump(model), QString("All tasks[Z]"));
        QVERIFY(!model.IndexOf(3).isValid());
        QVERIFY(!model.IndexOf(4).isValid());
        model.RemoveCategory(model.RootIndex());
        QCOMPARE(Dump(model), QString("All tasks[Z]"));
    }

    void labelEditsAskTheOwner()
    {
        CategoriesTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto root = CategoriesTreeModel::MakeRoot();
        root->AddChild(1, "A");
        model.Reset(std::move(root));
        const QModelIndex a = model.IndexOf(1);
        // The root's label is not editable; the categories' labels are, and they can be dragged.
        QVERIFY(!(model.flags(model.RootIndex()) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.RootIndex()) & Qt::ItemIsDragEnabled));
        QVERIFY(model.flags(model.RootIndex()) & Qt::ItemIsDropEnabled);
        QVERIFY(model.flags(a) & Qt::ItemIsEditable);
        QVERIFY(!model.setData(model.RootIndex(), "Everything"));

        QList<std::pair<int, QString>> asked;
        bool accept = false;
        model.SetRenameHandler([&](int id, const QString &name) {
            asked.append({id, name});
            return accept;
        });
        QVERIFY(!model.setData(a, "Refused"));
        QCOMPARE(model.data(a).toString(), QString("A"));
        accept = true;
        QVERIFY(!model.setData(a, "   ")); // an edit without a text changes nothing
        QVERIFY(model.setData(a, "  Kept  "));
        QCOMPARE(model.data(a).toString(), QString("Kept"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().second, QString("Kept"));
    }
};

ZENTORA_TEST_MAIN(CategoriesTreeModelTest)
#include "categories_tree_model_test.moc"
