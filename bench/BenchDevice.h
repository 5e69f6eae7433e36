#pragma once
// What the benchmarks that talk to the simulated device share: the simulator program and its
// start, and the stand-ins they give the communication thread in place of a model window.

#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/models/OrvoBuiltInModels.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "link/IOrvoDeviceInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <optional>

// The simulator: ORVO_DEVSIM when set, else the one built beside the benchmarks.
inline QString BenchSimulatorProgram()
{
    const QByteArray given = qgetenv("ORVO_DEVSIM");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../src/app/orvo-devsim"));
}

// Starts the simulator with `args` and returns the port it answers on (the first line it
// prints), or nothing when it did not start.
inline std::optional<QString> StartBenchSimulator(QProcess& sim, const QStringList& args)
{
    sim.start(BenchSimulatorProgram(), args);
    if (!sim.waitForStarted(5000))
        return std::nullopt;
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) { }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

// A window that shows nothing: no form to refresh, no log of its own, never busy updating.
class TBenchWindow : public IOrvoDeviceInterface
{
public:
    bool RefreshDeviceForm() override { return true; }
    bool GetLogEnabled() const override { return false; }
    void SetLogEnabled(bool) override { }
    QString GetLogName() const override { return {}; }
    void SetLogName(const QString&) override { }
    bool GetIsUpdatingForm() const override { return false; }
    void SetIsUpdatingForm(bool) override { }
    bool GetIsUpdatingDeviceInfo() const override { return false; }
    void SetIsUpdatingDeviceInfo(bool) override { }
    void SetFramesReadPercentage(uint8_t) override { }
    void SetDeviceInformationReadComplete(bool) override { }
    void SetDeviceClassesCreated(bool) override { }
};

// A new device object of a built-in model. The models are registered here, before the first one
// is made, because a benchmark on Google Benchmark's own main has no start of its own.
inline std::unique_ptr<TClassOrvoDeviceInfo> CreateBenchDevice(const QString& model)
{
    RegisterBuiltInModels();
    return CreateOrvoDevice(model);
}

// The device object of `model` without a window, as the command-line tool runs it; a benchmark
// overrides GetNextTask or ProcessOrvoFrame to watch the exchanges.
class TBenchDeviceWindow : public TOrvoHeadlessDevice
{
public:
    explicit TBenchDeviceWindow(const QString& model)
        : TOrvoHeadlessDevice(CreateBenchDevice(model))
    {
    }
};
