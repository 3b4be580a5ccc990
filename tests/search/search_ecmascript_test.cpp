// The matching test beside a real ECMAScript engine: random criteria and texts, in every mode,
// must match (or be refused) exactly as the search's own definition in script says.

#include "../support/test_main.h"
#include "search_fixture.h"
#include "zenfind/search/search_results.h"
#include "zenfind/support/zen_error.h"

#include <QJSEngine>
#include <QRandomGenerator>
#include <QtTest/QtTest>

using namespace SearchFixture;

namespace {

// How the search has always defined its test, in the script language it was written for.
const char kReference[] = R"JS(
(function (text, criteria, wholeWord, matchCase, regExp) {
    var pattern;
    if (regExp) {
        pattern = criteria;
    } else {
        pattern = criteria.replace(/[\\$()*+.\[\]?\/^{}|]/g, "\\$&");
        if (wholeWord)
            pattern = "(^|[\\s,\\.\\(\\):\\?!\\+\\-\\[\\]]+)" + pattern + "([\\s,\\.\\(\\):\\?!\\+\\-\\[\\]]+|$)";
        else
            pattern = pattern.replace(" ", "[\\s\\S]*");
    }
    var re;
    try {
        re = new RegExp(pattern, matchCase ? "m" : "mi");
    } catch (e) {
        return -1;
    }
    return (re.test("") || re.test(text)) ? 1 : 0;
})
)JS";

// Joins between 0 and maxPieces pieces; the + 1 is needed because bounded() excludes its upper
// limit. The result can be empty, and it can be longer than maxPieces characters since a piece may
// have several. A piece can be drawn more than once.
QString RandomText(QRandomGenerator &random, const QStringList &pieces, int maxPieces)
{
    QString text;
    const int n = int(random.bounded(maxPieces + 1));
    for (int i = 0; i < n; ++i)
        text += pieces.at(int(random.bounded(int(pieces.size()))));
    return text;
}

// 1 when the task (name empty, description the text) is found below its selected category, 0
// when not, -1 when the criteria is refused.
int OurResult(const QString &criteria, const QString &text, bool wholeWord, bool matchCase, bool regExp)
{
    SearchResults search;
    // Both names are empty, so the text can be found only in the description. The empty task name
    // is still searched, though, which is why the reference also accepts a pattern that matches
    // the empty string.
    search.SetSource(Plan(Category(1, QString(), Task(2, QString(), text))));
    search.SetCriteria(criteria);
    // Starting from the category puts its task next in line, so the category's own name isn't the
    // first thing tested.
    search.SetSelection(1, 0);
    // SetOptions takes matchCase before wholeWord, the reverse of this function's parameters. Both
    // are bool, so mixing them up would compile and only show as wrong results.
    search.SetOptions(1, matchCase, wholeWord, regExp);
    try {
        // A hit on the category itself counts as 0, because only the task carries the text.
        return search.DoSearch() && search.IsTask() ? 1 : 0;
    } catch (const ZenError &) {
        // Corresponds to the -1 that the reference returns when RegExp throws, so a refused
        // criteria must be refused on both sides.
        return -1;
    }
}

} // namespace

// Each of the two tests supplies a list of criteria pieces and a list of text pieces. Compare()
// joins them at random, asks the script function and SearchResults for a verdict of 1, 0 or -1,
// and stops at the first case where they differ.
class SearchEcmascriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UseTemporaryHome(m_home); }
    void literalCriteria();
    void regularExpressions();

private:
    // Not among the slots, so QtTest doesn't run it as a test of its own.
    void Compare(const QStringList &criteriaPieces, const QStringList &textPieces, bool regExp, int cases,
                 quint32 seed);
    QTemporaryDir m_home;
};

