#pragma once

#include <QStringList>

// The most recently used plans, most recent first, at most four. Every change is written to the
// profile at once, so a crash never loses the list.
class RecentFileList
{
public:
    static constexpr int kSize = 4;

    void Load();
    void Save() const;

    // Puts path first (removing an older occurrence of it) and drops what falls off the end.
    void Add(const QString &path);
    void Remove(int index);
    int Count() const { return int(m_paths.size()); }
    bool IsEmpty() const { return m_paths.isEmpty(); }
    QString At(int index) const { return m_paths.value(index); }
    const QStringList &Paths() const { return m_paths; }

private:
    QStringList m_paths;
};
