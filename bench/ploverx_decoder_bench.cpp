// How many PloverX replies per second the device object decodes, over the replies of a real
// conversation: the program first reads a simulated PloverX (unpaced) and records every reply
// the communication thread handed over, pages, table blocks and polls alike; then it decodes
// them again and again into a fresh device object. Next to it, in the same run, the codec's
// validation of the same frames: the ratio says how much the decoding adds to the check every
// reply pays anyway. Both are counted in processor time, so a busy shared machine does not
// lower the figure.
//
// ORVO_DEVSIM names the simulator when it is not built beside this program.

#include "BenchDevice.h"

#include "link/OrvoProtocol.h"
#include "link/ThdCommunication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace {

QList<QByteArray> replies;

// Passes everything to the PloverX device object and keeps a copy of every reply.
class RecordingDevice : public TBenchDeviceWindow
{
public:
    RecordingDevice()
        : TBenchDeviceWindow(QStringLiteral("PloverX"))
    {
    }

    bool ProcessOrvoFrame(const QByteArray& value) override
    {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fReplies << value;
        }
        return TBenchDeviceWindow::ProcessOrvoFrame(value);
    }

    bool Complete() const { return ReadComplete(); }
    QList<QByteArray> Replies() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fReplies;
    }

private:
    mutable std::mutex fMutex;
    QList<QByteArray> fReplies;
};

// A full read and a few seconds of polling, unpaced, with 10 ms between rounds.
QList<QByteArray> RecordConversation()
{
    QProcess sim;
    const std::optional<QString> port = StartBenchSimulator(sim,
        { QStringLiteral("--exit-with-parent"), QStringLiteral("--model"),
            QStringLiteral("PloverX"), QStringLiteral("--baud"), QStringLiteral("0") });
    if (!port)
        return {};

    TAPPFlags flags;
    RecordingDevice device;
    TThreadCommunication thread(QStringLiteral("COM;") + *port
            + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;10;3"),
        flags);
    thread.start();
    QElapsedTimer waiting;
    waiting.start();
    while (!flags.TaskCreateDevice.load() && waiting.elapsed() < 15000)
        thread.wait(QDeadlineTimer(20));
    if (flags.TaskCreateDevice.load()) {
        thread.SetDeviceWindow(&device);
        flags.OrvoDeviceCreated.store(true);
        while (!device.Complete() && waiting.elapsed() < 60000)
            thread.wait(QDeadlineTimer(20));
        // Some polls after the read, so the mix is that of a working console.
        thread.wait(QDeadlineTimer(3000));
    }
    thread.Finish();
    thread.wait();
    thread.SetDeviceWindow(nullptr);
    sim.terminate();
    sim.waitForFinished(3000);
    return device.Complete() ? device.Replies() : QList<QByteArray>();
}

void BM_PloverXDecode(benchmark::State& state)
{
    auto device = CreateBenchDevice(QStringLiteral("PloverX"));
    qsizetype i = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray& frame = replies.at(i);
        benchmark::DoNotOptimize(device->ProcessOrvoFrame(frame));
        bytes += frame.size();
        i = (i + 1) % replies.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}

void BM_CodecValidate(benchmark::State& state)
{
    qsizetype i = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray& frame = replies.at(i);
        benchmark::DoNotOptimize(TOrvoProtocol::ValidateFrame(frame));
        bytes += frame.size();
        i = (i + 1) % replies.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            nsPerReply[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nsPerReply;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    replies = RecordConversation();
    if (replies.isEmpty()) {
        std::fprintf(stderr, "no conversation recorded: the simulated PloverX was not read\n");
        return 1;
    }
    benchmark::RegisterBenchmark("PloverXDecode", BM_PloverXDecode);
    benchmark::RegisterBenchmark("CodecValidate", BM_CodecValidate);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double decode = reporter.nsPerReply["PloverXDecode"];
    const double validate = reporter.nsPerReply["CodecValidate"];
    if (decode <= 0 || validate <= 0)
        return 1;
    std::printf("\nPloverX replies (%lld recorded): %.0f per second of processor time decoded; "
                "%.1f x the time of the codec's validation\n",
        (long long)replies.size(), 1e9 / decode, decode / validate);
    std::printf("decoder;%.0f;%.2f\n", 1e9 / decode, decode / validate);
    return 0;
}
