#pragma once

#include "zenfind/search/search_expression.h"

#include <QByteArray>
#include <memory>

class XslTransform;

// The two functions the search stylesheet calls under the prefix `js`, supplied to libxslt as
// extension functions: setSearchOptions (whole word only, match case, regular expression) stores
// the options for the run; testExpressionOn (text, criteria) is the matching test. The compiled
// expression is kept for the run, so a plan of thousands of tasks compiles its criteria once.
class SearchScript
{
public:
    static QByteArray NamespaceUri(); // the namespace the stylesheet binds to `js`

    // Registers both functions on the transformation, with this object as their state.
    void Attach(XslTransform &transform);

    bool m_wholeWordOnly = false;
    bool m_matchCase = false;
    bool m_regularExpression = false;
    std::unique_ptr<SearchExpression> m_expression;

    bool Test(QStringView text, const QString &criteria);
};
