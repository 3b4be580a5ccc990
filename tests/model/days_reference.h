/*
 * Computes in memory what a daily plan should look like after each operation. Walk works out day
 * by day where a Pattern occurs, and Plan uses it for deadlines and for inserting recurring
 * entries. Plan's larger operations build a Given and pass it to AddEntry or UpdateEntry, which
 * place it in the day's list, write it back to whole minutes and then let Adjust and Ripple
 * resolve overlaps. Tasks, patterns and entries share state: writing an entry sets its task's
 * status, and re-timing one also re-times its task's pattern. Most helpers find entries by id, so
 * an id must be in some day before they are called.
 */
#pragma once

// A plain reading of the daily plan and the recurrence patterns, written step by step from the
// rules and kept apart from the store's code, for comparing the store with on random plans: the
// pattern walks with their range test, and a day held as a list of entries with every operation
// that places entries in it. Times are kept the way the file keeps them (hour and minute), since
// every step of the store reads the entries back from their elements.

#include <QDate>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Ref {

// Day number 0; for example 38412 is 2005-03-01. Whole part is the day, fraction is the time.
inline const QDate kEpoch(1899, 12, 30);
// 23:59:59 as a fraction of a day, the latest end an entry may have, so that an end does not reach
// 1.0 and read as the next day's midnight.
constexpr double kDayEnd = 86399.0 / 86400.0;

inline QDate DateOf(double day)
{
    return kEpoch.addDays(qint64(std::floor(day)));
}
inline double DayOf(const QDate &d)
{
    return double(kEpoch.daysTo(d));
}
inline double DayOf(int y, int m, int d)
{
    return DayOf(QDate(y, m, d));
}
inline QString DateText(double day)
{
    return DateOf(day).toString(QStringLiteral("yyyy-MM-dd"));
}

// Times are kept as minutes of the day plus a fraction; the file holds hour and minute only. A
// value below 0 (an entry that ended before it started, moved earlier) names 1899-12-30 with its
// time counted forward.
inline double Minutes(int m)
{
    return m / 1440.0;
}
inline qint64 SecondOfDay(double t)
{
    // Rounds to the nearest second; the remainder turns a value that rounds up to 24:00:00 into 0.
    return std::llround(std::fabs(t - std::trunc(t)) * 86400.0) % 86400;
}
inline QString TimeText(double t)
{
    const qint64 s = SecondOfDay(t);
    return QString::asprintf("%02d:%02d", int(s / 3600), int(s / 60 % 60));
}
// What a time reads back as after it was written to the file.
inline double Stored(double t)
{
    // Rounding to seconds first keeps a computed 10:00 that lies a hair below from becoming 09:59.
    // Leftover seconds are cut off, so an end clamped to 23:59:59 is stored as 23:59.
    return Minutes(int(SecondOfDay(t) / 60));
}
inline double Clamp(double t)
{
    return t > kDayEnd ? kDayEnd : t;
}
// Hour and minute only, for the order of entries within a day.
inline double HourMinute(double t)
{
    return Stored(t);
}
inline double Hours(double start, double end)
{
    // Uses the time fractions alone, so the result is negative when the end lies before the start.
    return ((end - std::floor(end)) - (start - std::floor(start))) * 24.0;
}
// Halves go up: 0.125 gives 12.5, then 13, then 0.13.
inline double RoundHalfUp2(double x)
{
    const double y = x * 100.0;
    const double f = std::floor(y);
    return (y - f < 0.5 ? f : std::ceil(y)) / 100.0;
}

// ---- the pattern walks ----

