/*
 * Loads small XML plans into a DataManager, calls it, and checks both what the getters return and
 * what then stands in the XML tree, because attribute order and untouched nodes matter as well as
 * values. Each test builds its own plan, so none needs another to have run first. The pinned clock
 * outlives a single test and is therefore reset after each one. New ids are expected to continue
 * from those found in the loaded plan. The last test works through the command-line program and a
 * plan file instead, then reads that file back with a DataManager.
 */
#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "model/data_manager.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include "../support/cli_runner.h"
#include "../support/model_helpers.h"
#include "../support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The attribute names of an element in stored order.
QStringList AttributeNames(XmlNode node)
{
    QStringList names;
    // libxml2 keeps attributes as a linked list in document order, so walking it shows the order
    // in which they would be written. An element without attributes gives an empty list. The cast
    // is needed because xmlChar is an unsigned type.
    for (xmlAttr *a = node->properties; a; a = a->next)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(a->name)));
    return names;
}

using ModelHelpers::Load;

// Looks only at direct children of the root. The result is null when there is no such section,
// which the tests use to see whether a read has created one.
XmlNode Section(DataManager &dm, const char *name)
{
    return dm.GetChild(dm.GetDocumentElement(), QString::fromLatin1(name));
}

} // namespace

// Moods, document properties, view state and the load-time clean-up of the plan store.
class MoodsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // a time pinned by one test is not left for the next.
    void cleanup() { Clock::pin(QDateTime()); }

    void defaultMoodsAreAddedToAPlanWithoutMoods();
    void defaultMoodsFollowTheCounter();
    void defaultMoodsAreNotAddedWhenAMoodExists_data();
    void defaultMoodsAreNotAddedWhenAMoodExists();
    void colourRoundTrip_data();
    void colourRoundTrip();
    void colourTextIsReadInPairs_data();
    void colourTextIsReadInPairs();
    void moodLookupsOfAMissingMoodFail();
    void updateAndDeleteMood();
    void recordMoodAppendsToTheDayInRecordingOrder();
    void propertiesAreOnlyCreatedWhenWritten();
    void propertiesRoundTrip();
    void selectedCategory();
    void selectedCategoryThatIsNotANumberFails();
    void expandedCategories();
    void emptyExpandedListKeepsTheSelection();
    void legacyEstimatesAreDropped_data();
    void legacyEstimatesAreDropped();

    void cliMoodsAndProperties();
};

// Compares each default mood twice, as a Mood and as stored attributes, so that a mistake in
// reading can't hide one in writing. The second call must report that nothing was added, or each
// opening of a plan would add another 20.
void MoodsTest::defaultMoodsAreAddedToAPlanWithoutMoods()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"A\" STATUS=\"0\" DEADLINE=\"2005-03-01\"/></ROOT>"));
    QVERIFY(dm.EnsureDefaultMoods());
    QList<Mood> moods;
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), 20);
    const QStringList names = {"Creative",   "Impressive", "Sensitive", "Aggressive", "Friendly",
                               "Exciting",   "Explosive",  "Tart",      "Mellow",     "Joyful",
                               "Anxious",    "Fresh",      "Natural",   "Mature",     "Intuitive",
                               "Analytical", "Honest",     "Soulful",   "Serious",    "Grand"};
    const QStringList colours = {"11ee11", "d877a0", "fcc0bf", "d40015", "f50505", "ce1b33", "f3757a",
                                 "fa6a19", "ab4328", "c58b34", "f5f000", "adc238", "5f9d6b", "2ba899",
                                 "207e72", "00ffff", "94b7cb", "143374", "873876", "be839d"};
    const XmlNodeList stored = XmlDoc::ChildElements(Section(dm, "AVAILABLEMOODS"), QStringLiteral("MOOD"));
    QCOMPARE(stored.size(), 20);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(moods[i].id(), i + 1);
        QCOMPARE(moods[i].name(), names[i]);
        QCOMPARE(XmlValues::ColourText(moods[i].rgb()), colours[i]);
        QCOMPARE(dm.GetAttributeText(stored[i], QStringLiteral("COLOR")), colours[i]);
        QCOMPARE(AttributeNames(stored[i]), QStringList({"ID", "NAME", "COLOR"}));
    }
    QCOMPARE(moods[0].red(), 17);
    QCOMPARE(moods[0].green(), 238);
    // Red is in the lowest byte, green is shifted by 8 bits and blue by 16, while the stored text
    // has red first. The shifts bind tighter than the |, so no brackets are needed. The two 17s
    // and 238 are the pairs 11 and ee of the text.
    QCOMPARE(moods[0].color(), quint32(17 | 238 << 8 | 17 << 16));
    // Only once.
    QVERIFY(!dm.EnsureDefaultMoods());
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), 20);
}

