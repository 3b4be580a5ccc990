#include "zenfind/search/ecma_pattern.h"

#include "zenfind/search/ecma_case.h"

#include <utility>

namespace {

using Range = std::pair<char16_t, char16_t>;

// ECMAScript's \s: white space and line terminators.
const Range kWhiteSpace[] = {{0x09, 0x0d},     {0x20, 0x20},     {0xa0, 0xa0},     {0x1680, 0x1680}, {0x2000, 0x200a},
                             {0x2028, 0x2029}, {0x202f, 0x202f}, {0x205f, 0x205f}, {0x3000, 0x3000}, {0xfeff, 0xfeff}};
const Range kDigit[] = {{'0', '9'}};
const Range kWord[] = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
const Range kLineTerminator[] = {{0x0a, 0x0a}, {0x0d, 0x0d}, {0x2028, 0x2029}};

// Both ends of a range are included. Negating flips all 65536 bits, so \D and its like also
// contain surrogates and unassigned units.
template <size_t N> CodeUnitSet SetOf(const Range (&ranges)[N], bool negate = false)
{
    CodeUnitSet set;
    for (const Range &r : ranges) {
        for (int c = r.first; c <= r.second; ++c)
            set.set(size_t(c));
    }
    if (negate)
        set.flip();
    return set;
}

bool IsHex(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsOctal(char16_t c)
{
    return c >= '0' && c <= '7';
}

QString CodeUnit(char16_t c)
{
    // Read by PCRE2 with its alternative \u syntax: always exactly four hexadecimal digits.
    return QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
}

// Class contents for a set: single code units and ranges, all by their codes.
QString ClassContents(const CodeUnitSet &set)
{
    QString out;
    int c = 0;
    while (c < 65536) {
        if (!set.test(size_t(c))) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < 65536 && set.test(size_t(end) + 1))
            ++end;
        out += CodeUnit(char16_t(c));
        if (end > c)
            out += QLatin1Char('-') + CodeUnit(char16_t(end));
        c = end + 1;
    }
    return out;
}

// The empty and the full set need forms of their own, because PCRE2 by default takes a ] right
// after [ as a literal. "[]" becomes (?!), which fails everywhere, and "[^]" becomes the full
// range, which matches any one unit, line ends included.
QString ClassOf(const CodeUnitSet &set, bool negate)
{
    if (set.none())
        return negate ? QStringLiteral("[\\u0000-\\uffff]") : QStringLiteral("(?!)");
    if (set.all())
        return negate ? QStringLiteral("(?!)") : QStringLiteral("[\\u0000-\\uffff]");
    return (negate ? QStringLiteral("[^") : QStringLiteral("[")) + ClassContents(set) + QLatin1Char(']');
}

QString LiteralUnit(char16_t c, bool ignoreCase)
{
    if (!ignoreCase)
        return CodeUnit(c);
    const QList<char16_t> equivalents = EcmaCase::Equivalents(c);
    if (equivalents.size() <= 1)
        return CodeUnit(c);
    QString out = QStringLiteral("[");
    for (char16_t e : equivalents)
        out += CodeUnit(e);
    return out + QLatin1Char(']');
}

class Translator
{
public:
    Translator(const QString &source, bool ignoreCase, std::vector<int> &offsets)
        : m_in(source), m_ignoreCase(ignoreCase), m_map(offsets)
    {
        // The groups must be counted before translation starts, since \2 or \k<name> may stand
        // before the group it refers to.
        m_map.clear();
        CountGroups();
    }

    QString Run()
    {
        // The loop ends only because every Atom call moves m_pos forward or throws; a new case
        // must do the same.
        while (m_pos < m_in.size())
            Atom();
        return m_out;
    }

private:
    // Only Atom may be followed by a quantifier. Nothing holds at the start of the pattern and
    // after an opening parenthesis or "|", and Quantifier makes a second one, as in "a**", an
    // error.
    enum class Last { Nothing, Atom, Assertion, Quantifier };

    void Emit(const QString &text, int from)
    {
        m_out += text;
        m_map.insert(m_map.end(), size_t(text.size()), from);
    }
    void Emit(const char *text, int from) { Emit(QString::fromLatin1(text), from); }
    // Past the end this gives U+0000, so looking ahead needs no bounds check. Where a real U+0000
    // in the pattern must be told from the end, Has decides.
    char16_t At(qsizetype i) const { return i < m_in.size() ? m_in.at(i).unicode() : u'\0'; }
    bool Has(qsizetype i) const { return i < m_in.size(); }

