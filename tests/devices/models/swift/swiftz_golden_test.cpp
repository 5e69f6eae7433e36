// SwiftZ and SwiftY golden bytes: every reply page the boards send and every write body the
// console sends, written out by hand from the boards' documented layouts (offsets in the comments
// count from the first byte after the serial number). The decoders, the body builders and the
// simulator share one declaration per page; these fixtures do not, so they keep it true.

#include "SwiftTestFrames.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftPages.h"
#include "devices/models/swift/SwiftRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// ---- Status pages ---------------------------------------------------------------------------

QByteArray StatusPage0Short()
{
    // Two-byte values are little-endian, signed where a power is negative: 0x6A, 0xFF is 0xFF6A =
    // -150 hundredths, so -1.50 dBm, and the alarm bytes 0x11, 0x80 give 0x8011, bits 0, 4 and 15.
    // The short form ends after the eighth relay byte, 24 bytes in all.
    return Octets({
        0x03, // 0 general status: normal and overload
        0x08, 0x02, // 1 ADAIS 520
        0xBC, 0x02, // 3 ADCOUP 700
        0x0C, // 5 vrcon 12
        0x11, 0x80, // 6 alarms 1, 5 and 16
        0xC8, 0x00, // 8 reverse power 2.00 dBm
        0x6A, 0xFF, // 10 forward power -1.50 dBm
        0x08, 0x07, // 12 return loss 18.00 dB
        0x03, 0x00, // 14 cycles below the threshold 3
        0x01, 0x40, 0x80, 0x00, 0x3F, 0x00, 0x00, 0x02, // 16 relay bytes 1..8
    });
}

// Adds two three-byte little-endian counts at offsets 24 and 27, for 30 bytes in all; 0x10, 0x0E,
// 0x00 is 0x000E10 = 3600.
QByteArray StatusPage0Long()
{
    return StatusPage0Short()
        + Octets({
            0x45, 0x23, 0x01, // 24 time above the low level 0x012345 tenths
            0x10, 0x0E, 0x00, // 27 time below the low level 3600 tenths
        });
}

// vrcon comes in apart from the status because the decoder files offset 5 in the configuration
// record, not in TSwiftZStatus; callers pass DeviceConfigurableInformation().vrcon.
void ExpectStatusPage0(const TSwiftZStatus& s, uint8_t vrcon)
{
    EXPECT_TRUE(s.StatusGral.Status_Normal);
    EXPECT_TRUE(s.StatusGral.Status_Overload);
    EXPECT_EQ(s.ADAIS, 520);
    EXPECT_EQ(s.ADCOUP, 700);
    EXPECT_EQ(vrcon, 12);
    EXPECT_EQ(s.AlarmsRtdo, 0x8011);
    // Alarms count from 1: alarm n is bit n - 1 of AlarmsRtdo, so 16 is bit 15 (0x8000), and 17
    // lies past the 16 bits and reads false.
    EXPECT_TRUE(s.AlarmActive(1));
    EXPECT_TRUE(s.AlarmActive(5));
    EXPECT_TRUE(s.AlarmActive(16));
    EXPECT_FALSE(s.AlarmActive(2));
    EXPECT_FALSE(s.AlarmActive(17));
    EXPECT_EQ(s.PoweroutAislado, 200);
    EXPECT_EQ(s.PoweroutAcoplado, -150);
    // The return loss is taken from offset 12 as sent, not worked out from the two powers: 200 -
    // (-150) would give 350, not 1800.
    EXPECT_EQ(s.PowerDiferencia, 1800);
    EXPECT_EQ(s.CantCiclosMenorUmbral, 3);
    EXPECT_EQ(s.Rele, (std::array<uint8_t, 8> { 0x01, 0x40, 0x80, 0x00, 0x3F, 0x00, 0x00, 0x02 }));
    // The low six bits drive the relay; bits 6 and 7 are the forced marks.
    EXPECT_TRUE(SwiftRelayActive(s.Rele[0]));
    // 0x40 and 0x80 have the low six bits clear, so a forced mark alone does not make a relay
    // active.
    EXPECT_FALSE(SwiftRelayActive(s.Rele[1]));
    EXPECT_FALSE(SwiftRelayActive(s.Rele[2]));
}

// Page 1 is 37 bytes. The five unused bytes hold arbitrary values that the encoder is not expected
// to give back; its output is compared only from offset 5 on.
QByteArray StatusPage1()
{
    QByteArray b = Octets({ 0xAA, 0xBB, 0xCC, 0xDD, 0xEE }); // 0 not used
    for (int k = 1; k <= 16; ++k)
        b.append(char(k)); // 5 counters 1..16
    for (int k = 1; k <= 16; ++k)
        b.append(char(100 + k)); // 21 thresholds 101..116
    return b;
}

