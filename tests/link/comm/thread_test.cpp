// The communication thread against the device simulator on a pseudo-terminal.

#include "DevSimProcess.h"
#include "FakeDeviceWindow.h"
#include "link/OrvoIdentityReply.h"
#include "link/ThdCommunication.h"
#include "support/DetachedCopy.h"
#include "support/MissingPort.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace {

// Shown once when the thread gives up connecting; the tests count it to check it is not repeated.
const QString FailedToConnect
    = QStringLiteral("Failed to connect to the device.  Reconnect and try again.");

// Lists compare as one readable text, so a failure shows the lines.
std::string Joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('|')).toStdString();
}

// Drops everything up to and including the first "] : ", so "x] : Comport succesfully closed."
// becomes "Comport succesfully closed."; a line without that marker is kept whole.
QString LogText(const QString& line)
{
    const qsizetype at = line.indexOf(QStringLiteral("] : "));
    return at < 0 ? line : line.mid(at + 4);
}

// One thread with its own flags record, recording what it tells the user and the log.
class ThreadRun
{
public:
    // thread is built in the initializer list with a reference to flags, which is declared first
    // and so already exists. The handlers lock fMutex because they may run on a thread other than
    // the test's.
    explicit ThreadRun(const QString& parameters, QObject* messageContext = nullptr)
        : thread(std::make_unique<TThreadCommunication>(parameters, flags))
    {
        fClock.start();
        thread->SetMessageHandler(
            [this](const QString& m) {
                std::lock_guard<std::mutex> lock(fMutex);
                fMessages << m;
                fMessageTimes << fClock.elapsed();
                fMessageThreads << QThread::currentThread();
            },
            messageContext);
        thread->SetActivityLog([this](const QString& line) {
            std::lock_guard<std::mutex> lock(fMutex);
            fActivity << LogText(line);
        });
    }

    // Asks the thread to finish and waits up to 10 s, so that normally it has stopped writing into
    // the lists before the members are destroyed.
    ~ThreadRun()
    {
        if (thread)
            thread->Finish();
        WaitFor([this] { return thread->isFinished(); }, 10000);
    }

    // Polls until the thread has finished or ms elapse; false means it is still running.
    bool WaitEnded(int ms = 8000)
    {
        return WaitFor([this] { return thread->isFinished(); }, ms);
    }

    // Each getter holds the lock while taking its result, since the handlers may be appending at
    // that moment.
    QStringList Messages() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fMessages);
    }
    QList<qint64> MessageTimes() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fMessageTimes);
    }
    QList<QThread*> MessageThreads() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fMessageThreads);
    }
    QStringList Activity() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fActivity);
    }
    // Counts over a single Activity() result, so every line counted comes from the same moment.
    int ActivityStartingWith(const QString& prefix) const
    {
        int n = 0;
        for (const QString& l : Activity())
            n += l.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // Must stay declared before thread: members are built in declaration order, and thread's
    // constructor takes flags by reference.
    TAPPFlags flags;
    std::unique_ptr<TThreadCommunication> thread;

private:
    // mutable so the const getters can lock it.
    mutable std::mutex fMutex;
    QElapsedTimer fClock;
    QStringList fMessages;
    // Milliseconds since construction, at the same index as the matching entry in fMessages;
    // fMessageThreads likewise records the thread each message was handled on.
    QList<qint64> fMessageTimes;
    QList<QThread*> fMessageThreads;
    QStringList fActivity;
};

// Reply time-out 100 ms, 10 ms between rounds.
QString ComParameters(const QString& port, int timeOut10ms = 10)
{
    // The leading "COM" selects a serial link; the other kinds tried in ThreadWithoutDevice end
    // with NoLink. The time-out is in 10 ms units, so the default 10 is 100 ms.
    return QStringLiteral("COM;") + port
        + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;")
        + QString::number(timeOut10ms) + QStringLiteral(";3");
}

class ThreadAgainstSimulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
    }

    // Appends "--baud 0" to the test's arguments. An empty Path means the simulator gave no port,
    // and its diagnostics are printed.
    std::unique_ptr<DevSimProcess> StartSimulator(QStringList arguments)
    {
        arguments << QStringLiteral("--baud") << QStringLiteral("0");
        auto sim = std::make_unique<DevSimProcess>(arguments);
        EXPECT_FALSE(sim->Path().isEmpty()) << sim->Diagnostics().toStdString();
        return sim;
    }

    // Runs the identification and opens a fake window for the command cycle.
    void ConnectWindow(ThreadRun& run, FakeDeviceWindow& window)
    {
        run.thread->SetDeviceWindow(&window);
        run.thread->start();
        // TaskCreateDevice is the thread's call for the device class after identification. Storing
        // OrvoDeviceCreated answers it; without that store the thread stays in WaitWindow, as
        // IdentifiesAPaddedModelName shows.
        ASSERT_TRUE(WaitFor([&run] { return run.flags.TaskCreateDevice.load(); }, 8000))
            << run.Messages().join(QLatin1Char('|')).toStdString();
        run.flags.OrvoDeviceCreated.store(true);
    }
};

TEST_F(ThreadAgainstSimulator, IdentifiesAPaddedModelName)
{
    // The model name begins with spaces, and the thread must report it without them.
    auto sim = StartSimulator({ QStringLiteral("--model"), QStringLiteral("  HeronK"),
        QStringLiteral("--serial"), QStringLiteral("SN12345678") });
    ThreadRun run(ComParameters(sim->Path()));
    int beeps = 0;
    run.thread->SetBeep([&beeps] { ++beeps; });
    run.thread->start();

    ASSERT_TRUE(WaitFor([&run] { return run.flags.TaskCreateDevice.load(); }, 8000));
    EXPECT_EQ(run.flags.OrvoDeviceClassName.Get(), QStringLiteral("HeronK"));
    EXPECT_TRUE(run.flags.ThdLedOn.load());
    EXPECT_EQ(run.thread->State(), TThreadState::WaitWindow);
    EXPECT_GE(beeps, 1);
    // The raw identity reply is kept and decodes to the serial number the simulator was given.
    const TOrvoIdentity id = DecodeIdentityReply(run.thread->IdentityReply());
    EXPECT_EQ(id.SerialNumber, QStringLiteral("SN12345678"));
    EXPECT_EQ(Joined(run.Messages()),
        Joined({ QStringLiteral("Communication Initiated"), QStringLiteral("Please wait..."),
            QStringLiteral("Device Found"), QStringLiteral("Communication Established"),
            QStringLiteral("Communication Initiated"),
            QStringLiteral("Creating Device Class...") }));

    // After Finish the thread ends, disables itself, frees and closes the port, and sends the end
    // line as its last message.
    run.thread->Finish();
    ASSERT_TRUE(run.WaitEnded());
    EXPECT_FALSE(run.thread->Enabled());
    EXPECT_EQ(run.Messages().last(), QStringLiteral("ThdCommunication Ended."));
    EXPECT_TRUE(run.Messages().contains(QStringLiteral("ThdCommunication Freeing OrvoComPort. ")));
    EXPECT_TRUE(run.Activity().contains(QStringLiteral("Comport succesfully closed.")));
}

struct FailureCase
{
    // Value for the simulator's --fault option, and the failure the thread must report for it.
    const char* fault;
    TThreadCommunication::TFailure failure;
};

class ThreadIdentificationFailures : public ThreadAgainstSimulator,
                                     public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ThreadIdentificationFailures, FiveFailuresStopTheThreadWithTheMessage)
{
    // With each fault, identification is answered wrongly or not at all. After five failed
    // requests the thread stops, tells the user once, and never raises TaskCreateDevice.
    auto sim = StartSimulator({ QStringLiteral("--fault"), QString::fromLatin1(GetParam().fault) });
    ThreadRun run(ComParameters(sim->Path()));
    run.thread->start();

    ASSERT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.Messages().count(FailedToConnect), 1);
    EXPECT_EQ(run.Messages().last(), QStringLiteral("ThdCommunication Ended."));
    EXPECT_EQ(run.thread->Failure(), GetParam().failure);
    EXPECT_EQ(run.thread->State(), TThreadState::Stopped);
    EXPECT_TRUE(run.thread->CommunicationIsStopped());
    EXPECT_FALSE(run.flags.TaskCreateDevice.load());
    EXPECT_FALSE(run.Messages().contains(QStringLiteral("Device Found")));
    // Every one of the five requests was answered wrongly or not at all.
    EXPECT_EQ(run.ActivityStartingWith(QStringLiteral("Data To Send = ")), 5);
}

// A wrong page and a bad CRC both count as an invalid reply; silence counts as no answer.
INSTANTIATE_TEST_SUITE_P(Faults, ThreadIdentificationFailures,
    ::testing::Values(FailureCase { "wrongpage", TThreadCommunication::TFailure::InvalidReply },
        FailureCase { "badcrc", TThreadCommunication::TFailure::InvalidReply },
        FailureCase { "noreply", TThreadCommunication::TFailure::NoAnswer }));

