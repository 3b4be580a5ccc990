#pragma once

#include "../support/recording_prompts.h"

#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "app/notify/observer.h"
#include "model/task.h"
#include "zenfind/search/search_results.h"

#include <QList>
#include <QString>

// Plans and recorders of the find and locate tests.
namespace FindFixture {

// Garden (1): "Dig beds" (10, 2 h, three entries on two days) and "Plant beans" (11, 1 h, none);
// Shed (2): "Paint beds" (20). Garden sorts before Shed by name.
inline const char *kPlan = R"(<ROOT>
  <CATEGORY ID="1" NAME="Garden" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="10" NAME="Dig beds" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="2.0"/>
    <TASK ID="11" NAME="Plant beans" STATUS="2" IMPORTANCE="1" DEADLINE="2024-05-12" ESTIMATION="1.0"/>
  </CATEGORY>
  <CATEGORY ID="2" NAME="Shed" STATUS="0" DEADLINE="2024-05-20">
    <TASK ID="20" NAME="Paint beds" STATUS="0" IMPORTANCE="1" DEADLINE="2024-05-10" ESTIMATION="3.0"/>
  </CATEGORY>
  <DAILY>
    <DAY DATE="2024-05-06">
      <PLANENTRY ID="30" TASKID="10" STARTTIME="09:00" ENDTIME="10:00" FIXEDTIME="0"/>
      <PLANENTRY ID="31" TASKID="10" STARTTIME="11:00" ENDTIME="12:00" FIXEDTIME="0"/>
    </DAY>
    <DAY DATE="2024-05-08">
      <PLANENTRY ID="32" TASKID="10" STARTTIME="08:00" ENDTIME="09:00" FIXEDTIME="0"/>
    </DAY>
  </DAILY>
</ROOT>)";

// Prompts that also note the busy cursor.
class BusyRecordingPrompts : public RecordingPrompts
{
public:
    QList<bool> busyCalls;
    int busyDepth = 0;
    void SetBusy(bool busy) override
    {
        busyCalls << busy;
        busyDepth += busy ? 1 : -1;
    }
};

// Hears the hints and, as the task list and the tree do, takes a search hit as the new selection,
// so that the next search starts from it.
class SelectingObserver : public IObserver
{
public:
    explicit SelectingObserver(CZentoraDoc &doc) : m_doc(doc) {}
    QList<int> hints; // the search's own hints; the views' rebuild announcements are not kept
    QStringList hits; // "category/task" or "category" per search hit
    void update(ObserverRegistry *, int hint) override
    {
        if (hint == Hint::SearchHit || hint == Hint::PlanEntryLocated)
            hints << hint;
        if (hint != Hint::SearchHit)
            return;
        const SearchResults &found = m_doc.Search();
        m_doc.ViewState().SetCurrentCategory(int(found.GetCategoryId()));
        QList<Task> selection;
        if (found.IsTask()) {
            Task task;
            if (m_doc.Read().GetTask(int(found.GetTaskId()), task))
                selection << task;
            hits << QStringLiteral("%1/%2").arg(found.GetCategoryId()).arg(found.GetTaskId());
        } else {
            hits << QString::number(found.GetCategoryId());
        }
        m_doc.ViewState().SetTaskSelection(selection);
    }

private:
    CZentoraDoc &m_doc;
};

} // namespace FindFixture