TEST(SwiftZGolden, StatusPage0DecodesEveryFieldAndTheTimersOfTheLongForm)
{
    TClassOrvoDeviceInfoSwiftZ z;
    // Page 0 of reply 0x32, carrying the 30-byte long form, so the timers at 24 and 27 are
    // present.
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, StatusPage0Long()));
    const TSwiftZStatus s = z.Status();
    ExpectStatusPage0(s, z.DeviceConfigurableInformation().vrcon);
    EXPECT_EQ(s.TxLowerPowerTimeHigh, 0x012345u);
    EXPECT_EQ(s.TxLowerPowerTimeLow, 3600u);

    // The simulator's side of the same declaration gives the same bytes back.
    TSwiftZConfigurableInformation c;
    // The page 0 encoder writes offset 5 from the configuration record, so the record must hold
    // the same 12 that the decoder stored there.
    c.vrcon = 12;
    SwiftPages::TTimes t { s.TxLowerPowerTimeHigh, s.TxLowerPowerTimeLow };
    // Page 0 followed by the times page rebuilds the long form byte for byte, which holds the
    // encoder to the same fixture as the decoder.
    EXPECT_EQ(OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage0>(s, c)
            + OrvoEncodePage<SwiftPages::TTimesPage>(t),
        StatusPage0Long());
}

TEST(SwiftZGolden, ShortStatusPage0LeavesTheTimersAsTheyWere)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, StatusPage0Long()));
    QByteArray changed = StatusPage0Short();
    // Offset 1 is the low byte of ADAIS: 0x0209 = 521, which shows the second, 24-byte frame was
    // decoded while the timers from the first were kept.
    changed[1] = char(0x09); // ADAIS 521
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, changed));
    EXPECT_EQ(z.Status().ADAIS, 521);
    EXPECT_EQ(z.Status().TxLowerPowerTimeHigh, 0x012345u);
    EXPECT_EQ(z.Status().TxLowerPowerTimeLow, 3600u);
}

TEST(SwiftZGolden, StatusPage1CountersAndThresholdsAndPage2ChangesNothing)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x32, 1, StatusPage1()));
    const TSwiftZStatus s = z.Status();
    for (std::size_t k = 0; k < 16; ++k) {
        // Index k of each array comes from byte 5 + k and byte 21 + k of the page.
        EXPECT_EQ(s.AlarmsCuenta[k], k + 1);
        EXPECT_EQ(s.AlarmsUmbral[k], k + 101);
    }
    // The accessors count alarms from 1: AlarmCuenta(16) reads AlarmsCuenta[15], which is 16.
    EXPECT_EQ(s.AlarmCuenta(16), 16);
    EXPECT_EQ(s.AlarmUmbral(1), 101);
    EXPECT_EQ(s.AlarmUmbral(17, 9), 9); // outside 1..16: the caller's default
    // ReleAt(0, 7) gives back 7, the caller's default, not a relay byte.
    EXPECT_EQ(s.ReleAt(0, 7), 7);
    // Page 2 with 37 bytes of 0x77 must leave every status field as it was; the whole struct is
    // compared.
    z.ProcessOrvoFrame(SwiftReply(0x32, 2, QByteArray(37, char(0x77))));
    EXPECT_EQ(z.Status(), s);
    // The encoder does not reproduce the unused head, so only offsets 5 onward are compared.
    EXPECT_EQ(OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage1>(s).mid(5), StatusPage1().mid(5));
}

// ---- Configuration page 0 -------------------------------------------------------------------

// Offsets 0..14 of both members.
QByteArray ConfigHead()
{
    // PotInit 0xD4, 0xFE is 0xFED4 = -300 tenths; the multiplier 0x0064 = 100 is in thousandths,
    // hence 0.100.
    return Octets({
        0x0C, // 0 vrcon 12
        0x02, // 1 UART mode 2
        0x05, // 2 board type 5
        0xC8, 0x00, // 3 ADInit 200
        0xD4, 0xFE, // 5 PotInit -30.0 dBm
        0x20, 0x03, // 7 ADFinal 800
        0x2C, 0x01, // 9 PotFinal 30.0 dBm
        0x64, 0x00, // 11 multiplier 0.100
        0x78, 0x00, // 13 return-loss threshold 12.0 dB
    });
}

