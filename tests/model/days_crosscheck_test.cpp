// A second, plain reading of the day and recurrence rules, kept apart from the store's own code, and
// compared with the store on many seeded random plans: the four pattern walks with their range
// test, the next occurrence, completing a recurring task, and every operation that places entries
// in a day (adding, updating, deleting, prolonging, moving, scheduling, rescheduling, inserting
// recurring tasks) with and without simultaneous entries.

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Ref {

const QDate kEpoch(1899, 12, 30);
constexpr double kDayEnd = 86399.0 / 86400.0;

QDate DateOf(double day) { return kEpoch.addDays(qint64(std::floor(day))); }
double DayOf(const QDate &d) { return double(kEpoch.daysTo(d)); }
double DayOf(int y, int m, int d) { return DayOf(QDate(y, m, d)); }
QString DateText(double day) { return DateOf(day).toString(QStringLiteral("yyyy-MM-dd")); }

// Times are kept as minutes of the day plus a fraction; the file holds hour and minute only. A
// value below 0 (an entry that ended before it started, moved earlier) names 1899-12-30 with its
// time counted forward.
double Minutes(int m) { return m / 1440.0; }
qint64 SecondOfDay(double t) { return std::llround(std::fabs(t - std::trunc(t)) * 86400.0) % 86400; }
QString TimeText(double t)
{
    const qint64 s = SecondOfDay(t);
    return QString::asprintf("%02d:%02d", int(s / 3600), int(s / 60 % 60));
}
// What a time reads back as after it was written to the file.
double Stored(double t) { return Minutes(int(SecondOfDay(t) / 60)); }
double Clamp(double t) { return t > kDayEnd ? kDayEnd : t; }
// Hour and minute only, for the order of entries within a day.
double HourMinute(double t) { return Stored(t); }
double Hours(double start, double end)
{
    return ((end - std::floor(end)) - (start - std::floor(start))) * 24.0;
}
double RoundHalfUp2(double x)
{
    const double y = x * 100.0;
    const double f = std::floor(y);
    return (y - f < 0.5 ? f : std::ceil(y)) / 100.0;
}

// ---- the pattern walks ----

struct Pattern
{
    int period = 0;
    int everyDay = 0;
    int dayKind = 0;
    int everyWeek = 0;
    int weekdays[7] = {0, 0, 0, 0, 0, 0, 0}; // Sunday first
    int monthPattern = 0;
    int monthDay = 1;
    int everyMonthDay = 0;
    int everyMonthWeekday = 0;
    int weekNo = 0;
    int weekdayOfMonth = 1; // 0 Sunday .. 6 Saturday
    double startDate = 0;
    double endDate = 0;
    int endType = 0;
    int occurrences = 1;
    double start = 0.375;
    double end = 0.39583333333333331;
    int fixed = 0;

    bool simpleDaily() const { return period == 0 && everyDay == 0 && dayKind == 0 && endType == 0; }
};

bool DayOff(double day, const QList<double> &holidays)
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
    Walk(const Pattern &p, const QList<double> &holidays, bool sundayStart)
        : m_p(p), m_holidays(holidays), m_sundayStart(sundayStart), m_first(std::floor(p.startDate))
    {
    }

    bool Occurs(double x)
    {
        x = std::floor(x);
        if (x < m_first)
            return false;
        Extend(x);
        const size_t i = size_t(x - m_first);
        if (!m_occurs[i])
            return false;
        switch (m_p.endType) {
        case 0:
            return true;
        case 1:
            return m_count[i] <= m_p.occurrences;
        case 2:
            return x <= m_p.endDate;
        default:
            return false;
        }
    }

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
                if (d != m_first && q.dayOfWeek() == firstDow)
                    ++m_n;
                if (m_n == m_p.everyWeek + 1)
                    m_n = 0;
                if (m_n == 0 && m_p.weekdays[q.dayOfWeek() % 7])
                    occurs = true;
                break;
            }
            case 2: {
                if (m_p.monthPattern != 0 && m_p.monthPattern != 1)
                    break;
                if (d != m_first && q.day() == 1)
                    ++m_n;
                const int every = m_p.monthPattern == 0 ? m_p.everyMonthDay : m_p.everyMonthWeekday;
                if (m_n == every + 1)
                    m_n = 0;
                if (m_n != 0)
                    break;
                if (m_p.monthPattern == 0) {
                    occurs = q.day() == m_p.monthDay;
                } else if (q.dayOfWeek() % 7 == m_p.weekdayOfMonth) {
                    const int ordinal = 1 + (q.day() - 1) / 7;
                    int k = -1;
                    if (m_p.weekNo >= 0 && m_p.weekNo <= 3) {
                        k = m_p.weekNo + 1;
                    } else if (m_p.weekNo == 4) {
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
            m_occurs.push_back(occurs);
            m_count.push_back(m_total);
        }
    }

    Pattern m_p;
    QList<double> m_holidays;
    bool m_sundayStart;
    double m_first;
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
    int status = 0;
    double estimate = 0;
    double deadline = 0;
};

