/*
 * Builds a synthetic work plan as XML, the same bytes for the same shape and seed. GeneratePlan
 * first draws a model in memory: days off, a category tree, tasks filed into it and a number of
 * entries per day. It then writes the sections in order through XmlOut, drawing the remaining
 * details as it goes and collecting counts and highest IDs for the caller. One Rng serves both
 * stages, so adding, dropping or moving a single draw changes what is generated after it. The
 * overloads taking a PlanSize only look up a shape first, and WritePlanFile puts the result on
 * disk.
 */
#include "generator/plan_generator.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// splitmix64: tiny, fast and fully specified, so a seed gives the same plan with every compiler and
// standard library (std:: distributions are not portable in their output).
class Rng
{
public:
    // The multiplier is odd, so different seeds always give different start states, and the XOR
    // keeps seed 0 from starting at zero.
    explicit Rng(quint32 seed) : m_state(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xD1B54A32D192ED03ull)) {}

    uint64_t Next()
    {
        // The state itself only moves on by a fixed step; the shifts and multiplications below
        // scramble a copy of it.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // lies in [0, 1) and is never 1.0.
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Inclusive range.
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint64_t(hi - lo + 1)); }
    // Uses up one draw whatever the outcome. A p of 0 is never true and a p of 1 always is,
    // because Unit stays below 1.
    bool Chance(double p) { return Unit() < p; }
    template <typename T, size_t N> const T &Pick(const T (&items)[N]) { return items[Next() % N]; }

private:
    uint64_t m_state;
};

// The order and length of these word lists are part of the output: Pick takes an index modulo the
// length, so an added word changes the plan for a given seed. Some entries hold &, <, quotes or
// non-ASCII letters, which sends the escaping and the UTF-8 handling through real cases.
const char *const kAreas[] = {"Projects",   "Clients",   "Research", "Administration", "Training",       "Support",
                              "Operations", "Marketing", "Personal", "Finance",        "Infrastructure", "R&D",
                              "Sales",      "Community", "Quality",  "Documentation"};
const char *const kSubjects[] = {"Website",   "Backend",     "Mobile app",      "Billing",     "Onboarding",
                                 "Reporting", "Data import", "Security review", "Release 3.x", "Customer \"Acme\"",
                                 "Café Nord", "Übersicht",   "Warehouse",       "Newsletter",  "Migration",
                                 "Hiring",    "Budget",      "Conference",      "Archive",     "Inventory"};
const char *const kVerbs[] = {"Review",   "Write",      "Prepare", "Fix",    "Design",   "Test",     "Plan",
                              "Update",   "Call",       "Draft",   "Check",  "Clean up", "Estimate", "Document",
                              "Refactor", "Meet about", "Analyse", "Deploy", "Order",    "Sort out"};
const char *const kObjects[] = {"quarterly report", "login page",     "invoice run", "test plan",
                                "release notes",    "budget sheet",   "API <v2>",    "user survey",
                                "backup job",       "contract draft", "slides",      "database schema",
                                "support tickets",  "roadmap",        "price list",  "travel expenses",
                                "meeting minutes",  "style guide",    "server logs", "tax & VAT forms"};
const char *const kPhrases[] = {"Agreed with the team in the weekly meeting.",
                                "See the notes from the last call; numbers still need checking.",
                                "Waiting for feedback before the next step.",
                                "Split into smaller pieces if it takes longer than planned.",
                                "Use the template from last year & update the figures.",
                                "Priority raised after the customer's request.",
                                "Links: intranet > projects > current.",
                                "Ask about the deadline on Monday.",
                                "Remember the \"draft\" label until approved.",
                                "Budget approved; order the parts this week."};
const char *const kNotes[] = {"interrupted twice", "done early",       "with Anna", "remote",  "took longer",
                              "phone call",        "follow-up needed", "quick fix", "pairing", "on site"};

// Name and colour as six hex digits. A row's position plus one becomes the mood's ID, and
// GeneratePlan repeats the number of rows as moodCount, so the two must change together.
const char *const kDefaultMoods[][2] = {
    {"Creative", "11ee11"}, {"Impressive", "d877a0"}, {"Sensitive", "fcc0bf"}, {"Aggressive", "d40015"},
    {"Friendly", "f50505"}, {"Exciting", "ce1b33"},   {"Explosive", "f3757a"}, {"Tart", "fa6a19"},
    {"Mellow", "ab4328"},   {"Joyful", "c58b34"},     {"Anxious", "f5f000"},   {"Fresh", "adc238"},
    {"Natural", "5f9d6b"},  {"Mature", "2ba899"},     {"Intuitive", "207e72"}, {"Analytical", "00ffff"},
    {"Honest", "94b7cb"},   {"Soulful", "143374"},    {"Serious", "873876"},   {"Grand", "be839d"}};

