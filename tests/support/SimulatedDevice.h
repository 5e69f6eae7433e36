#pragma once
// A simulated device on its own pseudo-terminal (orvo-devsim), and the console's side of the
// conversation without a window.

#include "link/comm/DevSimProcess.h"
#include "support/DeviceConversation.h"

#include <memory>

class SimulatedDevice : public DeviceConversation
{
public:
    // The simulator with these arguments, unpaced.
    explicit SimulatedDevice(QStringList simulatorArguments)
    {
        simulatorArguments << QStringLiteral("--baud") << QStringLiteral("0");
        fSimulator = std::make_unique<DevSimProcess>(simulatorArguments);
    }

    ~SimulatedDevice() override { Disconnect(); }

    // Starts the thread: identification, then the device object of the identified model.
    bool Connect(int ms = 8000)
    {
        if (fSimulator->Path().isEmpty())
            return false;
        return ConnectTo(fSimulator->Path(), {}, ms);
    }

    QString Diagnostics() { return fSimulator->Diagnostics(); }

private:
    std::unique_ptr<DevSimProcess> fSimulator;
};
