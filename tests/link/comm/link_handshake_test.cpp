// The link's handshakes and its reading of the connection parameters, over the scripted port.

#include "LinkTestHelpers.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// This two-byte payload is the request in most tests here. Once framed, it becomes the eight bytes
// logged in SuccessfulRtsCtsExchangeLogsInOrder.
const QByteArray IdentityRequest = Bytes({ 0x1E, 0x00 });

QByteArray SomeReply()
{
    // A device reply that carries three data bytes after the two-byte code; any valid frame would
    // do.
    return DeviceFrame(Bytes({ 0x1E, 0x00, 3, 'A', 'B', 'C' }));
}

TEST(LinkHandshake, CtsNeverRaisedTimesOutAfterTenMillisecondsAndSendsNothing)
{
    ScriptedLink s(FlowControl_RTSandCTS);
    s.port->SetClearToSend(false);
    ASSERT_TRUE(s.link->Initialize());
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);

    QElapsedTimer t;
    t.start();
    s.link->SendMessg();
    const qint64 took = t.elapsed();

    EXPECT_EQ(s.link->ErrorCode(), ERRORRS232TIMEOUTCTS);
    EXPECT_TRUE(s.port->Written().isEmpty());
    // The CTS wait ends after about ten milliseconds, not after the 10-unit reply time-out set by
    // ScriptedLink. The one-second upper bound only guards against a hang.
    EXPECT_GE(took, 10);
    EXPECT_LT(took, 1000);
    EXPECT_FALSE(s.link->ReplyReceived());
    EXPECT_FALSE(s.port->RequestToSend()) << "RTS is dropped after the exchange";
    const QStringList log = DrainLog(*s.link);
    EXPECT_TRUE(LinesStartingWith(log, QStringLiteral("Data To Send = ")).isEmpty());
}

TEST(LinkHandshake, SuccessfulRtsCtsExchangeLogsInOrder)
{
    ScriptedLink s(FlowControl_RTSandCTS);
    s.port->SetCtsFollowsRts(2);
    s.port->QueueReply({ { 5, SomeReply() } });
    ASSERT_TRUE(s.link->Initialize());
    // Draining the log here drops the lines written while opening, so only the exchange's lines
    // are counted.
    DrainLog(*s.link);
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);

    s.link->SendMessg();

    const QStringList log = DrainLog(*s.link);
    ASSERT_EQ(log.size(), 7) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[0], QStringLiteral("Send SerialPort - RTS Activated"));
    EXPECT_EQ(log[1], QStringLiteral("Send SerialPort - Wait CTS"));
    EXPECT_EQ(log[2], QStringLiteral("Send SerialPort - CTS Read OK"));
    EXPECT_EQ(log[3], QStringLiteral("Data To Send = [66][08][00][1E][00][7F][21][C3]"));
    // The end time changes from run to run, so only its prefix is checked.
    EXPECT_TRUE(log[4].startsWith(QStringLiteral("EndTime for Frame -> "))) << log[4].toStdString();
    EXPECT_EQ(log[5], QStringLiteral("Bytes Recibidos = ") + QString::number(SomeReply().size()));
    EXPECT_EQ(log[6], QStringLiteral("Rcv Frame = ") + HexDump(SomeReply()));
    EXPECT_EQ(s.link->Protocol().InputErrorCode(), fecOK);
    EXPECT_EQ(s.link->Protocol().InputOrvoFrame(), SomeReply());

    // RTS rises for the exchange and falls after it; DTR is never raised.
    const auto changes = s.port->LineChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].line, 'R');
    EXPECT_TRUE(changes[0].on);
    EXPECT_EQ(changes[1].line, 'R');
    EXPECT_FALSE(changes[1].on);
}

TEST(LinkHandshake, DtrDsrExchangeAndDsrTimeout)
{
    {
        ScriptedLink s(FlowControl_DTRandDSR);
        // DSR rises after DTR is raised, so the first three lines match the RTS/CTS sequence for
        // this other pair of lines.
        s.port->SetDsrFollowsDtr(3);
        s.port->QueueReply({ { 5, SomeReply() } });
        ASSERT_TRUE(s.link->Initialize());
        DrainLog(*s.link);
        s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);
        s.link->SendMessg();
        const QStringList log = DrainLog(*s.link);
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log.mid(0, 3),
            QStringList({ QStringLiteral("Send SerialPort - DTR Activated"),
                QStringLiteral("Send SerialPort - Wait DSR"),
                QStringLiteral("Send SerialPort - DSR Read OK") }));
        EXPECT_EQ(s.link->Protocol().InputOrvoFrame(), SomeReply());
    }
    {
        // The DSR wait lasts the whole reply time-out (5 = 50 ms here).
        ScriptedLink s(FlowControl_DTRandDSR, 5);
        // No DSR echo is configured and no reply is queued, so the wait runs out and nothing is
        // written.
        ASSERT_TRUE(s.link->Initialize());
        DrainLog(*s.link);
        s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);
        QElapsedTimer t;
        t.start();
        s.link->SendMessg();
        EXPECT_GE(t.elapsed(), 50);
        EXPECT_EQ(s.link->ErrorCode(), ERRORRS232TIMEOUTDSR);
        EXPECT_TRUE(s.port->Written().isEmpty());
        EXPECT_EQ(DrainLog(*s.link).last(), QStringLiteral("DSR Timeout."));
    }
}

