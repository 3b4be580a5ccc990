/*
 * Reads and writes one password per account through keychain jobs, each made to look synchronous
 * by a local event loop that runs until the job finishes. A build without the keychain gets stubs
 * that find nothing and store nothing.
 */
#include "sync/sync_secret.h"

#ifdef ZENTORA_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QEventLoop>

namespace {

const QString kService = QStringLiteral("Zentora sync");

// User "ann" on server "host" gives "ann@host". Read and Store must build the same key, or a
// stored password is not found again.
QString KeyOf(const QString &server, const QString &user)
{
    return user + QLatin1Char('@') + server;
}

} // namespace

namespace SyncSecret {

QString Read(const QString &server, const QString &user)
{
#ifdef ZENTORA_HAVE_KEYCHAIN
    QKeychain::ReadPasswordJob job(kService);
    // The job lives on the stack, so it must not also delete itself when finished.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(KeyOf(server, user));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    // Every error, a missing entry included, comes back as an empty string.
    return job.error() == QKeychain::NoError ? job.textData() : QString();
#else
    Q_UNUSED(server);
    Q_UNUSED(user);
    return QString();
#endif
}

bool Store(const QString &server, const QString &user, const QString &password, QString *error)
{
#ifdef ZENTORA_HAVE_KEYCHAIN
    QKeychain::WritePasswordJob job(kService);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(KeyOf(server, user));
    job.setTextData(password);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.errorString();
    return false;
#else
    Q_UNUSED(server);
    Q_UNUSED(user);
    Q_UNUSED(password);
    if (error)
        *error = QStringLiteral("this build has no secret service support");
    return false;
#endif
}

} // namespace SyncSecret
