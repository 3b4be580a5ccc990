// The matching test of the search: literal criteria with the first space as "anything between",
// whole words between separators, case, and ECMAScript regular expressions.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/search/search_results.h"
#include "zenfind/support/zen_error.h"

#include <QElapsedTimer>
#include <QtTest/QtTest>

using namespace SearchFixture;

namespace {

// The defaults give a literal search that ignores case. Tests fill this by position as
// Options{wholeWord, matchCase, regExp}, so reordering the members would silently swap their
// meaning.
struct Options
{
    bool wholeWord = false;
    bool matchCase = false;
    bool regExp = false;
};

// One category holding one task whose description (or name) is the text; with the category
// selected, a downward search finds the task exactly when the text matches.
bool Matches(const QString &criteria, const QString &text, Options o, bool asName = false)
{
    // For a description the task name is empty, and for a name the task has no description
    // element, because Task() leaves it out when the argument is null. The text is thus present in
    // only one of the two places.
    const QString plan = Plan(Category(1, QString(), asName ? Task(2, text) : Task(2, QString(), text)));
    SearchResults search;
    search.SetSource(plan);
    search.SetCriteria(criteria);
    // Selecting the category makes its task the next item the search looks at.
    search.SetSelection(1, 0);
    // matchCase comes before wholeWord here, unlike in Options.
    search.SetOptions(1, o.matchCase, o.wholeWord, o.regExp);
    // A true result of DoSearch() alone isn't enough, as the category could be the hit; the id
    // confirms that it was the task.
    return search.DoSearch() && search.IsTask() && search.GetTaskId() == 2;
}

} // namespace

// Mostly tables of criteria, text and options, put through Matches(), which builds a one-task plan
// and runs a complete search on it. The matching rules are thus tested through the public
// SearchResults interface, and not as a separate function. invalidExpression() calls SearchResults
// itself, since it needs the exception.
class SearchMatchingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }

    void matching_data();
    void matching();
    void nameIsMatchedLikeDescription_data();
    void nameIsMatchedLikeDescription();
    void invalidExpression_data();
    void invalidExpression();
    void longDescription_data();
    void longDescription();

private:
    QTemporaryDir m_home;
};

