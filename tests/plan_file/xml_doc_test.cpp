/*
 * Exercises the XML document layer under a plan file: loading, saving, attribute and child text
 * edits, XPath selection, id counters, typed attribute values and partial loads. A typical test
 * writes a small fixture into a temporary folder or loads a literal, edits it through XmlDoc or
 * XmlDataElements, then checks the node's XML or a second document loaded from the saved file.
 * Failures are checked by the ZenError code and, where the wording matters, by the description.
 * The id counters and the pinned clock belong to no document, so they outlive the test that sets
 * them.
 */
#include "../support/test_main.h"
#include "foundation/clock.h"
#include "model/xml_data_elements.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <QtTest>

namespace {

// Stops the whole run with qFatal when the fixture can't be opened, because QVERIFY expands to a
// bare return and would not compile in a function that returns a QString.
QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    // The bytes may still sit in the buffer here; the file closes when f goes out of scope, so
    // they are on disk before the caller opens the returned path.
    f.write(bytes);
    return path;
}

// Turns a throw into a value that QCOMPARE can check. A call that succeeds gives 0, so comparing
// with an expected error code also catches a missing error. Exceptions of other types pass through
// to the test framework.
uint32_t CodeOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ZenError &e) {
        return e.code();
    }
    return 0;
}

} // namespace

// Holds no fixture members: the tests build their own documents and folders, so they can be run
// singly or reordered.
class XmlDocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyDocumentSavesJustRoot();
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two must
    // be renamed together. Their order in the class doesn't matter.
    void loadFailuresKeepContentAndSayWhy_data();
    void loadFailuresKeepContentAndSayWhy();
    void saveFailureKeepsTheOldFile();
    void attributesKeepTheirPlace();
    void childTextCreatesAndConvertsLineBreaks();
    void textIsStoredAsText();
    void sectionsAreCreatedOnce();
    void maxIdAndCounters();
    void integerWithLettersNamesElementAndAttribute();
    void valueForms();
    void unknownContentSurvivesRoundTrip();
    void xpathSelections();
    void shortTextsOfALoadedPlanEditInPlace_data();
    void partialLoadLeavesOutWhatKeepTurnsDown_data();
    void partialLoadLeavesOutWhatKeepTurnsDown();
    void shortTextsOfALoadedPlanEditInPlace();
};

void XmlDocTest::emptyDocumentSavesJustRoot()
{
    QTemporaryDir dir;
    XmlDataElements doc;
    doc.CreateNew();
    doc.GetDocument(true);
    // Counters are static, so they must be reset from this empty document before the zeros below
    // mean anything; another test may have left higher values.
    doc.InitCounters();
    for (IdKind k : {IdKind::PlanEntry, IdKind::Task, IdKind::Category, IdKind::Mood, IdKind::MoodState, IdKind::Goal})
        QCOMPARE(XmlDataElements::Counter(k), 0);
    // A kind with no ids counts from 0, so the first id handed out is 1.
    QCOMPARE(XmlDataElements::NextId(IdKind::Category), 1);
    const QString path = dir.filePath(QStringLiteral("new.znt"));
    doc.Save(path);
    XmlDoc back;
    back.Load(path);
    QCOMPARE(XmlDoc::NodeName(back.GetFirstNode()), QStringLiteral("ROOT"));
    QVERIFY(!back.GetFirstNode()->children);
}

void XmlDocTest::loadFailuresKeepContentAndSayWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mentions");
    // Empty bytes are the sign for the test to use a path it never writes.
    QTest::newRow("missing file") << QByteArray() << "Cannot open";
    QTest::newRow("malformed") << QByteArray("<ROOT>\n<TASK ID=\"1\">\n</ROOT>") << "line 3";
    // Small as it is (b would expand to 4 x 10 = 40 characters), this must be refused for having a
    // document type at all, not for its size. The external entity row expects the same message.
    QTest::newRow("entity expansion") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY a "
                                                    "\"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><ROOT>&b;</ROOT>")
                                      << "document type";
    QTest::newRow("external entity")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ROOT>&x;</ROOT>")
        << "document type";
}

