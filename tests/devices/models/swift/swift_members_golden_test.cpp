// Swift, SwiftX and Martin golden bytes, written out by hand from the boards' layouts: their
// status and configuration pages and every write body their windows send.

#include "SwiftTestFrames.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftFamilyFields.h"
#include "devices/models/swift/SwiftRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QByteArray SwiftStatusPage0()
{
    return Octets({
        0x01, // 0 general status: normal
        0x90, 0x01, // 1 ADAIS 400
        0x58, 0x02, // 3 ADCOUP 600
        0x0C, // 5 vrcon 12
        0x09, 0x00, // 6 alarms: antenna and TX power low
        0xD0, 0x07, // 8 reverse power 2000 (2.000 dBm on Swift)
        0x20, 0x4E, // 10 forward power 20000
        0x50, 0x46, // 12 return loss 18000
        0x02, 0x00, // 14 cycles below the threshold 2
        0x01, 0x00, 0x02, 0x04, // 16 relay bytes 1..4
    });
}

QByteArray SwiftConfigPage0()
{
    return Octets({
        0x0C, // 0 vrcon 12
        0x01, // 1 UART mode 1
        0x64, 0x00, // 2 reverse offset 100
        0x96, 0x00, // 4 forward offset 150
        0xD4, 0xFE, // 6 power at the offset -30.0 dBm
        0x64, 0x00, // 8 multiplier 0.100
        0x78, 0x00, // 10 return-loss threshold 12.0 dB
        0xCE, // 12 minimum TX power -5.0 dBm, one signed byte
        0x05, 0x00, // 13 count 5
        0xC4, 0xFF, // 15 TX power low level -6.0 dBm
    });
}

TEST(SwiftGolden, StatusAndConfigurationPages)
{
    TClassOrvoDeviceInfoSwift d;
    d.ProcessOrvoFrame(SwiftReply(0x32, 0, SwiftStatusPage0()));
    d.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftConfigPage0()));
    const TSwiftStatus s = d.Status();
    EXPECT_TRUE(s.StatusGral.Status_Normal);
    EXPECT_FALSE(s.StatusGral.Status_Overload);
    EXPECT_EQ(s.ADAIS, 400);
    EXPECT_EQ(s.ADCOUP, 600);
    EXPECT_EQ(s.Alarms, 0x0009);
    EXPECT_EQ(s.PoweroutAislado, 2000);
    EXPECT_EQ(s.PoweroutAcoplado, 20000);
    EXPECT_EQ(s.PowerDiferencia, 18000);
    EXPECT_EQ(s.CantCiclosMenorUmbral, 2);
    EXPECT_EQ(s.Rele, (std::array<uint8_t, 4> { 1, 0, 2, 4 }));
    const TSwiftConfigurableInformation c = d.DeviceConfigurableInformation();
    EXPECT_EQ(c.vrcon, 12);
    EXPECT_EQ(c.UartMode, 1);
    EXPECT_EQ(c.bAislado, 100);
    EXPECT_EQ(c.bAcoplado, 150);
    EXPECT_EQ(c.M, -300);
    EXPECT_EQ(c.Multiplicador, 100);
    EXPECT_EQ(c.Umbral, 120);
    EXPECT_EQ(c.UmbralPtx, -50); // kept signed: not 20.6 dBm
    EXPECT_EQ(c.UmbralCtaCantMediciones, 5);
    EXPECT_EQ(c.NivelAlarmaTxPowerLow, -60);
    // A reply with another index is not this page.
    d.ProcessOrvoFrame(SwiftReply(0x39, 1, QByteArray(17, '\0')));
    EXPECT_EQ(d.DeviceConfigurableInformation(), c);
}

TEST(SwiftGolden, EveryWriteBody)
{
    TSwiftConfigurableInformation c;
    c.vrcon = 17;
    c.bAislado = 100;
    c.bAcoplado = 150;
    c.M = -300;
    c.Multiplicador = 91;
    c.Umbral = 120;
    c.UmbralPtx = -50;
    c.UmbralCtaCantMediciones = 5;
    c.NivelAlarmaTxPowerLow = -60;
    const std::pair<uint8_t, QByteArray> cases[] {
        { 1, Octets({ 0x11 }) },
        { 2, Octets({ 0x64, 0x00, 0x96, 0x00 }) },
        { 3, Octets({ 0xD4, 0xFE }) },
        { 4, Octets({ 0x5B, 0x00 }) },
        { 5, Octets({ 0x78, 0x00, 0xCE, 0x05, 0x00 }) },
        { 7, Octets({ 0xC4, 0xFF }) },
    };
    for (const auto& [index, bytes] : cases) {
        SCOPED_TRACE(int(index));
        EXPECT_EQ(Swift::ConfigBody(index, c), bytes);
    }
    EXPECT_TRUE(Swift::ConfigBody(6, c).isEmpty());
    EXPECT_TRUE(Swift::ConfigBody(0, c).isEmpty());
}