struct Pattern
{
    // 0 daily, 1 weekly, 2 monthly; Walk finds no occurrence for other values.
    int period = 0;
    // Qualifying days skipped between two occurrences: 0 is each one, 1 every second one.
    // everyWeek and the two everyMonth fields count skipped weeks and months the same way.
    int everyDay = 0;
    // Which days qualify: 0 all, 1 working days, 2 days off.
    int dayKind = 0;
    int everyWeek = 0;
    int weekdays[7] = {0, 0, 0, 0, 0, 0, 0}; // Sunday first
    int monthPattern = 0;
    int monthDay = 1;
    int everyMonthDay = 0;
    int everyMonthWeekday = 0;
    // 0 to 3 mean the first to fourth such weekday of the month, 4 the last.
    int weekNo = 0;
    int weekdayOfMonth = 1; // 0 Sunday .. 6 Saturday
    double startDate = 0;
    double endDate = 0;
    // 0 no end, 1 after the given number of occurrences, 2 after endDate, which is itself
    // included.
    int endType = 0;
    int occurrences = 1;
    double start = 0.375;
    double end = 0.39583333333333331;
    int fixed = 0;

    // The form that stands for an entry's daily flag. UpdateEntry and DeleteEntry drop a pattern
    // of this form and leave others in place.
    bool simpleDaily() const { return period == 0 && everyDay == 0 && dayKind == 0 && endType == 0; }
};

// A listed holiday flips the weekday rule: a listed Wednesday is off, a listed Saturday is a
// working day. The comparison is exact, so both sides must be whole day numbers.
inline bool DayOff(double day, const QList<double> &holidays)
{
    const int dow = DateOf(day).dayOfWeek(); // 1 Monday .. 7 Sunday
    bool off = dow == 6 || dow == 7;
    for (double h : holidays)
        if (h == day)
            return !off;
    return off;
}

// Every day from the start date on, whether it is an occurrence and how many occurrences there are
// up to and including it; walked once as far as asked.
class Walk
{
public:
    // Pattern and holidays are copied, so later changes to the plan do not reach an existing Walk.
    Walk(const Pattern &p, const QList<double> &holidays, bool sundayStart)
        : m_p(p), m_holidays(holidays), m_sundayStart(sundayStart), m_first(std::floor(p.startDate))
    {
    }

    bool Occurs(double x)
    {
        x = std::floor(x);
        if (x < m_first)
            return false;
        // Fills the tables up to x, so that the index below is in range.
        Extend(x);
        const size_t i = size_t(x - m_first);
        if (!m_occurs[i])
            return false;
        switch (m_p.endType) {
        case 0:
            return true;
        case 1:
            // m_count includes the day itself, so the last permitted occurrence still passes.
            return m_count[i] <= m_p.occurrences;
        case 2:
            return x <= m_p.endDate;
        default:
            return false;
        }
    }

