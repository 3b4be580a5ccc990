/*
 * Gives the search stylesheet two XPath functions: one stores the search options, the other tests
 * a text against the criteria under those options. Both find their SearchScript through the
 * transform's extension data, which Attach sets. The options stay in force from call to call, so
 * the stylesheet has to set them before its first test.
 */
#include "zenfind/search/search_script.h"

#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xsl_transform.h"

#include <cmath>
#include <libxml/xpathInternals.h>

namespace {

bool IsOn(double value)
{
    // NaN also differs from 0, so it needs its own check to count as off.
    return value != 0 && !std::isnan(value);
}

SearchScript *StateOf(xmlXPathParserContextPtr ctxt)
{
    return static_cast<SearchScript *>(XslTransform::ExtensionData(ctxt));
}

void SetSearchOptions(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 3) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    // Arguments come off the XPath stack last one first, so the call order is wholeWordOnly,
    // matchCase, regularExpression.
    const double regularExpression = xmlXPathPopNumber(ctxt);
    const double matchCase = xmlXPathPopNumber(ctxt);
    const double wholeWordOnly = xmlXPathPopNumber(ctxt);
    if (SearchScript *state = StateOf(ctxt)) {
        state->m_wholeWordOnly = IsOn(wholeWordOnly);
        state->m_matchCase = IsOn(matchCase);
        state->m_regularExpression = IsOn(regularExpression);
    }
    // An XPath function has to leave a value on the stack, even when called only for its effect.
    xmlXPathReturnEmptyString(ctxt);
}

void TestExpressionOn(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (nargs != 2) {
        xmlXPathSetArityError(ctxt);
        return;
    }
    xmlChar *criteria = xmlXPathPopString(ctxt);
    xmlChar *text = xmlXPathPopString(ctxt);
    const QString criteriaText = FromXmlChars(criteria);
    const QString subject = FromXmlChars(text);
    xmlFree(criteria);
    xmlFree(text);
    SearchScript *state = StateOf(ctxt);
    if (!state) {
        XslTransform::FailTransform(ctxt, QStringLiteral("The search functions are not available."));
        return;
    }
    // No exception may cross libxslt: the error ends the transform with its message instead.
    try {
        xmlXPathReturnBoolean(ctxt, state->Test(subject, criteriaText));
    } catch (const ZenError &error) {
        XslTransform::FailTransform(ctxt, error.message());
        xmlXPathReturnFalse(ctxt);
    } catch (const std::exception &error) {
        XslTransform::FailTransform(ctxt, QString::fromLocal8Bit(error.what()));
        xmlXPathReturnFalse(ctxt);
    }
}

} // namespace

QByteArray SearchScript::NamespaceUri()
{
    return QByteArrayLiteral("urn:zentora:search-script");
}

void SearchScript::Attach(XslTransform &transform)
{
    // The transform gets a pointer to this very object, which must therefore outlive the run.
    transform.SetExtensionData(this);
    transform.AddExtensionFunction(NamespaceUri(), QByteArrayLiteral("setSearchOptions"), &SetSearchOptions);
    transform.AddExtensionFunction(NamespaceUri(), QByteArrayLiteral("testExpressionOn"), &TestExpressionOn);
}

bool SearchScript::Test(QStringView text, const QString &criteria)
{
    // Compiling is the costly part, so one expression serves every text until criteria or options
    // change. If compiling raises, the previous expression stays in place.
    if (!m_expression || !m_expression->IsFor(criteria, m_wholeWordOnly, m_matchCase, m_regularExpression))
        m_expression = std::make_unique<SearchExpression>(criteria, m_wholeWordOnly, m_matchCase, m_regularExpression);
    return m_expression->Matches(text);
}
