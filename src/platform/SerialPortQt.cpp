/*
 * Implements the port on QSerialPort without an event loop. Each call does its operation, then
 * TakeError inspects the port's error: device-loss errors set a sticky lost flag with one message,
 * and every other error is cleared. Once the port is lost, the clear, modem-line, write and wait
 * calls return at once. Close leaves the flag set and only the next Open resets it. Open also
 * learns whether the port has modem lines, which gates the four modem-line calls. Open failures
 * are sorted into TSerialOpenFailure and worded by SerialOpenFailureText.
 */
#include "platform/SerialPortQt.h"

#include "platform/SerialPortList.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>

#ifndef Q_OS_WIN
#include <cerrno>
#include <unistd.h>
#endif

namespace {

QString systemLocation(const QString& name)
{
#ifdef Q_OS_WIN
    return name;
#else
    // The same /dev prefix rule as SerialPortExists, so both look at the same device.
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
#endif
}

// Qt reports a refusal by the permissions and a port held by another program (lock file, or an
// exclusive open) with the same code; the system tells them apart.
TSerialOpenFailure permissionFailureKind(const QString& name)
{
#ifdef Q_OS_WIN
    // Windows is not probed: a permission error there is always reported as a port in use.
    Q_UNUSED(name);
    return TSerialOpenFailure::InUse;
#else
    const QByteArray location = QFile::encodeName(systemLocation(name));
    // Only an access check failing with EACCES means the user lacks rights. If the user may read
    // and write the device, the refusal is taken to come from another holder, such as a lock file
    // or an exclusive open.
    if (::access(location.constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return TSerialOpenFailure::AccessDenied;
    return TSerialOpenFailure::InUse;
#endif
}

} // namespace

std::unique_ptr<ISerialPort> CreateSystemSerialPort()
{
    return std::make_unique<TQtSerialPort>();
}

QString SerialOpenFailureText(
    const QString& portName, TSerialOpenFailure failure, const QString& systemText)
{
    switch (failure) {
    case TSerialOpenFailure::NotFound:
        return QStringLiteral("The serial port %1 does not exist.").arg(portName);
    case TSerialOpenFailure::AccessDenied:
#ifdef Q_OS_WIN
        return QStringLiteral("Access to the serial port %1 was denied.").arg(portName);
#else
        return QStringLiteral("Permission denied on the serial port %1: the user must be a member "
                              "of the 'dialout' group (sudo usermod -aG dialout $USER, then log "
                              "out and in again).")
            .arg(portName);
#endif
    case TSerialOpenFailure::InUse:
        return QStringLiteral("The serial port %1 is in use by another program.").arg(portName);
    case TSerialOpenFailure::Other:
        break;
    }
    // Other, and anything the switch does not return for, falls through to here and carries the
    // system's text.
    return QStringLiteral("Cannot open the serial port %1: %2.").arg(portName, systemText);
}

TQtSerialPort::TQtSerialPort()
    : fPort(std::make_unique<QSerialPort>())
{
}

TQtSerialPort::~TQtSerialPort()
{
    Close();
}

bool TQtSerialPort::Open()
{
    // An open port keeps its old name and baud rate; new settings take effect only after Close and
    // Open.
    if (fPort->isOpen())
        return true;
    // A fresh attempt forgets an earlier loss and message.
    fLost = false;
    fErrorText.clear();
    fPort->setPortName(fName);
    fPort->setBaudRate(fBaudRate);
    fPort->setDataBits(QSerialPort::Data8);
    fPort->setParity(QSerialPort::NoParity);
    fPort->setStopBits(QSerialPort::OneStop);
    fPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!fPort->open(QIODevice::ReadWrite)) {
        TSerialOpenFailure kind = TSerialOpenFailure::Other;
        if (fPort->error() == QSerialPort::DeviceNotFoundError)
            kind = TSerialOpenFailure::NotFound;
        else if (fPort->error() == QSerialPort::PermissionError)
            kind = permissionFailureKind(fName);
        fErrorText = SerialOpenFailureText(fName, kind, fPort->errorString());
        // Cleared so a later TakeError does not read this open failure as a lost device.
        fPort->clearError();
        return false;
    }
    // Pseudo-terminals and some adapters have no modem lines; asking for them is how to know.
    fPort->pinoutSignals();
    // Probing the lines is the test: UnsupportedOperationError means there are none, and every
    // modem-line call then turns into a no-op or off.
    fHasModemLines = fPort->error() != QSerialPort::UnsupportedOperationError;
    fPort->clearError();
    return true;
}

void TQtSerialPort::Close()
{
    if (fPort->isOpen())
        fPort->close();
    // Clears only the port's error; fLost and fErrorText survive until the next Open.
    fPort->clearError();
}

bool TQtSerialPort::IsOpen() const
{
    return fPort->isOpen();
}

void TQtSerialPort::ClearReceiveBuffer()
{
    if (fPort->isOpen() && !fLost)
        fPort->clear(QSerialPort::Input);
    TakeError();
}

void TQtSerialPort::ClearTransmitBuffer()
{
    if (fPort->isOpen() && !fLost)
        fPort->clear(QSerialPort::Output);
    TakeError();
}

void TQtSerialPort::SetRequestToSend(bool on)
{
    if (!fHasModemLines || !fPort->isOpen() || fLost)
        return;
    fPort->setRequestToSend(on);
    TakeError();
}

void TQtSerialPort::SetDataTerminalReady(bool on)
{
    if (!fHasModemLines || !fPort->isOpen() || fLost)
        return;
    fPort->setDataTerminalReady(on);
    TakeError();
}

bool TQtSerialPort::ClearToSend()
{
    if (!fHasModemLines || !fPort->isOpen() || fLost)
        return false;
    const QSerialPort::PinoutSignals s = fPort->pinoutSignals();
    TakeError();
    // The probe may itself have just found the device gone, so the flag is checked again before
    // the signals are trusted.
    return !fLost && s.testFlag(QSerialPort::ClearToSendSignal);
}

bool TQtSerialPort::DataSetReady()
{
    if (!fHasModemLines || !fPort->isOpen() || fLost)
        return false;
    const QSerialPort::PinoutSignals s = fPort->pinoutSignals();
    TakeError();
    return !fLost && s.testFlag(QSerialPort::DataSetReadySignal);
}

bool TQtSerialPort::ByteReady()
{
    // Does not look at fLost, so bytes already buffered can still be read after a loss.
    return fPort->isOpen() && fPort->bytesAvailable() > 0;
}

uint8_t TQtSerialPort::ReadByte()
{
    char c = 0;
    // A failed read yields 0, and TakeError may then mark the port lost.
    if (!fPort->getChar(&c))
        TakeError();
    return uint8_t(c);
}

int TQtSerialPort::WriteBoundMs(qsizetype bytes) const
{
    // Ten bits a byte on the line, plus room for the driver and the adapter.
    const int baud = fBaudRate > 0 ? fBaudRate : 9600;
    // At 9600 baud, 100 bytes give 100*10*1000/9600 = 104 ms plus 200, so 304 ms. The 64-bit
    // product avoids overflow, and a rate of zero or less counts as 9600 so there is no division
    // by zero.
    return int(qint64(bytes) * 10 * 1000 / baud) + 200;
}

bool TQtSerialPort::Write(const QByteArray& block)
{
    if (!fPort->isOpen() || fLost)
        return false;
    // A short write into Qt's buffer is a failure. A message set by a detected loss is kept, and
    // only otherwise is it replaced.
    if (fPort->write(block) != block.size()) {
        TakeError();
        if (!fLost)
            fErrorText = QStringLiteral("Writing to the serial port %1 failed.").arg(fName);
        return false;
    }
    // This thread runs no event loop that would hand the bytes to the system later.
    QDeadlineTimer deadline(WriteBoundMs(block.size()));
    while (fPort->bytesToWrite() > 0 && !deadline.hasExpired() && !fLost) {
        // Waits at least 1 ms, so the last round still waits instead of passing zero.
        fPort->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
        TakeError();
    }
    if (fLost)
        return false;
    if (fPort->bytesToWrite() > 0) {
        fErrorText = QStringLiteral("The serial port %1 did not take the data in time.").arg(fName);
        return false;
    }
    return true;
}

bool TQtSerialPort::WaitForReadyRead(int msecs)
{
    if (!fPort->isOpen() || fLost)
        return false;
    // Bytes already buffered count without any wait.
    if (fPort->bytesAvailable() > 0)
        return true;
    fPort->waitForReadyRead(msecs);
    TakeError();
    // True only when bytes did arrive and the wait did not reveal a loss.
    return !fLost && fPort->bytesAvailable() > 0;
}

bool TQtSerialPort::PortExists(const QString& name) const
{
    return SerialPortExists(name);
}

void TQtSerialPort::TakeError()
{
    switch (fPort->error()) {
    case QSerialPort::NoError:
        return;
    // Time-outs and refused modem-line requests are expected during normal exchanges and are only
    // cleared.
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
        break;
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError:
        // Once the device has gone every further wait returns at once; marking the port lost is
        // what stops its user from spinning on it.
        if (!fLost) {
            // Set only once, so the first loss message is the one kept.
            fLost = true;
            fErrorText = QStringLiteral("The serial port %1 was disconnected (adapter unplugged "
                                        "or line hung up).")
                             .arg(fName);
        }
        break;
    // Any other error is cleared without marking the port lost.
    default:
        break;
    }
    // Clearing every time means the next check sees only errors from its own operation.
    fPort->clearError();
}
