#pragma once

#include "exchange/connection_settings.h"
#include "model/category.h"

#include <QString>

class DataManager;

// One stored report definition: the template, category and period to report on, the target file
// name pattern, where to deliver it, and a schedule (manually, daily at a time, weekly on a day at
// a time) with the moment it last ran by that schedule.
//
// A copy carries every field but the source: a definition that owns a temporary copy of the plan
// deletes it when destroyed, and no other object may do so.
class AutoReport : public ConnectionSettings
{
public:
    enum Schedule { Manually = 0, Daily = 1, Weekly = 2 };

    AutoReport() = default;
    ~AutoReport() override;
    AutoReport(const AutoReport &other);
    AutoReport &operator=(const AutoReport &other);

    int CategoryId() const { return m_category; }
    void SetCategoryId(int id) { m_category = id; }
    const Category &CategoryRecord() const { return m_categoryRecord; }
    // Reads the category from the plan; a category that does not exist leaves an empty record.
    void FillCategory(DataManager &plan);
    // For callers that know the category's name without the plan at hand.
    void SetCategoryName(const QString &name) { m_categoryRecord.setName(name); }

    bool IsRemoved() const { return m_removed; }
    void SetRemoved(bool removed) { m_removed = removed; }
    int ScheduleDay() const { return m_scheduleDay; }
    void SetScheduleDay(int day) { m_scheduleDay = day; }
    int ScheduleType() const { return m_scheduleType; }
    void SetScheduleType(int type) { m_scheduleType = type; }
    double ScheduleTime() const { return m_scheduleTime; }
    void SetScheduleTime(double time) { m_scheduleTime = time; }
    const QString &FilePattern() const { return m_filePattern; }
    void SetFilePattern(const QString &pattern) { m_filePattern = pattern; }
    int Period() const { return m_period; }
    void SetPeriod(int period) { m_period = period; }
    const QString &TemplatePath() const { return m_templatePath; }
    void SetTemplatePath(const QString &path) { m_templatePath = path; }
    // The moment of the last scheduled run (a date value); 0 when it never ran by its schedule.
    double LastRun() const { return m_lastRun; }
    void SetLastRun(double moment) { m_lastRun = moment; }

    const QString &SourcePath() const { return m_sourcePath; }
    // The plan file to report on; with owns set, this object deletes it when it goes.
    void SetSource(const QString &path, bool owns);

    // This week, last week or two weeks ago by the period field (anything else: this week).
    double PeriodStart() const;
    double PeriodEnd() const;
    QString TemplateDisplayName() const;
    QString CategoryName() const { return m_categoryRecord.name(); }
    // The pattern expanded for this definition.
    QString TargetFileName() const;
    // "Every day at 09:30", "Every Wednesday at 09:30" (the user's time form) or "Manually".
    QString ScheduleText() const;
    // True when the destination is shown and the target name is not empty.
    bool CanSend() const;

    // The report into output, from the source; nothing without a source. Errors are raised.
    void Run(const QString &output) const;

    // The most recent scheduled moment at or before now (a date value), 0 for "Manually".
    double LastScheduledMoment(double now) const;
    // A daily or weekly definition whose last scheduled moment came after its last run.
    bool IsDue(double now) const;

    static QString WeekdayName(int day); // 0 Sunday ... 6 Saturday

private:
    void CopyFields(const AutoReport &other);
    void ReleaseSource();

    qint32 m_category = 0;
    Category m_categoryRecord;
    bool m_ownsSource = false;
    QString m_sourcePath;
    bool m_removed = false;
    qint32 m_scheduleDay = 0;
    qint32 m_scheduleType = Manually;
    double m_scheduleTime = 0;
    QString m_filePattern;
    qint32 m_period = 0;
    QString m_templatePath;
    double m_lastRun = 0;
};