void MoodsTest::defaultMoodsFollowTheCounter()
{
    // The IDs continue from the MOOD counter, not from 1: a mood given out earlier is never reused.
    DataManager dm;
    // The MOOD with id 30 is outside AVAILABLEMOODS, so it isn't listed and doesn't stop the
    // defaults, but its id still counts. The 20 new moods therefore get 31 to 50.
    Load(dm, QStringLiteral("<ROOT><AVAILABLEMOODS/><OLD><MOOD ID=\"30\"/></OLD></ROOT>"));
    QVERIFY(dm.EnsureDefaultMoods());
    QList<Mood> moods;
    dm.GetMoods(moods);
    QCOMPARE(moods.first().id(), 31);
    QCOMPARE(moods.last().id(), 50);
    QCOMPARE(XmlDataElements::Counter(IdKind::Mood), 50);
}

// The result of the call and the number of moods are separate columns because they can differ: a
// list holding just a NOTE counts as in use, so nothing is added, yet GetMoods finds no mood in
// it.
void MoodsTest::defaultMoodsAreNotAddedWhenAMoodExists_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("count");
    QTest::newRow("no section") << "<ROOT/>" << true << 20;
    QTest::newRow("empty section") << "<ROOT><AVAILABLEMOODS/></ROOT>" << true << 20;
    // The line break and blanks form a text node in the section, so "has no children" would be the
    // wrong test for an empty list.
    QTest::newRow("whitespace only") << "<ROOT><AVAILABLEMOODS>\n  </AVAILABLEMOODS></ROOT>" << true << 20;
    QTest::newRow("one user mood")
        << "<ROOT><AVAILABLEMOODS><MOOD ID=\"4\" NAME=\"Calm\" COLOR=\"0000ff\"/></AVAILABLEMOODS></ROOT>" << false
        << 1;
    // Anything in the list that is not layout means the user's list is kept as it is.
    QTest::newRow("other element") << "<ROOT><AVAILABLEMOODS><NOTE/></AVAILABLEMOODS></ROOT>" << false << 0;
}

void MoodsTest::defaultMoodsAreNotAddedWhenAMoodExists()
{
    QFETCH(QString, xml);
    QFETCH(bool, added);
    QFETCH(int, count);
    DataManager dm;
    Load(dm, xml);
    QCOMPARE(dm.EnsureDefaultMoods(), added);
    QList<Mood> moods;
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), count);
}

// The text holds two lower-case hexadecimal digits for each of red, green and blue: 171, 67 and 40
// give ab, 43 and 28. The first row has a different small number for each channel, so it shows
// both the leading zeros and a swapped channel.
void MoodsTest::colourRoundTrip_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 2 3") << 1 << 2 << 3 << "010203";
    QTest::newRow("black") << 0 << 0 << 0 << "000000";
    QTest::newRow("white") << 255 << 255 << 255 << "ffffff";
    QTest::newRow("mixed") << 171 << 67 << 40 << "ab4328";
}

