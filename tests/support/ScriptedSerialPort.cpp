/*
 * Implements the scripted port, with every method holding fMutex so that test-thread setters and
 * link-thread calls run one at a time. Write records each block and turns the front queued reply
 * into timed arrivals. Reads first move any due arrivals into fRx through DeliverDue, then look at
 * fRx. A loss armed by LoseAfterNextWrite starts counting at the next write; once it passes,
 * writes and waits fail and the error text reports a disconnection.
 */
#include "support/ScriptedSerialPort.h"
#include "support/DetachedCopy.h"

#include <chrono>

ScriptedSerialPort::ScriptedSerialPort()
{
    // Now() reads milliseconds since this start, so line-change times, arrival times and the loss
    // time all share this origin.
    fClock.start();
}

void ScriptedSerialPort::SetOpenResult(bool ok, const QString& errorText)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fOpenResult = ok;
    fOpenError = errorText;
}

void ScriptedSerialPort::SetHasModemLines(bool v)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fModemLines = v;
}

void ScriptedSerialPort::SetClearToSend(bool on)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fCts = on;
}

void ScriptedSerialPort::SetDataSetReady(bool on)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fDsr = on;
}

void ScriptedSerialPort::SetCtsFollowsRts(int delayMs)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fCtsFollowsRtsMs = delayMs;
}

void ScriptedSerialPort::SetDsrFollowsDtr(int delayMs)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fDsrFollowsDtrMs = delayMs;
}

void ScriptedSerialPort::QueueReply(const std::vector<ScriptedBurst>& bursts)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fReplies.push_back(bursts);
}

void ScriptedSerialPort::LoseAfterNextWrite(int delayMs)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fLoseAfterWriteMs = delayMs;
}

void ScriptedSerialPort::SetPortExists(bool v)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fExists = v;
}

QList<QByteArray> ScriptedSerialPort::Written() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return DetachedCopy(fWritten);
}

std::vector<ScriptedLineChange> ScriptedSerialPort::LineChanges() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fLineChanges;
}

bool ScriptedSerialPort::RequestToSend() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fRts;
}

bool ScriptedSerialPort::DataTerminalReady() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDtr;
}

int ScriptedSerialPort::OpenCount() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fOpenCount;
}

void ScriptedSerialPort::SetPortName(const QString& name)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fName = name;
}

QString ScriptedSerialPort::PortName() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fName;
}

// The baud rate is ignored because no scripted timing depends on it.
void ScriptedSerialPort::SetBaudRate(int32_t) { }

bool ScriptedSerialPort::Open()
{
    std::lock_guard<std::mutex> lock(fMutex);
    ++fOpenCount;
    // The count rises on every call, whether the scripted result is success or failure, so tests
    // can count retries.
    fOpen = fOpenResult;
    return fOpen;
}

void ScriptedSerialPort::Close()
{
    std::lock_guard<std::mutex> lock(fMutex);
    fOpen = false;
}

bool ScriptedSerialPort::IsOpen() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fOpen;
}

void ScriptedSerialPort::ClearReceiveBuffer()
{
    std::lock_guard<std::mutex> lock(fMutex);
    // Due arrivals are delivered before the clear so they are discarded with it. A WhenDrained
    // burst lands here only if fRx is already empty.
    DeliverDue();
    fRx.clear();
}

void ScriptedSerialPort::ClearTransmitBuffer() { }

bool ScriptedSerialPort::HasModemLines() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fModemLines;
}

void ScriptedSerialPort::SetRequestToSend(bool on)
{
    std::lock_guard<std::mutex> lock(fMutex);
    // Without modem lines the call does nothing. Setting the level it already has records nothing
    // and keeps fRtsSince, so a follow delay counts from the first switch.
    if (!fModemLines || fRts == on)
        return;
    fRts = on;
    fRtsSince = Now();
    fLineChanges.push_back({ 'R', on, fRtsSince });
}

void ScriptedSerialPort::SetDataTerminalReady(bool on)
{
    std::lock_guard<std::mutex> lock(fMutex);
    if (!fModemLines || fDtr == on)
        return;
    fDtr = on;
    fDtrSince = Now();
    fLineChanges.push_back({ 'D', on, fDtrSince });
}

