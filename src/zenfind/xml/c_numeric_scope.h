#pragma once

#include <clocale>
#include <locale.h>

// libxml2 and libxslt write numbers with the C library's printf, which follows LC_NUMERIC, and Qt
// sets that from the environment when the application starts: under a German locale an XPath
// result of 2.5 came out as "2,5", and a report that read such a figure back showed NaN. For as
// long as the scope lives, the calling thread writes numbers the C way; everything else (messages,
// collation) stays as the process has it.
class CNumericScope
{
public:
    CNumericScope()
    {
        // One per thread, made from the process's locale when the thread first needs it.
        thread_local const locale_t numbers = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        m_previous = numbers ? uselocale(numbers) : nullptr;
    }
    ~CNumericScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    locale_t m_previous = nullptr;
};