void XmlDocTest::loadFailuresKeepContentAndSayWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    XmlDoc doc;
    // Gives the document content before the failing load, so the last check can tell whether a
    // failed load leaves it alone.
    doc.LoadXml(QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"kept\"/></ROOT>"));
    const QString path =
        bytes.isEmpty() ? dir.filePath(QStringLiteral("absent.znt")) : Write(dir, QStringLiteral("bad.znt"), bytes);
    try {
        doc.Load(path);
        QFAIL("Load should have failed");
    } catch (const ZenError &e) {
        // The code is the same for a missing, a malformed and a refused file, so the description
        // has to carry the reason as well as the path.
        QCOMPARE(e.code(), ZenCode::FileNotFound);
        QVERIFY2(e.description().contains(mentions), qPrintable(e.description()));
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
    QCOMPARE(doc.SelectNodes(nullptr, QStringLiteral("//CATEGORY[@NAME=\"kept\"]")).size(), 1);
}

void XmlDocTest::saveFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("plan.znt"), "<ROOT><TASK ID=\"1\"/></ROOT>");
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT/>"));
    // Write permission is taken from the folder, not from the file: a save has to fail when the
    // folder can't be written, even though the old file itself keeps its permissions.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(dir.path()).isWritable(); // root may write anyway
    if (!writable) {
        QCOMPARE(CodeOf([&] { doc.Save(path); }), ZenCode::AccessDenied);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("TASK"));
    }
    // Permission comes back before the later save, which needs it, and before QTemporaryDir
    // removes the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Missing folders on the path are not created; the save reports AccessDenied, as for a folder
    // that can't be written.
    QCOMPARE(CodeOf([&] { doc.Save(dir.filePath(QStringLiteral("no/such/folder/plan.znt"))); }), ZenCode::AccessDenied);
    // A successful save replaces the content whole.
    doc.Save(path);
    QCOMPARE(XmlDoc::ReadXmlText(path).contains(QStringLiteral("TASK")), false);
}

void XmlDocTest::attributesKeepTheirPlace()
{
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><TASK ID=\"1\" NAME=\"a\"/></ROOT>"));
    XmlNode task = doc.SelectNode(nullptr, QStringLiteral("//TASK"));
    doc.SetAttribute(task, QStringLiteral("ID"), 7);
    doc.SetAttribute(task, QStringLiteral("ESTIMATION"), QStringLiteral("2.0"));
    doc.SetAttribute(task, QStringLiteral("DATE"), 38412.0);
    // ID keeps its first place although its value changed, and new attributes follow in the order
    // they were set. The double 38412.0 is written without a decimal part, while the string "2.0"
    // stays as given.
    QCOMPARE(doc.NodeXml(task), QStringLiteral("<TASK ID=\"7\" NAME=\"a\" ESTIMATION=\"2.0\" DATE=\"38412\"/>"));
    // An absent attribute is an invalid value rather than an error; a null node is an error.
    QVERIFY(!doc.GetAttribute(task, QStringLiteral("MISSING")).isValid());
    QCOMPARE(CodeOf([&] { doc.GetAttribute(nullptr, QStringLiteral("ID")); }), ZenCode::Pointer);
}

