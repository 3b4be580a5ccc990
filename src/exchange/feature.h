#pragma once

// What one file of a set offers: whether a report takes a reporting period and a category, and
// whether the file is the user's own (custom) rather than a built-in one. A list of Feature runs
// parallel to a list of paths.
class Feature
{
public:
    Feature() = default;
    explicit Feature(bool isCustom) : m_isCustom(isCustom) {}
    Feature(bool hasPeriod, bool hasCategory, bool isCustom)
        : m_hasPeriod(hasPeriod), m_hasCategory(hasCategory), m_isCustom(isCustom)
    {
    }
    virtual ~Feature() = default;
    Feature(const Feature &) = default;
    Feature &operator=(const Feature &) = default;

    bool HasPeriod() const { return m_hasPeriod; }
    bool HasCategory() const { return m_hasCategory; }
    bool IsCustom() const { return m_isCustom; }

    bool operator==(const Feature &o) const
    {
        return m_hasPeriod == o.m_hasPeriod && m_hasCategory == o.m_hasCategory && m_isCustom == o.m_isCustom;
    }

private:
    bool m_hasPeriod = false;
    bool m_hasCategory = false;
    bool m_isCustom = false;
};
