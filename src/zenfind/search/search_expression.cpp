#include "zenfind/search/search_expression.h"

#include "zenfind/search/ecma_pattern.h"
#include "zenfind/support/zen_error.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

namespace {

// The separators of "whole word only": white space, comma, full stop, parentheses, colon,
// question mark, exclamation mark, plus, minus and square brackets.
QString WordSeparators()
{
    return EcmaWhiteSpaceClass() + EcmaLiteral(u",.():?!+-[]", false);
}

QString PcreMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, 256);
    return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n)
                 : QStringLiteral("error %1").arg(code);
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
    const bool ignoreCase = !matchCase;
    std::vector<int> offsets;
    if (regularExpression) {
        try {
            m_pattern = TranslateEcmaPattern(m_criteria, ignoreCase, offsets);
        } catch (const EcmaPatternError &refused) {
            throw InvalidExpression(criteria, refused.message, refused.offset);
        }
    } else if (wholeWordOnly) {
        // "(^|S)text(S|$)" with S one or more separators: the same test as "the text, not preceded
        // and not followed by anything but a separator", which runs in linear time.
        m_pattern = QStringLiteral("(?<![^%1])%2(?![^%1])").arg(WordSeparators(), EcmaLiteral(criteria, ignoreCase));
    } else {
        // The first space stands for any run of characters. Once the part before it is found, the
        // earliest place is the best one, so the engine must not retry later ones: on a long text
        // that would be quadratic.
        const qsizetype space = criteria.indexOf(QLatin1Char(' '));
        if (space < 0)
            m_pattern = EcmaLiteral(criteria, ignoreCase);
        else
            m_pattern = EcmaLiteral(QStringView(criteria).left(space), ignoreCase) +
                        QStringLiteral("(*COMMIT)[\\u0000-\\uffff]*") +
                        EcmaLiteral(QStringView(criteria).mid(space + 1), ignoreCase);
    }

    // Case is part of the pattern (PCRE2's own caseless matching follows Unicode's folding, not
    // ECMAScript's); UCP gives the back references that ignore case the same Unicode cases.
    const uint32_t options =
        PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_UCP | PCRE2_NEVER_UTF;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_engine->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.utf16()), PCRE2_SIZE(m_pattern.size()),
                                   options, &errorCode, &errorOffset, nullptr);
    if (!m_engine->code) {
        int offset = int(errorOffset);
        if (regularExpression)
            offset = errorOffset < offsets.size() ? offsets[errorOffset] : int(m_criteria.size());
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
    const int rc = m_engine->jit ? pcre2_jit_match(m_engine->code, subject, PCRE2_SIZE(text.size()), 0, 0,
                                                   m_engine->match, m_engine->context)
                                 : pcre2_match(m_engine->code, subject, PCRE2_SIZE(text.size()), 0, 0, m_engine->match,
                                               m_engine->context);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    throw ZenError(ZenCode::Fail, QStringLiteral("The search for \"%1\" gave up on a text of %2 characters: %3.")
                                      .arg(m_criteria)
                                      .arg(text.size())
                                      .arg(PcreMessage(rc)));
}
