/*
 * Turns a report definition into what a send needs: a target file name, a report period, a
 * schedule text and the answer whether it is due. The category record must be filled, or its name
 * set, before the target name is asked for, because the name pattern takes the category from
 * there. A source must be set before a run, which otherwise returns without writing. The due check
 * works out the latest scheduled moment and compares it with the recorded last run.
 */
#include "exchange/auto_report.h"

#include "exchange/report_run.h"
#include "exchange/target_pattern.h"
#include "exchange/template_base.h"
#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/report_periods.h"
#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

AutoReport::~AutoReport()
{
    ReleaseSource();
}

AutoReport::AutoReport(const AutoReport &other) : ConnectionSettings(other)
{
    CopyFields(other);
}

// The object assigned to keeps the source it already had, with its ownership.
AutoReport &AutoReport::operator=(const AutoReport &other)
{
    if (this != &other) {
        ConnectionSettings::operator=(other);
        CopyFields(other);
    }
    return *this;
}

void AutoReport::CopyFields(const AutoReport &other)
{
    // The source stays with the object that has it: two owners would delete it twice.
    m_category = other.m_category;
    m_categoryRecord = other.m_categoryRecord;
    m_removed = other.m_removed;
    m_scheduleDay = other.m_scheduleDay;
    m_scheduleType = other.m_scheduleType;
    m_scheduleTime = other.m_scheduleTime;
    m_filePattern = other.m_filePattern;
    m_period = other.m_period;
    m_templatePath = other.m_templatePath;
    m_lastRun = other.m_lastRun;
}

void AutoReport::ReleaseSource()
{
    if (m_ownsSource && !m_sourcePath.isEmpty())
        QFile::remove(m_sourcePath);
    m_ownsSource = false;
    m_sourcePath.clear();
}

void AutoReport::SetSource(const QString &path, bool owns)
{
    // The same path only changes ownership; releasing it first would delete an owned file that is
    // still to be reported on.
    if (path == m_sourcePath) {
        m_ownsSource = owns;
        return;
    }
    ReleaseSource();
    m_sourcePath = path;
    m_ownsSource = owns;
}

void AutoReport::FillCategory(DataManager &plan)
{
    m_categoryRecord = Category();
    try {
        plan.GetCategory(m_category, m_categoryRecord);
    } catch (const ZenError &) {
        // Emptied again, so that nothing a failed read left behind passes for the category.
        m_categoryRecord = Category();
    }
}

double AutoReport::PeriodStart() const
{
    return ReportPeriods::BuiltIn(m_period >= 0 && m_period < ReportPeriods::kBuiltInCount ? m_period : 0).first;
}

double AutoReport::PeriodEnd() const
{
    // Both ends count, so a start of 46000 gives 46006, seven days.
    return PeriodStart() + 6;
}

QString AutoReport::TemplateDisplayName() const
{
    return Report().DisplayName(m_templatePath);
}

QString AutoReport::TargetFileName() const
{
    TargetPattern pattern(m_filePattern);
    pattern.SetName(TemplateDisplayName());
    pattern.SetProject(CategoryName());
    pattern.SetPeriod(PeriodStart(), PeriodEnd());
    return pattern.Expand();
}

QString AutoReport::WeekdayName(int day)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return day >= 0 && day < 7 ? QCoreApplication::translate("AutoReport", names[day]) : QString();
}

QString AutoReport::ScheduleText() const
{
    const QString time = FormatDisplayTime(DateValue(m_scheduleTime));
    switch (m_scheduleType) {
    case Daily:
        return QCoreApplication::translate("AutoReport", "Every day at %1").arg(time);
    case Weekly:
        return QCoreApplication::translate("AutoReport", "Every %1 at %2").arg(WeekdayName(m_scheduleDay), time);
    default:
        return QCoreApplication::translate("AutoReport", "Manually");
    }
}

bool AutoReport::CanSend() const
{
    return !DestinationDisplay().isEmpty() && !TargetFileName().isEmpty();
}

void AutoReport::Run(const QString &output) const
{
    if (m_sourcePath.isEmpty())
        return;
    RunReport(m_templatePath, m_sourcePath, output, m_category, PeriodStart(), PeriodEnd());
}

double AutoReport::LastScheduledMoment(double now) const
{
    if (m_scheduleType != Daily && m_scheduleType != Weekly)
        return 0;
    // Schedule times are minutes of the day; seconds of "now" must not make a moment look later.
    const double time = TimeOnly(m_scheduleTime);
    double day = std::floor(now);
    if (m_scheduleType == Weekly) {
        const int today = Weekday(day) - 1; // 0 Sunday ... 6 Saturday
        // Steps back to the scheduled weekday; adding 7 keeps the remainder from going negative
        // for days 0 to 6. On a Wednesday (3) with Friday (5) scheduled, (3 - 5 + 7) % 7 = 5 days
        // back.
        day -= (today - m_scheduleDay + 7) % 7;
    }
    double moment = day + time;
    // Today's time may still lie ahead: at 46000.25 with time 0.5, a daily moment of 46000.5
    // becomes 45999.5.
    if (moment > now)
        moment -= m_scheduleType == Weekly ? 7 : 1;
    return moment;
}

bool AutoReport::IsDue(double now) const
{
    const double moment = LastScheduledMoment(now);
    // Only the latest moment counts, so several missed days lead to one run.
    return moment != 0 && moment > m_lastRun;
}
