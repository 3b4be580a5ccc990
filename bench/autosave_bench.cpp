// One auto-save of a generated plan through the document, beside the floor of the same work done
// directly: serialise the DOM with libxml2 and write it atomically. Auto-save runs on the
// user-interface thread every few minutes, so its cost above the floor is what the user feels.

#include "app/document/zentora_doc.h"
#include "foundation/options_settings.h"
#include "generator/plan_generator.h"
#include "model/data_manager.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentora-autosave-XXXXXX"));
    return dir;
}

// The document's setting ("RestorePath") goes into the benchmark's own settings file.
void IsolateSettings()
{
    static bool done = false;
    if (done)
        return;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder().filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(Folder().path()));
    done = true;
}

QString PlanPath(PlanSize size)
{
    static std::array<QString, 3> paths;
    QString &path = paths[size_t(size)];
    if (path.isEmpty()) {
        path = Folder().filePath(PlanSizeName(size) + QStringLiteral(".znt"));
        if (!WritePlanFile(path, size))
            throw std::runtime_error("cannot write the benchmark plan");
    }
    return path;
}

void BM_AutoSave(benchmark::State &state)
{
    IsolateSettings();
    const PlanSize size = static_cast<PlanSize>(state.range(0));
    CZentoraDoc doc;
    if (!doc.OpenDocumentFile(PlanPath(size))) {
        state.SkipWithError("the plan does not open");
        return;
    }
    doc.SetModifiedFlag(true);
    for (auto _ : state)
        doc.AutoSave();
    if (!QFile::exists(doc.RecoveryPath()))
        state.SkipWithError("no recovery copy was written");
    state.counters["MB"] = double(QFileInfo(doc.RecoveryPath()).size()) / 1e6;
}

void BM_AutoSaveFloor(benchmark::State &state)
{
    const PlanSize size = static_cast<PlanSize>(state.range(0));
    DataManager dm;
    dm.Load(PlanPath(size));
    xmlDoc *doc = dm.GetDocument();
    const QString target = PlanPath(size) + QStringLiteral(".floor");
    for (auto _ : state) {
        xmlChar *mem = nullptr;
        int length = 0;
        xmlDocDumpFormatMemoryEnc(doc, &mem, &length, "UTF-8", 1);
        QSaveFile file(target);
        file.setDirectWriteFallback(false);
        const bool ok = file.open(QIODevice::WriteOnly) &&
                        file.write(reinterpret_cast<const char *>(mem), length) == length && file.commit();
        xmlFree(mem);
        if (!ok) {
            state.SkipWithError("the floor could not save");
            break;
        }
    }
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("size");
    for (PlanSize s : {PlanSize::Small, PlanSize::Medium, PlanSize::Large})
        b->Arg(int(s));
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_AutoSave)->Apply(Sizes);
BENCHMARK(BM_AutoSaveFloor)->Apply(Sizes);

BENCHMARK_MAIN();
