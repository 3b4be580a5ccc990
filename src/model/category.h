#pragma once

#include "model/dated_item.h"

// A CATEGORY of the plan tree. Status 0 is open, 1 completed.
class Category : public DatedItem
{
public:
    enum Status { Open = 0, Completed = 1 };

    Category() = default;
    // A new category: it takes the next CATEGORY ID at once.
    Category(const QString &name, const QString &description, double deadline, int status);

    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    bool isCompleted() const { return m_status != Open; }

private:
    int m_status = Open;
};
