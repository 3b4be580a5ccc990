#pragma once

#include "zenfind/search/transform_base.h"
#include "zenfind/zenfind_export.h"

#include <QList>
#include <QString>

struct _xmlNode;

// One hit of a search: a category, or a task with the category that holds it (0: the top level).
struct SearchHit
{
    bool isTask = false;
    long categoryId = 0;
    long taskId = 0;
    // Spelled out: programs of the library's users may be built as C++17.
    friend bool operator==(const SearchHit &a, const SearchHit &b)
    {
        return a.isTask == b.isTask && a.categoryId == b.categoryId && a.taskId == b.taskId;
    }
};

// Finds the next task or category, after or before the user's selection, whose name or
// description matches the criteria, in the order the user sees the plan (first the tasks kept
// directly under the root, found in category 0; then categories by name depth first; in each
// category the category, then its tasks in the task list's order, then its subcategories),
// wrapping around at either end. The program sets source, criteria, filter,
// selection, options and sort options, then calls DoSearch and reads the hit.
class ZENFIND_EXPORT SearchResults : public TransformBase
{
public:
    // The task list's status filter codes. An int base: the codes come from settings and files, and
    // any int is read (and then treated as no filter).
    enum Filter : int {
        FilterAll = 0,
        FilterNewAndInProgress = 1,
        FilterNew = 2,
        FilterInProgress = 3,
        FilterCompleted = 4,
    };
    // The primary sort key of the tasks of a category (0 or any other value: by name only).
    enum Sort : int {
        SortName = 0,
        SortEstimation = 1,
        SortEstimationToo = 2,
        SortOriginalEstimation = 3,
        SortImportance = 4,
        SortDeadline = 5,
        SortStatus = 6,
    };

    SearchResults();
    ~SearchResults() override;
    SearchResults(const SearchResults &other);
    SearchResults &operator=(const SearchResults &other);

    void SetCriteria(const QString &criteria);
    QString GetCriteria() const;
    void SetFilter(Filter filter);
    void SetFilter(int filter);
    void SetSelection(long selectedCategory, long selectedTask);
    void SetOptions(int down, int matchCase, int wholeWordOnly, int regularExpression);
    void SetSortOptions(Sort field, int ascending);
    void SetSortOptions(int field, int ascending);

    // Nonzero when a hit was found; 0 at once when the source or the criteria is empty. Errors of
    // the plan text, the stylesheet or the expression are raised as ZenError.
    int DoSearch();
    // Every hit in the order repeated Find Next visits them from the selection, each once, from
    // one run of the search (not one per hit). Raises as DoSearch does.
    QList<SearchHit> DoSearchAll();

    long GetCategoryId() const;
    int IsTask() const;
    long GetTaskId() const;

protected:
    Filter GetFilter() const;
    Sort GetSortField() const;
    QString GetSortOrderName() const;
    QString GetCategoryFilterString() const;
    QString GetTaskFilterString() const;
    QString GetTaskSortString() const;
    int IsDownDirection() const;
    int IsMatchCase() const;
    int IsWholeWordOnly() const;
    int IsRegExp() const;
    long GetSelCategory() const;
    long GetSelTask() const;
    int IsValidData() const;
    // Reads the hit list the stylesheet produced, from the selection markers in the search
    // direction; nonzero when found. A list that cannot be read is not found.
    int ParseResults(QString &result);
    // The hit list of one run of the search, as the stylesheet writes it.
    QString RunSearch();
    // ParseResults on a hit list already read.
    int ReadHitList(_xmlNode *root);
    void SetCategoryId(long id);
    void SetTaskId(long id);

private:
    int m_down;
    int m_ascending;
    qint32 m_selTask;
    qint32 m_selCategory;
    QString m_criteria;
    int m_foundIsTask;
    qint32 m_foundTask;
    qint32 m_foundCategory;
    int m_matchCase;
    int m_wholeWordOnly;
    int m_regExp;
    Sort m_sortField;
    Filter m_filter;
};
