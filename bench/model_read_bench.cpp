// The time a full read of one model takes (every page of its read order and every block of its
// table; 21 frames for a PloverX) against the simulated device paced at 38400 baud, with the
// console's usual settings (reply time-out 1 s, 100 ms between rounds), next to the floor the
// protocol sets for the same exchanges: the wire time of every byte at 10 bits a byte, the 100 ms
// of silence that ends each reply, and the pause between rounds. The figure to watch is ratio
// (measured / floor); 1.0 would mean the console and the link add nothing of their own. On a
// pseudo-terminal the requests are not paced, so the ratio may end a little below 1 (by the
// requests' wire time, about 2 %).
//
// ORVO_READS sets how many reads are measured (default 3); ORVO_DEVSIM names the simulator when
// it is not built beside this program. ORVO_MODEL (any registered model; default PloverX),
// ORVO_BAUD and ORVO_FAST=1 (fast mode: a reply ends at its own length, no pause between the rounds
// of the read) choose another read; bench/run-benchmarks runs them all. In fast mode the figure to
// watch is the ratio to the wire time alone. Besides Google Benchmark's table the program prints
// one line starting with "read;" for scripts: model;baud;mode;exchanges;bytes;measured ms;floor
// ms;wire ms;reads.

#include "BenchDevice.h"

#include "link/ThdCommunication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

int BaudRate = 38400;
QString Model = QStringLiteral("PloverX");
bool FastMode = false;
constexpr int BitsPerByte = 10;
constexpr int SilenceMs = 100;
constexpr int RoundIntervalMs = 100;

// Hands the thread the device's tasks and records when and how long each exchange was.
class TimedDevice : public TBenchDeviceWindow
{
public:
    TimedDevice()
        : TBenchDeviceWindow(Model)
    {
        fClock.start();
    }

    QByteArray GetNextTask() override
    {
        const QByteArray task = TBenchDeviceWindow::GetNextTask();
        std::lock_guard<std::mutex> lock(fMutex);
        if (!task.isEmpty() && !fComplete) {
            if (fFirstTaskMs < 0)
                fFirstTaskMs = fClock.elapsed();
            ++fExchanges;
            fBytes += task.size();
        }
        return task;
    }

    bool ProcessOrvoFrame(const QByteArray& value) override
    {
        const bool ok = TBenchDeviceWindow::ProcessOrvoFrame(value);
        std::lock_guard<std::mutex> lock(fMutex);
        if (!fComplete) {
            fBytes += value.size();
            if (ReadComplete()) {
                fComplete = true;
                fCompleteMs = fClock.elapsed();
            }
        }
        return ok;
    }

    bool Complete() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fComplete;
    }
    // From the first request of the read to the reply that completed it.
    qint64 ReadMs() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fCompleteMs - fFirstTaskMs;
    }
    // The protocol's floor for the exchanges the read took.
    double FloorMs() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Every reply ends with its silence; the pause lies between rounds, so the read's last
        // one comes after the read has ended.
        return WireMsLocked() + double(fExchanges) * SilenceMs
            + double(std::max(0, fExchanges - 1)) * RoundIntervalMs;
    }
    // Every byte of the read's requests and replies at 10 bits, and nothing else.
    double WireMs() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return WireMsLocked();
    }
    qint64 Bytes() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fBytes;
    }
    int Exchanges() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fExchanges;
    }
    int Frames() const { return FramesRead(); }

private:
    double WireMsLocked() const { return double(fBytes) * BitsPerByte * 1000.0 / BaudRate; }

    QElapsedTimer fClock;
    mutable std::mutex fMutex;
    qint64 fFirstTaskMs = -1;
    qint64 fCompleteMs = -1;
    int fExchanges = 0;
    qint64 fBytes = 0;
    bool fComplete = false;
};

struct ReadFigures
{
    double measuredMs = 0;
    double floorMs = 0;
    double wireMs = 0;
    qint64 bytes = 0;
    int exchanges = 0;
};
std::vector<ReadFigures> figures;