void MoodsTest::colourRoundTrip()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, text);
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT/>"));
    // The mood is const and is later looked up by its own id, so the id must be there from
    // construction and be the one AddMood stores.
    const Mood mood(QStringLiteral("Mine"), Mood::MakeColor(r, g, b));
    dm.AddMood(mood);
    const XmlNode node = XmlDoc::ChildElements(Section(dm, "AVAILABLEMOODS"), QStringLiteral("MOOD")).first();
    QCOMPARE(dm.GetAttributeText(node, QStringLiteral("COLOR")), text);
    Mood back;
    dm.GetMood(mood.id(), back);
    QCOMPARE(back.color(), mood.color());
    QCOMPARE(back.name(), QStringLiteral("Mine"));
    QCOMPARE(back.description(), QString());
    // A mood has no description in the file.
    QVERIFY(!dm.GetChild(node, QStringLiteral("DESCRIPTION")));
}

// Each pair of digits is read on its own. A pair that is missing or unreadable counts as 0 and
// does not spoil the others: "0102" has no blue, and "zz0203" loses just its red.
void MoodsTest::colourTextIsReadInPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("upper case") << "AB4328" << 171 << 67 << 40;
    QTest::newRow("short") << "0102" << 1 << 2 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("not hexadecimal") << "zz0203" << 0 << 2 << 3;
}

void MoodsTest::colourTextIsReadInPairs()
{
    QFETCH(QString, text);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"X\" COLOR=\"%1\"/></AVAILABLEMOODS></ROOT>")
                 .arg(text));
    Mood mood;
    dm.GetMood(1, mood);
    QCOMPARE(mood.red(), r);
    QCOMPARE(mood.green(), g);
    QCOMPARE(mood.blue(), b);
}

// Reading, updating and deleting a mood that doesn't exist all fail with the Pointer code. This is
// stricter than for plan entries, where deleting an unknown one is accepted. The count at the end
// shows that the failed update didn't add mood 2.
void MoodsTest::moodLookupsOfAMissingMoodFail()
{
    DataManager dm;
    Load(dm,
         QStringLiteral("<ROOT><AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"X\" COLOR=\"000000\"/></AVAILABLEMOODS></ROOT>"));
    Mood mood;
    // Turns a ZenError into its code, with 0 for a call that ran through. Other exceptions are not
    // caught and would fail the test.
    auto code = [](auto &&f) {
        try {
            f();
        } catch (const ZenError &e) {
            return e.code();
        }
        // Both returns of a lambda without a stated return type must have the same type, so the
        // plain 0 has to be made a uint32_t.
        return uint32_t(0);
    };
    QCOMPARE(code([&] { dm.GetMood(2, mood); }), ZenCode::Pointer);
    QCOMPARE(code([&] { dm.UpdateMood(Mood(2, QStringLiteral("Y"), 0)); }), ZenCode::Pointer);
    QCOMPARE(code([&] { dm.DeleteMood(2); }), ZenCode::Pointer);
    QList<Mood> moods;
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), 1);
}

