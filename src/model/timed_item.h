#pragma once

#include "model/plan_item.h"

// A plan record that occupies a span of one day: a plan entry or the planned time of a recurring
// task. Start and end are times of day in [0, 1). The span rules keep every span inside its day:
// a new end is clamped to 23:59:59, and a new start carries the end along with it.
class TimedItem : public PlanItem
{
public:
    TimedItem() = default;
    TimedItem(int id, const QString &name, const QString &description, double start, double end, int fixedTime);

    double start() const { return m_start; }
    double end() const { return m_end; }
    // Moves the span to start at `start`, keeping its duration; the end is clamped to the day.
    void setStart(double start);
    // Sets the end alone, clamped to the day's end.
    void setEnd(double end);

    int fixedTime() const { return m_fixedTime; }
    bool isFixed() const { return m_fixedTime != 0; }
    void setFixedTime(int fixedTime) { m_fixedTime = fixedTime; }

    // Length of the span in hours (time-of-day parts only).
    double durationHours() const;
    // Length of the span in days, as the plan adds it to a start.
    double durationDays() const;

private:
    double m_start = 0.0;
    double m_end = 0.0;
    int m_fixedTime = 0;
};
