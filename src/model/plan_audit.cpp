/*
 * Walks a plan's XML tree once and lists what would be misread or not found, giving each problem
 * an XPath. Visit hands the elements it reaches to Check, whose checks read attributes through Raw
 * and collect findings, IDs and references in shared lists and hashes. References to tasks and
 * moods wait for Settle, when all IDs have been gathered. Run then sorts the findings into
 * document order and builds their paths. The tree must not change meanwhile, since findings,
 * hashes and gathered attribute values hold bare pointers into it.
 */
#include "model/plan_audit.h"

#include "foundation/date_value.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using PlanScan::IsNamed;

// The element kinds whose IDs are looked up; each kind has its own ID space.
enum Kind { KindCategory, KindTask, KindPlanEntry, KindMood, KindMoodState, KindGoal, KindRecurrence, KindCount };
// The order must follow Kind, because messages index this array by it.
constexpr const char *kKindNames[KindCount] = {"CATEGORY",  "TASK", "PLANENTRY", "MOOD",
                                               "MOODSTATE", "GOAL", "RECURRENCE"};

// Sections a plan holds once: their paths read better without the [1].
bool IsSection(const char *name)
{
    static const char *const sections[] = {"DAILY",    "MOODSDAILY", "AVAILABLEMOODS", "RECURRENCESECTION",
                                           "HOLIDAYS", "PROPERTIES", "STATESECTION",   "AVAILABLEGOALS"};
    return std::any_of(std::begin(sections), std::end(sections),
                       [&](const char *s) { return std::strcmp(s, name) == 0; });
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

QString Text(const char *t)
{
    return QString::fromUtf8(t);
}

// The plan's own Date form ("%Y-%m-%d" of a real day); the day's serial, or nothing.
std::optional<double> CanonicalDate(const char *t)
{
    // The length comes first, so the fixed positions read below all lie inside the text. It also
    // turns away 2005-3-1, which CheckDate and CheckDay then pass to ParseDate.
    if (std::strlen(t) != 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!Digit(t[i]))
            return std::nullopt;
    const QDate d((t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0'),
                  (t[5] - '0') * 10 + (t[6] - '0'), (t[8] - '0') * 10 + (t[9] - '0'));
    // A day that does not exist, such as 2005-02-30, fails here. An early but real day still gives
    // a serial of zero or less, so callers must test the sign themselves.
    if (!d.isValid() || d.year() < 100)
        return std::nullopt;
    return DateValue::fromQDate(d).value();
}

// The plan's own Time form "HH:MM" of a real time of day.
std::optional<double> CanonicalTime(const char *t)
{
    // The tests run left to right and stop at the first failure, so a short text is not read past
    // its terminator.
    if (!(Digit(t[0]) && Digit(t[1]) && t[2] == ':' && Digit(t[3]) && Digit(t[4]) && !t[5]))
        return std::nullopt;
    const int h = (t[0] - '0') * 10 + (t[1] - '0');
    const int m = (t[3] - '0') * 10 + (t[4] - '0');
    if (h > 23 || m > 59)
        return std::nullopt;
    // The result is a fraction of a day: 09:30 gives 570 / 1440, about 0.396.
    return (h * 60 + m) / 1440.0;
}

// Digits with an optional fraction: the Hours form the plan writes, read as it stands.
bool CanonicalHours(const char *t)
{
    // 7 and 7.5 pass. The forms .5, 7. and -1 fail, and CheckHours then examines them with its
    // slower pattern.
    const char *p = t;
    while (Digit(*p))
        ++p;
    if (p == t)
        return false;
    if (*p == '.') {
        const char *q = ++p;
        while (Digit(*p))
            ++p;
        if (p == q)
            return false;
    }
    return *p == '\0';
}

// Element paths as XPath, built only for the elements that have a problem: an element's index
// among its same-named siblings comes from one scan of its parent's children, kept for the others.
class Paths
{
public:
    // The parent's path is built first, so the text grows from the root down. The root has no
    // index, the first DAILY stays plain, a second one becomes DAILY[2], and the third DAY in it
    // is DAY[3].
    QString Of(const xmlNode *element)
    {
        if (!element || element->type != XML_ELEMENT_NODE)
            return QString();
        const auto cached = m_paths.constFind(element);
        if (cached != m_paths.constEnd())
            return *cached;
        const char *name = reinterpret_cast<const char *>(element->name);
        QString path;
        // The root element's parent is the document node, not an element, which ends the climb.
        if (!element->parent || element->parent->type != XML_ELEMENT_NODE) {
            path = QLatin1Char('/') + QLatin1String(name);
        } else {
            const int index = IndexOf(element);
            path = Of(element->parent) + QLatin1Char('/') + QLatin1String(name);
            if (index > 1 || !IsSection(name))
                path += QStringLiteral("[%1]").arg(index);
        }
        // Only parents are asked for again and again; a DAY of many entries needs no copy of each.
        if (element->children)
            m_paths.insert(element, path);
        return path;
    }

private:
    int IndexOf(const xmlNode *element)
    {
        const auto known = m_index.constFind(element);
        if (known != m_index.constEnd())
            return *known;
        // One pass numbers all the element children of this parent, counting each name separately:
        // DAY, TASK, DAY get 1, 1, 2. Later calls for the siblings are then plain lookups, so many
        // findings in one long section do not each cost a scan.
        QHash<QByteArray, int> counts;
        for (const xmlNode *c = element->parent->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE)
                m_index.insert(c, ++counts[QByteArray(reinterpret_cast<const char *>(c->name))]);
        }
        return m_index.value(element);
    }

    QHash<const xmlNode *, QString> m_paths;
    QHash<const xmlNode *, int> m_index;
};

// One problem whose path is not built yet. Its order must be that of the element it names, even
// when it is found later, or it sorts to the wrong place in the result.
struct Finding
{
    quint64 order; // the element's place in document order
    const xmlNode *element;
    const char *attribute; // null: the element itself
    QString message;       // "{other}" stands for the path of `other`
    const xmlNode *other = nullptr;
};

// An ID another element names (a plan entry's task, a mood record's mood), settled after the walk,
// since the named element may come later in the file.
struct Reference
{
    quint64 order;
    const xmlNode *element;
    const char *attribute;
    int id;
};

// The DAY that a later one with the same date is compared with. Its order is kept so that a
// finding can still be filed at its place once the walk has moved on.
struct DaySeen
{
    const xmlNode *element;
    quint64 order;
};

// Holds the state of a single audit. The hashes and lists are not cleared, so a second Run on the
// same object would meet its own elements as duplicates; PlanAudit::Run makes a new Walk each
// time.
class Walk
{
public:
    explicit Walk(XmlDoc &doc) : m_doc(doc) {}

    QList<PlanProblem> Run()
    {
        xmlNode *root = m_doc.GetDocumentElement();
        if (root)
            Visit(root);
        // Settle needs the complete ID tables, so it follows Visit, and its late findings carry
        // earlier orders, so the sort follows Settle. The sort is stable, which keeps several
        // findings on one element in the order the checks made them.
        Settle();
        std::stable_sort(m_found.begin(), m_found.end(),
                         [](const Finding &a, const Finding &b) { return a.order < b.order; });
        Paths paths;
        QList<PlanProblem> problems;
        problems.reserve(m_found.size());
        for (const Finding &f : m_found) {
            QString path = paths.Of(f.element);
            if (f.attribute)
                path += QStringLiteral("/@") + QLatin1String(f.attribute);
            QString message = f.message;
            // Only a finding with a second element has its message rewritten, so a quoted plan
            // value that happens to contain {other} stays as it is elsewhere.
            if (f.other)
                message.replace(QLatin1String("{other}"), paths.Of(f.other));
            problems.append(PlanProblem{path, message});
        }
        return problems;
    }

private:
    void Visit(xmlNode *top)
    {
        // Depth first, without recursion: categories nest to any depth. Descriptions hold only
        // text and are not entered.
        xmlNode *n = top;
        while (n) {
            bool enter = false;
            if (n->type == XML_ELEMENT_NODE) {
                // Only elements are counted; text and comment nodes pass by without a number. The
                // count must rise before Check, since Add and Refer stamp it on what they record.
                ++m_order;
                Check(n);
                enter = n->children && !IsNamed(n, "DESCRIPTION") && !IsNamed(n, "ADDRESS");
            }
            if (enter) {
                n = n->children;
                continue;
            }
            // Climbs from a finished branch to the nearest ancestor with a next sibling. Stopping
            // at top ends the walk there instead of going on to nodes that follow the root element
            // in the document.
            while (n && n != top && !n->next)
                n = n->parent;
            n = (n && n != top) ? n->next : nullptr;
        }
    }

    void Check(xmlNode *e)
    {
        const char *name = reinterpret_cast<const char *>(e->name);
        // The letters mirror the cases of the switch below. A name whose letter is absent here
        // would still be checked correctly, only more slowly, because Raw then asks the tree.
        if (std::strchr("CTDPMGRH", name[0]))
            Gather(e);
        switch (name[0]) {
        case 'C':
            if (std::strcmp(name, "CATEGORY") == 0) {
                CheckId(e, KindCategory);
                CheckCode(e, "STATUS", 0, 1, "0 open, 1 completed");
                CheckDate(e, "DEADLINE", "no deadline");
            }
            break;
        case 'T':
            if (std::strcmp(name, "TASK") == 0) {
                CheckId(e, KindTask);
                CheckCode(e, "STATUS", 0, 2, "0 New, 1 In progress, 2 Completed");
                CheckCode(e, "IMPORTANCE", 0, 2, "0 High, 1 Normal, 2 Low");
                CheckDate(e, "DEADLINE", "no deadline");
                CheckHours(e, "ESTIMATION", false);
                CheckHours(e, "ORIGINALESTIMATION", true);
            }
            break;
        case 'D':
            if (std::strcmp(name, "DAY") == 0) {
                // Days of both sections share one element name but differ in their children and in
                // which duplicate wins, so the parent decides. A DAY under any other parent is
                // passed over.
                if (IsNamed(e->parent, "DAILY"))
                    CheckDay(e, true);
                else if (IsNamed(e->parent, "MOODSDAILY"))
                    CheckDay(e, false);
            }
            break;
        case 'P':
            if (std::strcmp(name, "PLANENTRY") == 0)
                CheckEntry(e);
            break;
        case 'M':
            if (std::strcmp(name, "MOODSTATE") == 0) {
                CheckId(e, KindMoodState);
                CheckTime(e, "STARTTIME");
                Refer(e, "MOODID", m_moodRefs);
            } else if (std::strcmp(name, "MOOD") == 0) {
                CheckId(e, KindMood);
                CheckColour(e);
            }
            break;
        case 'G':
            if (std::strcmp(name, "GOAL") == 0)
                CheckId(e, KindGoal);
            break;
        case 'R':
            if (std::strcmp(name, "RECURRENCE") == 0)
                CheckRecurrence(e);
            break;
        case 'H':
            if (std::strcmp(name, "HOLIDAY") == 0)
                CheckHoliday(e);
            break;
        default:
            break;
        }
    }

    // The attributes of the element being checked, read once: each check asks for several, and
    // on a large plan the walk's time goes into reaching the attribute nodes, not into the checks.
    void Gather(xmlNode *e)
    {
        m_gathered = e;
        m_attributeCount = 0;
        for (xmlAttr *a = e->properties; a; a = a->next) {
            // Exactly 32 attributes fit. A further one clears m_gathered, so Raw ignores the full
            // array and does not take a missing name in it for an absent attribute.
            if (m_attributeCount == kMaxAttributes) {
                m_gathered = nullptr; // an unusual element: asked for attribute by attribute
                return;
            }
            Gathered &g = m_attributes[m_attributeCount];
            g.name = reinterpret_cast<const char *>(a->name);
            // An empty attribute gives an empty text, while an absent one makes Raw return null;
            // several checks depend on that difference. A value held in one text node is pointed
            // to directly, without a copy. Any other value is joined in a buffer of its own slot,
            // so that the values of one element can be used side by side.
            if (!a->children)
                g.value = "";
            else if (a->children->type == XML_TEXT_NODE && !a->children->next && a->children->content)
                g.value = reinterpret_cast<const char *>(a->children->content);
            else
                g.value = PlanScan::JoinedValue(e, a, m_joined[m_attributeCount]);
            ++m_attributeCount;
        }
    }

    // Returns null when the attribute is absent. Use the text before the next call: the fallback
    // passes the same scratch buffer every time, and gathered values are replaced with the next
    // element.
    const char *Raw(xmlNode *e, const char *attribute)
    {
        if (e != m_gathered)
            return PlanScan::RawAttribute(e, attribute, m_scratch);
        for (int i = 0; i < m_attributeCount; ++i)
            if (std::strcmp(m_attributes[i].name, attribute) == 0)
                return m_attributes[i].value;
        return nullptr;
    }

    void Add(const xmlNode *e, const char *attribute, const QString &message, const xmlNode *other = nullptr)
    {
        m_found.append(Finding{m_order, e, attribute, message, other});
    }

    // An Integer as the readers take it: absent is `absent`, otherwise the trimmed decimal text.
    std::optional<int> Integer(xmlNode *e, const char *attribute, int absent)
    {
        const char *t = Raw(e, attribute);
        if (!t)
            return absent;
        if (const auto v = PlanScan::PlainInteger(t))
            return *v;
        // An empty or blank text counts as 0, not as `absent`. A text that is no number is
        // reported right here, so a caller that gets no value needs to add nothing.
        const QString text = Text(t).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok) {
            Add(e, attribute,
                QStringLiteral("\"%1\" is not a whole number; reading this %2 fails.")
                    .arg(Text(t), XmlDoc::NodeName(e)));
            return std::nullopt;
        }
        return v;
    }

    void CheckId(xmlNode *e, Kind kind)
    {
        const char *t = Raw(e, "ID");
        if (!t) {
            Add(e, nullptr,
                QStringLiteral("The %1 has no ID, so it cannot be looked up.").arg(QLatin1String(kKindNames[kind])));
            return;
        }
        // An ID in another form is left out of m_ids, as a lookup would miss it too. A plan entry
        // that names such a task is therefore also reported by Settle.
        const auto id = PlanScan::CanonicalId(t);
        if (!id) {
            // The lookups compare the ID's text with the decimal form of the number.
            if (const auto value = Integer(e, "ID", 0))
                Add(e, "ID",
                    QStringLiteral("\"%1\" is not written as IDs are; lookups of ID %2 do not find this %3.")
                        .arg(Text(t))
                        .arg(*value)
                        .arg(QLatin1String(kKindNames[kind])));
            return;
        }
        // The check goes on after this finding, so two categories with ID 0 are also reported as
        // duplicates.
        if (*id <= 0)
            Add(e, "ID",
                kind == KindCategory && *id == 0
                    ? QStringLiteral("ID 0 is the root level's (\"All tasks\"); this category is taken for the root.")
                    : QStringLiteral("ID %1 is not a positive number; the program only gives out IDs from 1 on.")
                          .arg(*id));
        // The first element with an ID keeps its place in the table, so a third one is reported
        // against the first, not the second. Each kind has its own table: a task and a goal may
        // share a number.
        const auto seen = m_ids[kind].constFind(*id);
        if (seen != m_ids[kind].constEnd()) {
            const QString message =
                kind == KindRecurrence
                    ? QStringLiteral(
                          "Task %1 has a second recurrence pattern (the first is {other}); only one of them is used.")
                          .arg(*id)
                    : QStringLiteral("ID %1 is also the ID of {other}; lookups of ID %1 reach only one of them.")
                          .arg(*id);
            Add(e, "ID", message, *seen);
            return;
        }
        m_ids[kind].insert(*id, e);
    }

    void CheckCode(xmlNode *e, const char *attribute, int min, int max, const char *meaning)
    {
        if (!Raw(e, attribute))
            return; // absent takes the default
        // An empty value becomes 0, which lies in the range of every code checked here and so
        // gives no finding. Text that is no number was already reported by Integer.
        const auto v = Integer(e, attribute, min);
        if (v && (*v < min || *v > max))
            Add(e, attribute, QStringLiteral("%1 is none of %2.").arg(*v).arg(QLatin1String(meaning)));
    }

    void CheckDate(xmlNode *e, const char *attribute, const char *readsAs)
    {
        const char *t = Raw(e, attribute);
        if (!t || !*t)
            return; // no date, as written
        // The plan's own form is settled without ParseDate, whose result can depend on the
        // system's date settings. A date that only ParseDate understands is reported even when it
        // reads well, because another system may read it differently.
        if (const auto date = CanonicalDate(t)) {
            if (*date <= 0)
                Add(e, attribute,
                    QStringLiteral("%1 lies before 1899-12-31; it reads as %2.").arg(Text(t), QLatin1String(readsAs)));
            return;
        }
        const DateValue v = ParseDate(Text(t));
        if (!v.isValid())
            Add(e, attribute,
                QStringLiteral("\"%1\" is not a date; it reads as %2.").arg(Text(t), QLatin1String(readsAs)));
        else if (v.value() <= 0)
            Add(e, attribute,
                QStringLiteral("\"%1\" lies before 1899-12-31; it reads as %2.").arg(Text(t), QLatin1String(readsAs)));
        else
            Add(e, attribute,
                QStringLiteral(
                    "\"%1\" is not in the YYYY-MM-DD form; it reads as %2 only with this system's date settings.")
                    .arg(Text(t), FormatDateText(v)));
    }

    static int CountChildren(const xmlNode *e, const char *name)
    {
        int n = 0;
        for (const xmlNode *c = e->children; c; c = c->next)
            n += IsNamed(const_cast<xmlNode *>(c), name) ? 1 : 0;
        return n;
    }

    // A day is looked up by the exact text of its date, so a DATE in any other form hides the day.
    void CheckDay(xmlNode *e, bool daily)
    {
        const char *childName = daily ? "PLANENTRY" : "MOODSTATE";
        // Builds the end of a message that tells how much content is lost with the day. It starts
        // with a space, or is empty for a day without entries, so it can be appended as it stands.
        auto hidden = [&](const xmlNode *day) {
            const int n = CountChildren(day, childName);
            if (n == 0)
                return QString();
            if (daily)
                return n == 1 ? QStringLiteral(" Its plan entry is never shown in the daily plan.")
                              : QStringLiteral(" Its %1 plan entries are never shown in the daily plan.").arg(n);
            return n == 1 ? QStringLiteral(" Its mood record is never shown.")
                          : QStringLiteral(" Its %1 mood records are never shown.").arg(n);
        };
        const char *t = Raw(e, "DATE");
        if (!t || !*t) {
            Add(e, nullptr, QStringLiteral("The DAY has no DATE, so no day finds it.") + hidden(e));
            return;
        }
        const auto date = CanonicalDate(t);
        if (!date) {
            const DateValue v = ParseDate(Text(t));
            if (!v.isValid() || v.value() <= 0)
                Add(e, "DATE",
                    QStringLiteral("\"%1\" is not a date, so no day finds this one.").arg(Text(t)) + hidden(e));
            else
                Add(e, "DATE",
                    QStringLiteral("\"%1\" is not in the YYYY-MM-DD form; the day %2 is looked up as \"%2\" and does "
                                   "not find this one.")
                            .arg(Text(t), FormatDateText(v)) +
                        hidden(e));
            return;
        }
        if (*date <= 0) {
            Add(e, "DATE", QStringLiteral("%1 lies before 1899-12-31 and reads as no date.").arg(Text(t)) + hidden(e));
            return;
        }
        // The canonical text and the day number name the same day, and a number hashes cheaply.
        QHash<int, DaySeen> &seen = daily ? m_planDays : m_moodDays;
        // A canonical date has no time part, so the conversion to int loses nothing. Dates of zero
        // or less have already left above and do not take part in the search for duplicates.
        const int key = int(*date);
        const auto it = seen.find(key);
        if (it == seen.end()) {
            seen.insert(key, DaySeen{e, m_order});
            return;
        }
        // The finding belongs to the earlier DAY, so it is appended with that day's stored order;
        // Add would stamp the current one. The later DAY then takes its place in the table. For
        // moods the first DAY stays in the table and each later one is reported against it.
        if (daily) {
            // The daily plan looks a date up from the last day back: the later DAY wins.
            m_found.append(Finding{
                it->order, it->element, "DATE",
                QStringLiteral("%1 is also the date of {other}, which is the day the daily plan shows.").arg(Text(t)) +
                    hidden(it->element),
                e});
            *it = DaySeen{e, m_order};
        } else {
            Add(e, "DATE",
                QStringLiteral("%1 is also the date of {other}, which is the day that is read.").arg(Text(t)) +
                    hidden(e),
                it->element);
        }
    }

    // Reads a Time; false when it names no time of day (it then reads as 00:00).
    bool CheckTime(xmlNode *e, const char *attribute, double *value = nullptr)
    {
        double v = 0.0;
        const char *t = Raw(e, attribute);
        bool ok = true;
        // An absent or empty time counts as 00:00 and as readable. Other spellings that
        // ParseTypedTime accepts give no finding either, unlike dates in a foreign form.
        if (t && *t) {
            if (const auto canonical = CanonicalTime(t)) {
                v = *canonical;
            } else {
                v = ParseTypedTime(Text(t), &ok);
                if (!ok)
                    Add(e, attribute, QStringLiteral("\"%1\" is not a time of day; it reads as 00:00.").arg(Text(t)));
            }
        }
        if (value)
            *value = v;
        return ok;
    }

    void CheckEntry(xmlNode *e)
    {
        CheckId(e, KindPlanEntry);
        Refer(e, "TASKID", m_taskRefs);
        double start = 0.0;
        double end = 0.0;
        const bool startOk = CheckTime(e, "STARTTIME", &start);
        const bool endOk = CheckTime(e, "ENDTIME", &end);
        // Unreadable times are left out, since they were already reported and have no meaningful
        // order. An absent ENDTIME is left out too, because its 0.0 would seem to lie before
        // almost any start. An entry from 22:00 to 01:00 compares 0.042 with 0.917 and is
        // reported.
        if (startOk && endOk && Raw(e, "ENDTIME") && end < start)
            Add(e, "ENDTIME",
                QStringLiteral("The entry ends at %1, before it starts at %2, and counts %3 hours.")
                    .arg(FormatTimeText(DateValue(end)), FormatTimeText(DateValue(start)))
                    .arg(DurationHours(start, end), 0, 'f', 1));
        // Called for the finding it adds when the text is no whole number; the value itself is not
        // needed.
        if (Raw(e, "FIXEDTIME"))
            Integer(e, "FIXEDTIME", 0);
    }

    void CheckRecurrence(xmlNode *e)
    {
        CheckId(e, KindRecurrence);
        // A recurrence carries the ID of its task, so the same number is also filed as a reference
        // to a task. An absent or oddly written ID is skipped here because CheckId has already
        // reported it.
        if (const char *t = Raw(e, "ID"); t && PlanScan::CanonicalId(t))
            m_taskRefs.append(Reference{m_order, e, "ID", *PlanScan::CanonicalId(t)});
        CheckCode(e, "PATTERNPERIOD", 0, 2, "0 daily, 1 weekly, 2 monthly");
        CheckCode(e, "ENDTYPE", 0, 2, "0 no end, 1 after a number of occurrences, 2 by an end date");
        CheckDate(e, "STARTDATE", "no date");
        CheckDate(e, "ENDDATE", "no date");
        CheckTime(e, "STARTTIME");
        CheckTime(e, "ENDTIME");
    }

    void CheckHours(xmlNode *e, const char *attribute, bool baseline)
    {
        const char *t = Raw(e, attribute);
        if (!t || !*t || CanonicalHours(t))
            return;
        // Only the leading number is captured, with an optional sign, fraction and exponent;
        // whatever follows is judged separately below. The pattern is static, so it is built once,
        // when the first unusual value turns up.
        static const QRegularExpression number(
            QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
        const QString text = Text(t);
        const QRegularExpressionMatch m = number.match(text);
        if (!m.hasMatch()) {
            Add(e, attribute, QStringLiteral("\"%1\" is not a number of hours; it reads as 0.0.").arg(text));
            return;
        }
        const double v = m.captured(1).toDouble();
        if (!std::isfinite(v)) {
            Add(e, attribute, QStringLiteral("\"%1\" is not a finite number of hours; it reads as 0.0.").arg(text));
            return;
        }
        // Blanks after the number are accepted, other text is not: "7.5 h" gives 7.5 with a
        // finding for the rest. "-2 h" gets two findings, one for the rest and one for the sign.
        const QString rest = text.mid(m.capturedEnd(1));
        if (!rest.trimmed().isEmpty())
            Add(e, attribute,
                QStringLiteral("\"%1\" reads as %2 hours; the rest (\"%3\") is ignored.")
                    .arg(text, FormatStoredHours(v), rest));
        if (v < 0)
            Add(e, attribute,
                baseline
                    ? QStringLiteral("%1 hours is negative; the baseline is dropped when the task is next written.")
                          .arg(FormatStoredHours(v))
                    : QStringLiteral("%1 hours is negative.").arg(FormatStoredHours(v)));
    }

    void CheckColour(xmlNode *e)
    {
        const char *t = Raw(e, "COLOR");
        if (!t)
            return;
        // The length is tested first, so the loop stays inside the text. The cast is needed
        // because isxdigit is undefined for negative values, which a plain char outside ASCII can
        // have. An empty COLOR is reported, an absent one is not.
        bool hex = std::strlen(t) == 6;
        for (int i = 0; hex && i < 6; ++i)
            hex = std::isxdigit(static_cast<unsigned char>(t[i])) != 0;
        if (!hex)
            Add(e, "COLOR",
                QStringLiteral("\"%1\" is not an rrggbb colour; it reads as %2.")
                    .arg(Text(t), XmlValues::ColourText(XmlValues::ParseColour(Text(t)))));
    }

    void CheckHoliday(xmlNode *e)
    {
        const char *t = Raw(e, "DATE");
        // An absent or empty DATE fails this test as well and is reported like a text with other
        // characters, quoted as empty.
        bool digits = t && *t;
        for (const char *p = t; digits && *p; ++p)
            digits = Digit(*p);
        if (digits)
            return;
        // Marking a day compares its day number's digits with this text.
        const double day = std::floor(ParsePosixNumber(t ? Text(t) : QString()));
        Add(e, "DATE",
            QStringLiteral("\"%1\" is not a day number (such as 38412 for 2005-03-01); it reads as %2, and marking "
                           "that day again adds a second holiday.")
                .arg(t ? Text(t) : QString(), day > 0 ? FormatDateText(DateValue(day)) : QStringLiteral("no day")));
    }

    void Refer(xmlNode *e, const char *attribute, QList<Reference> &refs)
    {
        // An absent attribute is filed as a reference to ID 0, so Settle reports it unless an
        // element with that ID exists. Text that is no number files nothing, since Integer has
        // reported it.
        if (const auto id = Integer(e, attribute, 0))
            refs.append(Reference{m_order, e, attribute, *id});
    }

    void Settle()
    {
        for (const Reference &r : std::as_const(m_taskRefs)) {
            if (m_ids[KindTask].contains(r.id))
                continue;
            const QString message =
                IsNamed(const_cast<xmlNode *>(r.element), "RECURRENCE")
                    ? QStringLiteral("Task %1 does not exist; this recurrence pattern is never used.").arg(r.id)
                    : QStringLiteral("TASKID %1 names no task; the entry shows as \"Task was removed!\".").arg(r.id);
            // Appended directly with the order saved in the reference. Add would use m_order,
            // which after the walk is the number of the last element, and the finding would sort
            // to the end.
            m_found.append(Finding{r.order, r.element, r.attribute, message});
        }
        for (const Reference &r : std::as_const(m_moodRefs)) {
            if (!m_ids[KindMood].contains(r.id))
                m_found.append(
                    Finding{r.order, r.element, r.attribute, QStringLiteral("MOODID %1 names no mood.").arg(r.id)});
        }
    }

    XmlDoc &m_doc;
    QByteArray m_scratch;
    struct Gathered
    {
        const char *name;
        const char *value;
    };
    static constexpr int kMaxAttributes = 32;
    const xmlNode *m_gathered = nullptr;
    int m_attributeCount = 0;
    Gathered m_attributes[kMaxAttributes];
    QByteArray m_joined[kMaxAttributes];
    quint64 m_order = 0;
    QList<Finding> m_found;
    // One table for each Kind, from ID to the first element that carries it. Settle reads those
    // for tasks and moods.
    QHash<int, const xmlNode *> m_ids[KindCount];
    QList<Reference> m_taskRefs;
    QList<Reference> m_moodRefs;
    QHash<int, DaySeen> m_planDays;
    QHash<int, DaySeen> m_moodDays;
};

} // namespace

QList<PlanProblem> PlanAudit::Run()
{
    // The temporary Walk refers to the document without owning it; the returned problems hold only
    // text, so they outlive both.
    return Walk(m_doc).Run();
}