void XmlDocTest::childTextCreatesAndConvertsLineBreaks()
{
    XmlDoc doc;
    doc.LoadXml(
        QStringLiteral("<ROOT><TASK ID=\"1\"/><TASK ID=\"2\"><DESCRIPTION>one\ntwo</DESCRIPTION></TASK></ROOT>"));
    const XmlNodeList tasks = doc.SelectNodes(nullptr, QStringLiteral("//TASK"));
    // Reading a child that doesn't exist returns an empty text and also adds the empty element, so
    // this getter changes the document. The next check relies on that, and SetChildText then fills
    // that element instead of adding a second one.
    QCOMPARE(doc.GetChildText(tasks[0], QStringLiteral("DESCRIPTION")), QString());
    QCOMPARE(XmlDoc::ChildElements(tasks[0], QStringLiteral("DESCRIPTION")).size(), 1);
    doc.SetChildText(tasks[0], QStringLiteral("DESCRIPTION"), QStringLiteral("x"));
    QCOMPARE(XmlDoc::ChildElements(tasks[0], QStringLiteral("DESCRIPTION")).size(), 1);
    // Line feeds in the document are read back as CR LF.
    QCOMPARE(doc.GetChildText(tasks[1], QStringLiteral("DESCRIPTION")), QStringLiteral("one\r\ntwo"));
    // What comes back from an editor with CR LF reads back the same, not with doubled CRs.
    doc.SetChildText(tasks[1], QStringLiteral("DESCRIPTION"), QStringLiteral("a\r\nb"));
    QCOMPARE(doc.GetChildText(tasks[1], QStringLiteral("DESCRIPTION")), QStringLiteral("a\r\nb"));
}

void XmlDocTest::textIsStoredAsText()
{
    QTemporaryDir dir;
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><TASK/></ROOT>"));
    XmlNode task = doc.SelectNode(nullptr, QStringLiteral("//TASK"));
    // The text holds the literal characters "&amp;" and "&nbsp;". If they were stored unescaped,
    // the first would come back as a plain "&" and the second would name an entity XML doesn't
    // define. The last two characters check that non-ASCII text survives the file's encoding.
    const QString tricky = QStringLiteral("R&D <fast> \"quoted\" &amp; &nbsp; \u00e9\u4e2d");
    doc.SetAttribute(task, QStringLiteral("NAME"), tricky);
    doc.SetChildText(task, QStringLiteral("DESCRIPTION"), tricky);
    const QString path = dir.filePath(QStringLiteral("t.znt"));
    doc.Save(path);
    XmlDoc back;
    back.Load(path);
    XmlNode t = back.SelectNode(nullptr, QStringLiteral("//TASK"));
    QCOMPARE(back.GetAttributeText(t, QStringLiteral("NAME")), tricky);
    QCOMPARE(back.GetChildText(t, QStringLiteral("DESCRIPTION")), tricky);
}

void XmlDocTest::sectionsAreCreatedOnce()
{
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><TASK ID=\"1\"/></ROOT>"));
    XmlNode a = doc.GetOrCreateSection(QStringLiteral("DAILY"));
    XmlNode b = doc.GetOrCreateSection(QStringLiteral("DAILY"));
    QCOMPARE(a, b);
    QCOMPARE(doc.SelectNodes(nullptr, QStringLiteral("/ROOT/DAILY")).size(), 1);
    // A new section goes after the existing children of ROOT.
    QCOMPARE(XmlDoc::NodeName(doc.GetFirstNode()->last), QStringLiteral("DAILY"));
}

