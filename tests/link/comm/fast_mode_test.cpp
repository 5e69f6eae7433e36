// Fast mode: a reply ends when it is one whole frame, and answered rounds follow each other
// without the pause. The plain mode must stay exactly as it was; both must read the same device
// into the same records.

#include "DevSimProcess.h"
#include "FakeDeviceWindow.h"
#include "LinkTestHelpers.h"
#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/framework/OrvoModelRegistry.h"
#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"
#include "link/ThdCommunication.h"
#include "support/PtyPeer.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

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
// mode. A burst 50 ms after a whole frame is within the silence, so only fast mode leaves it out.
struct ReplyCase
{
    const char* name;
    std::vector<PtyBurst> bursts;
    QByteArray plainReply;
    QByteArray fastReply;
};

std::vector<ReplyCase> ReplyCases()
{
    const QByteArray frame = Reply();
    QByteArray badCrc = frame;
    badCrc[badCrc.size() - 2] = char(badCrc.at(badCrc.size() - 2) ^ 0x5A);
    const QByteArray junk("\x00\x13\x37", 3);
    const QByteArray tail("zz");
    return {
        { "whole frame alone", { { 2, frame } }, frame, frame },
        { "whole frame then more within the silence", { { 2, frame }, { 50, tail } }, frame + tail,
            frame },
        { "frame in two halves within the silence", { { 2, frame.left(9) }, { 50, frame.mid(9) } },
            frame, frame },
        { "leading junk", { { 2, junk + frame }, { 50, tail } }, junk + frame + tail,
            junk + frame + tail },
        { "damaged frame", { { 2, badCrc }, { 50, tail } }, badCrc + tail, badCrc + tail },
        { "halves beyond the silence", { { 2, frame.left(9) }, { 150, frame.mid(9) } },
            frame.left(9), frame.left(9) },
    };
}

class FastModeLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "no pseudo-terminals here";
#endif
    }

    static std::unique_ptr<TClassOrvoCommSerialPortDirect_v2> OpenLink(
        const PtyPeer& peer, bool fast)
    {
        auto link = std::make_unique<TClassOrvoCommSerialPortDirect_v2>(true);
        link->SetConnectionParameters(peer.Path() + QStringLiteral(";38400;") + NoFlow
            + QStringLiteral(";50;3") + (fast ? QStringLiteral(";FAST") : QString()));
        link->SetLogEnabled(true);
        EXPECT_TRUE(link->Initialize());
        link->Protocol().SetFrameIntoOrvoFormat(Bytes({ 0x1E, 0x00 }), true);
        return link;
    }
};

TEST_F(FastModeLink, ReplyEndsEarlyOnlyInFastModeAndOnlyAtAWholeValidFrame)
{
    for (const ReplyCase& c : ReplyCases()) {
        for (const bool fast : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (fast ? " (fast)" : " (plain)"));
            PtyPeer peer;
            ASSERT_TRUE(peer.IsOpen());
            const std::vector<PtyBurst> bursts = c.bursts;
            peer.Serve([bursts](const QByteArray&) { return bursts; });
            auto link = OpenLink(peer, fast);
            EXPECT_EQ(link->FastMode(), fast);

            link->SendMessg();

            EXPECT_TRUE(link->ReplyReceived());
            const QByteArray expected = fast ? c.fastReply : c.plainReply;
            EXPECT_EQ(link->Protocol().InputOrvoFrame().toHex(), expected.toHex());
            EXPECT_EQ(link->Protocol().InputErrorCode() == fecOK, expected == Reply());
            // The same words in the log either way: fast mode has no lines of its own.
            const QStringList log = DrainLog(*link);
            EXPECT_EQ(LinesStartingWith(log, QStringLiteral("Bytes Recibidos = ")),
                QStringList(
                    QStringLiteral("Bytes Recibidos = ") + QString::number(expected.size())));
        }
    }
}

