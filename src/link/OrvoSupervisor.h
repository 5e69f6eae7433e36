#pragma once
// The console's supervisor: the state machine that takes one connection from the Connect button
// through the connection prompt, the communication thread and the identified model's window, and
// back to idle on disconnect, on a lost connection or when the program closes. The main window
// steps it every 100 ms and acts for it through IOrvoSupervisorHost; it owns the communication
// thread of the connection. It never touches a widget, so its transitions are tested with a
// scripted host and a scripted connection.
//
// The state lives in the flags record's ThdVisualSmachine, where the communication thread and
// anyone watching the console see it. The thread and the supervisor talk only through that record
// and the current device window; the supervisor waits for the thread only while disconnecting,
// with bounded waits that keep the user interface running.

#include "link/AppFlags.h"
#include "link/IOrvoConnection.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IOrvoDeviceInterface;

enum class TSupervisorState : uint8_t {
    Reset = 1, // forgets the last connection's flags and goes idle
    Idle = 2, // waits for Connect or for the end of the program
    Connected = 6, // the model's window is open and refreshed every step
    Disconnecting = 7, // stops the thread and closes the window
    WaitingThreads = 8,
    Ended = 9, // the program is closing; the supervisor is done for good
    DialogCancelled = 10,
    Connecting = 11, // the thread opens the link and identifies the device
};

// What the supervisor asks of the window it runs in. Every call comes from Step, on the main
// thread.
class IOrvoSupervisorHost
{
public:
    virtual ~IOrvoSupervisorHost() = default;

    // A line for the activity panel and the activity log.
    virtual void Show(const QString& text) = 0;
    // Asks the user how to connect, starting from the saved parameters; true with the parameter
    // string when the user accepted, which the host then saves.
    virtual bool PromptConnection(QString& parameters) = 0;
    // A communication thread for `parameters`, not started, with the host's receivers for its
    // messages and log lines installed. Throws std::exception for parameters it cannot use.
    virtual std::unique_ptr<IOrvoConnection> CreateConnection(const QString& parameters) = 0;
    // The window of the model, created inside the host and not yet shown; null for a model the
    // console has no window for.
    virtual IOrvoDeviceInterface* CreateDeviceWindow(const QString& model) = 0;
    // Places and shows the window CreateDeviceWindow returned.
    virtual void ShowDeviceWindow() = 0;
    // False once the user has closed the device window.
    virtual bool DeviceWindowShowing() const = 0;
    // Frees the device window, if there is one, and gives the host back its idle layout.
    virtual void CloseDeviceWindow() = 0;
    // The Connect button offers to disconnect (`connected`) or to connect.
    virtual void ShowConnectButton(bool connected) = 0;
    virtual void EnableConnectButton(bool enabled) = 0;
    // The device of the open window has stopped answering, or answers again.
    virtual void SetDeviceNotAnswering(bool notAnswering) = 0;
    // Starts the update check when the settings ask for one; true when it was started.
    virtual bool StartUpdateCheck() = 0;
    // Looks at the update check's result once it has come.
    virtual void EvaluateUpdateCheck() = 0;
};

// Lets the user interface run for up to `ms` milliseconds, then sleeps that long.
using TSupervisorPause = std::function<void(int ms)>;
void OrvoProcessingPause(int ms);

// Waits up to `rounds` pauses of `ms` for `done`; its last answer.
bool OrvoWaitProcessing(
    const std::function<bool()>& done, int rounds, int ms, const TSupervisorPause& pause);

class TOrvoSupervisor
{
public:
    // Rounds of 20 ms in which a thread that is still working is asked to finish: about 4 s.
    static constexpr int FinishRounds = 200;
    static constexpr int FinishRoundMs = 20;

    explicit TOrvoSupervisor(IOrvoSupervisorHost& host, TAPPFlags& flags = AppFlags,
        TSupervisorPause pause = OrvoProcessingPause);
    ~TOrvoSupervisor();
    TOrvoSupervisor(const TOrvoSupervisor&) = delete;
    TOrvoSupervisor& operator=(const TOrvoSupervisor&) = delete;

    // One tick: the step of the current state, then the device's answering state.
    void Step();

    // The Connect button was pressed: it asks to connect, or to disconnect when it had asked to
    // connect.
    void ConnectClicked();
    // The program is closing: the supervisor tears down whatever it has and ends.
    void RequestClose();

    TSupervisorState State() const { return TSupervisorState(fFlags.ThdVisualSmachine.load()); }
    bool Ended() const { return fFlags.ThdVisualEnded.load(); }
    IOrvoConnection* Connection() const { return fConnection.get(); }

private:
    void StateReset();
    void StateIdle();
    void StateConnecting();
    void StateConnected();
    void StateDisconnecting();
    void StateWaitingThreads();
    void StateDialogCancelled();
    bool StartConnection(const QString& parameters);
    void OpenDeviceWindow();
    // Ends the thread within bounded waits; a thread that will not end is left running.
    void StopConnection();
    void FollowAnswering();
    void SetState(TSupervisorState state);
    bool WaitUntil(const std::function<bool()>& done, int rounds, int ms);

    IOrvoSupervisorHost& fHost;
    TAPPFlags& fFlags;
    TSupervisorPause fPause;
    std::unique_ptr<IOrvoConnection> fConnection;
    // The open device window; the host owns it.
    IOrvoDeviceInterface* fWindow = nullptr;
    bool fClosing = false;
    bool fShowingNotAnswering = false;
};