void MoodsTest::updateAndDeleteMood()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><AVAILABLEMOODS><MOOD ID=\"1\" NAME=\"A\" COLOR=\"000000\" EXTRA=\"x\"/>"
                            "<MOOD ID=\"2\" NAME=\"B\" COLOR=\"111111\"/></AVAILABLEMOODS>"
                            "<MOODSDAILY><DAY DATE=\"2005-03-01\"><MOODSTATE ID=\"1\" STARTTIME=\"09:00\" "
                            "MOODID=\"2\"/></DAY></MOODSDAILY></ROOT>"));
    // The id given here selects the stored mood to overwrite. The element is changed in place and
    // not replaced, which is what keeps the EXTRA attribute.
    dm.UpdateMood(Mood(1, QStringLiteral("Calm"), Mood::MakeColor(1, 2, 3)));
    Mood mood;
    dm.GetMood(1, mood);
    QCOMPARE(mood.name(), QStringLiteral("Calm"));
    QCOMPARE(mood.blue(), 3);
    // Unknown attributes stay where they were.
    const XmlNode first = XmlDoc::ChildElements(Section(dm, "AVAILABLEMOODS")).first();
    QCOMPARE(AttributeNames(first), QStringList({"ID", "NAME", "COLOR", "EXTRA"}));

    // The MOODSTATE refers to mood 2 only by its id and is not removed with it. Code that reads
    // recorded moods must therefore expect a MOODID with no mood behind it.
    dm.DeleteMood(2);
    QList<Mood> moods;
    dm.GetMoods(moods);
    QCOMPARE(moods.size(), 1);
    // What was recorded of the deleted mood stays.
    QCOMPARE(XmlDoc::DescendantElements(Section(dm, "MOODSDAILY"), QStringLiteral("MOODSTATE")).size(), 1);
}

// The day comes from the argument but the time from the clock, which is pinned before each change
// of time. Records are appended as they are made, so mood 3 stands before mood 1.
void MoodsTest::recordMoodAppendsToTheDayInRecordingOrder()
{
    DataManager dm;
    // The MOODSTATE with id 7 is outside the daily section but still counts for new ids, so the
    // first two records get 8 and 9.
    Load(dm, QStringLiteral(
                 "<ROOT><MOODSDAILY><DAY DATE=\"2026-03-01\"/></MOODSDAILY><X><MOODSTATE ID=\"7\"/></X></ROOT>"));
    const double day = MakeDateTime(2026, 3, 2).value();
    // The 40 seconds are there to show that they are cut off and not rounded: the stored time is
    // 09:05.
    Clock::pin(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 40)));
    dm.RecordMood(day, 3);
    Clock::pin(QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
    dm.RecordMood(day, 1);
    // The clock still says 2 March here. The record must go by the date passed in and use the DAY
    // already there for 1 March, so the number of days stays at two.
    dm.RecordMood(MakeDateTime(2026, 3, 1).value(), 2);

    const XmlNodeList days = XmlDoc::ChildElements(Section(dm, "MOODSDAILY"), QStringLiteral("DAY"));
    QCOMPARE(days.size(), 2);
    QCOMPARE(dm.GetAttributeText(days[1], QStringLiteral("DATE")), QStringLiteral("2026-03-02"));
    const XmlNodeList states = XmlDoc::ChildElements(days[1], QStringLiteral("MOODSTATE"));
    QCOMPARE(states.size(), 2);
    QCOMPARE(AttributeNames(states[0]), QStringList({"ID", "STARTTIME", "MOODID"}));
    QCOMPARE(dm.GetAttributeText(states[0], QStringLiteral("ID")), QStringLiteral("8"));
    QCOMPARE(dm.GetAttributeText(states[0], QStringLiteral("STARTTIME")), QStringLiteral("09:05"));
    QCOMPARE(dm.GetAttributeText(states[0], QStringLiteral("MOODID")), QStringLiteral("3"));
    QCOMPARE(dm.GetAttributeText(states[1], QStringLiteral("ID")), QStringLiteral("9"));
    QCOMPARE(dm.GetAttributeText(states[1], QStringLiteral("STARTTIME")), QStringLiteral("14:30"));
    // The existing day of 1 March got its record too.
    QCOMPARE(XmlDoc::ChildElements(days[0], QStringLiteral("MOODSTATE")).size(), 1);
}

