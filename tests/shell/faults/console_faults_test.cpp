// The console against a simulated PloverX whose line misbehaves, as in the field: the adapter
// pulled mid-read, the device powered off, damaged, split or garbled replies, a peer that never
// stops sending. For each: what the user sees, whether the console returns to idle or keeps
// going, and that no thread of the connection is left behind.
//
// Bounds: the unpaced simulator, a reply time-out of 300 ms and 30 ms between rounds. A full
// read takes about 3 s and is given 20 s; a lost line must bring the console back to idle within
// 5 s of the loss; a click on Disconnect must do so within 5 s whatever the line is doing.

#include "StreamingRelay.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "link/ThdCommunication.h"
#include "link/comm/DevSimProcess.h"
#include "logging/ThdLogFile.h"
#include "platform/DataFolder.h"
#include "shell/frm_main.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

constexpr uint8_t Idle = 2;
constexpr uint8_t Connected = 6;
constexpr int ReadBoundMs = 20000;
constexpr int IdleBoundMs = 5000;
// Five unanswered requests cost 1.7 s; the margin is for a loaded machine.
constexpr int SilenceBoundMs = 15000;

const QString ConnectionLost = QStringLiteral("Connection lost: ");
const QString FailedToConnect
    = QStringLiteral("Failed to connect to the device.  Reconnect and try again.");
const QString NotAnswering
    = QStringLiteral("Device not answering: no valid reply to the last 5 requests.");
const QString AnsweringAgain = QStringLiteral("Device answering again after ");

QStringList ThreadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(id + QStringLiteral("/comm")));
        if (f.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(f.readAll()).trimmed();
    }
    return names;
}

// Threads of this process, without Qt's shared pool: drawing the device window starts pooled
// workers that Qt keeps for a while and ends on its own; they belong to no connection.
int ThreadCount()
{
    int n = 0;
    for (const QString& name : ThreadNames())
        n += name == QLatin1String("Thread (pooled)") ? 0 : 1;
    return n;
}

// badcrc on every fifth request, as far as any test goes.
QStringList EveryFifthBadCrc()
{
    QStringList faults;
    for (int n = 5; n <= 400; n += 5)
        faults << QStringLiteral("--fault") << QStringLiteral("badcrc@%1").arg(n);
    return faults;
}

QStringList Faults(std::initializer_list<const char*> specs)
{
    QStringList faults;
    for (const char* s : specs)
        faults << QStringLiteral("--fault") << QString::fromLatin1(s);
    return faults;
}

class ConsoleFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
        ASSERT_TRUE(dataDir.isValid());
        SetDataFolderOverride(dataDir.path());
        QFile f(dataDir.filePath(QStringLiteral("install.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[General]\r\nSearchForUpdates=0\r\nLogEnabled=1\r\n");
    }
    void TearDown() override
    {
        SetDataFolderOverride(QString());
    }

    // Starts the simulated PloverX with `faults`; a relay between it and the console when asked.
    void StartDevice(const QStringList& faults, bool relayed = false)
    {
        sim.emplace(QStringList { QStringLiteral("--model"), QStringLiteral("PloverX"),
                        QStringLiteral("--baud"), QStringLiteral("0") }
            + faults);
        ASSERT_FALSE(sim->Path().isEmpty()) << sim->Diagnostics().toStdString();
        path = sim->Path();
        if (relayed) {
            relay.emplace(sim->Path());
            ASSERT_FALSE(relay->Path().isEmpty());
            path = relay->Path();
        }
    }

    // Opens the main window and clicks Connect; with `logged`, once its log writer has taken
    // its settings, so the link's lines reach the day's file.
    void OpenAndConnect(bool logged = false)
    {
        window.emplace();
        window->show();
        window->SetConnectionPrompt([this](const QString&, QString& chosen) {
            chosen = QStringLiteral("COM;") + path
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;30;3");
            return true;
        });
        ASSERT_TRUE(WaitFor([this] { return window->SupervisorState() == Idle; }, IdleBoundMs));
        // The log writer takes its enabled setting 1.5 s after start.
        if (logged)
            QTest::qWait(1700);
        threadsWhenIdle = ThreadCount();
        QTest::mouseClick(window->ConnectButton(), Qt::LeftButton);
    }

    TfrmPloverX* PloverXWindow() const
    {
        return dynamic_cast<TfrmPloverX*>(window->DeviceWindow());
    }

    // The PloverX window is open and has read the whole device.
    bool ReadComplete() const
    {
        const TfrmPloverX* w = PloverXWindow();
        return w && window->SupervisorState() == Connected && w->GetDeviceInformationReadComplete();
    }

    // Back at idle with the Connect button, and nothing of the connection left running.
    void ExpectIdleWithoutThreads()
    {
        EXPECT_EQ(window->SupervisorState(), Idle);
        EXPECT_EQ(window->CommunicationThread(), nullptr);
        EXPECT_EQ(window->DeviceWindow(), nullptr);
        EXPECT_EQ(window->ConnectButton()->text(), QStringLiteral("&Connect"));
        EXPECT_TRUE(window->ConnectButton()->isEnabled());
        EXPECT_TRUE(window->ActivityText().contains(
            QStringLiteral("ThdVisual. Waiting Threads.  Going to IDLE State")));
        EXPECT_TRUE(WaitFor([this] { return ThreadCount() <= threadsWhenIdle; }, 2000))
            << ThreadCount() << " threads, " << threadsWhenIdle
            << " before connecting: " << ThreadNames().join(QLatin1Char(',')).toStdString();
    }

    void DisconnectAndExpectIdle()
    {
        QTest::mouseClick(window->ConnectButton(), Qt::LeftButton);
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(WaitFor([this] { return window->SupervisorState() == Idle; }, IdleBoundMs))
            << Activity();
        EXPECT_LT(t.elapsed(), IdleBoundMs);
        ExpectIdleWithoutThreads();
        EXPECT_TRUE(
            window->ActivityText().contains(QStringLiteral("Disconnecting...Please Wait.")));
        EXPECT_TRUE(window->ActivityText().contains(QStringLiteral("ThdCommunication Ended.")));
    }

    std::string Activity() const
    {
        return window->ActivityText().toStdString();
    }

    QString TodaysLog() const
    {
        QFile f(QDir(dataDir.path()).filePath(TThreadLogFile::DailyFileName(QDate::currentDate())));
        return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLocal8Bit(f.readAll())
                                                             : QString();
    }

    bool StatusBarSaysNotAnswering() const
    {
        return window->StatusPanelText(1).startsWith(QStringLiteral(" Device not answering"));
    }

    // Nothing the user is told about a broken connection.
    void ExpectNoLossReported() const
    {
        EXPECT_FALSE(window->ActivityText().contains(ConnectionLost)) << Activity();
        EXPECT_FALSE(window->ActivityText().contains(FailedToConnect)) << Activity();
    }

    QTemporaryDir dataDir;
    std::optional<DevSimProcess> sim;
    std::optional<StreamingRelay> relay;
    QString path;
    std::optional<Tfrmmain> window;
    int threadsWhenIdle = -1;
};