struct Plan
{
    std::map<double, std::vector<Entry>> days;
    std::map<int, TaskRec> tasks;
    std::vector<std::pair<int, Pattern>> patterns; // in document order
    QList<double> holidays;
    bool allowSimultaneous = false;
    bool sundayStart = true;
    double today = 0;
    double timeOfDay = 0;
    double dayBegin = 0.375;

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
        Write(e, tasks.count(e.task) && tasks[e.task].status == 2);
        if (Pattern *p = PatternOf(e.task)) {
            p->start = e.start;
            p->end = e.end;
        }
    }
    static void MoveStart(Entry &e, double start)
    {
        const double duration = e.end - e.start;
        e.start = start;
        e.end = Clamp(start + duration);
    }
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
        day.insert(day.begin() + qsizetype(IndexOf(afterId)) + 1, e);
    }

    void SetEntryStart(int id, double start)
    {
        if (!(start > 0))
            return;
        MoveStart(At(id), start);
        Retimed(id);
    }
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
                    int zId = 0;
                    for (size_t j = xi + 1; j < day.size(); ++j)
                        if (day[j].fixed && day[j].start < x.end) {
                            zId = day[j].id;
                            break;
                        }
                    if (zId != 0) {
                        if (!x.fixed) {
                            Cut(xId, zId);
                            x = At(xId);
                        }
                        const int nextId = day[IndexOf(xId) + 1].id;
                        if (nextId != zId)
                            MoveAfter(zId, nextId);
                        SetEntryStart(zId, x.end);
                    }
                    SetEntryStart(y.id, x.end);
                } else if (y.start > x.start) {
                    Cut(xId, y.id);
                } else {
                    MoveAfter(xId, y.id);
                }
            }
            xId = y.id;
        }
    }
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
        Write(At(g.id), g.copyCompleted);
        if (!allowSimultaneous)
            Adjust(g.id);
        if (g.daily) {
            const Pattern *old = PatternOf(g.task);
            WriteSimpleDaily(g, old ? old->startDate : date, setDeadline);
        }
    }

    void UpdateEntry(const Given &g, bool noAdjust)
    {
        const Pattern *old = PatternOf(g.task);
        const double oldStart = old ? old->startDate : 0;
        if (old && old->simpleDaily())
            DropPattern(g.task);
        Entry &e = At(g.id);
        e.task = g.task;
        e.start = g.start;
        e.end = Clamp(g.end);
        e.fixed = g.fixed;
        Write(e, g.copyCompleted);
        const Entry copy = e;
        std::vector<Entry> &day = DayOfEntry(g.id);
        day.erase(day.begin() + qsizetype(IndexOf(g.id)));
        InsertIntoDay(day, copy, copy.start);
        if (!noAdjust)
            Adjust(g.id);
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
        const int task = days[d][i].task;
        if (const Pattern *p = PatternOf(task); p && p->simpleDaily())
            DropPattern(task);
        days[d].erase(days[d].begin() + qsizetype(i));
        if (!HasEntries(task) && tasks.count(task))
            tasks[task].status = 0;
    }

    void ProlongPrevious(int id, int selectedId)
    {
        if (selectedId <= 0)
            return;
        const size_t i = IndexOf(id);
        const std::vector<Entry> &day = DayOfEntry(id);
        if (i == 0 || day[i - 1].id != selectedId)
            return;
        Given prev = Read(selectedId);
        prev.end = Clamp(At(id).start);
        UpdateEntry(prev, false);
    }

    double SuggestStart(double date, int referenceId, double duration)
    {
        std::vector<Entry> list = days[date];
        std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) { return a.start < b.start; });
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id != referenceId)
                continue;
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
        double total = 0;
        for (int id : ids)
            total += At(id).end - At(id).start;
        double start = SuggestStart(date, referenceId, total);
        for (int id : ids) {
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
            if (hours < minHours)
                hours = minHours;
            Given g;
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
        const std::vector<Entry> todays = days[today];
        QList<int> handled;
        for (auto it = todays.rbegin(); it != todays.rend(); ++it) {
            const int task = it->task;
            const bool completed = tasks.count(task) && tasks[task].status == 2;
            if (completed || PatternOf(task) || handled.contains(task))
                continue;
            handled.append(task);
            const double remaining = Remaining(task);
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
        std::vector<Given> wanted;
        for (auto &[task, p] : patterns) {
            if (!tasks.count(task))
                continue;
            Walk w(p, holidays, sundayStart);
            if (!w.Occurs(date))
                continue;
            bool present = false;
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
            AddEntry(date, g, false);
        }
    }
};

} // namespace Ref

