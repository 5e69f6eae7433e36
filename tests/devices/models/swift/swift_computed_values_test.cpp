// What the console computes from a Swift family board's records rather than copies: the output
// relays' contacts, the A/D readings in volts, the PC check's powers and whether the TX power is
// too low to watch the return loss. Each is one function the window, read --json and the report
// share; here each is checked at its edges against values worked out by hand.

#include "SwiftTestFrames.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftPages.h"
#include "devices/models/swift/SwiftRequests.h"
#include "devices/registry/OrvoModelReport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using TRelays = std::array<bool, 4>;

// Relays 1..4, open or not, for each relay logic with every relay idle and with every relay
// driven. Relay 1 (VSWR indoor) opens when driven with logic bit 0 set, relay 2 (donor antenna)
// closes when driven with bit 1 set; relay 3 opens and relay 4 closes when driven.
TEST(SwiftComputedValues, OutputRelayContactsForEachLogicDrivenAndIdle)
{
    struct TCase
    {
        uint8_t Logic;
        TRelays Idle;
        TRelays Driven;
    };
    const TCase cases[] {
        { 0, { true, false, false, true }, { false, true, true, false } },
        { 1, { false, false, false, true }, { true, true, true, false } },
        { 2, { true, true, false, true }, { false, false, true, false } },
        { 3, { false, true, false, true }, { true, false, true, false } },
        // The higher bits of the logic byte move no output relay.
        { 0xFC, { true, false, false, true }, { false, true, true, false } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Logic));
        for (int r = 1; r <= 4; ++r) {
            const std::size_t i = std::size_t(r - 1);
            // Driven is any of the low six bits; the forced bits alone drive nothing.
            for (uint8_t idle : { 0x00, 0x40, 0x80, 0xC0 })
                EXPECT_EQ(Swift::AlarmRelayOpen(r, idle, c.Logic), c.Idle[i])
                    << r << " " << int(idle);
            for (uint8_t driven : { 0x01, 0x20, 0x3F, 0x41, 0xFF })
                EXPECT_EQ(Swift::AlarmRelayOpen(r, driven, c.Logic), c.Driven[i])
                    << r << " " << int(driven);
        }
    }
    // Only 1..4 are output relays.
    for (int r : { 0, 5, 8, -1 })
        EXPECT_FALSE(Swift::AlarmRelayOpen(r, 0x01, 1)) << r;
    TSwiftZStatus s;
    s.Rele = { 0x01, 0x00, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01 };
    TSwiftZConfigurableInformation config;
    config.RelayLogicaConfig = 2;
    EXPECT_EQ(Swift::AlarmRelaysOpen(s, config), (TRelays { false, true, false, false }));
}

// What the report and the windows call a relay on: any of the low six bits on SwiftZ and
// SwiftY, bit 0 on Swift and SwiftX; the forced bits alone never.
TEST(SwiftComputedValues, RelayOnByMember)
{
    for (uint8_t b : { 0x01, 0x03, 0x05, 0xFF })
        EXPECT_TRUE(SwiftXRelayOn(b)) << int(b);
    for (uint8_t b : { 0x00, 0x02, 0x04, 0x06, 0xFE })
        EXPECT_FALSE(SwiftXRelayOn(b)) << int(b);
    for (uint8_t b : { 0x01, 0x20, 0x3F, 0x7F })
        EXPECT_TRUE(SwiftRelayActive(b)) << int(b);
    for (uint8_t b : { 0x00, 0x40, 0x80, 0xC0 })
        EXPECT_FALSE(SwiftRelayActive(b)) << int(b);
}

// The minimum TX power is in tenths, the forward power in hundredths: equal is not too low.
TEST(SwiftComputedValues, VswrTxPowerTooLowAtTheMinimum)
{
    struct TCase
    {
        int16_t Forward; // hundredths of dBm
        int16_t Minimum; // tenths of dBm
        bool TooLow;
    };
    const TCase cases[] {
        { 1000, 100, false },
        { 999, 100, true },
        { 1001, 100, false },
        { -500, -50, false },
        { -501, -50, true },
        { 0, 0, false },
        { -1, 0, true },
        { -32768, -3000, true },
        { 32767, 3000, false },
    };
    for (const TCase& c : cases) {
        TSwiftZStatus s;
        s.PoweroutAcoplado = c.Forward;
        TSwiftZConfigurableInformation config;
        config.UmbralRetLowPowerTxMin = c.Minimum;
        EXPECT_EQ(Swift::VswrTxPowerTooLow(s, config), c.TooLow) << c.Forward << " " << c.Minimum;
    }
}

