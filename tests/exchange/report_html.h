#pragma once

// Reading figures back out of a report's HTML: the text of the element with an id, and the cells
// of the first table row that holds a text. Enough for the built-in reports, whose figures sit in
// plain elements and table cells.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ReportHtml {

inline QString TextOfId(const QString &html, const QString &id)
{
    const QRegularExpression re(QStringLiteral("id=\"%1\"[^>]*>([^<]*)<").arg(QRegularExpression::escape(id)));
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no element %1>").arg(id);
}

// The cell texts (tags removed) of the first <tr> of the table with that id whose first cell is the
// text; empty when there is none.
inline QStringList RowWith(const QString &html, const QString &tableId, const QString &text)
{
    const int table = html.indexOf(QStringLiteral("id=\"%1\"").arg(tableId));
    if (table < 0)
        return {};
    const int end = html.indexOf(QStringLiteral("</table>"), table);
    const QString body = html.mid(table, end - table);
    static const QRegularExpression rowRe(QStringLiteral("<tr[^>]*>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellRe(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tagRe(QStringLiteral("<[^>]*>"));
    for (auto rows = rowRe.globalMatch(body); rows.hasNext();) {
        const QString row = rows.next().captured(1);
        QStringList cells;
        for (auto c = cellRe.globalMatch(row); c.hasNext();)
            cells.append(c.next().captured(1).remove(tagRe).trimmed());
        if (!cells.isEmpty() && cells.first() == text)
            return cells;
    }
    return {};
}

} // namespace ReportHtml