namespace {

using Ref::DayOf;

QString PatternXml(int task, const Ref::Pattern &p)
{
    static const char *const names[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    QString days;
    for (int i = 0; i < 7; ++i)
        days += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(names[i])).arg(p.weekdays[i]);
    return QStringLiteral("<RECURRENCE ID=\"%1\" PATTERNPERIOD=\"%2\" EVERYDAYINDEX=\"%3\" DAYWORKDAY=\"%4\" "
                          "EVERYWEEKINDEX=\"%5\"%6 MONTHPATTERN=\"%7\" MONTHDAY=\"%8\" EVERYDAYOFMONTH=\"%9\" ")
               .arg(task)
               .arg(p.period)
               .arg(p.everyDay)
               .arg(p.dayKind)
               .arg(p.everyWeek)
               .arg(days)
               .arg(p.monthPattern)
               .arg(p.monthDay)
               .arg(p.everyMonthDay)
        + QStringLiteral("EVERYWEEKDAYOFMONTH=\"%1\" WEEKNOMONTH=\"%2\" WEEKDAYMONTH=\"%3\" STARTDATE=\"%4\" "
                         "ENDDATE=\"%5\" ENDTYPE=\"%6\" OCCURRENCESNUMBER=\"%7\" STARTTIME=\"%8\" ENDTIME=\"%9\" ")
              .arg(p.everyMonthWeekday)
              .arg(p.weekNo)
              .arg(p.weekdayOfMonth)
              .arg(Ref::DateText(p.startDate), Ref::DateText(p.endDate))
              .arg(p.endType)
              .arg(p.occurrences)
              .arg(Ref::TimeText(p.start), Ref::TimeText(p.end))
        + QStringLiteral("FIXEDTIME=\"%1\"/>").arg(p.fixed);
}

Recurrence ToRecord(const Ref::Pattern &p, const QList<double> &holidays)
{
    Recurrence r;
    r.setPatternPeriod(p.period);
    r.setEveryDayIndex(p.everyDay);
    r.setDayWorkday(p.dayKind);
    r.setEveryWeekIndex(p.everyWeek);
    for (int i = 0; i < 7; ++i)
        r.setWeekday(i, p.weekdays[i]);
    r.setMonthPattern(p.monthPattern);
    r.setMonthDay(p.monthDay);
    r.setEveryDayOfMonth(p.everyMonthDay);
    r.setEveryWeekdayOfMonth(p.everyMonthWeekday);
    r.setWeekNoMonth(p.weekNo);
    r.setWeekdayMonth(p.weekdayOfMonth);
    r.setStartDate(p.startDate);
    r.setEndDate(p.endDate);
    r.setEndType(p.endType);
    r.setOccurrences(p.occurrences);
    r.setHolidays(holidays);
    return r;
}

// Random patterns lean on the cases that tell readings apart: month ends, leap days, fifth and
// last weekdays, short intervals, ranges that end early.
Ref::Pattern RandomPattern(QRandomGenerator &rng)
{
    Ref::Pattern p;
    const int pick = int(rng.bounded(100));
    p.period = pick < 30 ? 0 : pick < 60 ? 1 : pick < 97 ? 2 : 3;
    auto every = [&] { return rng.bounded(10) < 7 ? int(rng.bounded(3)) : int(rng.bounded(12)); };
    p.everyDay = every();
    p.dayKind = rng.bounded(20) == 0 ? 3 : int(rng.bounded(3));
    p.everyWeek = every();
    for (int &w : p.weekdays)
        w = rng.bounded(3) == 0 ? 1 : 0;
    p.monthPattern = rng.bounded(30) == 0 ? 2 : int(rng.bounded(2));
    static const int monthDays[] = {1, 28, 29, 30, 31, 15, 5};
    p.monthDay = rng.bounded(2) ? monthDays[rng.bounded(7)] : 1 + int(rng.bounded(31));
    p.everyMonthDay = every();
    p.everyMonthWeekday = every();
    p.weekNo = int(rng.bounded(5));
    if (rng.bounded(3) == 0)
        p.weekNo = 4;
    p.weekdayOfMonth = int(rng.bounded(7));
    p.startDate = DayOf(2003, 1, 1) + rng.bounded(6 * 365);
    if (rng.bounded(4) == 0) // a month's end or start
        p.startDate = DayOf(Ref::DateOf(p.startDate).addDays(-Ref::DateOf(p.startDate).day() + (rng.bounded(2) ? 1 : 0)));
    const int endPick = int(rng.bounded(100));
    p.endType = endPick < 40 ? 0 : endPick < 70 ? 1 : endPick < 97 ? 2 : 3;
    p.occurrences = int(rng.bounded(12));
    p.endDate = p.startDate + double(int(rng.bounded(900)) - 30);
    const int s = int(rng.bounded(20 * 60));
    p.start = Ref::Minutes(s);
    p.end = Ref::Minutes(std::min(s + int(rng.bounded(180)), 23 * 60 + 59));
    p.fixed = rng.bounded(4) == 0 ? 1 : 0;
    return p;
}

QList<double> RandomHolidays(QRandomGenerator &rng, double around)
{
    QList<double> days;
    const int n = int(rng.bounded(12));
    for (int i = 0; i < n; ++i) {
        const double d = around + double(int(rng.bounded(400)) - 30);
        if (!days.contains(d))
            days.append(d);
    }
    return days;
}

QString HolidaysXml(const QList<double> &days)
{
    QString xml = QStringLiteral("<HOLIDAYS>");
    for (double d : days)
        xml += QStringLiteral("<HOLIDAY DATE=\"%1\"/>").arg(qint64(d));
    return xml + QStringLiteral("</HOLIDAYS>");
}

// One random day plan with its fixture text; the reference plan mirrors it.
struct Fixture
{
    Ref::Plan plan;
    QString xml;
    int maxEntryId = 0;
};

constexpr int kTasks = 8;
constexpr int kOrphanTask = 99;

Fixture RandomFixture(QRandomGenerator &rng, double today, double date)
{
    Fixture f;
    Ref::Plan &plan = f.plan;
    plan.today = today;
    QString tasks;
    for (int id = 1; id <= kTasks; ++id) {
        Ref::TaskRec t;
        t.name = QStringLiteral("t%1").arg(id);
        t.status = int(rng.bounded(3));
        t.estimate = int(rng.bounded(60)) / 10.0;
        t.deadline = today + double(int(rng.bounded(20)) - 5);
        plan.tasks[id] = t;
        tasks += QStringLiteral("<TASK ID=\"%1\" NAME=\"%2\" STATUS=\"%3\" IMPORTANCE=\"1\" DEADLINE=\"%4\" ESTIMATION=\"%5\"/>")
                     .arg(id)
                     .arg(t.name)
                     .arg(t.status)
                     .arg(Ref::DateText(t.deadline))
                     .arg(QString::asprintf("%.1f", t.estimate));
    }
    QString recurrences;
    for (int id = 1; id <= kTasks; ++id) {
        const int pick = int(rng.bounded(10));
        if (pick >= 4)
            continue;
        Ref::Pattern p = RandomPattern(rng);
        if (pick < 2) { // the simple daily one of a "Daily recurring" entry
            p.period = 0;
            p.everyDay = 0;
            p.dayKind = 0;
            p.endType = 0;
        }
        p.startDate = today + double(int(rng.bounded(60)) - 45);
        plan.patterns.push_back({id, p});
        recurrences += PatternXml(id, p);
    }
    plan.holidays = RandomHolidays(rng, today - 20);

    // Entries of the day under test and of two other days (their hours count in the remaining).
    int nextId = 1;
    QString daily;
    const double otherDays[] = {date, today, today - 1, today + 1};
    QList<double> seen;
    for (double day : otherDays) {
        if (seen.contains(day))
            continue;
        seen.append(day);
        const bool main = day == date;
        const int n = main ? int(rng.bounded(rng.bounded(4) == 0 ? 31 : 9)) : int(rng.bounded(5));
        std::vector<Ref::Entry> list;
        int minute = int(rng.bounded(10 * 60));
        for (int i = 0; i < n; ++i) {
            Ref::Entry e;
            e.id = nextId++;
            e.task = rng.bounded(25) == 0 ? kOrphanTask : 1 + int(rng.bounded(kTasks));
            minute = std::clamp(minute + int(rng.bounded(120)) - 40, 0, 23 * 60 + 59);
            if (rng.bounded(40) == 0)
                minute = 0;
            // Now and then an entry that ends before it starts, as a hand-edited file may hold.
            const int duration = rng.bounded(12) == 0 ? 0 : rng.bounded(30) == 0 ? -int(rng.bounded(minute + 1)) : int(rng.bounded(150));
            e.start = Ref::Minutes(minute);
            e.end = Ref::Minutes(std::min(minute + duration, 23 * 60 + 59));
            e.fixed = rng.bounded(4) == 0;
            list.push_back(e);
        }
        std::stable_sort(list.begin(), list.end(), [](const Ref::Entry &a, const Ref::Entry &b) { return a.start < b.start; });
        daily += QStringLiteral("<DAY DATE=\"%1\">").arg(Ref::DateText(day));
        for (const Ref::Entry &e : list)
            daily += QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"%4\" FIXEDTIME=\"%5\"/>")
                         .arg(e.id)
                         .arg(e.task)
                         .arg(Ref::TimeText(e.start), Ref::TimeText(e.end))
                         .arg(e.fixed ? 1 : 0);
        daily += QStringLiteral("</DAY>");
        plan.days[day] = list;
    }
    f.maxEntryId = nextId - 1;
    f.xml = QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"Work\" STATUS=\"0\" DEADLINE=\"2005-03-31\">%1</CATEGORY>"
                           "<DAILY>%2</DAILY><RECURRENCESECTION>%3</RECURRENCESECTION>%4</ROOT>")
                .arg(tasks, daily, recurrences, HolidaysXml(plan.holidays));
    return f;
}

