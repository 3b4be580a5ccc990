/*
 * Stamps a new mood record with a fresh ID and time.
 */
#include "model/mood_state.h"

#include "foundation/date_value.h"
#include "model/xml_data_elements.h"

MoodState::MoodState(int moodId)
    : m_id(XmlDataElements::NextId(IdKind::MoodState)), m_moodId(moodId), m_time(TimePart(Now().value()))
{
}