// Appends XML text straight into one buffer, laid out and escaped as the program's own save writes
// it (two-space indentation, elements with text kept on one line), so a generated plan loads and
// saves back to the same bytes.
class XmlOut
{
public:
    // Holds a reference, so the buffer must outlive the writer.
    explicit XmlOut(QByteArray &out) : m_out(out) {}

    void Raw(const char *s) { m_out.append(s); }
    // Leaves the tag unfinished so that Attr can follow. It must then be ended by EndOpen, which
    // needs a matching Close later, or by EndEmpty, which needs none.
    void Open(const char *name)
    {
        Indent(m_depth);
        m_out.append('<').append(name);
    }
    void EndOpen()
    {
        m_out.append('>');
        // Only here does the depth grow, so an element ended by EndEmpty leaves the level
        // unchanged.
        ++m_depth;
    }
    void EndEmpty() { m_out.append("/>"); }
    void Close(const char *name)
    {
        // Lowered before indenting, so the end tag lines up with its start tag.
        --m_depth;
        Indent(m_depth);
        m_out.append("</").append(name).append('>');
    }

    void Attr(const char *name, const QByteArray &value)
    {
        m_out.append(' ').append(name).append("=\"");
        Escape(value, true);
        m_out.append('"');
    }
    void Attr(const char *name, const char *value) { Attr(name, QByteArray(value)); }
    void Attr(const char *name, int value)
    {
        // The longest int, -2147483648, takes 11 characters and the terminator.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", value);
        Attr(name, buf);
    }

    // <NAME>text</NAME> on one line, or <NAME/> when empty.
    void TextElement(const char *name, const QByteArray &text)
    {
        // Writes its end tag itself instead of calling Close, which would put a line break and
        // indentation into the text.
        Open(name);
        if (text.isEmpty()) {
            EndEmpty();
            return;
        }
        m_out.append('>');
        Escape(text, false);
        m_out.append("</").append(name).append('>');
    }

private:
    // Quotes and line feeds are replaced only in attributes: a bare quote would end the value, and
    // a parser turns a bare line feed there into a space. A carriage return is replaced
    // everywhere, since parsers normalise it to a line feed. Going byte by byte suits UTF-8, whose
    // multi-byte sequences contain no ASCII bytes. "API <v2>" becomes "API &lt;v2&gt;".
    void Escape(const QByteArray &s, bool attribute)
    {
        for (char c : s) {
            switch (c) {
            case '&':
                m_out.append("&amp;");
                break;
            case '<':
                m_out.append("&lt;");
                break;
            case '>':
                m_out.append("&gt;");
                break;
            case '\r':
                m_out.append("&#13;");
                break;
            case '"':
                if (attribute)
                    m_out.append("&quot;");
                else
                    m_out.append(c);
                break;
            case '\n':
                if (attribute)
                    m_out.append("&#10;");
                else
                    m_out.append(c);
                break;
            default:
                m_out.append(c);
            }
        }
    }

    void Indent(int depth)
    {
        // The line break comes before an element, not after it. The root's start tag follows the
        // XML declaration, which already ends in one, so a second would leave an empty line; the
        // root's end tag follows a '>' and does get its break.
        if (depth == 0 && m_out.endsWith('\n'))
            return;
        m_out.append('\n');
        for (int i = 0; i < depth; ++i)
            m_out.append("  ");
    }

    QByteArray &m_out;
    int m_depth = 0;
};

QByteArray DateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// Takes minutes since midnight: 545 gives "09:05". Callers keep the value below 1440, as nothing
// wraps here.
QByteArray TimeText(int minutes)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
    return buf;
}

// One decimal loses nothing, because the estimates and baselines passed in are multiples of 0.5.
QByteArray HoursText(double hours)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", hours);
    return buf;
}

// Day zero of the serial day numbers used for holidays, the convention known from OLE dates:
// 1900-01-01 is day 2.
const QDate kSerialEpoch(1899, 12, 30);

// Links are indexes into the vectors of GeneratePlan rather than pointers, so they survive the
// growth of those vectors. An index is not an ID: IDs start at 1 or 2 and have gaps.
struct GenCategory
{
    int id = 0;
    int parent = -1; // index, -1 for ROOT
    int level = 1;
    QByteArray name;
    QByteArray description;
    int status = 0;
    int deadlineDay = 0;       // day index into the span
    std::vector<int> children; // category indexes
    std::vector<int> tasks;    // task indexes
};

