#pragma once
// A simulated device inside the program, and the serial port that reaches it: the same models
// and fault switches as orvo-devsim, without a pseudo-terminal. The console's link opens the
// port like any other (a link built with SimulatedDevice::PortFactory), so tests and demos run
// the whole conversation (framing, checksums, retries, the communication thread) against a
// simulated device on any system.
//
// Each whole write of the link is one request; the reply is ready as soon as the write returns.
// A split reply therefore arrives whole (after the split's pause): splitting is a property of a
// real line, which the pseudo-terminal tests cover. A hang-up loses the device for good, as it
// ends orvo-devsim.

#include "devices/sim/DevSimFaults.h"
#include "devices/sim/DevSimLine.h"
#include "devices/sim/DevSimModel.h"
#include "devices/sim/DevSimulator.h"
#include "platform/SerialPort.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TSimulatedDevice : public std::enable_shared_from_this<TSimulatedDevice>
{
public:
    // The model registered for the identity's name (or the identity-only model), with faults.
    static std::shared_ptr<TSimulatedDevice> Create(
        const TDevSimIdentity& identity, std::vector<TDevSimFault> faults = {});
    ~TSimulatedDevice();
    TSimulatedDevice(const TSimulatedDevice&) = delete;
    TSimulatedDevice& operator=(const TSimulatedDevice&) = delete;

    // The bytes the device sends back for the bytes written to it (empty when it does not
    // answer). Safe from any thread; one exchange at a time.
    QByteArray Exchange(const QByteArray& written);
    bool HungUp() const;
    int RequestCount() const;
    QString ModelName() const;

    // Ports reaching this device, whatever name the link gives them.
    TSerialPortFactory PortFactory();

private:
    class TLine;
    TSimulatedDevice() = default;

    mutable std::mutex fMutex;
    std::unique_ptr<TDevSimModel> fModel;
    std::unique_ptr<TLine> fLine;
    std::unique_ptr<TDevSimulator> fSimulator;
};

class TSimulatedSerialPort : public ISerialPort
{
public:
    explicit TSimulatedSerialPort(std::shared_ptr<TSimulatedDevice> device);

    void SetPortName(const QString& name) override { fName = name; }
    QString PortName() const override { return fName; }
    void SetBaudRate(int32_t) override { }
    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return fOpen; }
    void ClearReceiveBuffer() override;
    void ClearTransmitBuffer() override { }
    bool HasModemLines() const override { return false; }
    void SetRequestToSend(bool) override { }
    void SetDataTerminalReady(bool) override { }
    bool ClearToSend() override { return false; }
    bool DataSetReady() override { return false; }
    bool ByteReady() override;
    uint8_t ReadByte() override;
    bool Write(const QByteArray& block) override;
    bool WaitForReadyRead(int msecs) override;
    bool IsLost() const override;
    QString ErrorText() const override { return fError; }
    bool PortExists(const QString& name) const override { return name == fName; }

private:
    std::shared_ptr<TSimulatedDevice> fDevice;
    QString fName;
    QString fError;
    bool fOpen = false;
    QByteArray fReceived;
    qsizetype fReadAt = 0;
};

// Hands `device`'s requests to the simulated device and its replies back, exchange by exchange,
// as the communication thread would, until `done` holds or `exchanges` requests have been taken;
// whether `done` holds. For a reading inside the program, without a link or a thread: any object
// with GetNextTask and ProcessOrvoFrame (a headless device, a model window).
template <class TDevice>
bool ConverseWithSimulated(TDevice& device, TSimulatedDevice& simulated,
    const std::function<bool()>& done, int exchanges = 20000)
{
    for (int i = 0; i < exchanges && !done(); ++i) {
        const QByteArray task = device.GetNextTask();
        if (task.isEmpty())
            continue;
        const QByteArray reply = simulated.Exchange(task);
        if (!reply.isEmpty())
            device.ProcessOrvoFrame(reply);
    }
    return done();
}
