/*
 * Carries one request and its reply over a serial port. SetConnectionParameters reads the
 * settings, and Initialize builds and opens the port. Each SendMessg then clears the port, runs
 * the chosen handshake, writes the protocol's output frame and reads the reply into the protocol.
 * Every wait goes through WaitUntil, which checks readiness, a lost port, the terminate signal and
 * the deadline in that order, and pumps the user interface when unthreaded. fIsBusy marks an
 * exchange in progress; a terminate signal completes, and closes the port, only once no exchange
 * is busy.
 */
#include "link/OrvoCommSerialPortDirect_v2.h"

#include "common/ConnectionParameters.h"
#include "common/quintarfunctions.h"
#include "platform/SerialPortList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace {

const QString Sep = QStringLiteral(";");

// Throws instead of defaulting, so a malformed baud rate or time-out stops SetConnectionParameters
// before any member of the link is assigned.
int strictNumber(const QString& field, const char* what)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            std::string("connection parameters: the ") + what + " is not a number");
    return v;
}

// The locale's long time format without its time-zone name: a time of day is all the log needs.
QString longTimeOfDay(const QTime& t)
{
    const QLocale locale;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    // Text between single quotes is literal in a Qt format, so a 't' there is kept; only an
    // unquoted 't' (the zone) is dropped. "HH:mm:ss t" becomes "HH:mm:ss" once simplified()
    // removes the trailing space.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            kept += c;
    }
    return locale.toString(t, kept.simplified());
}

// Fast mode's early end: the bytes so far are exactly one frame that the codec will accept.
// The length bytes decide when to look; only then is the whole frame checked, once.
bool IsWholeFrame(const QByteArray& rx)
{
    if (rx.size() < OrvoFrameMinLength)
        return false;
    const uint8_t start = uint8_t(rx.at(0));
    if (start != OrvoFrameStartClient && start != OrvoFrameStartServer)
        return false;
    // The length is little-endian in bytes 1 and 2: 0x10 then 0x01 give 16 + 256 = 272.
    // ValidateFrame runs only when the byte count equals that length, and later bytes make the
    // count larger, so it runs at most once per reply.
    const int length = uint8_t(rx.at(1)) + 256 * uint8_t(rx.at(2));
    if (length < OrvoFrameMinLength || length > TClassOrvoCommSerialPortDirect_v2::MaxReplyBytes
        || rx.size() != length)
        return false;
    return TOrvoProtocol::ValidateFrame(rx) == fecOK;
}

} // namespace

TClassOrvoCommSerialPortDirect_v2::TClassOrvoCommSerialPortDirect_v2(
    bool isThreaded, TSerialPortFactory portFactory)
    : fPortFactory(std::move(portFactory))
    , fRunningThreaded(isThreaded)
{
}

TClassOrvoCommSerialPortDirect_v2::~TClassOrvoCommSerialPortDirect_v2()
{
    Close();
    fComPort.reset();
}

void TClassOrvoCommSerialPortDirect_v2::SetConnectionParameters(const QString& value)
{
    // The same reader as the settings and the dialog, with the kind put back in front.
    const TConnectionParameters p = ParseConnectionString(QStringLiteral("COM") + Sep + value);
    const QString portField = GetField(value, 1, Sep).trimmed();
    if (portField.isEmpty())
        throw std::invalid_argument("connection parameters: the port is missing");
    // The baud rate is only checked here; the value kept is the parser's p.BaudRate.
    strictNumber(GetField(value, 2, Sep), "baud rate");
    // The time-out is taken from the raw field and clamped at 605: 800 becomes 500 (5 s) and -2
    // becomes 0.
    const int timeOut = strictNumber(GetField(value, 4, Sep), "time-out");

    bool isNumber = false;
    const int number = portField.toInt(&isNumber);
    // A port given as a location such as "/dev/ttyUSB0" does not parse, so the number is 0; the
    // name still comes from SerialPortNameFromField.
    fComportNumber = isNumber ? uint16_t(number & 0xFFFF) : 0;
    fPortName = SerialPortNameFromField(portField);
    fBaudRate = p.BaudRate;
    fFlowControl = p.FlowControl;
    fTimeOut10ms = uint16_t(std::clamp(timeOut, 0, MaxTimeOut10ms));
    fFastMode = p.FastMode;
}