// QFAIL and QVERIFY return only from the function they stand in. Both tests therefore call this as
// their last step, with nothing after it that would go on after a failure.
void SearchEcmascriptTest::Compare(const QStringList &criteriaPieces, const QStringList &textPieces, bool regExp,
                                   int cases, quint32 seed)
{
    QJSEngine engine;
    // The script is a function expression in parentheses, so evaluating it yields the function
    // itself. A syntax error in it would yield an error object instead, which the next check
    // catches.
    QJSValue reference = engine.evaluate(QString::fromUtf8(kReference));
    QVERIFY(reference.isCallable());
    // A given seed repeats the same cases. That depends on the order of the draws below (criteria,
    // text, whole word, match case) and on the piece lists; changing either turns an old seed into
    // different cases.
    QRandomGenerator random(seed);
    int matches = 0;
    for (int i = 0; i < cases; ++i) {
        QString criteria = RandomText(random, criteriaPieces, 5);
        // An empty criteria would match every text in the reference, because its pattern matches
        // the empty string in each mode. Such cases would raise the number of matches without
        // testing anything.
        if (criteria.isEmpty())
            criteria = QStringLiteral("a");
        const QString text = RandomText(random, textPieces, 12);
        const bool wholeWord = random.bounded(2);
        const bool matchCase = random.bounded(2);
        const int expected = reference.call({text, criteria, wholeWord, matchCase, regExp}).toInt();
        const int actual = OurResult(criteria, text, wholeWord, matchCase, regExp);
        // Adds 1 only for a reference verdict of 1. Refused criteria (-1) are thus counted with
        // the cases that don't match.
        matches += expected == 1;
        if (actual != expected) {
            // Line breaks in the text are spelled out so that the message stays on one line. The
            // two-argument arg() fills in both strings at once, but the later calls look for
            // markers in the whole message, so pieces should not contain a percent sign followed
            // by a digit.
            QFAIL(qPrintable(QStringLiteral("criteria \"%1\" on \"%2\" (whole word %3, case %4, expression %5): "
                                            "expected %6, got %7")
                                 .arg(criteria, QString(text)
                                                    .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                                    .replace(QLatin1Char('\r'), QLatin1String("\\r")))
                                 .arg(wholeWord)
                                 .arg(matchCase)
                                 .arg(regExp)
                                 .arg(expected)
                                 .arg(actual)));
        }
    }
    // The cases must exercise both outcomes.
    QVERIFY2(matches > cases / 50, qPrintable(QString::number(matches)));
    // For the default 3000 cases, cases / 50 is 60, so between 61 and 2939 of them must match.
    // Piece lists that rarely meet, or that nearly always match, fail here even when both sides
    // agree.
    QVERIFY2(matches < cases - cases / 50, qPrintable(QString::number(matches)));
}

