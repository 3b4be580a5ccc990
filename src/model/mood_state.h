#pragma once

// One recorded mood: which MOOD was chosen and at what time of day. Not a PlanItem: it has no name
// or description of its own.
class MoodState
{
public:
    MoodState() = default;
    // A new record: it takes the next MOODSTATE ID and the current time of day at once.
    explicit MoodState(int moodId);
    MoodState(int id, int moodId, double time) : m_id(id), m_moodId(moodId), m_time(time) {}
    virtual ~MoodState() = default;
    MoodState(const MoodState &) = default;
    MoodState &operator=(const MoodState &) = default;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int moodId() const { return m_moodId; }
    void setMoodId(int id) { m_moodId = id; }
    double time() const { return m_time; } // time of day in [0, 1)
    void setTime(double time) { m_time = time; }

private:
    int m_id = 0;
    int m_moodId = 0;
    double m_time = 0.0;
};
