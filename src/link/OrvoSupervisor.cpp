/*
 * Drives the console's connection through its states, one state handler per Step. The current
 * state is read from and written to the shared flags record, so each handler's SetState decides
 * what the next Step runs. Task flags set by the button, by RequestClose or by the communication
 * thread pick the transitions. An exception from a handler is shown as a message and leaves the
 * state as the handler left it, and the answering state is followed after every step, thrown or
 * not. The communication thread is created in Idle and stopped in Disconnecting; the device window
 * is only borrowed from the host.
 */
#include "link/OrvoSupervisor.h"

#include "link/IOrvoDeviceInterface.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

// Events are processed for at most ms and then the thread sleeps ms, so one pause can take up to
// twice ms.
void OrvoProcessingPause(int ms)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    QThread::msleep(ms);
}

bool OrvoWaitProcessing(
    const std::function<bool()>& done, int rounds, int ms, const TSupervisorPause& pause)
{
    // done is checked before each pause and once more for the result, so a condition met during
    // the last pause still counts. Example: 1000 rounds of 1 ms wait at least a second before
    // giving up.
    for (int i = 0; i < rounds && !done(); ++i)
        pause(ms);
    return done();
}

TOrvoSupervisor::TOrvoSupervisor(
    IOrvoSupervisorHost& host, TAPPFlags& flags, TSupervisorPause pause)
    : fHost(host)
    , fFlags(flags)
    , fPause(std::move(pause))
{
    // The first Step then runs StateReset, which clears the flags of any earlier connection.
    SetState(TSupervisorState::Reset);
    fFlags.ThdVersionCheckStarted = false;
}

TOrvoSupervisor::~TOrvoSupervisor() = default;

void TOrvoSupervisor::SetState(TSupervisorState state)
{
    fFlags.ThdVisualSmachine = uint8_t(state);
}

bool TOrvoSupervisor::WaitUntil(const std::function<bool()>& done, int rounds, int ms)
{
    return OrvoWaitProcessing(done, rounds, ms, fPause);
}

void TOrvoSupervisor::ConnectClicked()
{
    // Toggles the shared Connecting flag. From false it requests a start, from true a stop, and
    // only one of the two task flags is left set.
    const bool wasConnecting = fFlags.Connecting.load();
    fFlags.Connecting = !wasConnecting;
    fFlags.TaskStartConnection = !wasConnecting;
    fFlags.TaskStopConnection = wasConnecting;
}

void TOrvoSupervisor::RequestClose()
{
    fClosing = true;
    fFlags.TaskEndApplication = true;
}

void TOrvoSupervisor::Step()
{
    try {
        switch (State()) {
        case TSupervisorState::Reset:
            StateReset();
            break;
        case TSupervisorState::Idle:
            StateIdle();
            break;
        case TSupervisorState::Connecting:
            StateConnecting();
            break;
        case TSupervisorState::Connected:
            StateConnected();
            break;
        case TSupervisorState::Disconnecting:
            StateDisconnecting();
            break;
        case TSupervisorState::WaitingThreads:
            StateWaitingThreads();
            break;
        case TSupervisorState::Ended:
            fFlags.ThdVisualEnded = true;
            break;
        case TSupervisorState::DialogCancelled:
            StateDialogCancelled();
            break;
        }
    } catch (const std::exception& e) {
        fHost.Show(QStringLiteral("Supervisor: ") + QString::fromLocal8Bit(e.what()));
    }
    FollowAnswering();
}

void TOrvoSupervisor::FollowAnswering()
{
    const bool notAnswering = fWindow && fFlags.DeviceNotAnswering.load();
    // The host is told only on a change. With no window open the state counts as answering, so
    // closing the window clears a shown warning once.
    if (notAnswering == fShowingNotAnswering)
        return;
    fShowingNotAnswering = notAnswering;
    fHost.SetDeviceNotAnswering(notAnswering);
}

