#pragma once
// The simulator's loop: frames the requests that arrive on the line, checks them with the
// console's own codec, asks the model for the reply, applies the faults asked for, and sends the
// reply paced at the chosen baud rate (ten bits a byte).

#include "devices/sim/DevSimFaults.h"
#include "devices/sim/DevSimLine.h"
#include "devices/sim/DevSimModel.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <vector>

class TDevSimulator
{
public:
    using TTextSink = std::function<void(const QString&)>;

    // A partial request older than this is dropped, as a device drops a truncated frame.
    static constexpr int StaleRequestMs = 500;
    // The console's longest request is a few hundred bytes; a longer length field is junk, not a
    // frame to wait for.
    static constexpr int MaxRequestLength = 1024;

    // baudRate 0 sends every reply at once.
    TDevSimulator(TDevSimLine& line, TDevSimModel& model, std::vector<TDevSimFault> faults,
        int baudRate, TTextSink log = {});

    // Serves until `stop` is set or the line is dropped (by the hang-up fault, or from the far
    // end of a real port).
    void Run(const std::atomic<bool>& stop);
    // Takes bytes from the line; answers every complete request among them. False once the
    // line has been hung up.
    bool Feed(const QByteArray& bytes);
    // Forgets a partial request (called when the line has been quiet for StaleRequestMs).
    void DropPartial();

    int RequestCount() const { return fRequestCount; }

private:
    bool Answer(const QByteArray& frame);
    void Send(const QByteArray& bytes);
    void Log(const QString& text);

    TDevSimLine& fLine;
    TDevSimModel& fModel;
    std::vector<TDevSimFault> fFaults;
    int fBaudRate;
    TTextSink fLog;
    QByteArray fPending;
    int fRequestCount = 0;
    bool fHungUp = false;
};
