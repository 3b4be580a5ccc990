#pragma once

#include <QList>
#include <QString>

// A reporting period: its first and last day, as date values' days.
struct ReportPeriod
{
    double first = 0;
    double last = 0;
    bool operator==(const ReportPeriod &o) const { return first == o.first && last == o.last; }
};

// The periods a report can be made for: the custom periods entered while the program runs (newest
// first), then "This week", "Last week" and "Two weeks ago" after the first day of the week.
class ReportPeriods
{
public:
    static constexpr int kBuiltInCount = 3;

    static int CustomCount();
    static QList<ReportPeriod> Custom();
    // Index i: the i-th custom period while i is below their number, else built-in period
    // i - CustomCount() (0 this week, 1 last week, 2 two weeks ago; anything else this week).
    static ReportPeriod Period(int index);
    // Built-in period k, counted back from this week's start.
    static ReportPeriod BuiltIn(int k);
    // "This week", "Last week", "Two weeks ago"; empty for other k.
    static QString BuiltInName(int k);
    // The date range text of custom period i; empty beyond the list.
    static QString CustomCaption(int index);

    // Adds a period with both ends floored to days at the front of the list, unless an equal one
    // is listed already. Returns whether it was added.
    static bool AddCustom(double first, double last);
    // Removes that many entries from the front of the list.
    static void RemoveFront(int count);
    static void ClearCustom();
};

// The custom periods one report dialog adds: when the owner ends it takes them out of the list
// again, unless it was told to keep them.
class ReportPeriodOwner
{
public:
    ReportPeriodOwner() = default;
    ~ReportPeriodOwner();
    ReportPeriodOwner(const ReportPeriodOwner &) = delete;
    ReportPeriodOwner &operator=(const ReportPeriodOwner &) = delete;

    bool Add(double first, double last);
    void SetKeep(bool keep) { m_keep = keep; }
    int AddedCount() const { return m_added; }

private:
    int m_added = 0;
    bool m_keep = false;
};
