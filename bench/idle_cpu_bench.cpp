// Processor use of a connected console that only polls: the communication thread asks the
// simulated device for its identity page every round, with the usual settings (reply time-out
// 1 s, 100 ms between rounds, 38400 baud), for 30 s. The figure to watch is cpu_percent: the
// console process's processor time as a share of one core over the wall time; the simulator
// runs as its own process and is not counted.
//
// ORVO_IDLE_SECONDS shortens or lengthens the run; ORVO_DEVSIM names the simulator when it is
// not built beside this program.

#include "BenchDevice.h"

#include "link/OrvoProtocol.h"
#include "link/ThdCommunication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <atomic>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace {

class PollingWindow : public TBenchWindow
{
public:
    uint8_t GetFramesReadPercentage() const override { return 100; }
    bool GetDeviceInformationReadComplete() const override { return true; }
    bool GetDeviceClassesCreated() const override { return true; }
    QString GetNextLog() override { return {}; }
    void Log(const QString&) override { }
    QString GetId() const override { return QStringLiteral("0"); }
    bool ProcessOrvoFrame(const QByteArray&) override
    {
        ++frames;
        return true;
    }
    QByteArray GetNextTask() override { return BuildOrvoFrame(QByteArray("\x1E\x00", 2)); }

    std::atomic<int> frames { 0 };
};

double processCpuSeconds()
{
#ifdef Q_OS_WIN
    return 0;
#else
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#endif
}

void BM_IdlePollingCpu(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "idle_cpu_bench";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("ORVO_IDLE_SECONDS")
        ? qEnvironmentVariableIntValue("ORVO_IDLE_SECONDS")
        : 30;

    for (auto _ : state) {
        QProcess sim;
        const std::optional<QString> port = StartBenchSimulator(sim,
            { QStringLiteral("--exit-with-parent"), QStringLiteral("--baud"),
                QStringLiteral("38400") });
        if (!port) {
            state.SkipWithError("the simulator did not start");
            return;
        }

        TAPPFlags flags;
        PollingWindow window;
        TThreadCommunication thread(QStringLiteral("COM;") + *port
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"),
            flags);
        thread.SetDeviceWindow(&window);
        thread.start();
        QElapsedTimer connecting;
        connecting.start();
        while (!flags.TaskCreateDevice.load() && connecting.elapsed() < 10000)
            thread.wait(QDeadlineTimer(20));
        if (!flags.TaskCreateDevice.load()) {
            state.SkipWithError("the device was not identified");
            return;
        }
        flags.OrvoDeviceCreated.store(true);

        const double cpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        const int framesBefore = window.frames.load();
        // The waiting thread sleeps in the system too: it must not add to the figure.
        while (wall.elapsed() < seconds * 1000)
            thread.wait(QDeadlineTimer(500));
        const double cpu = processCpuSeconds() - cpuBefore;
        const double elapsed = double(wall.elapsed()) / 1000.0;
        const int polls = window.frames.load() - framesBefore;

        thread.Finish();
        thread.wait();
        sim.terminate();
        sim.waitForFinished(3000);

        state.SetIterationTime(elapsed);
        state.counters["cpu_percent"] = 100.0 * cpu / elapsed;
        state.counters["polls_per_s"] = double(polls) / elapsed;
    }
}

BENCHMARK(BM_IdlePollingCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
