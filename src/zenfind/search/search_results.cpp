#include "zenfind/search/search_results.h"

#include "zenfind/search/html_resource.h"
#include "zenfind/search/result_node.h"
#include "zenfind/search/search_script.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_ptr.h"
#include "zenfind/xml/xsl_transform.h"

using namespace ResultNode;

SearchResults::SearchResults()
    : m_down(1), m_ascending(1), m_selTask(0), m_selCategory(0), m_foundIsTask(0), m_foundTask(0), m_foundCategory(0),
      m_matchCase(0), m_wholeWordOnly(0), m_regExp(0), m_sortField(SortName), m_filter(FilterAll)
{
}

SearchResults::~SearchResults() = default;
SearchResults::SearchResults(const SearchResults &other) = default;
SearchResults &SearchResults::operator=(const SearchResults &other) = default;

void SearchResults::SetCriteria(const QString &criteria)
{
    m_criteria = criteria;
}

QString SearchResults::GetCriteria() const
{
    return m_criteria;
}

void SearchResults::SetFilter(Filter filter)
{
    m_filter = filter;
}

void SearchResults::SetFilter(int filter)
{
    SetFilter(static_cast<Filter>(filter));
}

void SearchResults::SetSelection(long selectedCategory, long selectedTask)
{
    m_selCategory = qint32(selectedCategory);
    m_selTask = qint32(selectedTask);
}

void SearchResults::SetOptions(int down, int matchCase, int wholeWordOnly, int regularExpression)
{
    m_down = down;
    m_matchCase = matchCase;
    m_wholeWordOnly = wholeWordOnly;
    m_regExp = regularExpression;
}

void SearchResults::SetSortOptions(Sort field, int ascending)
{
    m_sortField = field;
    m_ascending = ascending;
}

void SearchResults::SetSortOptions(int field, int ascending)
{
    SetSortOptions(static_cast<Sort>(field), ascending);
}

long SearchResults::GetCategoryId() const
{
    return m_foundCategory;
}

int SearchResults::IsTask() const
{
    return m_foundIsTask;
}

long SearchResults::GetTaskId() const
{
    return m_foundTask;
}

SearchResults::Filter SearchResults::GetFilter() const
{
    return m_filter;
}

SearchResults::Sort SearchResults::GetSortField() const
{
    return m_sortField;
}

QString SearchResults::GetSortOrderName() const
{
    return m_ascending ? QStringLiteral("ascending") : QStringLiteral("descending");
}

QString SearchResults::GetCategoryFilterString() const
{
    switch (m_filter) {
    case FilterNewAndInProgress:
    case FilterNew:
    case FilterInProgress:
        return QStringLiteral("and @STATUS=0");
    default:
        return QString();
    }
}

QString SearchResults::GetTaskFilterString() const
{
    switch (m_filter) {
    case FilterNewAndInProgress:
        return QStringLiteral("and (@STATUS=0 or @STATUS=1)");
    case FilterNew:
        return QStringLiteral("and @STATUS=0");
    case FilterInProgress:
        return QStringLiteral("and @STATUS=1");
    case FilterCompleted:
        return QStringLiteral("and @STATUS=2");
    default:
        return QString();
    }
}

QString SearchResults::GetTaskSortString() const
{
    const char *attribute = nullptr;
    switch (m_sortField) {
    case SortEstimation:
    case SortEstimationToo:
        attribute = "ESTIMATION";
        break;
    case SortOriginalEstimation:
        attribute = "ORIGINALESTIMATION";
        break;
    case SortImportance:
        attribute = "IMPORTANCE";
        break;
    case SortDeadline:
        attribute = "DEADLINE";
        break;
    case SortStatus:
        attribute = "STATUS";
        break;
    default:
        return QString();
    }
    return QStringLiteral("<xsl:sort select=\"@%1\" order=\"REP_SORT_ORDER\"/>").arg(QLatin1String(attribute));
}

int SearchResults::IsDownDirection() const
{
    return m_down;
}

int SearchResults::IsMatchCase() const
{
    return m_matchCase;
}

int SearchResults::IsWholeWordOnly() const
{
    return m_wholeWordOnly;
}

int SearchResults::IsRegExp() const
{
    return m_regExp;
}

long SearchResults::GetSelCategory() const
{
    return m_selCategory;
}

long SearchResults::GetSelTask() const
{
    return m_selTask;
}

int SearchResults::IsValidData() const
{
    return (HasSourceDocument() || !GetSource().isEmpty()) && !m_criteria.isEmpty();
}

void SearchResults::SetCategoryId(long id)
{
    m_foundCategory = qint32(id);
    m_foundIsTask = 0;
}

