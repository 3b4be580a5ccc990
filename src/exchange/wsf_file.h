#pragma once

#include <QString>
#include <QStringList>

// The text of one script file, read whole at construction, and the files its script tags pull in.
class WsfFile
{
public:
    explicit WsfFile(const QString &path);
    virtual ~WsfFile() = default;

    // The "src" references of the "<script " tags, the last one first. Empty for an unreadable file.
    QStringList ScriptReferences() const;
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};
