#pragma once

#include <QString>

// One entry of an import or export file-type list: the built-in XML entry (a path that names no real
// file) or a conversion script. A script named "Name_ext.js" offers "Name (*.ext)".
class Transformer
{
public:
    explicit Transformer(const QString &path) : m_path(path) {}
    virtual ~Transformer() = default;

    static QString XmlEntryPath() { return QStringLiteral("XML Files.xml.vbs"); }

    QString Path() const { return m_path; }
    bool IsXmlEntry() const { return m_path == XmlEntryPath(); }
    // The file name without folder and last extension, up to its last "_".
    QString Description() const;
    // What follows the last "_" of that name; "*" when there is nothing.
    QString Extension() const;
    // "Description (*.ext)|*.ext|".
    QString FilterPiece() const;
    // "Description (*.ext)" as a file dialog's name filter.
    QString NameFilter() const;

private:
    QString BaseName() const;

    QString m_path;
};