    // Searches 1000 days beginning with from, where 0 stands for today, and returns 0 if none of
    // them is an occurrence.
    double Next(double from, double today)
    {
        if (from == 0)
            from = today;
        for (double x = from; x < from + 1000; x += 1)
            if (Occurs(x))
                return x;
        return 0;
    }

private:
    // Appends one day at a time, since m_n depends on all the days before; a later call resumes
    // where the last one stopped.
    void Extend(double x)
    {
        while (m_first + double(m_occurs.size()) <= x) {
            const double d = m_first + double(m_occurs.size());
            const QDate q = DateOf(d);
            bool occurs = false;
            switch (m_p.period) {
            case 0: {
                bool qualifies = false;
                if (m_p.dayKind == 0)
                    qualifies = true;
                else if (m_p.dayKind == 1)
                    qualifies = !DayOff(d, m_holidays);
                else if (m_p.dayKind == 2)
                    qualifies = DayOff(d, m_holidays);
                if (qualifies) {
                    // The reset comes before the test so that the day that completes the gap is
                    // itself an occurrence. With everyDay 2, m_n is 0, 1, 2 on three qualifying
                    // days, and the fourth finds 3 and starts again at 0. Days that do not qualify
                    // leave the counter alone.
                    if (m_n == m_p.everyDay + 1)
                        m_n = 0;
                    if (m_n == 0)
                        occurs = true;
                    ++m_n;
                }
                break;
            }
            case 1: {
                const int firstDow = m_sundayStart ? 7 : 1;
                // The week containing the start date counts as week 0 however short it is;
                // excluding m_first stops a start on the first weekday from counting as a new
                // week.
                if (d != m_first && q.dayOfWeek() == firstDow)
                    ++m_n;
                if (m_n == m_p.everyWeek + 1)
                    m_n = 0;
                // The remainder turns Qt's Sunday, 7, into index 0.
                if (m_n == 0 && m_p.weekdays[q.dayOfWeek() % 7])
                    occurs = true;
                break;
            }
            case 2: {
                if (m_p.monthPattern != 0 && m_p.monthPattern != 1)
                    break;
                // The start month uses up its turn even if its day has passed: starting on the
                // 15th with monthDay 10 and everyMonthDay 1, the first occurrence comes two months
                // later.
                if (d != m_first && q.day() == 1)
                    ++m_n;
                const int every = m_p.monthPattern == 0 ? m_p.everyMonthDay : m_p.everyMonthWeekday;
                if (m_n == every + 1)
                    m_n = 0;
                if (m_n != 0)
                    break;
                if (m_p.monthPattern == 0) {
                    // A month without this day, such as April for 31, has no occurrence.
                    occurs = q.day() == m_p.monthDay;
                } else if (q.dayOfWeek() % 7 == m_p.weekdayOfMonth) {
                    // Days 1 to 7 give 1, days 8 to 14 give 2; the 29th gives 5.
                    const int ordinal = 1 + (q.day() - 1) / 7;
                    // Matches no ordinal, so an unknown weekNo yields no occurrence.
                    int k = -1;
                    if (m_p.weekNo >= 0 && m_p.weekNo <= 3) {
                        k = m_p.weekNo + 1;
                    } else if (m_p.weekNo == 4) {
                        // The last such weekday has an ordinal equal to their number in the month:
                        // March 2005 has five Tuesdays, so the 29th, with ordinal 5, matches.
                        k = 0;
                        for (int day = 1; day <= q.daysInMonth(); ++day)
                            if (QDate(q.year(), q.month(), day).dayOfWeek() == q.dayOfWeek())
                                ++k;
                    }
                    occurs = ordinal == k;
                }
                break;
            }
            default:
                break;
            }
            if (occurs)
                ++m_total;
            // Both tables grow together; index 0 is m_first.
            m_occurs.push_back(occurs);
            m_count.push_back(m_total);
        }
    }

    Pattern m_p;
    QList<double> m_holidays;
    bool m_sundayStart;
    double m_first;
    // Qualifying days, weeks or months passed in the current cycle; 0 marks the active one.
    int m_n = 0;
    int m_total = 0;
    std::vector<char> m_occurs;
    std::vector<int> m_count;
};

// ---- the day plan ----

struct Entry
{
    int id = 0;
    int task = 0;
    double start = 0;
    double end = 0;
    bool fixed = false;
};

struct TaskRec
{
    QString name;
    // 0 without entries, 1 planned, 2 completed, as PassOnStatus and DeleteEntry set it.
    int status = 0;
    double estimate = 0;
    double deadline = 0;
};

struct Plan
{
    // Keyed by whole day number. The order within a list matters: Adjust and Ripple treat
    // neighbours in the list as neighbours in time.
    std::map<double, std::vector<Entry>> days;
    std::map<int, TaskRec> tasks;
    std::vector<std::pair<int, Pattern>> patterns; // in document order
    QList<double> holidays;
    bool allowSimultaneous = false;
    bool sundayStart = true;
    double today = 0;
    double timeOfDay = 0;
    double dayBegin = 0.375;

