#pragma once

#include "zenfind/search/plan_entry_date.h"
#include "zenfind/zenfind_export.h"

#include <QString>
#include <memory>
#include <vector>

class XmlDoc;

// Steps through the schedule of one task: from one of its plan entries to the next in schedule
// order (most recent day first, within a day by start time), wrapping around; without a current
// entry, to the first entry of the most recent day on which the task is scheduled.
class ZENFIND_EXPORT PlanEntryFinder
{
public:
    PlanEntryFinder();
    virtual ~PlanEntryFinder();
    PlanEntryFinder(const PlanEntryFinder &other);
    PlanEntryFinder &operator=(const PlanEntryFinder &other);

    void SetSource(const QString &source);
    // The plan's parsed document instead of its text, searched where it is; setting one forgets
    // the other.
    void SetSourceDocument(const XmlDoc &document);
    void SetTaskId(long task);
    void SetCurrentPlanEntryId(long current);
    long GetTaskId() const;
    long GetCurrentPlanEntryId() const;

    // Nonzero when a plan entry was found; then GetFoundId and GetDay name it. Otherwise both keep
    // their previous values. Every error (an empty or malformed plan text too) is raised.
    int DoSearch();

    long GetFoundId() const;
    double GetDay() const;

protected:
    // Reads the stylesheet's list into (day, ID) pairs in its order; nonzero when not empty.
    int PlanEntriesToVector(const QString &xml, std::vector<PlanEntryDate> &entries);
    // The entry after `current` in the schedule (the first one when current is 0 or less, the
    // first again after the last); 0 when the schedule is empty or does not hold `current`.
    int GetFollowingEntry(const std::vector<PlanEntryDate> &entries, long current, PlanEntryDate &result);

private:
    qint32 m_currentPlanEntry;
    qint32 m_task;
    QString m_source;
    std::shared_ptr<XmlDoc> m_document; // shares the caller's DOM; see TransformBase
    qint32 m_found;
    double m_day;
};
