#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// ECMAScript patterns (without the "u" flag, with the web-compatibility grammar browsers accept)
// rewritten as PCRE2 patterns of the same meaning, for PCRE2's 16-bit engine without UTF and
// without its own caseless mode: "." and the multi-line "^" and "$" know ECMAScript's four line
// terminators, \d \w \b are ASCII, \s is ECMAScript's white space, letters escaped for no reason
// stand for themselves, \1 beyond the groups is an octal escape, and case is ignored the way
// ECMAScript ignores it. Internal to the search library.

struct EcmaPatternError
{
    QString message;
    int offset; // into the ECMAScript pattern
};

// Raises EcmaPatternError for what ECMAScript refuses but PCRE2 would read with another meaning.
// offsets receives, for each code unit of the result, the offset in the pattern it came from.
QString TranslateEcmaPattern(const QString &pattern, bool ignoreCase, std::vector<int> &offsets);

// A text that matches itself (with ECMAScript's case rule when ignoreCase).
QString EcmaLiteral(QStringView text, bool ignoreCase);

// The contents of a class of ECMAScript's white space and line terminators, and of the line
// terminators alone.
QString EcmaWhiteSpaceClass();
QString EcmaLineTerminatorClass();
