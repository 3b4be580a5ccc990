#include "search/search_expression.h"

#include "foundation/zen_error.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

namespace {

// ECMAScript white space and line terminators (what \s means there), as PCRE2 class contents.
const char kWhiteSpace[] = "\\u0009-\\u000d\\u0020\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000\\ufeff";
const char kNotWhiteSpace[] = "\\u0000-\\u0008\\u000e-\\u001f\\u0021-\\u009f\\u00a1-\\u167f\\u1681-\\u1fff\\u200b-\\u2027"
                              "\\u202a-\\u202e\\u2030-\\u205e\\u2060-\\u2fff\\u3001-\\ufefe\\uff00-\\uffff";
const char kDigit[] = "\\u0030-\\u0039";
const char kNotDigit[] = "\\u0000-\\u002f\\u003a-\\uffff";
const char kWord[] = "\\u0030-\\u0039\\u0041-\\u005a\\u005f\\u0061-\\u007a";
const char kNotWord[] = "\\u0000-\\u002f\\u003a-\\u0040\\u005b-\\u005e\\u0060\\u007b-\\uffff";
const char kLineTerminator[] = "\\u000a\\u000d\\u2028\\u2029";
// The separators of "whole word only": white space, comma, full stop, parentheses, colon,
// question mark, exclamation mark, plus, minus and square brackets.
const char kWordSeparator[] = "\\u0009-\\u000d\\u0020\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000"
                              "\\ufeff\\u002c\\u002e\\u0028\\u0029\\u003a\\u003f\\u0021\\u002b\\u002d\\u005b\\u005d";

bool IsAsciiAlnum(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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
    return QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
}

// Literal text as a PCRE2 pattern: letters and digits as they are, everything else by its code.
QString Literal(QStringView text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (IsAsciiAlnum(c))
            out += ch;
        else
            out += CodeUnit(c);
    }
    return out;
}

// Rewrites an ECMAScript pattern (without the "u" flag, with the web-compatibility grammar that
// browsers accept) into a PCRE2 pattern of the same meaning. The offsets of the output map back
// into the input, so PCRE2's error offsets point at what the user typed.
class Translator
{
public:
    explicit Translator(const QString &source) : m_in(source)
    {
        CountGroups();
    }

    QString Run()
    {
        while (m_pos < m_in.size())
            Atom();
        return m_out;
    }

    int SourceOffset(int outputOffset) const
    {
        if (outputOffset < 0)
            return 0;
        if (size_t(outputOffset) >= m_map.size())
            return int(m_in.size());
        return m_map[size_t(outputOffset)];
    }

