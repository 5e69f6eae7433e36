#pragma once
// The communication thread: one conversation with one device. It opens the link, identifies the
// device with the requests 1E 00 and 1E 01, publishes the model name in the application flags,
// waits for the supervisor to open the model's window, and then runs the command cycle: one task
// from the window per round, sent, and its reply handed back to the window.
//
// Created idle; its creator installs the receivers and starts it. Finish and StopCommunication
// may be called from any thread. Only a reply received for the request just sent reaches the
// window: after a request without a reply the previous reply is not decoded a second time.
//
// Only a valid reply raises ThdLedOn, so the activity light and the time of the last exchange
// stand still while the device is silent. The thread also tells a device that has stopped
// answering (TOrvoAnswerWatch) and raises DeviceNotAnswering in the flags while it lasts, with one
// message when the state starts and one when it ends.
//
// In fast mode (FAST in the connection string) a round whose request was answered while the
// window's reading is still incomplete is followed at once by the next, without the pause: the
// reading queues its next request every round, so one is always waiting. Polls and writes keep
// the round pace (the poll periods are counted in rounds, so skipping the pause there would
// multiply the polling), and a round that finds nothing to send, or whose request went
// unanswered, pauses as usual, so an idle or failing link never spins.

#include "link/AppFlags.h"
#include "link/IOrvoConnection.h"
#include "link/IOrvoDeviceInterface.h"
#include "link/OrvoAnswerWatch.h"
#include "link/OrvoComm_v2.h"
#include "platform/SerialPort.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class TThreadCommunication : public QThread, public IOrvoConnection
{
public:
    using TTextSink = std::function<void(const QString&)>;
    using TAnswerSink = std::function<void(TOrvoAnswerChange change, const QString& line)>;

    // Why the conversation ended without reaching the command cycle, or was cut short.
    enum class TFailure : uint8_t {
        None,
        NoLink, // a connection kind without a link (only "COM" and "SMS" have one)
        PortNotOpened,
        NoAnswer,
        InvalidReply,
        PortLost,
        Error, // an exception in a step
    };

    static constexpr int MaxFailures = 5;
    static constexpr int MaxTerminateCalls = 50;
    static constexpr int RetryPauseMs = 100;

    // Parameters: the connection parameter string. For "COM" and "SMS" a number in it that does
    // not convert throws std::invalid_argument (field 5 is both the reply time-out and the pause
    // in milliseconds between rounds). `flags` is the record shared with the supervisor. A port
    // factory replaces the system's serial ports (a simulated device in the program).
    explicit TThreadCommunication(const QString& Parameters, TAPPFlags& flags = AppFlags,
        TSerialPortFactory portFactory = {});
    ~TThreadCommunication() override;

    void Start() override { start(); }
    // Ends the loop after the current round and stops the link.
    void Finish() override;
    // Stops the conversation: the thread terminates the link and stops on its own.
    void StopCommunication();

    // Where messages for the user go, one call per message, before the thread goes on. With a
    // context object living on another thread (a window), the call runs on that thread and the
    // communication thread waits for it; without one, it runs on the communication thread.
    // Install before start().
    void SetMessageHandler(TTextSink handler, QObject* context = nullptr);
    // The activity log writer: receives the link's log lines and every message. Install before
    // start().
    void SetActivityLog(TTextSink sink);
    // Sounded when the device has answered its first identification request.
    void SetBeep(std::function<void()> beep);
    // Called on this thread when the device stops answering and when it answers again, with the
    // message the user is shown, before it is shown. Install before start().
    void SetAnswerChangeHandler(TAnswerSink handler);
    // The current device window; null when there is none.
    void SetDeviceWindow(IOrvoDeviceInterface* window) override { fWindow.store(window); }

    bool Enabled() const override { return fEnabled.load(); }
    bool IsFinished() const override { return isFinished(); }
    TThreadState State() const override { return fsmachine.load(); }
    bool CommunicationIsStopped() const { return fCommunicationIsStopped.load(); }
    int Interval() const { return fInterval; }
    bool FastMode() const { return fFastMode; }
    TFailure Failure() const { return fFailure.load(); }
    // Requests of the command cycle in a row without a valid reply, up to the last exchange.
    int UnansweredExchanges() const { return fUnanswered.load(); }
    // The link's own words for the failure (why the port did not open, how it was lost).
    QString FailureText() const;
    // The reply to 1E 00 exactly as received; set before TaskCreateDevice is raised.
    QByteArray IdentityReply() const;

protected:
    void run() override;
    // The wait between rounds; a stop ends it early. Tests count the waits through it.
    virtual void Pause(int ms);

private:
    void Step();
    void OpenLink();
    void IdentifyPage0();
    void IdentifyPage1();
    void CommandCycle();
    void Stopping();
    void Stopped();
    // One failed attempt in the current state; after MaxFailures the user is told and the
    // thread stops.
    void CountFailure(TFailure why);
    // After an exchange: true when the port vanished, which ends the conversation.
    bool HandleLostPort();
    TFailure ReplyFailure() const;
    // After an exchange of the command cycle that the link finished.
    void RecordExchange(bool answered);
    void Show(const QString& text);
    void DrainLinkLog();
    void EndLink();

    TAPPFlags& fFlags;
    std::unique_ptr<TClassOrvoComm_v2> forvocomm;
    // Held by the stop calls of other threads while they reach the link, and by this thread when
    // it frees the link; nothing else ever waits on it.
    std::mutex fLinkMutex;
    int fInterval = 0;
    bool fFastMode = false;
    // This round's request was answered and the reading goes on: in fast mode the next round
    // follows without a pause.
    bool fReadingGoesOn = false;
    std::atomic<bool> fEnabled { true };
    std::atomic<bool> fCommunicationStop { false };
    std::atomic<bool> fCommunicationIsStopped { true };
    std::atomic<bool> fTimerStop { false };
    std::atomic<TThreadState> fsmachine { TThreadState::Open };
    uint8_t fCommRetries = 0;
    int fTerminateCalls = 0;
    bool fStreamProcessed = false;
    std::atomic<TFailure> fFailure { TFailure::None };
    std::atomic<IOrvoDeviceInterface*> fWindow { nullptr };
    TOrvoAnswerWatch fAnswerWatch; // this thread's own
    std::atomic<int> fUnanswered { 0 }; // fAnswerWatch's count, for other threads

    TTextSink fMessageHandler;
    QObject* fMessageContext = nullptr;
    TTextSink fActivityLog;
    std::function<void()> fBeep;
    TAnswerSink fAnswerChangeHandler;
    // Set by the destructor: a message still waiting for its receiver is given up.
    std::atomic<bool> fAbandoned { false };

    mutable std::mutex fMutex; // fIdentityReply, fFailureText
    QByteArray fIdentityReply;
    QString fFailureText;

    std::mutex fPauseMutex;
    std::condition_variable fWake;
};
