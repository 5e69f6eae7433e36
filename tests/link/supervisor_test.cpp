// The console's supervisor without widgets or threads: a scripted host records what it is asked
// to do and a scripted connection plays the communication thread, so each transition is driven
// one step at a time and checked against the state it reaches and what the user is told.

#include "link/OrvoSupervisor.h"
#include "link/comm/FakeDeviceWindow.h"
#include "support/QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

// Lets gtest print a supervisor state in failure messages as its number, for example "state 3",
// instead of raw bytes.
void PrintTo(TSupervisorState state, std::ostream* os)
{
    *os << "state " << int(state);
}

namespace {

using S = TSupervisorState;

// These are the exact lines the supervisor shows through the host. The tests compare whole lines,
// so a change in the supervisor's wording has to be made here as well.
const QString Created = QStringLiteral("Communication Thread Created.");
const QString WindowCreated = QStringLiteral("Device Class Created Successfully.");
const QString Halted = QStringLiteral("Connection Halted!");
const QString Unknown = QStringLiteral("Device Unknown.  Please Upgrade to the latest version.");
const QString Disconnecting = QStringLiteral("Disconnecting...Please Wait.");
const QString BackToIdle = QStringLiteral("ThdVisual. Waiting Threads.  Going to IDLE State");
const QString Terminated = QStringLiteral("ThdCommunication Terminated.");

// Plays the communication thread: enabled from its creation until it has been asked to finish
// `finishesToStop` times, and finished at the same moment; a hung one never stops.
class FakeConnection : public IOrvoConnection
{
public:
    // The flag is the host's connectionDestroyed, which is true while no connection exists.
    // Creating a connection clears it and the destructor sets it again, so a test can tell whether
    // the supervisor released the thread it owned.
    explicit FakeConnection(bool& destroyed)
        : fDestroyed(destroyed)
    {
        fDestroyed = false;
    }
    ~FakeConnection() override { fDestroyed = true; }

    // A thread scripted not to start is at once disabled and finished; in the
    // ThreadThatDoesNotStart case the supervisor turns this into Disconnecting.
    void Start() override
    {
        started = true;
        enabled = startsEnabled;
        finished = !startsEnabled;
    }
    void Finish() override
    {
        // Counts every request. With finishesToStop at 4, the first three calls change nothing and
        // the fourth ends the thread. A hung thread ignores every call, so the supervisor's
        // finishing rounds run out.
        if (++finishCalls >= finishesToStop && !hung)
            EndOnItsOwn();
    }
    bool Enabled() const override { return enabled; }
    bool IsFinished() const override { return finished; }
    TThreadState State() const override { return state; }
    void SetDeviceWindow(IOrvoDeviceInterface* w) override { window = w; }

    // The conversation ends without being asked: the port vanished or identification failed.
    void EndOnItsOwn()
    {
        // Finish also calls this, so to the supervisor a requested end and an unrequested one look
        // the same: Stopped, not enabled, finished.
        state = TThreadState::Stopped;
        enabled = false;
        finished = true;
    }

    // Script: read by Start and Finish, and set beforehand by the host or the test.
    bool startsEnabled = true;
    int finishesToStop = 1;
    bool hung = false;