    // A construct ECMAScript itself rejects that PCRE2 would accept with another meaning.
    struct Refused
    {
        QString message;
        int offset;
    };

private:
    void Emit(const QString &text, int from)
    {
        m_out += text;
        m_map.insert(m_map.end(), size_t(text.size()), from);
    }
    void Emit(const char *text, int from) { Emit(QString::fromLatin1(text), from); }
    char16_t At(qsizetype i) const { return i < m_in.size() ? m_in.at(i).unicode() : u'\0'; }
    bool Has(qsizetype i) const { return i < m_in.size(); }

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
                throw Refused{QStringLiteral("quantifier does not follow a repeatable item"), start};
            for (qsizetype i = 0; i < quantifier; ++i)
                Emit(QString(m_in.at(m_pos + i)), int(m_pos + i));
            m_pos += quantifier;
            m_last = Last::Quantifier;
            return;
        }
        const char16_t c = At(m_pos);
        m_last = Last::Atom;
        switch (c) {
        case '\\':
            if (At(m_pos + 1) == 'b' || At(m_pos + 1) == 'B')
                m_last = Last::Assertion;
            Escape(false);
            return;
        case '[':
            Class();
            return;
        case '.':
            ++m_pos;
            Emit(QStringLiteral("[^") + QLatin1String(kLineTerminator) + QLatin1Char(']'), start);
            return;
        case '^':
            ++m_pos;
            m_last = Last::Assertion;
            Emit(QStringLiteral("(?<![^") + QLatin1String(kLineTerminator) + QStringLiteral("])"), start);
            return;
        case '$':
            ++m_pos;
            m_last = Last::Assertion;
            Emit(QStringLiteral("(?![^") + QLatin1String(kLineTerminator) + QStringLiteral("])"), start);
            return;
        case '(':
            Group();
            m_last = Last::Nothing;
            return;
        case '|':
            ++m_pos;
            m_last = Last::Nothing;
            Emit("|", start);
            return;
        default:
            ++m_pos;
            Emit(QString(QChar(c)), start);
            return;
        }
    }

    void Group()
    {
        const int start = int(m_pos);
        if (At(m_pos + 1) == '*')
            throw Refused{QStringLiteral("quantifier does not follow a repeatable item"), start + 1};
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
            qsizetype end = m_in.indexOf(QLatin1Char('>'), m_pos + 3);
            if (end < 0)
                throw Refused{QStringLiteral("invalid capture group name"), start + 3};
            Emit(QString(m_in.mid(m_pos, end + 1 - m_pos)), start);
            m_pos = end + 1;
            return;
        }
        throw Refused{QStringLiteral("invalid group"), start + 1};
    }

    // Reads an escape at m_pos (the backslash). Inside a class the result is class contents.
    void Escape(bool inClass)
    {
        const int start = int(m_pos);
        if (!Has(m_pos + 1)) {
            // Let PCRE2 name the error ("\ at end of pattern").
            ++m_pos;
            Emit("\\", start);
            return;
        }
        const char16_t c = At(m_pos + 1);
        m_pos += 2;
        auto wrap = [&](const char *contents, bool negate = false) {
            if (inClass)
                Emit(contents, start);
            else
                Emit(QStringLiteral("(?-i:[") + QLatin1String(negate ? "^" : "") + QLatin1String(contents)
                         + QStringLiteral("])"),
                     start);
        };
        switch (c) {
        case 'd': wrap(kDigit); return;
        case 'D': wrap(kNotDigit); return;
        case 'w': wrap(kWord); return;
        case 'W': wrap(kNotWord); return;
        case 's': wrap(kWhiteSpace); return;
        case 'S': wrap(kNotWhiteSpace); return;
        case 'b':
            if (inClass)
                Emit(CodeUnit(0x08), start);
            else
                Emit(QStringLiteral("(?-i:(?:(?<=[%1])(?![%1])|(?<![%1])(?=[%1])))").arg(QLatin1String(kWord)), start);
            return;
        case 'B':
            if (inClass)
                Emit(CodeUnit('B'), start);
            else
                Emit(QStringLiteral("(?-i:(?:(?<=[%1])(?=[%1])|(?<![%1])(?![%1])))").arg(QLatin1String(kWord)), start);
            return;
        case 't': Emit(CodeUnit(0x09), start); return;
        case 'n': Emit(CodeUnit(0x0a), start); return;
        case 'v': Emit(CodeUnit(0x0b), start); return;
        case 'f': Emit(CodeUnit(0x0c), start); return;
        case 'r': Emit(CodeUnit(0x0d), start); return;
        case 'c': {
            const char16_t letter = At(m_pos);
            const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
            const bool classExtra = inClass && ((letter >= '0' && letter <= '9') || letter == '_');
            if (Has(m_pos) && (isLetter || classExtra)) {
                ++m_pos;
                Emit(CodeUnit(char16_t(letter % 32)), start);
            } else {
                // Not a control escape: a backslash, and the "c" is read again as itself.
                --m_pos;
                Emit(CodeUnit('\\'), start);
            }
            return;
        }
        case 'x':
            if (IsHex(At(m_pos)) && IsHex(At(m_pos + 1)) && Has(m_pos + 1)) {
                Emit(CodeUnit(char16_t(m_in.mid(m_pos, 2).toUShort(nullptr, 16))), start);
                m_pos += 2;
            } else {
                Emit(CodeUnit('x'), start);
            }
            return;
        case 'u':
            if (Has(m_pos + 3) && IsHex(At(m_pos)) && IsHex(At(m_pos + 1)) && IsHex(At(m_pos + 2)) && IsHex(At(m_pos + 3))) {
                Emit(CodeUnit(char16_t(m_in.mid(m_pos, 4).toUShort(nullptr, 16))), start);
                m_pos += 4;
            } else {
                Emit(CodeUnit('u'), start);
            }
            return;
        case 'k':
            if (!inClass && m_named) {
                Emit("\\k", start); // a named back reference; PCRE2 reads \k<name> the same way
                return;
            }
            Emit(CodeUnit('k'), start);
            return;
        default:
            break;
        }
        if (c >= '0' && c <= '9') {
            m_pos -= 1; // back at the first digit
            Digits(inClass, start);
            return;
        }
        // Every other escaped character stands for itself.
        Emit(CodeUnit(c), start);
    }

    // A decimal escape: a back reference when it names an existing group, otherwise a legacy octal
    // escape (or, for 8 and 9, the digit itself).
    void Digits(bool inClass, int start)
    {
        const char16_t first = At(m_pos);
        if (!inClass && first != '0') {
            qsizetype end = m_pos;
            while (Has(end) && At(end) >= '0' && At(end) <= '9')
                ++end;
            bool ok = false;
            const long long n = m_in.mid(m_pos, end - m_pos).toLongLong(&ok);
            if (ok && n >= 1 && n <= m_groups) {
                Emit(QStringLiteral("(?:\\g{%1})").arg(n), start);
                m_pos = end;
                return;
            }
        }
        if (first == '8' || first == '9') {
            ++m_pos;
            Emit(CodeUnit(first), start);
            return;
        }
        // Legacy octal: up to three digits while the value stays below 256.
        int value = first - '0';
        ++m_pos;
        const int maxDigits = first <= '3' ? 3 : 2;
        for (int n = 1; n < maxDigits && IsOctal(At(m_pos)) && Has(m_pos); ++n) {
            value = value * 8 + (At(m_pos) - '0');
            ++m_pos;
        }
        Emit(CodeUnit(char16_t(value)), start);
    }

    // One class atom as PCRE2 class contents; sets single when it is one character (for ranges).
    QString ClassAtom(int &single)
    {
        single = -1;
        const int start = int(m_pos);
        const char16_t c = At(m_pos);
        if (c == '\\') {
            const qsizetype before = m_out.size();
            Escape(true);
            QString text = m_out.mid(before);
            m_out.truncate(before);
            m_map.resize(size_t(before));
            if (text.size() == 6 && text.startsWith(QLatin1String("\\u")))
                single = text.mid(2).toInt(nullptr, 16);
            Q_UNUSED(start);
            return text;
        }
        ++m_pos;
        single = c;
        return CodeUnit(c);
    }

    void Class()
    {
        const int start = int(m_pos);
        ++m_pos;
        bool negate = false;
        if (At(m_pos) == '^' && Has(m_pos)) {
            negate = true;
            ++m_pos;
        }
        QString body;
        std::vector<int> bodyMap;
        auto add = [&](const QString &text, int from) {
            body += text;
            bodyMap.insert(bodyMap.end(), size_t(text.size()), from);
        };
        while (true) {
            if (!Has(m_pos))
                throw Refused{QStringLiteral("missing terminating ] for character class"), start};
            if (At(m_pos) == ']') {
                ++m_pos;
                break;
            }
            const int atomStart = int(m_pos);
            int low = -1;
            const QString first = ClassAtom(low);
            if (At(m_pos) == '-' && Has(m_pos + 1) && At(m_pos + 1) != ']') {
                const int dash = int(m_pos);
                ++m_pos;
                int high = -1;
                const QString second = ClassAtom(high);
                if (low >= 0 && high >= 0) {
                    if (low > high)
                        throw Refused{QStringLiteral("range out of order in character class"), dash};
                    add(first + QLatin1Char('-') + second, atomStart);
                } else {
                    // A class escape on either side makes the hyphen an ordinary character.
                    add(first + CodeUnit('-') + second, atomStart);
                }
            } else {
                add(first, atomStart);
            }
        }
        if (body.isEmpty()) {
            // [] matches nothing, [^] any character.
            Emit(negate ? QStringLiteral("[\\u0000-\\uffff]") : QStringLiteral("(?!)"), start);
            return;
        }
        Emit(negate ? "[^" : "[", start);
        m_out += body;
        m_map.insert(m_map.end(), bodyMap.begin(), bodyMap.end());
        Emit("]", int(m_pos) - 1);
    }

    const QString &m_in;
    qsizetype m_pos = 0;
    QString m_out;
    std::vector<int> m_map;
    int m_groups = 0;
    bool m_named = false;
    enum class Last { Nothing, Atom, Assertion, Quantifier };
    Last m_last = Last::Nothing; // what came before, for the quantifier rules
};

