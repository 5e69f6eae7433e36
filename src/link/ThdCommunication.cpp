/*
 * Runs one device conversation as a state machine driven by run(): each round calls Step, which
 * dispatches on fsmachine (Open, Identify0, Identify1, WaitWindow, Cycle, then Stopping and
 * Stopped), drains the link's log and pauses fInterval ms unless fast mode skips the pause. Stop
 * requests from other threads set atomic flags under fPauseMutex, wake the pause and terminate the
 * link under fLinkMutex, while the thread itself frees the link in EndLink when its loop ends.
 * Failed attempts are counted per state by CountFailure and end in Stopping after MaxFailures.
 * fMutex guards the identity reply and the failure text, which other threads read.
 */
#include "link/ThdCommunication.h"

#include "common/ConnectionParameters.h"
#include "common/quintarfunctions.h"
#include "link/OrvoCommSerialPortDirect_v2.h"
#include "link/OrvoIdentityReply.h"

#include <QMetaObject>
#include <QSemaphore>

#include <chrono>
#include <stdexcept>

namespace {

const QString Sep = QStringLiteral(";");
const QString FailedToConnect
    = QStringLiteral("Failed to connect to the device.  Reconnect and try again.");

constexpr uint8_t IdentityCommand = 0x1E;

} // namespace

TThreadCommunication::TThreadCommunication(
    const QString& Parameters, TAPPFlags& flags, TSerialPortFactory portFactory)
    : fFlags(flags)
{
    // Field 1 chooses the link kind, field 5 the round interval.
    const QString kind = GetField(Parameters, 1, Sep);
    const QString interval = GetField(Parameters, 5, Sep).trimmed();
    if (kind == QLatin1String("COM") || kind == QLatin1String("SMS")) {
        auto link = std::make_unique<TClassOrvoCommSerialPortDirect_v2>(true, std::move(portFactory));
        const qsizetype firstSep = Parameters.indexOf(Sep);
        // The link gets the string without its kind field: "COM;rest" gives "rest", and a string
        // without a separator gives an empty one.
        link->SetConnectionParameters(firstSep < 0 ? QString() : Parameters.mid(firstSep + 1));
        link->SetLogName(QStringLiteral("commport"));
        link->SetLogEnabled(true);
        forvocomm = std::move(link);
        bool ok = false;
        // For a link a bad number throws, so no thread object exists with an undefined pace.
        fInterval = interval.toInt(&ok);
        if (!ok)
            throw std::invalid_argument("connection parameters: the time-out is not a number");
        fFastMode = ParseConnectionString(Parameters).FastMode;
    } else {
        // No link: the thread only reports the failure, so its pace does not matter.
        fInterval = interval.toInt();
    }
    // A negative interval such as "-5" becomes 0, so Pause never waits a negative time.
    fInterval = std::max(fInterval, 0);
}

TThreadCommunication::~TThreadCommunication()
{
    // Set before anything else so a Show waiting on the receiver's thread gives up rather than
    // blocking the join below.
    fAbandoned.store(true);
    Finish();
    wait();
    // Pairs with the loop's last store: the end of run() is then seen to come before the members
    // go away even by tools that cannot look inside QThread::wait.
    fEnabled.load();
    // Under the same mutex the stop calls hold while they reach the link, so none of them is using
    // it while it is destroyed.
    std::lock_guard<std::mutex> lock(fLinkMutex);
    forvocomm.reset();
}

void TThreadCommunication::SetMessageHandler(TTextSink handler, QObject* context)
{
    fMessageHandler = std::move(handler);
    fMessageContext = context;
}

void TThreadCommunication::SetActivityLog(TTextSink sink)
{
    fActivityLog = std::move(sink);
}

void TThreadCommunication::SetBeep(std::function<void()> beep)
{
    fBeep = std::move(beep);
}

void TThreadCommunication::SetAnswerChangeHandler(TAnswerSink handler)
{
    fAnswerChangeHandler = std::move(handler);
}

QString TThreadCommunication::FailureText() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fFailureText;
}

QByteArray TThreadCommunication::IdentityReply() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fIdentityReply;
}

void TThreadCommunication::Finish()
{
    {
        // The flags change under the mutex Pause waits with, so a Pause that has tested its
        // condition but not yet started waiting cannot miss the notify that follows.
        std::lock_guard<std::mutex> lock(fPauseMutex);
        fTimerStop.store(true);
        fCommunicationStop.store(true);
    }
    fWake.notify_all();
    // EndLink may free the link on the communication thread, so it is reached only under
    // fLinkMutex.
    std::lock_guard<std::mutex> lock(fLinkMutex);
    if (forvocomm && !forvocomm->ReadIsTerminated())
        forvocomm->Terminate();
}