class LinkEveryFlowControl : public ::testing::TestWithParam<TOrvoCommSerialPortDirectFlowControl>
{
};

TEST_P(LinkEveryFlowControl, BytesFrom80ToFFGoOutAndComeBackUnchanged)
{
    ScriptedLink s(GetParam());
    // Both handshake inputs follow their outputs at once, so the same script works in all three
    // flow-control modes.
    s.port->SetCtsFollowsRts(0);
    s.port->SetDsrFollowsDtr(0);
    // The reply carries all 128 byte values from 0x80 to 0xFF after a two-byte code.
    const QByteArray reply = DeviceFrame(QByteArray(Bytes({ 0x32, 0x00 })) + HighBytes());
    s.port->QueueReply({ { 2, reply } });
    ASSERT_TRUE(s.link->Initialize());
    s.link->Protocol().SetFrameIntoOrvoFormat(
        QByteArray(Bytes({ 0x29, 0x00 })) + HighBytes(), true);

    s.link->SendMessg();

    ASSERT_EQ(s.port->Written().size(), 1);
    EXPECT_EQ(s.port->Written().first(), s.link->Protocol().OutputOrvoFrame());
    // Offset 5 skips the three header bytes and the two-byte code, matching the logged frame
    // [66][08][00][1E][00]..., so the 128 high bytes must follow unaltered.
    EXPECT_EQ(s.port->Written().first().mid(5, 128), HighBytes());
    EXPECT_EQ(s.link->Protocol().InputErrorCode(), fecOK);
    // InputFrame is the decoded payload; dropping its two-byte code leaves exactly the high bytes
    // sent by the far end.
    EXPECT_EQ(s.link->Protocol().InputFrame().mid(2), HighBytes());
}

INSTANTIATE_TEST_SUITE_P(Modes, LinkEveryFlowControl,
    ::testing::Values(FlowControl_None, FlowControl_RTSandCTS, FlowControl_DTRandDSR));

TEST(LinkHandshake, TimeOutAboveByteRangeIsHonouredNotWrapped)
{
    // 260 units would wrap to 4 (40 ms) in one byte; a reply after 150 ms must still arrive.
    ScriptedLink s(FlowControl_None, 260);
    EXPECT_EQ(s.link->TimeOut10ms(), 260);
    // 150 ms is past the 40 ms a wrapped value would allow, yet within the 2600 ms that 260 units
    // of 10 ms give.
    s.port->QueueReply({ { 150, SomeReply() } });
    ASSERT_TRUE(s.link->Initialize());
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);
    s.link->SendMessg();
    EXPECT_TRUE(s.link->ReplyReceived());
    EXPECT_EQ(s.link->Protocol().InputOrvoFrame(), SomeReply());
}

TEST(LinkHandshake, ReplyStillArrivingAfterTheBoundIsCut)
{
    // A byte every 50 ms never leaves the 100 ms of silence that end a reply.
    ScriptedLink s(FlowControl_RTSandCTS, 50);
    s.port->SetCtsFollowsRts(0);
    // Two hundred one-byte bursts 50 ms apart would take ten seconds, longer than the link lets a
    // reply run, so it must cut the reply at MaxReplyMs.
    std::vector<ScriptedBurst> trickle;
    for (int i = 0; i < 200; ++i)
        trickle.push_back({ 50, Bytes({ 0x55 }) });
    s.port->QueueReply(trickle);
    ASSERT_TRUE(s.link->Initialize());
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);

    QElapsedTimer t;
    t.start();
    s.link->SendMessg();
    const qint64 took = t.elapsed();

    EXPECT_GE(took, TClassOrvoCommSerialPortDirect_v2::MaxReplyMs);
    EXPECT_LT(took, TClassOrvoCommSerialPortDirect_v2::MaxReplyMs + 2000);
    EXPECT_EQ(s.link->ErrorCode(), ERRORFRAMELENGTH);
    EXPECT_NE(s.link->Protocol().InputErrorCode(), fecOK);
    const QStringList log = DrainLog(*s.link);
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral(" Reading stopped: ")).size(), 1);
    // The cut is logged once, and the bytes gathered up to the cut are reported in a single count
    // line.
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral("Bytes Recibidos = ")).size(), 1);
}