void XmlDocTest::maxIdAndCounters()
{
    XmlDataElements doc;
    doc.LoadXml(
        QStringLiteral("<ROOT><CATEGORY ID=\"3\"><TASK ID=\"57\"/><CATEGORY ID=\"12\"/></CATEGORY><CATEGORY ID=\"7\"/>"
                       "<DAILY><DAY DATE=\"2005-03-01\"><PLANENTRY ID=\"90\" TASKID=\"57\"/></DAY></DAILY>"
                       "<AVAILABLEGOALS><GOAL ID=\"4\"/></AVAILABLEGOALS></ROOT>"));
    // The highest category id, 12, is nested inside category 3 and comes before category 7, so
    // neither a search of ROOT's direct children nor taking the last one would find it.
    QCOMPARE(doc.MaxId(QStringLiteral("CATEGORY")), 12);
    doc.InitCounters();
    // Task 57 is the highest, so the next id is 58; plan entry 90 gives 91 in the same way. The
    // counters are kept per kind, and a kind absent from the plan, such as Mood, stays at 0.
    QCOMPARE(XmlDataElements::NextId(IdKind::Task), 58);
    QCOMPARE(XmlDataElements::NextId(IdKind::PlanEntry), 91);
    QCOMPARE(XmlDataElements::Counter(IdKind::Goal), 4);
    QCOMPARE(XmlDataElements::Counter(IdKind::Mood), 0);

    XmlDataElements bad;
    bad.LoadXml(QStringLiteral("<ROOT><TASK ID=\"x1\"/></ROOT>"));
    // An id that isn't a number raises an error instead of being skipped, since skipping it could
    // hand out an id too low. InitCounters lets the same error through.
    QCOMPARE(CodeOf([&] { bad.MaxId(QStringLiteral("TASK")); }), ZenCode::TypeMismatch);
    QCOMPARE(CodeOf([&] { bad.InitCounters(); }), ZenCode::TypeMismatch);
}

void XmlDocTest::integerWithLettersNamesElementAndAttribute()
{
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><TASK ID=\"1\" STATUS=\"done\"/></ROOT>"));
    XmlNode task = doc.SelectNode(nullptr, QStringLiteral("//TASK"));
    try {
        XmlValues::ReadInteger(doc, task, QStringLiteral("STATUS"));
        QFAIL("no error");
    } catch (const ZenError &e) {
        QVERIFY(e.description().contains(QStringLiteral("STATUS")));
        QVERIFY(e.description().contains(QStringLiteral("TASK")));
        QVERIFY(e.description().contains(QStringLiteral("done")));
    }
    // An absent attribute gives the caller's default; the error above is for one that is present
    // but unreadable.
    QCOMPARE(XmlValues::ReadInteger(doc, task, QStringLiteral("IMPORTANCE"), 1), 1);
}

void XmlDocTest::valueForms()
{
    // WriteDeadline below depends on today's date, so the clock is pinned to make its result
    // fixed.
    Clock::pin(QDateTime(QDate(2006, 7, 8), QTime(12, 0)));
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><X D=\"garbage\" T=\"25:99\" H=\"abc\" C=\"11ee11\"/></ROOT>"));
    XmlNode x = doc.SelectNode(nullptr, QStringLiteral("//X"));
    // Unlike ReadInteger, the date, time and hours readers turn unreadable text into 0 without an
    // error.
    QCOMPARE(XmlValues::ReadDate(doc, x, QStringLiteral("D")), 0.0);
    QCOMPARE(XmlValues::ReadTime(doc, x, QStringLiteral("T")), 0.0);
    QCOMPARE(XmlValues::ReadHours(doc, x, QStringLiteral("H")), 0.0);
    QCOMPARE(XmlValues::ReadColour(doc, x, QStringLiteral("C")), XmlValues::Rgb(0x11ee11));
    // Colours are stored as six lower-case hex digits without a prefix.
    XmlValues::WriteColour(doc, x, QStringLiteral("C"), 0xAB0C0D);
    QCOMPARE(doc.GetAttributeText(x, QStringLiteral("C")), QStringLiteral("ab0c0d"));
    XmlValues::WriteHours(doc, x, QStringLiteral("H"), 2.25);
    const QString h = doc.GetAttributeText(x, QStringLiteral("H"));
    // Hours are written with one decimal. 2.25 lies exactly between 2.2 and 2.3, so either
    // rounding is accepted, and the value read back must match whichever text was written.
    QVERIFY(h == QLatin1String("2.2") || h == QLatin1String("2.3"));
    QCOMPARE(XmlValues::ReadHours(doc, x, QStringLiteral("H")), h.toDouble());
    // A deadline of 0 is written as the current day, here the pinned 2006-07-08.
    XmlValues::WriteDeadline(doc, x, QStringLiteral("DEADLINE"), 0.0);
    QCOMPARE(doc.GetAttributeText(x, QStringLiteral("DEADLINE")), QStringLiteral("2006-07-08"));
    // Times are fractions of a day: 17.5 / 24 is half past five in the afternoon.
    XmlValues::WriteTime(doc, x, QStringLiteral("T"), 17.5 / 24);
    QCOMPARE(doc.GetAttributeText(x, QStringLiteral("T")), QStringLiteral("17:30"));
    XmlValues::WriteDaySerial(doc, x, QStringLiteral("S"), 38412.0);
    QCOMPARE(doc.GetAttributeText(x, QStringLiteral("S")), QStringLiteral("38412"));
    // XPath compares attribute text, so DaySerialText must give exactly the text that
    // WriteDaySerial stores, or lookups by day would find nothing.
    QCOMPARE(doc.SelectNodes(nullptr, QStringLiteral(".//X[@S=\"%1\"]").arg(XmlValues::DaySerialText(38412.0))).size(),
             1);
    Clock::pin(QDateTime());
}