void TThreadCommunication::StopCommunication()
{
    {
        std::lock_guard<std::mutex> lock(fPauseMutex);
        // Unlike Finish this leaves fTimerStop alone: the loop runs on, Step moves to Stopping and
        // then Stopped, and Stopped ends the loop.
        fCommunicationStop.store(true);
    }
    fWake.notify_all();
    std::lock_guard<std::mutex> lock(fLinkMutex);
    if (forvocomm)
        forvocomm->Terminate();
}

void TThreadCommunication::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(fPauseMutex);
    // The predicate returns at once when a stop is already pending and ignores spurious wake-ups;
    // otherwise the wait lasts the full ms.
    fWake.wait_for(lock, std::chrono::milliseconds(ms),
        [this] { return fTimerStop.load() || fCommunicationStop.load(); });
}

void TThreadCommunication::Show(const QString& text)
{
    if (fActivityLog)
        fActivityLog(text);
    if (!fMessageHandler)
        return;
    QObject* context = fMessageContext;
    // With no context, or one on this thread, the handler runs directly; queueing to the own
    // thread and waiting would never finish.
    if (!context || context->thread() == QThread::currentThread()) {
        fMessageHandler(text);
        return;
    }
    // A blocking queued call whose wait can be given up: an owner that destroys this thread
    // while a message is on its way would otherwise wait for a thread that waits for it.
    auto done = std::make_shared<QSemaphore>();
    // The lambda holds its own copies of the handler, the text and the semaphore, so it stays
    // valid even when this thread has stopped waiting or been destroyed.
    QMetaObject::invokeMethod(
        context,
        [handler = fMessageHandler, text, done] {
            handler(text);
            done->release();
        },
        Qt::QueuedConnection);
    // Waits in 20 ms slices so the destructor's fAbandoned is noticed within one slice.
    while (!done->tryAcquire(1, 20)) {
        if (fAbandoned.load())
            return;
    }
}

void TThreadCommunication::DrainLinkLog()
{
    if (!forvocomm)
        return;
    // An empty line ends the drain; whatever remains is read on a later round.
    for (QString line = forvocomm->GetNextLogLine(); !line.isEmpty();
         line = forvocomm->GetNextLogLine()) {
        if (fActivityLog)
            fActivityLog(line);
    }
}

void TThreadCommunication::run()
{
    fCommRetries = 0;
    fFlags.DeviceNotAnswering.store(false);
    while (!fTimerStop.load()) {
        // Cleared each round so only this round's CommandCycle can skip the pause.
        fReadingGoesOn = false;
        Step();
        DrainLinkLog();
        if (!fTimerStop.load() && !(fFastMode && fReadingGoesOn))
            Pause(fInterval);
    }
    // Recorded before the link is released, so State() shows Stopped from then on.
    fsmachine.store(TThreadState::Stopped);
    EndLink();
    // The state belongs to this conversation; the next one starts without it.
    fFlags.DeviceNotAnswering.store(false);
    Show(QStringLiteral("ThdCommunication Ended."));
    // Cleared last, so Enabled() turns false only after the link is gone and the final message is
    // shown.
    fEnabled.store(false);
}

void TThreadCommunication::EndLink()
{
    if (!forvocomm)
        return;
    // A loop ended by an error leaves the link running; its port belongs to this thread, so
    // it is stopped and closed here rather than by whoever destroys this object.
    if (!forvocomm->ReadIsTerminated())
        forvocomm->Terminate();
    // A link that still reads after Terminate is left for the destructor's reset.
    if (!forvocomm->ReadIsTerminated())
        return;
    // A send on a terminated link exchanges nothing and closes its port.
    forvocomm->SendMessg();
    DrainLinkLog();
    Show(QStringLiteral("ThdCommunication Freeing OrvoComPort. "));
    // Under fLinkMutex so a stop call from another thread is not reaching the link as it is freed.
    std::lock_guard<std::mutex> lock(fLinkMutex);
    forvocomm.reset();
}

