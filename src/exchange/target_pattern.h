#pragma once

#include <QString>

// A target file name pattern and the values its placeholders stand for: "<name>" the report
// template's title, "<project>" the category's name, "<start>" and "<end>" the period's days,
// "<date>" and "<time>" the moment of expansion (from the clock).
class TargetPattern
{
public:
    explicit TargetPattern(QString pattern) : m_pattern(std::move(pattern)) {}
    virtual ~TargetPattern() = default;
    TargetPattern(const TargetPattern &) = default;
    TargetPattern &operator=(const TargetPattern &) = default;

    static QString DefaultPattern() { return QStringLiteral("<name> of <project> since <start>.htm"); }

    void SetName(const QString &name) { m_name = name; }
    void SetProject(const QString &project) { m_project = project; }
    void SetPeriod(double start, double end)
    {
        m_periodStart = start;
        m_periodEnd = end;
    }

    // Every occurrence of each placeholder replaced, in the order name, project, start, end, date,
    // time.
    QString Expand() const;

private:
    double m_periodEnd = 0;
    double m_periodStart = 0;
    QString m_project;
    QString m_name;
    QString m_pattern;
};