// From the enabled mask to the slave timeout (SwiftZ offsets 22..45).
QByteArray ConfigTail()
{
    // Mask bytes come low byte first: 0xFF, 0x90 is 0x90FF, bits 0-7, 12 and 15, which are alarms
    // 1-8, 13 and 16. The tail is 24 bytes long: offsets 22..45 on SwiftZ and 21..44 on SwiftY.
    return Octets({
        0xFF, 0x90, // enabled mask: alarms 1-8, 13 and 16
        0xFF, 0x80, // installed mask: alarms 1-8 and 16
        0x01, // relay logic
        0x0F, // relays installed
        0x01, 0x08, 0x08, 0x04, 0x08, 0x02, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04,
        0x08, // relay mask of alarms 1..16
        0x50, // master timeout 80 ms
        0xC8, // slave timeout 200 x 200 ms
    });
}

// The head, seven SwiftZ bytes at 15..21 and the tail make 46 bytes, the part that the page 0
// encoder produces.
QByteArray SwiftZConfigFixed()
{
    return ConfigHead()
        + Octets({
            0xCE, 0xFF, // 15 minimum TX power for VSWR detection -5.0 dBm
            0x05, 0x00, // 17 sensitivity 5
            0xD4, 0xFE, // 19 TX power low level -30.0 dBm
            0x04, // 21 filter: 16 samples
        })
        + ConfigTail();
}

// 53 bytes: the two three-byte times at 46 and 49, then the RS485 address at 52.
QByteArray SwiftZConfigLong()
{
    return SwiftZConfigFixed()
        + Octets({
            0x1E, 0x00, 0x00, // 46 time-high 30 tenths
            0x10, 0x0E, 0x00, // 49 time-low 3600 tenths
            0x02, // 52 RS485 address 2
        });
}

// 47 bytes: the address follows the tail directly, at offset 46, with no times.
QByteArray SwiftZConfigShort()
{
    return SwiftZConfigFixed() + Octets({ 0x03 }); // 46 RS485 address 3
}

// The SwiftY minimum takes one byte, so every later offset is one lower: the filter is at 20, the
// tail at 21..44 and the times at 45 and 48. That makes 51 bytes, with no RS485 address.
QByteArray SwiftYConfigLong()
{
    return ConfigHead()
        + Octets({
            0xCE, // 15 minimum TX power -5.0 dBm, one signed byte
            0x05, 0x00, // 16 sensitivity 5
            0xD4, 0xFE, // 18 TX power low level -30.0 dBm
            0x04, // 20 filter
        })
        + ConfigTail()
        + Octets({
            0x1E, 0x00, 0x00, // 45 time-high 30 tenths
            0x10, 0x0E, 0x00, // 48 time-low 3600 tenths
        });
}

// Holds for every layout, since the head, the tail and the values between them are the same in all
// the fixtures.
void ExpectConfigCommon(const TSwiftZConfigurableInformation& c)
{
    EXPECT_EQ(c.vrcon, 12);
    EXPECT_EQ(c.UartMode, 2);
    EXPECT_EQ(c.BoardType, 5);
    EXPECT_EQ(c.ADInit, 200);
    EXPECT_EQ(c.PotInit, -300);
    EXPECT_EQ(c.ADFinal, 800);
    EXPECT_EQ(c.PotFinal, 300);
    EXPECT_EQ(c.Multiplicador, 100);
    EXPECT_EQ(c.UmbralRetLoss, 120);
    EXPECT_EQ(c.UmbralRetLowPowerTxMin, -50);
    EXPECT_EQ(c.UmbralCtaCantMediciones, 5);
    EXPECT_EQ(c.NivelAlarmaTxPowerLow, -300);
    EXPECT_EQ(c.AdSampleRatio, 4);
    // AlarmsEnabledMask joins the two mask bytes low byte first.
    EXPECT_EQ(c.AlarmsEnabledMask(), 0x90FF);
    EXPECT_EQ(c.AlarmsInstalledMask(), 0x80FF);
    // Alarm 13 is bit 12 (0x1000), which is set in 0x90FF; alarm 14 is bit 13 (0x2000), which is
    // clear.
    EXPECT_TRUE(c.AlarmEnabledMask(13));
    EXPECT_FALSE(c.AlarmEnabledMask(14));
    EXPECT_TRUE(c.AlarmInstalledMask(16));
    // Alarm 9 is bit 8 (0x0100), which 0x80FF lacks.
    EXPECT_FALSE(c.AlarmInstalledMask(9));
    EXPECT_TRUE(c.AlarmInstalledMask(0, true)); // outside 1..16: the caller's default
    EXPECT_EQ(c.RelayLogicaConfig, 0x01);
    EXPECT_EQ(c.RelayInstalled, 0x0F);
    // Relay entries count from 1: entry 1 is the first of the 16 bytes (0x01) and entry 16 the
    // last (0x08).
    EXPECT_EQ(c.RelayConfiguration(1), 0x01);
    EXPECT_EQ(c.RelayConfiguration(16), 0x08);
    EXPECT_EQ(c.RelayConfiguration(17, 0x55), 0x55);
    EXPECT_EQ(c.TimeOutUartSlave_ms, 80);
    EXPECT_EQ(c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries, 200);
}

