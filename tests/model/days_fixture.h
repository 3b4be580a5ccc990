#pragma once

// What the daily plan tests share: plan fragments written as "09:00-10:00 F10:00-11:00", reading a
// day back in that form, and the settings every test starts from.

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include "../support/model_helpers.h"
#include "../support/test_home.h"

#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <vector>

namespace DaysFixture {

inline double D(const QString &text)
{
    return ParseDate(text).value();
}
inline double T(const QString &text)
{
    return ParseTypedTime(text);
}
inline QString Text(double day)
{
    return FormatDateText(DateValue(day));
}
inline QString Hm(double time)
{
    return FormatTimeText(DateValue(time));
}

using ModelHelpers::ErrorCode;
using ModelHelpers::Load;

// Tasks 1 to 6 in category "Work", each with a 10-hour estimate unless given.
inline QString Tasks(const QString &extra = QString())
{
    QString tasks;
    for (int id = 1; id <= 6; ++id)
        tasks += QStringLiteral("<TASK ID=\"%1\" NAME=\"t%1\" STATUS=\"0\" IMPORTANCE=\"1\" DEADLINE=\"2005-03-10\" "
                                "ESTIMATION=\"10.0\"/>")
                     .arg(id);
    return QStringLiteral("<CATEGORY ID=\"1\" NAME=\"Work\" STATUS=\"0\" DEADLINE=\"2005-03-31\">%1%2</CATEGORY>")
        .arg(tasks, extra);
}

// PLANENTRY elements from "09:00-10:00 F10:00-11:00 ..." (F: fixed), IDs from firstId, the n-th
// entry of task n (cycling through the six tasks).
inline QString Entries(const QString &layout, int firstId = 1)
{
    QString xml;
    int id = firstId;
    for (const QString &item : layout.split(u' ', Qt::SkipEmptyParts)) {
        const bool fixed = item.startsWith(u'F');
        const QStringList times = item.mid(fixed ? 1 : 0).split(u'-');
        xml += QStringLiteral("<PLANENTRY ID=\"%1\" TASKID=\"%2\" STARTTIME=\"%3\" ENDTIME=\"%4\" FIXEDTIME=\"%5\"/>")
                   .arg(id)
                   .arg((id - 1) % 6 + 1)
                   .arg(times.value(0), times.value(1))
                   .arg(fixed ? 1 : 0);
        ++id;
    }
    return xml;
}

inline QString Plan(const QString &daily, const QString &rest = QString())
{
    return QStringLiteral("<ROOT>%1<DAILY>%2</DAILY>%3</ROOT>").arg(Tasks(), daily, rest);
}

inline QString Day(const QString &date, const QString &layout, int firstId = 1)
{
    return QStringLiteral("<DAY DATE=\"%1\">%2</DAY>").arg(date, Entries(layout, firstId));
}

// The entries of a day as stored, in the form Entries() takes.
inline QString DayText(DataManager &dm, double date)
{
    QStringList items;
    QList<PlanEntry> entries;
    dm.GetDayEntries(date, entries);
    for (const PlanEntry &e : entries)
        items.append(
            QStringLiteral("%1%2-%3").arg(e.isFixed() ? QStringLiteral("F") : QString(), Hm(e.start()), Hm(e.end())));
    return items.join(u' ');
}

inline QList<int> DayIds(DataManager &dm, double date)
{
    QList<int> ids;
    QList<PlanEntry> entries;
    dm.GetDayEntries(date, entries);
    for (const PlanEntry &e : entries)
        ids.append(e.id());
    return ids;
}

inline int TaskStatus(DataManager &dm, int id)
{
    Task t;
    dm.GetTask(id, t);
    return t.status();
}

} // namespace DaysFixture

// The daily plan's test programs derive from this: settings of their own for the whole program,
// and around every test function "now" pinned to a Tuesday noon, overlaps adjusted and the day
// beginning at 09:00.
class DaysTestCase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TestHome::UseAsConfigAndHome(m_home);
        OptionsSettings::SetStartOfWeek(1);
    }
    void init()
    {
        Clock::Pin(QDateTime(QDate(2005, 3, 1), QTime(12, 0))); // a Tuesday
        OptionsSettings::SetAllowSimultaneous(0);
        OptionsSettings::SetDayBegin(QStringLiteral("09:00"));
    }
    void cleanup() { Clock::Pin(QDateTime()); }
};
