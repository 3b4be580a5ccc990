// Holidays: days whose working status is the opposite of the default (weekends off, weekdays on).

#include "model/data_manager.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include "foundation/date_value.h"

namespace {
} // namespace

// The section is walked again on each call, so no cached list can go stale after a toggle. It is
// fetched with the get-or-create call, so even a read may add an empty section.
QList<DayValue> DataManager::ReadHolidays()
{
    QList<double> days;
    for (XmlNode h : DescendantElements(GetOrCreateSection(PlanNames::Holidays), PlanNames::Holiday))
        days.append(XmlValues::ReadDaySerial(*this, h, PlanNames::Date));
    return days;
}

void DataManager::GetHolidays(QList<DayValue> &holidays)
{
    holidays = ReadHolidays();
}

bool DataManager::IsDayOff(DayValue date)
{
    const int weekday = Weekday(date);
    const bool weekend = weekday == 1 || weekday == 7;
    // The comparison works as an exclusive or: a listed weekend day gives true != true, a working
    // day, while a listed weekday gives false != true, a day off. DatePart drops the time so that
    // the date can equal a stored whole day.
    return weekend != ReadHolidays().contains(DatePart(date));
}

void DataManager::ToggleHoliday(DayValue date)
{
    const double day = DatePart(date);
    XmlNode section = GetOrCreateSection(PlanNames::Holidays);
    const QByteArray text = XmlValues::DaySerialText(day).toUtf8();
    // The first matching element is removed and the method returns at once, so the walk does not
    // step on from a removed node. Falling out of the loop means the day was not listed, and it is
    // added.
    for (XmlNode h : DescendantElements(section, PlanNames::Holiday)) {
        if (PlanScan::AttributeEquals(*this, h, PlanNames::Date, text)) {
            RemoveNode(h);
            return;
        }
    }
    XmlNode holiday = AppendChild(section, CreateElement(PlanNames::Holiday));
    XmlValues::WriteDaySerial(*this, holiday, PlanNames::Date, day);
}