TEST(SwiftZGolden, LongConfigPage0StoresTimesInSecondsAndTheAddressAfterThem)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfigLong()));
    const TSwiftZConfigurableInformation c = z.DeviceConfigurableInformation();
    ExpectConfigCommon(c);
    // SwiftZ keeps the times in seconds: 30 tenths become 3 and 3600 tenths become 360.
    EXPECT_EQ(c.UmbralTxLowerPowerTimeHigh, 3u);
    EXPECT_EQ(c.UmbralTxLowerPowerTimeLow, 360u);
    EXPECT_EQ(c.RS485Address, 2);
    // The encoder gives only the 46 fixed bytes; the times and the address are not in its output.
    EXPECT_EQ(OrvoEncodePage<SwiftPages::TSwiftZConfigPage0>(c), SwiftZConfigFixed());
}

TEST(SwiftZGolden, ShortConfigPage0TakesTheAddressFromOffset46AndKeepsTheTimes)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfigShort()));
    const TSwiftZConfigurableInformation c = z.DeviceConfigurableInformation();
    ExpectConfigCommon(c);
    EXPECT_EQ(c.RS485Address, 3);
    // A fresh device starts with zero times, and a short page carries none to overwrite them.
    EXPECT_EQ(c.UmbralTxLowerPowerTimeHigh, 0u);
    EXPECT_EQ(c.UmbralTxLowerPowerTimeLow, 0u);
}

TEST(SwiftYGolden, ConfigPage0HasAByteMinimumAndUndividedTimes)
{
    TClassOrvoDeviceInfoSwiftY y;
    y.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftYConfigLong()));
    const TSwiftZConfigurableInformation c = y.DeviceConfigurableInformation();
    ExpectConfigCommon(c); // the byte 0xCE is -5.0 dBm, not 20.6
    // SwiftY keeps the times as sent, in tenths: 30 and 3600.
    EXPECT_EQ(c.UmbralTxLowerPowerTimeHigh, 30u);
    EXPECT_EQ(c.UmbralTxLowerPowerTimeLow, 3600u);
    // The SwiftY encoder gives 45 bytes, so the raw time bytes are appended to match the 51-byte
    // fixture.
    EXPECT_EQ(
        OrvoEncodePage<SwiftPages::TSwiftYConfigPage0>(c) + Octets({ 0x1E, 0, 0, 0x10, 0x0E, 0 }),
        SwiftYConfigLong());
}

// Where the optional parts are judged: by the reply's own data. A frame-length rule moves with
// the serial number's length: with no serial number a long page looks short, with a long one a
// short page looks long and the decoder reads past it.
struct TLayoutCase
{
    // Number of '7' characters put in the reply's serial number; 0 means none.
    int SerialLength;
    // Picks the long fixture, with the times (and, on SwiftZ configuration, the address at 52), or
    // the short one.
    bool Long;
};

class SwiftOptionalParts : public ::testing::TestWithParam<TLayoutCase>
{
protected:
    // A serial number of the case's length made only of '7'; a length of 0 gives an empty one.
    QByteArray Serial() const { return QByteArray(GetParam().SerialLength, '7'); }
};

TEST_P(SwiftOptionalParts, SwiftZStatusTimersFollowTheBodyLength)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(
        SwiftReply(0x32, 0, GetParam().Long ? StatusPage0Long() : StatusPage0Short(), Serial()));
    ExpectStatusPage0(z.Status(), z.DeviceConfigurableInformation().vrcon);
    // A short page leaves the fresh device's timers at zero, whatever the serial length.
    EXPECT_EQ(z.Status().TxLowerPowerTimeHigh, GetParam().Long ? 0x012345u : 0u);
    EXPECT_EQ(z.Status().TxLowerPowerTimeLow, GetParam().Long ? 3600u : 0u);
}

