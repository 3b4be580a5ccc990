// The mood list and the moods recorded through the day.

#include "model/data_manager.h"
#include "model/plan_names.h"

#include "foundation/date_value.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include <cstring>

namespace {

// Whitespace between elements is layout, not content: a hand-edited <AVAILABLEMOODS> </AVAILABLEMOODS>
// is as empty as <AVAILABLEMOODS/> (the parser keeps such whitespace when it is all an element holds).
bool HasContent(XmlNode node)
{
    for (xmlNode *c = node->children; c; c = c->next) {
        // Any node other than text counts as content, so a section holding just an XML comment is
        // not empty.
        if (c->type != XML_TEXT_NODE)
            return true;
        if (!xmlIsBlankNode(c))
            return true;
    }
    return false;
}

// The first child element `name` whose attribute `attr` holds exactly `value`, as the query
// name[@attr="value"] would select it, without compiling a query.
XmlNode FindChildByAttribute(XmlNode parent, const char *name, const char *attr, const QByteArray &value)
{
    for (xmlNode *c = parent->children; c; c = c->next) {
        if (!XmlDoc::IsElement(c, name))
            continue;
        // xmlGetProp returns an allocated copy, or null if the attribute is missing. The result of
        // the comparison is kept in match so that the copy can be freed before either way out of
        // the loop.
        xmlChar *v = xmlGetProp(c, BAD_CAST attr);
        const bool match = v && std::strcmp(reinterpret_cast<const char *>(v), value.constData()) == 0;
        if (v)
            xmlFree(v);
        if (match)
            return c;
    }
    return nullptr;
}

} // namespace

// Looks the ID up in the index and accepts only a node directly under the mood list, so an indexed
// node elsewhere with the same ID is passed over. The result is null if nothing fits, which
// callers turn into an error.
XmlNode DataManager::FindMoodNode(int id)
{
    XmlNode section = GetOrCreateSection(PlanNames::AvailableMoods);
    return PlanIndex::First(Index().WithId(PlanIndex::Moods, id),
                            [section](XmlNode n) { return n->parent == section; });
}

void DataManager::ReadMood(XmlNode node, Mood &mood)
{
    mood.setId(XmlValues::ReadInteger(*this, node, PlanNames::Id));
    mood.setName(XmlValues::ReadText(*this, node, PlanNames::Name));
    // The description is not read from the plan. Clearing it keeps a reused Mood object from
    // carrying over the text of the previous one; WriteMood leaves it out likewise.
    mood.setDescription(QString());
    mood.setColor(Mood::FromRgb(XmlValues::ReadColour(*this, node, PlanNames::Color)));
}

void DataManager::WriteMood(XmlNode node, const Mood &mood)
{
    XmlValues::WriteInteger(*this, node, PlanNames::Id, mood.id());
    XmlValues::WriteText(*this, node, PlanNames::Name, mood.name());
    XmlValues::WriteColour(*this, node, PlanNames::Color, mood.rgb());
}

void DataManager::GetMoods(QList<Mood> &moods)
{
    moods.clear();
    for (XmlNode node : ChildElements(GetOrCreateSection(PlanNames::AvailableMoods), PlanNames::Mood)) {
        Mood mood;
        ReadMood(node, mood);
        moods.append(mood);
    }
}

// Returns true only if the defaults were added. A list with a single mood left counts as filled,
// so deleted defaults do not come back until the list is empty.
bool DataManager::EnsureDefaultMoods()
{
    if (HasContent(GetOrCreateSection(PlanNames::AvailableMoods)))
        return false;
    // Built one by one in table order, so they take consecutive IDs after the MOOD counter.
    for (const Mood::Default &d : Mood::Defaults())
        AddMood(Mood(QString::fromLatin1(d.name), Mood::MakeColor(d.red, d.green, d.blue)));
    return true;
}

void DataManager::GetMood(int id, Mood &mood)
{
    XmlNode node = FindMoodNode(id);
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("The plan has no mood with the ID %1.").arg(id));
    ReadMood(node, mood);
}

// The mood's ID is written as it stands, without a check for one already in the list, so the
// caller has to supply an unused one.
void DataManager::AddMood(const Mood &mood)
{
    XmlNode node = AppendChild(GetOrCreateSection(PlanNames::AvailableMoods), CreateElement(PlanNames::Mood));
    WriteMood(node, mood);
}

// The ID inside mood selects the node, so this method cannot be used to change an ID. Name and
// colour are both overwritten.
void DataManager::UpdateMood(const Mood &mood)
{
    XmlNode node = FindMoodNode(mood.id());
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("The plan has no mood with the ID %1.").arg(mood.id()));
    WriteMood(node, mood);
}

// Only the list element is removed. Moods already recorded under this ID stay in their days, so
// readers of the records can meet an ID that GetMood rejects.
void DataManager::DeleteMood(int id)
{
    XmlNode node = FindMoodNode(id);
    if (!node)
        throw ZenError(ZenCode::Pointer, QStringLiteral("The plan has no mood with the ID %1.").arg(id));
    RemoveNode(node);
}

QList<DataManager::MoodRecord> DataManager::GetMoodRecords(DayValue from, DayValue to)
{
    QList<MoodRecord> records;
    // Looked up without creating it, unlike in RecordMood: a plan with no recorded moods gives an
    // empty list and gains no section.
    XmlNode daily = GetChild(GetDocumentElement(), PlanNames::MoodsDaily.string());
    if (!daily)
        return records;
    for (XmlNode day : ChildElements(daily, PlanNames::Day.string())) {
        const double date = DatePart(XmlValues::ReadDate(*this, day, PlanNames::Date.string()));
        // Both bounds are inclusive and compared by whole days, so a from of 45000.75 still
        // includes day 45000. A bound of zero or less leaves that side open.
        if ((from > 0.0 && date < DatePart(from)) || (to > 0.0 && date > DatePart(to)))
            continue;
        for (XmlNode state : ChildElements(day, PlanNames::MoodState.string()))
            records.append(MoodRecord{date, XmlValues::ReadTime(*this, state, PlanNames::StartTime.string()),
                                      XmlValues::ReadInteger(*this, state, PlanNames::MoodId.string())});
    }
    return records;
}

// Adds a record and replaces none, so a day can hold several. The mood ID is not checked against
// the list.
void DataManager::RecordMood(DayValue date, int moodId)
{
    XmlNode daily = GetOrCreateSection(PlanNames::MoodsDaily);
    const QString dateText = FormatDateText(DateValue(date));
    // The day is found by its exact date text, so the text stored by WriteDate below must match
    // FormatDateText; otherwise each record would start another element for the same day.
    XmlNode day = FindChildByAttribute(daily, PlanNames::Day, PlanNames::Date, dateText.toUtf8());
    if (!day) {
        day = AppendChild(daily, CreateElement(PlanNames::Day));
        XmlValues::WriteDate(*this, day, PlanNames::Date, date);
    }
    // The record's own ID and its time come from the new MoodState, while date only chooses the
    // day element; a time of day within date is not used as the start time.
    const MoodState state(moodId);
    XmlNode node = AppendChild(day, CreateElement(PlanNames::MoodState));
    XmlValues::WriteInteger(*this, node, PlanNames::Id, state.id());
    XmlValues::WriteTime(*this, node, PlanNames::StartTime, state.time());
    XmlValues::WriteInteger(*this, node, PlanNames::MoodId, state.moodId());
}
