#pragma once

// What the task store tests share: small helpers, the settings every test starts from and a small
// category tree.

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "foundation/zen_error.h"
#include "model/data_manager.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace TasksFixture {

inline double D(int y, int m, int d)
{
    return MakeDateTime(y, m, d).value();
}
inline QString Text(double day)
{
    return FormatDateText(DateValue(day));
}

// Loads a plan fragment and sets the ID counters from it, as opening a file does.
inline void Load(DataManager &dm, const QString &xml)
{
    dm.LoadXml(xml);
    dm.InitCounters();
}

inline uint32_t ErrorCode(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ZenError &e) {
        return e.code();
    }
    return 0;
}

inline QList<int> Ids(const QList<Task> &tasks)
{
    QList<int> ids;
    for (const Task &t : tasks)
        ids.append(t.id());
    return ids;
}

// A small tree: A(1) > B(2) > C(3), with tasks in each and one under ROOT.
inline const char *const kTree = R"(<ROOT>
  <CATEGORY ID="1" NAME="A" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="a1" STATUS="0" IMPORTANCE="0" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <CATEGORY ID="2" NAME="B" STATUS="0" DEADLINE="2024-05-20">
      <TASK ID="11" NAME="b1" STATUS="1" IMPORTANCE="2" DEADLINE="2024-05-08" ESTIMATION="1.5"/>
      <CATEGORY ID="3" NAME="C" STATUS="0" DEADLINE="2024-05-20">
        <TASK ID="12" NAME="c1" STATUS="2" DEADLINE="2024-05-01" ESTIMATION="3.2"/>
      </CATEGORY>
    </CATEGORY>
    <TASK ID="13" NAME="a2" STATUS="0" DEADLINE="2024-05-09" ESTIMATION="0.4"/>
  </CATEGORY>
  <TASK ID="14" NAME="r1" DEADLINE="2024-05-08" ESTIMATION="1.0"/>
</ROOT>)";

// Settings in a folder of the test's own, weeks starting on Monday, overlaps adjusted.
inline void SetUp(const QTemporaryDir &home)
{
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    OptionsSettings::SetStartOfWeek(2); // Monday
    OptionsSettings::SetAllowSimultaneous(0);
}

// Wednesday 2024-05-08, noon.
inline void PinClock()
{
    Clock::pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
}

} // namespace TasksFixture
