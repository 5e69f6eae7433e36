// How many PloverX replies per second the device object decodes, over the replies of a real
// conversation: the program first reads a simulated PloverX (unpaced) and records every reply
// the communication thread handed over, pages, table blocks and polls alike; then it decodes
// them again and again into a fresh device object. Next to it, in the same run, the codec's
// validation of the same frames: the ratio says how much the decoding adds to the check every
// reply pays anyway. Both are counted in processor time, so a busy shared machine does not
// lower the figure.
//
// ORVO_DEVSIM names the simulator when it is not built beside this program.

#include "devices/models/plover/OrvoHeadlessDevice.h"
#include "devices/models/plover/PloverFamily.h"
#include "link/OrvoProtocol.h"
#include "link/ThdCommunication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace {

QList<QByteArray> replies;

// Passes everything to the PloverX device object and keeps a copy of every reply.
class RecordingDevice : public IOrvoDeviceInterface
{
public:
    RecordingDevice()
        : fDevice(CreatePloverFamilyDeviceInfo(QStringLiteral("PloverX")))
    {
    }

    bool RefreshDeviceForm() override { return true; }
    bool GetLogEnabled() const override { return false; }
    void SetLogEnabled(bool) override { }
    QString GetLogName() const override { return {}; }
    void SetLogName(const QString&) override { }
    bool GetIsUpdatingForm() const override { return false; }
    void SetIsUpdatingForm(bool) override { }
    bool GetIsUpdatingDeviceInfo() const override { return false; }
    void SetIsUpdatingDeviceInfo(bool) override { }
    uint8_t GetFramesReadPercentage() const override { return fDevice.GetFramesReadPercentage(); }
    void SetFramesReadPercentage(uint8_t) override { }
    bool GetDeviceInformationReadComplete() const override { return fDevice.ReadComplete(); }
    void SetDeviceInformationReadComplete(bool) override { }
    bool GetDeviceClassesCreated() const override { return false; }
    void SetDeviceClassesCreated(bool) override { }
    QString GetNextLog() override { return fDevice.GetNextLog(); }
    void Log(const QString& v) override { fDevice.Log(v); }
    QString GetId() const override { return fDevice.GetId(); }
    QByteArray GetNextTask() override { return fDevice.GetNextTask(); }
    bool ProcessOrvoFrame(const QByteArray& value) override
    {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fReplies << value;
        }
        return fDevice.ProcessOrvoFrame(value);
    }

    bool Complete() const { return fDevice.ReadComplete(); }
    QList<QByteArray> Replies() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fReplies;
    }

private:
    TOrvoHeadlessDevice fDevice;
    mutable std::mutex fMutex;
    QList<QByteArray> fReplies;
};

QString simulatorProgram()
{
    const QByteArray given = qgetenv("ORVO_DEVSIM");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../src/app/orvo-devsim"));
}

// A full read and a few seconds of polling, unpaced, with 10 ms between rounds.
QList<QByteArray> RecordConversation()
{
    QProcess sim;
    sim.start(simulatorProgram(),
        { QStringLiteral("--exit-with-parent"), QStringLiteral("--model"),
            QStringLiteral("PloverX"), QStringLiteral("--baud"), QStringLiteral("0") });
    if (!sim.waitForStarted(5000))
        return {};
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) { }
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    TAPPFlags flags;
    RecordingDevice device;
    TThreadCommunication thread(QStringLiteral("COM;") + port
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
    auto device = CreatePloverFamilyDeviceInfo(QStringLiteral("PloverX"));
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
