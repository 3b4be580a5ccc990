// Holidays: days whose working status is the opposite of the default (weekends off, weekdays on).

#include "model/data_manager.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include "foundation/date_value.h"

namespace {
const QString kHolidays = QStringLiteral("HOLIDAYS");
const QString kHoliday = QStringLiteral("HOLIDAY");
const QString kDate = QStringLiteral("DATE");
} // namespace

QList<DayValue> DataManager::ReadHolidays()
{
    QList<double> days;
    for (XmlNode h : DescendantElements(GetOrCreateSection(kHolidays), kHoliday))
        days.append(XmlValues::ReadDaySerial(*this, h, kDate));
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
    return weekend != ReadHolidays().contains(DatePart(date));
}

void DataManager::ToggleHoliday(DayValue date)
{
    const double day = DatePart(date);
    XmlNode section = GetOrCreateSection(kHolidays);
    const QByteArray text = XmlValues::DaySerialText(day).toUtf8();
    for (XmlNode h : DescendantElements(section, kHoliday)) {
        if (PlanScan::AttributeEquals(*this, h, "DATE", text)) {
            RemoveNode(h);
            return;
        }
    }
    XmlNode holiday = AppendChild(section, CreateElement(kHoliday));
    XmlValues::WriteDaySerial(*this, holiday, kDate, day);
}
