/*
 * Puts a simulated device and a serial port that reaches it inside the program. TSimulatedDevice
 * owns the model, a TLine that collects whatever the simulator writes, and a TDevSimulator with
 * baud rate 0. Exchange feeds the written bytes to the simulator's Feed under fMutex and returns
 * what it sent back. TLine::Read yields nothing, so the simulator's own read loop is not what
 * drives it here. Each TSimulatedSerialPort shares ownership of the device, appends every
 * exchange's reply to fReceived, and hands it out byte by byte.
 */
#include "devices/sim/SimulatedSerialPort.h"

#include <chrono>
#include <thread>
#include <utility>

// The simulator's end of the line: what the simulator sends is collected for the exchange.
class TSimulatedDevice::TLine : public TDevSimLine
{
public:
    QString Path() const override { return QStringLiteral("in-process"); }
    QByteArray Read(int) override { return {}; }
    bool Write(const QByteArray& bytes) override
    {
        // After a hang-up every write fails, which makes the simulator's Send stop.
        if (fLost)
            return false;
        fSent += bytes;
        return true;
    }
    void HangUp() override { fLost = true; }
    bool IsLost() const override { return fLost; }

    // Returns the collected bytes and empties the buffer, so each exchange gets only its own
    // reply.
    QByteArray TakeSent() { return std::exchange(fSent, QByteArray()); }

private:
    QByteArray fSent;
    bool fLost = false;
};

std::shared_ptr<TSimulatedDevice> TSimulatedDevice::Create(
    const TDevSimIdentity& identity, std::vector<TDevSimFault> faults)
{
    // `new` is used instead of make_shared because the constructor is private.
    std::shared_ptr<TSimulatedDevice> device(new TSimulatedDevice);
    device->fModel = CreateDevSimModel(identity);
    device->fLine = std::make_unique<TLine>();
    // The model and line are created first because the simulator keeps references to them. Members
    // are destroyed in reverse order, so the simulator goes first. Rate 0 writes each reply whole.
    device->fSimulator = std::make_unique<TDevSimulator>(
        *device->fLine, *device->fModel, std::move(faults), 0);
    return device;
}

TSimulatedDevice::~TSimulatedDevice() = default;

QByteArray TSimulatedDevice::Exchange(const QByteArray& written)
{
    const std::lock_guard<std::mutex> lock(fMutex);
    // A lost device gets nothing more fed to it.
    if (fLine->IsLost())
        return {};
    // Feed's result is ignored, because a hang-up shows up as fLine->IsLost(). Any split pause
    // sleeps here while the mutex is held.
    fSimulator->Feed(written);
    return fLine->TakeSent();
}

bool TSimulatedDevice::HungUp() const
{
    const std::lock_guard<std::mutex> lock(fMutex);
    return fLine->IsLost();
}

int TSimulatedDevice::RequestCount() const
{
    const std::lock_guard<std::mutex> lock(fMutex);
    return fSimulator->RequestCount();
}

QString TSimulatedDevice::ModelName() const
{
    const std::lock_guard<std::mutex> lock(fMutex);
    return fModel->Name();
}

TSerialPortFactory TSimulatedDevice::PortFactory()
{
    // shared_from_this needs the device to be owned by a shared_ptr, which Create makes sure of.
    // Each port keeps the device alive.
    std::shared_ptr<TSimulatedDevice> self = shared_from_this();
    return [self]() -> std::unique_ptr<ISerialPort> {
        return std::make_unique<TSimulatedSerialPort>(self);
    };
}

TSimulatedSerialPort::TSimulatedSerialPort(std::shared_ptr<TSimulatedDevice> device)
    : fDevice(std::move(device))
{
}

bool TSimulatedSerialPort::Open()
{
    if (fDevice->HungUp()) {
        fError = QStringLiteral("The simulated device has hung up.");
        return false;
    }
    fOpen = true;
    return true;
}

void TSimulatedSerialPort::Close()
{
    fOpen = false;
    // Closing throws away any reply bytes not yet read.
    ClearReceiveBuffer();
}

void TSimulatedSerialPort::ClearReceiveBuffer()
{
    fReceived.clear();
    fReadAt = 0;
}

bool TSimulatedSerialPort::ByteReady()
{
    return fOpen && fReadAt < fReceived.size();
}

uint8_t TSimulatedSerialPort::ReadByte()
{
    // Reading past the end returns 0.
    if (fReadAt >= fReceived.size())
        return 0;
    const uint8_t b = uint8_t(fReceived.at(fReadAt++));
    // Once everything has been read the buffer is reset, so it does not grow from one exchange to
    // the next.
    if (fReadAt == fReceived.size())
        ClearReceiveBuffer();
    return b;
}

bool TSimulatedSerialPort::Write(const QByteArray& block)
{
    if (!fOpen || fDevice->HungUp()) {
        fError = QStringLiteral("The simulated device has hung up.");
        return false;
    }
    // The reply is appended after any unread bytes and is ready as soon as Write returns.
    fReceived += fDevice->Exchange(block);
    return true;
}

bool TSimulatedSerialPort::WaitForReadyRead(int msecs)
{
    if (ByteReady())
        return true;
    // Nothing more can arrive before the next write: wait as a silent line would.
    if (msecs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
    return ByteReady();
}

bool TSimulatedSerialPort::IsLost() const
{
    // Only an open port reports the loss.
    return fOpen && fDevice->HungUp();
}