TEST_P(SwiftOptionalParts, SwiftZConfigTimesAndAddressFollowTheBodyLength)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(
        SwiftReply(0x39, 0, GetParam().Long ? SwiftZConfigLong() : SwiftZConfigShort(), Serial()));
    const TSwiftZConfigurableInformation c = z.DeviceConfigurableInformation();
    ExpectConfigCommon(c);
    EXPECT_EQ(c.RS485Address, GetParam().Long ? 2 : 3);
    // The long page's 3600 tenths are stored as 360 seconds.
    EXPECT_EQ(c.UmbralTxLowerPowerTimeLow, GetParam().Long ? 360u : 0u);
}

TEST_P(SwiftOptionalParts, SwiftYStatusAndConfigTimesFollowTheBodyLength)
{
    TClassOrvoDeviceInfoSwiftY y;
    y.ProcessOrvoFrame(
        SwiftReply(0x32, 0, GetParam().Long ? StatusPage0Long() : StatusPage0Short(), Serial()));
    EXPECT_EQ(y.Status().TxLowerPowerTimeLow, GetParam().Long ? 3600u : 0u);
    // The first 45 bytes are the fixed part, so the short SwiftY page carries no times.
    const QByteArray config = GetParam().Long ? SwiftYConfigLong() : SwiftYConfigLong().left(45);
    y.ProcessOrvoFrame(SwiftReply(0x39, 0, config, Serial()));
    const TSwiftZConfigurableInformation c = y.DeviceConfigurableInformation();
    ExpectConfigCommon(c);
    EXPECT_EQ(c.UmbralTxLowerPowerTimeLow, GetParam().Long ? 3600u : 0u);
}

// Four serial lengths, each with the short and the long body: eight cases.
INSTANTIATE_TEST_SUITE_P(SerialLengths, SwiftOptionalParts,
    ::testing::Values(TLayoutCase { 0, false }, TLayoutCase { 0, true }, TLayoutCase { 8, false },
        TLayoutCase { 8, true }, TLayoutCase { 10, false }, TLayoutCase { 10, true },
        TLayoutCase { 12, false }, TLayoutCase { 12, true }),
    [](const auto& info) {
        // Names each case from its parameters, for example "serial10_long" for a ten-character
        // serial and a long body.
        return "serial" + std::to_string(info.param.SerialLength)
            + (info.param.Long ? "_long" : "_short");
    });

TEST(SwiftZGolden, ACutLongConfigPageDoesNotTakeATimerByteForTheAddress)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfigLong()));
    // Cut to 47 bytes, the same length as a short page, this page's byte 46 is 0x1E, the first
    // time-high byte (30), not an address. The address stays 2 and the times stay 360 from the
    // first frame.
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfigLong().left(47)));
    EXPECT_EQ(z.DeviceConfigurableInformation().RS485Address, 2);
    EXPECT_EQ(z.DeviceConfigurableInformation().UmbralTxLowerPowerTimeLow, 360u);
}

TEST(SwiftZGolden, WritingOneMaskByteLeavesTheOtherAlarms)
{
    TSwiftZConfigurableInformation c;
    // Mask bytes count from 1: byte 1 = 0x03 sets alarms 1 and 2; byte 2 = 0x81 sets bits 8 and
    // 15, which are alarms 9 and 16.
    c.SetAlarmsEnabledMaskByte(1, 0x03);
    c.SetAlarmsEnabledMaskByte(2, 0x81);
    c.SetAlarmsEnabledMaskByte(3, 0xFF); // no third byte: nothing changes
    // Exactly alarms 1, 2, 9 and 16 end up enabled, so each setter wrote only its own byte.
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(c.AlarmEnabledMask(k), k == 1 || k == 2 || k == 9 || k == 16) << k;
}

// ---- Write bodies ---------------------------------------------------------------------------

TSwiftZConfigurableInformation WriteConfig()
{
    // Sets each field that a configuration body reads; Multiplicador 1234 = 0x04D2 goes out as
    // 0xD2, 0x04.
    TSwiftZConfigurableInformation c;
    c.UartMode = 2;
    c.RS485Address = 3;
    c.vrcon = 17;
    c.ADInit = 200;
    c.PotInit = -300;
    c.ADFinal = 800;
    c.PotFinal = 300;
    c.Multiplicador = 1234;
    c.AdSampleRatio = 6;
    c.AlarmsEnabledMaskByte = { 0x1F, 0x00 };
    c.RelayLogicaConfig = 0x02;
    c.RelayInstalled = 0x0F;
    c.BoardType = 5;
    c.AlarmsInstalledMaskByte = { 0xFF, 0x80 };
    c.AlarmRelaySet = { 1, 8, 8, 4, 8, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8 };
    c.TimeOutUartSlave_ms = 80;
    c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries = 200;
    return c;
}

