#pragma once

// A small plan for the report tests: two weeks of March 2026 (weeks start on Monday 2026-03-09),
// a nested category, a completed task, an overdue one, a holiday on Thursday 2026-03-12, two moods,
// and names that need escaping. The week of 2026-03-09 holds 9.3 hours: 5.5 on "Home page & <nav>",
// 3.0 on "Contact form" and 0.8 on "Invoices".

#include <QFile>
#include <QString>

namespace ReportFixture {

// Day numbers of the week of 2026-03-09 and of the day before it (the week of 2026-03-02 has 1.0 h).
constexpr int kWeekStart = 46090;
constexpr int kWeekEnd = 46096;
constexpr int kPreviousWeekStart = 46083;

inline const char *PlanXml()
{
    return R"(<ROOT>
  <DESCRIPTION/>
  <CATEGORY ID="1" NAME="Website" STATUS="0" DEADLINE="2026-04-01">
    <CATEGORY ID="3" NAME="Design" STATUS="0" DEADLINE="2026-04-01">
      <TASK ID="1" NAME="Home page &amp; &lt;nav&gt;" STATUS="2" IMPORTANCE="0" DEADLINE="2026-03-10" ESTIMATION="6.0" ORIGINALESTIMATION="4.0"/>
    </CATEGORY>
    <TASK ID="2" NAME="Contact form" STATUS="1" IMPORTANCE="1" DEADLINE="2026-03-04" ESTIMATION="5.0" ORIGINALESTIMATION="5.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Backoffice" STATUS="0" DEADLINE="2026-04-01">
    <TASK ID="3" NAME="Invoices" STATUS="0" IMPORTANCE="2" DEADLINE="2026-03-20" ESTIMATION="3.0"/>
  </CATEGORY>
  <TASK ID="4" NAME="Loose task" STATUS="0" DEADLINE="2026-03-12" ESTIMATION="1.0"/>
  <DAILY>
    <DAY DATE="2026-03-02">
      <PLANENTRY ID="6" TASKID="2" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/>
    </DAY>
    <DAY DATE="2026-03-09">
      <PLANENTRY ID="1" TASKID="1" STARTTIME="09:00" ENDTIME="11:30" FIXEDTIME="0"><DESCRIPTION>Layout &lt;b&gt;draft&lt;/b&gt;</DESCRIPTION></PLANENTRY>
      <PLANENTRY ID="2" TASKID="2" STARTTIME="13:00" ENDTIME="15:00" FIXEDTIME="1"/>
    </DAY>
    <DAY DATE="2026-03-10">
      <PLANENTRY ID="3" TASKID="1" STARTTIME="09:00" ENDTIME="12:00" FIXEDTIME="0"/>
      <PLANENTRY ID="4" TASKID="3" STARTTIME="14:00" ENDTIME="14:48" FIXEDTIME="0"/>
    </DAY>
    <DAY DATE="2026-03-12">
      <PLANENTRY ID="5" TASKID="2" STARTTIME="10:00" ENDTIME="11:00" FIXEDTIME="0"/>
    </DAY>
  </DAILY>
  <AVAILABLEMOODS>
    <MOOD ID="1" NAME="Happy" COLOR="11ee11"/>
    <MOOD ID="2" NAME="Tired" COLOR="8888ff"/>
  </AVAILABLEMOODS>
  <MOODSDAILY>
    <DAY DATE="2026-03-09"><MOODSTATE ID="1" STARTTIME="09:00" MOODID="1"/></DAY>
    <DAY DATE="2026-03-10"><MOODSTATE ID="2" STARTTIME="15:00" MOODID="2"/></DAY>
  </MOODSDAILY>
  <HOLIDAYS><HOLIDAY DATE="46093"/></HOLIDAYS>
  <PROPERTIES AUTHOR="Ann &lt;Tester&gt;" COMPANY="" MANAGER="" TITLE=""/>
</ROOT>)";
}

inline bool Write(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(PlanXml()) > 0;
}

} // namespace ReportFixture
