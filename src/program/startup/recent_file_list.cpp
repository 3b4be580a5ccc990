/*
 * Keeps the recent plan paths in memory, newest first, and writes them to the profile settings as
 * the last step of a change.
 */
#include "program/startup/recent_file_list.h"

#include "foundation/profile_settings.h"

#include <QFileInfo>

// Ties the list's limit to the profile's own count, so changing just one of them stops the build.
static_assert(RecentFileList::kSize == ProfileSettings::kRecentFileCount);

void RecentFileList::Load()
{
    m_paths = ProfileSettings::RestoreRecentFiles();
    m_paths.removeAll(QString());
    while (m_paths.size() > kSize)
        m_paths.removeLast();
}

void RecentFileList::Save() const
{
    ProfileSettings::SaveRecentFiles(m_paths);
}

void RecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    // One plan reached by two spellings of its path is still one entry.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    // Runs from the end because removeAt shifts later entries down; counting up would skip one.
    for (qsizetype i = m_paths.size() - 1; i >= 0; --i) {
        if (QFileInfo(m_paths[i]).absoluteFilePath() == canonical)
            m_paths.removeAt(i);
    }
    m_paths.prepend(canonical);
    while (m_paths.size() > kSize)
        m_paths.removeLast();
    Save();
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    Save();
}