void SearchMatchingTest::matching_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<bool>("expected");

    // The three switches come in the order whole word, match case, expression, followed by the
    // expected result. The streamed values must keep the order of the columns above: QtTest
    // compares types, and four bools in a row look alike to it.
    auto row = [](const char *name, const QString &criteria, const QString &text, bool ww, bool mc, bool re,
                  bool expected) { QTest::newRow(name) << criteria << text << ww << mc << re << expected; };
    // The first space matches any run, further spaces only a space.
    row("space is any run", "plan report", "plan the weekly report", false, false, false, true);
    // The run may be empty, so the two parts can also touch.
    row("space is also nothing", "plan report", "planreport", false, false, false, true);
    row("order matters", "plan report", "report of the plan", false, false, false, false);
    // The first space covers " x " and the second is the single blank between b and c.
    row("only first space", "a b c", "a x b c", false, false, false, true);
    // Here the second space would have to cover " x ", which only the first one can.
    row("second space literal", "a b c", "a x b x c", false, false, false, false);
    // The run crosses CR LF and LF, which a full stop in an expression would not do.
    row("space across lines", "plan report", "plan\r\nthe\nreport", false, false, false, true);
    row("leading space", " report", "the report", false, false, false, true);
    // The trailing space becomes an empty run at the end of the text, so "plan" alone is enough.
    row("trailing space", "plan ", "plan", false, false, false, true);
    row("later second part only", "ab cd", "cd ab", false, false, false, false);
    row("first occurrence counts", "ab cd", "ab ab cd", false, false, false, true);
    // The fifteen special characters are literal.
    row("full stop literal", "1.5", "version 1.5 of it", false, false, false, true);
    row("full stop not any", "1.5", "125", false, false, false, false);
    row("plus and stops literal", "a.b+c.d+", "xa.b+c.d+y", false, false, false, true);
    // Read as an expression, the criteria would match this text: X for each full stop, "bb" for b+
    // and "dd" for d+. Taken literally it must not. The other "not" rows below work the same way.
    row("plus not repeat", "a.b+c.d+", "aXbbcXdd", false, false, false, false);
    row("parentheses", "(a)", "x(a)y", false, false, false, true);
    row("parentheses not group", "(a)", "a", false, false, false, false);
    row("brackets", "[x]", "a [x] b", false, false, false, true);
    row("brackets not class", "[x]", "x", false, false, false, false);
    // As an alternation this would find the "a"; literally the text would need the three
    // characters a|b.
    row("bar", "a|b", "a", false, false, false, false);
    row("bar literal", "a|b", "1 a|b 2", false, false, false, true);
    row("dollar", "$5", "costs $5 now", false, false, false, true);
    row("caret", "^a", "b^a", false, false, false, true);
    row("backslash", "a\\d", "path a\\d", false, false, false, true);
    row("backslash not digit", "a\\d", "a1", false, false, false, false);
    row("slash", "a/b", "a/b", false, false, false, true);
    row("braces", "x{2}", "x{2}", false, false, false, true);
    row("braces not repeat", "x{2}", "xx", false, false, false, false);
    row("question mark", "done?", "are we done?", false, false, false, true);
    row("question not optional", "done?", "don", false, false, false, false);
    row("star", "a*", "b", false, false, false, false);
    // The full stop is literal while the space behind it still stands for any run, here "xx". The
    // next row lacks the full stop and so must fail.
    row("escaped then space", "a. b", "a.xxb", false, false, false, true);
    row("escaped then space no stop", "a. b", "axxb", false, false, false, false);
    row("unicode text", "Grüße", "Viele Grüße", false, false, false, true);
    // Case.
    row("case ignored", "Plan", "the plan", false, false, false, true);
    row("case matched", "Plan", "the plan", false, true, false, false);
    row("case matched same", "Plan", "the Plan", false, true, false, true);
    // Ignoring case is not limited to ASCII: É and é count as the same letter.
    row("case ignored beyond ascii", "ÉTÉ", "un été", false, false, false, true);
    // Case is ignored as ECMAScript ignores it, not by Unicode's folding.
    row("kelvin sign is no k", "k", QStringLiteral("\u212a"), false, false, false, false);
    // The long s has S as its capital, but ECMAScript doesn't let a character outside ASCII turn
    // into an ASCII one when it ignores case, so the two stay different.
    row("long s is no s", "S", QStringLiteral("\u017f"), false, false, false, false);
    // The sharp s becomes the two letters "SS" in upper case. ECMAScript ignores a capital of more
    // than one character, so the letter stays itself and differs from U+1E9E.
    row("sharp s has no capital", QStringLiteral("\u00df"), QStringLiteral("\u1e9e"), false, false, false, false);
    row("re class ignores case", "[a-c]x", "BX", false, false, true, true);
    // Ignoring case also applies inside a negated class: "A" counts as "a" and is therefore
    // excluded.
    row("re negated class ignores case", "[^a]", "A", false, false, true, false);
    // The group captures "a" and the back reference must accept "A" for it.
    row("re back reference ignores case", "(a)\\1", "aA", false, false, true, true);
    // Whole word only.
    row("word full stop", "test", "a test.", true, false, false, true);
    row("word parentheses", "test", "(test)", true, false, false, true);
    row("word second line start", "test", "first line\r\ntest here", true, false, false, true);
    row("word plural", "test", "tests", true, false, false, false);
    // The semicolon is not among the separators, although an expression with \b would see a word
    // boundary there. The slash further down is treated alike.
    row("word semicolon", "test", "a test;", true, false, false, false);
    // The beginning and end of the text serve as separators.
    row("word whole text", "test", "test", true, false, false, true);
    row("word minus plus", "test", "x-test+y", true, false, false, true);
    row("word colon question", "test", "q:test?", true, false, false, true);
    row("word brackets", "test", "[test]", true, false, false, true);
    row("word exclamation comma", "test", "!test,", true, false, false, true);
    row("word underscore", "test", "x_test", true, false, false, false);
    row("word slash", "test", "x/test", true, false, false, false);
    // A no-break space counts as white space in ECMAScript and so separates words.
    row("word no-break space", "test", QStringLiteral("a\u00a0test"), true, false, false, true);
    // With whole words on, the rule for the first space is off: a space matches one space. The
    // next two rows show that neither another word nor a second blank may come between.
    row("word spaces literal", "plan report", "the plan report.", true, false, false, true);
    row("word spaces not any", "plan report", "plan the report", true, false, false, false);
    row("word two spaces", "plan report", "plan  report", true, false, false, false);
    row("word special literal", "1.5", "v 1.5 ok", true, false, false, true);
    row("word special not any", "1.5", "v 125 ok", true, false, false, false);
    row("word case", "Test", "a test", true, true, false, false);
    // "tests" is turned down because of the s behind "test", and the search has to go on to the
    // second occurrence.
    row("word later occurrence", "test", "tests test", true, false, false, true);
    // Regular expressions (ECMAScript).
    row("re multiline caret", "^fix", "first line\nfix it", false, false, true, true);
    // The caret matches after each line break, not only at the start of the text.
    row("re caret mid line", "^fix", "first fix", false, false, true, false);
    row("re dollar at line end", "x$", "ax\nb", false, false, true, true);
    row("re empty line between cr lf", "^$", "a\r\nb", false, false, true, true);
    row("re dot not newline", "a.c", "a\nc", false, false, true, false);
    row("re dot", "a.c", "abc", false, false, true, true);
    // [^] excludes nothing and so matches any character, even a line feed, where the full stop in
    // the row above the last one fails.
    row("re any incl newline", "a[^]c", "a\nc", false, false, true, true);
    // An empty class matches no character, so the whole expression can't match although "a" is
    // there. It must not be refused as an unclosed class.
    row("re empty class", "a[]", "a", false, false, true, false);
    row("re digits", "\\d+", "abc123", false, false, true, true);
    row("re no digits", "\\d", "abc", false, false, true, false);
    row("re optional", "colou?r", "color", false, false, true, true);
    row("re alternation", "cat|dog", "hotdog", false, false, true, true);
    row("re word boundary", "\\bword\\b", "a word.", false, false, true, true);
    row("re word boundary fails", "\\bwor\\b", "a word", false, false, true, false);
    // \w covers only ASCII letters, digits and the underscore, so the é at the end breaks the
    // match.
    row("re ascii word", "^\\w+$", QStringLiteral("caf\u00e9"), false, false, true, false);
    // U+2003 is white space beyond ASCII, which \s includes.
    row("re space class unicode", "a\\sb", QStringLiteral("a\u2003b"), false, false, true, true);
    row("re backreference", "(a)\\1", "aa", false, false, true, true);
    // A reference to a group that hasn't taken part yet matches the empty string, so the
    // expression comes down to (a).
    row("re forward reference empty", "\\1(a)", "a", false, false, true, true);
    // There is no group 101, so the digits are read as an octal code: 101 octal is 65, the letter
    // A.
    row("re octal escape", "\\101", "A", false, false, true, true);
    row("re hex escape", "\\x41\\u0042", "AB", false, false, true, true);
    // Without a special meaning in ECMAScript, \a and \e are the plain letters. Some other engines
    // read them as control characters.
    row("re identity escape", "\\a\\e", "ae", false, false, true, true);
    // \d is a class and can't begin a range, so the hyphen stands for itself.
    row("re class with escape", "[\\d-z]", "-", false, false, true, true);
    row("re class range", "[a-c]+x", "abcx", false, false, true, true);
    row("re negated class", "[^a]", "aaa", false, false, true, false);
    row("re case ignored", "PLAN", "plan", false, false, true, true);
    row("re case matched", "PLAN", "plan", false, true, true, false);
    // The rule for the first space belongs to literal criteria; in an expression a space is just a
    // space.
    row("re spaces stay", "plan report", "plan the report", false, false, true, false);
    // The whole-word switch is on but has no effect on an expression, so "tes" is found inside
    // "tests".
    row("re whole word ignored", "tes", "tests", true, false, true, true);
    row("re lookahead", "a(?=b)", "ab", false, false, true, true);
    row("re lookbehind", "(?<=a)b", "cb", false, false, true, false);
    row("re named group", "(?<x>a)\\k<x>", "aa", false, false, true, true);
    // J is the tenth letter, so \cJ is character 10, the line feed.
    row("re control escape", "\\cJ", "a\nb", false, false, true, true);
    // Without a lower number this is no quantifier, and the braces and the comma are literal.
    row("re brace literal", "a{,2}", "a{,2}", false, false, true, true);
}

