/*
 * Holds a start, a finish and a duration and, after one changes, recomputes another from the
 * remaining two. The finish is stored unrounded while a derived duration has two decimals, so the
 * two can differ by a fraction of a minute.
 */
#include "views/dialogs/time_span_coupling.h"

#include "foundation/date_value.h"

double TimeSpanCoupling::HoursBetween(double start, double finish)
{
    return RoundHalfUp((finish - start) * 24.0, 2);
}

void TimeSpanCoupling::Open(double start, double finish, double duration)
{
    m_start = start;
    m_finish = finish;
    if (duration != UnsetDuration) {
        m_duration = duration;
        FinishFromDuration();
    }
    // Runs for a given duration too, which rounds it: 1.333 hours becomes 1.33, while the finish
    // keeps the unrounded value.
    DurationFromFinish();
}

bool TimeSpanCoupling::SetStart(double start)
{
    if (start == m_start)
        return false;
    m_start = start;
    FinishFromDuration();
    return true;
}

bool TimeSpanCoupling::SetFinish(double finish)
{
    if (finish == m_finish)
        return false;
    // With start 9:00 and 2 hours, a finish of 8:00 springs back to 11:00.
    if (finish >= m_start) {
        m_finish = finish;
        DurationFromFinish();
    } else {
        FinishFromDuration();
    }
    return true;
}

bool TimeSpanCoupling::SetDuration(double hours)
{
    if (hours == m_duration)
        return false;
    m_duration = hours;
    FinishFromDuration();
    return true;
}

bool TimeSpanCoupling::Spin(int steps)
{
    const double hours = m_duration + steps * SpinStep;
    if (hours < 0.0)
        return false;
    return SetDuration(hours);
}

void TimeSpanCoupling::FinishFromDuration()
{
    m_finish = m_start + m_duration / 24.0;
}

void TimeSpanCoupling::DurationFromFinish()
{
    m_duration = HoursBetween(m_start, m_finish);
}