    // Counts capturing groups only. Escaped parentheses and those inside a class are skipped, and
    // "(?<" counts unless "=" or "!" makes it a lookbehind. In "(a)(?:b)(?<n>c)[(]" it finds two
    // groups and sets m_named.
    void CountGroups()
    {
        bool inClass = false;
        for (qsizetype i = 0; i < m_in.size(); ++i) {
            const char16_t c = m_in.at(i).unicode();
            if (c == '\\') {
                ++i;
            } else if (inClass) {
                if (c == ']')
                    inClass = false;
            } else if (c == '[') {
                inClass = true;
            } else if (c == '(') {
                if (At(i + 1) != '?') {
                    ++m_groups;
                } else if (At(i + 2) == '<' && At(i + 3) != '=' && At(i + 3) != '!') {
                    ++m_groups;
                    m_named = true;
                }
            }
        }
    }

    // The length of the quantifier at m_pos ("*", "+", "?", "{n}", "{n,}", "{n,m}", each perhaps
    // followed by "?"), 0 when there is none. A brace that does not form one is an ordinary
    // character, in both languages.
    qsizetype QuantifierLength() const
    {
        qsizetype end = m_pos;
        const char16_t c = At(m_pos);
        if (c == '*' || c == '+' || c == '?') {
            end = m_pos + 1;
        } else if (c == '{') {
            qsizetype i = m_pos + 1;
            auto digits = [&] {
                const qsizetype from = i;
                while (Has(i) && At(i) >= '0' && At(i) <= '9')
                    ++i;
                return i > from;
            };
            if (!digits())
                return 0;
            if (At(i) == ',') {
                ++i;
                digits();
            }
            if (!Has(i) || At(i) != '}')
                return 0;
            end = i + 1;
        } else {
            return 0;
        }
        if (Has(end) && At(end) == '?')
            ++end;
        return end - m_pos;
    }

    void Atom()
    {
        const int start = int(m_pos);
        if (const qsizetype quantifier = QuantifierLength()) {
            // ECMAScript has no possessive quantifiers and repeats no "^", "$" or word boundary;
            // PCRE2 would take "a*+" or "^*" with another meaning instead of refusing them.
            if (m_last != Last::Atom)
                throw EcmaPatternError{QStringLiteral("quantifier does not follow a repeatable item"), start};
            // Copied unit by unit so that each one keeps its own source offset; a single Emit
            // would map the whole quantifier to one place.
            for (qsizetype i = 0; i < quantifier; ++i)
                Emit(QString(m_in.at(m_pos + i)), int(m_pos + i));
            m_pos += quantifier;
            m_last = Last::Quantifier;
            return;
        }
        const char16_t c = At(m_pos);
        // The usual outcome is set before the switch, and cases that leave something else behind
        // change it afterwards. A closing parenthesis keeps it, which lets a finished group be
        // repeated.
        m_last = Last::Atom;
        const QString &lineTerminators = m_lineTerminators;
        switch (c) {
        case '\\':
            Escape();
            return;
        case '[':
            Class();
            return;
        case '.':
            ++m_pos;
            Emit(QStringLiteral("[^") + lineTerminators + QLatin1Char(']'), start);
            return;
        case '^':
            ++m_pos;
            m_last = Last::Assertion;
            // The double negative reads "not preceded by something other than a line terminator".
            // That holds both at the start of the text and right after a terminator, without a
            // separate alternative for each. "$" does the same looking forward.
            Emit(QStringLiteral("(?<![^") + lineTerminators + QStringLiteral("])"), start);
            return;
        case '$':
            ++m_pos;
            m_last = Last::Assertion;
            Emit(QStringLiteral("(?![^") + lineTerminators + QStringLiteral("])"), start);
            return;
        case '(':
            Group();
            m_last = Last::Nothing;
            return;
        case ')':
            ++m_pos;
            Emit(")", start);
            return;
        case '|':
            ++m_pos;
            m_last = Last::Nothing;
            Emit("|", start);
            return;
        default:
            ++m_pos;
            Emit(LiteralUnit(c, m_ignoreCase), start);
            return;
        }
    }