TEST_F(ThreadAgainstSimulator, StoppingInTheCommandCycle)
{
    auto sim = StartSimulator({});
    ThreadRun run(ComParameters(sim->Path()));
    FakeDeviceWindow window(QByteArray("\x1E\x01", 2));
    ConnectWindow(run, window);
    // Two frames reaching the window show the command cycle is running before the stop.
    ASSERT_TRUE(WaitFor([&window] { return window.Frames().size() >= 2; }, 5000));
    EXPECT_EQ(run.thread->State(), TThreadState::Cycle);

    // StopCommunication must end the thread within 3 s, log a single stop line and record no
    // failure.
    run.thread->StopCommunication();

    ASSERT_TRUE(run.WaitEnded(3000));
    const QStringList messages = run.Messages();
    EXPECT_EQ(messages.count(QStringLiteral("Communication Thread Stopped.")), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("ThdCommunication Ended."));
    EXPECT_TRUE(run.Activity().contains(QStringLiteral("Terminate signal received.")));
    EXPECT_TRUE(run.Activity().contains(QStringLiteral("Comport succesfully closed.")));
    EXPECT_EQ(run.thread->Failure(), TThreadCommunication::TFailure::None);
}

TEST_F(ThreadAgainstSimulator, RefusedFrameGivesExactlyThreeRetries)
{
    auto sim = StartSimulator({});
    ThreadRun run(ComParameters(sim->Path()));
    FakeDeviceWindow window(QByteArray("\x1E\x00", 2));
    // The window refuses the first frame it is given, and the thread must retry exactly three
    // times.
    window.RefuseFirst(1);
    ConnectWindow(run, window);
    ASSERT_TRUE(WaitFor([&window] { return window.Frames().size() >= 3; }, 8000));
    run.thread->Finish();
    ASSERT_TRUE(run.WaitEnded());

    QStringList retries;
    QList<qint64> times;
    // The thread has ended, so every Messages and MessageTimes call returns the same lists and
    // index i matches in both.
    for (qsizetype i = 0; i < run.Messages().size(); ++i) {
        if (run.Messages().at(i).startsWith(QStringLiteral("Retries = "))) {
            retries << run.Messages().at(i);
            times << run.MessageTimes().at(i);
        }
    }
    ASSERT_EQ(Joined(retries),
        Joined({ QStringLiteral("Retries = 1"), QStringLiteral("Retries = 2"),
            QStringLiteral("Retries = 3") }));
    // Consecutive retries must be at least 80 ms apart.
    EXPECT_GE(times[1] - times[0], 80);
    EXPECT_GE(times[2] - times[1], 80);
}

TEST_F(ThreadAgainstSimulator, RequestWithoutReplyDoesNotRedeliverThePreviousReply)
{
    // Requests 1 and 2 identify; the window's four tasks are requests 3 to 6, and 4 goes
    // unanswered.
    auto sim = StartSimulator({ QStringLiteral("--fault"), QStringLiteral("noreply@4") });
    ThreadRun run(ComParameters(sim->Path()));
    FakeDeviceWindow window(QByteArray("\x1E\x00", 2), 4);
    ConnectWindow(run, window);
    // Six send lines are the two identification requests plus the four tasks.
    ASSERT_TRUE(WaitFor([&window] { return window.TasksGiven() == 4; }, 8000));
    // The last exchange finishes; then the thread idles with nothing to send.
    ASSERT_TRUE(WaitFor(
        [&run] { return run.ActivityStartingWith(QStringLiteral("Data To Send = ")) == 6; }, 5000));
    // Leaves 400 ms for a wrongly repeated reply to reach the window before the counts are
    // checked.
    QThread::msleep(400);
    run.thread->Finish();
    ASSERT_TRUE(run.WaitEnded());

    // Four tasks with request 4 unanswered leave three frames at the window, and five
    // received-bytes lines out of six requests. Handing the earlier reply on again for request 4
    // would make a fourth frame.
    EXPECT_EQ(window.Frames().size(), 3);
    EXPECT_EQ(run.ActivityStartingWith(QStringLiteral("Bytes Recibidos = ")), 5);
}

