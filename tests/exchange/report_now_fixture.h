#pragma once

// A week seen from the middle of it, for checking what the reports call worked, planned and
// overdue: the moment is Friday 2026-03-13 10:30, weeks start on Monday 2026-03-09.
//   - "Report draft": 2.0 h worked on Monday, 3.0 h planned for Saturday (a day off).
//   - "Client call": an entry running now, 10:00-11:00: 0.5 h worked, 0.5 h still planned; due
//     tomorrow, so not overdue.
//   - "Expenses": open, due yesterday: the one overdue task.
//   - "Old invoice": completed long ago with 1.0 h on Tuesday: never overdue.
// So the week holds 3.5 h worked and 3.5 h planned; moods on Monday (Happy) and Friday (Tired).

#include <QDateTime>
#include <QFile>
#include <QString>

namespace ReportNowFixture {

constexpr int kWeekStart = 46090; // Monday 2026-03-09
constexpr int kWeekEnd = 46096;   // Sunday 2026-03-15

inline QDateTime Now()
{
    return QDateTime(QDate(2026, 3, 13), QTime(10, 30));
}

inline const char *PlanXml()
{
    return R"(<ROOT>
  <DESCRIPTION/>
  <CATEGORY ID="1" NAME="Work" STATUS="0" DEADLINE="2026-04-01">
    <TASK ID="1" NAME="Report draft" STATUS="1" IMPORTANCE="1" DEADLINE="2026-03-20" ESTIMATION="6.0"/>
    <TASK ID="2" NAME="Client call" STATUS="1" IMPORTANCE="0" DEADLINE="2026-03-14" ESTIMATION="2.0"/>
    <TASK ID="3" NAME="Expenses" STATUS="0" IMPORTANCE="1" DEADLINE="2026-03-12" ESTIMATION="1.0"/>
    <TASK ID="4" NAME="Old invoice" STATUS="2" IMPORTANCE="1" DEADLINE="2026-03-01" ESTIMATION="1.0"/>
  </CATEGORY>
  <DAILY>
    <DAY DATE="2026-03-09"><PLANENTRY ID="1" TASKID="1" STARTTIME="09:00" ENDTIME="11:00" FIXEDTIME="0"/></DAY>
    <DAY DATE="2026-03-10"><PLANENTRY ID="2" TASKID="4" STARTTIME="14:00" ENDTIME="15:00" FIXEDTIME="0"/></DAY>
    <DAY DATE="2026-03-13"><PLANENTRY ID="3" TASKID="2" STARTTIME="10:00" ENDTIME="11:00" FIXEDTIME="1"/></DAY>
    <DAY DATE="2026-03-14"><PLANENTRY ID="4" TASKID="1" STARTTIME="09:00" ENDTIME="12:00" FIXEDTIME="0"/></DAY>
  </DAILY>
  <AVAILABLEMOODS>
    <MOOD ID="1" NAME="Happy" COLOR="11ee11"/>
    <MOOD ID="2" NAME="Tired" COLOR="8888ff"/>
  </AVAILABLEMOODS>
  <MOODSDAILY>
    <DAY DATE="2026-03-09"><MOODSTATE ID="1" STARTTIME="09:00" MOODID="1"/></DAY>
    <DAY DATE="2026-03-13"><MOODSTATE ID="2" STARTTIME="10:15" MOODID="2"/></DAY>
  </MOODSDAILY>
  <HOLIDAYS/>
</ROOT>)";
}

inline bool Write(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(PlanXml()) > 0;
}

} // namespace ReportNowFixture