void TOrvoSupervisor::StateReset()
{
    fFlags.ThdVisualEnded = false;
    // A close requested before this reset must not be forgotten with the rest.
    fFlags.TaskEndApplication = fClosing;
    fFlags.Connecting = false;
    fFlags.OrvoDeviceClassName.Set(QString());
    fFlags.TaskCreateDevice = false;
    fFlags.OrvoDeviceCreated = false;
    fFlags.TaskStartConnection = false;
    fFlags.TaskAutomaticStopConnection = false;
    fFlags.TaskStopConnection = false;
    // StopComm stays set until StartConnection clears it, just before the next thread starts.
    fFlags.StopComm = true;
    SetState(TSupervisorState::Idle);
    // A click that came before this reset has just been forgotten; the button must not stay
    // disabled waiting for it.
    fHost.EnableConnectButton(!fClosing);
    // The flag is set only when the host reports a start, so a check that did not start is tried
    // again at each reset.
    if (!fFlags.ThdVersionCheckStarted.load() && fHost.StartUpdateCheck())
        fFlags.ThdVersionCheckStarted = true;
}

void TOrvoSupervisor::StateIdle()
{
    if (fFlags.TaskEndApplication.load()) {
        SetState(TSupervisorState::Disconnecting);
    } else if (fFlags.TaskStartConnection.load()) {
        QString parameters;
        if (!fHost.PromptConnection(parameters)) {
            // Cancelling goes through DialogCancelled, which re-enables the button and returns to
            // Reset.
            SetState(TSupervisorState::DialogCancelled);
        } else if (StartConnection(parameters)) {
            fHost.ShowConnectButton(true);
            fHost.EnableConnectButton(true);
            SetState(TSupervisorState::Connecting);
        } else {
            // A failed start still goes through Disconnecting, which stops and drops any
            // connection object that was created.
            SetState(TSupervisorState::Disconnecting);
        }
    }
    fHost.EvaluateUpdateCheck();
}

