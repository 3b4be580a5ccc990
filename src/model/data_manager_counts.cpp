// The items of a plan counted by kind, for a check of a plan file.

#include "model/data_manager.h"

PlanCounts DataManager::CountItems()
{
    PlanCounts counts;
    const XmlNode root = GetDocumentElement();
    if (!root)
        return counts;
    auto everywhere = [&](const char *name) { return int(DescendantElements(root, QString::fromLatin1(name)).size()); };
    // Days and moods by their sections: a DAY also dates the recorded moods, and those are no
    // days of the daily plan.
    auto inSections = [&](const char *section, const char *name) {
        int n = 0;
        for (XmlNode s : ChildElements(root, QString::fromLatin1(section)))
            n += int(ChildElements(s, QString::fromLatin1(name)).size());
        return n;
    };
    counts.categories = everywhere("CATEGORY");
    counts.tasks = everywhere("TASK");
    counts.days = inSections("DAILY", "DAY");
    counts.entries = everywhere("PLANENTRY");
    counts.moods = inSections("AVAILABLEMOODS", "MOOD");
    counts.moodStates = everywhere("MOODSTATE");
    counts.recurrences = everywhere("RECURRENCE");
    counts.holidays = everywhere("HOLIDAY");
    return counts;
}
