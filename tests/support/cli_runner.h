#pragma once

// Runs zentora-cli, the program ZENTORA_CLI names, the way a script would, and reads back what it
// printed. The tests give the arguments every run of theirs shares (the day it sees, --json)
// themselves, so that each test file shows the conditions it runs under.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace CliRunner {

struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // What --json printed: an array or an object.
    QJsonValue json() const
    {
        const QJsonDocument d = QJsonDocument::fromJson(out);
        return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
    }
};

// A run that does not end within a minute stops the whole test program: every later step would
// only wait for it again. With env, the program sees that environment instead of the test's own.
inline Result Run(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment())
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ZENTORA_CLI"), args);
    if (!p.waitForFinished(60000))
        qFatal("zentora-cli did not finish");
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace CliRunner