QString PcreMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, 256);
    return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n) : QStringLiteral("error %1").arg(code);
}

ZenError InvalidExpression(const QString &criteria, const QString &message, int offset)
{
    return ZenError(ZenCode::InvalidArg, QStringLiteral("The regular expression \"%1\" is not valid: %2 at offset %3.")
                                             .arg(criteria, message)
                                             .arg(offset));
}

} // namespace

struct SearchExpression::Engine
{
    pcre2_code *code = nullptr;
    pcre2_match_data *match = nullptr;
    pcre2_match_context *context = nullptr;
    pcre2_jit_stack *stack = nullptr;
    bool jit = false;

    ~Engine()
    {
        pcre2_match_data_free(match);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
        pcre2_code_free(code);
    }
};

SearchExpression::SearchExpression(const QString &criteria, bool wholeWordOnly, bool matchCase, bool regularExpression)
    : m_engine(std::make_unique<Engine>()), m_criteria(criteria), m_wholeWordOnly(wholeWordOnly),
      m_matchCase(matchCase), m_regularExpression(regularExpression)
{
    std::unique_ptr<Translator> translator;
    if (regularExpression) {
        translator = std::make_unique<Translator>(m_criteria);
        try {
            m_pattern = translator->Run();
        } catch (const Translator::Refused &refused) {
            throw InvalidExpression(criteria, refused.message, refused.offset);
        }
    } else if (wholeWordOnly) {
        // "(^|S)text(S|$)" with S one or more separators: the same test as "the text, not preceded
        // and not followed by anything but a separator", which runs in linear time.
        m_pattern = QStringLiteral("(?<![^%1])%2(?![^%1])").arg(QLatin1String(kWordSeparator), Literal(criteria));
    } else {
        // The first space stands for any run of characters. Once the part before it is found, the
        // earliest place is the best one, so the engine must not retry later ones: on a long text
        // that would be quadratic.
        const qsizetype space = criteria.indexOf(QLatin1Char(' '));
        if (space < 0)
            m_pattern = Literal(criteria);
        else
            m_pattern = Literal(QStringView(criteria).left(space)) + QStringLiteral("(*COMMIT)[\\u0000-\\uffff]*")
                + Literal(QStringView(criteria).mid(space + 1));
    }

    uint32_t options = PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_UCP | PCRE2_NEVER_UTF;
    if (!matchCase)
        options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_engine->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.utf16()), PCRE2_SIZE(m_pattern.size()), options,
                                   &errorCode, &errorOffset, nullptr);
    if (!m_engine->code) {
        const int offset = translator ? translator->SourceOffset(int(errorOffset)) : int(errorOffset);
        throw InvalidExpression(criteria, PcreMessage(errorCode), offset);
    }
    m_engine->match = pcre2_match_data_create(1, nullptr);
    m_engine->context = pcre2_match_context_create(nullptr);
    if (!m_engine->match || !m_engine->context)
        throw ZenError(ZenCode::OutOfMemory);
    m_engine->jit = pcre2_jit_compile(m_engine->code, PCRE2_JIT_COMPLETE) == 0;
    if (m_engine->jit) {
        // Descriptions can be long; the default machine stack of the JIT is only 32 KiB.
        m_engine->stack = pcre2_jit_stack_create(64 * 1024, 16 * 1024 * 1024, nullptr);
        if (m_engine->stack)
            pcre2_jit_stack_assign(m_engine->context, nullptr, m_engine->stack);
    }
}

SearchExpression::~SearchExpression() = default;

bool SearchExpression::Matches(QStringView text) const
{
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(text.utf16());
    const int rc = m_engine->jit
        ? pcre2_jit_match(m_engine->code, subject, PCRE2_SIZE(text.size()), 0, 0, m_engine->match, m_engine->context)
        : pcre2_match(m_engine->code, subject, PCRE2_SIZE(text.size()), 0, 0, m_engine->match, m_engine->context);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    throw ZenError(ZenCode::Fail, QStringLiteral("The search for \"%1\" gave up on a text of %2 characters: %3.")
                                      .arg(m_criteria)
                                      .arg(text.size())
                                      .arg(PcreMessage(rc)));
}
