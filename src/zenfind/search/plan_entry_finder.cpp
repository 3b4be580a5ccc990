/*
 * Finds the plan entry that follows the current one in a task's schedule. DoSearch runs the plan
 * entry stylesheet over the source with the task's ID, reads the XML it produces into day and ID
 * pairs, and picks the successor. The source is either text or a document, and setting one drops
 * the other. The result stays in the object for the getters.
 */
#include "zenfind/search/plan_entry_finder.h"

#include "zenfind/search/html_resource.h"
#include "zenfind/search/result_node.h"
#include "zenfind/search/search_date.h"
#include "zenfind/support/zen_error.h"
#include "zenfind/xml/xml_doc.h"
#include "zenfind/xml/xml_ptr.h"
#include "zenfind/xml/xsl_transform.h"

using namespace ResultNode;

PlanEntryFinder::PlanEntryFinder() : m_currentPlanEntry(-1), m_task(0), m_found(-1), m_day(0.0) {}
PlanEntryFinder::~PlanEntryFinder() = default;
PlanEntryFinder::PlanEntryFinder(const PlanEntryFinder &other) = default;
PlanEntryFinder &PlanEntryFinder::operator=(const PlanEntryFinder &other) = default;

void PlanEntryFinder::SetSource(const QString &source)
{
    m_source = source;
    m_document.reset();
}

void PlanEntryFinder::SetSourceDocument(const XmlDoc &document)
{
    m_source.clear();
    // A document without content counts as none, and DoSearch then falls back to the text, which
    // has just been cleared.
    m_document = document.HasDocument() ? std::make_shared<XmlDoc>(document) : nullptr;
}

void PlanEntryFinder::SetTaskId(long task)
{
    m_task = qint32(task);
}

void PlanEntryFinder::SetCurrentPlanEntryId(long current)
{
    m_currentPlanEntry = qint32(current);
}

long PlanEntryFinder::GetTaskId() const
{
    return m_task;
}

long PlanEntryFinder::GetCurrentPlanEntryId() const
{
    return m_currentPlanEntry;
}

long PlanEntryFinder::GetFoundId() const
{
    return m_found;
}

double PlanEntryFinder::GetDay() const
{
    return m_day;
}

int PlanEntryFinder::DoSearch()
{
    XslTransform transform;
    if (m_document)
        transform.UseSourceDocument(m_document->GetDocument(false));
    else
        transform.LoadSourceFromText(m_source);
    transform.LoadStylesheetFromText(HtmlResource::GetText(HtmlResource::PlanEntryStylesheet));
    transform.AddParameter(QStringLiteral("taskId"), qint32(m_task));
    const QString output = transform.Transform();
    std::vector<PlanEntryDate> schedule;
    PlanEntriesToVector(output, schedule);
    PlanEntryDate next;
    if (!GetFollowingEntry(schedule, m_currentPlanEntry, next))
        return 0;
    m_found = next.m_id;
    m_day = next.m_day;
    return 1;
}

int PlanEntryFinder::PlanEntriesToVector(const QString &xml, std::vector<PlanEntryDate> &entries)
{
    // Emptied before parsing, so a failed read leaves no old entries behind. The order of the XML
    // is kept, and it decides what "following" means.
    entries.clear();
    QString error;
    XmlDocPtr doc = ParseXmlSafely(xml.toUtf8(), QString(), &error);
    if (!doc)
        throw ZenError(ZenCode::InvalidArg, QStringLiteral("The schedule list cannot be read: %1").arg(error));
    xmlNode *root = xmlDocGetRootElement(doc.get());
    for (xmlNode *child = FirstChild(root); child; child = Step(child, true))
        entries.emplace_back(SearchDayFromText(Attribute(child, "DATE")), Id(child));
    return entries.empty() ? 0 : 1;
}

int PlanEntryFinder::GetFollowingEntry(const std::vector<PlanEntryDate> &entries, long current, PlanEntryDate &result)
{
    if (entries.empty())
        return 0;
    // Without a current entry the first one is the answer.
    if (current <= 0) {
        result = entries.front();
        return 1;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].m_id == current) {
            // The last entry wraps round to the first: with IDs 4, 9, 2, the entry after 9 is 2
            // and after 2 is 4. A single entry follows itself, and an unknown ID gives 0.
            result = i + 1 < entries.size() ? entries[i + 1] : entries.front();
            return 1;
        }
    }
    return 0;
}