struct TBodyCase
{
    // Configuration index passed to ConfigBody.
    uint8_t Index;
    // Expected body, written out by hand.
    QByteArray Bytes;
};

TEST(SwiftZGolden, EveryConfigurationBodyFromTheRecord)
{
    const TSwiftZConfigurableInformation c = WriteConfig();
    // Bodies take their fields in record order, with two-byte values low byte first. Index 0 is
    // UartMode then RS485Address, index 8 is RelayLogicaConfig then RelayInstalled, and index 12
    // holds the two timeouts, 80 (0x50) and 200 (0xC8).
    const TBodyCase cases[] {
        { 0, Octets({ 0x02, 0x03 }) }, // interface 2, RS485 address 3
        { 1, Octets({ 0x11 }) }, // vrcon 17
        { 2, Octets({ 0xC8, 0x00, 0xD4, 0xFE, 0x20, 0x03, 0x2C, 0x01 }) },
        { 3, Octets({ 0xD2, 0x04 }) }, // multiplier 1.234
        { 5, Octets({ 0x06 }) }, // 64 samples
        { 7, Octets({ 0x1F, 0x00 }) },
        { 8, Octets({ 0x02, 0x0F }) },
        { 9, Octets({ 0x05 }) },
        { 10, Octets({ 0xFF, 0x80 }) },
        { 11, Octets({ 1, 8, 8, 4, 8, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8 }) },
        { 12, Octets({ 0x50, 0xC8 }) },
    };
    for (const TBodyCase& b : cases) {
        SCOPED_TRACE(int(b.Index));
        // Both models build the same body for each index listed here.
        EXPECT_EQ(SwiftZ::ConfigBody(b.Index, c), b.Bytes);
        EXPECT_EQ(SwiftY::ConfigBody(b.Index, c), b.Bytes);
    }
    // Indexes 4 and 13 yield no body: ConfigBody returns an empty array for them.
    EXPECT_TRUE(SwiftZ::ConfigBody(4, c).isEmpty());
    EXPECT_TRUE(SwiftZ::ConfigBody(13, c).isEmpty());
}

TEST(SwiftZGolden, ReturnLossAndPowerLowBodiesAreClampedPerMember)
{
    // 12.0 dB, -5.0 dBm, 5 measurements.
    EXPECT_EQ(
        SwiftZ::ReturnLossBody({ 120, -50, 5 }), Octets({ 0x78, 0x00, 0xCE, 0xFF, 0x05, 0x00 }));
    // 35.0 dB and -40.0 dBm are beyond what the board takes: 30.0 dB and -30.0 dBm.
    EXPECT_EQ(
        SwiftZ::ReturnLossBody({ 350, -400, 5 }), Octets({ 0x2C, 0x01, 0xD4, 0xFE, 0x05, 0x00 }));
    // SwiftY: the minimum TX power is one signed byte.
    EXPECT_EQ(SwiftY::ReturnLossBody({ 120, -50, 5 }), Octets({ 0x78, 0x00, 0xCE, 0x05, 0x00 }));
    // The SwiftY byte is signed, so -300 is clamped to -128 and sent as 0x80.
    EXPECT_EQ(SwiftY::ReturnLossBody({ 120, -300, 5 }), Octets({ 0x78, 0x00, 0x80, 0x05, 0x00 }));
    // 1 h 0 min 30 s = 36300 tenths; time-high 3.0 s.
    EXPECT_EQ(SwiftZ::PowerLowBody({ -300, 30, 36300 }),
        Octets({ 0xD4, 0xFE, 0x1E, 0x00, 0x00, 0xCC, 0x8D, 0x00 }));
    // PowerLowBody sends the level, then time-high and time-low as three little-endian bytes each:
    // 36300 = 0x008DCC goes out as 0xCC, 0x8D, 0x00. A level of 500 is clamped to 400, which is
    // 0x0190.
    EXPECT_EQ(SwiftZ::PowerLowBody({ 500, 30, 36300 }).left(2), Octets({ 0x90, 0x01 })); // 40.0
    // The SwiftY body is only the two-byte level; the times are not sent.
    EXPECT_EQ(SwiftY::PowerLowBody({ -300, 30, 36300 }), Octets({ 0xD4, 0xFE }));
}

TEST(SwiftZGolden, SerialNumberWriteIsTenCharacters)
{
    EXPECT_EQ(Swift::SerialNumberBody(QStringLiteral("12345678FU")), QByteArray("12345678FU"));
    // Text past ten characters is dropped: "12345678FUXX" goes out as its first ten.
    EXPECT_EQ(Swift::SerialNumberBody(QStringLiteral("12345678FUXX")), QByteArray("12345678FU"));
}