// Before each task: whether a valid reply lit the lamp since the last task (the flag is cleared
// again, as the main window's blink clears it) and whether the device counts as not answering.
// One mark per exchange: 'a' the lamp moved, '-' it did not, 'X' it did not and the device is not
// answering, '?' it moved while the device is not answering.
class FlagWatchingWindow : public FakeDeviceWindow
{
public:
    explicit FlagWatchingWindow(TAPPFlags& flags)
        : FakeDeviceWindow(QByteArray("\x1E\x00", 2))
        , fFlags(flags)
    {
    }

    // exchange reads and clears the lamp in one step, so a lamp lit between a separate read and
    // clear is not lost. For example, lamp false with the device silent gives 'X'.
    QByteArray GetNextTask() override
    {
        const bool lamp = fFlags.ThdLedOn.exchange(false);
        const bool silent = fFlags.DeviceNotAnswering.load();
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fMarks += silent ? (lamp ? '?' : 'X') : (lamp ? 'a' : '-');
        }
        return FakeDeviceWindow::GetNextTask();
    }

    std::string Marks() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fMarks;
    }

private:
    // Shared with the thread under test, so it is read only through its atomics.
    TAPPFlags& fFlags;
    mutable std::mutex fMutex;
    std::string fMarks;
};

const QString NotAnswering
    = QStringLiteral("Device not answering: no valid reply to the last 5 requests.");

TEST_F(ThreadAgainstSimulator, SilentDeviceIsReportedOnceAndClearsOnItsNextReply)
{
    // Ties the mark string below to the threshold.
    static_assert(TOrvoAnswerWatch::NotAnsweringAfter == 5, "the marks below count five requests");
    // Requests 1 and 2 identify; of the window's tasks, the 3rd to the 10th go unanswered.
    auto sim = StartSimulator({ QStringLiteral("--fault"), QStringLiteral("noreply@5-12") });
    ThreadRun run(ComParameters(sim->Path()));
    std::mutex changesMutex;
    QStringList changes;
    // The handler runs off the test's thread, so changes has its own mutex.
    run.thread->SetAnswerChangeHandler([&](TOrvoAnswerChange change, const QString&) {
        std::lock_guard<std::mutex> lock(changesMutex);
        changes << (change == TOrvoAnswerChange::StoppedAnswering ? QStringLiteral("stopped")
                                                                  : QStringLiteral("again"));
    });
    FlagWatchingWindow window(run.flags);
    ConnectWindow(run, window);
    // Thirteen marks means thirteen tasks were asked for, enough to see the silent state both
    // start and end.
    ASSERT_TRUE(WaitFor([&window] { return window.Marks().size() >= 13; }, 15000))
        << window.Marks();
    run.thread->Finish();
    ASSERT_TRUE(run.WaitEnded());

    // The lamp stands still from the first unanswered request; the state starts with the fifth
    // and ends with the first reply after it.
    EXPECT_EQ(window.Marks().substr(0, 13), "aaa----XXXXaa");
    // Requests 5 through 12 are the eight without a reply.
    const QString again
        = QStringLiteral("Device answering again after 8 requests without a valid reply.");
    {
        std::lock_guard<std::mutex> lock(changesMutex);
        EXPECT_EQ(Joined(changes), "stopped|again");
    }
    // The user messages and the activity log each get both lines once, the stop before the
    // recovery.
    for (const QStringList& lines : { run.Messages(), run.Activity() }) {
        EXPECT_EQ(lines.count(NotAnswering), 1) << Joined(lines);
        EXPECT_EQ(lines.count(again), 1) << Joined(lines);
        EXPECT_LT(lines.indexOf(NotAnswering), lines.indexOf(again));
    }
    // After the reply, both the flag and the unanswered count are back to zero.
    EXPECT_FALSE(run.flags.DeviceNotAnswering.load());
    EXPECT_EQ(run.thread->UnansweredExchanges(), 0);
}

TEST_F(ThreadAgainstSimulator, StoppingWhileTheDeviceIsSilentLeavesNoStateBehind)
{
    // "noreply@3-" leaves every request from 3 on unanswered, so no reply arrives before Finish.
    auto sim = StartSimulator({ QStringLiteral("--fault"), QStringLiteral("noreply@3-") });
    ThreadRun run(ComParameters(sim->Path()));
    FakeDeviceWindow window(QByteArray("\x1E\x00", 2));
    ConnectWindow(run, window);
    ASSERT_TRUE(WaitFor([&run] { return run.flags.DeviceNotAnswering.load(); }, 15000))
        << Joined(run.Messages());
    run.thread->Finish();
    ASSERT_TRUE(run.WaitEnded());

    // Finishing clears the silent flag, and no answering-again line appears since no reply came.
    EXPECT_FALSE(run.flags.DeviceNotAnswering.load()) << "the next connection starts clean";
    EXPECT_EQ(run.Messages().count(NotAnswering), 1);
    EXPECT_EQ(run.ActivityStartingWith(QStringLiteral("Device answering again")), 0);
}