// The power is low unless the high timer runs ahead; the low timer is past the limit only
// beyond it, and never against a limit the board has not reported.
TEST(SwiftComputedValues, TxPowerTimerStateAndLimit)
{
    struct TCase
    {
        uint32_t High, Low;
        std::optional<uint32_t> Limit;
        Swift::TTxPowerTimer Expected;
    };
    const TCase cases[] {
        { 100, 99, 50, { false, 100, false } },
        { 100, 100, 200, { true, 100, false } },
        { 0, 0, std::nullopt, { true, 0, false } },
        { 0, 3600, 3600, { true, 3600, false } },
        { 0, 3601, 3600, { true, 3601, true } },
        { 0, 0xFFFFFF, std::nullopt, { true, 0xFFFFFF, false } },
        { 0, 1, 0, { true, 1, true } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.High << " " << c.Low);
        TSwiftZStatus s;
        s.TxLowerPowerTimeHigh = c.High;
        s.TxLowerPowerTimeLow = c.Low;
        std::optional<SwiftPages::TTimes> limits;
        if (c.Limit)
            limits = SwiftPages::TTimes { 30, *c.Limit };
        const Swift::TTxPowerTimer t = Swift::TxPowerTimer(s, limits);
        EXPECT_EQ(t.Low, c.Expected.Low);
        EXPECT_EQ(t.Tenths, c.Expected.Tenths);
        EXPECT_EQ(t.PastLimit, c.Expected.PastLimit);
    }
}

TEST(SwiftComputedValues, SlaveBoardTypesAreTwoToSix)
{
    for (int type : { 2, 3, 6 })
        EXPECT_TRUE(Swift::SlaveBoardType(type)) << type;
    for (int type : { 0, Swift::MasterBoardType, 7, 255, -1 })
        EXPECT_FALSE(Swift::SlaveBoardType(type)) << type;
}

