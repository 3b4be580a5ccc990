#include "model/plan_scan.h"

#include "foundation/date_value.h"

namespace PlanScan {

double ReadTime(XmlNode node, const char *name)
{
    QByteArray scratch;
    const char *t = RawAttribute(node, name, scratch);
    if (!t)
        return 0.0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (std::strlen(t) == 5 && digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4])) {
        const int h = (t[0] - '0') * 10 + (t[1] - '0');
        const int m = (t[3] - '0') * 10 + (t[4] - '0');
        if (h <= 23 && m <= 59)
            return (h * 3600 + m * 60) / 86400.0;
    }
    return ParseTypedTime(QString::fromUtf8(t));
}

} // namespace PlanScan