void XmlDocTest::unknownContentSurvivesRoundTrip()
{
    QTemporaryDir dir;
    const QString path =
        Write(dir, QStringLiteral("u.znt"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n<ROOT FUTURE=\"1\">\n  <TASK "
              "ID=\"1\" EXTRA=\"x\"><NOTE>keep</NOTE></TASK>\n  <PLUGIN/>\n</ROOT>\n");
    XmlDoc doc;
    doc.Load(path);
    // The comment stands before ROOT in the file, yet GetFirstNode must give the root element.
    QCOMPARE(XmlDoc::NodeName(doc.GetFirstNode()), QStringLiteral("ROOT"));
    doc.Save(path);
    const QString text = XmlDoc::ReadXmlText(path);
    for (const char *s : {"FUTURE=\"1\"", "EXTRA=\"x\"", "<NOTE>keep</NOTE>", "<PLUGIN/>", "made by hand"})
        QVERIFY2(text.contains(QLatin1String(s)), s);
}

void XmlDocTest::xpathSelections()
{
    XmlDoc doc;
    doc.LoadXml(QStringLiteral("<ROOT><DAILY><DAY DATE=\"2005-03-01\"><PLANENTRY ID=\"1\" TASKID=\"5\"/><PLANENTRY "
                               "ID=\"2\" TASKID=\"6\"/></DAY>"
                               "<DAY DATE=\"2005-03-02\"><PLANENTRY ID=\"3\" TASKID=\"5\"/></DAY></DAILY></ROOT>"));
    XmlNode daily = doc.GetOrCreateSection(QStringLiteral("DAILY"));
    // Task 5 is planned on both days, as entries 1 and 3, so the search has to reach below each
    // DAY.
    QCOMPARE(doc.SelectNodes(daily, QStringLiteral(".//PLANENTRY[@TASKID=\"5\"]")).size(), 2);
    QCOMPARE(doc.SelectNodes(nullptr, QStringLiteral("//PLANENTRY[@TASKID=\"5\" or @TASKID=\"6\"]")).size(), 3);
    QCOMPARE(XmlDoc::DescendantElements(daily, QStringLiteral("PLANENTRY")).size(), 3);
    // A malformed expression raises an error; it must not look like a search with no matches.
    QCOMPARE(CodeOf([&] { doc.SelectNodes(nullptr, QStringLiteral("//[")); }), ZenCode::Fail);
}

void XmlDocTest::shortTextsOfALoadedPlanEditInPlace_data()
{
    // A plan read from a file keeps short texts (attribute values, descriptions) inside their
    // nodes; each edit must replace such a text as it replaces one of its own allocation.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The rows replace a text by one of similar length, by a much longer one, by a much shorter
    // one and by nothing, so both kinds of storage are left and entered.
    QTest::newRow("short to short") << QStringLiteral("1") << QStringLiteral("22");
    QTest::newRow("short to long") << QStringLiteral("ab") << QStringLiteral("a text far longer than any pointer pair");
    QTest::newRow("long to short") << QStringLiteral("a text far longer than any pointer pair") << QStringLiteral("x");
    QTest::newRow("short to empty") << QStringLiteral("7.5") << QString();
}

void XmlDocTest::shortTextsOfALoadedPlanEditInPlace()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTemporaryDir dir;
    // The same starting text is used as an attribute, a description and a note, so one row tries
    // the different editing calls on it.
    const QString path =
        Write(dir, QStringLiteral("c.znt"),
              QStringLiteral("<ROOT><TASK ID=\"1\" NAME=\"%1\" KEEP=\"k\"><DESCRIPTION>%1</DESCRIPTION></TASK>"
                             "<TASK ID=\"2\" NAME=\"%1\"><NOTE>%1</NOTE></TASK></ROOT>")
                  .arg(before)
                  .toUtf8());
    XmlDoc doc;
    // Loading from a file matters here: the in-node texts come from reading a plan file, so a
    // literal passed to LoadXml would not be a sure substitute.
    doc.Load(path);
    const XmlNodeList tasks = doc.SelectNodes(nullptr, QStringLiteral("//TASK"));
    QCOMPARE(tasks.size(), 2);
    doc.SetAttribute(tasks[0], QStringLiteral("NAME"), after);
    doc.SetAttribute(tasks[0], QStringLiteral("ID"), 12345678);
    doc.RemoveAttribute(tasks[0], QStringLiteral("KEEP"));
    doc.SetChildText(tasks[0], QStringLiteral("DESCRIPTION"), after);
    XmlNode note = doc.GetChild(tasks[1], QStringLiteral("NOTE"));
    doc.SetText(note, after);
    // A copy of an unchanged task, and one removed, free and copy their short texts alike.
    XmlDoc other;
    other.LoadXml(QStringLiteral("<ROOT/>"));
    // The copy must be made before RemoveNode, which ends the life of tasks[1] and of note inside
    // it. Checking the copy afterwards shows that it doesn't lean on the removed node's texts.
    XmlNode copy = other.AppendChild(other.GetDocumentElement(), other.ImportNode(tasks[1]));
    doc.RemoveNode(tasks[1]);
    // KEEP is gone and an empty description is written as a self-closing tag. For "1" to "22" this
    // gives ID 12345678, NAME 22 and a DESCRIPTION holding 22.
    const QString expected =
        QStringLiteral("<TASK ID=\"12345678\" NAME=\"%1\">%2</TASK>")
            .arg(after, after.isEmpty() ? QStringLiteral("<DESCRIPTION/>")
                                        : QStringLiteral("<DESCRIPTION>%1</DESCRIPTION>").arg(after));
    QCOMPARE(doc.NodeXml(tasks[0]), expected);
    // In the second task just the note was edited, so NAME still has the old text. For "7.5" to
    // empty, the copy has NAME 7.5 and a self-closing NOTE.
    QCOMPARE(other.NodeXml(copy), QStringLiteral("<TASK ID=\"2\" NAME=\"%1\"><NOTE>%2</NOTE></TASK>")
                                      .arg(before, after.isEmpty() ? QString() : after)
                                      .replace(QStringLiteral("<NOTE></NOTE>"), QStringLiteral("<NOTE/>")));
    doc.Save(path);
    XmlDoc back;
    back.Load(path);
    // The second task was removed before the save, so the first match is the edited task.
    QCOMPARE(back.NodeXml(back.SelectNode(nullptr, QStringLiteral("//TASK"))), expected);
}

