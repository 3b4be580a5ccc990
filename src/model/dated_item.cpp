/*
 * Works out the deadline day in GetDeadline and formats it two ways, so an unset date becomes
 * today in both.
 */
#include "model/dated_item.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"

double DatedItem::GetDeadline() const
{
    return m_date == 0.0 ? Today().value() : DatePart(m_date);
}

QString DatedItem::GetDeadlineFileText() const
{
    return FormatDateText(DateValue(GetDeadline()));
}

QString DatedItem::GetDeadlineDisplayText() const
{
    return FormatDisplayDate(DateValue(GetDeadline()));
}