// Only a whole serial number is written: a part of one, padded with blanks, would replace the
// board's own.
TEST(SwiftZGolden, OnlyACompleteSerialNumberIsQueued)
{
    struct TCase
    {
        const char* Text;
        bool Queued;
    };
    // Accepted texts are ten characters with no blank; nine or fewer characters, an empty text and
    // a text with a blank are all refused.
    const TCase cases[] { { "12345678FU", true }, { "1234567800", true }, { "1", false },
        { "1234", false }, { "1234567KR", false }, { "12345678", false }, { "12345678F", false },
        { "", false }, { "1234 678FU", false } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TClassOrvoDeviceInfoSwiftZ z;
        // Clearing the tasks first leaves only what this call queues.
        z.ClearAllTasks();
        // QueueSerialNumberWrite reports whether it queued the write.
        EXPECT_EQ(z.QueueSerialNumberWrite(QString::fromLatin1(c.Text)), c.Queued);
        const QList<TSwiftRequest> queued = QueuedSwiftRequests(z);
        // The single request is SerialNumberWrite, page 0, with the text itself as its body.
        if (c.Queued)
            EXPECT_EQ(queued,
                QList<TSwiftRequest>(
                    { { OrvoCommand::SerialNumberWrite, 0, QByteArray(c.Text) } }));
        else
            EXPECT_TRUE(queued.isEmpty());
    }
}

// ---- "&Assign" ------------------------------------------------------------------------------

TEST(SwiftZGolden, AssignDigitalSCASendsThePresetInOrderWithFortySecondsSlaveTimeout)
{
    // The writes go in index order 9, 0, 7, 8, 10, 11, 12, board type first. Index 0 carries 2
    // then 1, and index 12 ends with 0xC8: 200 × 200 ms = 40 s of slave timeout.
    const QList<TSwiftWrite> expected {
        { 0x38, 9, Octets({ 0x05 }) },
        { 0x38, 0, Octets({ 0x02, 0x01 }) },
        { 0x38, 7, Octets({ 0xFF, 0x80 }) },
        { 0x38, 8, Octets({ 0xFF, 0x0F }) },
        { 0x38, 10, Octets({ 0xFF, 0x80 }) },
        { 0x38, 11, Octets({ 1, 8, 8, 4, 8, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8 }) },
        { 0x38, 12, Octets({ 0x50, 0xC8 }) },
    };
    EXPECT_EQ(SwiftZ::AssignWrites(5, 2, 1), expected);
}