TEST(SwiftGolden, StatusBlockIsFiveTwoFiftyFiveThenFortyZeros)
{
    EXPECT_EQ(Swift::StatusBlockBody(), Octets({ 0x05, 0xFF }) + QByteArray(40, '\0'));
    TClassOrvoDeviceInfoSwift d;
    d.ClearAllTasks();
    ASSERT_TRUE(d.QueueStatusBlock());
    const QList<TSwiftRequest> queued = QueuedSwiftRequests(d);
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(
        queued[0], (TSwiftRequest { 0x29, 0, Octets({ 0x05, 0xFF }) + QByteArray(40, '\0') }));
    EXPECT_EQ(queued[1], (TSwiftRequest { 0x32, 0, {} }));
}

TEST(SwiftGolden, VrefChangeSendsTheOneByteVrefBodyAndNoEmptyWrite)
{
    TClassOrvoDeviceInfoSwift d;
    d.ClearAllTasks();
    ASSERT_TRUE(d.QueueVref(17));
    const QList<TSwiftRequest> expected {
        { 0x38, 1, Octets({ 0x11 }) },
        { 0x32, 0, {} },
        { 0x39, 0, {} },
    };
    EXPECT_EQ(QueuedSwiftRequests(d), expected);
}

struct TFirmwareCase
{
    uint8_t Major;
    uint8_t Minor;
    bool Extras;
};

class SwiftXFirmware : public ::testing::TestWithParam<TFirmwareCase>
{
};

TEST_P(SwiftXFirmware, ExtrasOnlyAboveOnePointThree)
{
    TClassOrvoDeviceInfoSwiftX x;
    x.ProcessOrvoFrame(SwiftVersionReply(GetParam().Major, GetParam().Minor));
    EXPECT_EQ(x.IsVersion1_4orSuperior(), GetParam().Extras);
    // 20: filter index 5; 17, 18: enabled masks (antenna and TX power low).
    x.ProcessOrvoFrame(SwiftReply(0x32, 0, SwiftStatusPage0() + Octets({ 0x05 })));
    x.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftConfigPage0() + Octets({ 0x09, 0x00 })));
    const TSwiftConfigurableInformation c = x.DeviceConfigurableInformation();
    EXPECT_EQ(c.ADCantSamples, GetParam().Extras ? 5 : 0);
    EXPECT_EQ(c.AlarmEnabledMask(0), GetParam().Extras);
    EXPECT_FALSE(c.AlarmEnabledMask(1));
    EXPECT_FALSE(c.AlarmEnabledMask(2));
    EXPECT_EQ(c.AlarmEnabledMask(3), GetParam().Extras);
    EXPECT_EQ(c.UmbralPtx, -50);
    // For programs, what the firmware does not carry is null, not false or 0.
    for (const TOrvoDeviceField& f : SwiftFamily::SwiftFields(x)) {
        if (f.Name == QLatin1String("AlarmOverloadEnabled")
            || f.Name == QLatin1String("fDeviceConfigurableInformation.ADCantSamples")) {
            SCOPED_TRACE(f.Name.toStdString());
            EXPECT_EQ(f.Value(x).isNull(), !GetParam().Extras);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, SwiftXFirmware,
    ::testing::Values(TFirmwareCase { 1, 3, false }, TFirmwareCase { 1, 4, true },
        TFirmwareCase { 0, 9, false }, TFirmwareCase { 2, 0, true }),
    [](const auto& info) {
        return "v" + std::to_string(info.param.Major) + "_" + std::to_string(info.param.Minor);
    });

// SwiftX from firmware 1.4: the filter as one byte on index 5 (the thresholds there are five
// bytes), the enable bits as both mask bytes on index 8, each followed by the page reporting it
// (the filter also by configuration page 0).
TEST(SwiftXGolden, FilterAndAlarmEnableWrites)
{
    TClassOrvoDeviceInfoSwiftX x;
    x.ProcessOrvoFrame(SwiftVersionReply(1, 4));
    // Enabled: antenna, overload, communication error, TX power low; bit 7 of byte 2 as well.
    x.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftConfigPage0() + Octets({ 0x0F, 0x80 })));
    x.ClearAllTasks();
    ASSERT_TRUE(x.QueueFilter(4));
    TSwiftConfigurableInformation c = x.DeviceConfigurableInformation();
    c.SetAlarmEnabledMask(1, false);
    ASSERT_TRUE(x.QueueAlarmsEnabled(c));
    const QList<TSwiftRequest> expected {
        { 0x38, 5, Octets({ 0x04 }) }, // 16 samples
        { 0x32, 0, {} },
        { 0x39, 0, {} },
        { 0x38, 8, Octets({ 0x0D, 0x80 }) }, // overload off; byte 2 as the board reported it
        { 0x39, 0, {} },
    };
    EXPECT_EQ(QueuedSwiftRequests(x), expected);
    // Beyond 64 samples goes as 64.
    c.ADCantSamples = 9;
    EXPECT_EQ(SwiftX::FilterBody(c), Octets({ 0x06 }));
}

