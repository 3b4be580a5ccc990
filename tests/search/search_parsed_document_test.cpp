// Searching the plan's parsed document in place: the same hits as from its text, errors raised the
// same way, and the document left exactly as it was, order numbers included, so XPath over it
// still sorts by the tree after it changes.
#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_doc.h"

#include "../support/test_main.h"
#include "search_fixture.h"

#include <QtTest/QtTest>

using namespace SearchFixture;

namespace {

// The order of categories is not the order of names, so the walk depends on more than the text.
const QString kTree =
    Plan(Category(1, QStringLiteral("B"),
                  Category(3, QStringLiteral("Z"), Task(13, QStringLiteral("x three"), QStringLiteral("see x"))) +
                      Task(11, QStringLiteral("x one"), QString(), QStringLiteral(" ESTIMATION=\"3.0\""))) +
         Category(2, QStringLiteral("A x"), Task(12, QStringLiteral("x two"), QStringLiteral("line\r\nx\tend"))) +
         QStringLiteral("<DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY ID=\"21\" TASKID=\"11\" STARTTIME=\"09:00\" "
                        "ENDTIME=\"10:00\" FIXEDTIME=\"0\"/><PLANENTRY ID=\"22\" TASKID=\"11\" STARTTIME=\"11:00\" "
                        "ENDTIME=\"12:00\" FIXEDTIME=\"0\"/></DAY><DAY DATE=\"2024-05-09\"><PLANENTRY ID=\"23\" "
                        "TASKID=\"11\" STARTTIME=\"08:00\" ENDTIME=\"09:00\" FIXEDTIME=\"0\"/></DAY></DAILY>"));

// Walks "Find next" from the previous hit, from the text or from the parsed document.
QString Walk(XmlDoc *document, const QString &text, const QString &criteria, bool down, int regExp, int sort)
{
    QStringList hits;
    int category = 0;
    int task = 0;
    for (int i = 0; i < 6; ++i) {
        SearchResults search;
        if (document)
            search.SetSourceDocument(*document);
        else
            search.SetSource(text);
        search.SetCriteria(criteria);
        search.SetSelection(category, task);
        search.SetOptions(down, 0, 0, regExp);
        search.SetSortOptions(sort, 1);
        if (!search.DoSearch())
            break;
        category = int(search.GetCategoryId());
        task = search.IsTask() ? int(search.GetTaskId()) : 0;
        hits << (task ? QStringLiteral("%1/%2").arg(category).arg(task) : QString::number(category));
    }
    return hits.join(QLatin1Char(' '));
}

QString Schedule(XmlDoc *document, const QString &text, int task)
{
    QStringList found;
    long current = -1;
    for (int i = 0; i < 5; ++i) {
        PlanEntryFinder finder;
        if (document)
            finder.SetSourceDocument(*document);
        else
            finder.SetSource(text);
        finder.SetTaskId(task);
        finder.SetCurrentPlanEntryId(current);
        if (!finder.DoSearch())
            break;
        current = finder.GetFoundId();
        found << QStringLiteral("%1@%2").arg(current).arg(finder.GetDay());
    }
    return found.join(QLatin1Char(' '));
}

} // namespace

class SearchParsedDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }
    void sameHitsAsFromText_data();
    void sameHitsAsFromText();
    void scheduleAsFromText();
    void documentLeftAsItWas();
    void documentOrderFollowsLaterChanges();
    void invalidExpressionRaisedFromDocument();
    void settingTextForgetsTheDocument();

private:
    QTemporaryDir m_home;
};

void SearchParsedDocumentTest::sameHitsAsFromText_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("regExp");
    QTest::addColumn<int>("sort");
    QTest::newRow("plain down") << "x" << true << 0 << 0;
    QTest::newRow("plain up") << "x" << false << 0 << 0;
    QTest::newRow("regular expression over CR LF") << "line\\r\\nx" << true << 1 << 0;
    QTest::newRow("sorted by estimation") << "x" << true << 0 << 1;
    QTest::newRow("nothing") << "absent" << true << 0 << 0;
}

