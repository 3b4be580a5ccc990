/*
 * Loads a script file once and finds the files its script tags name by plain text searching,
 * without parsing the markup.
 */
#include "exchange/wsf_file.h"

#include "foundation/file.h"
#include "zenfind/support/zen_error.h"

WsfFile::WsfFile(const QString &path)
{
    try {
        m_text = File::ReadAllText(path);
    } catch (const ZenError &) {
        // A file that cannot be read has nothing to travel with it.
    }
}

QStringList WsfFile::ScriptReferences() const
{
    QStringList list;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = m_text.indexOf(QStringLiteral("<script "), from, Qt::CaseInsensitive);
        if (open < 0)
            break;
        const qsizetype close = m_text.indexOf(u'>', open);
        if (close < 0)
            break;
        // Moved on before the checks below, so that a skipped tag is not found again forever.
        from = close + 1;
        const QString tag = m_text.mid(open, close - open);
        const qsizetype src = tag.indexOf(QStringLiteral(" src"), 0, Qt::CaseInsensitive);
        if (src < 0)
            continue;
        const qsizetype q1 = tag.indexOf(u'"', src);
        const qsizetype q2 = q1 < 0 ? -1 : tag.indexOf(u'"', q1 + 1);
        // A tag without a double-quoted value after src is passed over.
        if (q2 < 0)
            continue;
        // Prepending reverses the order: tags for a.js and then b.js give b.js, a.js.
        list.prepend(tag.mid(q1 + 1, q2 - q1 - 1));
    }
    return list;
}
