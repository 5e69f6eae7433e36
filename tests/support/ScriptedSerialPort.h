#pragma once
// A serial port double for link tests: the test sets CTS and DSR (or lets them follow RTS and
// DTR), scripts the bytes that arrive after each write with their timing, and reads back every
// change of RTS and DTR and every block written. Safe to poke from the test thread while a link
// uses it on another.

#include "platform/SerialPort.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

struct ScriptedBurst
{
    // The burst comes the moment the reader has taken every byte before it: well within any
    // silence, however slow the machine, so tests of what "within the silence" means need no
    // clock.
    static constexpr int WhenDrained = -1;

    int delayMs = 0; // after the write that triggers the reply, or after the previous burst
    QByteArray bytes;
};

struct ScriptedLineChange
{
    char line = 'R'; // 'R' for RTS, 'D' for DTR
    bool on = false;
    qint64 atMs = 0;
};

class ScriptedSerialPort : public ISerialPort
{
public:
    ScriptedSerialPort();

    // --- Script
    void SetOpenResult(bool ok, const QString& errorText = {});
    void SetHasModemLines(bool v);
    void SetClearToSend(bool on);
    void SetDataSetReady(bool on);
    // CTS (DSR) reads on while RTS (DTR) is on, after the given delay: a device that answers the
    // handshake.
    void SetCtsFollowsRts(int delayMs);
    void SetDsrFollowsDtr(int delayMs);
    // The reply to the next write that has no reply yet; a write without a script gets none.
    void QueueReply(const std::vector<ScriptedBurst>& bursts);
    // The port vanishes this long after the next write.
    void LoseAfterNextWrite(int delayMs);
    void SetPortExists(bool v);

    // --- Record
    QList<QByteArray> Written() const;
    std::vector<ScriptedLineChange> LineChanges() const;
    bool RequestToSend() const;
    bool DataTerminalReady() const;
    int OpenCount() const;

    // --- ISerialPort
    void SetPortName(const QString& name) override;
    QString PortName() const override;
    void SetBaudRate(int32_t baud) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override;
    void ClearReceiveBuffer() override;
    void ClearTransmitBuffer() override;
    bool HasModemLines() const override;
    void SetRequestToSend(bool on) override;
    void SetDataTerminalReady(bool on) override;
    bool ClearToSend() override;
    bool DataSetReady() override;
    bool ByteReady() override;
    uint8_t ReadByte() override;
    bool Write(const QByteArray& block) override;
    bool WaitForReadyRead(int msecs) override;
    bool IsLost() const override;
    QString ErrorText() const override;
    bool PortExists(const QString& name) const override;

private:
    struct Arrival
    {
        qint64 atMs;
        QByteArray bytes;
    };
    // Moves every arrival that is due into the receive buffer; with the lock held.
    void DeliverDue();
    qint64 Now() const { return fClock.elapsed(); }

    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    QElapsedTimer fClock;
    QString fName;
    bool fOpenResult = true;
    QString fOpenError;
    bool fOpen = false;
    int fOpenCount = 0;
    bool fModemLines = true;
    bool fRts = false;
    bool fDtr = false;
    qint64 fRtsSince = 0;
    qint64 fDtrSince = 0;
    bool fCts = false;
    bool fDsr = false;
    int fCtsFollowsRtsMs = -1;
    int fDsrFollowsDtrMs = -1;
    std::deque<std::vector<ScriptedBurst>> fReplies;
    std::deque<Arrival> fArrivals;
    QByteArray fRx;
    QList<QByteArray> fWritten;
    std::vector<ScriptedLineChange> fLineChanges;
    int fLoseAfterWriteMs = -1;
    qint64 fLoseAtMs = -1;
    bool fExists = true;
};