void XmlDocTest::partialLoadLeavesOutWhatKeepTurnsDown_data()
{
    QTest::addColumn<QString>("keep"); // which predicate
    QTest::addColumn<QByteArray>("expected");
    // Everything outside what is turned down stays as a whole load gives it, text and comments
    // included; a turned-down element goes with all it holds, however deep.
    QTest::newRow("everything")
        << "all"
        << QByteArray("<ROOT><!--c--><CATEGORY ID=\"1\"><TASK ID=\"2\">a &amp; b</TASK></CATEGORY>"
                      "<DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY ID=\"3\"/></DAY>"
                      "<DAY DATE=\"2024-05-08\"><PLANENTRY ID=\"4\"><DESCRIPTION>x</DESCRIPTION>"
                      "</PLANENTRY></DAY></DAILY><MOODSDAILY><DAY DATE=\"2024-05-08\"/></MOODSDAILY></ROOT>");
    QTest::newRow("without the days") << "no days"
                                      << QByteArray(
                                             "<ROOT><!--c--><CATEGORY ID=\"1\"><TASK ID=\"2\">a &amp; b</TASK>"
                                             "</CATEGORY><MOODSDAILY><DAY DATE=\"2024-05-08\"/></MOODSDAILY></ROOT>");
    QTest::newRow("one day by its attribute")
        << "one day"
        << QByteArray("<ROOT><!--c--><CATEGORY ID=\"1\"><TASK ID=\"2\">a &amp; b</TASK></CATEGORY><DAILY>"
                      "<DAY DATE=\"2024-05-08\"><PLANENTRY ID=\"4\"><DESCRIPTION>x</DESCRIPTION></PLANENTRY></DAY>"
                      "</DAILY><MOODSDAILY><DAY DATE=\"2024-05-08\"/></MOODSDAILY></ROOT>");
}