struct GenTask
{
    int id = 0;
    int category = -1; // index, -1 for ROOT
    QByteArray name;
    QByteArray description;
    // False leaves the DESCRIPTION element out, whereas true with an empty text writes an empty
    // one.
    bool hasDescription = true;
    int status = 0;
    int importance = 1;
    int startDay = 0;
    int endDay = 0;
    double estimate = 0;
    // Negative means that no baseline is written at all.
    double baseline = -1;
    // Writes the baseline attribute as a literal -1.0, which differs from leaving it out; takes
    // precedence over baseline.
    bool legacyBaseline = false;
    bool recurring = false;
};

// Joins one to maxLines phrases with line feeds, without a trailing one. The same phrase may come
// up twice.
QByteArray Description(Rng &rng, int maxLines)
{
    QByteArray text;
    const int lines = rng.Range(1, maxLines);
    for (int i = 0; i < lines; ++i) {
        if (i)
            text.append('\n'); // line breaks are stored as LF
        text.append(rng.Pick(kPhrases));
    }
    return text;
}

} // namespace

// Sets only the counts that depend on the size; the other fields, such as the first day and the
// shares, keep the values PlanShape starts with.
PlanShape ShapeFor(PlanSize size)
{
    PlanShape s;
    switch (size) {
    case PlanSize::Small:
        s.tasks = 200;
        s.entries = 1000;
        s.topCategories = 4;
        s.subCategories = 3;
        s.subSubCategories = 2;
        s.years = 1;
        break;
    case PlanSize::Medium:
        s.tasks = 2000;
        s.entries = 20000;
        s.topCategories = 8;
        s.subCategories = 4;
        s.subSubCategories = 3;
        s.years = 3;
        break;
    case PlanSize::Large:
        s.tasks = 10000;
        s.entries = 100000;
        s.topCategories = 12;
        s.subCategories = 5;
        s.subSubCategories = 4;
        s.years = 6;
        break;
    }
    return s;
}

QString PlanSizeName(PlanSize size)
{
    switch (size) {
    case PlanSize::Small:
        return QStringLiteral("small");
    case PlanSize::Medium:
        return QStringLiteral("medium");
    case PlanSize::Large:
        return QStringLiteral("large");
    }
    // Reached only by a value outside the enum's three sizes.
    return QString();
}

QByteArray GeneratePlan(PlanSize size, quint32 seed, PlanStats *stats)
{
    return GeneratePlan(ShapeFor(size), seed, stats);
}

