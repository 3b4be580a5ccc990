/*
 * Sets day and ID; the default is 0.0 and -1.
 */
#include "zenfind/search/plan_entry_date.h"

PlanEntryDate::PlanEntryDate() : m_day(0.0), m_id(-1) {}

PlanEntryDate::PlanEntryDate(double day, qint32 id) : m_day(day), m_id(id) {}
