// The items of a plan counted by kind, for a check of a plan file.

#include "model/data_manager.h"
#include "model/plan_names.h"

PlanCounts DataManager::CountItems()
{
    PlanCounts counts;
    const XmlNode root = GetDocumentElement();
    if (!root)
        return counts;
    auto everywhere = [&](const QString &name) { return int(DescendantElements(root, name).size()); };
    // Days and moods by their sections: a DAY also dates the recorded moods, and those are no
    // days of the daily plan.
    auto inSections = [&](const QString &section, const QString &name) {
        int n = 0;
        for (XmlNode s : ChildElements(root, section))
            n += int(ChildElements(s, name).size());
        return n;
    };
    counts.categories = everywhere(PlanNames::Category);
    counts.tasks = everywhere(PlanNames::Task);
    counts.days = inSections(PlanNames::Daily, PlanNames::Day);
    counts.entries = everywhere(PlanNames::PlanEntry);
    counts.moods = inSections(PlanNames::AvailableMoods, PlanNames::Mood);
    counts.moodStates = everywhere(PlanNames::MoodState);
    counts.recurrences = everywhere(PlanNames::Recurrence);
    counts.holidays = everywhere(PlanNames::Holiday);
    return counts;
}
