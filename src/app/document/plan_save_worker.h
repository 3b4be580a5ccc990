#pragma once

#include "model/plan_file.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

// Writes a plan's serialised text on a worker thread, one write at a time: the window serialises
// the plan (as long as that must take) and goes on painting and answering the desktop while the
// bytes are written, synced and hashed. Without an event loop to return to (no application, or
// one that has not started) the write runs right here.
class PlanSaveWorker
{
public:
    using Done = std::function<void(const PlanFileSaved &saved, std::exception_ptr error)>;

    PlanSaveWorker();
    ~PlanSaveWorker(); // waits for a write under way
    PlanSaveWorker(const PlanSaveWorker &) = delete;
    PlanSaveWorker &operator=(const PlanSaveWorker &) = delete;

    // Writes and returns when the file is replaced; rethrows what the write threw. Meanwhile the
    // window's events are handled except the user's input, which waits, so no edit can come
    // between the text that is written and the modified flag that the caller clears.
    PlanFileSaved WriteAndWait(const QByteArray &bytes, const QString &path, const PlanFile::SaveOptions &options);
    // Returns when no write is under way (the window's events are handled meanwhile).
    void WaitUntilIdle();
    bool IsBusy() const { return m_running > 0; }

private:
    void Start(const QByteArray &bytes, const QString &path, const PlanFile::SaveOptions &options, Done done);

    std::unique_ptr<QObject> m_context; // where the results are delivered
    int m_running = 0;
};