// Firmware 1.3 has neither value, and its index 5 is the thresholds alone.
TEST(SwiftXGolden, OlderFirmwareTakesNeitherWrite)
{
    TClassOrvoDeviceInfoSwiftX x;
    x.ProcessOrvoFrame(SwiftVersionReply(1, 3));
    x.ClearAllTasks();
    EXPECT_FALSE(x.QueueFilter(4));
    EXPECT_FALSE(x.QueueAlarmsEnabled({}));
    EXPECT_TRUE(QueuedSwiftRequests(x).isEmpty());
}

// The activity-log line of a PC check: the sum with its parts, and its result in the shortest
// form.
TEST(SwiftPcCheck, LogLineShowsTheSumAndItsResult)
{
    struct TCase
    {
        uint16_t Ad, Base, Multiplier;
        int Pot;
        const char* Line;
    };
    const TCase cases[] {
        { 600, 200, 100, -300, "ADCoup(600) - bAcop(200) * Multip(100) + M(-30) =10" },
        { 400, 200, 91, -300, "ADCoup(400) - bAcop(200) * Multip(91) + M(-30) =-11.8" },
        { 150, 200, 100, -305, "ADCoup(150) - bAcop(200) * Multip(100) + M(-30.5) =-35.5" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            Swift::PcCheckLogLine(c.Ad, c.Base, c.Multiplier, c.Pot), QString::fromLatin1(c.Line));
}

TEST(MartinGolden, StatusAndConfigurationPages)
{
    TClassOrvoDeviceInfoMartin m;
    m.ProcessOrvoFrame(SwiftReply(0x32, 0, MartinStatusPage0()));
    const TMartinStatus s = m.Status();
    EXPECT_EQ(s.AlarmsStatus, 1);
    EXPECT_EQ(s.AlarmsRtdoByte, 0x04);
    EXPECT_TRUE(s.AlarmsRtdo(2));
    EXPECT_FALSE(s.AlarmsRtdo(0));
    EXPECT_EQ(s.ADIsense, (std::array<uint16_t, 3> { 400, 420, 1024 }));
    EXPECT_EQ(s.ADReferenceMV, 3300);
    EXPECT_TRUE(m.InputTecla());
    EXPECT_EQ(m.DeviceConfigurableInformation().AlarmsEnabledMaskByte, 0x05);

    m.ProcessOrvoFrame(SwiftReply(0x39, 0,
        Octets({
            0xC8, 0x00, 0x20, 0x03, // input 1: 200..800
            0xC9, 0x00, 0x21, 0x03, // input 2: 201..801
            0xCA, 0x00, 0xFF, 0x03, // input 3: 202..1023
            0x03, // enabled inputs 1 and 2
        })));
    const TMartinConfigurableInformation c = m.DeviceConfigurableInformation();
    EXPECT_EQ(c.ADUmbralMin, (std::array<uint16_t, 3> { 200, 201, 202 }));
    EXPECT_EQ(c.ADUmbralMax, (std::array<uint16_t, 3> { 800, 801, 1023 }));
    EXPECT_TRUE(c.AlarmEnabledMask(1));
    EXPECT_FALSE(c.AlarmEnabledMask(2));
}

TEST(MartinGolden, ConfigurationWriteIsThirteenDefinedBytesThenZerosToFortySeven)
{
    TMartinConfigurableInformation c;
    c.ADUmbralMin = { 200, 201, 202 };
    c.ADUmbralMax = { 800, 801, 1023 };
    c.AlarmsEnabledMaskByte = 0x03;
    const QByteArray expected
        = Octets({ 0xC8, 0x00, 0x20, 0x03, 0xC9, 0x00, 0x21, 0x03, 0xCA, 0x00, 0xFF, 0x03, 0x03 })
        + QByteArray(34, '\0');
    EXPECT_EQ(Martin::ConfigBody(c), expected);
    TClassOrvoDeviceInfoMartin m;
    m.ClearAllTasks();
    ASSERT_TRUE(m.QueueConfiguration(c));
    const QList<TSwiftRequest> queued = QueuedSwiftRequests(m);
    ASSERT_EQ(queued.size(), 2);
    EXPECT_EQ(queued[0], (TSwiftRequest { 0x38, 0, expected }));
    EXPECT_EQ(queued[1], (TSwiftRequest { 0x39, 0, {} }));
}

TEST(MartinGolden, EngineerModeHasAFlagOfItsOwn)
{
    TClassOrvoDeviceInfoMartin m;
    EXPECT_NE(SwiftFlag::MartinEngMode, TOrvoLogicalInformation::PollingModeFlag);
    EXPECT_TRUE(m.LogicalInformationPollingMode());
    m.SetLogicalInformation(SwiftFlag::MartinEngMode, true);
    m.SetLogicalInformation(SwiftFlag::MartinEngMode, false);
    EXPECT_TRUE(m.LogicalInformationPollingMode());
    // Nor does it share the bypass input's flag, or an edit area's.
    EXPECT_NE(SwiftFlag::MartinEngMode, SwiftFlag::InputTecla);
    for (const TOrvoEditArea& a : MartinDefinition.EditAreas) {
        EXPECT_NE(a.EditingFlag, SwiftFlag::MartinEngMode);
        EXPECT_NE(a.FinishedFlag, SwiftFlag::MartinEngMode);
        EXPECT_NE(a.FinishedFlag, SwiftFlag::InputTecla);
    }
}

// The one-byte minimum TX power: the console writes only what the signed and unsigned readings
// of the byte agree on, and shows a byte outside that as it is, with both readings. SwiftZ's
// two-byte field keeps its range.
TEST(SwiftGolden, OneByteMinimumTxPowerIsWrittenOnlyWhereBothReadingsAgree)
{
    EXPECT_EQ(Swift::BytePowerText(50), QStringLiteral("5.0 dBm"));
    EXPECT_EQ(Swift::BytePowerText(127), QStringLiteral("12.7 dBm"));
    EXPECT_EQ(Swift::BytePowerText(-50),
        QStringLiteral("byte 0xCE: -5.0 dBm read signed, 20.6 dBm read unsigned"));
    EXPECT_EQ(Swift::BytePowerText(-128),
        QStringLiteral("byte 0x80: -12.8 dBm read signed, 12.8 dBm read unsigned"));
    struct TCase
    {
        std::function<std::unique_ptr<TClassOrvoDeviceInfo>()> Make;
        TOrvoModelSettings Settings;
        const char* Field;
        int Minimum;
        int Maximum;
    };
    const TCase cases[] {
        { [] { return std::make_unique<TClassOrvoDeviceInfoSwift>(); },
            SwiftFamily::SwiftSettings(), "fDeviceConfigurableInformation.UmbralPtx", 0, 127 },
        { [] { return std::make_unique<TClassOrvoDeviceInfoSwiftX>(); },
            SwiftFamily::SwiftSettings(), "fDeviceConfigurableInformation.UmbralPtx", 0, 127 },
        { [] { return std::make_unique<TClassOrvoDeviceInfoSwiftY>(); },
            SwiftFamily::SwiftYSettings(), "fDeviceConfigurableInformation.UmbralRetLowPowerTxMin",
            0, 127 },
        { [] { return std::make_unique<TClassOrvoDeviceInfoSwiftZ>(); },
            SwiftFamily::SwiftZSettings(), "fDeviceConfigurableInformation.UmbralRetLowPowerTxMin",
            -300, 400 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        const std::unique_ptr<TClassOrvoDeviceInfo> device = c.Make();
        const std::vector<TOrvoWritableField> fields = c.Settings.Fields(*device);
        const auto f = std::find_if(fields.begin(), fields.end(),
            [&c](const TOrvoWritableField& w) { return w.Name == QLatin1String(c.Field); });
        ASSERT_NE(f, fields.end());
        EXPECT_EQ(f->Minimum, c.Minimum);
        EXPECT_EQ(f->Maximum, c.Maximum);
    }
}

// Martin: an input whose low limit is above its upper one could never be clear; set refuses it
// before anything is written.
TEST(MartinGolden, ALowLimitAboveTheUpperOneIsRefused)
{
    TClassOrvoDeviceInfoMartin m;
    const TOrvoModelSettings settings = SwiftFamily::MartinSettings();
    const QString low = QStringLiteral("fDeviceConfigurableInformation.ADUmbralMin[2]");
    const QString high = QStringLiteral("fDeviceConfigurableInformation.ADUmbralMax[2]");
    const QString refusal
        = settings.Refusal(m, QStringLiteral("configuration"), { { low, 600 }, { high, 500 } });
    EXPECT_TRUE(refusal.contains(QStringLiteral("ISense 2"))) << refusal.toStdString();
    EXPECT_FALSE(
        settings.Accept(m, QStringLiteral("configuration"), { { low, 600 }, { high, 500 } })
            .Queued);
    EXPECT_TRUE(
        settings.Refusal(m, QStringLiteral("configuration"), { { low, 500 }, { high, 500 } })
            .isEmpty());
}

} // namespace
