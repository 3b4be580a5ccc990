#pragma once

// The main() of every test program: the same conditions for every contributor, whatever the
// machine says. Numbers, dates and the C library's messages come out as in the C locale, the clock
// runs in UTC, and the temporary folder, the home and the XDG folders are a fresh folder of the
// program's own, removed at its end, so no test reads or writes anything of the user's or leaves
// anything behind. A test about another language or zone sets that itself.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <memory>

namespace TestMain {

class Conditions
{
public:
    Conditions()
    {
        qputenv("LC_ALL", "C.UTF-8");
        qputenv("LANG", "C.UTF-8");
        qunsetenv("LANGUAGE");
        qputenv("TZ", "UTC");
        ::tzset();
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zentora-test-XXXXXX"));
        if (!m_folder->isValid())
            qFatal("No temporary folder for the test: %s", qPrintable(m_folder->errorString()));
        const auto made = [this](const char *name) {
            const QString path = m_folder->filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            return QFile::encodeName(path);
        };
        qputenv("TMPDIR", made("tmp"));
        qputenv("HOME", made("home"));
        qputenv("XDG_CONFIG_HOME", made("config"));
        qputenv("XDG_DATA_HOME", made("data"));
        qputenv("XDG_CACHE_HOME", made("cache"));
        qputenv("XDG_STATE_HOME", made("state"));
        // Qt wants the runtime folder to be the user's alone.
        const QByteArray runtime = made("runtime");
        QFile::setPermissions(QFile::decodeName(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    Conditions(const Conditions &) = delete;
    Conditions &operator=(const Conditions &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace TestMain

// In place of QTEST_MAIN and QTEST_GUILESS_MAIN; the conditions hold before the application object
// reads the environment.
#define ZENTORA_TEST_MAIN(TestObject)                                                                                  \
    QTEST_MAIN_WRAPPER(TestObject, const TestMain::Conditions testConditions; QTEST_MAIN_SETUP())
#define ZENTORA_TEST_GUILESS_MAIN(TestObject)                                                                          \
    QTEST_MAIN_WRAPPER(TestObject, const TestMain::Conditions testConditions; QTEST_QAPP_SETUP(QCoreApplication))