TEST_F(FastModeLink, BytesLeftAfterAWholeFrameDoNotSpoilTheNextReply)
{
    PtyPeer peer;
    ASSERT_TRUE(peer.IsOpen());
    const QByteArray second = DeviceFrame(Bytes({ 0x15, 0x00, 0 }));
    peer.Serve([&](const QByteArray& request) -> std::vector<PtyBurst> {
        if (uint8_t(request.at(3)) == 0x1E)
            return { { 2, Reply() }, { 30, QByteArray("stray") } };
        return { { 2, second } };
    });
    auto link = OpenLink(peer, true);
    link->SendMessg();
    EXPECT_EQ(link->Protocol().InputOrvoFrame(), Reply());
    QThread::msleep(100);
    link->Protocol().SetFrameIntoOrvoFormat(Bytes({ 0x15, 0x00 }), true);
    link->SendMessg();
    EXPECT_EQ(link->Protocol().InputOrvoFrame(), second);
    EXPECT_EQ(link->Protocol().InputErrorCode(), fecOK);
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

struct PloverXRead
{
    QString parameters;
    QByteArray page0, page1, page2;
    QString file;
};

TEST_F(FastModeAgainstSimulator, BothModesReadThePloverXIntoTheSameRecordsAndFile)
{
    PloverXRead reads[2];
    for (const bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "fast" : "plain");
        DevSimProcess sim(
            { QStringLiteral("--model"), QStringLiteral("PloverX"), QStringLiteral("--serial"),
                QStringLiteral("SIM0000077"), QStringLiteral("--baud"), QStringLiteral("0") });
        ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
        TAPPFlags flags;
        TThreadCommunication thread(Parameters(sim.Path(), 10, fast), flags);
        EXPECT_EQ(thread.FastMode(), fast);
        TOrvoHeadlessDevice device(CreateOrvoDevice(QStringLiteral("PloverX")));
        ASSERT_TRUE(Connect(thread, flags, device));
        ASSERT_TRUE(WaitFor([&] { return device.ReadComplete(); }, 20000));
        End(thread);

        auto& d = static_cast<TClassOrvoDeviceInfoPloverX&>(device.Device());
        const TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
        reads[fast]
            = { d.GetParametersString(), PloverX::ConfigPage0Body(c), PloverX::ConfigPage1Body(c),
                  PloverX::ConfigPage2Body(d.InfoChainUplink(), d.InfoChainDownlink()),
                  PloverX::ConfigurationFileText(d.CustomerModel(), d.SerialNumber(), c,
                      d.InfoChainUplink(), d.InfoChainDownlink()) };
    }
    ASSERT_FALSE(reads[0].parameters.isEmpty());
    ASSERT_FALSE(reads[0].file.isEmpty());
    EXPECT_EQ(reads[1].parameters, reads[0].parameters);
    EXPECT_EQ(reads[1].page0.toHex(), reads[0].page0.toHex());
    EXPECT_EQ(reads[1].page1.toHex(), reads[0].page1.toHex());
    EXPECT_EQ(reads[1].page2.toHex(), reads[0].page2.toHex());
    EXPECT_EQ(reads[1].file, reads[0].file);
}

// With a pause of 500 ms between rounds, five answered tasks cost the plain mode at least four
// pauses; fast mode sends them back to back while the window's reading is incomplete (the fake
// window's never completes) and pauses only once nothing is left to send.
TEST_F(FastModeAgainstSimulator, AnsweredRoundsFollowWithoutThePauseOnlyInFastMode)
{
    constexpr int PauseMs = 500;
    constexpr int Tasks = 5;
    qint64 took[2] = {};
    for (const bool fast : { false, true }) {
        SCOPED_TRACE(fast ? "fast" : "plain");
        DevSimProcess sim({ QStringLiteral("--baud"), QStringLiteral("0") });
        ASSERT_FALSE(sim.Path().isEmpty());
        TAPPFlags flags;
        TThreadCommunication thread(Parameters(sim.Path(), PauseMs, fast), flags);
        FakeDeviceWindow window(QByteArray("\x1E\x00", 2), Tasks);
        QElapsedTimer clock;
        ASSERT_TRUE(Connect(thread, flags, window));
        clock.start();
        ASSERT_TRUE(WaitFor([&] { return window.Frames().size() == Tasks; }, 15000));
        took[fast] = clock.elapsed();
        End(thread);
    }
    EXPECT_GE(took[0], (Tasks - 1) * PauseMs);
    EXPECT_LT(took[1], (Tasks - 1) * PauseMs) << "the pauses alone would take this long";
}

} // namespace
