// The link over a real pseudo-terminal, with a scripted peer on the far end.

#include "LinkTestHelpers.h"
#include "support/MissingPort.h"
#include "support/PtyPeer.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Payload of the request that OpenLink loads: command byte 0x1E with index 0, before the codec
// frames it. The scripted peers below tell requests apart by that command byte.
const QByteArray IdentityRequest = Bytes({ 0x1E, 0x00 });

// Framed device reply with a 53-byte payload: the two command bytes, a byte 10, a ten-character
// serial and 40 filler bytes. It is long enough that the burst tests can cut it after 20 bytes
// into two uneven halves.
QByteArray LongReply()
{
    QByteArray data = Bytes({ 0x1E, 0x00, 10 });
    data += "SN00000042";
    data += QByteArray(40, 'x');
    return DeviceFrame(data);
}

class LinkOverPty : public ::testing::Test
{
protected:
    // GTEST_SKIP returns from SetUp on Windows, where there are no pseudo-terminals, so a closed
    // peer there is not reported as a failure.
    void SetUp() override
    {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "no pseudo-terminals here";
#endif
        ASSERT_TRUE(peer.IsOpen());
    }

    // The connection string is path;baud;flow control;time-out;3, with the time-out in units of 10
    // ms, so the default 20 waits 200 ms for a reply. A failed Initialize prints the drained log
    // to show why. The identity request is loaded last so that the first SendMessg has a frame to
    // send.
    std::unique_ptr<TClassOrvoCommSerialPortDirect_v2> OpenLink(int timeOut10ms = 20)
    {
        auto link = std::make_unique<TClassOrvoCommSerialPortDirect_v2>(true);
        link->SetConnectionParameters(peer.Path()
            + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;")
            + QString::number(timeOut10ms) + QStringLiteral(";3"));
        link->SetLogName(QStringLiteral("commport"));
        link->SetLogEnabled(true);
        EXPECT_TRUE(link->Initialize()) << DrainLog(*link).join(QLatin1Char('\n')).toStdString();
        link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);
        return link;
    }

    // Far end of the pseudo-terminal: it records each request it reads and answers with the bursts
    // the test scripts.
    PtyPeer peer;
};

// One split-reply case: gapMs is the delay before the second burst, and oneReply says whether the
// link should still take both halves as one reply.
struct BurstCase
{
    int gapMs;
    bool oneReply;
};

class LinkBursts : public LinkOverPty, public ::testing::WithParamInterface<BurstCase>
{
};

TEST_P(LinkBursts, ReplyEndsAtTheFirstSilenceOfMoreThan100Ms)
{
    const QByteArray reply = LongReply();
    const QByteArray first = reply.left(20);
    const QByteArray second = reply.mid(20);
    // Byte 3 of a framed request is the first payload byte, the command. The identity request is
    // answered in two bursts, each delay counted from the previous burst, and any other request
    // gets a short 0x15 reply.
    peer.Serve([&](const QByteArray& request) -> std::vector<PtyBurst> {
        if (uint8_t(request.at(3)) == 0x1E)
            return { { 5, first }, { GetParam().gapMs, second } };
        return { { 5, DeviceFrame(Bytes({ 0x15, 0x00, 0 })) } };
    });
    auto link = OpenLink();

    link->SendMessg();

    // A 50 ms gap stays under the 100 ms silence that ends a read, so the link returns the whole
    // frame and the codec accepts it.
    if (GetParam().oneReply) {
        EXPECT_EQ(link->Protocol().InputErrorCode(), fecOK);
        EXPECT_EQ(link->Protocol().InputOrvoFrame(), reply);
        return;
    }
    // With a 150 ms gap the read stops after the first 20 bytes, which the codec refuses as a
    // frame of the wrong length.
    EXPECT_EQ(link->Protocol().InputOrvoFrame(), first);
    EXPECT_EQ(link->Protocol().InputErrorCode(), fecFrameLengthUnmatch);
    // The late half is emptied out before the next request goes, and does not spoil its reply.
    QThread::msleep(150);
    link->Protocol().SetFrameIntoOrvoFormat(Bytes({ 0x15, 0x00 }), true);
    link->SendMessg();
    EXPECT_EQ(link->Protocol().InputOrvoFrame(), DeviceFrame(Bytes({ 0x15, 0x00, 0 })));
}

