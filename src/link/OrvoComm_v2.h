#pragma once
// The link: sends one request frame to the device and collects its reply. It owns the frame
// codec: it sends the codec's last built frame and hands every reply it collects back to it.
//
// One thread drives a link; only Terminate may come from another thread, while an exchange runs.
// The flags that Terminate touches are atomic for that reason.

#include "common/OrvoTypesandConstants.h"
#include "link/OrvoProtocol.h"
#include "logging/OrvoLogMem.h"

#include <QString>

#include <atomic>
#include <memory>

class TClassOrvoComm_v2
{
public:
    TClassOrvoComm_v2();
    virtual ~TClassOrvoComm_v2();
    TClassOrvoComm_v2(const TClassOrvoComm_v2&) = delete;
    TClassOrvoComm_v2& operator=(const TClassOrvoComm_v2&) = delete;

    // The connection parameter string without its kind. Throws std::invalid_argument when a
    // number in it does not convert.
    virtual void SetConnectionParameters(const QString& value) = 0;
    // True once the terminate signal is set and no exchange is running.
    virtual bool ReadIsTerminated() = 0;
    // One request and its reply; afterwards the reply, if any, is in the codec.
    virtual void SendMessg() = 0;
    virtual bool Initialize() = 0;
    // Asks the running exchange and every later one to stop. Safe from any thread.
    virtual void Terminate() = 0;
    // The oldest line of the link's log; empty when there is none.
    virtual QString GetNextLogLine() = 0;

    void SetLogName(const QString& value)
    {
        fLogName = value;
        fLog->SetName(value);
    }
    const QString& LogName() const { return fLogName; }
    bool LogEnabled() const { return fLogEnabled; }
    void SetLogEnabled(bool value) { fLogEnabled = value; }
    TOrvoProtocol& Protocol() { return *fProtocol; }
    const TOrvoProtocol& Protocol() const { return *fProtocol; }
    TConnectionType ConnectionType() const { return fConnectionType; }
    QString ErrorMssg() const { return fErrorMssg; }
    // Set by an exchange that failed; never reset by the link.
    TorvoError ErrorCode() const { return fErrorCode.load(); }
    // As the last ReadIsTerminated left it (true after a failed Initialize).
    bool IsTerminated() const { return fIsTerminated.load(); }
    // True when the last exchange handed a reply to the codec. After a time-out the codec
    // still holds the previous reply, which belongs to an earlier request.
    bool ReplyReceived() const { return fReplyReceived; }
    // True once the port vanished under the link (adapter unplugged, far end hung up).
    bool PortLost() const { return fPortLost.load(); }

protected:
    // Queues a log line. A line that meets the queue busy (Terminate logging from another thread
    // at the same instant) is retried briefly instead of being lost.
    void LogLine(const QString& text);

    std::unique_ptr<TOrvoProtocol> fProtocol;
    bool fLogEnabled = false;
    std::atomic<TorvoError> fErrorCode { FRAMEOK };
    QString fErrorMssg;
    TConnectionType fConnectionType = connNone;
    QString fLogName;
    // Created with the link rather than by Initialize, so that a Terminate from another thread
    // never meets it half-built.
    std::unique_ptr<TOrvoLogMem> fLog;
    std::atomic<bool> fIsBusy { false };
    std::atomic<bool> fIsTerminated { false };
    std::atomic<bool> fTerminateSignal { false };
    std::atomic<bool> fPortLost { false };
    bool fReplyReceived = false;
};
