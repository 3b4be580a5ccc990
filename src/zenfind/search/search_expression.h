#pragma once

#include <QString>
#include <QStringView>
#include <memory>

// The matching test of the search: whether a name or a description contains what the user typed.
// The criteria are ECMAScript patterns (the way the search has always defined them); they run on
// PCRE2's 16-bit engine, after a translation of the places where its syntax or semantics differ
// (line terminators for ".", "^" and "$", ASCII-only \d \w \b, ECMAScript white space for \s,
// identity escapes, legacy octal escapes). Without the regular-expression option the criteria are
// literal text: the first space stands for "anything in between", or, with whole word only, the
// text must stand between separators. Internal to the search library.
class SearchExpression
{
public:
    // Raises ZenError (InvalidArg) with PCRE2's message and the offset in the criteria when the
    // criteria is not a valid expression.
    SearchExpression(const QString &criteria, bool wholeWordOnly, bool matchCase, bool regularExpression);
    ~SearchExpression();
    SearchExpression(const SearchExpression &) = delete;
    SearchExpression &operator=(const SearchExpression &) = delete;

    bool Matches(QStringView text) const; // raises ZenError when the engine gives up

    bool IsFor(const QString &criteria, bool wholeWordOnly, bool matchCase, bool regularExpression) const
    {
        return criteria == m_criteria && wholeWordOnly == m_wholeWordOnly && matchCase == m_matchCase &&
               regularExpression == m_regularExpression;
    }

    // The PCRE2 pattern for the criteria (for diagnostics and tests of the translation).
    const QString &Pattern() const { return m_pattern; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    QString m_criteria;
    QString m_pattern;
    bool m_wholeWordOnly;
    bool m_matchCase;
    bool m_regularExpression;
};
