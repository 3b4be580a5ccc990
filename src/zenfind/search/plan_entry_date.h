#pragma once

#include "zenfind/zenfind_export.h"

#include <QtGlobal>

// One place in a task's schedule: the day (a date value, whole days) and the plan entry's ID.
class ZENFIND_EXPORT PlanEntryDate
{
public:
    PlanEntryDate();
    PlanEntryDate(double day, qint32 id);

    double m_day;
    qint32 m_id;
};
