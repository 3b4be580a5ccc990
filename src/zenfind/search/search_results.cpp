/*
 * Runs the search stylesheet over a plan and picks one hit, or all of them in turn, from the hit
 * list it returns. The setters store the request; RunSearch writes filter and sort order into the
 * stylesheet text and passes the rest as parameters. ReadHitList then finds the SELCATEGORY and
 * SELTASK markers, which show where the selection lies among the hits, and moves on from there in
 * the search direction. The result is left in the found members, which the getters read after the
 * search. DoSearchAll repeats that reading on a single list, placing the markers itself.
 */
#include "zenfind/search/search_results.h"

#include "zenfind/search/html_resource.h"
#include "zenfind/search/result_node.h"
#include "zenfind/search/search_script.h"
#include "zenfind/support/diagnostic_log.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_ptr.h"
#include "zenfind/xml/xsl_transform.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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
    // IDs are kept in 32 bits, the width in which they go to the stylesheet and are read back from
    // the hit list.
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
    // Categories are held to status 0 for both the new and the in-progress filter; with
    // FilterCompleted they stay unrestricted, unlike the tasks.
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
    // Each text starts with "and" because it extends a condition already in the stylesheet; an
    // unlisted filter value adds nothing.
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
    // The order is left as a placeholder for RunSearch. SortDeadline with ascending 0 thus ends up
    // as a sort on @DEADLINE in descending order.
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
    // A source document is enough without any text. Criteria of blanks alone are not empty and do
    // run.
    return (HasSourceDocument() || !GetSource().isEmpty()) && !m_criteria.isEmpty();
}

void SearchResults::SetCategoryId(long id)
{
    // Clears the task flag, so for a task hit SetTaskId has to come after this call. The old task
    // ID stays in place and means nothing while the flag is 0.
    m_foundCategory = qint32(id);
    m_foundIsTask = 0;
}

void SearchResults::SetTaskId(long id)
{
    m_foundTask = qint32(id);
    m_foundIsTask = 1;
}

QString SearchResults::RunSearch()
{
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
    // The transform works with this object while it runs, so it has to live until Transform
    // returns.
    SearchScript script;
    try {
        transform.LoadStylesheetFromText(stylesheet);
        script.Attach(transform);
        transform.AddParameter(QStringLiteral("sCriteria"), m_criteria);
        transform.AddParameter(QStringLiteral("selCategory"), qint32(m_selCategory));
        transform.AddParameter(QStringLiteral("selTask"), qint32(m_selTask));
        transform.AddParameter(QStringLiteral("matchCase"), qint32(m_matchCase));
        transform.AddParameter(QStringLiteral("wholeWordOnly"), qint32(m_wholeWordOnly));
        transform.AddParameter(QStringLiteral("usingRegExp"), qint32(m_regExp));
        return transform.Transform();
    } catch (const ZenError &) {
        // What ran is what failed: the stylesheet as prepared for this search.
        DiagnosticLog::Log(stylesheet);
        throw;
    }
}

int SearchResults::DoSearch()
{
    // Without this check, empty criteria would reach the stylesheet as a search of their own.
    if (!IsValidData())
        return 0;
    QString output = RunSearch();
    return ParseResults(output);
}

namespace {

// What Try learned from one element. It is reused from try to try, so task counts only while
// isTask is set.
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
    // Set before anything can fail, so the category is known even when no task is left in it.
    outcome.tried = true;
    outcome.category = Id(element);
    outcome.isTask = false;
    if (!FirstChild(element, "TASK"))
        return true;
    // The marker stands just before the selected task. With TASK 4, SELTASK 5, TASK 5, TASK 6,
    // going down meets task 5 first, recognizes the marker's ID and steps on to 6; going up
    // reaches 4 directly.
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
    // Searches in document order, the inside of an element before its following siblings.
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

// Where the hits of one run of the search are in its hit list.
struct HitListIndex
{
    // Both maps point into the parsed hit list and own nothing, so they are valid only while that
    // document lives. Tasks are keyed by category and task ID together.
    std::map<qint32, xmlNode *> firstOfCategory;
    std::map<std::pair<qint32, qint32>, xmlNode *> task;
};

xmlNode *Marker(const char *name, qint32 id)
{
    // The new node belongs to the caller until it is linked into a tree.
    xmlNode *marker = xmlNewNode(nullptr, BAD_CAST name);
    if (!marker)
        throw ZenError(ZenCode::OutOfMemory);
    xmlNewProp(marker, BAD_CAST "ID", BAD_CAST QByteArray::number(id).constData());
    return marker;
}

// The selection markers of one hit, put in for as long as it lives.
class HitListMarkers
{
public:
    HitListMarkers(xmlNode *root, const HitListIndex &index, const SearchHit &hit)
    {
        const qint32 category = qint32(hit.categoryId);
        const qint32 task = qint32(hit.taskId);
        // Category 0 is the top level. Its marker goes to the very start of the list, and only for
        // a task, since category 0 is no hit by itself.
        if (category == 0) {
            if (task != 0 && root->children)
                Add(xmlAddPrevSibling(root->children, Marker("SELCATEGORY", 0)));
            else if (task != 0)
                Add(xmlAddChild(root, Marker("SELCATEGORY", 0)));
        } else if (const auto it = index.firstOfCategory.find(category); it != index.firstOfCategory.end()) {
            Add(xmlAddPrevSibling(it->second, Marker("SELCATEGORY", category)));
        }
        if (task != 0)
            if (const auto it = index.task.find({category, task}); it != index.task.end())
                Add(xmlAddPrevSibling(it->second, Marker("SELTASK", task)));
    }
    ~HitListMarkers()
    {
        // Unlinking comes first, because xmlFreeNode leaves the neighbours' pointers as they are.
        // Afterwards the list is free of these markers and ready for those of the next hit.
        for (xmlNode *marker : m_markers) {
            xmlUnlinkNode(marker);
            xmlFreeNode(marker);
        }
    }
    // A copy would free the same nodes a second time.
    HitListMarkers(const HitListMarkers &) = delete;
    HitListMarkers &operator=(const HitListMarkers &) = delete;

private:
    void Add(xmlNode *marker)
    {
        if (marker)
            m_markers.push_back(marker);
    }
    std::vector<xmlNode *> m_markers;
};

} // namespace