TEST(LinkHandshake, PortLostDuringTheReplyEndsTheLink)
{
    ScriptedLink s(FlowControl_None, 100);
    // The port vanishes 30 ms after the request is written, well inside the 1000 ms reply time-out
    // of 100 units.
    s.port->LoseAfterNextWrite(30);
    ASSERT_TRUE(s.link->Initialize());
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);

    QElapsedTimer t;
    t.start();
    s.link->SendMessg();

    EXPECT_LT(t.elapsed(), 900) << "a vanished port does not wait out the reply time-out";
    EXPECT_TRUE(s.link->PortLost());
    EXPECT_EQ(s.link->ErrorCode(), ERRORRS232COULDNOTACTIVATEPORT);
    EXPECT_TRUE(s.link->ReadIsTerminated());
    EXPECT_FALSE(s.port->IsOpen());
    const QStringList log = DrainLog(*s.link);
    EXPECT_EQ(LinesStartingWith(log, QStringLiteral(" ComPort lost : (")).size(), 1);
    // After a loss, the port is closed and the close is the last line logged.
    EXPECT_EQ(log.last(), QStringLiteral("Comport succesfully closed."));

    s.link->SendMessg();
    EXPECT_EQ(s.port->Written().size(), 1) << "a lost link sends nothing more";
}

TEST(LinkHandshake, TerminatedLinkSendsNothingAndClosesThePort)
{
    ScriptedLink s(FlowControl_None);
    ASSERT_TRUE(s.link->Initialize());
    DrainLog(*s.link);
    s.link->Terminate();
    // The second Terminate leaves no trace: the log shows one signal line and one close line.
    s.link->Terminate();
    s.link->Protocol().SetFrameIntoOrvoFormat(IdentityRequest, true);
    s.link->SendMessg();
    EXPECT_TRUE(s.port->Written().isEmpty());
    EXPECT_FALSE(s.port->IsOpen());
    EXPECT_EQ(DrainLog(*s.link),
        QStringList({ QStringLiteral("Terminate signal received."),
            QStringLiteral("Comport succesfully closed.") }));
}

TEST(LinkHandshake, FailedOpenIsLoggedWithItsReason)
{
    ScriptedLink s(FlowControl_None);
    // Opening fails with this reason, which must reach both ErrorMssg and the log unchanged.
    s.port->SetOpenResult(
        false, QStringLiteral("The serial port COM1 is in use by another program."));
    EXPECT_FALSE(s.link->Initialize());
    EXPECT_FALSE(s.link->IsInitialized());
    // A failed open leaves the link uninitialised and marks it terminated at once.
    EXPECT_TRUE(s.link->IsTerminated());
    EXPECT_EQ(
        s.link->ErrorMssg(), QStringLiteral("The serial port COM1 is in use by another program."));
    EXPECT_EQ(DrainLog(*s.link),
        QStringList(QStringLiteral(" Exception while opening ComPort : (The serial port COM1 is in "
                                   "use by another program.)")));
}

struct ParameterCase
{
    const char* text;
    const char* portName; // as this platform names it
    int baud;
    TOrvoCommSerialPortDirectFlowControl flow;
    int timeOut10ms;
};

class LinkParameters : public ::testing::TestWithParam<ParameterCase>
{
};

TEST_P(LinkParameters, AreReadFromTheConnectionString)
{
    const ParameterCase& c = GetParam();
    TClassOrvoCommSerialPortDirect_v2 link(true);
    link.SetConnectionParameters(QString::fromUtf8(c.text));
    EXPECT_EQ(link.PortName(), QString::fromUtf8(c.portName));
    EXPECT_EQ(link.BaudRate(), c.baud);
    EXPECT_EQ(link.FlowControl(), c.flow);
    EXPECT_EQ(link.TimeOut10ms(), c.timeOut10ms);
}

#ifdef Q_OS_WIN
// A bare number names a platform port: "3" reads as COM3 on Windows and as /dev/ttyS2 elsewhere.
#define PORT3 "COM3"
#else
#define PORT3 "/dev/ttyS2"
#endif

// An unknown or empty flow keyword falls back to none, and the fifth field may be absent. The
// time-out is clamped to 0 to 500 units, so 501 and 65536 read as 500 and -4 reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, LinkParameters,
    ::testing::Values(ParameterCase { "3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3",
                          PORT3, 38400, FlowControl_None, 100 },
        ParameterCase { "/dev/ttyUSB0;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;50;3",
            "/dev/ttyUSB0", 9600, FlowControl_RTSandCTS, 50 },
        ParameterCase { "3;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;255", PORT3, 115200,
            FlowControl_DTRandDSR, 255 },
        ParameterCase { "3;19200;XON;300;3", PORT3, 19200, FlowControl_None, 300 },
        ParameterCase { "3;19200;;500;3", PORT3, 19200, FlowControl_None, 500 },
        ParameterCase { "3;19200;;501;3", PORT3, 19200, FlowControl_None, 500 },
        ParameterCase { "3;19200;;65536;3", PORT3, 19200, FlowControl_None, 500 },
        ParameterCase { "3;19200;;-4;3", PORT3, 19200, FlowControl_None, 0 }));

TEST(LinkParametersRejected, NonNumericFieldsThrow)
{
    // Throws for an empty string, an empty port, a non-numeric baud, a non-numeric time-out, and a
    // string that stops before the time-out field.
    for (const char* text : { "", ";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3",
             "3;fast;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3",
             "3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;soon;3",
             "3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE" }) {
        TClassOrvoCommSerialPortDirect_v2 link(true);
        EXPECT_THROW(link.SetConnectionParameters(QString::fromUtf8(text)), std::invalid_argument)
            << text;
    }
}

} // namespace