void BM_FullRead(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess sim;
        const std::optional<QString> port = StartBenchSimulator(sim,
            { QStringLiteral("--exit-with-parent"), QStringLiteral("--model"), Model,
                QStringLiteral("--baud"), QString::number(BaudRate) });
        if (!port) {
            state.SkipWithError("the simulator did not start");
            return;
        }

        TAPPFlags flags;
        TimedDevice device;
        TThreadCommunication thread(QStringLiteral("COM;") + *port + QStringLiteral(";")
                + QString::number(BaudRate)
                + QStringLiteral(";ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;")
                + QString::number(RoundIntervalMs) + QStringLiteral(";3")
                + (FastMode ? QStringLiteral(";FAST") : QString()),
            flags);
        thread.start();
        QElapsedTimer waiting;
        waiting.start();
        while (!flags.TaskCreateDevice.load() && waiting.elapsed() < 15000)
            thread.wait(QDeadlineTimer(20));
        if (!flags.TaskCreateDevice.load()) {
            thread.Finish();
            thread.wait();
            state.SkipWithError("the device was not identified");
            return;
        }
        thread.SetDeviceWindow(&device);
        flags.OrvoDeviceCreated.store(true);
        while (!device.Complete() && waiting.elapsed() < 60000)
            thread.wait(QDeadlineTimer(20));
        thread.Finish();
        thread.wait();
        thread.SetDeviceWindow(nullptr);
        sim.terminate();
        sim.waitForFinished(3000);
        if (!device.Complete()) {
            state.SkipWithError("the read did not complete");
            return;
        }
        const ReadFigures f { double(device.ReadMs()), device.FloorMs(), device.WireMs(),
            device.Bytes(), device.Exchanges() };
        figures.push_back(f);
        state.SetIterationTime(f.measuredMs / 1000.0);
        state.counters["floor_ms"] = f.floorMs;
        state.counters["wire_ms"] = f.wireMs;
        state.counters["exchanges"] = f.exchanges;
        state.counters["ratio"] = f.measuredMs / f.floorMs;
        state.counters["ratio_wire"] = f.measuredMs / f.wireMs;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reads = qEnvironmentVariableIsSet("ORVO_READS")
        ? std::max(1, qEnvironmentVariableIntValue("ORVO_READS"))
        : 3;
    if (qEnvironmentVariableIsSet("ORVO_BAUD"))
        BaudRate = std::max(300, qEnvironmentVariableIntValue("ORVO_BAUD"));
    if (qEnvironmentVariableIsSet("ORVO_MODEL"))
        Model = qEnvironmentVariable("ORVO_MODEL");
    FastMode = qEnvironmentVariableIntValue("ORVO_FAST") != 0;
    const std::string name
        = Model.toStdString() + "FullRead/" + std::to_string(BaudRate) + (FastMode ? "/fast" : "");
    benchmark::RegisterBenchmark(name.c_str(), BM_FullRead)
        ->Iterations(reads)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (figures.empty())
        return 1;
    ReadFigures sum;
    for (const ReadFigures& f : figures) {
        sum.measuredMs += f.measuredMs;
        sum.floorMs += f.floorMs;
        sum.wireMs += f.wireMs;
        sum.bytes += f.bytes;
    }
    const double n = double(figures.size());
    std::printf("%s full read at %d baud%s (%d exchanges): measured %.0f ms, protocol floor %.0f "
                "ms, ratio %.3f; wire time alone %.0f ms, ratio %.3f (mean of %zu reads)\n",
        qPrintable(Model), BaudRate, FastMode ? " in fast mode" : "", figures.front().exchanges,
        sum.measuredMs / n, sum.floorMs / n, sum.measuredMs / sum.floorMs, sum.wireMs / n,
        sum.measuredMs / sum.wireMs, figures.size());
    std::printf("read;%s;%d;%s;%d;%lld;%.1f;%.1f;%.1f;%zu\n", qPrintable(Model), BaudRate,
        FastMode ? "fast" : "plain", figures.front().exchanges, (long long)(sum.bytes / n),
        sum.measuredMs / n, sum.floorMs / n, sum.wireMs / n, figures.size());
    return 0;
}
