/*
 * Turns the bytes arriving on a line into requests and answers each one through the model,
 * changing the answer as the faults for that request number say. Run polls the line and passes
 * whatever arrives to Feed. Feed collects bytes in fPending, finds a start byte, reads the length,
 * checks the frame and hands each whole frame to Answer. Answer counts the request, asks the model
 * for a payload, builds and alters the reply frame, and gives it to Send, which paces it at
 * fBaudRate. A hang-up sets fHungUp and makes Answer and Feed return false, which ends Run.
 */
#include "devices/sim/DevSimulator.h"

#include "common/quintarfunctions.h"
#include "link/OrvoProtocol.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

TDevSimulator::TDevSimulator(TDevSimLine& line, TDevSimModel& model,
    std::vector<TDevSimFault> faults, int baudRate, TTextSink log)
    : fLine(line)
    , fModel(model)
    , fFaults(std::move(faults))
    , fBaudRate(baudRate)
    , fLog(std::move(log))
{
}

void TDevSimulator::Log(const QString& text)
{
    if (fLog)
        fLog(text);
}

void TDevSimulator::Run(const std::atomic<bool>& stop)
{
    QElapsedTimer quiet;
    quiet.start();
    // The loop ends on a stop request, after the hang-up fault (fHungUp), or when the line reports
    // itself lost.
    while (!stop.load() && !fHungUp && !fLine.IsLost()) {
        // Long enough to cost nothing while idle, short enough to notice a stop request.
        const QByteArray bytes = fLine.Read(50);
        if (!bytes.isEmpty()) {
            quiet.restart();
            // Feed returns false only after a hang-up, so there is nothing left to serve.
            if (!Feed(bytes))
                return;
        } else if (!fPending.isEmpty() && quiet.elapsed() > StaleRequestMs) {
            DropPartial();
        }
    }
}

void TDevSimulator::DropPartial()
{
    Log(QStringLiteral("dropped an incomplete request: ") + HexDump(fPending));
    fPending.clear();
}

bool TDevSimulator::Feed(const QByteArray& bytes)
{
    fPending += bytes;
    for (;;) {
        qsizetype start = 0;
        // Everything before the first 'f' or 'i' is discarded, because a frame can only begin at
        // one of those bytes.
        while (start < fPending.size() && fPending.at(start) != 'f' && fPending.at(start) != 'i')
            ++start;
        if (start > 0) {
            Log(QStringLiteral("skipped bytes that start no frame: ")
                + HexDump(fPending.left(start)));
            fPending.remove(0, start);
        }
        // The start byte and the two length bytes must all be present before the length can be
        // read.
        if (fPending.size() < 3)
            return true;
        // The length is little-endian and counts the whole frame, header included: bytes 0x2C 0x01
        // give 0x012C = 300 bytes.
        const int length = uint8_t(fPending.at(1)) | (uint8_t(fPending.at(2)) << 8);
        // An impossible length means this start byte did not begin a frame. Dropping just that one
        // byte and rescanning keeps a real frame that starts a few bytes later.
        if (length < OrvoFrameMinLength || length > MaxRequestLength) {
            fPending.remove(0, 1);
            continue;
        }
        // The frame is not complete yet; its bytes stay in fPending for the next read.
        if (fPending.size() < length)
            return true;
        const QByteArray frame = fPending.left(length);
        if (TOrvoProtocol::ValidateFrame(frame) != fecOK) {
            // Not a frame after all: look for the next start byte past this one.
            Log(QStringLiteral("rejected a damaged request: ") + HexDump(frame));
            fPending.remove(0, 1);
            continue;
        }
        // The loop goes on after answering, so several requests that arrive in one read are all
        // served.
        fPending.remove(0, length);
        if (!Answer(frame))
            return false;
    }
}