void TThreadCommunication::Step()
{
    const TThreadState state = fsmachine.load();
    // A stop request pre-empts every state ordered at or before Cycle in TThreadState; the later
    // states carry the stop to its end.
    if (state <= TThreadState::Cycle && fCommunicationStop.load()) {
        Show(QStringLiteral("Communication Thread Stopped."));
        fsmachine.store(TThreadState::Stopping);
        return;
    }
    switch (state) {
    case TThreadState::Open:
        return OpenLink();
    case TThreadState::Stopping:
        return Stopping();
    case TThreadState::Stopped:
        return Stopped();
    case TThreadState::Halted:
        QThread::msleep(1);
        return;
    case TThreadState::WaitWindow:
        // WaitWindow is polled each round until the supervisor reports the device window created.
        if (fFlags.OrvoDeviceCreated.load())
            fsmachine.store(TThreadState::Cycle);
        return;
    default:
        break;
    }
    // An exception in identification or the cycle halts the thread: fTimerStop ends the loop after
    // this round.
    try {
        if (state == TThreadState::Identify0)
            IdentifyPage0();
        else if (state == TThreadState::Identify1)
            IdentifyPage1();
        else if (state == TThreadState::Cycle)
            CommandCycle();
    } catch (const std::exception& e) {
        Show(QStringLiteral("* Exception = ") + QString::fromLocal8Bit(e.what()));
        fFailure.store(TFailure::Error);
        fTimerStop.store(true);
        fsmachine.store(TThreadState::Halted);
    } catch (...) {
        Show(QStringLiteral("* Exception = unknown error"));
        fFailure.store(TFailure::Error);
        fTimerStop.store(true);
        fsmachine.store(TThreadState::Halted);
    }
}

void TThreadCommunication::CountFailure(TFailure why)
{
    // fCommRetries counts attempts in the current state: calls one to four return here, the fifth
    // reports the failure and stops.
    if (++fCommRetries < MaxFailures)
        return;
    fFailure.store(why);
    if (forvocomm) {
        // The link's explanation is copied under fMutex because FailureText is read from other
        // threads.
        std::lock_guard<std::mutex> lock(fMutex);
        fFailureText = forvocomm->ErrorMssg();
    }
    if (why == TFailure::PortNotOpened && !FailureText().isEmpty())
        Show(FailureText());
    Show(FailedToConnect);
    fsmachine.store(TThreadState::Stopping);
}

void TThreadCommunication::OpenLink()
{
    if (!forvocomm) {
        fFailure.store(TFailure::NoLink);
        Show(FailedToConnect);
        fsmachine.store(TThreadState::Stopping);
        return;
    }
    // Success resets the count and moves on; failure stays in Open, so the next round tries again
    // until CountFailure stops it.
    if (forvocomm->Initialize()) {
        fsmachine.store(TThreadState::Identify0);
        fCommunicationIsStopped.store(false);
        fCommRetries = 0;
        Show(QStringLiteral("Communication Initiated"));
        Show(QStringLiteral("Please wait..."));
        return;
    }
    CountFailure(TFailure::PortNotOpened);
}

bool TThreadCommunication::HandleLostPort()
{
    // A vanished port stops the conversation at once, without going through the failure count.
    if (!forvocomm->PortLost())
        return false;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fFailureText = forvocomm->ErrorMssg();
    }
    fFailure.store(TFailure::PortLost);
    Show(QStringLiteral("Connection lost: ") + FailureText());
    fsmachine.store(TThreadState::Stopping);
    return true;
}

TThreadCommunication::TFailure TThreadCommunication::ReplyFailure() const
{
    // Some reply that did not fit is InvalidReply; no reply at all is NoAnswer.
    return forvocomm->ReplyReceived() ? TFailure::InvalidReply : TFailure::NoAnswer;
}

void TThreadCommunication::IdentifyPage0()
{
    TOrvoProtocol& codec = forvocomm->Protocol();
    codec.SetFrameIntoOrvoFormat(QByteArray("\x1E\x00", 2), true);
    forvocomm->SendMessg();
    if (HandleLostPort())
        return;
    // No reply, a damaged one, or a reply to another command all count as one failed attempt.
    if (!forvocomm->ReplyReceived() || codec.InputErrorCode() != fecOK
        || codec.InputCmd() != TOrvoCmd { IdentityCommand, 0x00 }) {
        CountFailure(ReplyFailure());
        return;
    }
    fFlags.ThdLedOn.store(true);
    Show(QStringLiteral("Device Found"));
    Show(QStringLiteral("Communication Established"));
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Stored here, one state before TaskCreateDevice is raised, so the supervisor finds it
        // when it creates the device.
        fIdentityReply = codec.InputOrvoFrame();
    }
    fFlags.OrvoDeviceClassName.Set(IdentityModelName(codec.InputOrvoFrame()));
    fsmachine.store(TThreadState::Identify1);
    fCommRetries = 0;
}

void TThreadCommunication::IdentifyPage1()
{
    // Sounded on every attempt at page 1, including repeats.
    if (fBeep)
        fBeep();
    TOrvoProtocol& codec = forvocomm->Protocol();
    codec.SetFrameIntoOrvoFormat(QByteArray("\x1E\x01", 2), true);
    forvocomm->SendMessg();
    if (HandleLostPort())
        return;
    if (forvocomm->ReplyReceived() && codec.InputCmd() == TOrvoCmd { IdentityCommand, 0x01 }) {
        if (codec.InputErrorCode() != fecOK)
            return; // a damaged copy of the right page: ask again without counting
        Show(QStringLiteral("Communication Initiated"));
        Show(QStringLiteral("Creating Device Class..."));
        // The thread now waits in WaitWindow until the supervisor sets OrvoDeviceCreated.
        fsmachine.store(TThreadState::WaitWindow);
        fFlags.ThdLedOn.store(true);
        fFlags.TaskCreateDevice.store(true);
        fCommRetries = 0;
        return;
    }
    CountFailure(ReplyFailure());
}

