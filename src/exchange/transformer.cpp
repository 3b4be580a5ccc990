/*
 * Derives the file type an import or export entry offers from its path alone, without opening the
 * file. BaseName strips folder and extension, and the last underscore splits the rest:
 * "Task_List_csv.js" gives "Task_List" and "csv".
 */
#include "exchange/transformer.h"

QString Transformer::BaseName() const
{
    QString name = m_path.mid(m_path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "XML Files.xml.vbs" leaves "XML Files.xml".
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString Transformer::Description() const
{
    const QString name = BaseName();
    const qsizetype under = name.lastIndexOf(u'_');
    return under < 0 ? name : name.left(under);
}

QString Transformer::Extension() const
{
    const QString name = BaseName();
    const qsizetype under = name.lastIndexOf(u'_');
    const QString ext = under < 0 ? QString() : name.mid(under + 1);
    return ext.isEmpty() ? QStringLiteral("*") : ext;
}

QString Transformer::FilterPiece() const
{
    return QStringLiteral("%1 (*.%2)|*.%2|").arg(Description(), Extension());
}

QString Transformer::NameFilter() const
{
    return QStringLiteral("%1 (*.%2)").arg(Description(), Extension());
}
