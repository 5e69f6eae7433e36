#pragma once
// The serial port as the link sees it: exactly what one request-and-reply exchange needs, with
// the handshake lines driven by hand. The Qt implementation talks to the system; tests substitute
// a scripted double that plays CTS/DSR and byte arrivals.
//
// A port lives on the thread that created it: create, use and destroy it there.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ISerialPort
{
public:
    virtual ~ISerialPort() = default;

    // The port as the system names it: "COM3" on Windows; a location such as /dev/ttyUSB0 or a
    // pseudo-terminal such as /dev/pts/5 elsewhere.
    virtual void SetPortName(const QString& name) = 0;
    virtual QString PortName() const = 0;
    virtual void SetBaudRate(int32_t baud) = 0;

    // 8 data bits, no parity, one stop bit and no automatic flow control. On failure ErrorText
    // says why in plain words.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual void ClearReceiveBuffer() = 0;
    virtual void ClearTransmitBuffer() = 0;

    // False for ports that refuse RTS/DTR (pseudo-terminals, some adapters). Setting a line on
    // such a port does nothing, and CTS and DSR read as off.
    virtual bool HasModemLines() const = 0;
    virtual void SetRequestToSend(bool on) = 0;
    virtual void SetDataTerminalReady(bool on) = 0;
    virtual bool ClearToSend() = 0;
    virtual bool DataSetReady() = 0;

    // True when at least one received byte can be read without waiting.
    virtual bool ByteReady() = 0;
    // The next received byte; only after ByteReady gave true.
    virtual uint8_t ReadByte() = 0;
    // Hands the whole block to the line; false when the port failed.
    virtual bool Write(const QByteArray& block) = 0;
    // Blocks until a byte is ready or `msecs` have passed, without spinning: this is the wait
    // that keeps an idle link off the processor. True when a byte is ready.
    virtual bool WaitForReadyRead(int msecs) = 0;

    // True once the device has vanished under an open port (adapter unplugged, the far end of a
    // pseudo-terminal hung up). The port stays unusable until closed.
    virtual bool IsLost() const = 0;
    // Plain words for the last failure of Open, Write or the loss of the port.
    virtual QString ErrorText() const = 0;

    // Whether a port of that name exists on this computer.
    virtual bool PortExists(const QString& name) const = 0;
};

// How a link obtains its port; the default builds the Qt implementation.
using TSerialPortFactory = std::function<std::unique_ptr<ISerialPort>()>;
std::unique_ptr<ISerialPort> CreateSystemSerialPort();

// Why an open failed, in words a technician can act on: a refusal by the system's permissions
// (on Linux the user is not in the dialout group) reads differently from a port another program
// holds.
enum class TSerialOpenFailure : uint8_t { NotFound, AccessDenied, InUse, Other };
QString SerialOpenFailureText(
    const QString& portName, TSerialOpenFailure failure, const QString& systemText = {});