    // Handles only the opening of a group. Its contents and the closing parenthesis are read by
    // later Atom calls, and no nesting is tracked here.
    void Group()
    {
        const int start = int(m_pos);
        // PCRE2 reads "(*" as the start of a verb such as (*ACCEPT), so it must be refused here.
        // The error points at the star.
        if (At(m_pos + 1) == '*')
            throw EcmaPatternError{QStringLiteral("quantifier does not follow a repeatable item"), start + 1};
        if (At(m_pos + 1) != '?') {
            ++m_pos;
            Emit("(", start);
            return;
        }
        const char16_t kind = At(m_pos + 2);
        if (kind == ':' || kind == '=' || kind == '!') {
            Emit(QString(m_in.mid(m_pos, 3)), start);
            m_pos += 3;
            return;
        }
        if (kind == '<') {
            const char16_t next = At(m_pos + 3);
            if (next == '=' || next == '!') {
                Emit(QString(m_in.mid(m_pos, 4)), start);
                m_pos += 4;
                return;
            }
            // A named group: the name goes through as written.
            const qsizetype end = m_in.indexOf(QLatin1Char('>'), m_pos + 3);
            if (end < 0)
                throw EcmaPatternError{QStringLiteral("invalid capture group name"), start + 3};
            Emit(QString(m_in.mid(m_pos, end + 1 - m_pos)), start);
            m_pos = end + 1;
            return;
        }
        // Whatever else follows "(?" ends here, including forms that PCRE2 would accept, such as
        // "(?i)" and "(?>".
        throw EcmaPatternError{QStringLiteral("invalid group"), start + 1};
    }

    // A character escape common to both places (outside and inside a class), read after the
    // backslash; sets unit, or returns false when the escape is something else.
    bool CharacterEscape(char16_t c, bool inClass, char16_t &unit)
    {
        // On entry m_pos is already past the escape letter c, so At(m_pos) is the first unit after
        // it. Escapes whose meaning depends on the place, such as \b, are left to the callers.
        switch (c) {
        case 't':
            unit = 0x09;
            return true;
        case 'n':
            unit = 0x0a;
            return true;
        case 'v':
            unit = 0x0b;
            return true;
        case 'f':
            unit = 0x0c;
            return true;
        case 'r':
            unit = 0x0d;
            return true;
        case 'c': {
            const char16_t letter = At(m_pos);
            const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
            const bool classExtra = inClass && ((letter >= '0' && letter <= '9') || letter == '_');
            if (Has(m_pos) && (isLetter || classExtra)) {
                ++m_pos;
                // The remainder gives the control code for both cases: 'J' is 74 and 'j' is 106,
                // and both leave 10, a line feed. In a class '_' (95) gives 31.
                unit = char16_t(letter % 32);
            } else {
                // Not a control escape: a backslash, and the "c" is read again as itself.
                --m_pos;
                unit = '\\';
            }
            return true;
        }
        case 'x':
            if (Has(m_pos + 1) && IsHex(At(m_pos)) && IsHex(At(m_pos + 1))) {
                unit = char16_t(m_in.mid(m_pos, 2).toUShort(nullptr, 16));
                m_pos += 2;
            } else {
                unit = 'x';
            }
            return true;
        case 'u':
            if (Has(m_pos + 3) && IsHex(At(m_pos)) && IsHex(At(m_pos + 1)) && IsHex(At(m_pos + 2)) &&
                IsHex(At(m_pos + 3))) {
                unit = char16_t(m_in.mid(m_pos, 4).toUShort(nullptr, 16));
                m_pos += 4;
            } else {
                unit = 'u';
            }
            return true;
        default:
            return false;
        }
    }

    // A legacy octal escape at m_pos: up to three digits while the value stays below 256; 8 and 9
    // stand for themselves.
    char16_t Octal()
    {
        const char16_t first = At(m_pos);
        ++m_pos;
        if (first == '8' || first == '9')
            return first;
        int value = first - '0';
        // A first digit above 3 allows only one more, since three digits would exceed 255. "\101"
        // gives 65, but "\400" gives 32 (octal 40) followed by a literal 0.
        const int maxDigits = first <= '3' ? 3 : 2;
        for (int n = 1; n < maxDigits && Has(m_pos) && IsOctal(At(m_pos)); ++n) {
            value = value * 8 + (At(m_pos) - '0');
            ++m_pos;
        }
        return char16_t(value);
    }