    // Record of what the supervisor did to the thread. window holds the last pointer given through
    // SetDeviceWindow, which the host inspects when showing or closing the window.
    bool started = false;
    bool enabled = true;
    bool finished = false;
    int finishCalls = 0;
    TThreadState state = TThreadState::Open;
    IOrvoDeviceInterface* window = nullptr;

private:
    // A reference into the host, which lives in the Rig and outlasts every connection, including
    // the one the hung-thread test deletes itself.
    bool& fDestroyed;
};

class FakeWindow : public FakeDeviceWindow
{
public:
    FakeWindow()
        : FakeDeviceWindow(QByteArray("\x1E\x00", 2))
    {
    }
    // Counts refreshes and answers from the script. A false answer is the RefreshFails case: it is
    // noticed in one step and turned into Disconnecting in the next.
    bool RefreshDeviceForm() override
    {
        ++refreshes;
        return refreshWorks;
    }
    bool refreshWorks = true;
    int refreshes = 0;
};

// Plays the main window: the script says how the user and the factory answer, the record says
// what the supervisor asked for.
class FakeHost : public IOrvoSupervisorHost
{
public:
    void Show(const QString& text) override { shown << text; }
    // Each call is counted. parameters is written only when the user accepts, and the text written
    // is what CreateConnection must then receive.
    bool PromptConnection(QString& parameters) override
    {
        ++prompts;
        // The text of this exception reaches the user as "Supervisor: no dialog", and the
        // supervisor stays Idle with the request still pending.
        if (promptThrows)
            throw std::runtime_error("no dialog");
        if (!acceptPrompt)
            return false;
        parameters = QStringLiteral("COM;port;38400");
        return true;
    }
    std::unique_ptr<IOrvoConnection> CreateConnection(const QString& parameters) override
    {
        // Recorded before the failure check, so createdWith is set even for unusable parameters.
        createdWith = parameters;
        // The exception text is shown after "Invalid connection parameters: ", and the supervisor
        // goes to Disconnecting.
        if (parametersUnusable)
            throw std::invalid_argument("field 5 is not a number");
        auto thread = std::make_unique<FakeConnection>(connectionDestroyed);
        thread->startsEnabled = threadStarts;
        // The supervisor owns the thread from here on. connection is kept as a raw pointer and is
        // valid only while connectionDestroyed is false.
        connection = thread.get();
        return thread;
    }
    IOrvoDeviceInterface* CreateDeviceWindow(const QString& model) override
    {
        // Only this model name is known; any other name, the empty one included, gets no window.
        if (model != QLatin1String("PloverX"))
            return nullptr;
        window = std::make_unique<FakeWindow>();
        return window.get();
    }
    void ShowDeviceWindow() override
    {
        windowShowing = true;
        // True only if the supervisor handed this very window to the thread before asking to show
        // it.
        threadHadWindowWhenShown = connection && connection->window == window.get();
    }
    bool DeviceWindowShowing() const override { return windowShowing; }
    void CloseDeviceWindow() override
    {
        ++closes;
        // True if a still-existing connection held any window pointer when the close was asked
        // for; the tests expect the supervisor to have taken it away first.
        threadHadWindowWhenClosed = !connectionDestroyed && connection->window;
        // Frees the window, so host.window is null after every close, which the teardown tests
        // check.
        window.reset();
        windowShowing = false;
    }
    void ShowConnectButton(bool connected) override { buttonConnected = connected; }
    void EnableConnectButton(bool enabled) override { buttonEnabled = enabled; }
    void SetDeviceNotAnswering(bool notAnswering) override
    {
        // Every call is kept, so a test can see that a value is passed only when it changes.
        notAnsweringShown.push_back(notAnswering);
    }
    bool StartUpdateCheck() override
    {
        updateCheckStarts += updateCheckWanted ? 1 : 0;
        return updateCheckWanted;
    }
    void EvaluateUpdateCheck() override { }

    bool acceptPrompt = true;
    bool promptThrows = false;
    bool parametersUnusable = false;
    bool threadStarts = true;
    bool updateCheckWanted = false;

    QStringList shown;
    int prompts = 0;
    QString createdWith;
    FakeConnection* connection = nullptr; // the last one created
    // True before the first connection, since none exists yet.
    bool connectionDestroyed = true;
    std::unique_ptr<FakeWindow> window;
    bool windowShowing = false;
    bool threadHadWindowWhenShown = false;
    bool threadHadWindowWhenClosed = false;
    int closes = 0;
    bool buttonConnected = false;
    bool buttonEnabled = false;
    std::vector<bool> notAnsweringShown;
    int updateCheckStarts = 0;
};

// The supervisor with its own flags record, so nothing leaks between cases or into the console's
// global record. Pauses cost nothing and are only counted.
struct Rig
{
    TAPPFlags flags;
    FakeHost host;
    int pauses = 0;
    // Declared after flags and host, so both are built before the supervisor that refers to them
    // and outlive it. Pauses are counted, never waited out.
    TOrvoSupervisor supervisor { host, flags, [this](int) { ++pauses; } };