void MoodsTest::propertiesAreOnlyCreatedWhenWritten()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT/>"));
    DocumentProperties p;
    // GetProperties has to reset the whole object when the plan has no section. Otherwise the
    // author left over from earlier use would show up as belonging to this plan.
    p.setAuthor(QStringLiteral("stale"));
    dm.GetProperties(p);
    QCOMPARE(p, DocumentProperties());
    QVERIFY(!Section(dm, "PROPERTIES"));

    p.setTitle(QStringLiteral("Plan"));
    dm.SetProperties(p);
    const XmlNode node = Section(dm, "PROPERTIES");
    QVERIFY(node);
    // Writing creates all four attributes and the ADDRESS element although just the title was set.
    // A new section gets this order, while an existing one keeps its own, as the next test shows.
    QCOMPARE(AttributeNames(node), QStringList({"AUTHOR", "COMPANY", "MANAGER", "TITLE"}));
    QVERIFY(dm.GetChild(node, QStringLiteral("ADDRESS")));
}

void MoodsTest::propertiesRoundTrip()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><PROPERTIES TITLE=\"T\" AUTHOR=\"A\" MANAGER=\"M\" COMPANY=\"C &amp; D\"/></ROOT>"));
    DocumentProperties p;
    dm.GetProperties(p);
    QCOMPARE(p.author(), QStringLiteral("A"));
    QCOMPARE(p.manager(), QStringLiteral("M"));
    QCOMPARE(p.company(), QStringLiteral("C & D"));
    QCOMPARE(p.title(), QStringLiteral("T"));
    QCOMPARE(p.address(), QString());
    // Reading the address leaves an empty ADDRESS behind, as with descriptions.
    QVERIFY(dm.GetChild(Section(dm, "PROPERTIES"), QStringLiteral("ADDRESS")));

    // The object was filled by GetProperties first, so the values not changed here, such as the
    // company, are written back as they were. Setting up a fresh object instead would blank them.
    p.setAddress(QStringLiteral("1 Main St\nTown"));
    p.setManager(QStringLiteral("New"));
    dm.SetProperties(p);
    DocumentProperties back;
    dm.GetProperties(back);
    // A single line feed goes in and CR LF comes out, so a caller can't compare an address with
    // what it stored character by character.
    QCOMPARE(back.address(), QStringLiteral("1 Main St\r\nTown"));
    QCOMPARE(back.manager(), QStringLiteral("New"));
    QCOMPARE(back.company(), QStringLiteral("C & D"));
    // Existing attributes keep their places.
    QCOMPARE(AttributeNames(Section(dm, "PROPERTIES")), QStringList({"TITLE", "AUTHOR", "MANAGER", "COMPANY"}));
}

void MoodsTest::selectedCategory()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT/>"));
    // Without a section the selection reads as 0, and unlike the properties this read does create
    // its section.
    QCOMPARE(dm.GetSelectedCategory(), 0);
    QVERIFY(Section(dm, "STATESECTION"));
    dm.SetSelectedCategory(12);
    QCOMPARE(dm.GetSelectedCategory(), 12);
    QCOMPARE(dm.GetAttributeText(Section(dm, "STATESECTION"), QStringLiteral("SELECTEDCATEGORY")),
             QStringLiteral("12"));
}

void MoodsTest::selectedCategoryThatIsNotANumberFails()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><STATESECTION SELECTEDCATEGORY=\"abc\"/></ROOT>"));
    // Unreadable text is an error and is not treated as 0, the value for no selection. The message
    // must name the attribute so that the bad value can be found in the file.
    try {
        dm.GetSelectedCategory();
        QFAIL("no error");
    } catch (const ZenError &e) {
        QVERIFY(e.description().contains(QStringLiteral("SELECTEDCATEGORY")));
    }
}

