/*
 * Sorts all 65536 UTF-16 code units into groups that are equal when case is ignored. The table is
 * built once, on first use, and is only read after that: one array maps a unit to its canonical
 * form, and two more list the units of each form. The functions below are lookups in it, so
 * matching never calls Qt's case conversion again.
 */
#include "zenfind/search/ecma_case.h"

#include <QString>
#include <vector>

namespace {

struct Table
{
    std::vector<char16_t> canonical = std::vector<char16_t>(65536);
    // The code units of each canonical form: members[start[v] .. start[v + 1]).
    std::vector<char16_t> members = std::vector<char16_t>(65536);
    std::vector<int> start = std::vector<int>(65537);

    Table()
    {
        QString one(1, QChar());
        for (int c = 0; c < 65536; ++c) {
            // A unit stays its own form unless a rule below replaces it: ß becomes the two units
            // "SS" and is left alone, as are lone surrogates.
            char16_t canon = char16_t(c);
            if (c < 0xd800 || c > 0xdfff) {
                one[0] = QChar(char16_t(c));
                const QString upper = one.toUpper();
                if (upper.size() == 1 && !(c >= 128 && upper.at(0).unicode() < 128))
                    canon = upper.at(0).unicode();
            }
            canonical[size_t(c)] = canon;
        }
        for (int c = 0; c < 65536; ++c)
            ++start[size_t(canonical[size_t(c)]) + 1];
        for (int v = 0; v < 65536; ++v)
            start[size_t(v) + 1] += start[size_t(v)];
        // A counting sort: fill holds the next free slot of each form, and taking c in ascending
        // order keeps each group ascending. For form 0x41 the slots receive 'A', then 'a'.
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int c = 0; c < 65536; ++c)
            members[size_t(fill[canonical[size_t(c)]]++)] = char16_t(c);
    }
};

const Table &TheTable()
{
    static const Table table;
    return table;
}

} // namespace

namespace EcmaCase {

char16_t Canonical(char16_t c)
{
    return TheTable().canonical[c];
}

QList<char16_t> Equivalents(char16_t c)
{
    const Table &t = TheTable();
    const char16_t v = t.canonical[c];
    QList<char16_t> list;
    for (int i = t.start[v]; i < t.start[size_t(v) + 1]; ++i)
        list.append(t.members[size_t(i)]);
    return list;
}

void Close(CodeUnitSet &set)
{
    const Table &t = TheTable();
    CodeUnitSet forms;
    for (int c = 0; c < 65536; ++c) {
        if (set.test(size_t(c)))
            forms.set(t.canonical[size_t(c)]);
    }
    for (int v = 0; v < 65536; ++v) {
        if (!forms.test(size_t(v)))
            continue;
        for (int i = t.start[size_t(v)]; i < t.start[size_t(v) + 1]; ++i)
            set.set(t.members[size_t(i)]);
    }
}

} // namespace EcmaCase
