#include "model/xml_data_elements.h"
#include "model/plan_names.h"

#include "zenfind/support/zen_error.h"
#include "model/plan_scan.h"

#include <cstring>
#include <limits>

std::array<int, 6> XmlDataElements::s_counters = {0, 0, 0, 0, 0, 0};

namespace {
constexpr const char *kKindNames[6] = {PlanNames::PlanEntry, PlanNames::Task,      PlanNames::Category,
                                       PlanNames::Mood,      PlanNames::MoodState, PlanNames::Goal};

// The ID attribute of a counted element; absent reads as 0. The plain digits the plan writes are
// read in place, anything else goes through the full conversion so its error names the text.
int ReadId(xmlNode *element, int kind, QByteArray &scratch)
{
    const char *text = PlanScan::RawAttribute(element, PlanNames::Id, scratch);
    if (!text)
        return 0;
    if (const auto id = PlanScan::PlainInteger(text))
        return *id;
    const QString raw = QString::fromUtf8(text);
    bool ok = false;
    const int id = raw.trimmed().toInt(&ok);
    if (!ok)
        throw ZenError(ZenCode::TypeMismatch,
                       QStringLiteral("The ID attribute of a %1 element holds \"%2\", which is not a whole number.")
                           .arg(QLatin1String(kKindNames[kind]), raw));
    return id;
}

} // namespace

QString XmlDataElements::KindElement(IdKind kind)
{
    return QString::fromLatin1(kKindNames[int(kind)]);
}

void XmlDataElements::InitCounters()
{
    // One walk over the whole tree sets all six counters (the largest ID of each kind anywhere).
    std::array<int, 6> best = {0, 0, 0, 0, 0, 0};
    QByteArray scratch;
    xmlNode *top = reinterpret_cast<xmlNode *>(GetDocument(true));
    xmlNode *c = top->children;
    while (c) {
        if (c->type == XML_ELEMENT_NODE) {
            const char *name = reinterpret_cast<const char *>(c->name);
            for (int k = 0; k < 6; ++k) {
                if (std::strcmp(name, kKindNames[k]) != 0)
                    continue;
                const int id = ReadId(c, k, scratch);
                best[k] = std::max(best[k], id);
                break;
            }
            if (c->children) {
                c = c->children;
                continue;
            }
        }
        while (c && !c->next && c != top)
            c = c->parent;
        if (!c || c == top)
            break;
        c = c->next;
    }
    s_counters = best;
}

int XmlDataElements::NextId(IdKind kind)
{
    int &counter = s_counters[int(kind)];
    // The largest ID in the plan is the largest an int holds: counting on would wrap round to a
    // negative ID. The item is not added, and the plan stays as it was.
    if (counter >= std::numeric_limits<int>::max())
        throw ZenError(ZenCode::Fail,
                       QStringLiteral("No new %1 can be added: the plan already has an ID %2, the largest a plan can hold.")
                           .arg(QLatin1String(kKindNames[int(kind)]), QString::number(counter)));
    return ++counter;
}

int XmlDataElements::Counter(IdKind kind)
{
    return s_counters[int(kind)];
}

void XmlDataElements::SetCounter(IdKind kind, int value)
{
    s_counters[int(kind)] = value;
}
