#include "model/xml_data_elements.h"

#include "foundation/zen_error.h"

#include <climits>
#include <cstring>

std::array<int, 6> XmlDataElements::s_counters = {0, 0, 0, 0, 0, 0};

namespace {
constexpr const char *kKindNames[6] = {"PLANENTRY", "TASK", "CATEGORY", "MOOD", "MOODSTATE", "GOAL"};

// The ID attribute of a counted element; absent reads as 0. The plain digits the plan writes are
// read in place, anything else goes through the full conversion so its error names the text.
int ReadId(xmlNode *element, int kind)
{
    xmlAttr *attr = element->properties;
    while (attr && std::strcmp(reinterpret_cast<const char *>(attr->name), "ID") != 0)
        attr = attr->next;
    if (!attr)
        return 0;
    const xmlNode *text = attr->children;
    if (text && !text->next && text->type == XML_TEXT_NODE && text->content) {
        const char *p = reinterpret_cast<const char *>(text->content);
        const bool negative = *p == '-';
        if (negative)
            ++p;
        qint64 value = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 10) {
            value = value * 10 + (*p - '0');
            ++p;
            ++digits;
        }
        if (*p == 0 && digits > 0 && value <= INT_MAX)
            return int(negative ? -value : value);
    }
    xmlChar *v = xmlNodeListGetString(element->doc, attr->children, 1);
    const QString raw = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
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
    xmlNode *top = reinterpret_cast<xmlNode *>(GetDocument(true));
    xmlNode *c = top->children;
    while (c) {
        if (c->type == XML_ELEMENT_NODE) {
            const char *name = reinterpret_cast<const char *>(c->name);
            for (int k = 0; k < 6; ++k) {
                if (std::strcmp(name, kKindNames[k]) != 0)
                    continue;
                const int id = ReadId(c, k);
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
    return ++s_counters[int(kind)];
}

int XmlDataElements::Counter(IdKind kind)
{
    return s_counters[int(kind)];
}

void XmlDataElements::SetCounter(IdKind kind, int value)
{
    s_counters[int(kind)] = value;
}