void SearchMatchingTest::matching()
{
    QFETCH(QString, criteria);
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(bool, regExp);
    QFETCH(bool, expected);
    QCOMPARE(Matches(criteria, text, Options{wholeWord, matchCase, regExp}), expected);
}

void SearchMatchingTest::nameIsMatchedLikeDescription_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("expected");
    QTest::newRow("name with space rule") << "plan report"
                                          << "plan the report" << false << true;
    QTest::newRow("name ending in test;") << "test"
                                          << "the test;" << true << false;
    QTest::newRow("name word") << "test"
                               << "a test" << true << true;
}

// The final true puts the text into the task's name instead of its description. The rules for
// spaces and separators must give the same answers there.
void SearchMatchingTest::nameIsMatchedLikeDescription()
{
    QFETCH(QString, criteria);
    QFETCH(QString, name);
    QFETCH(bool, wholeWord);
    QFETCH(bool, expected);
    QCOMPARE(Matches(criteria, name, Options{wholeWord, false, false}, true), expected);
}

// Each row holds a part of the expected message and the offset, counted from 0, at which the
// expression is refused.
void SearchMatchingTest::invalidExpression_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("offset");
    // The expression ends after four characters without the parenthesis, so the offset is its
    // length.
    QTest::newRow("open group") << "(abc"
                                << "missing closing parenthesis" << 4;
    // Here the offset is that of the opening bracket, not of the end of the expression.
    QTest::newRow("open class") << "a[bc"
                                << "missing terminating ] for character class" << 1;
    QTest::newRow("nothing to repeat") << "*a"
                                       << "quantifier does not follow a repeatable item" << 0;
    QTest::newRow("range order") << "[z-a]"
                                 << "range out of order in character class" << 2;
    // Offset 5 is the closing brace: only there are both numbers, 3 and 1, known.
    QTest::newRow("numbers out of order") << "a{3,1}"
                                          << "numbers out of order in {} quantifier" << 5;
}

