#pragma once

#include "model/plan_item.h"

#include <QList>

// A MOOD of the mood list. Its description stays empty; the colour is held the way the plan has
// always kept it: red in the lowest byte, then green, then blue.
class Mood : public PlanItem
{
public:
    Mood() = default;
    // A new mood: it takes the next MOOD ID at once.
    Mood(const QString &name, quint32 color);
    Mood(int id, const QString &name, quint32 color) : PlanItem(id, name, QString()), m_color(color) {}

    quint32 color() const { return m_color; }
    void setColor(quint32 color) { m_color = color; }

    int red() const { return int(m_color & 0xff); }
    int green() const { return int((m_color >> 8) & 0xff); }
    int blue() const { return int((m_color >> 16) & 0xff); }
    // 0x00RRGGBB, the form the plan file's colour readers and QColor(QRgb) use.
    quint32 rgb() const { return quint32(red()) << 16 | quint32(green()) << 8 | quint32(blue()); }

    static quint32 MakeColor(int red, int green, int blue)
    {
        return quint32(red & 0xff) | (quint32(green & 0xff) << 8) | (quint32(blue & 0xff) << 16);
    }
    static quint32 FromRgb(quint32 rgb) { return MakeColor(int(rgb >> 16), int(rgb >> 8), int(rgb)); }

    // The mood list a plan starts with, in the order it is offered.
    struct Default
    {
        const char *name;
        int red, green, blue;
    };
    static const QList<Default> &Defaults();

private:
    quint32 m_color = 0;
};
