/*
 * Passes a new category's common fields to DatedItem and keeps only the status itself.
 */
#include "model/category.h"

#include "model/xml_data_elements.h"

Category::Category(const QString &name, const QString &description, double deadline, int status)
    : DatedItem(XmlDataElements::NextId(IdKind::Category), name, description, deadline), m_status(status)
{
}