void XmlDocTest::partialLoadLeavesOutWhatKeepTurnsDown()
{
    QFETCH(QString, keep);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path =
        Write(dir, QStringLiteral("plan.znt"),
              "<?xml version=\"1.0\"?>\n<ROOT><!--c--><CATEGORY ID=\"1\"><TASK ID=\"2\">a &amp; b</TASK>"
              "</CATEGORY>\n<DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY ID=\"3\"/></DAY>"
              "<DAY DATE=\"2024-05-08\"><PLANENTRY ID=\"4\"><DESCRIPTION>x</DESCRIPTION></PLANENTRY>"
              "</DAY></DAILY><MOODSDAILY><DAY DATE=\"2024-05-08\"/></MOODSDAILY></ROOT>\n");
    // For "all" no predicate is set, which must load the whole file.
    XmlLoadControl control;
    if (keep == QLatin1String("no days"))
        control.keep = [](const XmlTopElement &e) { return e.depth != 1 || e.name != QByteArrayView("DAILY"); };
    else if (keep == QLatin1String("one day"))
        control.keep = [](const XmlTopElement &e) {
            // Depth 2 is a child of a section. The parent test limits the date check to days under
            // DAILY: 2024-05-07 goes together with plan entry 3, and 2024-05-08 stays.
            return e.depth != 2 || e.parent != QByteArrayView("DAILY") || e.Attribute("DATE") == "2024-05-08";
        };
    XmlDoc doc;
    doc.Load(path, control);
    QCOMPARE(doc.NodeXml(doc.GetDocumentElement()).toUtf8(), expected);
    // A document that is not well-formed past what is left out still fails as a whole.
    const QString broken =
        Write(dir, QStringLiteral("broken.znt"),
              "<ROOT><CATEGORY ID=\"1\"/><DAILY><DAY DATE=\"2024-05-07\"><PLANENTRY></DAY></DAILY></ROOT>");
    // The unclosed PLANENTRY lies within the day that two of the rows turn down, so leaving an
    // element out must not skip checking its markup. The error code is the one a full load gives
    // for malformed XML.
    QCOMPARE(CodeOf([&] { doc.Load(broken, control); }), ZenCode::FileNotFound);
}

ZENTORA_TEST_GUILESS_MAIN(XmlDocTest)
#include "xml_doc_test.moc"