    void Escape()
    {
        const int start = int(m_pos);
        if (!Has(m_pos + 1))
            throw EcmaPatternError{QStringLiteral("\\ at end of pattern"), start};
        const char16_t c = At(m_pos + 1);
        m_pos += 2;
        // The set arrives already flipped for \D, \W and \S, so ClassOf is not asked to negate. No
        // case closing is needed either: \w holds both cases of its letters, and no unit outside
        // ASCII has an ASCII canonical form.
        auto wrap = [&](const CodeUnitSet &set) { Emit(ClassOf(set, false), start); };
        const QString &word = m_word;
        switch (c) {
        case 'd':
            wrap(SetOf(kDigit));
            return;
        case 'D':
            wrap(SetOf(kDigit, true));
            return;
        case 'w':
            wrap(SetOf(kWord));
            return;
        case 'W':
            wrap(SetOf(kWord, true));
            return;
        case 's':
            wrap(SetOf(kWhiteSpace));
            return;
        case 'S':
            wrap(SetOf(kWhiteSpace, true));
            return;
        case 'b':
            m_last = Last::Assertion;
            // The boundary is spelled out with lookarounds over the ASCII word characters, and arg
            // fills all four places at once. The outer (?: ) keeps the "|" from splitting the
            // pattern around it.
            Emit(QStringLiteral("(?:(?<=[%1])(?![%1])|(?<![%1])(?=[%1]))").arg(word), start);
            return;
        case 'B':
            m_last = Last::Assertion;
            Emit(QStringLiteral("(?:(?<=[%1])(?=[%1])|(?<![%1])(?![%1]))").arg(word), start);
            return;
        case 'k':
            // \k is a reference only when the pattern has a named group somewhere, even a later
            // one; otherwise it is the letter k.
            if (m_named) {
                // A named back reference, \k<name> in both languages.
                const qsizetype end = At(m_pos) == '<' ? m_in.indexOf(QLatin1Char('>'), m_pos) : -1;
                if (end < 0)
                    throw EcmaPatternError{QStringLiteral("\\k is not followed by a group name"), start};
                const QString reference = QStringLiteral("\\k") + m_in.mid(m_pos, end + 1 - m_pos);
                // The (?i: ) group limits PCRE2's caseless comparison to the reference itself, as
                // the rest of the output has its case written out.
                Emit(m_ignoreCase ? QStringLiteral("(?i:") + reference + QLatin1Char(')')
                                  : QStringLiteral("(?:") + reference + QLatin1Char(')'),
                     start);
                m_pos = end + 1;
                return;
            }
            Emit(LiteralUnit('k', m_ignoreCase), start);
            return;
        default:
            break;
        }
        char16_t unit = 0;
        if (CharacterEscape(c, false, unit)) {
            Emit(LiteralUnit(unit, m_ignoreCase), start);
            return;
        }
        if (c >= '0' && c <= '9') {
            m_pos -= 1; // back at the first digit
            if (c != '0') {
                qsizetype end = m_pos;
                while (Has(end) && At(end) >= '0' && At(end) <= '9')
                    ++end;
                bool ok = false;
                const long long n = m_in.mid(m_pos, end - m_pos).toLongLong(&ok);
                // All the digits are read as one number, and it is a reference only if that many
                // groups exist in the whole pattern. With three groups "\12" is therefore octal
                // 12, a line feed, and "\8" is the character 8. A number too large to convert also
                // takes the octal path.
                if (ok && n >= 1 && n <= m_groups) {
                    // A back reference to a group that has not matched matches the empty text.
                    Emit(m_ignoreCase ? QStringLiteral("(?i:\\g{%1})").arg(n) : QStringLiteral("(?:\\g{%1})").arg(n),
                         start);
                    m_pos = end;
                    return;
                }
            }
            Emit(LiteralUnit(Octal(), m_ignoreCase), start);
            return;
        }
        // Every other escaped character stands for itself.
        Emit(LiteralUnit(c, m_ignoreCase), start);
    }