    // The pointer goes into the vector, so DropPattern or PutPattern may invalidate it.
    Pattern *PatternOf(int task)
    {
        for (auto &p : patterns)
            if (p.first == task)
                return &p.second;
        return nullptr;
    }
    void DropPattern(int task)
    {
        patterns.erase(std::remove_if(patterns.begin(), patterns.end(), [&](auto &p) { return p.first == task; }),
                       patterns.end());
    }
    // Replacing in place keeps the pattern's position, which decides the order in which
    // InsertRecurring adds entries.
    void PutPattern(int task, const Pattern &p)
    {
        if (Pattern *old = PatternOf(task))
            *old = p;
        else
            patterns.push_back({task, p});
    }
    double NextOccurrence(const Pattern &p, double from)
    {
        Walk w(p, holidays, sundayStart);
        return w.Next(from, today);
    }
    void SetDeadlineFromPattern(int task)
    {
        if (Pattern *p = PatternOf(task); p && tasks.count(task)) {
            const double next = NextOccurrence(*p, 0);
            // Without an occurrence in the searched range the deadline becomes today.
            tasks[task].deadline = next == 0 ? today : next;
        }
    }

    // Where an entry lives: its day and index.
    bool Locate(int id, double &day, size_t &index)
    {
        for (auto &[d, list] : days)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].id == id) {
                    day = d;
                    index = i;
                    return true;
                }
        return false;
    }
    // The id must exist, because a failed Locate would leave day 0, index 0. The reference lasts
    // until entries are inserted into or erased from that day.
    Entry &At(int id)
    {
        double d = 0;
        size_t i = 0;
        Locate(id, d, i);
        return days[d][i];
    }
    std::vector<Entry> &DayOfEntry(int id)
    {
        double d = 0;
        size_t i = 0;
        Locate(id, d, i);
        return days[d];
    }
    size_t IndexOf(int id)
    {
        double d = 0;
        size_t i = 0;
        Locate(id, d, i);
        return i;
    }
    bool HasEntries(int task)
    {
        for (auto &[d, list] : days)
            for (const Entry &e : list)
                if (e.task == task)
                    return true;
        return false;
    }
    double BookedHours(int task)
    {
        double sum = 0;
        for (auto &[d, list] : days)
            for (const Entry &e : list)
                if (e.task == task)
                    sum += Hours(e.start, e.end);
        return sum;
    }
    // Counts bookings on all days, past ones included: an estimate of 10 with 8.5 hours booked
    // leaves 1.5. Overbooked and unknown tasks give 0.
    double Remaining(int task)
    {
        if (!tasks.count(task))
            return 0;
        return RoundHalfUp2(std::max(0.0, tasks[task].estimate - BookedHours(task)));
    }

    // Writing an entry passes the completion of its task copy on to the task.
    void PassOnStatus(int task, bool copyCompleted)
    {
        if (tasks.count(task))
            tasks[task].status = copyCompleted ? 2 : 1;
    }
    void Write(Entry &e, bool copyCompleted)
    {
        e.start = Stored(e.start);
        e.end = Stored(e.end);
        PassOnStatus(e.task, copyCompleted);
    }
    // A re-timed entry is read and written again: its task copy carries the task's own state.
    void Retimed(int id)
    {
        Entry &e = At(id);
        // Passing the task's present state keeps a completed task completed while its entry is
        // pushed about.
        Write(e, tasks.count(e.task) && tasks[e.task].status == 2);
        // Applies to patterns of any kind, so later occurrences take over the adjusted time.
        if (Pattern *p = PatternOf(e.task)) {
            p->start = e.start;
            p->end = e.end;
        }
    }
    // Keeps the duration unless the end passes the day's end: one hour moved to 23:30 ends at
    // 23:59:59.
    static void MoveStart(Entry &e, double start)
    {
        const double duration = e.end - e.start;
        e.start = start;
        e.end = Clamp(start + duration);
    }
    // Stops at the first entry that does not start earlier, so a new entry goes in front of one
    // with the same start. RescheduleTomorrow relies on this.
    void InsertIntoDay(std::vector<Entry> &day, const Entry &e, double start)
    {
        size_t at = 0;
        while (at < day.size() && HourMinute(day[at].start) < HourMinute(start))
            ++at;
        day.insert(day.begin() + qsizetype(at), e);
    }
    void MoveAfter(int id, int afterId)
    {
        std::vector<Entry> &day = DayOfEntry(id);
        const Entry e = At(id);
        day.erase(day.begin() + qsizetype(IndexOf(id)));
        // The index is looked up after the erase, which may have shifted it. Both ids must be in
        // the same day.
        day.insert(day.begin() + qsizetype(IndexOf(afterId)) + 1, e);
    }

    void SetEntryStart(int id, double start)
    {
        // A start of 0 or less leaves the entry as it is.
        if (!(start > 0))
            return;
        MoveStart(At(id), start);
        Retimed(id);
    }
    // Ends x where y starts. If y starts before x, x is first moved there and ends up with no
    // length: 10:00-11:00 cut by an entry at 09:30 becomes 09:30-09:30.
    void Cut(int xId, int yId)
    {
        const Entry y = At(yId);
        Entry &x = At(xId);
        if (!(y.start < x.end))
            return;
        if (y.start < x.start)
            MoveStart(x, y.start);
        x.end = Clamp(y.start);
        Retimed(xId);
    }
    // Compares each entry with its successor up to the end of the day, going on past gaps. For
    // example 09:00-11:00, 09:30-10:00, F10:30-11:30 becomes 09:00-10:30, F10:30-11:30,
    // 11:30-12:00: the first is cut at the fixed one, and the second is moved to 10:30, put behind
    // the fixed one and then pushed to its end.
    void Ripple(int xId)
    {
        for (int guard = 0; guard < 100000; ++guard) {
            std::vector<Entry> &day = DayOfEntry(xId);
            size_t xi = IndexOf(xId);
            if (xi + 1 >= day.size())
                return;
            Entry x = day[xi];
            const Entry y = day[xi + 1];
            if (y.start < x.end) {
                if (x.fixed || !y.fixed) {
                    // Looks beyond y for the first fixed entry that x runs into, since that one
                    // limits how far x may reach.
                    int zId = 0;
                    for (size_t j = xi + 1; j < day.size(); ++j)
                        if (day[j].fixed && day[j].start < x.end) {
                            zId = day[j].id;
                            break;
                        }
                    if (zId != 0) {
                        if (!x.fixed) {
                            Cut(xId, zId);
                            // Cut changed the stored entry; the local copy must follow, as its end
                            // places z and y below.
                            x = At(xId);
                        }
                        const int nextId = day[IndexOf(xId) + 1].id;
                        if (nextId != zId)
                            MoveAfter(zId, nextId);
                        // If x was cut, this is z's own start; if x is fixed, z gives way and
                        // moves to x's end.
                        SetEntryStart(zId, x.end);
                    }
                    SetEntryStart(y.id, x.end);
                } else if (y.start > x.start) {
                    // y is fixed and starts later, so x keeps its start and is shortened.
                    Cut(xId, y.id);
                } else {
                    // y is fixed and starts no later than x, so x goes behind it; the next round
                    // starts from y and pushes x to y's end.
                    MoveAfter(xId, y.id);
                }
            }
            xId = y.id;
        }
    }
    // A fixed entry cuts a predecessor that runs into it and then pushes what follows. A movable
    // one starts from its predecessor, which may push it: after 09:00-10:00, a new 09:30-10:30
    // becomes 10:00-11:00.
    void Adjust(int id)
    {
        std::vector<Entry> &day = DayOfEntry(id);
        const size_t ai = IndexOf(id);
        const Entry a = day[ai];
        int from = id;
        if (a.fixed) {
            if (ai > 0 && a.start < day[ai - 1].end)
                Cut(day[ai - 1].id, id);
        } else if (ai > 0) {
            from = day[ai - 1].id;
        }
        Ripple(from);
    }

    // The entry as a caller hands it in.
    struct Given
    {
        int id = 0;
        int task = 0;
        double start = 0;
        double end = 0;
        bool fixed = false;
        bool daily = false;
        bool copyCompleted = false;
    };

    // Builds a fresh pattern whose defaults make it simple daily. It takes the times as handed in,
    // not those Adjust may have given the entry.
    void WriteSimpleDaily(const Given &g, double startDate, bool setDeadline)
    {
        Pattern p;
        p.startDate = startDate == 0 ? today : startDate;
        p.endDate = today;
        p.start = Stored(g.start);
        p.end = Stored(Clamp(g.end));
        p.fixed = g.fixed ? 1 : 0;
        PutPattern(g.task, p);
        if (setDeadline)
            SetDeadlineFromPattern(g.task);
    }

    void AddEntry(double date, const Given &g, bool setDeadline)
    {
        std::vector<Entry> &day = days[date];
        Entry e{g.id, g.task, g.start, Clamp(g.end), g.fixed};
        InsertIntoDay(day, e, g.start);
        // Goes through At because the list holds a copy of e; Adjust then works on stored times.
        Write(At(g.id), g.copyCompleted);
        if (!allowSimultaneous)
            Adjust(g.id);
        if (g.daily) {
            const Pattern *old = PatternOf(g.task);
            // An existing pattern keeps its start date; a new one starts on the entry's day.
            WriteSimpleDaily(g, old ? old->startDate : date, setDeadline);
        }
    }

    void UpdateEntry(const Given &g, bool noAdjust)
    {
        const Pattern *old = PatternOf(g.task);
        // Saved before DropPattern, which removes the pattern that old points to.
        const double oldStart = old ? old->startDate : 0;
        if (old && old->simpleDaily())
            DropPattern(g.task);
        Entry &e = At(g.id);
        e.task = g.task;
        e.start = g.start;
        e.end = Clamp(g.end);
        e.fixed = g.fixed;
        Write(e, g.copyCompleted);
        // Copied because erasing invalidates e; reinserting then restores the order by start.
        const Entry copy = e;
        std::vector<Entry> &day = DayOfEntry(g.id);
        day.erase(day.begin() + qsizetype(IndexOf(g.id)));
        InsertIntoDay(day, copy, copy.start);
        if (!noAdjust)
            Adjust(g.id);
        // For a completed copy the dropped daily pattern is not written again.
        if (g.daily && !g.copyCompleted)
            WriteSimpleDaily(g, oldStart, true);
    }

    Given Read(int id)
    {
        const Entry &e = At(id);
        Given g;
        g.id = e.id;
        g.task = e.task;
        g.start = e.start;
        g.end = e.end;
        g.fixed = e.fixed;
        const Pattern *p = PatternOf(e.task);
        g.daily = p && p->simpleDaily();
        g.copyCompleted = tasks.count(e.task) && tasks[e.task].status == 2;
        return g;
    }

    void DeleteEntry(int id)
    {
        double d = 0;
        size_t i = 0;
        if (!Locate(id, d, i))
            return;
        // Needed after the erase. Losing its last entry sets the task to 0, even if it was
        // completed.
        const int task = days[d][i].task;
        if (const Pattern *p = PatternOf(task); p && p->simpleDaily())
            DropPattern(task);
        days[d].erase(days[d].begin() + qsizetype(i));
        if (!HasEntries(task) && tasks.count(task))
            tasks[task].status = 0;
    }

    // Acts if the selected entry is directly before this one and starts earlier; its end is then
    // set to this one's start.
    void ProlongPrevious(int id, int selectedId)
    {
        if (selectedId <= 0)
            return;
        const size_t i = IndexOf(id);
        const std::vector<Entry> &day = DayOfEntry(id);
        if (i == 0 || day[i - 1].id != selectedId)
            return;
        Given prev = Read(selectedId);
        if (!(At(id).start > prev.start))
            return;
        prev.end = Clamp(At(id).start);
        UpdateEntry(prev, false);
    }

    double SuggestStart(double date, int referenceId, double duration)
    {
        std::vector<Entry> list = days[date];
        // Sorts a copy, since the stored list need not be in order of start, for instance with
        // overlaps allowed.
        std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) { return a.start < b.start; });
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id != referenceId)
                continue;
            // Before the reference means at its predecessor's end. With no predecessor, a fixed
            // reference at 10:00 and 1.5 hours give 08:30, while a movable one yields its own
            // start and is pushed later.
            if (i > 0)
                return list[i - 1].end;
            if (list[0].fixed)
                return std::max(0.0, list[0].start - duration);
            return list[0].start;
        }
        if (!list.empty())
            return list.back().end;
        return date == today ? timeOfDay : dayBegin;
    }

    void MoveEntries(const QList<int> &ids, double date, int referenceId)
    {
        // Summed and used before any entry is deleted, so the suggestion sees the day as it was.
        double total = 0;
        for (int id : ids)
            total += At(id).end - At(id).start;
        double start = SuggestStart(date, referenceId, total);
        for (int id : ids) {
            // Read must come before DeleteEntry, which may drop the daily pattern and reset the
            // status; g carries both over to AddEntry.
            Given g = Read(id);
            const double duration = g.end - g.start;
            g.start = start;
            g.end = Clamp(start + duration);
            DeleteEntry(id);
            AddEntry(date, g, true);
            start = g.end;
        }
    }

    void ScheduleTasks(double date, double start, const QList<int> &taskIds, double minHours, double maxHours,
                       int &nextId)
    {
        for (int task : taskIds) {
            double hours = std::min(Remaining(task), maxHours);
            // The minimum wins over the maximum and also over a task with nothing remaining.
            if (hours < minHours)
                hours = minHours;
            Given g;
            // nextId holds the last id used, before and after the call.
            g.id = ++nextId;
            g.task = task;
            g.start = start;
            g.end = Clamp(start + hours / 24.0);
            AddEntry(date, g, true);
            start = g.end;
        }
    }

    void RescheduleTomorrow(int &nextId)
    {
        // Walks backwards over a copy. Each new entry goes in at the day's beginning ahead of
        // those added before, so with overlaps adjusted they end up in today's order.
        const std::vector<Entry> todays = days[today];
        QList<int> handled;
        for (auto it = todays.rbegin(); it != todays.rend(); ++it) {
            const int task = it->task;
            const bool completed = tasks.count(task) && tasks[task].status == 2;
            // handled leaves just the last of a task's entries today to be carried over.
            if (completed || PatternOf(task) || handled.contains(task))
                continue;
            handled.append(task);
            const double remaining = Remaining(task);
            // With 1.5 hours remaining the new entry takes 1.5; with 4 remaining it repeats the
            // length of today's entry.
            const double hours = remaining > 0.09 && remaining <= 2.0 ? remaining : Hours(it->start, it->end);
            Given g;
            g.id = ++nextId;
            g.task = task;
            g.start = dayBegin;
            g.end = Clamp(dayBegin + hours / 24.0);
            AddEntry(today + 1, g, true);
        }
    }

    void InsertRecurring(double date, int &nextId)
    {
        // Collected first because AddEntry can re-time patterns while it adjusts the day, which
        // would change the times of those still to be checked.
        std::vector<Given> wanted;
        for (auto &[task, p] : patterns) {
            if (!tasks.count(task))
                continue;
            Walk w(p, holidays, sundayStart);
            if (!w.Occurs(date))
                continue;
            bool present = false;
            // Compared as text, so differences below a minute do not produce a second entry.
            for (const Entry &e : days[date])
                if (e.task == task && TimeText(e.start) == TimeText(p.start) && TimeText(e.end) == TimeText(p.end))
                    present = true;
            if (present)
                continue;
            Given g;
            g.task = task;
            g.start = p.start;
            g.end = p.end;
            g.fixed = p.fixed != 0;
            g.daily = p.simpleDaily();
            wanted.push_back(g);
        }
        for (Given &g : wanted) {
            g.id = ++nextId;
            // The deadline is left alone, but copyCompleted is false, so the task's status becomes
            // 1.
            AddEntry(date, g, false);
        }
    }
};

} // namespace Ref