// 50 ms and 150 ms fall on either side of the 100 ms silence bound.
INSTANTIATE_TEST_SUITE_P(
    Gaps, LinkBursts, ::testing::Values(BurstCase { 50, true }, BurstCase { 150, false }));

TEST_F(LinkOverPty, BytesFrom80ToFFPassUnchanged)
{
    const QByteArray reply = DeviceFrame(QByteArray(Bytes({ 0x32, 0x00 })) + HighBytes(0x00));
    peer.Serve([&](const QByteArray&) -> std::vector<PtyBurst> { return { { 2, reply } }; });
    auto link = OpenLink();
    link->Protocol().SetFrameIntoOrvoFormat(QByteArray(Bytes({ 0x29, 0x00 })) + HighBytes(), true);

    link->SendMessg();

    // Exactly one request reached the peer, byte for byte the codec's output frame, so bytes from
    // 0x80 upward are written without change; the reply's high bytes come back unchanged too.
    ASSERT_EQ(peer.Requests().size(), 1);
    EXPECT_EQ(peer.Requests().first(), link->Protocol().OutputOrvoFrame());
    EXPECT_EQ(link->Protocol().InputErrorCode(), fecOK);
    EXPECT_EQ(link->Protocol().InputOrvoFrame(), reply);
}

TEST_F(LinkOverPty, NoDeviceTimesOutWithoutAReply)
{
    // A null handler leaves every request unanswered.
    peer.Serve(nullptr);
    auto link = OpenLink(20);
    // Drains the lines Initialize logged, so the counts below see only what SendMessg writes.
    DrainLog(*link);

    QElapsedTimer t;
    t.start();
    link->SendMessg();
    const qint64 took = t.elapsed();

    EXPECT_EQ(link->ErrorCode(), ERRORRS232TIMEOUTRX);
    EXPECT_FALSE(link->ReplyReceived());
    // OpenLink(20) gives 200 ms, and 190 allows for timer granularity. The upper bound shows the
    // link waits once and gives up.
    EXPECT_GE(took, 190);
    EXPECT_LT(took, 1500);
    const QStringList log = DrainLog(*link);
    // No received-bytes line and a single send line: nothing was read and the request was not sent
    // again.
    EXPECT_TRUE(LinesStartingWith(log, QStringLiteral("Bytes Recibidos")).isEmpty());
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral("Data To Send = ")).size(), 1);
    EXPECT_EQ(peer.Requests().size(), 1);
}

TEST_F(LinkOverPty, TerminateDuringAReadEndsItAndClosesThePort)
{
    // The peer keeps sending and never falls silent for 100 ms, and OpenLink(100) allows 1000 ms
    // for a reply. Only Terminate, called from a second thread after 150 ms, can end the read in
    // under 900 ms.
    peer.StartStreaming(Bytes({ 0x69 }), 20);
    auto link = OpenLink(100);
    DrainLog(*link);

    QElapsedTimer t;
    t.start();
    std::thread stopper([&link] {
        QThread::msleep(150);
        link->Terminate();
    });
    link->SendMessg();
    const qint64 took = t.elapsed();
    stopper.join();

    EXPECT_LT(took, 900) << "the never-silent peer must not hold the link";
    EXPECT_FALSE(link->ReplyReceived());
    // Bytes read before the stop are not handed on: the codec gets no frame.
    EXPECT_TRUE(link->Protocol().InputOrvoFrame().isEmpty()) << "nothing handed to the codec";
    EXPECT_FALSE(link->Port()->IsOpen());
    const QStringList log = DrainLog(*link);
    EXPECT_TRUE(log.contains(QStringLiteral("Terminate signal received.")));
    // The stopping thread logs its line once it has raised the signal, so the line may fall
    // anywhere among the reading thread's; those keep their own order.
    QStringList reader = log;
    reader.removeAll(QStringLiteral("Terminate signal received."));
    const qsizetype forced
        = reader.indexOf(QStringLiteral(" Reading Terminated forced by Terminate Signal."));
    ASSERT_GE(forced, 0) << log.join(QLatin1Char('\n')).toStdString();
    ASSERT_LT(forced + 2, reader.size()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reader.at(forced + 1).startsWith(QStringLiteral("Bytes Recibidos = ")));
    EXPECT_TRUE(reader.at(forced + 2).startsWith(QStringLiteral("Rcv Frame = ")));
    EXPECT_EQ(reader.last(), QStringLiteral("Comport succesfully closed."));
}

