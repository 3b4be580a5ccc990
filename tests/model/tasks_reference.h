#pragma once

// A second, deliberately plain reading of the task store's rules, working on the plan's XML text
// alone: its own parser, instants in whole seconds, days off counted day by day. The comparison
// test holds DataManager's answers against it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace ref {

// ---- values as the file holds them ----

inline const QDate kEpoch(1899, 12, 30);

inline qint64 Serial(const QDate &d)
{
    return kEpoch.daysTo(d);
}
inline QDate FromSerial(qint64 day)
{
    return kEpoch.addDays(day);
}
inline QString DateText(qint64 day)
{
    return FromSerial(day).toString(QStringLiteral("yyyy-MM-dd"));
}

// Date form: anything but a well-formed date reads as 0 (never set).
inline double ReadDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return 0.0;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? double(Serial(d)) : 0.0;
}

// Hours form: the leading decimal number, 0 when there is none.
inline double ReadHours(const QString &text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Time form "HH:MM" as minutes of the day; empty reads as 00:00.
inline int ReadMinutes(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.value(0).toInt() * 60 + parts.value(1).toInt();
}

// Weekday numbers 1 Sunday ... 7 Saturday.
inline int WeekdayOf(qint64 day)
{
    return FromSerial(day).dayOfWeek() % 7 + 1;
}

inline qint64 WeekStartOf(qint64 today, bool sundayStart)
{
    return sundayStart ? today - (WeekdayOf(today) - 1) : today - (WeekdayOf(today - 1) - 1);
}

inline double RoundHalfUp(double x, int n)
{
    const double p = std::pow(10.0, n);
    const double y = x * p;
    return (y - std::floor(y) < 0.5) ? std::floor(y) / p : std::ceil(y) / p;
}

// ---- the filters and the order ----

inline bool StatusPasses(int filter, int status)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        return status == 0 || status == 1;
    case 2:
        return status == 0;
    case 3:
        return status == 1;
    case 4:
        return status == 2;
    default:
        return false;
    }
}

inline bool DeadlinePasses(int filter, double d, double t, double w)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        return d == t;
    case 2:
        return w <= d && d < w + 7;
    case 3:
        return t <= d && d < t + 7;
    case 4:
        return d < t;
    case 5:
        return d <= t;
    default:
        return false;
    }
}

struct TaskRec
{
    int id = 0;
    QString name;
    int status = 0;
    int importance = 1;
    double date = 0.0; // 0: never set
    double estimate = 0.0;
    double original = -1.0;
    QString path;
    int categoryId = 0;
    double spent = 0.0;
    double planned = 0.0;

    double Day(double today) const { return date == 0.0 ? today : std::floor(date); }
    double Remaining() const { return RoundHalfUp(std::max(0.0, estimate - (spent + planned)), 2); }
};

inline bool OrderLess(const TaskRec &a, const TaskRec &b, double today)
{
    if (a.Day(today) != b.Day(today))
        return a.Day(today) < b.Day(today);
    if (a.importance != b.importance)
        return a.importance < b.importance;
    return a.id < b.id;
}

// ---- the plan as a plain element tree ----

struct Node
{
    QString name;
    QHash<QString, QString> attrs;
    std::vector<int> kids;
    int parent = -1;
};