QString DayText(DataManager &dm, double date)
{
    QStringList items;
    QList<PlanEntry> entries;
    dm.GetDayEntries(date, entries);
    for (const PlanEntry &e : entries)
        items.append(QStringLiteral("%1:%2%3-%4").arg(e.id()).arg(e.isFixed() ? QStringLiteral("F") : QString(),
                                                                   Ref::TimeText(e.start()), Ref::TimeText(e.end())));
    return items.join(u' ');
}

QString DayText(Ref::Plan &plan, double date)
{
    QStringList items;
    for (const Ref::Entry &e : plan.days[date])
        items.append(QStringLiteral("%1:%2%3-%4").arg(e.id).arg(e.fixed ? QStringLiteral("F") : QString(),
                                                                Ref::TimeText(e.start), Ref::TimeText(e.end)));
    return items.join(u' ');
}

// Task statuses and deadlines, and each task's pattern as far as the day plan changes it.
QString TasksText(DataManager &dm)
{
    QStringList items;
    for (int id = 1; id <= kTasks; ++id) {
        Task t;
        dm.GetTask(id, t);
        QString item = QStringLiteral("%1:s%2 d%3").arg(id).arg(t.status()).arg(Ref::DateText(t.GetDeadline()));
        Recurrence r;
        if (dm.GetRecurrence(id, r))
            item += QStringLiteral(" r%1%2 %3 %4-%5 f%6")
                        .arg(r.patternPeriod())
                        .arg(r.IsSimpleDaily() ? QStringLiteral("s") : QString())
                        .arg(Ref::DateText(r.startDate()), Ref::TimeText(r.start()), Ref::TimeText(r.end()))
                        .arg(r.fixedTime());
        items.append(item);
    }
    return items.join(u'\n');
}