bool ScriptedSerialPort::ClearToSend()
{
    std::lock_guard<std::mutex> lock(fMutex);
    if (!fModemLines)
        return false;
    // With a delay of 50 and RTS switched on at 100 ms, CTS reads off at 140 and on from 150.
    // Switching RTS off makes CTS read off at once.
    if (fCtsFollowsRtsMs >= 0)
        return fRts && Now() - fRtsSince >= fCtsFollowsRtsMs;
    return fCts;
}

bool ScriptedSerialPort::DataSetReady()
{
    std::lock_guard<std::mutex> lock(fMutex);
    if (!fModemLines)
        return false;
    if (fDsrFollowsDtrMs >= 0)
        return fDtr && Now() - fDtrSince >= fDsrFollowsDtrMs;
    return fDsr;
}

void ScriptedSerialPort::DeliverDue()
{
    const qint64 now = Now();
    while (!fArrivals.empty()) {
        const qint64 at = fArrivals.front().atMs;
        // A WhenDrained arrival waits for fRx to empty; a timed one waits for its time. Delivery
        // is strictly in order, so a later burst never overtakes one still pending.
        if (at == ScriptedBurst::WhenDrained ? !fRx.isEmpty() : at > now)
            break;
        fRx.append(fArrivals.front().bytes);
        fArrivals.pop_front();
    }
}

bool ScriptedSerialPort::ByteReady()
{
    std::lock_guard<std::mutex> lock(fMutex);
    DeliverDue();
    return !fRx.isEmpty();
}

uint8_t ScriptedSerialPort::ReadByte()
{
    std::lock_guard<std::mutex> lock(fMutex);
    DeliverDue();
    // An empty buffer gives 0, the same as a zero byte; only ByteReady tells the two apart.
    if (fRx.isEmpty())
        return 0;
    const uint8_t b = uint8_t(fRx.at(0));
    fRx.remove(0, 1);
    return b;
}

bool ScriptedSerialPort::Write(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(fMutex);
    // A failed write neither takes a queued reply nor arms a loss.
    if (!fOpen || (fLoseAtMs >= 0 && Now() >= fLoseAtMs))
        return false;
    fWritten.append(block);
    qint64 at = Now();
    if (!fReplies.empty()) {
        for (const ScriptedBurst& b : fReplies.front()) {
            // A WhenDrained burst leaves `at` unchanged, so a timed burst after it counts from the
            // last timed one.
            if (b.delayMs == ScriptedBurst::WhenDrained) {
                fArrivals.push_back({ ScriptedBurst::WhenDrained, b.bytes });
                continue;
            }
            // Delays add up: bursts {10,"A"},{5,"B"} arrive at write+10 and write+15.
            at += b.delayMs;
            fArrivals.push_back({ at, b.bytes });
        }
        fReplies.pop_front();
    }
    if (fLoseAfterWriteMs >= 0) {
        // Armed once per LoseAfterNextWrite call and counted from this write; later writes leave
        // it alone.
        fLoseAtMs = Now() + fLoseAfterWriteMs;
        fLoseAfterWriteMs = -1;
    }
    return true;
}

bool ScriptedSerialPort::WaitForReadyRead(int msecs)
{
    std::unique_lock<std::mutex> lock(fMutex);
    const qint64 until = Now() + msecs;
    for (;;) {
        DeliverDue();
        if (!fRx.isEmpty())
            return true;
        if (fLoseAtMs >= 0 && Now() >= fLoseAtMs)
            return false;
        qint64 wake = until;
        // A WhenDrained front would already have been delivered into an empty fRx and returned
        // true, so the front here is timed.
        if (!fArrivals.empty())
            wake = std::min(wake, fArrivals.front().atMs);
        if (fLoseAtMs >= 0)
            wake = std::min(wake, fLoseAtMs);
        const qint64 left = wake - Now();
        if (Now() >= until)
            return false;
        // Sleeps at most until the nearest of the deadline, the next arrival or the loss, then
        // checks again.
        if (left > 0)
            fChanged.wait_for(lock, std::chrono::milliseconds(left));
    }
}

bool ScriptedSerialPort::IsLost() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fLoseAtMs >= 0 && Now() >= fLoseAtMs;
}

QString ScriptedSerialPort::ErrorText() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    // After the loss the text names the current port; before it, the scripted open error is
    // returned.
    if (fLoseAtMs >= 0 && Now() >= fLoseAtMs)
        return QStringLiteral("The serial port %1 was disconnected.").arg(fName);
    return fOpenError;
}

// The name is ignored, so every name gets the same scripted answer.
bool ScriptedSerialPort::PortExists(const QString&) const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fExists;
}