QByteArray GeneratePlan(const PlanShape &shape, quint32 seed, PlanStats *stats)
{
    Rng rng(seed);
    PlanStats st;
    const QDate first = shape.firstDay;
    // The span ends the day before an anniversary of its first day, so one year from 1 January
    // ends on 31 December. At least one year is used, which keeps dayCount well above zero for the
    // divisions below.
    const QDate last = first.addYears(std::max(1, shape.years)).addDays(-1);
    const int dayCount = int(first.daysTo(last)) + 1;
    st.firstDay = first;
    st.lastDay = last;

    // Holidays: a handful of weekday holidays a year and the odd working Saturday.
    std::vector<char> flipped(static_cast<size_t>(dayCount), 0);
    std::vector<int> holidayDays;
    for (int d = 0; d < dayCount; ++d) {
        // Qt counts Monday as 1 and Sunday as 7, so 6 and up is the weekend and 6 alone is
        // Saturday.
        const int wd = first.addDays(d).dayOfWeek();
        const bool weekend = wd >= 6;
        // About 261 weekdays a year at 10/261 give some ten holidays, and 52 Saturdays at 0.02
        // about one working Saturday. Sundays are never flipped.
        if ((!weekend && rng.Chance(10.0 / 261.0)) || (wd == 6 && rng.Chance(0.02))) {
            flipped[size_t(d)] = 1;
            holidayDays.push_back(d);
        }
    }
    // A flip reverses the day's usual state: a flipped Wednesday is off, a flipped Saturday is
    // worked.
    auto isDayOff = [&](int d) {
        const bool weekend = first.addDays(d).dayOfWeek() >= 6;
        return weekend != bool(flipped[size_t(d)]);
    };

    // Category tree, three levels deep; IDs in creation order with the odd gap of a deleted one.
    std::vector<GenCategory> cats;
    int nextCategoryId = 0;
    auto newCategory = [&](int parent, int level) {
        // Raised before use, so the last value handed out is also the highest, which the
        // statistics rely on.
        nextCategoryId += rng.Chance(0.05) ? 2 : 1;
        GenCategory c;
        c.id = nextCategoryId;
        c.parent = parent;
        c.level = level;
        if (level == 1)
            c.name = QByteArray(rng.Pick(kAreas));
        else if (level == 2)
            c.name = QByteArray(rng.Pick(kSubjects));
        else
            c.name = QByteArray("Phase ") + QByteArray::number(rng.Range(1, 9)) + ' ' + rng.Pick(kObjects);
        if (rng.Chance(0.5))
            c.description = Description(rng, 2);
        c.status = rng.Chance(0.08) ? 1 : 0;
        c.deadlineDay = rng.Range(0, dayCount - 1);
        cats.push_back(c);
        const int index = int(cats.size()) - 1;
        // The parent is looked up by index after the push_back, because growing the vector may
        // have moved it.
        if (parent >= 0)
            cats[size_t(parent)].children.push_back(index);
        return index;
    };
    // Top-level categories are kept apart as the starting points for writing the tree. The small
    // shape gives 4 + 12 + 24 = 40 categories in total.
    std::vector<int> tops;
    for (int t = 0; t < shape.topCategories; ++t) {
        const int top = newCategory(-1, 1);
        tops.push_back(top);
        for (int s = 0; s < shape.subCategories; ++s) {
            const int sub = newCategory(top, 2);
            for (int ss = 0; ss < shape.subSubCategories; ++ss)
                newCategory(sub, 3);
        }
    }
    // Deep categories hold most tasks, as people file work under projects and phases.
    std::vector<double> catWeight;
    // Running totals, so that one draw can pick a category by weight. Levels 1, 2, 3, 3 give 0.4,
    // 1.4, 4.4 and 7.4; a draw of 2.0 falls to the third, the first total above it.
    double totalWeight = 0;
    for (const GenCategory &c : cats) {
        totalWeight += c.level == 3 ? 3.0 : c.level == 2 ? 1.0 : 0.4;
        catWeight.push_back(totalWeight);
    }

    // Tasks, in creation order spread over the span; each is worked on for a few weeks.
    std::vector<GenTask> tasks(static_cast<size_t>(std::max(0, shape.tasks)));
    std::vector<int> recurringTasks;
    std::vector<int> rootTasks;
    int nextTaskId = 0;
    int legacyLeft = shape.legacyEstimates;
    for (size_t k = 0; k < tasks.size(); ++k) {
        GenTask &t = tasks[k];
        nextTaskId += rng.Chance(0.04) ? rng.Range(2, 4) : 1;
        t.id = nextTaskId;
        // Start days rise with the index: of 200 tasks over 365 days, task 100 starts on day 182.
        // The choice of tasks for the daily entries depends on this order.
        t.startDay = int(double(k) * dayCount / double(tasks.size()));
        t.recurring = rng.Chance(shape.recurringShare);
        // Recurring tasks stay open to the end of the span; others last 3 to 60 days and are cut
        // off at its last day.
        t.endDay = t.recurring ? dayCount - 1 : std::min(dayCount - 1, t.startDay + rng.Range(3, 60));
        t.name = QByteArray(rng.Pick(kVerbs)) + ' ' + rng.Pick(kObjects);
        if (rng.Chance(0.3))
            t.name += ' ' + QByteArray::number(rng.Range(1, 99));
        t.hasDescription = rng.Chance(0.9);
        if (t.hasDescription && rng.Chance(0.45))
            t.description = Description(rng, 4);
        // The second chance applies only to the remaining 85%, so importance 0 and 2 each get
        // about 15% and 1 gets the other 70%.
        t.importance = rng.Chance(0.15) ? 0 : rng.Chance(0.18) ? 2 : 1;
        t.estimate = rng.Range(1, 80) * 0.5;
        if (rng.Chance(0.1))
            t.estimate = 0; // never estimated
        // Spreads the legacy tasks evenly: 5 among 200 fall on tasks 0, 40, 80, 120 and 160. The
        // test of legacyLeft comes first because it also rules out a division by zero, and the max
        // keeps the step at 1 or more when there are fewer tasks than legacy estimates.
        if (legacyLeft > 0 && (k % std::max<size_t>(1, tasks.size() / size_t(shape.legacyEstimates))) == 0) {
            t.legacyBaseline = true;
            --legacyLeft;
        } else if (rng.Chance(shape.baselineShare)) {
            // Up to 4 hours either side of the estimate, but not below zero, since a negative
            // baseline means none.
            t.baseline = std::max(0.0, t.estimate + rng.Range(-8, 8) * 0.5);
        }
        // Tasks that ended more than 30 days before the end of the span mostly get status 2; the
        // later ones are mixed, with 0 the most common at 56%.
        const bool past = t.endDay < dayCount - 30;
        if (t.recurring)
            t.status = rng.Chance(0.5) ? 1 : 0;
        else if (past)
            t.status = rng.Chance(0.92) ? 2 : 1;
        else
            t.status = rng.Chance(0.3) ? 1 : rng.Chance(0.2) ? 2 : 0;
        // Without categories every task goes to the root, as there would be no weights to search.
        if (rng.Chance(shape.rootTaskShare) || cats.empty()) {
            t.category = -1;
            rootTasks.push_back(int(k));
        } else {
            const double w = rng.Unit() * totalWeight;
            t.category = int(std::upper_bound(catWeight.begin(), catWeight.end(), w) - catWeight.begin());
            // The product above can round up to totalWeight itself, and the search then returns
            // one past the end.
            t.category = std::min(t.category, int(cats.size()) - 1);
            cats[size_t(t.category)].tasks.push_back(int(k));
        }
        if (t.recurring)
            recurringTasks.push_back(int(k));
    }
    // IDs only rise, so the last task has the highest.
    if (!tasks.empty())
        st.maxTaskId = tasks.back().id;
    st.tasks = int(tasks.size());
    st.categories = int(cats.size());
    st.maxCategoryId = nextCategoryId;

    // Entries per day: weekdays carry the work, days off a little.
    std::vector<double> dayWeight(static_cast<size_t>(dayCount));
    double acc = 0;
    for (int d = 0; d < dayCount; ++d) {
        // Running totals again, as for the categories. A day off weighs 0.15 of a working day, and
        // the random factor between 0.5 and 1.5 makes busy and quiet days.
        acc += (isDayOff(d) ? 0.15 : 1.0) * (0.5 + rng.Unit());
        dayWeight[size_t(d)] = acc;
    }
    std::vector<int> perDay(static_cast<size_t>(dayCount), 0);
    for (int e = 0; e < shape.entries; ++e) {
        const double w = rng.Unit() * acc;
        int d = int(std::upper_bound(dayWeight.begin(), dayWeight.end(), w) - dayWeight.begin());
        perDay[size_t(std::min(d, dayCount - 1))]++;
    }
    // A day holds at most one entry per minute of its window; push the rest on.
    const int kMaxPerDay = 1079;
    // Going forward lets a surplus travel over several days: a day with 1100 entries keeps 1079
    // and passes on 21, and the next day is then checked with those included.
    for (int d = 0; d < dayCount; ++d) {
        if (perDay[size_t(d)] > kMaxPerDay) {
            const int extra = perDay[size_t(d)] - kMaxPerDay;
            perDay[size_t(d)] = kMaxPerDay;
            perDay[size_t((d + 1) % dayCount)] += extra;
        }
    }

    QByteArray out;
    // A rough estimate to avoid repeated regrowth, about 17.7 MB for the large shape. Widened
    // before multiplying, so that big shapes do not overflow an int.
    out.reserve(qsizetype(shape.entries) * 150 + qsizetype(shape.tasks) * 260 + 65536);
    XmlOut x(out);
    x.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    x.Open("ROOT");
    x.EndOpen();
    x.TextElement("DESCRIPTION", QByteArray());

    auto writeTask = [&](const GenTask &t) {
        x.Open("TASK");
        x.Attr("ID", t.id);
        x.Attr("NAME", t.name);
        x.Attr("STATUS", t.status);
        x.Attr("IMPORTANCE", t.importance);
        // The deadline lies 0 to 6 days after the task's end. It comes from the ID rather than
        // from a draw, so it does not shift the random sequence.
        x.Attr("DEADLINE", DateText(first.addDays(std::min(dayCount - 1, t.endDay + (t.id % 7)))));
        x.Attr("ESTIMATION", HoursText(t.estimate));
        if (t.legacyBaseline)
            x.Attr("ORIGINALESTIMATION", "-1.0");
        else if (t.baseline >= 0)
            x.Attr("ORIGINALESTIMATION", HoursText(t.baseline));
        if (!t.hasDescription) {
            x.EndEmpty();
            return;
        }
        x.EndOpen();
        x.TextElement("DESCRIPTION", t.description);
        x.Close("TASK");
    };
    // Depth first, as the tree is saved: attributes, description, subcategories, then tasks.
    auto writeCategory = [&](auto &&self, int index) -> void {
        const GenCategory &c = cats[size_t(index)];
        x.Open("CATEGORY");
        x.Attr("ID", c.id);
        x.Attr("NAME", c.name);
        x.Attr("STATUS", c.status);
        x.Attr("DEADLINE", DateText(first.addDays(c.deadlineDay)));
        x.EndOpen();
        x.TextElement("DESCRIPTION", c.description);
        for (int child : c.children)
            self(self, child);
        for (int t : c.tasks)
            writeTask(tasks[size_t(t)]);
        x.Close("CATEGORY");
    };
    // The lambda is passed to itself because it has no name of its own to call for the
    // subcategories.
    for (int top : tops)
        writeCategory(writeCategory, top);
    for (int t : rootTasks)
        writeTask(tasks[size_t(t)]);

    // The daily plan: days in the order they were first used, entries in start order without overlap.
    x.Open("DAILY");
    x.EndOpen();
    int nextEntryId = 0;
    int removedLeft = shape.removedTaskEntries;
    // Distance between entries that refer to a removed task, 0 when none are wanted: 3 among 1000
    // entries give 333, so entries 0, 333 and 666.
    const int removedStep = shape.removedTaskEntries > 0 ? std::max(1, shape.entries / shape.removedTaskEntries) : 0;
    int entryIndex = 0;
    const int taskCount = int(tasks.size());
    // Roughly the number of tasks that start within 30 days, 16 for 200 tasks over 365 days, and
    // at least 2.
    const int spread = std::max(2, int(double(taskCount) / dayCount * 30.0));
    for (int d = 0; d < dayCount; ++d) {
        const int n = perDay[size_t(d)];
        // Days that were only looked at stay in the file, empty.
        if (n == 0 && !rng.Chance(0.2))
            continue;
        ++st.days;
        x.Open("DAY");
        x.Attr("DATE", DateText(first.addDays(d)));
        // Also keeps n from being zero in the division below, and the choice of a task from
        // running on an empty list.
        if (n == 0 || taskCount == 0) {
            x.EndEmpty();
            continue;
        }
        x.EndOpen();
        // Busy days stretch over the evening.
        const int windowStart = n <= 20 ? 8 * 60 : 6 * 60;
        // Up to 20 entries share 08:00 to 18:00; more share 06:00 to 23:59, which is 1079 minutes.
        // Ten entries get slots of 60 minutes, a full day of 1079 gets slots of one.
        const int window = n <= 20 ? 10 * 60 : kMaxPerDay;
        const int slot = std::max(1, window / n);
        for (int i = 0; i < n; ++i) {
            const int slotStart = windowStart + i * slot;
            // Each entry stays inside its own slot, which is what keeps entries in order and free
            // of overlap. In a 60-minute slot the start moves by 0 to 12 minutes; after 12, 48
            // remain and the entry lasts 16 to 48.
            const int offset = slot >= 5 ? rng.Range(0, slot / 5) : 0;
            const int room = slot - offset;
            const int duration = room <= 1 ? room : rng.Range(std::max(1, room / 3), room);
            const int start = slotStart + offset;
            const int end = std::min(start + duration, 23 * 60 + 59);

            int taskId;
            if (removedStep && removedLeft > 0 && entryIndex % removedStep == 0) {
                // Lies more than 1000 above the highest task ID, so no task matches, and the
                // countdown makes each such ID different.
                taskId = st.maxTaskId + 1000 + removedLeft;
                --removedLeft;
            } else if (!recurringTasks.empty() && rng.Chance(0.12)) {
                taskId = tasks[size_t(recurringTasks[rng.Next() % recurringTasks.size()])].id;
            } else {
                // Reverses the spread of start days to find the tasks starting around day d, then
                // leans towards earlier ones. Day 182 of 365 with 200 tasks gives centre 99 and a
                // choice from 83 to 103.
                const int centre = int(double(d) * taskCount / dayCount);
                const int k = std::clamp(centre + rng.Range(-spread, spread / 4), 0, taskCount - 1);
                taskId = tasks[size_t(k)].id;
            }
            nextEntryId += rng.Chance(0.03) ? 2 : 1;
            ++entryIndex;

            x.Open("PLANENTRY");
            x.Attr("ID", nextEntryId);
            x.Attr("TASKID", taskId);
            x.Attr("STARTTIME", TimeText(start));
            x.Attr("ENDTIME", TimeText(end));
            x.Attr("FIXEDTIME", rng.Chance(0.2) ? 1 : 0);
            // Three entries in ten have no DESCRIPTION element; most of the others have an empty
            // one, so both forms occur.
            if (rng.Chance(0.3)) {
                x.EndEmpty();
                continue;
            }
            x.EndOpen();
            QByteArray note;
            if (rng.Chance(0.15))
                note = rng.Pick(kNotes);
            x.TextElement("DESCRIPTION", note);
            x.Close("PLANENTRY");
        }
        x.Close("DAY");
    }
    x.Close("DAILY");
    // Counts the entries written, which is zero when there are no tasks, whatever the shape asked
    // for.
    st.entries = entryIndex;
    st.maxEntryId = nextEntryId;

    // Moods recorded through the working days.
    const int moodCount = shape.withDefaultMoods ? 20 : 0;
    int nextMoodStateId = 0;
    // Without the default moods both mood sections are left out, since a mood state would have no
    // mood to refer to.
    if (moodCount > 0) {
        x.Open("MOODSDAILY");
        x.EndOpen();
        for (int d = 0; d < dayCount; ++d) {
            if (isDayOff(d) || !rng.Chance(0.6))
                continue;
            x.Open("DAY");
            x.Attr("DATE", DateText(first.addDays(d)));
            x.EndOpen();
            const int states = rng.Range(1, 4);
            int minute = rng.Range(7 * 60, 10 * 60);
            // With these ranges the fourth state starts at 22:00 at the latest, so the midnight
            // check only matters if the ranges grow.
            for (int s = 0; s < states && minute < 24 * 60; ++s) {
                x.Open("MOODSTATE");
                x.Attr("ID", ++nextMoodStateId);
                x.Attr("STARTTIME", TimeText(minute));
                x.Attr("MOODID", rng.Range(1, moodCount));
                x.EndEmpty();
                minute += rng.Range(30, 240);
            }
            x.Close("DAY");
        }
        x.Close("MOODSDAILY");

        x.Open("AVAILABLEMOODS");
        x.EndOpen();
        for (int m = 0; m < moodCount; ++m) {
            x.Open("MOOD");
            // Must number the moods from 1 to moodCount, the range the states above draw their
            // MOODID from.
            x.Attr("ID", m + 1);
            x.Attr("NAME", kDefaultMoods[m][0]);
            x.Attr("COLOR", kDefaultMoods[m][1]);
            x.EndEmpty();
        }
        x.Close("AVAILABLEMOODS");
    }
    st.moods = moodCount;
    st.maxMoodId = moodCount;
    st.moodStates = nextMoodStateId;
    st.maxMoodStateId = nextMoodStateId;

    // Recurrences: mostly weekly meetings and daily routines, some monthly duties.
    if (!recurringTasks.empty()) {
        x.Open("RECURRENCESECTION");
        x.EndOpen();
        for (int k : recurringTasks) {
            const GenTask &t = tasks[size_t(k)];
            // Period 0 is daily with 35%, 1 weekly with 39% and 2 monthly with 26%. Attributes
            // belonging to another period are mostly written as 0.
            const int period = rng.Chance(0.35) ? 0 : rng.Chance(0.6) ? 1 : 2;
            const int weekday = rng.Range(1, 5);
            // Half-hour steps from 08:00 to 17:00.
            const int startMinute = rng.Range(16, 34) * 30;
            // 0 has no end, 1 ends after a number of occurrences and 2 on a date; the attributes
            // below are filled to match.
            const int endType = rng.Chance(0.7) ? 0 : rng.Chance(0.5) ? 1 : 2;
            x.Open("RECURRENCE");
            // The recurrence carries its task's ID, which is what ties the two together.
            x.Attr("ID", t.id);
            x.Attr("PATTERNPERIOD", period);
            x.Attr("EVERYDAYINDEX", period == 0 ? rng.Range(0, 2) : 0);
            x.Attr("DAYWORKDAY", period == 0 ? rng.Range(0, 2) : 0);
            x.Attr("EVERYWEEKINDEX", period == 1 ? rng.Range(0, 1) : 0);
            const char *const days[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
            // The position in days matches weekday, with Sunday at 0, so the drawn 1 to 5 means
            // Monday to Friday. Friday may be added as a second day.
            for (int w = 0; w < 7; ++w)
                x.Attr(days[w], period == 1 && (w == weekday || (w == 5 && rng.Chance(0.2))) ? 1 : 0);
            const int monthPattern = period == 2 ? rng.Range(0, 1) : 0;
            x.Attr("MONTHPATTERN", monthPattern);
            // Stops at 28 so that the day exists in every month.
            x.Attr("MONTHDAY", rng.Range(1, 28));
            x.Attr("EVERYDAYOFMONTH", period == 2 && monthPattern == 0 ? rng.Range(0, 2) : 0);
            x.Attr("EVERYWEEKDAYOFMONTH", period == 2 && monthPattern == 1 ? rng.Range(0, 2) : 0);
            x.Attr("WEEKNOMONTH", rng.Range(0, 4));
            x.Attr("WEEKDAYMONTH", weekday);
            x.Attr("STARTDATE", DateText(first.addDays(t.startDay)));
            x.Attr("ENDDATE", endType == 2
                                  ? DateText(first.addDays(std::min(dayCount - 1, t.startDay + rng.Range(30, 700))))
                                  : QByteArray());
            x.Attr("ENDTYPE", endType);
            x.Attr("OCCURRENCESNUMBER", endType == 1 ? rng.Range(2, 60) : 1);
            x.Attr("STARTTIME", TimeText(startMinute));
            x.Attr("ENDTIME", TimeText(std::min(startMinute + rng.Range(1, 4) * 15, 23 * 60 + 59)));
            x.Attr("FIXEDTIME", rng.Chance(0.5) ? 1 : 0);
            x.EndEmpty();
        }
        x.Close("RECURRENCESECTION");
    }
    st.recurrences = int(recurringTasks.size());

    if (!holidayDays.empty()) {
        x.Open("HOLIDAYS");
        x.EndOpen();
        for (int d : holidayDays) {
            x.Open("HOLIDAY");
            // Written as a serial day number, unlike the other dates: 2022-01-01 becomes 44562.
            // Holidays and working Saturdays look alike here, and only the weekday tells them
            // apart.
            x.Attr("DATE", int(kSerialEpoch.daysTo(first.addDays(d))));
            x.EndEmpty();
        }
        x.Close("HOLIDAYS");
    }
    st.holidays = int(holidayDays.size());

    // Goals are only counted by the program, but older files carry them.
    x.Open("AVAILABLEGOALS");
    x.EndOpen();
    for (int g = 1; g <= 3; ++g) {
        x.Open("GOAL");
        x.Attr("ID", g);
        x.Attr("NAME", QByteArray("Goal ") + QByteArray::number(g));
        x.EndEmpty();
    }
    x.Close("AVAILABLEGOALS");
    // Must match the number of goals the loop above writes.
    st.goals = 3;
    st.maxGoalId = 3;

    x.Open("PROPERTIES");
    x.Attr("AUTHOR", "Robin Example");
    x.Attr("COMPANY", "Example & Sons Ltd.");
    x.Attr("MANAGER", "Kim Manager");
    x.Attr("TITLE", "Work plan");
    x.EndOpen();
    x.TextElement("ADDRESS", "12 Market Street\nSpringfield");
    x.Close("PROPERTIES");

    x.Open("STATESECTION");
    // Picks the category in the middle of the creation order, or 0, which no category has as its
    // ID.
    x.Attr("SELECTEDCATEGORY", cats.empty() ? 0 : cats[cats.size() / 2].id);
    x.EndOpen();
    for (const GenCategory &c : cats) {
        // Only levels 1 and 2 are listed, the levels that can have subcategories.
        if (c.level < 3 && rng.Chance(0.4)) {
            x.Open("CATEGORYSTATE");
            x.Attr("ID", c.id);
            x.EndEmpty();
        }
    }
    x.Close("STATESECTION");

    x.Close("ROOT");
    x.Raw("\n");

    if (stats)
        *stats = st;
    return out;
}

bool WritePlanFile(const QString &path, const PlanShape &shape, quint32 seed, PlanStats *stats)
{
    // Generated before the file is opened, so stats is filled in even when writing fails.
    const QByteArray bytes = GeneratePlan(shape, seed, stats);
    QSaveFile file(path);
    // Without the fallback, open fails where no temporary file can be made, instead of overwriting
    // the target in place. The target therefore changes only when commit succeeds.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WritePlanFile(const QString &path, PlanSize size, quint32 seed, PlanStats *stats)
{
    return WritePlanFile(path, ShapeFor(size), seed, stats);
}
