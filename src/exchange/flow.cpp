/*
 * Builds the file-type list, the XML entry first and then the scripts, and maps a chosen index
 * back to its script.
 */
#include "exchange/flow.h"

#include "exchange/wsf_file.h"

QStringList Flow::Patterns() const
{
    return {QStringLiteral("*.wsf"), QStringLiteral("*.vbs"), QStringLiteral("*.js")};
}

void Flow::DependentFiles(const QString &path, QStringList &list)
{
    list.append(WsfFile(path).ScriptReferences());
}

void Flow::RebuildList()
{
    m_entries.clear();
    m_entries.append(Transformer(Transformer::XmlEntryPath()));
    QStringList files;
    ListFiles(files);
    for (const QString &f : files)
        m_entries.append(Transformer(f));
}

QString Flow::ScriptPath(int index)
{
    // A list already built is kept, so the index still matches the filter last shown.
    if (m_entries.isEmpty())
        RebuildList();
    // With two scripts, index 3 reads entry 2, the second script; 1 and 4 give empty text.
    if (index <= 1 || index > m_entries.size())
        return QString();
    return m_entries.at(index - 1).Path();
}

QString Flow::FilterString()
{
    RebuildList();
    QString filter;
    for (const Transformer &t : m_entries)
        filter += t.FilterPiece();
    return filter + u'|';
}

QStringList Flow::NameFilters()
{
    RebuildList();
    QStringList filters;
    for (const Transformer &t : m_entries)
        filters.append(t.NameFilter());
    return filters;
}