bool TOrvoSupervisor::StartConnection(const QString& parameters)
{
    try {
        fConnection = fHost.CreateConnection(parameters);
    } catch (const std::exception& e) {
        fHost.Show(
            QStringLiteral("Invalid connection parameters: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (!fConnection)
        return false;
    fHost.Show(QStringLiteral("Communication Thread Created."));
    // Cleared before Start so that StopComm is no longer set when the new thread runs.
    fFlags.StopComm = false;
    fConnection->Start();
    // The result is the thread's Enabled right after Start; false sends StateIdle to
    // Disconnecting.
    return fConnection->Enabled();
}

void TOrvoSupervisor::StateConnecting()
{
    if (fFlags.TaskEndApplication.load()) {
        SetState(TSupervisorState::Disconnecting);
        fHost.EvaluateUpdateCheck();
        return;
    }
    // A thread that stopped on its own is handled like a stop request from the user.
    if (fConnection && fConnection->State() == TThreadState::Stopped)
        fFlags.TaskStopConnection = true;
    if (fFlags.TaskStopConnection.load()) {
        fHost.ShowConnectButton(false);
        fHost.EnableConnectButton(true);
        // The thread has given up; it must be gone before the next connection starts one.
        SetState(TSupervisorState::Disconnecting);
    } else if (fFlags.TaskCreateDevice.load()) {
        // No model name means there is no window to open, so the connection ends.
        if (fFlags.OrvoDeviceClassName.IsEmpty()) {
            fFlags.StopComm = true;
            SetState(TSupervisorState::Disconnecting);
        } else {
            OpenDeviceWindow();
        }
    }
    fHost.EvaluateUpdateCheck();
}

void TOrvoSupervisor::OpenDeviceWindow()
{
    IOrvoDeviceInterface* window = fHost.CreateDeviceWindow(fFlags.OrvoDeviceClassName.Get());
    if (!window) {
        fFlags.TaskCreateDevice = false;
        fHost.Show(QStringLiteral("Connection Halted!"));
        fHost.Show(QStringLiteral("Device Unknown.  Please Upgrade to the latest version."));
        fFlags.StopComm = true;
        SetState(TSupervisorState::Disconnecting);
        return;
    }
    // The thread may start its command cycle from here on: the window exists, even before it is
    // placed and shown.
    fWindow = window;
    if (fConnection)
        fConnection->SetDeviceWindow(window);
    fFlags.OrvoDeviceCreated = true;
    fHost.Show(QStringLiteral("Device Class Created Successfully."));
    SetState(TSupervisorState::Connected);
    fHost.ShowDeviceWindow();
}

void TOrvoSupervisor::StateConnected()
{
    // The user closing the device window ends the connection.
    if (!fHost.DeviceWindowShowing())
        fFlags.TaskStopConnection = true;
    if (fFlags.TaskStopConnection.load()) {
        fHost.Show(QStringLiteral("Disconnecting...Please Wait."));
        if (fConnection)
            fConnection->Finish();
        SetState(TSupervisorState::Disconnecting);
    } else if (fFlags.TaskEndApplication.load()) {
        SetState(TSupervisorState::Disconnecting);
    } else {
        // Either ends the connection at the next step, so the user sees the last refresh.
        if (!fWindow->RefreshDeviceForm())
            fFlags.TaskStopConnection = true;
        if (fConnection && fConnection->Ended())
            fFlags.TaskStopConnection = true;
    }
    fHost.EvaluateUpdateCheck();
}

void TOrvoSupervisor::StopConnection()
{
    IOrvoConnection* thread = fConnection.get();
    // A thread that is still enabled is asked to finish up to 200 times, 20 ms apart, and then
    // given up to 1000 more pauses of 1 ms. The terminated message appears if it is disabled by
    // the end of those.
    if (thread->Enabled()) {
        for (int i = 0; i < FinishRounds && thread->Enabled(); ++i) {
            thread->Finish();
            fPause(FinishRoundMs);
        }
        if (thread->Enabled())
            fHost.Show(QStringLiteral("ThdCommunication Hanged, continues enabled. ThdSmachine = ")
                + QString::number(uint8_t(thread->State())));
        if (WaitUntil([thread] { return !thread->Enabled(); }, 1000, 1))
            fHost.Show(QStringLiteral("ThdCommunication Terminated."));
    }
    // The window is detached before the final Finish. The object is destroyed only once IsFinished
    // reports true within 500 pauses of 2 ms.
    thread->SetDeviceWindow(nullptr);
    thread->Finish();
    if (WaitUntil([thread] { return thread->IsFinished(); }, 500, 2)) {
        fConnection.reset();
    } else {
        // A thread that will not end cannot be destroyed under its own feet; it is left to the
        // operating system rather than crash the console.
        static_cast<void>(fConnection.release());
    }
}

void TOrvoSupervisor::StateDisconnecting()
{
    if (fConnection)
        StopConnection();
    fPause(200);
    if (fWindow) {
        // Only the pointer is dropped here; the host frees the window in CloseDeviceWindow.
        fWindow = nullptr;
        fFlags.OrvoDeviceCreated = false;
    }
    fHost.CloseDeviceWindow();
    fHost.ShowConnectButton(false);
    fHost.EnableConnectButton(true);
    fFlags.Connecting = false;
    SetState(TSupervisorState::WaitingThreads);
}

void TOrvoSupervisor::StateWaitingThreads()
{
    // Reset is the default; a pending close instead ends the supervisor for good, since Ended has
    // no way out.
    SetState(TSupervisorState::Reset);
    fHost.Show(QStringLiteral("ThdVisual. Waiting Threads.  Going to IDLE State"));
    if (fFlags.TaskEndApplication.load()) {
        SetState(TSupervisorState::Ended);
        fFlags.ThdVisualEnded = true;
    }
}

void TOrvoSupervisor::StateDialogCancelled()
{
    fHost.EnableConnectButton(true);
    fFlags.Connecting = false;
    // StateReset clears both task flags again at the next step, so the prompt is not shown again
    // by itself.
    fFlags.TaskStartConnection = true;
    fFlags.TaskStopConnection = true;
    SetState(TSupervisorState::Reset);
}