void SearchParsedDocumentTest::sameHitsAsFromText()
{
    QFETCH(QString, criteria);
    QFETCH(bool, down);
    QFETCH(int, regExp);
    QFETCH(int, sort);
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    const QString fromText = Walk(nullptr, kTree, criteria, down, regExp, sort);
    QCOMPARE(Walk(&document, QString(), criteria, down, regExp, sort), fromText);
    // The serialised DOM, as the program used to hand it over, gives the same walk too.
    QCOMPARE(Walk(nullptr, document.GetXml(), criteria, down, regExp, sort), fromText);
    if (criteria != QLatin1String("absent"))
        QVERIFY(!fromText.isEmpty());
}

void SearchParsedDocumentTest::scheduleAsFromText()
{
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    const QString fromText = Schedule(nullptr, kTree, 11);
    QCOMPARE(Schedule(&document, QString(), 11), fromText);
    // Most recent day first, then by start time, and round again.
    QCOMPARE(fromText.count(QLatin1Char(' ')), 4);
    QVERIFY2(fromText.startsWith(QLatin1String("23@")), qPrintable(fromText));
    QCOMPARE(Schedule(&document, QString(), 12), QString());
}

void SearchParsedDocumentTest::documentLeftAsItWas()
{
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    const QString before = document.GetXml();
    Walk(&document, QString(), QStringLiteral("x"), true, 0, 1);
    Schedule(&document, QString(), 11);
    QCOMPARE(document.GetXml(), before);
    // No element keeps the engine's order number.
    const XmlNodeList all = document.SelectNodes(document.GetDocumentElement(), QStringLiteral("//*"));
    QVERIFY(!all.isEmpty());
    QVERIFY(document.GetDocumentElement()->content == nullptr);
    for (XmlNode node : all)
        QVERIFY(node->content == nullptr);
}

void SearchParsedDocumentTest::documentOrderFollowsLaterChanges()
{
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    Walk(&document, QString(), QStringLiteral("x"), true, 0, 0);
    // Category 2 moves before category 1: a selection in document order must now list it first.
    XmlNode root = document.GetDocumentElement();
    XmlNode first = document.SelectNode(root, QStringLiteral("CATEGORY[@ID=1]"));
    XmlNode second = document.SelectNode(root, QStringLiteral("CATEGORY[@ID=2]"));
    document.InsertBefore(root, second, first);
    const XmlNodeList categories = document.SelectNodes(root, QStringLiteral("//CATEGORY | //TASK"));
    QStringList ids;
    for (XmlNode node : categories)
        ids << document.GetAttributeText(node, QStringLiteral("ID"));
    QCOMPARE(ids.join(QLatin1Char(' ')), QStringLiteral("2 12 1 3 13 11"));
    // And the next search walks the changed tree.
    QCOMPARE(Walk(&document, QString(), QStringLiteral("x"), true, 0, 0),
             Walk(nullptr, document.GetXml(), QStringLiteral("x"), true, 0, 0));
}

void SearchParsedDocumentTest::invalidExpressionRaisedFromDocument()
{
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    const QString before = document.GetXml();
    SearchResults search;
    search.SetSourceDocument(document);
    search.SetCriteria(QStringLiteral("x(unclosed"));
    search.SetOptions(1, 0, 0, 1);
    try {
        search.DoSearch();
        QFAIL("an invalid expression was not raised");
    } catch (const ZenError &error) {
        QCOMPARE(error.code(), ZenCode::Fail);
        QVERIFY2(error.description().contains(QStringLiteral("at offset 10")), qPrintable(error.description()));
    }
    QCOMPARE(document.GetXml(), before);
    QVERIFY(document.GetDocumentElement()->content == nullptr);
}

void SearchParsedDocumentTest::settingTextForgetsTheDocument()
{
    XmlDoc document;
    document.LoadXmlChecked(kTree);
    SearchResults search;
    search.SetSourceDocument(document);
    search.SetSource(QString());
    search.SetCriteria(QStringLiteral("x"));
    // Nothing to search: the text is empty and the document was let go.
    QCOMPARE(search.DoSearch(), 0);
}

ZENTORA_TEST_GUILESS_MAIN(SearchParsedDocumentTest)
#include "search_parsed_document_test.moc"