QString TasksText(Ref::Plan &plan)
{
    QStringList items;
    for (int id = 1; id <= kTasks; ++id) {
        const Ref::TaskRec &t = plan.tasks[id];
        QString item = QStringLiteral("%1:s%2 d%3").arg(id).arg(t.status).arg(Ref::DateText(t.deadline));
        if (const Ref::Pattern *p = plan.PatternOf(id))
            item += QStringLiteral(" r%1%2 %3 %4-%5 f%6")
                        .arg(p->period)
                        .arg(p->simpleDaily() ? QStringLiteral("s") : QString())
                        .arg(Ref::DateText(p->startDate), Ref::TimeText(p->start), Ref::TimeText(p->end))
                        .arg(p->fixed);
        items.append(item);
    }
    return items.join(u'\n');
}

PlanEntry ToEntry(const Ref::Plan::Given &g)
{
    PlanEntry e(g.task, g.start, g.end, QString(), QStringLiteral("n"), g.fixed ? 1 : 0, g.daily ? 1 : 0);
    if (g.copyCompleted)
        e.setCompleted(true);
    return e;
}

} // namespace

class DaysCrosscheckTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    void Pin(double day, int minuteOfDay, int second = 0)
    {
        Clock::pin(QDateTime(Ref::DateOf(day), QTime(0, 0).addSecs(minuteOfDay * 60 + second)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        OptionsSettings::SetOverride(QStringLiteral("DayBegin"), QStringLiteral("09:00"));
    }
    void cleanupTestCase()
    {
        OptionsSettings::ClearOverrides();
        Clock::pin(QDateTime());
    }

    // OccursOn and NextOccurrence against the reference walk, on both week starts.
    void patternWalks()
    {
        QRandomGenerator rng(20051);
        DataManager dm;
        dm.LoadXml(QStringLiteral("<ROOT/>"));
        const double today = DayOf(2005, 3, 1);
        Pin(today, 12 * 60);
        int checked = 0;
        for (int round = 0; round < 600; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            const Ref::Pattern p = RandomPattern(rng);
            const QList<double> holidays = RandomHolidays(rng, p.startDate);
            const Recurrence rec = ToRecord(p, holidays);
            Ref::Walk walk(p, holidays, sunday);
            for (int k = 0; k < 24; ++k) {
                // Near the start most often, where counts and the first weeks decide.
                const double x = p.startDate + double(k < 12 ? int(rng.bounded(70)) - 5 : int(rng.bounded(1200)) - 5)
                    + (k % 5 == 4 ? 0.75 : 0.0);
                const bool expected = walk.Occurs(x);
                if (dm.OccursOn(rec, x) != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1: OccursOn %2 should be %3; pattern %4")
                                         .arg(round)
                                         .arg(Ref::DateText(x))
                                         .arg(expected)
                                         .arg(PatternXml(1, p))));
                ++checked;
            }
            for (int k = 0; k < 3; ++k) {
                const double from = p.startDate + double(int(rng.bounded(500)) - 40);
                const double expected = walk.Next(from, today);
                const double actual = dm.NextOccurrence(rec, from);
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("round %1: NextOccurrence from %2 gave %3, expected %4; %5")
                                         .arg(round)
                                         .arg(Ref::DateText(from), Ref::DateText(actual), Ref::DateText(expected),
                                              PatternXml(1, p))));
            }
            Ref::Walk fromToday(p, holidays, sunday);
            QCOMPARE(dm.NextOccurrence(rec, 0), fromToday.Next(0, today));
        }
        QVERIFY(checked > 10000);
    }

    // The patterns as stored in a plan: read with the plan's holidays and completed into the next
    // instance of the task.
    void completeRecurring()
    {
        QRandomGenerator rng(4242);
        const double today = DayOf(2005, 3, 1);
        for (int round = 0; round < 150; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            Pin(today, 10 * 60);
            Ref::Pattern p = RandomPattern(rng);
            p.startDate = today + double(int(rng.bounded(200)) - 150);
            const QList<double> holidays = RandomHolidays(rng, today - 100);
            const bool noDeadline = rng.bounded(6) == 0;
            const double deadline = today + double(int(rng.bounded(200)) - 100);
            const bool inHolder = rng.bounded(3) == 0;
            const QString task = QStringLiteral("<TASK ID=\"7\" NAME=\"Backup\" STATUS=\"2\" IMPORTANCE=\"1\" DEADLINE=\"%1\" "
                                                "ESTIMATION=\"1.0\"/>")
                                     .arg(noDeadline ? QString() : Ref::DateText(deadline));
            const QString xml = QStringLiteral("<ROOT><CATEGORY ID=\"1\" NAME=\"%1\" STATUS=\"0\" DEADLINE=\"2005-03-31\">%2</CATEGORY>"
                                               "<RECURRENCESECTION>%3</RECURRENCESECTION>%4</ROOT>")
                                    .arg(inHolder ? QStringLiteral("Backup") : QStringLiteral("Admin"), task,
                                         PatternXml(7, p), HolidaysXml(holidays));
            DataManager dm;
            dm.LoadXml(xml);
            dm.InitCounters();
            Ref::Walk walk(p, holidays, sunday);
            double due = noDeadline ? today : deadline;
            if (rng.bounded(3) == 0) { // saved again from the dialog, which moves the deadline
                Recurrence r;
                QVERIFY(dm.GetRecurrence(7, r));
                QCOMPARE(r.holidays(), holidays);
                dm.WriteRecurrence(r, true);
                const double first = walk.Next(0, today);
                due = first == 0 ? today : first;
                Task t;
                dm.GetTask(7, t);
                QCOMPARE(t.GetDeadline(), due);
            }
            const double next = walk.Next(due + 1, today);
            dm.CompleteRecurring(7, false);
            const QString where = QStringLiteral("round %1: %2").arg(round).arg(xml);
            if (next == 0) {
                QVERIFY2(!dm.IsRecurring(7), qPrintable(where));
                QVERIFY2(dm.FindTaskNode(8) == nullptr, qPrintable(where));
                continue;
            }
            Task copy;
            dm.GetTask(8, copy);
            QVERIFY2(copy.status() == 0 && copy.name() == QStringLiteral("Backup"), qPrintable(where));
            QVERIFY2(copy.GetDeadline() == next, qPrintable(where + QStringLiteral(" deadline %1, expected %2")
                                                                   .arg(Ref::DateText(copy.GetDeadline()), Ref::DateText(next))));
            QVERIFY2(!dm.IsRecurring(7) && dm.IsRecurring(8), qPrintable(where));
            const int holder = dm.GetTaskCategoryId(8);
            QVERIFY2(holder == dm.GetTaskCategoryId(7), qPrintable(where));
            Category c;
            dm.GetCategory(holder, c);
            QCOMPARE(c.name(), QStringLiteral("Backup"));
            QCOMPARE(holder == 1, inHolder);
        }
    }

    // Every operation that places entries, on random days, against the reference plan.
    void dayOperations_data()
    {
        QTest::addColumn<bool>("allowSimultaneous");
        QTest::newRow("adjusted") << false;
        QTest::newRow("simultaneous") << true;
    }
    void dayOperations()
    {
        QFETCH(bool, allowSimultaneous);
        QRandomGenerator rng(allowSimultaneous ? 777 : 778);
        OptionsSettings::SetOverride(QStringLiteral("AllowSimultaneous"), allowSimultaneous ? 1 : 0);
        const int rounds = allowSimultaneous ? 600 : 2500;
        QMap<QString, int> done;
        for (int round = 0; round < rounds; ++round) {
            const bool sunday = rng.bounded(2) == 0;
            OptionsSettings::SetOverride(QStringLiteral("StartOfWeek"), sunday ? 1 : 2);
            const double today = DayOf(2005, 3, 1) + rng.bounded(400);
            const int nowMinute = int(rng.bounded(24 * 60));
            const int nowSecond = int(rng.bounded(60));
            Pin(today, nowMinute, nowSecond);
            const int op = int(rng.bounded(10));
            const double date = op == 7 ? today : today + double(int(rng.bounded(3)) - 1);
            Fixture f = RandomFixture(rng, today, date);
            Ref::Plan &plan = f.plan;
            plan.allowSimultaneous = allowSimultaneous;
            plan.sundayStart = sunday;
            plan.timeOfDay = Ref::Minutes(nowMinute) + nowSecond / 86400.0;
            DataManager dm;
            dm.LoadXml(f.xml);
            dm.InitCounters();
            int nextId = f.maxEntryId;
            std::vector<Ref::Entry> &day = plan.days[date];
            auto randomId = [&](const std::vector<Ref::Entry> &list) { return list[rng.bounded(int(list.size()))].id; };
            auto randomTime = [&] { return rng.bounded(40) == 0 ? 0.0 : Ref::Minutes(int(rng.bounded(23 * 60 + 59))); };
            QString what;
            double suggested = -1, expectedSuggested = -1;
            if (op <= 2 || day.empty()) {
                Ref::Plan::Given g;
                g.task = rng.bounded(20) == 0 ? kOrphanTask : 1 + int(rng.bounded(kTasks));
                g.start = randomTime();
                const double length = rng.bounded(8) == 0 ? Ref::Minutes(int(rng.bounded(600))) : Ref::Minutes(int(rng.bounded(120)));
                g.end = Ref::Clamp(g.start + length);
                g.fixed = rng.bounded(3) == 0;
                g.daily = g.task != kOrphanTask && rng.bounded(6) == 0;
                g.copyCompleted = rng.bounded(8) == 0;
                const bool setDeadline = rng.bounded(2) == 0;
                PlanEntry e = ToEntry(g);
                g.id = e.id();
                nextId = g.id;
                what = QStringLiteral("AddEntry %1 task %2 %3-%4 fixed %5 daily %6 completed %7")
                           .arg(g.id).arg(g.task).arg(Ref::TimeText(g.start), Ref::TimeText(g.end))
                           .arg(g.fixed).arg(g.daily).arg(g.copyCompleted);
                dm.AddEntry(date, e, setDeadline);
                plan.AddEntry(date, g, setDeadline);
            } else if (op == 3) {
                const int id = randomId(day);
                PlanEntry e;
                dm.GetEntry(id, e);
                Ref::Plan::Given g = plan.Read(id);
                const double start = randomTime();
                e.setStart(start);
                const double duration = g.end - g.start;
                g.start = start;
                g.end = Ref::Clamp(start + duration);
                if (rng.bounded(2)) {
                    const double end = Ref::Clamp(start + Ref::Minutes(int(rng.bounded(200))));
                    e.setEnd(end);
                    g.end = end;
                }
                if (rng.bounded(3) == 0) {
                    e.setFixedTime(e.isFixed() ? 0 : 1);
                    g.fixed = !g.fixed;
                }
                if (rng.bounded(4) == 0 && g.task != kOrphanTask) {
                    e.setDailyRecurring(e.dailyRecurring() ? 0 : 1);
                    g.daily = !g.daily;
                }
                if (rng.bounded(6) == 0) {
                    e.setCompleted(!e.isCompleted());
                    g.copyCompleted = !g.copyCompleted;
                }
                const bool noAdjust = rng.bounded(3) == 0;
                what = QStringLiteral("UpdateEntry %1 %2-%3 fixed %4 daily %5 completed %6 noAdjust %7")
                           .arg(id).arg(Ref::TimeText(g.start), Ref::TimeText(g.end))
                           .arg(g.fixed).arg(g.daily).arg(g.copyCompleted).arg(noAdjust);
                dm.UpdateEntry(e, noAdjust);
                plan.UpdateEntry(g, noAdjust);
            } else if (op == 4) {
                const int id = randomId(day);
                what = QStringLiteral("DeleteEntry %1").arg(id);
                dm.DeleteEntry(id);
                plan.DeleteEntry(id);
            } else if (op == 5) {
                const int id = randomId(day);
                const size_t i = plan.IndexOf(id);
                const int selected = rng.bounded(4) == 0 ? randomId(day) : (i > 0 ? day[i - 1].id : 0);
                what = QStringLiteral("ProlongPrevious %1 %2").arg(id).arg(selected);
                dm.ProlongPrevious(id, selected);
                plan.ProlongPrevious(id, selected);
            } else if (op == 6) {
                // Entries of other days moved here, after a reference entry or at the end.
                QList<int> ids;
                for (auto &[d, list] : plan.days)
                    if (d != date)
                        for (const Ref::Entry &e : list)
                            if (rng.bounded(3) == 0 && ids.size() < 3)
                                ids.append(e.id);
                if (ids.isEmpty())
                    continue;
                const int reference = rng.bounded(3) == 0 ? 0 : randomId(day);
                what = QStringLiteral("MoveEntries %1 ref %2").arg(QString::number(ids.size())).arg(reference);
                expectedSuggested = plan.SuggestStart(date, reference, 0.05);
                suggested = dm.SuggestStart(date, reference, 0.05);
                dm.MoveEntries(ids, date, reference);
                plan.MoveEntries(ids, date, reference);
            } else if (op == 7) {
                what = QStringLiteral("RescheduleTomorrow");
                dm.RescheduleTomorrow();
                plan.RescheduleTomorrow(nextId);
            } else if (op == 8) {
                QList<int> ids;
                const int n = 1 + int(rng.bounded(4));
                for (int i = 0; i < n; ++i)
                    ids.append(1 + int(rng.bounded(kTasks)));
                const double start = randomTime();
                const double minHours = rng.bounded(2) ? 0.5 : 0.1;
                const double maxHours = rng.bounded(2) ? 2.0 : 5.0;
                what = QStringLiteral("ScheduleTasks %1 at %2").arg(n).arg(Ref::TimeText(start));
                dm.ScheduleTasks(date, start, ids, minHours, maxHours);
                plan.ScheduleTasks(date, start, ids, minHours, maxHours, nextId);
            } else {
                what = QStringLiteral("InsertRecurring");
                dm.InsertRecurring(date);
                plan.InsertRecurring(date, nextId);
            }
            ++done[what.section(u' ', 0, 0)];
            const QString where = QStringLiteral("round %1, %2, date %3\n%4").arg(round).arg(what, Ref::DateText(date), f.xml);
            QVERIFY2(std::llround(suggested * 86400.0) == std::llround(expectedSuggested * 86400.0),
                     qPrintable(where + QStringLiteral("\nSuggestStart %1, expected %2").arg(suggested).arg(expectedSuggested)));
            QList<double> touched{date, today + 1};
            for (auto &[d, list] : plan.days)
                if (!touched.contains(d))
                    touched.append(d);
            for (double d : touched) {
                const QString actual = DayText(dm, d);
                const QString expected = DayText(plan, d);
                if (actual != expected)
                    QFAIL(qPrintable(where + QStringLiteral("\nday %1\nactual:   %2\nexpected: %3")
                                                 .arg(Ref::DateText(d), actual, expected)));
            }
            const QString actual = TasksText(dm);
            const QString expected = TasksText(plan);
            if (actual != expected)
                QFAIL(qPrintable(where + QStringLiteral("\ntasks\nactual:\n%1\nexpected:\n%2").arg(actual, expected)));
        }
        qDebug() << done;
        QVERIFY(done.size() >= 8);
    }

    // SuggestStart and the largest remaining hours on their own.
    void suggestAndRemaining()
    {
        QRandomGenerator rng(99);
        OptionsSettings::SetOverride(QStringLiteral("AllowSimultaneous"), 0);
        for (int round = 0; round < 400; ++round) {
            const double today = DayOf(2005, 3, 1) + rng.bounded(30);
            const int nowMinute = int(rng.bounded(24 * 60));
            Pin(today, nowMinute);
            const double date = today + double(int(rng.bounded(3)) - 1);
            Fixture f = RandomFixture(rng, today, date);
            f.plan.timeOfDay = Ref::Minutes(nowMinute);
            DataManager dm;
            dm.LoadXml(f.xml);
            dm.InitCounters();
            std::vector<Ref::Entry> &day = f.plan.days[date];
            const int reference = day.empty() || rng.bounded(3) == 0 ? int(rng.bounded(3)) : day[rng.bounded(int(day.size()))].id;
            const double duration = Ref::Minutes(int(rng.bounded(300)));
            // To the second: the time of day of "now" comes out of a subtraction of whole dates.
            QCOMPARE(std::llround(dm.SuggestStart(date, reference, duration) * 86400.0),
                     std::llround(f.plan.SuggestStart(date, reference, duration) * 86400.0));
            QList<int> ids;
            double largest = 0;
            for (int i = int(rng.bounded(4)); i > 0; --i) {
                const int id = 1 + int(rng.bounded(kTasks));
                ids.append(id);
                largest = std::max(largest, f.plan.Remaining(id));
            }
            QCOMPARE(dm.GetLargestRemaining(ids), largest);
        }
    }

    // Holidays toggled at random flip exactly the days they name.
    void holidays()
    {
        QRandomGenerator rng(5);
        DataManager dm;
        dm.LoadXml(QStringLiteral("<ROOT/>"));
        QList<double> listed;
        const double first = DayOf(2004, 2, 20);
        for (int i = 0; i < 300; ++i) {
            const double d = first + rng.bounded(20);
            dm.ToggleHoliday(d + (rng.bounded(2) ? 0.5 : 0.0));
            if (listed.contains(d))
                listed.removeOne(d);
            else
                listed.append(d);
            for (double x = first; x < first + 20; x += 1)
                QCOMPARE(dm.IsDayOff(x), Ref::DayOff(x, listed));
        }
        QList<double> stored;
        dm.GetHolidays(stored);
        QCOMPARE(stored, listed);
    }
};

QTEST_GUILESS_MAIN(DaysCrosscheckTest)
#include "days_crosscheck_test.moc"
