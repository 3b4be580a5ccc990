/*
 * Builds new entries from values and passes a wanted completion on to the task copy.
 */
#include "model/plan_entry.h"

#include "model/xml_data_elements.h"

// The task copy stays default-constructed here; setTask must fill it.
PlanEntry::PlanEntry(int taskId, double start, double end, const QString &description, const QString &name,
                     int fixedTime, int dailyRecurring)
    : TimedItem(XmlDataElements::NextId(IdKind::PlanEntry), name, description, start, end, fixedTime),
      m_dailyRecurring(dailyRecurring), m_taskId(taskId)
{
}

void PlanEntry::setCompleted(bool completed)
{
    if (completed != m_task.isCompleted())
        m_task.ToggleCompleted();
}