void TThreadCommunication::CommandCycle()
{
    // Until the window exists there is nothing to take tasks from.
    if (!fFlags.OrvoDeviceCreated.load())
        return;
    IOrvoDeviceInterface* window = fWindow.load();
    // The window is read once so the whole round uses the same pointer even if SetDeviceWindow
    // changes it meanwhile.
    const QByteArray task = window ? window->GetNextTask() : QByteArray();
    if (task.isEmpty()) {
        // With no task and a stop pending, the cycle ends through Stopping.
        if (fTimerStop.load())
            fsmachine.store(TThreadState::Stopping);
        return;
    }
    if (task.size() < OrvoFrameMinLength)
        return; // not a frame: nothing to carry
    TOrvoProtocol& codec = forvocomm->Protocol();
    if (!forvocomm->ReadIsTerminated()) {
        // The queued frame only carries its payload; length and CRC are always made afresh.
        codec.SetFrameIntoOrvoFormat(task.mid(3, task.size() - OrvoFrameOverhead), true);
    }
    // A stop arriving after the frame was built abandons this task unsent.
    if (forvocomm->ReadIsTerminated() || fTimerStop.load())
        return;
    forvocomm->SendMessg();
    if (HandleLostPort())
        return;
    // A request cut short by a stop tells nothing about the device.
    if (forvocomm->ReadIsTerminated())
        return;
    // Only the reply to this request is decoded; a request without a reply leaves the codec
    // holding the previous one, which the window has already had.
    const bool answered = forvocomm->ReplyReceived() && codec.InputErrorCode() == fecOK;
    // Recorded before the window sees the reply, so the answer state and its message come first.
    RecordExchange(answered);
    if (!answered || !window)
        return;
    fStreamProcessed = window->ProcessOrvoFrame(codec.InputOrvoFrame());
    // Only an accepted reply while the window's reading is unfinished lets fast mode skip the
    // pause.
    fReadingGoesOn = fStreamProcessed && !window->GetDeviceInformationReadComplete();
    // When the window rejects the frame, up to three numbered messages are shown, RetryPauseMs
    // apart, 300 ms in all.
    for (int n = 1; n <= 3 && !fStreamProcessed; ++n) {
        Show(QStringLiteral("Retries = ") + QString::number(n));
        QThread::msleep(RetryPauseMs);
    }
}

void TThreadCommunication::RecordExchange(bool answered)
{
    if (answered)
        fFlags.ThdLedOn.store(true);
    // Exchange returns whether this exchange started or ended a silent spell; the count is
    // published on every exchange.
    const TOrvoAnswerChange change = fAnswerWatch.Exchange(answered);
    fUnanswered.store(fAnswerWatch.Unanswered());
    if (change == TOrvoAnswerChange::None)
        return;
    // Raised before the message, so whoever reads the message finds the state already changed;
    // the change is told before the reply that ends it is decoded.
    fFlags.DeviceNotAnswering.store(fAnswerWatch.NotAnswering());
    const QString line = OrvoAnswerChangeLine(change, fAnswerWatch);
    if (fAnswerChangeHandler)
        fAnswerChangeHandler(change, line);
    Show(line);
}

void TThreadCommunication::Stopping()
{
    // Set so a later Step stays out of the states before Cycle.
    fCommunicationStop.store(true);
    if (!forvocomm) {
        fsmachine.store(TThreadState::Stopped);
        return;
    }
    if (!forvocomm->ReadIsTerminated()) {
        forvocomm->Terminate();
        // Counts only calls actually made; after more than MaxTerminateCalls, that is at the 51st,
        // the thread gives up and stops anyway.
        ++fTerminateCalls;
    }
    if (forvocomm->ReadIsTerminated()) {
        fsmachine.store(TThreadState::Stopped);
    } else if (fTerminateCalls > MaxTerminateCalls) {
        Show(QStringLiteral("ThdCommunication CommPortTerminateRetries reached its maximum."));
        fsmachine.store(TThreadState::Stopped);
    }
}

void TThreadCommunication::Stopped()
{
    // Every stop flag is set, so run's loop ends after this round.
    fCommunicationIsStopped.store(true);
    fTimerStop.store(true);
    fCommunicationStop.store(true);
    if (forvocomm && !forvocomm->ReadIsTerminated())
        forvocomm->Terminate();
}
