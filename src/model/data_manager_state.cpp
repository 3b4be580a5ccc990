// Document properties and the categories tree's state saved with the plan.

#include "model/data_manager.h"

#include "model/xml_values.h"

namespace {

const QString kProperties = QStringLiteral("PROPERTIES");
const QString kStateSection = QStringLiteral("STATESECTION");
const QString kCategoryState = QStringLiteral("CATEGORYSTATE");
const QString kSelectedCategory = QStringLiteral("SELECTEDCATEGORY");
const QString kAuthor = QStringLiteral("AUTHOR");
const QString kCompany = QStringLiteral("COMPANY");
const QString kManager = QStringLiteral("MANAGER");
const QString kTitle = QStringLiteral("TITLE");
const QString kAddress = QStringLiteral("ADDRESS");
const QString kId = QStringLiteral("ID");

} // namespace

void DataManager::GetProperties(DocumentProperties &properties)
{
    properties = DocumentProperties();
    // Only looked up: a plan whose properties were never set keeps no PROPERTIES element.
    XmlNode node = GetChild(GetDocumentElement(), kProperties);
    if (!node)
        return;
    properties.setAuthor(XmlValues::ReadText(*this, node, kAuthor));
    properties.setManager(XmlValues::ReadText(*this, node, kManager));
    properties.setCompany(XmlValues::ReadText(*this, node, kCompany));
    properties.setTitle(XmlValues::ReadText(*this, node, kTitle));
    properties.setAddress(XmlValues::ReadRichText(*this, node, kAddress));
}

void DataManager::SetProperties(const DocumentProperties &properties)
{
    XmlNode node = GetOrCreateSection(kProperties);
    XmlValues::WriteText(*this, node, kAuthor, properties.author());
    XmlValues::WriteText(*this, node, kCompany, properties.company());
    XmlValues::WriteText(*this, node, kManager, properties.manager());
    XmlValues::WriteText(*this, node, kTitle, properties.title());
    XmlValues::WriteRichText(*this, node, properties.address(), kAddress);
}

int DataManager::GetSelectedCategory()
{
    return XmlValues::ReadInteger(*this, GetOrCreateSection(kStateSection), kSelectedCategory);
}

void DataManager::SetSelectedCategory(int id)
{
    XmlValues::WriteInteger(*this, GetOrCreateSection(kStateSection), kSelectedCategory, id);
}

void DataManager::GetExpandedCategories(QList<int> &ids)
{
    ids.clear();
    // Every child element counts, whatever its name; one without an ID stands for the root level.
    for (XmlNode node : ChildElements(GetOrCreateSection(kStateSection)))
        ids.append(XmlValues::ReadInteger(*this, node, kId));
}

void DataManager::SetExpandedCategories(const QList<int> &ids)
{
    XmlNode section = GetOrCreateSection(kStateSection);
    RemoveChildren(section);
    for (int id : ids)
        XmlValues::WriteInteger(*this, AppendChild(section, CreateElement(kCategoryState)), kId, id);
}
