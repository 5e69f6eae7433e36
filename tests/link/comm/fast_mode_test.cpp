// Fast mode: a reply ends when it is one whole frame, and answered rounds follow each other
// without the pause. The plain mode must stay exactly as it was; both must read the same device
// into the same records.

#include "DevSimProcess.h"
#include "FakeDeviceWindow.h"
#include "LinkTestHelpers.h"
#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"
#include "link/ThdCommunication.h"
#include "support/ScriptedSerialPort.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

const QString NoFlow = QStringLiteral("ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE");

QByteArray Reply()
{
    QByteArray data = Bytes({ 0x1E, 0x00, 10 });
    data += "SN00000042";
    data += QByteArray(20, 'x');
    return DeviceFrame(data);
}

// What the far end sends after the request, in bursts; what the codec should then hold in each
// mode. A burst that comes as soon as the link has taken the bytes before it is within the
// silence, so only fast mode leaves it out; one a minute later is beyond it.
struct ReplyCase
{
    const char* name;
    std::vector<ScriptedBurst> bursts;
    QByteArray plainReply;
    QByteArray fastReply;
};

std::vector<ReplyCase> ReplyCases()
{
    constexpr int Next = ScriptedBurst::WhenDrained;
    constexpr int Late = 60000;
    const QByteArray frame = Reply();
    QByteArray badCrc = frame;
    badCrc[badCrc.size() - 2] = char(badCrc.at(badCrc.size() - 2) ^ 0x5A);
    const QByteArray junk("\x00\x13\x37", 3);
    const QByteArray tail("zz");
    return {
        { "whole frame alone", { { 0, frame } }, frame, frame },
        { "whole frame then more within the silence", { { 0, frame }, { Next, tail } },
            frame + tail, frame },
        { "frame in two halves within the silence",
            { { 0, frame.left(9) }, { Next, frame.mid(9) } }, frame, frame },
        { "leading junk", { { 0, junk + frame }, { Next, tail } }, junk + frame + tail,
            junk + frame + tail },
        { "damaged frame", { { 0, badCrc }, { Next, tail } }, badCrc + tail, badCrc + tail },
        { "halves beyond the silence", { { 0, frame.left(9) }, { Late, frame.mid(9) } },
            frame.left(9), frame.left(9) },
    };
}

// The link on a scripted port: the outcome rests on the order of the bytes, not on the
// machine's speed.
std::unique_ptr<ScriptedLink> OpenLink(bool fast)
{
    auto s = std::make_unique<ScriptedLink>(FlowControl_None, 10, fast);
    EXPECT_TRUE(s->link->Initialize());
    s->link->Protocol().SetFrameIntoOrvoFormat(Bytes({ 0x1E, 0x00 }), true);
    return s;
}

TEST(FastModeLink, ReplyEndsEarlyOnlyInFastModeAndOnlyAtAWholeValidFrame)
{
    for (const ReplyCase& c : ReplyCases()) {
        for (const bool fast : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (fast ? " (fast)" : " (plain)"));
            auto s = OpenLink(fast);
            TClassOrvoCommSerialPortDirect_v2& link = *s->link;
            EXPECT_EQ(link.FastMode(), fast);
            s->port->QueueReply(c.bursts);

            link.SendMessg();

            EXPECT_TRUE(link.ReplyReceived());
            const QByteArray expected = fast ? c.fastReply : c.plainReply;
            EXPECT_EQ(link.Protocol().InputOrvoFrame().toHex(), expected.toHex());
            EXPECT_EQ(link.Protocol().InputErrorCode() == fecOK, expected == Reply());
            // The same words in the log either way: fast mode has no lines of its own.
            const QStringList log = DrainLog(link);
            EXPECT_EQ(LinesStartingWith(log, QStringLiteral("Bytes Recibidos = ")),
                QStringList(
                    QStringLiteral("Bytes Recibidos = ") + QString::number(expected.size())));
        }
    }
}

TEST(FastModeLink, BytesLeftAfterAWholeFrameDoNotSpoilTheNextReply)
{
    const QByteArray second = DeviceFrame(Bytes({ 0x15, 0x00, 0 }));
    auto s = OpenLink(true);
    TClassOrvoCommSerialPortDirect_v2& link = *s->link;
    s->port->QueueReply({ { 0, Reply() + QByteArray("stray") } });
    s->port->QueueReply({ { 0, second } });

    link.SendMessg();
    EXPECT_EQ(link.Protocol().InputOrvoFrame(), Reply());
    link.Protocol().SetFrameIntoOrvoFormat(Bytes({ 0x15, 0x00 }), true);
    link.SendMessg();
    EXPECT_EQ(link.Protocol().InputOrvoFrame(), second);
    EXPECT_EQ(link.Protocol().InputErrorCode(), fecOK);
}

class FastModeAgainstSimulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVO_REQUIRE_SIMULATOR();
    }

    // Field 5 is both the reply time-out (10 ms units) and the pause between rounds (ms).
    static QString Parameters(const QString& port, int field5, bool fast)
    {
        return QStringLiteral("COM;") + port + QStringLiteral(";38400;") + NoFlow
            + QStringLiteral(";") + QString::number(field5) + QStringLiteral(";3")
            + (fast ? QStringLiteral(";FAST") : QString());
    }

    // Identifies the device and hands the thread `window`; false when the device was not found.
    static bool Connect(
        TThreadCommunication& thread, TAPPFlags& flags, IOrvoDeviceInterface& window)
    {
        thread.start();
        if (!WaitFor([&] { return flags.TaskCreateDevice.load(); }, 8000))
            return false;
        thread.SetDeviceWindow(&window);
        flags.OrvoDeviceCreated.store(true);
        return true;
    }

    static void End(TThreadCommunication& thread)
    {
        thread.Finish();
        EXPECT_TRUE(thread.wait(5000));
        thread.SetDeviceWindow(nullptr);
    }
};

// What a reading leaves in the device object, as a model shows it: every field by name, the
// configuration file, and the parameter table.
struct Reading
{
    QJsonObject fields;
    QString file;
    QString parameters;
};

TEST_F(FastModeAgainstSimulator, BothModesReadEveryModelIntoTheSameRecordsAndFile)
{
    for (const TOrvoModel& model : OrvoModels()) {
        if (!model.CreateSimulator)
            continue;
        SCOPED_TRACE(model.Name.toStdString());
        Reading reads[2];
        for (const bool fast : { false, true }) {
            SCOPED_TRACE(fast ? "fast" : "plain");
            DevSimProcess sim({ QStringLiteral("--model"), model.Name, QStringLiteral("--serial"),
                QStringLiteral("SIM0000077"), QStringLiteral("--baud"), QStringLiteral("0") });
            ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
            TAPPFlags flags;
            TThreadCommunication thread(Parameters(sim.Path(), 10, fast), flags);
            EXPECT_EQ(thread.FastMode(), fast);
            TOrvoHeadlessDevice device(model.CreateDevice());
            ASSERT_TRUE(Connect(thread, flags, device));
            ASSERT_TRUE(WaitFor([&] { return device.ReadComplete(); }, 20000));
            End(thread);
            TClassOrvoDeviceInfo& d = device.Device();
            reads[fast]
                = { OrvoModelJson(d), OrvoModelConfigurationFileText(d), d.GetParametersString() };
        }
        ASSERT_FALSE(reads[0].parameters.isEmpty());
        EXPECT_EQ(reads[1].fields, reads[0].fields);
        EXPECT_EQ(reads[1].file, reads[0].file);
        EXPECT_EQ(reads[1].parameters, reads[0].parameters);
    }
}

// Counts the thread's waits between rounds, and notes how many had passed when each task was
// handed out: both on the thread itself, so the count needs no clock.
class CountingThread : public TThreadCommunication
{
public:
    using TThreadCommunication::TThreadCommunication;
    int Pauses() const { return fPauses.load(); }

protected:
    void Pause(int ms) override
    {
        ++fPauses;
        TThreadCommunication::Pause(ms);
    }

private:
    std::atomic<int> fPauses { 0 };
};

class PauseNotingWindow : public FakeDeviceWindow
{
public:
    PauseNotingWindow(const CountingThread& thread, int tasks)
        : FakeDeviceWindow(QByteArray("\x1E\x00", 2), tasks)
        , fThread(thread)
    {
    }
    QByteArray GetNextTask() override
    {
        QByteArray task = FakeDeviceWindow::GetNextTask();
        if (!task.isEmpty()) {
            std::lock_guard<std::mutex> lock(fMutex);
            fPausesAtTask.push_back(fThread.Pauses());
        }
        return task;
    }
    std::vector<int> PausesAtTask() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fPausesAtTask;
    }

private:
    const CountingThread& fThread;
    mutable std::mutex fMutex;
    std::vector<int> fPausesAtTask;
};

// Plain mode pauses between any two rounds. Fast mode sends answered rounds back to back while
// the window's reading is incomplete (the fake window's never completes), and pauses only once
// nothing is left to send.
TEST_F(FastModeAgainstSimulator, AnsweredRoundsFollowWithoutThePauseOnlyInFastMode)
{
    constexpr int Tasks = 5;
    for (const bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "fast" : "plain");
        DevSimProcess sim({ QStringLiteral("--baud"), QStringLiteral("0") });
        ASSERT_FALSE(sim.Path().isEmpty());
        TAPPFlags flags;
        CountingThread thread(Parameters(sim.Path(), 200, fast), flags);
        PauseNotingWindow window(thread, Tasks);
        ASSERT_TRUE(Connect(thread, flags, window));
        ASSERT_TRUE(WaitFor([&] { return window.Frames().size() == Tasks; }, 15000));
        End(thread);
        const std::vector<int> at = window.PausesAtTask();
        ASSERT_EQ(at.size(), size_t(Tasks));
        EXPECT_EQ(at.back() - at.front(), fast ? 0 : Tasks - 1);
    }
}

} // namespace
