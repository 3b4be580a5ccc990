#pragma once

#include "zenfind/search/search_results.h"

#include "../support/test_home.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

// Plan fragments for the search tests, written as XML text the way the program hands a plan over.
namespace SearchFixture {

// XML text of a value: markup characters and every control character as character references, so
// CR, LF and tabs reach the parser exactly as written.
inline QString Escape(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

inline QString Plan(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>") + body + QStringLiteral("</ROOT>");
}

inline QString Task(int id, const QString &name, const QString &description = QString(),
                    const QString &extra = QString())
{
    QString xml = QStringLiteral("<TASK ID=\"%1\" NAME=\"%2\" STATUS=\"0\"%3>").arg(id).arg(Escape(name), extra);
    if (!description.isNull())
        xml += QStringLiteral("<DESCRIPTION>%1</DESCRIPTION>").arg(Escape(description));
    return xml + QStringLiteral("</TASK>");
}

inline QString Category(int id, const QString &name, const QString &children = QString(),
                        const QString &extra = QString())
{
    return QStringLiteral("<CATEGORY ID=\"%1\" NAME=\"%2\" STATUS=\"0\"%3>%4</CATEGORY>")
        .arg(id)
        .arg(Escape(name), extra, children);
}

// Points the documents folder (and with it the diagnostic log) and the settings at a temporary
// folder for the whole test run.
inline void UseTemporaryHome(QTemporaryDir &home)
{
    QVERIFY(home.isValid());
    TestHome::UseAsHome(home);
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
}

} // namespace SearchFixture