TEST_F(LinkOverPty, PeerThatNeverFallsSilentIsCutAtTheByteBound)
{
    // The peer streams without a pause, so the read must stop on MaxReplyBytes, log one stop line
    // and report a frame-length error. The time bound allows MaxReplyMs plus 2 s of slack.
    peer.StartStreaming(QByteArray(256, 'z'), 1);
    auto link = OpenLink(100);

    QElapsedTimer t;
    t.start();
    link->SendMessg();

    EXPECT_LT(t.elapsed(), TClassOrvoCommSerialPortDirect_v2::MaxReplyMs + 2000);
    EXPECT_EQ(link->ErrorCode(), ERRORFRAMELENGTH);
    EXPECT_EQ(link->Protocol().InputErrorCode(), fecFrameLengthUnmatch);
    const QStringList log = DrainLog(*link);
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral(" Reading stopped: ")).size(), 1);
    EXPECT_LE(
        link->Protocol().InputOrvoFrame().size(), TClassOrvoCommSerialPortDirect_v2::MaxReplyBytes);
}

TEST_F(LinkOverPty, PortVanishingMidReplyIsADisconnect)
{
    // The reply keeps trickling in (never 100 ms of silence), so only the hang-up can end it,
    // however late a loaded machine runs the unplugging thread.
    peer.Serve([](const QByteArray&) -> std::vector<PtyBurst> {
        // A header, then 60 one-byte bursts 30 ms apart, keep the reply going for 2 + 60 × 30 =
        // 1802 ms. Finishing in under 1800 ms therefore shows the hang-up, not the end of the
        // data, stopped the read.
        std::vector<PtyBurst> bursts { { 2, QByteArray("i\x20\x00", 3) } };
        for (int i = 0; i < 60; ++i)
            bursts.push_back({ 30, QByteArray(1, char(i)) });
        return bursts;
    });
    auto link = OpenLink(100);
    std::thread unplug([this] {
        QThread::msleep(60);
        peer.HangUp();
    });

    QElapsedTimer t;
    t.start();
    link->SendMessg();
    const qint64 took = t.elapsed();
    unplug.join();

    EXPECT_LT(took, 1800);
    // A vanished port counts as lost: the could-not-activate error code, the read marked
    // terminated, the port closed and one lost line logged.
    EXPECT_TRUE(link->PortLost());
    EXPECT_EQ(link->ErrorCode(), ERRORRS232COULDNOTACTIVATEPORT);
    EXPECT_FALSE(link->ReplyReceived());
    EXPECT_TRUE(link->ReadIsTerminated());
    EXPECT_FALSE(link->Port()->IsOpen());
    const QStringList log = DrainLog(*link);
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral(" ComPort lost : (")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LinkOverPty, MissingPortFailsToOpenWithAClearReason)
{
    TClassOrvoCommSerialPortDirect_v2 link(true);
    link.SetConnectionParameters(
        MissingPortPath() + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;10;3"));
    link.SetLogEnabled(true);
    // Initialize fails and ErrorMssg carries the system's text for the missing port. The SendMessg
    // that follows logs nothing, leaving the opening exception as the only log line.
    EXPECT_FALSE(link.Initialize());
    EXPECT_EQ(link.ErrorMssg(), MissingPortText());
    link.SendMessg();
    EXPECT_EQ(DrainLog(link),
        QStringList(QStringLiteral(" Exception while opening ComPort : (") + MissingPortText()
            + QStringLiteral(")")));
}

} // namespace
