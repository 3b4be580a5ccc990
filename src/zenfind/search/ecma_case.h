#pragma once

#include <QList>
#include <bitset>

// Case-insensitive matching as ECMAScript defines it for patterns without the "u" flag: two code
// units match when their canonical forms are equal, the canonical form being the upper case of a
// code unit when that is a single code unit and does not turn a non-ASCII character into an ASCII
// one. (Unicode's case folding, which PCRE2 uses, also pairs k with the Kelvin sign, s with long s,
// ß with capital sharp s and a few more; ECMAScript does not.) Internal to the search library.
using CodeUnitSet = std::bitset<65536>;

namespace EcmaCase {

char16_t Canonical(char16_t c);
// The code units that match c, c among them, in ascending order.
QList<char16_t> Equivalents(char16_t c);
// Adds every code unit whose canonical form is that of a member.
void Close(CodeUnitSet &set);

} // namespace EcmaCase
