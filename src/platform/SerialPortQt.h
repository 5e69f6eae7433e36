#pragma once
// The serial port on Qt SerialPort. It works without an event loop: every wait is one of the
// port's own bounded blocking waits, so it can live on a worker thread that only sleeps and
// exchanges frames.

#include "platform/SerialPort.h"

#include <memory>

class QSerialPort;

class TQtSerialPort : public ISerialPort
{
public:
    TQtSerialPort();
    ~TQtSerialPort() override;
    TQtSerialPort(const TQtSerialPort&) = delete;
    TQtSerialPort& operator=(const TQtSerialPort&) = delete;

    void SetPortName(const QString& name) override { fName = name; }
    QString PortName() const override { return fName; }
    void SetBaudRate(int32_t baud) override { fBaudRate = baud; }

    bool Open() override;
    void Close() override;
    bool IsOpen() const override;

    void ClearReceiveBuffer() override;
    void ClearTransmitBuffer() override;

    bool HasModemLines() const override { return fHasModemLines; }
    void SetRequestToSend(bool on) override;
    void SetDataTerminalReady(bool on) override;
    bool ClearToSend() override;
    bool DataSetReady() override;

    bool ByteReady() override;
    uint8_t ReadByte() override;
    bool Write(const QByteArray& block) override;
    bool WaitForReadyRead(int msecs) override;

    bool IsLost() const override { return fLost; }
    QString ErrorText() const override { return fErrorText; }
    bool PortExists(const QString& name) const override;

private:
    // Looks at the port's error after an operation: a vanished device marks the port lost;
    // time-outs and refused modem-line requests are normal here and are cleared.
    void TakeError();
    int WriteBoundMs(qsizetype bytes) const;

    std::unique_ptr<QSerialPort> fPort;
    QString fName;
    int32_t fBaudRate = 9600;
    bool fHasModemLines = true;
    bool fLost = false;
    QString fErrorText;
};
