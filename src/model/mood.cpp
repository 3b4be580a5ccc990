/*
 * Gives a newly made mood its ID and supplies the list of preset moods.
 */
#include "model/mood.h"

#include "model/xml_data_elements.h"

Mood::Mood(const QString &name, quint32 color)
    : PlanItem(XmlDataElements::NextId(IdKind::Mood), name, QString()), m_color(color)
{
}

const QList<Mood::Default> &Mood::Defaults()
{
    // Built once on first use, then shared by reference. Components stand as red, green, blue;
    // MakeColor would turn Friendly's 245, 5, 5 into 0x0505F5.
    static const QList<Default> moods = {
        {"Creative", 17, 238, 17},    {"Impressive", 216, 119, 160}, {"Sensitive", 252, 192, 191},
        {"Aggressive", 212, 0, 21},   {"Friendly", 245, 5, 5},       {"Exciting", 206, 27, 51},
        {"Explosive", 243, 117, 122}, {"Tart", 250, 106, 25},        {"Mellow", 171, 67, 40},
        {"Joyful", 197, 139, 52},     {"Anxious", 245, 240, 0},      {"Fresh", 173, 194, 56},
        {"Natural", 95, 157, 107},    {"Mature", 43, 168, 153},      {"Intuitive", 32, 126, 114},
        {"Analytical", 0, 255, 255},  {"Honest", 148, 183, 203},     {"Soulful", 20, 51, 116},
        {"Serious", 135, 56, 118},    {"Grand", 190, 131, 157},
    };
    return moods;
}