TEST_F(ConsoleFaults, AdapterPulledMidReadIsReportedOnceAndTheConsoleReturnsToIdle)
{
    // Requests 1 and 2 identify; the line drops at the fourth request of the read.
    StartDevice(Faults({ "hangup@6" }));
    OpenAndConnect();
    bool sawPloverX = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            sawPloverX = sawPloverX || PloverXWindow() != nullptr;
            return window->ActivityText().contains(ConnectionLost);
        },
        ReadBoundMs))
        << Activity();
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    ASSERT_TRUE(WaitFor([this] { return window->SupervisorState() == Idle; }, IdleBoundMs))
        << Activity();
    EXPECT_LT(sinceLoss.elapsed(), IdleBoundMs);
    EXPECT_TRUE(sawPloverX) << "the PloverX window was open when the line dropped";
    EXPECT_EQ(window->ActivityText().count(ConnectionLost), 1) << Activity();
    EXPECT_FALSE(window->ActivityText().contains(FailedToConnect));
    EXPECT_TRUE(window->ActivityText().contains(QStringLiteral("ThdCommunication Ended.")));
    ExpectIdleWithoutThreads();
    if (qEnvironmentVariableIsSet("ORVO_SHOW_ACTIVITY"))
        std::printf("%s\n", qPrintable(window->ActivityText()));
}

// Faults that cost replies while the device is read: the console asks again and the reading
// completes, without telling the user of a broken connection.
struct RecoverableFault
{
    const char* name;
    QStringList faults;
};

class ConsoleRecovers : public ConsoleFaults, public ::testing::WithParamInterface<RecoverableFault>
{
};

TEST_P(ConsoleRecovers, ReadingCompletesAndTheConsoleKeepsGoing)
{
    StartDevice(GetParam().faults);
    OpenAndConnect();
    ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, ReadBoundMs)) << Activity();
    // Polling goes on: the window stays open and the thread in its command cycle.
    QTest::qWait(1000);
    EXPECT_TRUE(ReadComplete());
    EXPECT_EQ(window->CommunicationThread()->State(), TThreadState::Cycle);
    ExpectNoLossReported();
    DisconnectAndExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Line, ConsoleRecovers,
    ::testing::Values(RecoverableFault { "PoweredOffMidReadAndBackOn", Faults({ "noreply@5-12" }) },
        RecoverableFault { "EveryFifthReplyHasABadCrc", EveryFifthBadCrc() },
        RecoverableFault { "TwoBurstsWithinTheSilence", Faults({ "split=50@3-" }) },
        RecoverableFault { "TwoBurstsBeyondTheSilence", Faults({ "split=150@3-10" }) },
        RecoverableFault { "LeadingGarbage", Faults({ "garbage=5@3-10" }) }),
    [](const ::testing::TestParamInfo<RecoverableFault>& info) {
        return std::string(info.param.name);
    });