void MoodsTest::expandedCategories()
{
    DataManager dm;
    Load(dm, QStringLiteral("<ROOT><STATESECTION SELECTEDCATEGORY=\"3\"><CATEGORYSTATE ID=\"3\"/>"
                            "<CATEGORYSTATE/><CATEGORYSTATE ID=\"9\"/></STATESECTION></ROOT>"));
    QList<int> ids;
    dm.GetExpandedCategories(ids);
    // A CATEGORYSTATE without an ID is not skipped but read as 0, so callers get one number for
    // each element, in stored order.
    QCOMPARE(ids, QList<int>({3, 0, 9}));

    // The new list replaces the old one completely and keeps the order given, unsorted. Both lists
    // have three ids, so the count of three below also shows that nothing of the old list was
    // left.
    dm.SetExpandedCategories({5, 1, 4});
    dm.GetExpandedCategories(ids);
    QCOMPARE(ids, QList<int>({5, 1, 4}));
    const XmlNodeList children = XmlDoc::ChildElements(Section(dm, "STATESECTION"));
    QCOMPARE(children.size(), 3);
    QCOMPARE(XmlDoc::NodeName(children[0]), QStringLiteral("CATEGORYSTATE"));
}

void MoodsTest::emptyExpandedListKeepsTheSelection()
{
    DataManager dm;
    Load(dm,
         QStringLiteral("<ROOT><STATESECTION SELECTEDCATEGORY=\"3\"><CATEGORYSTATE ID=\"3\"/></STATESECTION></ROOT>"));
    dm.SetExpandedCategories({});
    const XmlNode section = Section(dm, "STATESECTION");
    // The children pointer of libxml2 covers text nodes too, so null means the section is really
    // empty. The selection survives because it is an attribute of the section and not a child.
    QVERIFY(!section->children);
    QCOMPARE(dm.GetSelectedCategory(), 3);
}

// The stored text decides, not the number: "-1.0" is dropped while "-1" stays. For the row without
// the attribute, kept is false because there is nothing to find afterwards.
void MoodsTest::legacyEstimatesAreDropped_data()
{
    QTest::addColumn<QString>("value"); // the stored text; "-" for no attribute
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("-1.0") << "-1.0" << true << false;
    QTest::newRow("-1") << "-1" << false << true;
    QTest::newRow("0.0") << "0.0" << false << true;
    QTest::newRow("2.5") << "2.5" << false << true;
    QTest::newRow("absent") << "-" << false << false;
}

void MoodsTest::legacyEstimatesAreDropped()
{
    QFETCH(QString, value);
    QFETCH(bool, changed);
    QFETCH(bool, kept);
    // The marker "-" gives an empty string, so the attribute is left out altogether. A single
    // arg() call replaces both %1 in the plan below, which gives the nested task and the one under
    // the root the same attribute.
    const QString attr =
        value == QLatin1String("-") ? QString() : QStringLiteral(" ORIGINALESTIMATION=\"%1\"").arg(value);
    DataManager dm;
    // Deep in the tree and under ROOT alike.
    Load(dm,
         QStringLiteral(
             "<ROOT><CATEGORY ID=\"1\"><CATEGORY ID=\"2\"><TASK ID=\"1\" ESTIMATION=\"3.0\"%1/></CATEGORY></CATEGORY>"
             "<TASK ID=\"2\"%1/></ROOT>")
             .arg(attr));
    QCOMPARE(dm.CleanUpLegacyEstimates(), changed);
    for (XmlNode task : XmlDoc::DescendantElements(dm.GetDocumentElement(), QStringLiteral("TASK")))
        QCOMPARE(dm.HasAttribute(task, QStringLiteral("ORIGINALESTIMATION")), kept);
    // A second run must find nothing left to change, also in the rows where the attribute was
    // kept.
    QVERIFY(!dm.CleanUpLegacyEstimates());
}

