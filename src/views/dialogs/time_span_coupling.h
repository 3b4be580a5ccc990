#pragma once

// The start, finish and duration of the plan entry and recurrence dialogs, kept consistent with
// each other. Start and finish are times of day (fractions of a day), the duration is in hours. A
// change to one field moves the others the way the user expects: a new start keeps the duration, a
// finish before the start is refused, a new duration moves the finish.
class TimeSpanCoupling
{
public:
    static constexpr double UnsetDuration = -1.0;
    static constexpr double SpinStep = 0.5; // hours per spin click

    // Hours between two times of day, rounded to two decimals.
    static double HoursBetween(double start, double finish);

    // The values a dialog opens with; a duration other than UnsetDuration moves the finish first.
    void Open(double start, double finish, double duration = UnsetDuration);

    double Start() const { return m_start; }
    double Finish() const { return m_finish; }
    double Duration() const { return m_duration; }

    // Each returns true when it changed anything.
    bool SetStart(double start);
    // A finish earlier than the start is undone: the finish goes back to start + duration.
    bool SetFinish(double finish);
    bool SetDuration(double hours);
    // Steps of half an hour; a step that would make the duration negative is not applied.
    bool Spin(int steps);

private:
    void FinishFromDuration();
    void DurationFromFinish();

    double m_start = 0.0;
    double m_finish = 0.0;
    double m_duration = 0.0;
};
