#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <functional>

// Tells the document that its plan file may have changed on disk while the program sat idle
// (zentora-cli, a file sync, another copy of the program). It watches the file and its folder: a
// writer that saves by rename replaces the file's inode, and the watch on the old one is gone, so
// the folder's change is what is seen and the file is watched again. Events are gathered for a
// moment so that one save (a temporary file written, then renamed) is reported once. Whether the
// plan really changed is for the document to tell from its stamp; its own saves change the folder
// too.
class PlanFileWatcher
{
public:
    static constexpr int kQuietMs = 300;

    explicit PlanFileWatcher(std::function<void()> changed);

    // Watches path from now on; an empty path stops watching.
    void Watch(const QString &path);
    // Watches the file again when a rename has replaced it.
    void Rearm();
    // Reports again after the quiet time, for a change that could not be handled just now.
    void Postpone();
    bool IsPending() const { return m_quiet.isActive(); }

private:
    void OnEvent();
    void OnQuiet();

    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QString m_path;
    std::function<void()> m_changed;
};
