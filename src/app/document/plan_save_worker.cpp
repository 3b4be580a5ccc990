/*
 * Writes plan bytes on a pool thread and brings the outcome back to the thread of m_context as a
 * queued call. Start lets an earlier write finish, counts the new one in m_running and posts it;
 * WriteAndWait makes that a blocking call by running a nested event loop until the outcome has
 * arrived. Exceptions are carried between the threads as an exception_ptr.
 */
#include "app/document/plan_save_worker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>

namespace {

bool CanWaitInEventLoop()
{
    // A nested loop needs the application's dispatcher, on its own thread.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

PlanSaveWorker::PlanSaveWorker() : m_context(std::make_unique<QObject>()) {}

PlanSaveWorker::~PlanSaveWorker()
{
    // The pool task and its queued reply use this object and m_context, so both have to last until
    // the reply has run.
    WaitUntilIdle();
}

void PlanSaveWorker::Start(const QByteArray &bytes, const QString &path, const PlanFile::SaveOptions &options,
                           Done done)
{
    // One write at a time: two saves of one plan in this process would share its lock.
    WaitUntilIdle();
    if (!CanWaitInEventLoop()) {
        PlanFileSaved saved;
        std::exception_ptr error;
        try {
            saved = PlanFile::Write(bytes, path, options);
        } catch (...) {
            error = std::current_exception();
        }
        done(saved, error);
        return;
    }
    ++m_running;
    QObject *context = m_context.get();
    // The bytes, path and options are captured by value because Start returns while the task may
    // still be running.
    QThreadPool::globalInstance()->start([bytes, path, options, context, done = std::move(done), this]() mutable {
        auto saved = std::make_shared<PlanFileSaved>();
        std::exception_ptr error;
        try {
            *saved = PlanFile::Write(bytes, path, options);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            context,
            [this, saved, error, done = std::move(done)] {
                // Runs on the context's thread, so the plain int needs no lock. It is lowered
                // before done, which therefore already finds the worker idle.
                --m_running;
                done(*saved, error);
            },
            Qt::QueuedConnection);
    });
}

PlanFileSaved PlanSaveWorker::WriteAndWait(const QByteArray &bytes, const QString &path,
                                           const PlanFile::SaveOptions &options)
{
    auto result = std::make_shared<std::pair<PlanFileSaved, std::exception_ptr>>();
    bool finished = false;
    Start(bytes, path, options, [result, &finished](const PlanFileSaved &saved, std::exception_ptr error) {
        *result = {saved, error};
        finished = true;
    });
    // When the write ran inside Start, done has already been called and no loop is needed.
    // Otherwise the loop also keeps finished, captured by reference, alive until the reply sets
    // it.
    if (!finished) {
        QEventLoop loop;
        while (!finished)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    if (result->second)
        std::rethrow_exception(result->second);
    return result->first;
}

void PlanSaveWorker::WaitUntilIdle()
{
    if (m_running == 0 || !CanWaitInEventLoop())
        return;
    QEventLoop loop;
    while (m_running > 0)
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}