bool TClassOrvoCommSerialPortDirect_v2::Initialize()
{
    bool ok = false;
    try {
        // The injected factory wins over the system port. Any exception while building or setting
        // up the port leaves ok false.
        fComPort = fPortFactory ? fPortFactory() : CreateSystemSerialPort();
        if (fComPort) {
            fComPort->SetPortName(fPortName);
            fComPort->SetBaudRate(fBaudRate);
            // The port is not opened while an exchange is busy.
            ok = !fIsBusy.load() && Open();
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // On failure the port is dropped and fIsTerminated is set, so SendMessg refuses to send until
    // a successful Initialize.
    if (!ok)
        fComPort.reset();
    fIsInitialized = ok;
    fIsTerminated.store(!ok);
    if (ok) {
        LogLine(QStringLiteral("SerialPortDirect Initialized."));
        // Only a warning: initialisation still succeeds, and the handshake will later time out on
        // such a port.
        if (fFlowControl != FlowControl_None && !fComPort->HasModemLines())
            LogLine(QStringLiteral("ComPort %1 has no modem lines: the RTS/CTS and DTR/DSR "
                                   "handshakes cannot work on it.")
                        .arg(fPortName));
    }
    return ok;
}

bool TClassOrvoCommSerialPortDirect_v2::Open()
{
    if (!fComPort)
        return false;
    if (fComPort->Open()) {
        LogLine(QStringLiteral("ComPort succesfully opened."));
        return true;
    }
    // The port's error text is kept for the caller; the log line is written only when logging is
    // enabled.
    fErrorMssg = fComPort->ErrorText();
    fErrorCode.store(ERRORRS232COULDNOTACTIVATEPORT);
    if (fLogEnabled)
        LogLine(QStringLiteral(" Exception while opening ComPort : (") + fErrorMssg
            + QStringLiteral(")"));
    return false;
}

bool TClassOrvoCommSerialPortDirect_v2::Close()
{
    // Raising the signal first keeps SendMessg from starting another exchange on the port being
    // closed.
    if (!fTerminateSignal.load())
        Terminate();
    // Closing a port that is missing or already closed is a success.
    if (!fComPort || !fComPort->IsOpen())
        return true;
    fComPort->ClearReceiveBuffer();
    fComPort->ClearTransmitBuffer();
    fComPort->Close();
    LogLine(QStringLiteral("Comport succesfully closed."));
    return true;
}

void TClassOrvoCommSerialPortDirect_v2::Terminate()
{
    // exchange makes repeated calls log only once.
    if (fTerminateSignal.exchange(true))
        return;
    LogLine(QStringLiteral("Terminate signal received."));
}

bool TClassOrvoCommSerialPortDirect_v2::ReadIsTerminated()
{
    // Termination completes only when no exchange is busy. The result is also stored in
    // fIsTerminated, which SendMessg checks before sending.
    const bool terminated = fTerminateSignal.load() && !fIsBusy.load();
    fIsTerminated.store(terminated);
    return terminated;
}

QString TClassOrvoCommSerialPortDirect_v2::GetNextLogLine()
{
    return fLog->GetNextLogLine();
}

void TClassOrvoCommSerialPortDirect_v2::PumpUserInterface()
{
    // Events are processed only when unthreaded and on the application's thread, so the window
    // stays responsive while the main thread blocks in an exchange.
    if (fRunningThreaded)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

template <typename Ready>
TClassOrvoCommSerialPortDirect_v2::TWaitEnd TClassOrvoCommSerialPortDirect_v2::WaitUntil(
    const QDeadlineTimer& deadline, bool watchTerminate, bool onPort, Ready ready)
{
    for (;;) {
        // Readiness is checked before the deadline, so a byte already waiting is taken even when
        // the deadline has just passed.
        if (ready())
            return TWaitEnd::Ready;
        if (fComPort->IsLost())
            return TWaitEnd::Lost;
        if (watchTerminate && fTerminateSignal.load())
            return TWaitEnd::Terminated;
        if (deadline.hasExpired())
            return TWaitEnd::Deadline;
        PumpUserInterface();
        if (onPort) {
            // Returns as soon as a byte arrives; the bound only limits how late a terminate
            // signal is noticed.
            const qint64 left = std::clamp<qint64>(deadline.remainingTime(), 1, WaitSliceMs);
            fComPort->WaitForReadyRead(int(left));
        } else {
            // Modem lines offer no wait of their own; these waits last 10 ms, or the reply
            // time-out for DSR, and poll once a millisecond.
            QThread::msleep(1);
        }
    }
}

void TClassOrvoCommSerialPortDirect_v2::NoteLostPort()
{
    // exchange keeps the logging and the error record to the first notice of a lost port.
    if (fPortLost.exchange(true))
        return;
    fErrorCode.store(ERRORRS232COULDNOTACTIVATEPORT);
    fErrorMssg = fComPort->ErrorText();
    LogLine(QStringLiteral(" ComPort lost : (") + fErrorMssg + QStringLiteral(")"));
    // Nothing more can go over this port: the link ends, and closes it at the end of the exchange.
    fTerminateSignal.store(true);
}

void TClassOrvoCommSerialPortDirect_v2::Handshake()
{
    ISerialPort& port = *fComPort;
    // Reset first, so every early return below leaves the frame unsent.
    fHandshakeOk = false;
    switch (fFlowControl) {
    case FlowControl_None:
        fHandshakeOk = true;
        return;
    case FlowControl_RTSandCTS: {
        // CTS gets a fixed 10 ms, not the reply time-out; neither handshake wait watches the
        // terminate signal.
        QDeadlineTimer deadline(10);
        port.SetRequestToSend(true);
        LogLine(QStringLiteral("Send SerialPort - RTS Activated"));
        LogLine(QStringLiteral("Send SerialPort - Wait CTS"));
        const TWaitEnd end
            = WaitUntil(deadline, false, false, [&port] { return port.ClearToSend(); });
        if (end == TWaitEnd::Lost)
            return NoteLostPort();
        if (end != TWaitEnd::Ready) {
            fErrorCode.store(ERRORRS232TIMEOUTCTS);
            return;
        }
        LogLine(QStringLiteral("Send SerialPort - CTS Read OK"));
        break;
    }
    case FlowControl_DTRandDSR: {
        // DSR waits the reply time-out: 300 units of 10 ms give 3000 ms.
        const QDeadlineTimer deadline(int(fTimeOut10ms) * 10);
        port.SetDataTerminalReady(true);
        port.SetRequestToSend(false);
        LogLine(QStringLiteral("Send SerialPort - DTR Activated"));
        LogLine(QStringLiteral("Send SerialPort - Wait DSR"));
        const TWaitEnd end
            = WaitUntil(deadline, false, false, [&port] { return port.DataSetReady(); });
        if (end == TWaitEnd::Lost)
            return NoteLostPort();
        if (end != TWaitEnd::Ready) {
            fErrorCode.store(ERRORRS232TIMEOUTDSR);
            LogLine(QStringLiteral("DSR Timeout."));
            return;
        }
        LogLine(QStringLiteral("Send SerialPort - DSR Read OK"));
        break;
    }
    }
    // The device gets a fixed 10 ms after raising its line before the first byte reaches it.
    if (WaitUntil(QDeadlineTimer(10), false, false, [] { return false; }) == TWaitEnd::Lost)
        return NoteLostPort();
    // Reached only when the 10 ms pause ended without the port being lost.
    fHandshakeOk = true;
}

void TClassOrvoCommSerialPortDirect_v2::Receive()
{
    ISerialPort& port = *fComPort;
    // Only with no flow control can a terminate signal cut the reply wait short.
    const bool watchTerminate = fFlowControl == FlowControl_None;
    const int timeOutMs = int(fTimeOut10ms) * 10;
    // The first wait is for the first byte and lasts the full reply time-out.
    QDeadlineTimer deadline(timeOutMs);
    LogLine(QStringLiteral("EndTime for Frame -> ")
        + longTimeOfDay(QDateTime::currentDateTime().addMSecs(timeOutMs).time()));

    auto byteReady = [&port] { return port.ByteReady(); };
    TWaitEnd end = WaitUntil(deadline, watchTerminate, true, byteReady);
    if (end == TWaitEnd::Lost)
        return NoteLostPort();
    // No byte came at all; fReplyReceived stays false and nothing reaches the protocol.
    if (end == TWaitEnd::Deadline) {
        fErrorCode.store(ERRORRS232TIMEOUTRX);
        return;
    }

    QByteArray rx;
    // A terminate signal before the first byte skips the reading loop entirely.
    bool forced = end == TWaitEnd::Terminated;
    bool cut = false;
    bool lost = false;
    bool whole = false;
    // The overall reply limit starts only once the first byte is ready.
    const QDeadlineTimer replyLimit(MaxReplyMs);
    while (!forced && !cut && !lost) {
        while (port.ByteReady()) {
            if (watchTerminate && fTerminateSignal.load()) {
                forced = true;
                break;
            }
            rx.append(char(port.ReadByte()));
            // Each byte pushes the silence deadline 100 ms ahead, so the reply ends at the first
            // gap longer than that.
            deadline.setRemainingTime(SilenceMs);
            if (fFastMode && IsWholeFrame(rx)) {
                whole = true;
                break;
            }
            // A peer that keeps sending is cut at 4096 bytes.
            if (rx.size() >= MaxReplyBytes) {
                cut = true;
                break;
            }
        }
        if (forced || cut || whole)
            break;
        // Waits until whichever comes first: the silence deadline or the overall reply limit.
        end = WaitUntil(std::min(deadline, replyLimit), watchTerminate, true, byteReady);
        if (end == TWaitEnd::Lost)
            lost = true;
        else if (end == TWaitEnd::Terminated)
            forced = true;
        else if (end == TWaitEnd::Deadline) {
            // When the silence deadline has not expired, it was the 3000 ms limit that ended the
            // wait while bytes were still arriving.
            if (!deadline.hasExpired())
                cut = true; // still talking when the reply limit ran out
            break;
        }
    }

    if (lost)
        NoteLostPort();
    if (forced)
        LogLine(QStringLiteral(" Reading Terminated forced by Terminate Signal."));
    if (cut) {
        fErrorCode.store(ERRORFRAMELENGTH);
        LogLine(QStringLiteral(" Reading stopped: the reply went on past %1 bytes or %2 ms.")
                    .arg(MaxReplyBytes)
                    .arg(MaxReplyMs));
    }
    LogLine(QStringLiteral("Bytes Recibidos = ") + QString::number(rx.size()));
    LogLine(QStringLiteral("Rcv Frame = ") + HexDump(rx));
    // A forced or lost reply is logged but not handed to the protocol; a cut reply still is.
    if (forced || lost)
        return;
    fProtocol->SetInputOrvoFrame(rx);
    // The only place that marks a reply as received.
    fReplyReceived = true;
}

void TClassOrvoCommSerialPortDirect_v2::SendMessg()
{
    // No exchange starts before a successful Initialize, while another is busy, or once
    // termination was requested or completed.
    if (fIsInitialized && fComPort && !fIsBusy.load() && !fTerminateSignal.load()
        && !fIsTerminated.load()) {
        fIsBusy.store(true);
        fReplyReceived = false;
        ISerialPort& port = *fComPort;
        // Leftover bytes, such as those a device sent after a fast-mode frame, are emptied before
        // the new request.
        port.ClearReceiveBuffer();
        // Both lines start low in every exchange; Handshake raises the one its mode uses.
        port.SetRequestToSend(false);
        port.SetDataTerminalReady(false);
        if (port.IsLost())
            NoteLostPort();
        else
            Handshake();
        if (fHandshakeOk && !fPortLost.load()) {
            const QByteArray& frame = fProtocol->OutputOrvoFrame();
            LogLine(QStringLiteral("Data To Send = ") + HexDump(frame));
            // Only a written frame leads to Receive; a failed write is either a lost port or a
            // write error with its own text.
            if (port.Write(frame)) {
                Receive();
            } else if (port.IsLost()) {
                NoteLostPort();
            } else {
                fErrorCode.store(ERRORRS232COULDNOTACTIVATEPORT);
                fErrorMssg = port.ErrorText();
                LogLine(QStringLiteral(" Exception while writing to ComPort : (") + fErrorMssg
                    + QStringLiteral(")"));
            }
        }
        // Busy is cleared and both lines dropped after every exchange, whatever its outcome.
        fIsBusy.store(false);
        port.SetRequestToSend(false);
        port.SetDataTerminalReady(false);
    }
    // A terminate signal raised during the exchange, including by NoteLostPort, closes the port
    // here once busy has cleared.
    if (ReadIsTerminated())
        Close();
}
