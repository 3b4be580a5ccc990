#pragma once

#include <QString>

// The common part of every in-memory plan record: the element's ID, its NAME and the text of its
// DESCRIPTION child. Records are copies built from the DOM on demand and written back at once.
class PlanItem
{
public:
    PlanItem() = default;
    PlanItem(int id, const QString &name, const QString &description)
        : m_id(id), m_name(name), m_description(description)
    {
    }
    virtual ~PlanItem() = default;
    PlanItem(const PlanItem &) = default;
    PlanItem &operator=(const PlanItem &) = default;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

private:
    int m_id = 0; // 0 until the record has been given an ID
    QString m_name;
    QString m_description;
};
