#pragma once

#include "exchange/auto_report.h"

#include <QList>
#include <QString>

// The stored report definitions and their file, "AutoReports.xml" in the user's application
// folder: AUTOREPORTS with one AR element per definition, attributes only. LASTRUN (the moment of
// the last scheduled run) is an addition that readers without schedules ignore.
class AutoReportsVector
{
public:
    explicit AutoReportsVector(QString path = QString()) : m_path(std::move(path)) {}
    virtual ~AutoReportsVector() = default;

    // The configured path, or AutoReports.xml in the application folder.
    QString FilePath() const;
    static QString DefaultFilePath();

    // A missing or unreadable file leaves the list empty, without a message.
    void Load();
    // Writes every definition not marked removed. Errors are swallowed (the old file stays); the
    // checked form raises them for callers that report failures.
    void Save();
    void SaveChecked();

    void Add(const AutoReport &report) { m_reports.append(report); }
    int Count() const { return int(m_reports.size()); }
    AutoReport &At(int index) { return m_reports[index]; }
    const AutoReport &At(int index) const { return m_reports.at(index); }
    QList<AutoReport> &Reports() { return m_reports; }

private:
    QList<AutoReport> m_reports;
    QString m_path;
};
