/*
 * Pins the fixed-size device types and the connection string. Fixed strings keep a length byte
 * that is clamped to their capacity, and the word views read bytes low first. The connection
 * string is a semicolon list whose fields depend on its kind; Parse and Build round-trip, missing
 * or bad fields read as defaults, and fast mode is an optional seventh field of the serial form
 * only.
 */
#include "common/ConnectionParameters.h"
#include "common/OrvoTypesandConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedString, KeepsLengthByteAndClampsToCapacity)
{
    // STR05 holds five bytes, so longer text is cut and the length byte says 5.
    STR05 s;
    s.SetText(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(s.Length, 5);
    EXPECT_EQ(s.Text(), QStringLiteral("ABCDE"));
    // Bytes above 0x7F are stored and returned as they are.
    s.SetBytes(QByteArray("\x80\xff", 2));
    EXPECT_EQ(s.Bytes(), QByteArray("\x80\xff", 2));
    // A device image may carry a length byte larger than the field; never read past it.
    s.Length = 200;
    EXPECT_EQ(s.Bytes().size(), 5);
}

TEST(WordViews, BytesLowFirst)
{
    // LB is the lowest byte, then HB, UB and MB up to the highest; LW is the low word and high()
    // the high word.
    TUI32 v { 0x12345678 };
    EXPECT_EQ(v.LB(), 0x78);
    EXPECT_EQ(v.HB(), 0x56);
    EXPECT_EQ(v.UB(), 0x34);
    EXPECT_EQ(v.MB(), 0x12);
    EXPECT_EQ(v.LW(), 0x5678);
    EXPECT_EQ(v.high().Val, 0x1234);
    // Byte 3 is the highest, so 0x12 becomes 0xAB and the rest stay.
    v.SetByte(3, 0xAB);
    EXPECT_EQ(v.Val, 0xAB345678u);
    TUI16 w { 0x1234 };
    w.SetLow(0xFF);
    EXPECT_EQ(w.Val, 0x12FF);
}

TEST(ConnectionString, BuildsEveryKind)
{
    // Serial form: kind, port, baud, flow keyword, timeout, retries, with the flow left at its
    // default of none.
    TConnectionParameters com;
    com.Kind = QStringLiteral("COM");
    com.Port = QStringLiteral("3");
    com.BaudRate = 38400;
    com.TimeOut = 100;
    com.Retries = 3;
    EXPECT_EQ(BuildConnectionString(com),
        QStringLiteral("COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));

    // The SMS form has no timeout field, and its flow keyword is always RTS/CTS, even though the
    // copied parameters say none.
    TConnectionParameters sms = com;
    sms.Kind = QStringLiteral("SMS");
    EXPECT_EQ(BuildConnectionString(sms),
        QStringLiteral("SMS;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;3"));

    // Network form: kind, address, port, retries.
    TConnectionParameters udp;
    udp.Kind = QStringLiteral("UDPIP");
    udp.ServerAddress = QStringLiteral("10.0.0.1");
    udp.ServerPort = 5000;
    udp.Retries = 2;
    EXPECT_EQ(BuildConnectionString(udp), QStringLiteral("UDPIP;10.0.0.1;5000;2"));

    // USB carries only the retries; with the kind cleared the same short form is built, with an
    // empty first field.
    TConnectionParameters usb;
    usb.Kind = QStringLiteral("USB");
    usb.Retries = 4;
    EXPECT_EQ(BuildConnectionString(usb), QStringLiteral("USB;4"));
    usb.Kind.clear();
    EXPECT_EQ(BuildConnectionString(usb), QStringLiteral(";4"));
}

TEST(ConnectionString, ParsesAndRoundTrips)
{
    // The port may be a device path as well as a number.
    const auto p = ParseConnectionString(QStringLiteral(
        "COM;/dev/ttyUSB0;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;50;3"));
    EXPECT_EQ(p.Kind, QStringLiteral("COM"));
    EXPECT_EQ(p.Port, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(p.BaudRate, 115200);
    EXPECT_EQ(p.FlowControl, FlowControl_DTRandDSR);
    EXPECT_EQ(p.TimeOut, 50);
    EXPECT_EQ(p.Retries, 3);
    // Building the parsed parameters and parsing them again gives back equal parameters.
    EXPECT_EQ(ParseConnectionString(BuildConnectionString(p)), p);

    // TCPIP uses the same layout as UDPIP.
    const auto tcp = ParseConnectionString(QStringLiteral("TCPIP;host;81;1"));
    EXPECT_EQ(tcp.ServerAddress, QStringLiteral("host"));
    EXPECT_EQ(tcp.ServerPort, 81);
    EXPECT_EQ(tcp.Retries, 1);
}

TEST(ConnectionString, MissingAndBadFieldsReadAsDefaults)
{
    // A baud rate that is not a number reads as 0, an unknown flow keyword as none, and missing
    // fields as 0.
    const auto p = ParseConnectionString(QStringLiteral("COM;3;fast;WHATEVER"));
    EXPECT_EQ(p.Port, QStringLiteral("3"));
    EXPECT_EQ(p.BaudRate, 0);
    EXPECT_EQ(p.FlowControl, FlowControl_None);
    EXPECT_EQ(p.TimeOut, 0);
    EXPECT_EQ(p.Retries, 0);
    EXPECT_EQ(ParseConnectionString(QString()).Kind, QString());
    // Flow keywords are matched case-sensitively, so the lower-case spelling reads as none.
    EXPECT_EQ(
        FlowControlFromKeyword(QStringLiteral("orvocommserialportdirectflowcontrol_rtsandcts")),
        FlowControl_None);
}

TEST(ConnectionString, FastModeIsASeventhFieldOnlyWhenOn)
{
    TConnectionParameters com;
    com.Kind = QStringLiteral("COM");
    com.Port = QStringLiteral("/dev/ttyUSB0");
    com.BaudRate = 115200;
    com.TimeOut = 100;
    com.Retries = 3;
    // With fast mode off the string is exactly the six-field serial form.
    const QString windowsForm
        = QStringLiteral("COM;/dev/ttyUSB0;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3");
    EXPECT_EQ(BuildConnectionString(com), windowsForm);
    com.FastMode = true;
    EXPECT_EQ(BuildConnectionString(com), windowsForm + QStringLiteral(";FAST"));
    EXPECT_EQ(ParseConnectionString(BuildConnectionString(com)), com);

    // Only the exact word in the seventh field of the serial form turns it on.
    const struct
    {
        const char* text;
        bool fast;
    } cases[] = {
        { "COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3", false },
        { "COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3;FAST", true },
        { "COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3;fast", false },
        { "COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;FAST", false },
        { "COM;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3;FAST;x", true },
        { "SMS;3;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;3;FAST;FAST", false },
    };
    // Only "FAST" spelled in capitals in the seventh field turns fast mode on; fields after it are
    // ignored, and an SMS string never turns it on.
    for (const auto& c : cases) {
        const TConnectionParameters p = ParseConnectionString(QString::fromLatin1(c.text));
        EXPECT_EQ(p.FastMode, c.fast) << c.text;
        // The fields before it read the same either way.
        EXPECT_EQ(p.BaudRate, 38400) << c.text;
    }
    TConnectionParameters sms = com;
    sms.Kind = QStringLiteral("SMS");
    // The SMS form never writes the fast field, even when fast mode is set.
    EXPECT_FALSE(BuildConnectionString(sms).contains(QStringLiteral("FAST")));
}

} // namespace
