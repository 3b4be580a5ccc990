/*
 * Turns a burst of file system events into one callback. Each event restarts a single-shot timer,
 * and its timeout watches the file again before reporting: events at 0 and 100 ms give one report
 * at about 400 ms.
 */
#include "app/document/plan_file_watcher.h"

#include <QFileInfo>

PlanFileWatcher::PlanFileWatcher(std::function<void()> changed) : m_changed(std::move(changed))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    QObject::connect(&m_quiet, &QTimer::timeout, &m_quiet, [this] { OnQuiet(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_quiet, [this] { OnEvent(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_quiet, [this] { OnEvent(); });
}

void PlanFileWatcher::Watch(const QString &path)
{
    if (path == m_path) {
        Rearm();
        return;
    }
    // A report still pending for the old path must not fire for the new one.
    m_quiet.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path;
    if (m_path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    Rearm();
}

void PlanFileWatcher::Rearm()
{
    // Skips a file that is missing for now; the folder's watch brings another try when it
    // reappears.
    if (m_path.isEmpty() || m_watcher.files().contains(m_path) || !QFileInfo(m_path).isFile())
        return;
    m_watcher.addPath(m_path);
}

void PlanFileWatcher::Postpone()
{
    m_quiet.start();
}

void PlanFileWatcher::OnEvent()
{
    // Every event restarts the wait: the report comes once the writer is done.
    m_quiet.start();
}

void PlanFileWatcher::OnQuiet()
{
    Rearm();
    if (m_changed)
        m_changed();
}