    // One supervisor step, returning the state it ends in.
    S Step()
    {
        supervisor.Step();
        return supervisor.State();
    }
    // Steps until `target` or `limit` steps; the states reached, in order.
    std::vector<S> RunTo(S target, int limit = 10)
    {
        // The path ends with the target when the target is reached; a cancelled prompt from Idle
        // gives DialogCancelled, Reset, Idle. If the target never comes, all limit states are
        // returned, which shows where the supervisor got stuck.
        std::vector<S> path;
        for (int i = 0; i < limit && (path.empty() || path.back() != target); ++i)
            path.push_back(Step());
        return path;
    }
    // Plays the thread that has identified a device: the thread waits for a window, the model name
    // is published and the create-device task is raised. It needs a connection, so it can only
    // follow a click and a Connecting step.
    void Identify(const QString& model)
    {
        host.connection->state = TThreadState::WaitWindow;
        flags.OrvoDeviceClassName.Set(model);
        flags.TaskCreateDevice = true;
    }
    // Needs a connection, just as Identify does.
    void CablePulled() { host.connection->EndOnItsOwn(); }
    void Close() { supervisor.RequestClose(); }
    void Click() { supervisor.ConnectClicked(); }
};

enum class From { Idle, Connecting, Connected };

// A fresh Rig is in Reset and its first step reaches Idle. A click and a step then reach
// Connecting, and an identified PloverX and one more step reach Connected.
void Reach(Rig& rig, From from)
{
    ASSERT_EQ(rig.Step(), S::Idle);
    if (from == From::Idle)
        return;
    rig.Click();
    ASSERT_EQ(rig.Step(), S::Connecting);
    if (from == From::Connecting)
        return;
    rig.Identify(QStringLiteral("PloverX"));
    ASSERT_EQ(rig.Step(), S::Connected);
    // Puts the thread in its running state, so the Connected cases start from a thread that is
    // neither identifying nor halted.
    rig.host.connection->state = TThreadState::Cycle;
}

struct Transition
{
    const char* name;
    From from;
    // Applied after Reach and before the steps; it may change the host's script or act on the
    // supervisor directly.
    void (*event)(Rig&);
    int steps; // some inputs are noticed in one step and acted on in the next
    S to;
    const char* lastLine; // the last line the user was shown by then; empty: nothing new
};

void PrintTo(const Transition& t, std::ostream* os)
{
    *os << t.name;
}

class SupervisorTransition : public ::testing::TestWithParam<Transition>
{
};

TEST_P(SupervisorTransition, ReachesItsStateAndTellsTheUser)
{
    const Transition& t = GetParam();
    Rig rig;
    Reach(rig, t.from);
    // Counted before the event, so an empty lastLine can check that nothing at all was added.
    const qsizetype shownBefore = rig.host.shown.size();
    t.event(rig);
    // Read before stepping, so the state is set even when no steps are taken.
    S state = rig.supervisor.State();
    for (int i = 0; i < t.steps; ++i)
        state = rig.Step();
    EXPECT_EQ(state, t.to);
    // The supervisor also publishes its state as a number in the flags record, and that number
    // must agree with State.
    EXPECT_EQ(rig.flags.ThdVisualSmachine.load(), uint8_t(t.to));
    const QString expected = QString::fromLatin1(t.lastLine);
    // A non-empty lastLine only has to be the latest line, not a new one; in
    // ThreadThatDoesNotStart the latest line is still "Communication Thread Created.".
    if (expected.isEmpty())
        EXPECT_EQ(rig.host.shown.size(), shownBefore)
            << rig.host.shown.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_EQ(rig.host.shown.value(rig.host.shown.size() - 1), expected);
}

// Each case is named by its name field, so every name has to be a unique identifier.
// CablePulledIsNoticed and CablePulledEndsTheConnection share one event: after one step the state
// is still Connected, and after two it is Disconnecting.
INSTANTIATE_TEST_SUITE_P(Supervisor, SupervisorTransition,
    ::testing::Values(
        Transition { "IdleWithoutARequestStaysIdle", From::Idle, [](Rig&) {}, 1, S::Idle, "" },
        Transition { "CancelledPrompt", From::Idle,
            [](Rig& r) {
                r.host.acceptPrompt = false;
                r.Click();
            },
            1, S::DialogCancelled, "" },
        Transition { "AcceptedPrompt", From::Idle, [](Rig& r) { r.Click(); }, 1, S::Connecting,
            "Communication Thread Created." },
        Transition { "UnusableParameters", From::Idle,
            [](Rig& r) {
                r.host.parametersUnusable = true;
                r.Click();
            },
            1, S::Disconnecting, "Invalid connection parameters: field 5 is not a number" },
        Transition { "ThreadThatDoesNotStart", From::Idle,
            [](Rig& r) {
                // Start leaves this thread disabled and finished, so the same step that created it
                // already turns to Disconnecting.
                r.host.threadStarts = false;
                r.Click();
            },
            1, S::Disconnecting, "Communication Thread Created." },
        Transition {
            "CloseWhileIdle", From::Idle, [](Rig& r) { r.Close(); }, 1, S::Disconnecting, "" },
        Transition { "StillIdentifying", From::Connecting, [](Rig&) {}, 1, S::Connecting, "" },
        Transition { "KnownModel", From::Connecting,
            [](Rig& r) { r.Identify(QStringLiteral("PloverX")); }, 1, S::Connected,
            "Device Class Created Successfully." },
        Transition { "UnknownModel", From::Connecting,
            [](Rig& r) { r.Identify(QStringLiteral("Nonesuch")); }, 1, S::Disconnecting,
            "Device Unknown.  Please Upgrade to the latest version." },
        Transition { "NoModelName", From::Connecting, [](Rig& r) { r.Identify(QString()); }, 1,
            S::Disconnecting, "" },
        Transition { "IdentificationFailed", From::Connecting, [](Rig& r) { r.CablePulled(); }, 1,
            S::Disconnecting, "" },
        Transition { "DisconnectWhileConnecting", From::Connecting, [](Rig& r) { r.Click(); }, 1,
            S::Disconnecting, "" },
        Transition { "CloseWhileConnecting", From::Connecting, [](Rig& r) { r.Close(); }, 1,
            S::Disconnecting, "" },
        Transition { "ConnectedRefreshes", From::Connected, [](Rig&) {}, 1, S::Connected, "" },
        Transition { "DisconnectClicked", From::Connected, [](Rig& r) { r.Click(); }, 1,
            S::Disconnecting, "Disconnecting...Please Wait." },
        Transition { "WindowClosedByTheUser", From::Connected,
            [](Rig& r) { r.host.windowShowing = false; }, 1, S::Disconnecting,
            "Disconnecting...Please Wait." },
        Transition { "CloseWhileConnected", From::Connected, [](Rig& r) { r.Close(); }, 1,
            S::Disconnecting, "" },
        Transition { "CablePulledIsNoticed", From::Connected, [](Rig& r) { r.CablePulled(); }, 1,
            S::Connected, "" },
        Transition { "CablePulledEndsTheConnection", From::Connected,
            [](Rig& r) { r.CablePulled(); }, 2, S::Disconnecting, "Disconnecting...Please Wait." },
        Transition { "ThreadHaltedWhileConnected", From::Connected,
            [](Rig& r) { r.host.connection->state = TThreadState::Halted; }, 2, S::Disconnecting,
            "Disconnecting...Please Wait." },
        Transition { "RefreshFails", From::Connected,
            [](Rig& r) { r.host.window->refreshWorks = false; }, 2, S::Disconnecting,
            "Disconnecting...Please Wait." }),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// The main window disables the button on every click; a click before the first reset is
// forgotten with the reset's flags, and the button must not stay disabled waiting for it.
TEST(Supervisor, AClickBeforeTheFirstResetIsForgottenAndTheButtonEnabledAgain)
{
    // The click lands while the supervisor is still in Reset.
    Rig rig;
    rig.Click();
    // This first step is the reset, which clears the request along with the other flags.
    EXPECT_EQ(rig.Step(), S::Idle);
    // Had the request survived, this step would have prompted; the prompt count shows that it did
    // not.
    EXPECT_EQ(rig.Step(), S::Idle);
    EXPECT_EQ(rig.host.prompts, 0);
    EXPECT_TRUE(rig.host.buttonEnabled);
}

TEST(Supervisor, CancelledPromptLeavesTheProgramIdleWithTheButtonEnabled)
{
    Rig rig;
    Reach(rig, From::Idle);
    rig.host.acceptPrompt = false;
    rig.Click();
    // The cancelled dialog passes through Reset before Idle, and that reset clears the request and
    // the connection flags checked below.
    EXPECT_EQ(rig.RunTo(S::Idle), (std::vector<S> { S::DialogCancelled, S::Reset, S::Idle }));
    EXPECT_EQ(rig.Step(), S::Idle) << "the request is forgotten, not asked again";
    EXPECT_EQ(rig.host.prompts, 1);
    // Nothing was created, since the host never handed out parameters.
    EXPECT_EQ(rig.host.connection, nullptr);
    EXPECT_TRUE(rig.host.buttonEnabled);
    EXPECT_FALSE(rig.flags.Connecting.load());
    EXPECT_FALSE(rig.flags.TaskStartConnection.load());
    EXPECT_FALSE(rig.flags.TaskStopConnection.load());
}

TEST(Supervisor, AcceptedPromptStartsTheThreadAndOffersToDisconnect)
{
    Rig rig;
    Reach(rig, From::Connecting);
    EXPECT_EQ(rig.host.createdWith, QStringLiteral("COM;port;38400"));
    ASSERT_NE(rig.host.connection, nullptr);
    EXPECT_TRUE(rig.host.connection->started);
    // The supervisor hands out the connection it owns, which is the same object the host created.
    EXPECT_EQ(rig.supervisor.Connection(), rig.host.connection);
    EXPECT_FALSE(rig.flags.StopComm.load());
    EXPECT_TRUE(rig.host.buttonConnected);
    EXPECT_TRUE(rig.host.buttonEnabled);
}

TEST(Supervisor, TheThreadHasTheWindowBeforeItIsShownAndLosesItBeforeItIsClosed)
{
    Rig rig;
    Reach(rig, From::Connected);
    EXPECT_TRUE(rig.host.threadHadWindowWhenShown);
    EXPECT_TRUE(rig.flags.OrvoDeviceCreated.load());
    EXPECT_EQ(rig.host.window->refreshes, 0) << "shown first, refreshed from the next step on";
    // One more step in Connected refreshes the window once.
    rig.Step();
    EXPECT_EQ(rig.host.window->refreshes, 1);
    rig.Click();
    // The teardown closes the window exactly once, and by then the thread no longer holds a window
    // pointer.
    rig.RunTo(S::Idle);
    EXPECT_EQ(rig.host.closes, 1);
    EXPECT_FALSE(rig.host.threadHadWindowWhenClosed);
}

TEST(Supervisor, UnknownModelHaltsAndReturnsToIdleWithoutAThread)
{
    Rig rig;
    Reach(rig, From::Connecting);
    rig.Identify(QStringLiteral("Nonesuch"));
    ASSERT_EQ(rig.Step(), S::Disconnecting);
    EXPECT_FALSE(rig.flags.TaskCreateDevice.load());
    EXPECT_TRUE(rig.flags.StopComm.load());
    EXPECT_FALSE(rig.flags.OrvoDeviceCreated.load());
    // Two lines in this order: the halt notice, then the unknown-model notice.
    EXPECT_EQ(rig.host.shown.mid(rig.host.shown.size() - 2), (QStringList { Halted, Unknown }));
    // From Disconnecting the teardown takes three more steps, after which the thread has been
    // destroyed and the button offers to connect again.
    EXPECT_EQ(rig.RunTo(S::Idle), (std::vector<S> { S::WaitingThreads, S::Reset, S::Idle }));
    EXPECT_TRUE(rig.host.connectionDestroyed);
    EXPECT_EQ(rig.supervisor.Connection(), nullptr);
    EXPECT_FALSE(rig.host.buttonConnected);
    EXPECT_TRUE(rig.host.buttonEnabled);
}

// The adapter is pulled while the window is open: the thread ends on its own, and the console
// goes back to idle through the whole teardown.
TEST(Supervisor, CablePulledWhileConnectedTearsDownToIdle)
{
    Rig rig;
    Reach(rig, From::Connected);
    // Set by hand, so the test can see that the teardown clears it.
    rig.flags.Connecting = true;
    rig.CablePulled();
    // The first step only notices the ended thread and stays Connected; the following steps tear
    // down.
    EXPECT_EQ(rig.RunTo(S::Idle),
        (std::vector<S> { S::Connected, S::Disconnecting, S::WaitingThreads, S::Reset, S::Idle }));
    EXPECT_TRUE(rig.host.connectionDestroyed);
    EXPECT_EQ(rig.host.window, nullptr);
    EXPECT_FALSE(rig.flags.OrvoDeviceCreated.load());
    EXPECT_FALSE(rig.flags.Connecting.load());
    EXPECT_FALSE(rig.host.buttonConnected);
    EXPECT_TRUE(rig.host.buttonEnabled);
    // filter keeps lines containing the text, so this checks for exactly one disconnecting notice
    // over the whole teardown.
    EXPECT_EQ(rig.host.shown.filter(Disconnecting).size(), 1);
    EXPECT_EQ(rig.host.shown.last(), BackToIdle);
    EXPECT_FALSE(rig.host.shown.contains(Terminated)) << "the thread had already ended";
}

TEST(Supervisor, ThreadThatTakesSeveralRoundsToFinishIsWaitedFor)
{
    Rig rig;
    Reach(rig, From::Connected);
    // The first three Finish calls change nothing; the fourth ends the thread.
    rig.host.connection->finishesToStop = 4;
    rig.Click();
    // The thread is destroyed once WaitingThreads is reached, so all four Finish calls fall within
    // these two steps.
    EXPECT_EQ(
        rig.RunTo(S::WaitingThreads), (std::vector<S> { S::Disconnecting, S::WaitingThreads }));
    EXPECT_TRUE(rig.host.connectionDestroyed);
    EXPECT_TRUE(rig.host.shown.contains(Terminated));
    EXPECT_TRUE(rig.host.shown.filter(QStringLiteral("Hanged")).isEmpty());
}

TEST(Supervisor, HungThreadIsReportedAndLeftRunningWhileTheConsoleGoesOn)
{
    Rig rig;
    Reach(rig, From::Connected);
    // Kept here because the supervisor lets go of a hung thread without deleting it.
    FakeConnection* thread = rig.host.connection;
    thread->hung = true;
    rig.Click();
    EXPECT_EQ(rig.RunTo(S::Idle),
        (std::vector<S> { S::Disconnecting, S::WaitingThreads, S::Reset, S::Idle }));
    EXPECT_TRUE(rig.host.shown.contains(
        QStringLiteral("ThdCommunication Hanged, continues enabled. ThdSmachine = 4")));
    EXPECT_FALSE(rig.host.shown.contains(Terminated));
    // Every finishing round was spent on a thread that never answers.
    EXPECT_GE(thread->finishCalls, TOrvoSupervisor::FinishRounds);
    EXPECT_EQ(thread->window, nullptr) << "a thread left running must not reach a freed window";
    EXPECT_EQ(rig.supervisor.Connection(), nullptr);
    ASSERT_FALSE(rig.host.connectionDestroyed) << "a running thread is never destroyed";
    // The test frees the abandoned thread itself, which also sets connectionDestroyed.
    delete thread;
}

// Closing the program from any state stops what runs and ends the supervisor for good.
class SupervisorClose : public ::testing::TestWithParam<S>
{
};

// Brings a fresh Rig to the given state. States that Reach ends in return at once; the others
// apply an event and then take one more step.
void ReachState(Rig& rig, S state)
{
    switch (state) {
    // A fresh Rig is already in Reset, so no step is taken.
    case S::Reset:
        return;
    case S::Idle:
        return Reach(rig, From::Idle);
    case S::DialogCancelled:
        Reach(rig, From::Idle);
        rig.host.acceptPrompt = false;
        rig.Click();
        break;
    case S::Connecting:
        return Reach(rig, From::Connecting);
    case S::Connected:
        return Reach(rig, From::Connected);
    case S::Disconnecting:
        Reach(rig, From::Connected);
        rig.Click();
        break;
    case S::WaitingThreads:
        Reach(rig, From::Connected);
        rig.Click();
        // The click and this step give Disconnecting; the step after the switch gives
        // WaitingThreads.
        rig.Step();
        break;
    // Listed so that the switch names every state; the suite below does not use it.
    case S::Ended:
        break;
    }
    rig.Step();
}

TEST_P(SupervisorClose, EndsWithoutAThreadOrAWindow)
{
    Rig rig;
    ReachState(rig, GetParam());
    ASSERT_EQ(rig.supervisor.State(), GetParam());
    rig.Close();
    // RunTo gives up after ten steps, so the close has to end the supervisor within ten steps from
    // any state.
    const std::vector<S> path = rig.RunTo(S::Ended);
    ASSERT_EQ(path.back(), S::Ended);
    EXPECT_TRUE(rig.supervisor.Ended());
    EXPECT_TRUE(rig.flags.ThdVisualEnded.load());
    EXPECT_TRUE(rig.host.connectionDestroyed);
    EXPECT_EQ(rig.host.window, nullptr);
    // Even from Reset, the supervisor shows the going-to-idle notice on its way to Ended.
    EXPECT_EQ(rig.host.shown.last(), BackToIdle);

    // Once the supervisor has ended, a further step shows nothing and prompts for nothing.
    const qsizetype shown = rig.host.shown.size();
    const int prompts = rig.host.prompts;
    EXPECT_EQ(rig.Step(), S::Ended);
    EXPECT_EQ(rig.host.shown.size(), shown);
    EXPECT_EQ(rig.host.prompts, prompts);
}

INSTANTIATE_TEST_SUITE_P(Supervisor, SupervisorClose,
    ::testing::Values(S::Reset, S::Idle, S::DialogCancelled, S::Connecting, S::Connected,
        S::Disconnecting, S::WaitingThreads),
    [](const ::testing::TestParamInfo<S>& info) {
        // The states have no printable names here, so the number makes each test name unique, for
        // example "State3".
        return "State" + std::to_string(int(info.param));
    });

TEST(Supervisor, NotAnsweringIsShownOnlyWhileAWindowIsOpenAndOncePerChange)
{
    Rig rig;
    Reach(rig, From::Connecting);
    // Raised while Connecting: there is no window yet, so the host must not be told.
    rig.flags.DeviceNotAnswering = true;
    rig.Step();
    EXPECT_TRUE(rig.host.notAnsweringShown.empty()) << "no window yet";
    rig.Identify(QStringLiteral("PloverX"));
    // The first step creates and shows the window; the second reports the raised flag, which gives
    // the first true.
    rig.Step();
    rig.Step();
    rig.flags.DeviceNotAnswering = false;
    // Each change is reported once: this step adds false, and the next step, after the flag is
    // raised again, adds true.
    rig.Step();
    rig.flags.DeviceNotAnswering = true;
    rig.Step();
    rig.Click();
    // The last false comes during the teardown to Idle, while the flag is still raised.
    rig.RunTo(S::Idle);
    EXPECT_EQ(rig.host.notAnsweringShown, (std::vector<bool> { true, false, true, false }));
}

TEST(Supervisor, UpdateCheckStartsOnceWhenTheSettingsAskForIt)
{
    Rig rig;
    rig.Step();
    // The started flag stays clear while the host reports that no check is wanted.
    EXPECT_FALSE(rig.flags.ThdVersionCheckStarted.load());
    rig.host.updateCheckWanted = true;
    rig.host.acceptPrompt = false;
    rig.Click();
    // The cancelled prompt leads through Reset, where the check now starts.
    rig.RunTo(S::Idle);
    EXPECT_EQ(rig.host.updateCheckStarts, 1) << "asked again at the next reset";
    EXPECT_TRUE(rig.flags.ThdVersionCheckStarted.load());
    // A second pass through Reset finds the started flag set and does not start another check.
    rig.Click();
    rig.RunTo(S::Idle);
    EXPECT_EQ(rig.host.updateCheckStarts, 1);
}

TEST(Supervisor, AFailingStepIsReportedAndTheSupervisorGoesOn)
{
    Rig rig;
    Reach(rig, From::Idle);
    rig.host.promptThrows = true;
    rig.Click();
    // The thrown error is caught and shown with a "Supervisor: " prefix, and the state stays Idle.
    EXPECT_EQ(rig.Step(), S::Idle);
    EXPECT_EQ(rig.host.shown.last(), QStringLiteral("Supervisor: no dialog"));
    rig.host.promptThrows = false;
    // The failed attempt did not consume the click, so the next step prompts again and connects.
    EXPECT_EQ(rig.Step(), S::Connecting);
}

} // namespace