void SearchResults::SetTaskId(long id)
{
    m_foundTask = qint32(id);
    m_foundIsTask = 1;
}

int SearchResults::DoSearch()
{
    if (!IsValidData())
        return 0;
    QString stylesheet = HtmlResource::GetText(HtmlResource::SearchStylesheet);
    // The order matters: the sort element brings its own order placeholder, filled last.
    stylesheet.replace(QLatin1String("REP_CATEGORY_FILTER"), GetCategoryFilterString());
    stylesheet.replace(QLatin1String("REP_TASK_FILTER"), GetTaskFilterString());
    stylesheet.replace(QLatin1String("PRIMARY_SORT"), GetTaskSortString());
    stylesheet.replace(QLatin1String("REP_SORT_ORDER"), GetSortOrderName());
    XslTransform transform;
    if (xmlDoc *document = SourceDocument())
        transform.UseSourceDocument(document);
    else
        transform.LoadSourceFromText(GetSource());
    SearchScript script;
    QString output;
    try {
        transform.LoadStylesheetFromText(stylesheet);
        script.Attach(transform);
        transform.AddParameter(QStringLiteral("sCriteria"), m_criteria);
        transform.AddParameter(QStringLiteral("selCategory"), qint32(m_selCategory));
        transform.AddParameter(QStringLiteral("selTask"), qint32(m_selTask));
        transform.AddParameter(QStringLiteral("matchCase"), qint32(m_matchCase));
        transform.AddParameter(QStringLiteral("wholeWordOnly"), qint32(m_wholeWordOnly));
        transform.AddParameter(QStringLiteral("usingRegExp"), qint32(m_regExp));
        output = transform.Transform();
    } catch (const ZenError &) {
        // What ran is what failed: the stylesheet as prepared for this search.
        DiagnosticLog::Log(stylesheet);
        throw;
    }
    return ParseResults(output);
}

namespace {

struct TryOutcome
{
    bool found = false;
    bool isTask = false;
    qint32 category = 0;
    qint32 task = 0;
    bool tried = false;
};

// One try on a CATEGORY element of the hit list: the category itself when it stands for its own
// match, otherwise the task after (or before) the selected one, or its first (or last) task.
bool Try(xmlNode *element, bool down, TryOutcome &outcome)
{
    if (!element)
        return false;
    outcome.tried = true;
    outcome.category = Id(element);
    outcome.isTask = false;
    if (!FirstChild(element, "TASK"))
        return true;
    if (xmlNode *marker = FirstChild(element, "SELTASK")) {
        xmlNode *x = Step(marker, down);
        if (!x)
            return false;
        if (Id(x) == Id(marker)) {
            x = Step(x, down);
            if (!x)
                return false;
        }
        outcome.task = Id(x);
        outcome.isTask = true;
        return true;
    }
    xmlNode *task = down ? FirstChild(element, "TASK") : LastChild(element, "TASK");
    outcome.task = Id(task);
    outcome.isTask = true;
    return true;
}

xmlNode *FindFirst(xmlNode *node, const char *name)
{
    for (xmlNode *n = node; n; n = n->next) {
        if (IsNamed(n, name))
            return n;
        if (n->type == XML_ELEMENT_NODE) {
            if (xmlNode *inner = FindFirst(n->children, name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

int SearchResults::ParseResults(QString &result)
{
    try {
        XmlDocPtr doc = ParseXmlSafely(result.toUtf8(), QString(), nullptr);
        if (!doc)
            return 0;
        xmlNode *root = xmlDocGetRootElement(doc.get());
        if (!root)
            return 0;
        const bool down = m_down != 0;
        TryOutcome outcome;
        bool found = false;
        bool decided = false;
        if (xmlNode *marker = FindFirst(root, "SELCATEGORY")) {
            const qint32 selected = Id(marker);
            xmlNode *e = Step(marker, true);
            found = Try(e, down, outcome);
            if (!found || (outcome.category == selected && !outcome.isTask)) {
                e = Step(e, down);
                if (!down)
                    e = Step(e, down); // over the marker
                found = Try(e, down, outcome);
                if (!found && e && Id(e) == selected) {
                    e = Step(e, down);
                    found = Try(e, down, outcome);
                }
            }
            decided = found;
        }
        if (!decided) {
            xmlNode *e = down ? FirstChild(root, "CATEGORY") : LastChild(root, "CATEGORY");
            found = Try(e, down, outcome);
        }
        if (outcome.tried) {
            SetCategoryId(outcome.category);
            if (outcome.isTask)
                SetTaskId(outcome.task);
        }
        return found ? 1 : 0;
    } catch (const ZenError &) {
        return 0;
    }
}