    // One class atom: a single code unit (returned) or a class escape (added to set, -1 returned).
    int ClassAtom(CodeUnitSet &set, int classStart)
    {
        const char16_t c = At(m_pos);
        if (c != '\\') {
            ++m_pos;
            return c;
        }
        // A backslash as the last unit leaves the class unclosed, so the error is reported at the
        // opening bracket.
        if (!Has(m_pos + 1))
            throw EcmaPatternError{QStringLiteral("missing terminating ] for character class"), classStart};
        const char16_t e = At(m_pos + 1);
        m_pos += 2;
        switch (e) {
        case 'd':
            set |= SetOf(kDigit);
            return -1;
        case 'D':
            set |= SetOf(kDigit, true);
            return -1;
        case 'w':
            set |= SetOf(kWord);
            return -1;
        case 'W':
            set |= SetOf(kWord, true);
            return -1;
        case 's':
            set |= SetOf(kWhiteSpace);
            return -1;
        case 'S':
            set |= SetOf(kWhiteSpace, true);
            return -1;
        // Inside a class \b is the backspace character, not a word boundary.
        case 'b':
            return 0x08;
        default:
            break;
        }
        char16_t unit = 0;
        if (CharacterEscape(e, true, unit))
            return unit;
        if (e >= '0' && e <= '9') {
            m_pos -= 1;
            return Octal();
        }
        return e;
    }

    // Collects the members in a set and writes it out as one item, mapped entirely to the opening
    // bracket. A ] closes the class even when it comes first, so "[]" yields the empty set.
    void Class()
    {
        const int start = int(m_pos);
        ++m_pos;
        bool negate = false;
        if (Has(m_pos) && At(m_pos) == '^') {
            negate = true;
            ++m_pos;
        }
        CodeUnitSet set;
        while (true) {
            if (!Has(m_pos))
                throw EcmaPatternError{QStringLiteral("missing terminating ] for character class"), start};
            if (At(m_pos) == ']') {
                ++m_pos;
                break;
            }
            const int low = ClassAtom(set, start);
            // A hyphen makes a range only if something other than ] follows. In "[a-]" it is left
            // for the next round, which adds it as a plain member.
            if (Has(m_pos + 1) && At(m_pos) == '-' && At(m_pos + 1) != ']') {
                const int dash = int(m_pos);
                ++m_pos;
                const int high = ClassAtom(set, start);
                if (low >= 0 && high >= 0) {
                    if (low > high)
                        throw EcmaPatternError{QStringLiteral("range out of order in character class"), dash};
                    for (int u = low; u <= high; ++u)
                        set.set(size_t(u));
                } else {
                    // A class escape on either side makes the hyphen an ordinary character.
                    if (low >= 0)
                        set.set(size_t(low));
                    if (high >= 0)
                        set.set(size_t(high));
                    set.set('-');
                }
            } else if (low >= 0) {
                set.set(size_t(low));
            }
        }
        // The closing must come before the negation. For "[^a]" the set {a} grows to {A, a} and
        // then both are excluded; closing the complement instead would bring 'a' back through 'A'.
        if (m_ignoreCase)
            EcmaCase::Close(set);
        Emit(ClassOf(set, negate), start);
    }

    // The pattern and the offsets vector belong to the caller and are held by reference, so both
    // must outlive the Translator.
    const QString &m_in;
    bool m_ignoreCase;
    std::vector<int> &m_map;
    qsizetype m_pos = 0;
    QString m_out;
    int m_groups = 0;
    bool m_named = false;
    Last m_last = Last::Nothing; // what came before, for the quantifier rules
    const QString m_lineTerminators = ClassContents(SetOf(kLineTerminator));
    const QString m_word = ClassContents(SetOf(kWord));
};

} // namespace

QString TranslateEcmaPattern(const QString &pattern, bool ignoreCase, std::vector<int> &offsets)
{
    // If this throws, offsets holds entries only for the part translated so far, so it is of use
    // only after a normal return.
    return Translator(pattern, ignoreCase, offsets).Run();
}

QString EcmaLiteral(QStringView text, bool ignoreCase)
{
    QString out;
    out.reserve(text.size() * 6);
    for (QChar ch : text)
        out += LiteralUnit(ch.unicode(), ignoreCase);
    return out;
}

QString EcmaWhiteSpaceClass()
{
    return ClassContents(SetOf(kWhiteSpace));
}

QString EcmaLineTerminatorClass()
{
    return ClassContents(SetOf(kLineTerminator));
}
