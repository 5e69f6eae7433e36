// How long a catalogue listing and a definition's load take on the embedded engine, each with
// the connection it opens and closes, on a database made from the sample definitions.

#include "devices/catalogue/OrvoCatalogue.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The database path main fills in before any benchmark runs; both benchmarks build their catalogue
// settings from it.
QString catalogueFile;

void BM_ListDevices(benchmark::State& state)
{
    TOrvoCatalogueSettings s;
    s.Database = catalogueFile;
    TOrvoCatalogue catalogue(s);
    QList<TOrvoCatalogueEntry> entries;
    // The catalogue object is made once, outside the timed loop, so each iteration times only the
    // listing call; a failed call skips the run with the driver's own error text.
    for (auto _ : state) {
        if (!catalogue.ListDevices(QStringLiteral("PloverX"), entries))
            state.SkipWithError(catalogue.DriverError().toStdString().c_str());
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ListDevices)->Unit(benchmark::kMillisecond);

void BM_LoadDefinition(benchmark::State& state)
{
    TOrvoCatalogueSettings s;
    s.Database = catalogueFile;
    TOrvoCatalogue catalogue(s);
    QStringList lines;
    for (auto _ : state) {
        if (!catalogue.LoadDefinition(QStringLiteral("PLX-800-30"), lines))
            state.SkipWithError(catalogue.DriverError().toStdString().c_str());
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The file lies inside the temporary folder, so it is removed with `dir` when main returns,
    // after every benchmark has run.
    catalogueFile = dir.filePath(QStringLiteral("catalogue.fdb"));
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"),
        { QStringLiteral(ORVO_SOURCE_DIR "/scripts/make-catalogue"), catalogueFile });
    // The script gets up to 120 s; on a time-out or a non-zero exit its merged output is printed
    // and main returns 1, so no benchmark runs on a missing or partial database.
    if (!make.waitForFinished(120000) || make.exitCode() != 0) {
        std::fprintf(stderr, "no catalogue: %s\n", make.readAll().constData());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