// In this mode the characters with a meaning in expressions must stand for themselves. They are
// separate pieces, so they also turn up side by side and next to a space, where escaping and the
// rule for the first space have to work together.
void SearchEcmascriptTest::literalCriteria()
{
    const QStringList criteria{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"),  QStringLiteral(" "),
                               QStringLiteral("."), QStringLiteral("+"), QStringLiteral("("),  QStringLiteral(")"),
                               QStringLiteral("["), QStringLiteral("]"), QStringLiteral("\\"), QStringLiteral("$"),
                               QStringLiteral("^"), QStringLiteral("*"), QStringLiteral("?"),  QStringLiteral("|"),
                               QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("/"),  QStringLiteral("-"),
                               QStringLiteral(","), QStringLiteral("é"), QStringLiteral("É"),  QStringLiteral("ab"),
                               QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("ß")};
    // Holds separators of whole words (comma, hyphen, no-break space, line breaks) as well as
    // characters that are none (semicolon, underscore, slash), so that whole-word cases fall on
    // both sides of the rule.
    const QStringList text{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("."), QStringLiteral("+"),
                           QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"),
                           QStringLiteral("\\"), QStringLiteral("$"), QStringLiteral("^"), QStringLiteral("*"),
                           QStringLiteral("?"), QStringLiteral("|"), QStringLiteral("{"), QStringLiteral("}"),
                           QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(","), QStringLiteral(";"),
                           QStringLiteral("_"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
                           QStringLiteral("\u00a0"), QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("ab "),
                           // Where Unicode's case folding and ECMAScript's case rule differ.
                           QStringLiteral("K"), QStringLiteral("\u212a"), QStringLiteral("\u017f"), QStringLiteral("S"),
                           QStringLiteral("\u1e9e"), QStringLiteral("\u1f80"), QStringLiteral("\u1f88")};
    // FUZZ sets the number of cases and SEED the sequence; unset, zero or not a number, each falls
    // back to its default. A larger FUZZ with the same seed only appends cases, so a failure found
    // in a long run comes back with the same seed.
    Compare(criteria, text, false, qEnvironmentVariableIntValue("FUZZ") ? qEnvironmentVariableIntValue("FUZZ") : 3000,
            qEnvironmentVariableIntValue("SEED") ? qEnvironmentVariableIntValue("SEED") : 20261218);
}

// Pieces are joined without regard to syntax, so refusals are tested along with matches: "a"
// followed by "*" is a valid expression, while "*" at the start has nothing to repeat and must
// give -1 on both sides.
void SearchEcmascriptTest::regularExpressions()
{
    // Some pieces change the meaning of their neighbours. A lone "[" turns what follows into a
    // character class up to the next "]", and "\1" or "\2" may come before its group or without
    // any group at all.
    const QStringList criteria{
        QStringLiteral("a"),     QStringLiteral("b"),       QStringLiteral("A"),       QStringLiteral(" "),
        QStringLiteral("."),     QStringLiteral("*"),       QStringLiteral("+"),       QStringLiteral("?"),
        QStringLiteral("^"),     QStringLiteral("$"),       QStringLiteral("|"),       QStringLiteral("(a)"),
        QStringLiteral("(?:b)"), QStringLiteral("(?=a)"),   QStringLiteral("(?!b)"),   QStringLiteral("["),
        QStringLiteral("]"),     QStringLiteral("[ab]"),    QStringLiteral("[^a]"),    QStringLiteral("[a-c]"),
        QStringLiteral("\\d"),   QStringLiteral("\\w"),     QStringLiteral("\\s"),     QStringLiteral("\\S"),
        QStringLiteral("\\b"),   QStringLiteral("\\B"),     QStringLiteral("\\1"),     QStringLiteral("\\."),
        QStringLiteral("{2}"),   QStringLiteral("{1,2}"),   QStringLiteral("\\n"),     QStringLiteral("é"),
        QStringLiteral("\\x41"), QStringLiteral("\\u00e9"), QStringLiteral("("),       QStringLiteral(")"),
        QStringLiteral("\\D"),   QStringLiteral("\\W"),     QStringLiteral("[\\d_]"),  QStringLiteral("[^\\s]"),
        QStringLiteral("[\\S]"), QStringLiteral("[\\b]"),   QStringLiteral("\\r"),     QStringLiteral("\\t"),
        QStringLiteral("*?"),    QStringLiteral("\\0"),     QStringLiteral("\\cJ"),    QStringLiteral("\\-"),
        QStringLiteral("[a-]"),  QStringLiteral("\\/"),     QStringLiteral("{"),       QStringLiteral("}"),
        QStringLiteral("{,2}"),  QStringLiteral("\\2"),     QStringLiteral("[]"),      QStringLiteral("[^]"),
        QStringLiteral("\\e"),   QStringLiteral("\\Z"),     QStringLiteral("\\u2028"), QStringLiteral("k"),
        QStringLiteral("[k-s]"), QStringLiteral("[^K]"),    QStringLiteral("\u00df"),  QStringLiteral("(?<n>a)\\k<n>")};
    // CR, LF and U+2028 each end a line in ECMAScript, which decides where ^ and $ match and what
    // the full stop leaves out.
    const QStringList text{
        QStringLiteral("a"),      QStringLiteral("b"),      QStringLiteral("A"),      QStringLiteral("c"),
        QStringLiteral("1"),      QStringLiteral("7"),      QStringLiteral(" "),      QStringLiteral("."),
        QStringLiteral("\n"),     QStringLiteral("\r\n"),   QStringLiteral("\r"),     QStringLiteral("\t"),
        QStringLiteral("\u00a0"), QStringLiteral("é"),      QStringLiteral("É"),      QStringLiteral("_"),
        QStringLiteral("-"),      QStringLiteral("aa"),     QStringLiteral("ab"),     QStringLiteral("\u2028"),
        QStringLiteral("K"),      QStringLiteral("\u212a"), QStringLiteral("\u017f"), QStringLiteral("S"),
        QStringLiteral("\u1e9e"), QStringLiteral("k"),      QStringLiteral("s")};
    // Reads the same two variables as literalCriteria(), so one setting applies to both tests;
    // only the default seed differs.
    Compare(criteria, text, true, qEnvironmentVariableIntValue("FUZZ") ? qEnvironmentVariableIntValue("FUZZ") : 3000,
            qEnvironmentVariableIntValue("SEED") ? qEnvironmentVariableIntValue("SEED") : 42);
}

ZENTORA_TEST_GUILESS_MAIN(SearchEcmascriptTest)
#include "search_ecmascript_test.moc"