void SearchMatchingTest::invalidExpression()
{
    QFETCH(QString, criteria);
    QFETCH(QString, message);
    QFETCH(int, offset);
    SearchResults search;
    // The plan has a category and a task that could be searched, so the exception can come only
    // from the expression and not from a lack of items.
    search.SetSource(Plan(Category(1, QStringLiteral("a"), Task(2, QStringLiteral("abc")))));
    search.SetCriteria(criteria);
    search.SetOptions(1, 0, 0, 1);
    try {
        search.DoSearch();
        // Reached only if DoSearch() returns. An expression that can't be compiled must throw, and
        // not pass for a search without a hit.
        QFAIL("an invalid expression was accepted");
    } catch (const ZenError &error) {
        QCOMPARE(error.code(), ZenCode::Fail);
        QVERIFY2(error.description().contains(message), qPrintable(error.description()));
        QVERIFY2(error.description().contains(QStringLiteral("at offset %1").arg(offset)),
                 qPrintable(error.description()));
        // The message has to quote the criteria, so that the offset can be related to something.
        QVERIFY2(error.description().contains(criteria), qPrintable(error.description()));
    }
}

// The rows without a match are the demanding ones. "lorem" occurs 5000 times in the text, and a
// simple backtracking matcher would scan on to the end from each occurrence before giving up on
// "zebra".
void SearchMatchingTest::longDescription_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<bool>("expected");
    QTest::newRow("space rule, second part missing") << "lorem zebra" << false << false << false << false;
    // The run has to stretch from a "lorem" to the last word of the text.
    QTest::newRow("space rule, found at the end") << "lorem finale" << false << false << false << true;
    QTest::newRow("space rule, case") << "Lorem finale" << false << true << false << false;
    QTest::newRow("whole word, absent") << "lorem ipsumx" << true << false << false << false;
    QTest::newRow("whole word, present") << "dolor sit" << true << false << false << true;
    // The same question as the first row, but asked with an expression written by the user, so it
    // must cope with the length as well.
    QTest::newRow("regex any run") << "lorem[\\s\\S]*zebra" << false << false << true << false;
    QTest::newRow("regex with spaces") << "ipsum dolor" << false << false << true << true;
    // In the text "sit amet" stands in the middle of a line and has a comma behind it, so neither
    // anchor fits.
    QTest::newRow("regex lines") << "^sit amet$" << false << false << true << false;
}

void SearchMatchingTest::longDescription()
{
    QFETCH(QString, criteria);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(bool, regExp);
    QFETCH(bool, expected);
    // 200,000 characters of words, spaces and line breaks, with "finale" at the very end.
    QString text;
    text.reserve(200'010);
    while (text.size() < 200'000)
        text += QStringLiteral("lorem ipsum dolor sit amet,\nconsectetur ");
    // One phrase is 40 characters, so 5000 of them give exactly 200,000. Cutting back by 7 makes
    // room for " finale", and the total stays right even if the phrase is changed to a length that
    // overshoots.
    text.truncate(200'000 - 7);
    text += QStringLiteral(" finale");
    // Guards the test data itself: if the phrase or the ending is edited, the text must keep its
    // intended length.
    QCOMPARE(text.size(), 200'000);
    QCOMPARE(Matches(criteria, text, Options{wholeWord, matchCase, regExp}), expected);
}

ZENTORA_TEST_GUILESS_MAIN(SearchMatchingTest)
#include "search_matching_test.moc"
