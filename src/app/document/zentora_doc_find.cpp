// Find, Find next and Locate schedule: the searches of the search library over the plan the
// document holds, searched where it is, and the hints that tell the views what was found.
#include "app/document/zentora_doc.h"

#include "app/document/prompts.h"
#include "app/notify/hints.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "zenfind/search/plan_entry_finder.h"
#include "zenfind/search/search_results.h"
#include "zenfind/search/sort_column.h"
#include "zenfind/support/zen_error.h"

#include <QRegularExpression>
#include <optional>

namespace {

// The task list is list 0 of the per-list sort options.
constexpr int kTaskList = 0;

// A search over a large plan takes a moment: the user sees the busy cursor meanwhile.
class BusyCursor
{
public:
    explicit BusyCursor(IPrompts *prompts) : m_prompts(prompts)
    {
        if (m_prompts)
            m_prompts->SetBusy(true);
    }
    ~BusyCursor()
    {
        if (m_prompts)
            m_prompts->SetBusy(false);
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    IPrompts *m_prompts;
};

// The search library says what is wrong with an expression in its own words and counts from 0; a
// person gets it in the program's words (not wrapped in the transformation's failure) with the position counted from 1.
std::optional<QString> InvalidExpressionMessage(const std::exception &error)
{
    const auto *zen = dynamic_cast<const ZenError *>(&error);
    if (!zen)
        return std::nullopt;
    static const QRegularExpression parts(QStringLiteral("is not valid: (.*) at offset (\\d+)\\."));
    const QRegularExpressionMatch match = parts.match(zen->description());
    if (!match.hasMatch())
        return std::nullopt;
    return QCoreApplication::translate("CZentoraDoc", "The search expression is not valid at position %1: %2")
        .arg(match.captured(2).toInt() + 1)
        .arg(match.captured(1));
}

} // namespace

void CZentoraDoc::ShowFindDialog()
{
    if (m_showFindDialog)
        m_showFindDialog();
}

bool CZentoraDoc::Find(const QString &criteria, bool down, bool matchCase, bool wholeWordOnly, bool regularExpression)
{
    m_search->SetCriteria(criteria);
    m_search->SetOptions(down ? 1 : 0, matchCase ? 1 : 0, wholeWordOnly ? 1 : 0, regularExpression ? 1 : 0);
    return RunSearch();
}

bool CZentoraDoc::FindNext()
{
    if (m_search->GetCriteria().isEmpty()) {
        ShowFindDialog();
        return false;
    }
    return RunSearch();
}

bool CZentoraDoc::RunSearch()
{
    // What the user sees now is where the search starts: the views' selection after the last hit
    // makes the next search go on from it.
    Task first;
    const int selectedTask = m_view.GetFirstSelectedTask(first) ? first.id() : 0;
    bool found = false;
    {
        const BusyCursor busy(m_prompts);
        // A search that fails leaves the last hit as it was.
        SearchResults search = *m_search;
        try {
            search.SetSourceDocument(Data());
            search.SetFilter(m_view.StatusFilter());
            search.SetSelection(m_view.CurrentCategory(), selectedTask);
            search.SetSortOptions(SearchSortForTaskColumn(OptionsSettings::GetSortField(kTaskList)),
                                  OptionsSettings::GetSortDirection(kTaskList));
            found = search.DoSearch() != 0;
        } catch (const std::exception &error) {
            const std::optional<QString> invalid = InvalidExpressionMessage(error);
            if (invalid && m_searchFeedback)
                m_searchFeedback(true, *invalid);
            else if (invalid)
                ShowError(ZenError(ZenCode::InvalidArg, *invalid));
            else
                ShowError(error);
            return false;
        }
        // The plan is not kept alive by the search between commands.
        search.SetSource(QString());
        if (found)
            *m_search = search;
    }
    if (found)
        Notify(nullptr, Hint::SearchHit);
    else if (m_searchFeedback)
        m_searchFeedback(false, QCoreApplication::translate("CZentoraDoc", "No more matches"));
    return found;
}

bool CZentoraDoc::LocatePlanEntry(int taskId, int currentEntry)
{
    bool found = false;
    {
        const BusyCursor busy(m_prompts);
        PlanEntryFinder finder = *m_entryFinder;
        try {
            finder.SetSourceDocument(Data());
            finder.SetTaskId(taskId);
            finder.SetCurrentPlanEntryId(currentEntry);
            found = finder.DoSearch() != 0;
        } catch (...) {
            // Locating is a convenience: a plan it cannot search shows nothing.
            return false;
        }
        finder.SetSource(QString());
        *m_entryFinder = finder;
    }
    if (found)
        Notify(nullptr, Hint::PlanEntryLocated);
    return found;
}

DayValue CZentoraDoc::LocatedDay() const
{
    return m_entryFinder->GetDay();
}

int CZentoraDoc::LocatedEntry() const
{
    return int(m_entryFinder->GetFoundId());
}
