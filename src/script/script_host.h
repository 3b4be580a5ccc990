#pragma once

#include <QJSValue>
#include <QObject>
#include <QStringList>

class QJSEngine;

// The one object a conversion script sees besides the language itself, as the global "Host". It
// gives the command line, output, the end of the run, whole-file text and XML, and calendar times;
// nothing else of the system is reachable (no processes, no network). A script is a sandbox over
// the files of its run: it reads its input file (the first unnamed argument), its output file (the
// second) and the files under its own folder, and writes only its output file; any other path is
// a script error that names it. data/Scripts/README.md is its reference.
class ScriptHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList arguments READ Arguments CONSTANT)
    Q_PROPERTY(QJSValue named READ Named CONSTANT)
    Q_PROPERTY(QString scriptPath READ ScriptPath CONSTANT)

public:
    ScriptHost(QJSEngine &engine, const QString &scriptPath, const QStringList &arguments);

    QStringList Arguments() const { return m_unnamed; }
    QJSValue Named() const { return m_named; }
    QString ScriptPath() const { return m_scriptPath; }

    bool HasQuit() const { return m_quit; }
    int ExitCode() const { return m_exitCode; }

    Q_INVOKABLE void echo(const QString &text);
    Q_INVOKABLE void error(const QString &text);
    Q_INVOKABLE void quit(int code = 0);
    Q_INVOKABLE QJSValue readText(const QString &path);
    Q_INVOKABLE QJSValue writeText(const QString &path, const QString &text, const QString &encoding = QString());
    Q_INVOKABLE QJSValue parseXml(const QString &text);
    Q_INVOKABLE QJSValue serializeXml(const QJSValue &tree);
    Q_INVOKABLE QJSValue localTime(int year, int month, int day, int hour, int minute, int second, const QString &zone);
    // A line for the person who runs the conversion, shown with its result (calendar_host.cpp has
    // the calendar calls).
    Q_INVOKABLE void warn(const QString &text);
    Q_INVOKABLE QJSValue readCalendar(const QString &text, const QJSValue &options = QJSValue());
    Q_INVOKABLE QJSValue writeCalendar(const QJSValue &calendar);

    // The sandbox's answers, for the script's own calls.
    bool MayRead(const QString &path) const;
    bool MayWrite(const QString &path) const;

private:
    // Throws the script error for a path outside the run's files and returns false.
    bool Refuse(const char *function, const QString &path);
    QJSEngine &m_engine;
    QString m_scriptPath;
    QStringList m_unnamed;
    QJSValue m_named;
    QString m_input;        // canonical; empty when absent
    QString m_output;       // absolute and clean, as it may not exist yet
    QString m_scriptFolder; // canonical, with a closing "/"
    bool m_quit = false;
    int m_exitCode = 0;
};