TEST(SwiftComputedValues, AdVoltsFollowTheReferenceSelector)
{
    EXPECT_DOUBLE_EQ(Swift::AdVolts(1023, 0), 2.4);
    EXPECT_DOUBLE_EQ(Swift::AdVolts(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Swift::AdVolts(1023, 31), 0.09);
    EXPECT_DOUBLE_EQ(Swift::AdVolts(512, 12), 512 * 1.56 / 1023);
    // A selector outside the table has no reference.
    EXPECT_DOUBLE_EQ(Swift::AdVolts(1023, 32), 0.0);
    EXPECT_DOUBLE_EQ(Swift::AdVolts(1023, -1), 0.0);
}

// SwiftZ and SwiftY start both readings from the first calibration point; Swift and SwiftX
// each from its own offset, at the minimum power.
TEST(SwiftComputedValues, PcCheckPowersAndReturnLoss)
{
    TSwiftZStatus z;
    z.ADCOUP = 600;
    z.ADAIS = 400;
    TSwiftZConfigurableInformation zc;
    zc.ADInit = 200;
    zc.Multiplicador = 100;
    zc.PotInit = -300;
    const Swift::TCheckPowers board = Swift::AlarmBoardCheckPowers(z, zc);
    EXPECT_DOUBLE_EQ(board.Forward, 10.0);
    EXPECT_DOUBLE_EQ(board.Reverse, -10.0);
    EXPECT_DOUBLE_EQ(board.ReturnLoss(), 20.0);
    // A reading below the point gives a power below it.
    z.ADCOUP = 150;
    EXPECT_DOUBLE_EQ(Swift::AlarmBoardCheckPowers(z, zc).Forward, -35.0);

    TSwiftStatus s;
    s.ADCOUP = 600;
    s.ADAIS = 150;
    TSwiftConfigurableInformation sc;
    sc.bAcoplado = 100;
    sc.bAislado = 150;
    sc.Multiplicador = 100;
    sc.M = -300;
    const Swift::TCheckPowers swift = Swift::SwiftCheckPowers(s, sc);
    EXPECT_DOUBLE_EQ(swift.Forward, 20.0);
    EXPECT_DOUBLE_EQ(swift.Reverse, -30.0);
}

// The one-byte minimum TX power both readings of the byte agree on: 0.0 to 12.7 dBm.
TEST(SwiftComputedValues, BytePowerAgreedAtItsEdges)
{
    for (int tenths : { 0, 1, 126, 127 })
        EXPECT_TRUE(Swift::BytePowerAgreed(tenths)) << tenths;
    for (int tenths : { -128, -1, 128, 255 })
        EXPECT_FALSE(Swift::BytePowerAgreed(tenths)) << tenths;
}

// Martin's sense readings in volts: the window's, the report's and read --json's, with three
// decimals.
TEST(SwiftComputedValues, MartinSenseVolts)
{
    EXPECT_DOUBLE_EQ(Martin::SenseVolts(0, 3300), 0.0);
    EXPECT_DOUBLE_EQ(Martin::SenseVolts(1023, 3300), 3.3);
    EXPECT_DOUBLE_EQ(Martin::SenseVolts(1023, 0), 0.0);
    EXPECT_DOUBLE_EQ(Martin::SenseVolts(400, 3300), 400 * 3.3 / 1023);

    TClassOrvoDeviceInfoMartin m;
    EXPECT_TRUE(OrvoModelJson(m).value(QStringLiteral("ISenseVolts")).isNull());
    m.ProcessOrvoFrame(SwiftReply(OrvoCommand::Status, 0, MartinStatusPage0()));
    EXPECT_EQ(OrvoModelJson(m).value(QStringLiteral("ISenseVolts")).toArray(),
        QJsonArray({ 1.29, 1.355, 3.303 }));
}

// read --json and the report of a SwiftZ give the computed values from the same functions,
// null or "not read" until the pages they come from have been decoded.
TEST(SwiftComputedValues, ReadJsonAndTheReportOfASwiftZ)
{
    TClassOrvoDeviceInfoSwiftZ z;
    const QStringList names { "RelaysOpen", "ADForwardVolts", "ADReverseVolts",
        "PcCheckForwardPower", "PcCheckReversePower", "PcCheckReturnLoss", "VSWRTxPowerTooLow" };
    for (const QString& name : names)
        EXPECT_TRUE(OrvoModelJson(z).value(name).isNull()) << name.toStdString();

    TSwiftZConfigurableInformation c;
    c.vrcon = 0;
    c.ADInit = 200;
    c.Multiplicador = 100;
    c.PotInit = -300;
    c.UmbralRetLowPowerTxMin = 50;
    c.RelayLogicaConfig = 1;
    TSwiftZStatus s;
    s.ADCOUP = 600;
    s.ADAIS = 401;
    s.PoweroutAcoplado = 499;
    s.Rele = { 0x01, 0x00, 0x01, 0x40 };
    z.ProcessOrvoFrame(SwiftReply(
        OrvoCommand::Status, 0, OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage0>(s, c)));
    // The readings in volts need the status page alone.
    EXPECT_EQ(OrvoModelJson(z).value(QStringLiteral("ADForwardVolts")).toDouble(), 1.41);
    EXPECT_TRUE(OrvoModelJson(z).value(QStringLiteral("RelaysOpen")).isNull());
    z.ProcessOrvoFrame(SwiftReply(OrvoCommand::Config, 0,
        OrvoEncodePage<SwiftPages::TSwiftZConfigPage0>(c)
            + OrvoEncodePage<SwiftPages::TRS485AddressPage>(c)));

    const QJsonObject json = OrvoModelJson(z);
    EXPECT_EQ(json.value(QStringLiteral("RelaysOpen")).toArray(),
        QJsonArray({ true, false, true, true }));
    EXPECT_EQ(json.value(QStringLiteral("ADForwardVolts")).toDouble(), 1.41);
    EXPECT_EQ(json.value(QStringLiteral("ADReverseVolts")).toDouble(), 0.94);
    EXPECT_EQ(json.value(QStringLiteral("PcCheckForwardPower")).toDouble(), 10.0);
    EXPECT_EQ(json.value(QStringLiteral("PcCheckReversePower")).toDouble(), -9.9);
    EXPECT_EQ(json.value(QStringLiteral("PcCheckReturnLoss")).toDouble(), 19.9);
    EXPECT_TRUE(json.value(QStringLiteral("VSWRTxPowerTooLow")).toBool());
    // The names read --json printed before keep their values.
    EXPECT_EQ(json.value(QStringLiteral("fStatus.Rele")).toArray().at(0).toInt(), 1);
    EXPECT_EQ(
        json.value(QStringLiteral("fDeviceConfigurableInformation.RelayLogicaConfig")).toInt(), 1);

    // Alarm 4's counter counts in its low seven bits.
    EXPECT_TRUE(json.value(QStringLiteral("CommunicationCount")).isNull());
    s.AlarmsCuenta[3] = 0x85;
    z.ProcessOrvoFrame(
        SwiftReply(OrvoCommand::Status, 1, OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage1>(s)));
    EXPECT_EQ(OrvoModelJson(z).value(QStringLiteral("CommunicationCount")).toInt(), 5);
    EXPECT_EQ(
        OrvoModelJson(z).value(QStringLiteral("fStatus.AlarmsCuenta")).toArray().at(3).toInt(),
        0x85);

    const QStringList report = OrvoModelReport(z);
    for (const char* line : {
             "A/D volts:       forward 1.41 V, reverse 0.94 V",
             "PC check:        forward 10.00 dBm, reverse -9.90 dBm, return loss 19.90 dB",
             "Relay outputs:   1 open, 2 closed, 3 open, 4 open",
             "VSWR detection:  off, TX power too low for VSWR measurement",
         })
        EXPECT_TRUE(report.contains(QString::fromLatin1(line)))
            << line << "\n"
            << report.join(QLatin1Char('\n')).toStdString();
}

// The timers' state is known only from the long status page; its limit only from the long
// configuration page.
TEST(SwiftComputedValues, ReadJsonAndTheReportOfTheTxPowerTimer)
{
    TClassOrvoDeviceInfoSwiftZ z;
    TSwiftZConfigurableInformation c;
    TSwiftZStatus s;
    z.ProcessOrvoFrame(SwiftReply(
        OrvoCommand::Status, 0, OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage0>(s, c)));
    EXPECT_TRUE(OrvoModelJson(z).value(QStringLiteral("TxPowerLow")).isNull());
    EXPECT_TRUE(OrvoModelReport(z).contains(QStringLiteral("TX power:        not read")));

    const auto status = [&](uint32_t high, uint32_t low) {
        z.ProcessOrvoFrame(SwiftReply(OrvoCommand::Status, 0,
            OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage0>(s, c)
                + OrvoEncodePage<SwiftPages::TTimesPage>(SwiftPages::TTimes { high, low })));
    };
    status(0, 4000);
    QJsonObject json = OrvoModelJson(z);
    EXPECT_TRUE(json.value(QStringLiteral("TxPowerLow")).toBool());
    EXPECT_FALSE(json.value(QStringLiteral("TxPowerLowPastLimit")).toBool());
    EXPECT_TRUE(OrvoModelReport(z).contains(QStringLiteral("TX power:        LOW for 400.0 s")));

    // A limit of 3600 tenths.
    z.ProcessOrvoFrame(SwiftReply(OrvoCommand::Config, 0,
        OrvoEncodePage<SwiftPages::TSwiftZConfigPage0>(c)
            + OrvoEncodePage<SwiftPages::TTimesPage>(SwiftPages::TTimes { 30, 3600 })
            + OrvoEncodePage<SwiftPages::TRS485AddressPage>(c)));
    ASSERT_TRUE(z.ConfigTimesAsRead());
    json = OrvoModelJson(z);
    EXPECT_TRUE(json.value(QStringLiteral("TxPowerLowPastLimit")).toBool());
    EXPECT_TRUE(OrvoModelReport(z).contains(
        QStringLiteral("TX power:        LOW for 400.0 s, past its limit")));

    status(25, 20);
    json = OrvoModelJson(z);
    EXPECT_FALSE(json.value(QStringLiteral("TxPowerLow")).toBool());
    EXPECT_FALSE(json.value(QStringLiteral("TxPowerLowPastLimit")).toBool());
    EXPECT_TRUE(OrvoModelReport(z).contains(QStringLiteral("TX power:        OK for 2.5 s")));
}

} // namespace