bool TDevSimulator::Answer(const QByteArray& frame)
{
    // Numbering starts at 1 and counts every valid frame, including frames that get no reply.
    const int number = ++fRequestCount;
    // The request is the frame without its three header bytes and the rest of OrvoFrameOverhead.
    const QByteArray request = frame.mid(3, frame.size() - OrvoFrameOverhead);
    Log(QStringLiteral("request %1: %2").arg(number).arg(HexDump(frame)));
    const std::vector<TDevSimFault> faults = FaultsFor(fFaults, number);
    // Returns the first fault of that kind, or null. The pointer points into the local `faults`
    // vector, so it stays valid only while Answer runs.
    auto has = [&faults](TDevSimFaultKind kind) -> const TDevSimFault* {
        for (const TDevSimFault& f : faults)
            if (f.Kind == kind)
                return &f;
        return nullptr;
    };
    // The hang-up is checked first, so it overrides every other fault for this request and nothing
    // is sent.
    if (has(TDevSimFaultKind::HangUp)) {
        Log(QStringLiteral("hanging up"));
        fLine.HangUp();
        fHungUp = true;
        return false;
    }
    if (has(TDevSimFaultKind::NoReply)) {
        Log(QStringLiteral("no reply (fault)"));
        return true;
    }
    uint32_t alarms = 0;
    // Alarm values 1 to 32 become bits 0 to 31: a value of 3 sets 0x4. Other values are ignored.
    // The mask is set for every request, so alarms clear on requests that have no Alarm fault.
    for (const TDevSimFault& f : faults) {
        if (f.Kind == TDevSimFaultKind::Alarm && f.Value >= 1 && f.Value <= 32)
            alarms |= uint32_t(1) << (f.Value - 1);
    }
    fModel.SetRaisedAlarms(alarms);
    std::optional<QByteArray> payload = fModel.Answer(request);
    if (!payload) {
        Log(QStringLiteral("no reply: the model does not answer this request"));
        return true;
    }
    // Raises byte 1 of the payload by one; 0xFF wraps to 0x00 through the char conversion.
    if (has(TDevSimFaultKind::WrongPage) && payload->size() >= 2)
        (*payload)[1] = char(uint8_t(payload->at(1)) + 1);
    QByteArray reply = BuildOrvoFrame(*payload, false);
    // Flips every bit of the byte three places from the end of the built frame.
    if (has(TDevSimFaultKind::BadCrc))
        reply[reply.size() - 3] = char(uint8_t(reply.at(reply.size() - 3)) ^ 0xFF);
    // Puts Value bytes of 0xA5 in front of the frame.
    if (const TDevSimFault* garbage = has(TDevSimFaultKind::Garbage))
        reply.prepend(QByteArray(garbage->Value, char(0xA5)));
    Log(QStringLiteral("reply %1: %2").arg(number).arg(HexDump(reply)));
    // The first half is rounded down: an 11-byte reply goes out as 5 bytes, then a pause of Value
    // ms, then 6 bytes.
    if (const TDevSimFault* split = has(TDevSimFaultKind::Split)) {
        const qsizetype half = reply.size() / 2;
        Send(reply.left(half));
        std::this_thread::sleep_for(std::chrono::milliseconds(split->Value));
        Send(reply.mid(half));
    } else {
        Send(reply);
    }
    return true;
}

void TDevSimulator::Send(const QByteArray& bytes)
{
    // A zero or negative rate writes the whole reply in one call.
    if (fBaudRate <= 0) {
        fLine.Write(bytes);
        return;
    }
    // Ten bits a byte: the line never carries more than baud / 10 bytes a second.
    QElapsedTimer clock;
    clock.start();
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // `due` is the number of bytes the rate allows so far, plus one so the first byte goes at
        // once. At 9600 baud after 5 ms: 5e6·9600/10/1e9 = 4.8, which becomes 4, plus 1 gives 5
        // bytes.
        const qint64 due = clock.nsecsElapsed() * fBaudRate / 10 / 1000000000 + 1;
        const qsizetype now = std::min<qsizetype>(bytes.size(), due) - sent;
        if (now > 0) {
            // If a write fails, for example on a lost line, the rest of the reply is abandoned.
            if (!fLine.Write(bytes.mid(sent, now)))
                return;
            sent += now;
        }
        // Waits half a millisecond between checks, but not after the last byte.
        if (sent < bytes.size())
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
