#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <initializer_list>

// JSON text written as it is produced, byte for byte what QJsonDocument::toJson(Indented) makes of
// the same values (members in the order of their keys, as QJsonObject keeps them; numbers, escapes
// and indentation alike), for the commands whose output is a long list: building a QJsonObject per
// item and then the text of it all costs as much again as listing the items.
//
// Written so far: a top-level array whose items are flat objects.
class CliJsonWriter
{
public:
    // A member's value: a whole number, a number, a truth value, text, or null (the default).
    class Value
    {
    public:
        Value() = default;
        Value(int v) : m_kind(Integer), m_integer(v) {}
        Value(qint64 v) : m_kind(Integer), m_integer(v) {}
        Value(double v) : m_kind(Double), m_double(v) {}
        Value(bool v) : m_kind(Bool), m_bool(v) {}
        Value(QString v) : m_kind(String), m_string(std::move(v)) {} // shared, not copied

    private:
        friend class CliJsonWriter;
        enum Kind { Null, Integer, Double, Bool, String } m_kind = Null;
        qint64 m_integer = 0;
        double m_double = 0.0;
        bool m_bool = false;
        QString m_string;
    };
    struct Member
    {
        QLatin1StringView key;
        Value value;
    };

    void BeginArray();
    // One object as the array's next item; the members may come in any order.
    void Object(std::initializer_list<Member> members);
    // Ends the array and gives the whole document.
    QByteArray Finish();

private:
    void WriteValue(const Value &value);
    void WriteString(const QString &text);

    QByteArray m_out;
    int m_items = 0;
};
