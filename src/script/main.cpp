// zentora-script: runs an import or export conversion script. The command line is the script, then
// its arguments (the input and output paths, then "/Name:value" named arguments), each one argument.
// A script that fails prints its file, line and message on standard error and ends with 1.

#include "script/script_host.h"
#include "script/script_source.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <cstdio>

namespace {

// The engine names evaluated files as URLs; people read paths.
QString PathOf(QString file)
{
    if (file.startsWith(QStringLiteral("file://")))
        file.remove(0, 7);
    return file;
}

void Fail(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

QString Describe(const QJSValue &error, const ScriptSource &source)
{
    QString file = error.property(QStringLiteral("fileName")).toString();
    if (file.isEmpty() || file == u"undefined")
        file = source.fileName;
    const int line = error.property(QStringLiteral("lineNumber")).toInt();
    return QStringLiteral("%1:%2: %3").arg(PathOf(file)).arg(line > 0 ? line : source.firstLine).arg(error.toString());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h") {
        Fail(QStringLiteral("Usage: zentora-script SCRIPT [INPUT] [OUTPUT] [/Name:value ...]\n"
                            "Runs a .js script, or the JScript parts of a .wsf file, with the host object "
                            "\"Host\"."));
        return args.isEmpty() ? 2 : 0;
    }
    QList<ScriptSource> sources;
    try {
        sources = LoadScriptSources(args.first());
    } catch (const ScriptRefused &e) {
        Fail(e.message);
        return 2;
    }

    QJSEngine engine;
    // The language's own objects and Host, nothing more: no extensions (console, timers, modules).
    ScriptHost host(engine, args.first(), args.mid(1));
    engine.globalObject().setProperty(QStringLiteral("Host"), engine.newQObject(&host));
    QJSEngine::setObjectOwnership(&host, QJSEngine::CppOwnership);

    for (const ScriptSource &source : sources) {
        QStringList trace;
        const QJSValue result = engine.evaluate(source.text, source.fileName, source.firstLine, &trace);
        if (host.HasQuit())
            return host.ExitCode();
        if (result.isError()) {
            Fail(Describe(result, source));
            return 1;
        }
        if (!trace.isEmpty()) {
            // A thrown value that is not an Error: the innermost frame "function:line:column:file".
            const QStringList frame = trace.first().split(u':');
            const QString line = frame.size() > 1 ? frame.at(1) : QString::number(source.firstLine);
            const QString file = frame.size() > 3 ? frame.mid(3).join(u':') : source.fileName;
            Fail(QStringLiteral("%1:%2: uncaught exception: %3")
                     .arg(file.isEmpty() ? source.fileName : PathOf(file), line, result.toString()));
            return 1;
        }
    }
    return 0;
}