TEST(SwiftZGolden, AssignStandaloneSendsTwoSecondsSlaveTimeout)
{
    // Preset 0 with arguments 4 and 0: index 0 carries 4 then 0, and the enabled and installed
    // masks are both 0x0011, which are alarms 1 and 5.
    const QList<TSwiftWrite> w = SwiftZ::AssignWrites(0, 4, 0);
    ASSERT_EQ(w.size(), 7);
    EXPECT_EQ(w[0].Body, Octets({ 0x00 }));
    EXPECT_EQ(w[1].Body, Octets({ 0x04, 0x00 }));
    EXPECT_EQ(w[2].Body, Octets({ 0x11, 0x00 }));
    EXPECT_EQ(w[4].Body, Octets({ 0x11, 0x00 }));
    EXPECT_EQ(w[5].Body, Octets({ 1, 0x0C, 0x0C, 0x0C, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // 0x0A is 10 × 200 ms, the two seconds in the test's name.
    EXPECT_EQ(w[6], (TSwiftWrite { 0x38, 12, Octets({ 0x50, 0x0A }) }));
    // Preset numbers 7 and -1 give no writes at all.
    EXPECT_TRUE(SwiftZ::AssignWrites(7, 0, 0).isEmpty());
    EXPECT_TRUE(SwiftZ::AssignWrites(-1, 0, 0).isEmpty());
}

TEST(SwiftYGolden, AssignHasNoTimeoutsAndFiveRows)
{
    // SwiftY sends six writes and no index 12, since it has no timeouts.
    const QList<TSwiftWrite> w = SwiftY::AssignWrites(0, 0, 0);
    ASSERT_EQ(w.size(), 6);
    EXPECT_EQ(w[2].Body, Octets({ 0x0F, 0x00 })); // enabled 0x000F
    EXPECT_EQ(w[4].Body, Octets({ 0x1F, 0x00 })); // installed 0x001F
    EXPECT_EQ(w[5].Body, Octets({ 3, 0x0C, 0x0C, 0x0C, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // Preset 5 gives writes on SwiftZ but none on SwiftY.
    EXPECT_TRUE(SwiftY::AssignWrites(5, 0, 0).isEmpty());
    // Preset names and alarm names are read by index from each model's own table.
    EXPECT_EQ(QString::fromLatin1(SwiftY::BoardTypePresets[4].Name), QStringLiteral("Digital SCA"));
    EXPECT_EQ(QString::fromLatin1(SwiftY::BoardTypePresets[1].AlarmNames[4]),
        QStringLiteral("TxPower Low"));
    EXPECT_EQ(QString::fromLatin1(SwiftZ::BoardTypePresets[2].AlarmNames[15]),
        QStringLiteral("PA Overflow"));
}

TEST(SwiftZGolden, AssignQueuesTheWritesThenReadsTheConfigurationWithItsHold)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ClearAllTasks();
    // QueueAssign returns true when it has queued the writes.
    ASSERT_TRUE(z.QueueAssign(5, 2, 1));
    const QList<TSwiftRequest> queued = QueuedSwiftRequests(z);
    // Seven writes, as AssignWrites builds them, then a read of configuration page 0.
    ASSERT_EQ(queued.size(), 8);
    EXPECT_EQ(queued[0], (TSwiftRequest { 0x38, 9, Octets({ 0x05 }) }));
    EXPECT_EQ(queued[6], (TSwiftRequest { 0x38, 12, Octets({ 0x50, 0xC8 }) }));
    // The read is 0x39 page 0 with an empty body, the same request whose reply the configuration
    // tests decode.
    EXPECT_EQ(queued[7], (TSwiftRequest { 0x39, 0, {} }));
    // Assigning marks the installed alarms as changed, both in the record and in the logical
    // information.
    EXPECT_TRUE(z.DeviceConfigurableInformation().AlarmsInstalledChanged);
    EXPECT_TRUE(z.LogicalInformation(SwiftFlag::AlarmsInstalledChanged));
    EXPECT_EQ(z.LogicalInformationCount(11), 100);
    z.ClearAllTasks();
    // A preset that AssignWrites refuses makes QueueAssign return false and queue nothing.
    EXPECT_FALSE(z.QueueAssign(7, 2, 1));
    EXPECT_TRUE(QueuedSwiftRequests(z).isEmpty());
}

// ---- Parameter image ------------------------------------------------------------------------

TEST(SwiftZGolden, ThreeBlocksOfTheIdentityImage)
{
    // A 191-byte image with text at fixed offsets and zeros everywhere else.
    QByteArray image(191, '\0');
    image[0] = 0x02; // 0 parameter count 2
    image.replace(2, 5, "ALARM"); // 2 type
    image.replace(7, 9, "CIU-12345"); // 7 CIU
    image.replace(47, 8, "Customer"); // 47 customer model
    image.replace(71, 11, "Alarm board"); // 71 description
    image.replace(171, 6, "SwiftZ"); // 171 class name
    TClassOrvoDeviceInfoSwiftZ z;
    // Sent in 64-byte blocks: bytes 0..63, 64..127 and 128..190.
    for (int block = 0; block < 3; ++block) {
        // Each body is the block number, a zero, then the block's bytes.
        QByteArray body = Octets({ block, 0 }) + image.mid(block * 64, 64);
        // Pads the body to 66 bytes; the last block has only 63 bytes of image, so it gets one
        // zero.
        body.append(QByteArray(66 - body.size(), '\0'));
        z.ProcessOrvoFrame(SwiftReply(0x87, 0, body));
    }
    // A block number beyond the image is ignored.
    z.ProcessOrvoFrame(SwiftReply(0x87, 0, Octets({ 3, 0 }) + QByteArray(64, 'X')));
    // Called once all the blocks are in, before the identity getters are checked.
    z.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(z.ParametersData().ParametersCount, 2);
    EXPECT_EQ(z.DeviceType(), QStringLiteral("ALARM"));
    // The fields are wider than the text, so only the text's length is compared.
    EXPECT_EQ(z.CIU().left(9), QStringLiteral("CIU-12345"));
    EXPECT_EQ(z.CustomerModel().left(8), QStringLiteral("Customer"));
    EXPECT_EQ(z.Description().left(11), QStringLiteral("Alarm board"));
    EXPECT_EQ(z.DeviceClassName().left(6), QStringLiteral("SwiftZ"));
    // Three frames count as read OK; the block beyond the image does not.
    EXPECT_EQ(z.FramesReadOkCount(), 3);
    EXPECT_EQ(z.FramesTotalCount(), 9);
}

} // namespace