TEST_F(ConsoleFaults, DevicePoweredOffForGoodKeepsTheWindowAndDisconnectStillWorks)
{
    // Answers the whole read, then nothing from request 40 on.
    StartDevice(Faults({ "noreply@40-" }));
    OpenAndConnect();
    ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, ReadBoundMs)) << Activity();
    ASSERT_TRUE(WaitFor([this] { return StatusBarSaysNotAnswering(); }, SilenceBoundMs))
        << Activity();
    EXPECT_EQ(window->SupervisorState(), Connected);
    EXPECT_NE(PloverXWindow(), nullptr);
    ExpectNoLossReported();
    // A click on Disconnect ends the wait for a reply at once.
    DisconnectAndExpectIdle();
}

TEST_F(ConsoleFaults, DeviceStoppedMidSessionIsMarkedNotAnsweringUntilItAnswersAgain)
{
    StartDevice({});
    OpenAndConnect();
    ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, ReadBoundMs)) << Activity();
    TfrmPloverX* device = PloverXWindow();
    auto* banner = device->findChild<QLabel*>(QStringLiteral("lblDeviceNotAnswering"));
    auto* statusTab = device->findChild<QWidget*>(QStringLiteral("tabStatus"));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(statusTab, nullptr);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(StatusBarSaysNotAnswering());

    ASSERT_TRUE(sim->Stop());
    ASSERT_TRUE(WaitFor([this] { return StatusBarSaysNotAnswering(); }, SilenceBoundMs))
        << Activity();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(statusTab->isEnabled()) << "the last values read are greyed out";
    // The time of the last exchange stands still while requests go unanswered, though the clock
    // has moved past it.
    const QString lastAnswer = window->StatusPanelText(0);
    TThreadCommunication* thread = window->CommunicationThread();
    const int unanswered = thread->UnansweredExchanges();
    ASSERT_TRUE(WaitFor(
        [&] {
            return thread->UnansweredExchanges() >= unanswered + 2
                && QLocale().toString(QTime::currentTime(), QLocale::LongFormat) != lastAnswer;
        },
        SilenceBoundMs));
    EXPECT_EQ(window->StatusPanelText(0), lastAnswer);

    ASSERT_TRUE(sim->Continue());
    ASSERT_TRUE(WaitFor([this] { return !StatusBarSaysNotAnswering(); }, SilenceBoundMs))
        << Activity();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(statusTab->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return window->StatusPanelText(0) != lastAnswer; }, SilenceBoundMs))
        << "a valid reply moves the time of the last exchange again";
    EXPECT_EQ(window->ActivityText().count(NotAnswering), 1) << Activity();
    EXPECT_EQ(window->ActivityText().count(AnsweringAgain), 1) << Activity();
    EXPECT_EQ(window->SupervisorState(), Connected);
    ExpectNoLossReported();
    DisconnectAndExpectIdle();
}

TEST_F(ConsoleFaults, PeerThatNeverStopsSendingIsCutAndTheConsoleRecovers)
{
    StartDevice({}, true);
    OpenAndConnect(true);
    ASSERT_TRUE(WaitFor([this] { return PloverXWindow() != nullptr; }, ReadBoundMs)) << Activity();
    relay->SetStreaming(true);
    ASSERT_TRUE(WaitFor([this] { return relay->BytesStreamed() > 3 * 4096; }, 5000));
    QTest::qWait(1500);
    EXPECT_EQ(window->SupervisorState(), Connected) << "the console keeps going";
    relay->SetStreaming(false);

    // Replies pass again and the reading completes.
    ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, ReadBoundMs)) << Activity();
    EXPECT_GT(relay->BytesPassedSinceStreaming(), 0);
    ExpectNoLossReported();
    // Each endless reply was cut at the link's bound and said so in the activity log.
    EXPECT_TRUE(WaitFor(
        [this] {
            return TodaysLog().contains(
                QStringLiteral(" Reading stopped: the reply went on past 4096 bytes or 3000 ms."));
        },
        3000))
        << TodaysLog().right(2000).toStdString();
    DisconnectAndExpectIdle();
}

TEST_F(ConsoleFaults, DisconnectWhileThePeerFloodsTheLineReturnsToIdle)
{
    StartDevice({}, true);
    OpenAndConnect();
    ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, ReadBoundMs)) << Activity();
    relay->SetStreaming(true);
    ASSERT_TRUE(WaitFor([this] { return relay->BytesStreamed() > 4096; }, 5000));
    DisconnectAndExpectIdle();
}

} // namespace
