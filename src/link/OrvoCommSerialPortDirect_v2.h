#pragma once
// The link over a serial port, with the console's own hand-driven handshake.
//
// The reply to a request ends at the first silence of more than 100 ms after a byte. Every wait
// is the port's own blocking wait with a bound of a few milliseconds, so an idle link sleeps in
// the system and a terminate signal is still seen at once.
//
// Decisions the wire leaves open:
// - Reply time-out: up to MaxTimeOut10ms units of 10 ms (5 s, the largest the connection dialog
//   offers) are honoured as given; larger values are cut to that maximum, never wrapped around.
// - A peer that never falls silent: a reply is cut after MaxReplyBytes bytes or MaxReplyMs after
//   its first byte, whichever comes first. The largest reply the devices send (a 512-byte
//   parameter block) is far below both. The cut reply is still logged and handed to the codec,
//   which rejects it, and ErrorCode reads ERRORFRAMELENGTH.
// - Ports without modem lines (pseudo-terminals refuse RTS/DTR): with no flow control they work
//   as any port; a handshake mode on such a port times out on CTS or DSR.
// - A port that vanishes (adapter unplugged): the exchange ends, ErrorCode reads
//   ERRORRS232COULDNOTACTIVATEPORT, PortLost is set, and the link terminates and closes.
// - With no flow control a terminate signal ends the reply wait at once, not at its deadline.
//
// Fast mode (FAST in the connection string; off by default): a reply also ends as soon as the
// bytes received are one whole, valid frame by its own length field: a start byte, a length of
// at least a minimal frame and at most MaxReplyBytes, the end byte where the length puts it and
// a matching CRC. Only such a frame is trusted to be complete; anything else (leading garbage, a
// damaged frame, a length beyond reason) still ends at the silence. Bytes the device might send
// after a complete frame are left in the port and emptied before the next request.

#include "link/OrvoComm_v2.h"
#include "platform/SerialPort.h"

#include <QDeadlineTimer>

class TClassOrvoCommSerialPortDirect_v2 : public TClassOrvoComm_v2
{
public:
    static constexpr int MaxTimeOut10ms = 500;
    static constexpr int MaxReplyBytes = 4096;
    static constexpr int MaxReplyMs = 3000;
    static constexpr int SilenceMs = 100;
    // The bound of one wait on the port: how long a terminate signal may go unseen.
    static constexpr int WaitSliceMs = 5;

    // isThreaded: the link runs on a worker thread and never lets the user interface process
    // its messages. The factory builds the port (the system's by default; tests script one).
    explicit TClassOrvoCommSerialPortDirect_v2(
        bool isThreaded = false, TSerialPortFactory portFactory = {});
    ~TClassOrvoCommSerialPortDirect_v2() override;

    // "port;baud;flow-control keyword;time-out[;...]". The port is a number (3 is COM3) or, off
    // Windows, a system location. Throws std::invalid_argument when the port is empty or the baud
    // rate or time-out is not a number.
    void SetConnectionParameters(const QString& value) override;
    bool ReadIsTerminated() override;
    void SendMessg() override;
    bool Initialize() override;
    void Terminate() override;
    QString GetNextLogLine() override;

    bool Open();
    bool Close();

    // 0 when the port was given as a location rather than a number.
    uint16_t ComPortNumber() const { return fComportNumber; }
    // The port as the system names it ("COM3", "/dev/ttyUSB0").
    const QString& PortName() const { return fPortName; }
    int32_t BaudRate() const { return fBaudRate; }
    TOrvoCommSerialPortDirectFlowControl FlowControl() const { return fFlowControl; }
    uint16_t TimeOut10ms() const { return fTimeOut10ms; }
    bool FastMode() const { return fFastMode; }
    bool IsInitialized() const { return fIsInitialized; }
    bool RunningThreaded() const { return fRunningThreaded; }
    // The port, for inspection; null before Initialize.
    ISerialPort* Port() const { return fComPort.get(); }

private:
    enum class TWaitEnd : uint8_t { Ready, Deadline, Terminated, Lost };
    // Waits in bounded slices until `ready` holds or the deadline passes. `watchTerminate` makes
    // the terminate signal end the wait too; `onPort` waits on the port for data instead of
    // sleeping (for the modem lines there is no such wait).
    template <typename Ready>
    TWaitEnd WaitUntil(
        const QDeadlineTimer& deadline, bool watchTerminate, bool onPort, Ready ready);
    void PumpUserInterface();
    // Raises the console's line and waits for the device's; sets fHandshakeOk when the frame
    // may go out.
    void Handshake();
    void Receive();
    void NoteLostPort();

    TSerialPortFactory fPortFactory;
    std::unique_ptr<ISerialPort> fComPort;
    uint16_t fComportNumber = 0;
    QString fPortName;
    int32_t fBaudRate = 0;
    TOrvoCommSerialPortDirectFlowControl fFlowControl = FlowControl_None;
    bool fRunningThreaded = false;
    uint16_t fTimeOut10ms = 0;
    bool fFastMode = false;
    bool fIsInitialized = false;
    bool fHandshakeOk = false;
};