int SearchResults::ParseResults(QString &result)
{
    try {
        XmlDocPtr doc = ParseXmlSafely(result.toUtf8(), QString(), nullptr);
        if (!doc)
            return 0;
        return ReadHitList(xmlDocGetRootElement(doc.get()));
    } catch (const ZenError &) {
        return 0;
    }
}

int SearchResults::ReadHitList(xmlNode *root)
{
    if (!root)
        return 0;
    const bool down = m_down != 0;
    TryOutcome outcome;
    bool found = false;
    bool decided = false;
    if (xmlNode *marker = FindFirst(root, "SELCATEGORY")) {
        const qint32 selected = Id(marker);
        // The selected category's element follows its marker, so this step goes forward in both
        // directions.
        xmlNode *e = Step(marker, true);
        found = Try(e, down, outcome);
        // The selected category itself is where the search starts, not a new hit, so it is passed
        // over; a task found in it is accepted.
        if (!found || (outcome.category == selected && !outcome.isTask)) {
            e = Step(e, down);
            // Going up from the element after the marker meets the marker first, hence the second
            // step.
            if (!down)
                e = Step(e, down); // over the marker
            found = Try(e, down, outcome);
            // A category can have one element for itself and another for its tasks. Going down
            // from task 9 over CATEGORY 3, CATEGORY 3 with SELTASK 9 and TASK 9, CATEGORY 5, the
            // first try gives category 3 itself, the second finds no later task, and this third
            // one reaches category 5.
            if (!found && e && Id(e) == selected) {
                e = Step(e, down);
                found = Try(e, down, outcome);
            }
        }
        decided = found;
    }
    if (!decided) {
        // Wraps around to the far end; this is also the start when the list has no SELCATEGORY
        // marker.
        xmlNode *e = down ? FirstChild(root, "CATEGORY") : LastChild(root, "CATEGORY");
        found = Try(e, down, outcome);
    }
    // An element that was tried leaves its category here even without a hit, so the found IDs are
    // to be read only after a nonzero result.
    if (outcome.tried) {
        SetCategoryId(outcome.category);
        if (outcome.isTask)
            SetTaskId(outcome.task);
    }
    return found ? 1 : 0;
}

QList<SearchHit> SearchResults::DoSearchAll()
{
    QList<SearchHit> all;
    if (!IsValidData())
        return all;
    QString output = RunSearch();
    XmlDocPtr doc;
    try {
        doc = ParseXmlSafely(output.toUtf8(), QString(), nullptr);
    } catch (const ZenError &) {
        return all;
    }
    xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return all;
    // Only the selection markers of the hit list depend on the selection. So the list is made
    // once, and each Find Next from the previous hit reads it with the markers that hit's
    // selection would have put in, where the search would put them: SELCATEGORY before the
    // category's first element (at the very start for a task of the top level), SELTASK before
    // the task.
    HitListIndex index;
    // Takes out the stylesheet's own markers, which would otherwise be found besides those of each
    // hit, and fills the index. The next pointer is saved first, as the current node may be freed.
    for (xmlNode *c = root->children; c;) {
        xmlNode *next = c->next;
        if (IsNamed(c, "SELCATEGORY") || IsNamed(c, "SELTASK")) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        } else if (IsNamed(c, "CATEGORY")) {
            // try_emplace keeps the first element of a category, the one its marker has to
            // precede.
            index.firstOfCategory.try_emplace(Id(c), c);
            for (xmlNode *t = c->children; t;) {
                xmlNode *nextTask = t->next;
                if (IsNamed(t, "SELTASK")) {
                    xmlUnlinkNode(t);
                    xmlFreeNode(t);
                } else if (IsNamed(t, "TASK")) {
                    index.task.try_emplace(std::pair(Id(c), Id(t)), t);
                }
                t = nextTask;
            }
        }
        c = next;
    }
    // The first hit from the caller's own selection, which need not be a hit itself.
    if (!ParseResults(output))
        return all;
    for (;;) {
        // The task ID is forced to 0 for a category, since the member may still hold an earlier
        // task's and the same hit would then compare as different.
        const SearchHit hit{IsTask() != 0, GetCategoryId(), IsTask() ? GetTaskId() : 0};
        // The next hit depends only on the current one, so a repeated hit would start an endless
        // round. With category 3 and its tasks 9 and 10 as the only hits, going down from task 10
        // wraps to category 3, and the loop ends with three hits.
        if (all.contains(hit))
            break;
        all.append(hit);
        // Lives for one pass, so its markers are gone before the next hit's are put in, and before
        // the document is freed.
        const HitListMarkers markers(root, index, hit);
        if (!ReadHitList(root))
            break;
    }
    return all;
}
