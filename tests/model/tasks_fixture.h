#pragma once

// What the task store tests share: small helpers, the settings every test starts from and a small
// category tree.

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "model/data_manager.h"
#include "model/plan_scan.h"
#include "model/xml_values.h"
#include "zenfind/support/zen_error.h"

#include "../support/model_helpers.h"
#include "../support/test_home.h"

#include <QObject>
#include <QRandomGenerator>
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

using ModelHelpers::ErrorCode;
using ModelHelpers::Load;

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
    TestHome::UseAsConfigAndHome(home);
    OptionsSettings::SetStartOfWeek(2); // Monday
    OptionsSettings::SetAllowSimultaneous(0);
}

// Wednesday 2024-05-08, noon.
inline void PinClock()
{
    Clock::Pin(QDateTime(QDate(2024, 5, 8), QTime(12, 0)));
}

} // namespace TasksFixture

// The task store's test programs derive from this: settings of their own for the whole program,
// and "now" pinned to Wednesday noon around every test function.
class TasksTestCase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        TasksFixture::SetUp(m_home);
    }
    void init() { TasksFixture::PinClock(); }
    void cleanup() { Clock::Pin(QDateTime()); }
};
