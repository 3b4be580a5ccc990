#pragma once

#include "model/plan_item.h"

// A plan record with a deadline. A date of 0 means the deadline was never set; such an item is due
// today, both when it is shown and when it is written (the file always carries a DEADLINE).
class DatedItem : public PlanItem
{
public:
    DatedItem() = default;
    DatedItem(int id, const QString &name, const QString &description, double date)
        : PlanItem(id, name, description), m_date(date)
    {
    }

    double date() const { return m_date; }
    void setDate(double date) { m_date = date; }
    bool hasDeadline() const { return m_date != 0.0; }

    // The deadline day: the day part of the date, or today when none was set.
    double GetDeadline() const;
    // The deadline day in the display date form the user chose (short or long).
    QString GetDeadlineDisplayText() const;
    // The deadline day in the plan file's Date form.
    QString GetDeadlineFileText() const;

private:
    double m_date = 0.0;
};