// Runs the real program, one process per command, so whatever a later command shows must have gone
// through the plan file. It is skipped when the environment doesn't name the program.
void MoodsTest::cliMoodsAndProperties()
{
    const QString cli = qEnvironmentVariable("ZENTORA_CLI");
    if (cli.isEmpty())
        QSKIP("ZENTORA_CLI is not set");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString plan = dir.filePath(QStringLiteral("p.znt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the program's settings at the temporary directory, so the user's own settings neither
    // affect the result nor get changed.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // Adds JSON output and a fixed time to each command, checks the exit code and returns the
    // parsed standard output. Output that isn't JSON gives a null document, which then reads as
    // empty.
    auto run = [&](const QStringList &args, int expectedExit = 0) {
        const CliRunner::Result r = CliRunner::Run(
            QStringList{QStringLiteral("--json"), QStringLiteral("--now"), QStringLiteral("2026-03-02 10:15")} + args,
            env);
        if (r.exitCode != expectedExit)
            qWarning() << args << r.exitCode << r.err;
        // QCOMPARE leaves the surrounding function with a plain return, which wouldn't compile in
        // a lambda that returns a document. The inner lambda returns nothing and solves that, but
        // run itself goes on after a failure.
        [&] { QCOMPARE(r.exitCode, expectedExit); }();
        return QJsonDocument::fromJson(r.out);
    };
    run({QStringLiteral("new"), plan});

    const QJsonArray moods = run({QStringLiteral("moods"), plan}).array();
    QCOMPARE(moods.size(), 20);
    QCOMPARE(moods[0].toObject(), QJsonObject({{"id", 1}, {"name", "Creative"}, {"color", "11ee11"}}));
    QCOMPARE(moods[19].toObject().value("name").toString(), QStringLiteral("Grand"));

    // The plan starts with 20 default moods, so this one gets id 21. Its colour is given in
    // capitals and comes back in lower case.
    QCOMPARE(run({QStringLiteral("add-mood"), plan, "--name", "Calm", "--color", "0A0B0C"}).object(),
             QJsonObject({{"id", 21}}));
    // Five digits are refused with exit code 2. That the last mood listed afterwards is still
    // "Calm" with its colour shows nothing was added.
    run({QStringLiteral("add-mood"), plan, "--name", "Bad", "--color", "12345"}, 2);
    QCOMPARE(run({QStringLiteral("moods"), plan}).array().last().toObject().value("color").toString(),
             QStringLiteral("0a0b0c"));

    QCOMPARE(run({QStringLiteral("record-mood"), plan, "21"}).object(), QJsonObject({{"id", 1}}));
    // An unknown mood gives exit code 1, not 2 as for the bad colour. The single MOODSTATE counted
    // below confirms that nothing was recorded for it.
    run({QStringLiteral("record-mood"), plan, "99"}, 1);
    DataManager dm;
    dm.Load(plan);
    const XmlNodeList states = XmlDoc::DescendantElements(dm.GetDocumentElement(), QStringLiteral("MOODSTATE"));
    QCOMPARE(states.size(), 1);
    QCOMPARE(dm.GetAttributeText(states[0], QStringLiteral("STARTTIME")), QStringLiteral("10:15"));
    // The parent of a record is its DAY. Both this date and the time above come from the --now
    // argument, not from the real clock.
    QCOMPARE(dm.GetAttributeText(states[0]->parent, QStringLiteral("DATE")), QStringLiteral("2026-03-02"));

    // All five names are present even when nothing was ever set. The order here doesn't matter,
    // since QJsonObject compares by key.
    const QJsonObject empty{{"author", ""}, {"manager", ""}, {"company", ""}, {"title", ""}, {"address", ""}};
    QCOMPARE(run({QStringLiteral("properties"), plan}).object(), empty);
    QCOMPARE(run({QStringLiteral("properties"), plan, "--author", "Robin", "--title", "Plan"}).object(),
             QJsonObject({{"author", "Robin"}, {"manager", ""}, {"company", ""}, {"title", "Plan"}, {"address", ""}}));
    // Only the given ones change.
    QCOMPARE(run({QStringLiteral("properties"), plan, "--company", "Acme"}).object().value("author").toString(),
             QStringLiteral("Robin"));
}

ZENTORA_TEST_GUILESS_MAIN(MoodsTest)
#include "moods_test.moc"