TEST_F(ThreadAgainstSimulator, DeviceHangingUpEndsTheConnectionOnce)
{
    // Request 3, the first task, is answered and request 4 ends in a hang-up, hence the single
    // frame at the window; the thread ends by itself with PortLost and one lost message.
    auto sim = StartSimulator({ QStringLiteral("--fault"), QStringLiteral("hangup@4") });
    ThreadRun run(ComParameters(sim->Path()));
    FakeDeviceWindow window(QByteArray("\x1E\x00", 2));
    ConnectWindow(run, window);

    ASSERT_TRUE(run.WaitEnded());
    EXPECT_EQ(run.thread->Failure(), TThreadCommunication::TFailure::PortLost);
    int lost = 0;
    for (const QString& m : run.Messages())
        lost += m.startsWith(QStringLiteral("Connection lost: ")) ? 1 : 0;
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(run.Messages().last(), QStringLiteral("ThdCommunication Ended."));
    EXPECT_EQ(window.Frames().size(), 1);
}

TEST(ThreadWithoutDevice, KindsWithoutALinkReportAndStop)
{
    // Each kind other than COM ends with NoLink and exactly two messages.
    for (const char* parameters : { "USB;3", "UDPIP;192.0.2.1;5000;3", ";3" }) {
        ThreadRun run(QString::fromLatin1(parameters));
        run.thread->start();
        ASSERT_TRUE(run.WaitEnded(3000)) << parameters;
        EXPECT_EQ(Joined(run.Messages()),
            Joined({ FailedToConnect, QStringLiteral("ThdCommunication Ended.") }))
            << parameters;
        EXPECT_EQ(run.thread->Failure(), TThreadCommunication::TFailure::NoLink);
    }
}

TEST(ThreadWithoutDevice, PortThatCannotBeOpenedSaysWhy)
{
    // A time-out of 1 (10 ms) keeps the attempts short. Each of the five attempts logs the open
    // exception, yet the user sees the system text and the failure message only once.
    ThreadRun run(ComParameters(MissingPortPath(), 1));
    run.thread->start();
    ASSERT_TRUE(run.WaitEnded(3000));
    EXPECT_EQ(run.thread->Failure(), TThreadCommunication::TFailure::PortNotOpened);
    EXPECT_EQ(Joined(run.Messages()),
        Joined({ MissingPortText(), FailedToConnect,
            QStringLiteral("ThdCommunication Freeing OrvoComPort. "),
            QStringLiteral("ThdCommunication Ended.") }));
    EXPECT_EQ(run.Activity().count(
                  QStringLiteral(" Exception while opening ComPort : (") + MissingPortText() + ")"),
        5);
}

TEST(ThreadWithoutDevice, NonNumericTimeOutIsRefusedAtCreation)
{
    TAPPFlags flags;
    // A time-out that is not a number throws from the constructor, before any thread exists.
    EXPECT_THROW(
        TThreadCommunication(
            QStringLiteral("COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;x;3"), flags),
        std::invalid_argument);
}

TEST(ThreadWithoutDevice, MessagesReachAnOwnerOnItsOwnThread)
{
    // The owner lives on the test's thread; given as context, it makes every message be handled on
    // that thread.
    QObject owner;
    ThreadRun run(QStringLiteral("USB;3"), &owner);
    run.thread->start();
    ASSERT_TRUE(run.WaitEnded(3000));
    ASSERT_EQ(run.Messages().size(), 2);
    for (QThread* t : run.MessageThreads())
        EXPECT_EQ(t, owner.thread());
}

TEST(ThreadWithoutDevice, DestroyingTheThreadWhileItsMessageWaitsDoesNotHang)
{
    QObject owner;
    TAPPFlags flags;
    QElapsedTimer t;
    t.start();
    {
        // The owner never processes events, so the first message can never be delivered.
        TThreadCommunication thread(QStringLiteral("USB;3"), flags);
        // The 50 ms gives the thread time to post its first message. Leaving the block destroys
        // the thread while that message waits, and the whole block must finish within 3 s.
        thread.SetMessageHandler([](const QString&) {}, &owner);
        thread.start();
        QThread::msleep(50);
    }
    EXPECT_LT(t.elapsed(), 3000);
}

} // namespace
