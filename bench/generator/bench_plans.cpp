/*
 * Builds the inputs the benchmarks share, each on first use, and keeps them in function-local
 * statics for the rest of the run. The cached bytes feed the plan files, while a loaded plan is
 * generated afresh and handed to DataManager. Plan files and redirected settings live under one
 * temporary folder. The floor functions work on a bare libxml2 document instead, which passes from
 * parsing to serialising or saving.
 */
#include "generator/bench_plans.h"

#include "foundation/clock.h"
#include "model/data_manager.h"
#include "zenfind/xml/xml_ptr.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <array>
#include <memory>
#include <stdexcept>

QTemporaryDir &BenchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentora-bench-XXXXXX"));
    return dir;
}

void IsolateBenchSettings()
{
    static bool done = false;
    if (done)
        return;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(BenchFolder().filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(BenchFolder().path()));
    // Earlier generations of the plans a benchmark saves go there too.
    qputenv("XDG_DATA_HOME", QFile::encodeName(BenchFolder().filePath(QStringLiteral("data"))));
    done = true;
}

const QByteArray &BenchPlanBytes(PlanSize size)
{
    static std::array<QByteArray, 3> plans;
    // The enum value is the index, so the sizes must stay numbered 0 to 2.
    QByteArray &bytes = plans[size_t(size)];
    if (bytes.isEmpty())
        bytes = GeneratePlan(size);
    return bytes;
}

QString BenchPlanPath(PlanSize size)
{
    static std::array<QString, 3> paths;
    QString &path = paths[size_t(size)];
    if (path.isEmpty()) {
        const QString target = BenchFolder().filePath(PlanSizeName(size) + QStringLiteral(".znt"));
        const QByteArray &bytes = BenchPlanBytes(size);
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the benchmark plan");
        // Remembered only after the write check, so a call that threw is tried again by the next
        // one.
        path = target;
    }
    return path;
}

DataManager &LoadedBenchPlan(PlanSize size)
{
    static std::array<std::unique_ptr<DataManager>, 3> plans;
    auto &slot = plans[size_t(size)];
    if (!slot) {
        // Pinned before loading, so code that asks Clock during the load already gets the fixed
        // time.
        Clock::Pin(QDateTime(QDate(2022, 6, 15), QTime(12, 0)));
        slot = std::make_unique<DataManager>();
        slot->LoadXml(QString::fromUtf8(GeneratePlan(size)));
        slot->InitCounters();
    }
    return *slot;
}

xmlDoc *ParseFloor(const QByteArray &bytes)
{
    // Dropping blank nodes matters for the dump as well: libxml2 does not indent inside an element
    // that has text among its children.
    xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                SafeXmlParseOptions() | XML_PARSE_NOBLANKS);
    if (!doc)
        throw std::runtime_error("the generated plan does not parse");
    return doc;
}

QByteArray SerialiseFloor(xmlDoc *doc)
{
    xmlChar *mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "UTF-8", 1);
    QByteArray bytes(reinterpret_cast<const char *>(mem), size);
    xmlFree(mem);
    return bytes;
}

// Written straight from libxml2's buffer: a copy into a QByteArray is not part of the least a
// save needs.
bool SaveFloor(xmlDoc *doc, const QString &target)
{
    xmlChar *mem = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &length, "UTF-8", 1);
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    // A failed open or a short write skips commit, and QSaveFile then discards its temporary file
    // and leaves an existing target as it was.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char *>(mem), length) == length && file.commit();
    xmlFree(mem);
    return ok;
}
