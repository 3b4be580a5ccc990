// Document properties and the categories tree's state saved with the plan.

#include "model/data_manager.h"
#include "model/plan_names.h"

#include "model/xml_values.h"

namespace {

} // namespace

// Reads and writes the plan's document properties and the state of the categories tree. The
// selected category is a value on the state section itself, while each expanded category is a
// child element of it, so the two can be replaced independently. GetProperties clears its result
// first, so a plan without properties gives defaults and not what the caller passed in.
void DataManager::GetProperties(DocumentProperties &properties)
{
    properties = DocumentProperties();
    // Only looked up: a plan whose properties were never set keeps no PROPERTIES element.
    XmlNode node = GetChild(GetDocumentElement(), PlanNames::Properties);
    if (!node)
        return;
    properties.setAuthor(XmlValues::ReadText(*this, node, PlanNames::Author));
    properties.setManager(XmlValues::ReadText(*this, node, PlanNames::Manager));
    properties.setCompany(XmlValues::ReadText(*this, node, PlanNames::Company));
    properties.setTitle(XmlValues::ReadText(*this, node, PlanNames::Title));
    properties.setAddress(XmlValues::ReadRichText(*this, node, PlanNames::Address));
}

// Writes all five properties, so a caller changing one should start from GetProperties.
void DataManager::SetProperties(const DocumentProperties &properties)
{
    XmlNode node = GetOrCreateSection(PlanNames::Properties);
    XmlValues::WriteText(*this, node, PlanNames::Author, properties.author());
    XmlValues::WriteText(*this, node, PlanNames::Company, properties.company());
    XmlValues::WriteText(*this, node, PlanNames::Manager, properties.manager());
    XmlValues::WriteText(*this, node, PlanNames::Title, properties.title());
    XmlValues::WriteRichText(*this, node, properties.address(), PlanNames::Address);
}

int DataManager::GetSelectedCategory()
{
    return XmlValues::ReadInteger(*this, GetOrCreateSection(PlanNames::StateSection), PlanNames::SelectedCategory);
}

void DataManager::SetSelectedCategory(int id)
{
    XmlValues::WriteInteger(*this, GetOrCreateSection(PlanNames::StateSection), PlanNames::SelectedCategory, id);
}

// Replaces the list with the IDs in document order, which is the order SetExpandedCategories wrote
// them in.
void DataManager::GetExpandedCategories(QList<int> &ids)
{
    ids.clear();
    // Every child element counts, whatever its name; one without an ID stands for the root level.
    for (XmlNode node : ChildElements(GetOrCreateSection(PlanNames::StateSection)))
        ids.append(XmlValues::ReadInteger(*this, node, PlanNames::Id));
}

void DataManager::SetExpandedCategories(const QList<int> &ids)
{
    XmlNode section = GetOrCreateSection(PlanNames::StateSection);
    // The old elements go first, or each save would add to the last one. An empty list therefore
    // leaves nothing expanded, and the selected category is not affected.
    RemoveChildren(section);
    for (int id : ids)
        XmlValues::WriteInteger(*this, AppendChild(section, CreateElement(PlanNames::CategoryState)), PlanNames::Id,
                                id);
}