class Plan
{
public:
    // now: seconds since the epoch day's midnight, local time as the plan counts it.
    Plan(const QString &xml, qint64 nowSeconds, bool sundayStart)
        : m_now(nowSeconds), m_today(nowSeconds / 86400), m_weekStart(WeekStartOf(nowSeconds / 86400, sundayStart))
    {
        QXmlStreamReader r(xml);
        std::vector<int> stack;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                Node n;
                n.name = r.name().toString();
                for (const auto &a : r.attributes())
                    n.attrs.insert(a.name().toString(), a.value().toString());
                n.parent = stack.empty() ? -1 : stack.back();
                m_nodes.push_back(n);
                const int index = int(m_nodes.size()) - 1;
                if (n.parent >= 0)
                    m_nodes[size_t(n.parent)].kids.push_back(index);
                else
                    m_root = index;
                stack.push_back(index);
            } else if (r.isEndElement()) {
                stack.pop_back();
            }
        }
        Q_ASSERT(!r.hasError());
        const int holidays = FirstChild(m_root, QStringLiteral("HOLIDAYS"));
        if (holidays >= 0)
            for (int h : m_nodes[size_t(holidays)].kids)
                if (m_nodes[size_t(h)].name == QLatin1String("HOLIDAY"))
                    m_holidays.push_back(Attr(h, "DATE").toDouble());
    }

    double Today() const { return double(m_today); }
    double WeekStart() const { return double(m_weekStart); }

    // Every element of that name below index, in document order.
    void Descendants(int index, const QString &name, std::vector<int> &out) const
    {
        for (int k : m_nodes[size_t(index)].kids) {
            if (m_nodes[size_t(k)].name == name)
                out.push_back(k);
            Descendants(k, name, out);
        }
    }
    int FirstChild(int index, const QString &name) const
    {
        for (int k : m_nodes[size_t(index)].kids)
            if (m_nodes[size_t(k)].name == name)
                return k;
        return -1;
    }
    int ById(const QString &name, int id) const
    {
        std::vector<int> all;
        Descendants(m_root, name, all);
        for (int k : all)
            if (m_nodes[size_t(k)].attrs.value(QStringLiteral("ID")) == QString::number(id))
                return k;
        return -1;
    }
    int CategoryNode(int id) const { return id == 0 ? m_root : ById(QStringLiteral("CATEGORY"), id); }

    QString Attr(int index, const char *name) const { return m_nodes[size_t(index)].attrs.value(QLatin1String(name)); }
    bool Has(int index, const char *name) const { return m_nodes[size_t(index)].attrs.contains(QLatin1String(name)); }

    double Hours(int taskId, bool past) const
    {
        double sum = 0.0;
        const int daily = FirstChild(m_root, QStringLiteral("DAILY"));
        if (daily < 0)
            return 0.0;
        std::vector<int> entries;
        Descendants(daily, QStringLiteral("PLANENTRY"), entries);
        for (int e : entries) {
            if (Attr(e, "TASKID") != QString::number(taskId))
                continue;
            const int day = m_nodes[size_t(e)].parent;
            const qint64 date = qint64(ReadDate(Attr(day, "DATE")));
            const int startMinutes = ReadMinutes(Attr(e, "STARTTIME"));
            const int endMinutes = ReadMinutes(Attr(e, "ENDTIME"));
            const qint64 startSeconds = date * 86400 + startMinutes * 60;
            const qint64 endSeconds = date * 86400 + endMinutes * 60;
            // DurationHours as written: the difference of the two times of day (fractions of a
            // day) times 24, so that ties of the remaining hours' rounding fall the same way.
            const double startTime = (startMinutes * 60) / 86400.0;
            const double endTime = (endMinutes * 60) / 86400.0;
            const double duration = (endTime - startTime) * 24.0;
            // Worked up to now, planned after it; an entry that ends before it starts stays whole
            // on the side of its start.
            double worked = 0.0;
            if (duration <= 0.0)
                worked = startSeconds < m_now ? duration : 0.0;
            else if (m_now >= endSeconds)
                worked = duration;
            else if (m_now > startSeconds)
                worked = double(m_now - startSeconds) / 3600.0;
            const double rest = duration <= 0.0 ? duration - worked : std::max(0.0, duration - worked);
            sum += past ? worked : rest;
        }
        return sum;
    }

    TaskRec ReadTask(int t) const
    {
        TaskRec r;
        r.id = Attr(t, "ID").toInt();
        r.name = Attr(t, "NAME");
        r.status = Attr(t, "STATUS").toInt();
        r.importance = Has(t, "IMPORTANCE") ? Attr(t, "IMPORTANCE").toInt() : 1;
        r.date = ReadDate(Attr(t, "DEADLINE"));
        r.estimate = ReadHours(Attr(t, "ESTIMATION"));
        r.original = Has(t, "ORIGINALESTIMATION") ? ReadHours(Attr(t, "ORIGINALESTIMATION")) : -1.0;
        QStringList names;
        int p = m_nodes[size_t(t)].parent;
        if (p >= 0 && m_nodes[size_t(p)].name == QLatin1String("CATEGORY"))
            r.categoryId = Attr(p, "ID").toInt();
        while (p >= 0 && m_nodes[size_t(p)].name == QLatin1String("CATEGORY")) {
            names.prepend(Attr(p, "NAME"));
            p = m_nodes[size_t(p)].parent;
        }
        r.path = names.join(QLatin1Char('/'));
        r.spent = Hours(r.id, true);
        r.planned = Hours(r.id, false);
        return r;
    }

    QList<TaskRec> List(int categoryId, int statusFilter, int deadlineFilter, bool withSub, bool includeLow) const
    {
        QList<TaskRec> out;
        const int c = CategoryNode(categoryId);
        if (c < 0)
            return out;
        std::vector<int> tasks;
        if (withSub) {
            Descendants(c, QStringLiteral("TASK"), tasks);
        } else {
            for (int k : m_nodes[size_t(c)].kids)
                if (m_nodes[size_t(k)].name == QLatin1String("TASK"))
                    tasks.push_back(k);
        }
        for (int t : tasks) {
            const TaskRec r = ReadTask(t);
            if (!StatusPasses(statusFilter, r.status) ||
                !DeadlinePasses(deadlineFilter, r.Day(Today()), Today(), WeekStart()))
                continue;
            if (!includeLow && r.importance == 2)
                continue;
            out.append(r);
        }
        return out;
    }

    int Count(int categoryId, int sf, int df) const { return int(List(categoryId, sf, df, true, true).size()); }
    // Rounded up from the exact sum: the generated estimates have at most three decimals.
    int Sum(int categoryId, int sf, int df) const
    {
        qint64 thousandths = 0;
        for (const TaskRec &r : List(categoryId, sf, df, true, true))
            thousandths += qint64(std::llround(r.estimate * 1000));
        return int(thousandths / 1000 + (thousandths % 1000 > 0 ? 1 : 0));
    }
    double Extreme(int categoryId, int sf, bool earliest) const
    {
        const QList<TaskRec> list = List(categoryId, sf, 0, true, true);
        if (list.isEmpty())
            return 0.0;
        double best = list.first().Day(Today());
        for (const TaskRec &r : list)
            best = earliest ? std::min(best, r.Day(Today())) : std::max(best, r.Day(Today()));
        return best;
    }

    bool IsDayOff(qint64 day) const
    {
        const int wd = WeekdayOf(day);
        bool off = (wd == 1 || wd == 7);
        for (double h : m_holidays)
            if (h == double(day))
                return !off;
        return off;
    }

    qint64 Extend(qint64 first, qint64 last) const
    {
        qint64 c = 0;
        qint64 d = 0;
        for (int round = 0; round < 10; ++round) {
            d = 0;
            for (qint64 day = first; day <= last + c; ++day)
                if (IsDayOff(day))
                    ++d;
            if (d == c)
                break;
            c = d;
        }
        return last + d;
    }

    // The deadlines ArrangeDeadlines gives (task ID to day), and the categories it reopens.
    void Arrange(int categoryId, int statusFilter, double startDate, double hoursPerDay,
                 std::map<int, double> &deadlines, QSet<int> &reopened) const
    {
        QList<TaskRec> list = List(categoryId, statusFilter, 0, true, true);
        const double today = Today();
        std::stable_sort(list.begin(), list.end(),
                         [today](const TaskRec &a, const TaskRec &b) { return OrderLess(a, b, today); });
        const qint64 start = qint64(std::floor(startDate));
        double booked = 0.0;
        for (const TaskRec &r : list) {
            if (r.status == 2)
                continue;
            booked += r.Remaining();
            const qint64 lastDay = start + qint64(std::floor(booked / hoursPerDay - 1e-7));
            deadlines[r.id] = double(Extend(start, lastDay));
            for (int p = m_nodes[size_t(ById(QStringLiteral("TASK"), r.id))].parent;
                 p >= 0 && m_nodes[size_t(p)].name == QLatin1String("CATEGORY"); p = m_nodes[size_t(p)].parent)
                if (Attr(p, "STATUS").toInt() != 0)
                    reopened.insert(Attr(p, "ID").toInt());
        }
    }

    int MaxId(const char *name) const
    {
        std::vector<int> nodes;
        Descendants(m_root, QLatin1String(name), nodes);
        int best = 0;
        for (int n : nodes)
            best = std::max(best, Attr(n, "ID").toInt());
        return best;
    }

    const Node &At(int index) const { return m_nodes[size_t(index)]; }

    // A category and the categories and tasks inside it, in the order a paste meets them.
    void Branch(int index, std::vector<int> &out) const
    {
        out.push_back(index);
        for (int k : m_nodes[size_t(index)].kids) {
            if (m_nodes[size_t(k)].name == QLatin1String("CATEGORY"))
                Branch(k, out);
            else if (m_nodes[size_t(k)].name == QLatin1String("TASK"))
                out.push_back(k);
        }
    }

    // The entries of a task anywhere in the plan as (date, start, end, fixed), sorted.
    QList<QList<double>> EntriesOf(int taskId) const
    {
        std::vector<int> entries;
        Descendants(m_root, QStringLiteral("PLANENTRY"), entries);
        QList<QList<double>> out;
        for (int e : entries)
            if (Attr(e, "TASKID") == QString::number(taskId))
                out.append({ReadDate(Attr(m_nodes[size_t(e)].parent, "DATE")),
                            double(ReadMinutes(Attr(e, "STARTTIME"))), double(ReadMinutes(Attr(e, "ENDTIME"))),
                            double(Attr(e, "FIXEDTIME").toInt())});
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::vector<Node> m_nodes;
    std::vector<double> m_holidays; // the DATE of every HOLIDAY, as listed
    int m_root = -1;
    qint64 m_now;
    qint64 m_today;
    qint64 m_weekStart;
};

} // namespace ref
