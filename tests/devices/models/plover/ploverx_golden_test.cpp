// PloverX golden bytes: every reply page the device sends and every write body the console sends,
// written out by hand from the device's documented layout (offsets in the comments count from the
// first byte after the serial number, or from the start of the parameter image). The decoders,
// the request builders and the simulator may come to share one declaration per page; these
// fixtures do not, so they keep that declaration true.

#include "PloverGoldenFrames.h"
#include "devices/models/plover/PloverXConfigDevice.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>

namespace {

// ---- Shared fixtures -------------------------------------------------------------------------

// Configuration page 1 (86 bytes); every byte differs, so a table read from the wrong place shows.
QByteArray GoldenConfigPage1()
{
    return Octets({ // 0 AttenuationUplinkTable, 21 bytes
               0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
               0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 })
        + Octets({ // 21 AttenuationDownlinkTable, 21 bytes
            0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E,
            0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35 })
        + Octets({ // 42 AGCUplinkTable, 22 bytes
            0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E,
            0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56 })
        + Octets({ // 64 AGCDownlinkTable, 22 bytes
            0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E,
            0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76 });
}

template <std::size_t N> std::array<uint8_t, N> TableOf(const QByteArray& bytes, int from)
{
    std::array<uint8_t, N> t {};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = uint8_t(bytes.at(from + int(i)));
    return t;
}

// The configuration values the write fixtures start from.
TPloverConfigurableInformation GoldenConfigurable()
{
    TPloverConfigurableInformation c;
    c.AttenuationUplink = 10;
    c.AttenuationDownlink = 3;
    c.PaULon = true;
    c.PaDLon = false;
    c.Synthesizer = { { { true, 100, 1 }, { false, 300, -3 }, { true, 0x1234, 0x0102 },
        { false, 0, -32768 } } };
    c.AGCVRCON_UL = 140;
    c.AGCVRCON_DL = 141;
    c.ADPowerOutTable = { 20, 60, 100, 140 };
    const QByteArray page1 = GoldenConfigPage1();
    c.AttenuationUplinkTable = TableOf<21>(page1, 0);
    c.AttenuationDownlinkTable = TableOf<21>(page1, 21);
    c.AGCUplinkTable = TableOf<22>(page1, 42);
    c.AGCDownlinkTable = TableOf<22>(page1, 64);
    c.PWMUplinkDutyCycle = 50;
    c.PWMDownlinkDutyCycle = 51;
    return c;
}

// The status write of GoldenConfigurable() (0x29 index 0, 15 bytes).
QByteArray GoldenStatusWrite()
{
    return Octets({
        0x0A, // 0 uplink attenuation 10
        0x03, // 1 downlink attenuation 3
        0x05, // 2 the fixed byte 5
        0x01, 0x64, 0x00, // 3 synthesizer 1: on, channel 100
        0x02, 0x2C, 0x01, // 6 synthesizer 2: off, channel 300
        0x01, 0x34, 0x12, // 9 synthesizer 3: on, channel 0x1234
        0x02, 0x00, 0x00, // 12 synthesizer 4: off, channel 0
    });
}

// Configuration page 0 of GoldenConfigurable() with the given PA byte (0x38 index 0, 17 bytes).
QByteArray GoldenConfigPage0Write(int paByte)
{
    return Octets({
        0x8C, // 0 AGCVRCON_UL 140
        0x8D, // 1 AGCVRCON_DL 141
        0x01, 0x00, // 2 synthesizer 1 offset 1
        0xFD, 0xFF, // 4 synthesizer 2 offset -3
        0x02, 0x01, // 6 synthesizer 3 offset 0x0102
        0x00, 0x80, // 8 synthesizer 4 offset -32768
        0x14, 0x3C, 0x64, 0x8C, // 10 AD power-out points 20, 60, 100, 140
        0x32, // 14 PWM uplink 50
        0x33, // 15 PWM downlink 51
        paByte, // 16 PA byte
    });
}

// Synthesizer definition record (130 bytes) with every field set.
QByteArray GoldenSynthesizerRecord()
{
    return Octets({
               0x21, 0x03, // 0 SynthesizerTypeCode 801
               0x56, 0x34, 0x12, // 2 RegMainConfiguration 0x123456
               0xDE, 0xBC, 0x0A, // 5 RegPhaseDetectorGain 0x0ABCDE
               0x90, 0x01, // 8 RegRDivider 400
               0x02, // 10 RegToProgram RF2
               0x34, 0x12, 0x05, // 11 NStart 0x051234
               0xF6, 0xFF, // 14 NOffset -10
               0x44, // 16 chain "D"
               0x01, // 17 FrequencyReadOnly
               0x00, // 18 FixedBw
               0x01, // 19 power on/off read-only
               0xF8, 0x24, 0x01, 0x00, // 20 BwMin 75000 Hz
               0x40, 0x4B, 0x4C, 0x00, // 24 BwMax 5000000 Hz
               0x01, 0x00, // 28 ChannelMin 1
               0xA0, 0x05, // 30 ChannelMax 1440
               0xA8, 0x61, 0x00, 0x00, // 32 FilterGuardBand 25000 Hz
               0xA0, 0x25, 0x26, 0x00, // 36 SawFilterBw 2500000 Hz
               0x94, 0x6B, 0xB9, 0x32, // 40 StartFrequency 851012500 Hz
               0xD4, 0x30, 0x00, 0x00, // 44 StepSize 12500 Hz
               0x02, // 48 SynthesizerChannelJump 2
               0xFB, // 49 TemperatureSintNShift -5
           })
        + TextField("800 DL 851-869", 40) // 50 Description
        + TextField("800MHz", 20) // 90 Band
        + TextField("SAW-851", 20); // 110 SawFilterModelName
}

// The same record with another type code, chain and description.
QByteArray GoldenSynthesizerRecord(int typeLow, int typeHigh, int chain, const char* description)
{
    QByteArray r = GoldenSynthesizerRecord();
    Place(r, 0, Octets({ typeLow, typeHigh }));
    Place(r, 16, Octets({ chain }));
    Place(r, 50, TextField(description, 40));
    return r;
}

// The device's parameter table, 853 bytes, every field at its documented offset.
QByteArray GoldenPloverXImage()
{
    QByteArray image(853, '\0');
    Place(image, 0, Octets({ 0x02, 0x01 })); // ParametersCount 0x0102
    Place(image, 2, "BDA-X"); // DeviceType, 5
    Place(image, 7, TextField("CIU-0001", 40)); // DeviceCIU, 40
    Place(image, 47, TextField("PLX-800-27", 24, ' ')); // DeviceCustomerModel, 24
    Place(image, 71, TextField("800 MHz booster", 100, ' ')); // DeviceDescription, 100
    Place(image, 171, TextField("PloverX", 20)); // DeviceClassName, 20
    Place(image, 191, Octets({ 7 })); // DeviceClassIconNumber
    Place(image, 192, TextField("Two 800 MHz filters", 100, ' ')); // DeviceFilterDescription
    Place(image, 292,
        Octets({
            70, // 292 DeviceUplinkGaindb
            60, // 293 DeviceDownlinkGaindb
            15, // 294 DeviceUplinkPowerdbm
            27, // 295 DeviceDownlinkPowerdbm
            18, // 296 DeviceUplinkAttenuationRangedb
            19, // 297 DeviceDownlinkAttenuationRangedb
            31, // 298 DeviceDownlinkAGCAttenuationRangedb
            30, // 299 DeviceUplinkAGCAttenuationRangedb
            0xE4, 0x0C, // 300 ADValorRefMV 3300
            0xFF, 0x03, // 302 ADMaxValue 1023
            4, // 304 DeviceSynthesizersCount
        }));
    Place(image, 305, GoldenSynthesizerRecord()); // synthesizer 1
    Place(image, 435, GoldenSynthesizerRecord(0xC9, 0x02, 'U', "800 UL 806-824")); // 2
    Place(image, 565, GoldenSynthesizerRecord(0x01, 0x00, 0x41, "third")); // 3, no chain
    Place(image, 695, GoldenSynthesizerRecord(0xFF, 0xFF, 'U', "fourth")); // 4
    Place(image, 805, "ABCDEFGHIJKLMNOPQRST"); // synthesizer 4 SawFilterModelName, no zero byte
    Place(image, 825,
        Octets({
            3, 1, 2, 0, 0, 1, 1, // 825 filter 1: kind 3, A 1, B 2, AGC 1, attenuator 1
            1, 3, 0, 0, 0, 2, 2, // 832 filter 2: kind 1, A 3, AGC 2, attenuator 2
            0, 0, 0, 0, 0, 0, 0, // 839 filter 3: none
            11, 4, 0, 0, 0, 3, 4, // 846 filter 4: kind 11, A 4, AGC 3, attenuator 4
        }));
    return image;
}

// Block b of an image as it travels: 64 bytes, zeros beyond the image's end.
QByteArray BlockOf(const QByteArray& image, int b)
{
    const QByteArray bytes = image.mid(b * 64, 64);
    return bytes + QByteArray(64 - bytes.size(), '\0');
}

void FeedBlocks(TClassOrvoDeviceInfoPloverX& device, const QByteArray& image)
{
    for (int b = 0; b < 14; ++b)
        ASSERT_TRUE(
            device.ProcessOrvoFrame(GoldenReply(0x87, 0, Octets({ b, 0x00 }) + BlockOf(image, b))));
}

// ---- Framing and read requests ---------------------------------------------------------------

TEST(PloverXGolden, FramingReproducesTheWorkedIdentificationFrames)
{
    EXPECT_EQ(GoldenCrc("123456789"), 0x29B1);
    EXPECT_EQ(HexOf(GoldenRequest(0x1E, 0)), "66 08 00 1E 00 7F 21 C3");
    EXPECT_EQ(HexOf(GoldenRequest(0x1E, 1)), "66 08 00 1E 01 5E 31 C3");
}

TEST(PloverXGolden, ReadRequestsQueuedAtCreation)
{
    TClassOrvoDeviceInfoPloverX device;
    QList<QByteArray> expected { GoldenRequest(0x32, 0), GoldenRequest(0x39, 0),
        GoldenRequest(0x39, 1), GoldenRequest(0x39, 2), GoldenRequest(0x15, 0),
        GoldenRequest(0x1E, 0), GoldenRequest(0x1E, 1) };
    for (int b = 0; b < 14; ++b)
        expected << GoldenRequest(0x87, 0, Octets({ b, 0x00 }));
    EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(expected));
    // Block 13: length 10, block number 0D 00.
    EXPECT_EQ(HexOf(expected.last().left(7)), "66 0A 00 87 00 0D 00");
}

// ---- Identity pages --------------------------------------------------------------------------

struct TInit0Case
{
    const char* Name;
    QByteArray Frame;
    QString Serial, Type, Customer, Model;
};

TEST(PloverXGolden, IdentityPage0)
{
    const TInit0Case cases[] = {
        { "four texts",
            GoldenFrame('i',
                Octets({
                    0x1E, 0x00, // command, index
                    10, // serial number length
                    3, // device type length
                    10, // customer model length
                    7, // model string length
                }) + "PLX0000042"
                    + "BDA" + "PLX-800-27" + "PloverX"),
            "PLX0000042", "BDA", "PLX-800-27", "PloverX" },
        { "long serial number, empty customer model",
            GoldenFrame('i',
                Octets({ 0x1E, 0x00, 12, 5, 0, 7 }) + "PLX000004299" + "BDA-X" + "" + "PloverX"),
            "PLX0000042", "BDA-X", "", "PloverX" },
    };
    for (const TInit0Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoPloverX device;
        ASSERT_TRUE(device.ProcessOrvoFrame(c.Frame));
        EXPECT_EQ(device.SerialNumber(), c.Serial);
        EXPECT_EQ(device.DeviceType(), c.Type);
        EXPECT_EQ(device.CustomerModel(), c.Customer);
        EXPECT_EQ(device.DeviceClassName(), c.Model);
    }
}

TEST(PloverXGolden, IdentityPage1)
{
    TClassOrvoDeviceInfoPloverX device;
    device.ProcessOrvoFrame(GoldenReply(0x1E, 1,
        Octets({ 15 }) + "Booster 800 MHz", // 0 description length, 1 description
        "SN-00000077")); // 11 characters: the first 10 are kept
    EXPECT_EQ(device.Description(), QStringLiteral("Booster 800 MHz"));
    EXPECT_EQ(device.SerialNumber(), QStringLiteral("SN-0000007"));
}

// ---- Information page 0 ----------------------------------------------------------------------

TEST(PloverXGolden, InformationPage0)
{
    TClassOrvoDeviceInfoPloverX device;
    const QByteArray data = QByteArray("PLX-FW-MAIN-0001") // 0 firmware name, 16
        + Octets({ 3, 2 }) // 16 firmware major, 17 minor
        + "PLX-HW-BOARD-A01" // 18 hardware name, 16
        + Octets({
            1, // 34 hardware major
            4, // 35 hardware minor
            70, // 36 uplink gain
            60, // 37 downlink gain
            15, // 38 uplink power
            27, // 39 downlink power
            18, // 40 uplink attenuation range
            19, // 41 downlink attenuation range
            30, // 42 uplink AGC range
            31, // 43 downlink AGC range
        });
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x15, 0, data)));
    EXPECT_EQ(device.FirmwareInfo(), (TFirmwareInfo { "PLX-FW-MAIN-0001", { 3, 2 } }));
    EXPECT_EQ(device.HardwareInfo(), (THardwareInfo { "PLX-HW-BOARD-A01", { 1, 4 } }));
    EXPECT_EQ(device.InfoChainUplink(),
        (TPloverXDeviceInfo { .Gain = 70, .Power = 15, .AttenuationRange = 18, .AGCRange = 30 }));
    EXPECT_EQ(device.InfoChainDownlink(),
        (TPloverXDeviceInfo { .Gain = 60, .Power = 27, .AttenuationRange = 19, .AGCRange = 31 }));
}

// ---- Status page 0 ---------------------------------------------------------------------------

struct TSynthesizerState
{
    bool On;
    uint16_t Channel;
};

struct TStatusCase
{
    const char* Name;
    QByteArray Data; // after the serial number
    // Before the status page: configuration page 2 (the offsets), if any.
    QByteArray ConfigPage2;
    bool EditingStatusTab;
    TPloverStatusGral Gral;
    TPloverChainStatus Uplink, Downlink;
    // What the synthesizers show afterwards. While the status tab is edited these are also the
    // values they hold before, which the page must not touch.
    std::array<TSynthesizerState, 4> Synthesizers;
    const char* Skip = nullptr;
};

void PrintTo(const TStatusCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PloverXStatusPage0 : public ::testing::TestWithParam<TStatusCase>
{
};

TEST_P(PloverXStatusPage0, Decodes)
{
    const TStatusCase& c = GetParam();
    if (c.Skip)
        GTEST_SKIP() << c.Skip;
    TClassOrvoDeviceInfoPloverX device;
    if (!c.ConfigPage2.isEmpty())
        device.ProcessOrvoFrame(GoldenReply(0x39, 2, c.ConfigPage2));
    for (int n = 1; n <= 4; ++n) {
        const TSynthesizerState& s = c.Synthesizers[std::size_t(n - 1)];
        // The opposite of what the page will say, unless the page must leave them alone.
        device.Synthesizer(n)->SetSynthOn(c.EditingStatusTab ? s.On : !s.On);
        device.Synthesizer(n)->SetChannel(c.EditingStatusTab ? s.Channel : uint16_t(~s.Channel));
    }
    device.SetLogicalInformationEditingStatusTab(c.EditingStatusTab);

    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x32, 0, c.Data)));
    EXPECT_EQ(device.StatusGral(), c.Gral);
    EXPECT_EQ(device.StatusPAUplink(), c.Uplink.StatusPA);
    EXPECT_EQ(device.StatusPADownlink(), c.Downlink.StatusPA);
    EXPECT_EQ(device.StatusChainUplink(), c.Uplink);
    EXPECT_EQ(device.StatusChainDownlink(), c.Downlink);
    for (int n = 1; n <= 4; ++n) {
        const TSynthesizerState& s = c.Synthesizers[std::size_t(n - 1)];
        EXPECT_EQ(device.Synthesizer(n)->SynthOn(), s.On) << "synthesizer " << n;
        EXPECT_EQ(device.Synthesizer(n)->SynthOff(), !s.On) << "synthesizer " << n;
        EXPECT_EQ(device.Synthesizer(n)->Channel(), s.Channel) << "synthesizer " << n;
    }
}

const TStatusCase StatusCases[] = {
    { "AmplifiersAndEverySynthesizerFlagCombination",
        Octets({
            0x01, // 0 general: bit 0 normal
            0x03, // 1 uplink amplifier: bit 0 on, bit 1 normal
            0x05, // 2 downlink amplifier: bit 0 on, bit 2 overload
            0x0A, // 3 uplink attenuation 10
            0x03, // 4 downlink attenuation 3
            0x00, // 5 uplink minimum attenuation 0
            0x01, // 6 downlink minimum attenuation 1
            0x05, // 7 uplink AGC attenuation 5
            0x02, // 8 downlink AGC attenuation 2
            0x1B, // 9 uplink output power 27
            0x1E, // 10 downlink output power 30
            0x01, 0x64, 0x00, // 11 synthesizer 1: bit 0 (on), channel 100
            0x02, 0x2C, 0x01, // 14 synthesizer 2: bit 1 (off), channel 300
            0x00, 0x34, 0x12, // 17 synthesizer 3: neither bit, ends on; channel 0x1234
            0x03, 0xA0, 0x05, // 20 synthesizer 4: both bits, ends off; channel 1440
            0x28, // 23 uplink AGC A/D 40
            0x29, // 24 downlink AGC A/D 41
            0x5A, // 25 uplink power-out A/D 90
            0x5B, // 26 downlink power-out A/D 91
            0x80, // 27 uplink PWM 128
            0x81, // 28 downlink PWM 129
        }),
        {}, false, { true, false },
        { .StatusPA = { true, true, false },
            .Attenuation = 10,
            .Attenuation_Minimum = 0,
            .AGCAttenuation = 5,
            .OutputPower = 27,
            .AGC_ADvalue = 40,
            .PowerOut_ADvalue = 90,
            .Pwm_dutycycle = 128,
            .EffectiveGain = 65 - 10 - 5 },
        { .StatusPA = { true, false, true },
            .Attenuation = 3,
            .Attenuation_Minimum = 1,
            .AGCAttenuation = 2,
            .OutputPower = 30,
            .AGC_ADvalue = 41,
            .PowerOut_ADvalue = 91,
            .Pwm_dutycycle = 129,
            .EffectiveGain = 65 - 3 - 2 },
        { { { true, 100 }, { false, 300 }, { true, 0x1234 }, { false, 1440 } } } },
    { "StatusTabEditedSkipsTheSynthesizerBytes",
        Octets({
            0x02, // 0 general: bit 1 overload
            0x00, // 1 uplink amplifier: nothing set
            0x06, // 2 downlink amplifier: bit 1 normal, bit 2 overload
            0x12, // 3 uplink attenuation 18
            0x00, // 4 downlink attenuation 0
            0x02, // 5 uplink minimum attenuation
            0x03, // 6 downlink minimum attenuation
            0x00, // 7 uplink AGC attenuation
            0x0F, // 8 downlink AGC attenuation 15
            0x0C, // 9 uplink output power 12
            0xFF, // 10 downlink output power 255
            0x02, 0x01, 0x00, // 11 synthesizer 1 (skipped)
            0x02, 0x02, 0x00, // 14 synthesizer 2 (skipped)
            0x02, 0x03, 0x00, // 17 synthesizer 3 (skipped)
            0x01, 0x04, 0x00, // 20 synthesizer 4 (skipped)
            0x00, // 23 uplink AGC A/D
            0xFF, // 24 downlink AGC A/D
            0x01, // 25 uplink power-out A/D
            0xFE, // 26 downlink power-out A/D
            0x00, // 27 uplink PWM
            0x64, // 28 downlink PWM 100
        }),
        {}, true, { false, true },
        { .StatusPA = { false, false, false },
            .Attenuation = 18,
            .Attenuation_Minimum = 2,
            .AGCAttenuation = 0,
            .OutputPower = 12,
            .AGC_ADvalue = 0,
            .PowerOut_ADvalue = 1,
            .Pwm_dutycycle = 0,
            .EffectiveGain = 65 - 18 },
        { .StatusPA = { false, true, true },
            .Attenuation = 0,
            .Attenuation_Minimum = 3,
            .AGCAttenuation = 15,
            .OutputPower = 255,
            .AGC_ADvalue = 255,
            .PowerOut_ADvalue = 254,
            .Pwm_dutycycle = 100,
            .EffectiveGain = 65 - 15 },
        { { { true, 7 }, { true, 8 }, { false, 9 }, { false, 10 } } } },
    { "GainOffsetsEnterTheEffectiveGain",
        Octets({ 0x01, 0x01, 0x01, 0x04, 0x06, 0, 0, 0x02, 0x03, 0x14, 0x15, //
            0x01, 0x01, 0x00, 0x01, 0x02, 0x00, 0x01, 0x03, 0x00, 0x01, 0x04, 0x00, //
            0, 0, 0, 0, 0, 0 }),
        Octets({
            0x00, // 0 uplink power offset
            0x00, // 1 downlink power offset
            0xF6, // 2 uplink gain offset -10
            0x04, // 3 downlink gain offset 4
        }),
        false, { true, false },
        { .StatusPA = { true, false, false },
            .Attenuation = 4,
            .AGCAttenuation = 2,
            .OutputPower = 20,
            .EffectiveGain = 65 - 10 - 4 - 2 },
        { .StatusPA = { true, false, false },
            .Attenuation = 6,
            .AGCAttenuation = 3,
            .OutputPower = 21,
            .EffectiveGain = 65 + 4 - 6 - 3 },
        { { { true, 1 }, { true, 2 }, { true, 3 }, { true, 4 } } } },
    { "EffectiveGainBelowZeroWrapsInEightBits",
        Octets({ 0x01, 0x01, 0x01, 0x0A, 0x00, 0, 0, 0x46, 0x00, 0x14, 0x15, //
            0x01, 0x01, 0x00, 0x01, 0x02, 0x00, 0x01, 0x03, 0x00, 0x01, 0x04, 0x00, //
            0, 0, 0, 0, 0, 0 }),
        {}, false, { true, false },
        { .StatusPA = { true, false, false },
            .Attenuation = 10,
            .AGCAttenuation = 70,
            .OutputPower = 20,
            .EffectiveGain = (65 - 10 - 70) & 0xFF },
        { .StatusPA = { true, false, false },
            .Attenuation = 0,
            .OutputPower = 21,
            .EffectiveGain = 65 },
        { { { true, 1 }, { true, 2 }, { true, 3 }, { true, 4 } } },
        "EffectiveGain: the device layout computes it in 8 bits, so 65 - 10 - 70 is 241; the "
        "console keeps it signed and unwrapped (-15)" },
};

INSTANTIATE_TEST_SUITE_P(PloverXGolden, PloverXStatusPage0, ::testing::ValuesIn(StatusCases),
    [](const ::testing::TestParamInfo<TStatusCase>& info) { return std::string(info.param.Name); });

// ---- Configuration pages ---------------------------------------------------------------------

struct TConfigPage0Case
{
    const char* Name;
    int PaByte;
    bool PaULon, PaDLon;
};

TEST(PloverXGolden, ConfigurationPage0)
{
    // The PA byte reports the downlink amplifier in bit 3; bit 2 alone is not "on".
    const TConfigPage0Case cases[] = {
        { "bits 0 and 3", 0x09, true, true },
        { "bits 0 and 2", 0x05, true, false },
        { "bit 3 only", 0x08, false, true },
        { "bits 1 and 2", 0x06, false, false },
    };
    for (const TConfigPage0Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoPloverX device;
        ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x39, 0,
            Octets({
                0x8C, // 0 AGCVRCON_UL 140
                0x8D, // 1 AGCVRCON_DL 141
                0x01, 0x00, // 2 synthesizer 1 NUserOffset 1
                0xFD, 0xFF, // 4 synthesizer 2 NUserOffset -3
                0x02, 0x01, // 6 synthesizer 3 NUserOffset 0x0102
                0x00, 0x80, // 8 synthesizer 4 NUserOffset -32768
                0x14, 0x3C, 0x64, 0x8C, // 10 ADPowerOutTable 20, 60, 100, 140
                0x32, // 14 PWMUplinkDutyCycle 50
                0x33, // 15 PWMDownlinkDutyCycle 51
                c.PaByte, // 16 PA byte
            }))));
        const TPloverConfigurableInformation ci = device.DeviceConfigurableInformation();
        EXPECT_EQ(ci.AGCVRCON_UL, 140);
        EXPECT_EQ(ci.AGCVRCON_DL, 141);
        const int16_t offsets[] = { 1, -3, 0x0102, -32768 };
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(device.Synthesizer(n)->Status().NUserOffset(), offsets[n - 1]) << n;
        EXPECT_EQ(ci.ADPowerOutTable, (std::array<uint8_t, 4> { 20, 60, 100, 140 }));
        EXPECT_EQ(ci.PWMUplinkDutyCycle, 50);
        EXPECT_EQ(ci.PWMDownlinkDutyCycle, 51);
        EXPECT_EQ(ci.PaULon, c.PaULon);
        EXPECT_EQ(ci.PaDLon, c.PaDLon);
    }
}

TEST(PloverXGolden, ConfigurationPage1)
{
    TClassOrvoDeviceInfoPloverX device;
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x39, 1, GoldenConfigPage1())));
    const TPloverConfigurableInformation ci = device.DeviceConfigurableInformation();
    EXPECT_EQ(ci.AttenuationUplinkTable.front(), 0x01);
    EXPECT_EQ(ci.AttenuationUplinkTable.back(), 0x15);
    EXPECT_EQ(ci.AttenuationDownlinkTable.front(), 0x21);
    EXPECT_EQ(ci.AttenuationDownlinkTable.back(), 0x35);
    EXPECT_EQ(ci.AGCUplinkTable.front(), 0x41);
    EXPECT_EQ(ci.AGCUplinkTable.back(), 0x56);
    EXPECT_EQ(ci.AGCDownlinkTable.front(), 0x61);
    EXPECT_EQ(ci.AGCDownlinkTable.back(), 0x76);
    const TPloverConfigurableInformation golden = GoldenConfigurable();
    EXPECT_EQ(ci.AttenuationUplinkTable, golden.AttenuationUplinkTable);
    EXPECT_EQ(ci.AttenuationDownlinkTable, golden.AttenuationDownlinkTable);
    EXPECT_EQ(ci.AGCUplinkTable, golden.AGCUplinkTable);
    EXPECT_EQ(ci.AGCDownlinkTable, golden.AGCDownlinkTable);
}

struct TConfigPage2Case
{
    QByteArray Data;
    int8_t UplinkPowerOffset, DownlinkPowerOffset, UplinkGainOffset, DownlinkGainOffset;
};

TEST(PloverXGolden, ConfigurationPage2SignedOffsets)
{
    const TConfigPage2Case cases[] = {
        { Octets({
              0x02, // 0 uplink PowerOffset 2
              0xFD, // 1 downlink PowerOffset -3
              0xF6, // 2 uplink GainOffset -10
              0x04, // 3 downlink GainOffset 4
          }),
            2, -3, -10, 4 },
        { Octets({ 0x7F, 0x80, 0x00, 0xFF }), 127, -128, 0, -1 },
    };
    for (const TConfigPage2Case& c : cases) {
        SCOPED_TRACE(HexOf(c.Data));
        TClassOrvoDeviceInfoPloverX device;
        ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x39, 2, c.Data)));
        EXPECT_EQ(device.InfoChainUplink().PowerOffset, c.UplinkPowerOffset);
        EXPECT_EQ(device.InfoChainDownlink().PowerOffset, c.DownlinkPowerOffset);
        EXPECT_EQ(device.InfoChainUplink().GainOffset, c.UplinkGainOffset);
        EXPECT_EQ(device.InfoChainDownlink().GainOffset, c.DownlinkGainOffset);
    }
}

// ---- Parameter blocks ------------------------------------------------------------------------

TEST(PloverXGolden, ParameterBlocksFillTheTableAtTheDocumentedOffsets)
{
    TClassOrvoDeviceInfoPloverX device;
    const QByteArray image = GoldenPloverXImage();
    FeedBlocks(device, image);
    ASSERT_EQ(device.FramesReadOkCount(), 14);

    const TPloverXParametersStruct d = device.ParametersData();
    EXPECT_EQ(d.ParametersCount, 0x0102);
    EXPECT_EQ(d.DeviceType.Text(), QStringLiteral("BDA-X"));
    // Texts keep their full width, zero bytes and blanks included.
    EXPECT_EQ(d.DeviceCIU.Text(), QStringLiteral("CIU-0001") + QString(32, QChar(0)));
    EXPECT_EQ(d.DeviceCustomerModel.Text(), QStringLiteral("PLX-800-27").leftJustified(24));
    EXPECT_EQ(d.DeviceDescription.Text(), QStringLiteral("800 MHz booster").leftJustified(100));
    EXPECT_EQ(d.DeviceClassName.Text(), QStringLiteral("PloverX") + QString(13, QChar(0)));
    EXPECT_EQ(d.DeviceClassIconNumber, 7);
    EXPECT_EQ(
        d.DeviceFilterDescription.Text(), QStringLiteral("Two 800 MHz filters").leftJustified(100));
    EXPECT_EQ(d.DeviceUplinkGaindb, 70);
    EXPECT_EQ(d.DeviceDownlinkGaindb, 60);
    EXPECT_EQ(d.DeviceUplinkPowerdbm, 15);
    EXPECT_EQ(d.DeviceDownlinkPowerdbm, 27);
    EXPECT_EQ(d.DeviceUplinkAttenuationRangedb, 18);
    EXPECT_EQ(d.DeviceDownlinkAttenuationRangedb, 19);
    EXPECT_EQ(d.DeviceDownlinkAGCAttenuationRangedb, 31);
    EXPECT_EQ(d.DeviceUplinkAGCAttenuationRangedb, 30);
    EXPECT_EQ(d.ADValorRefMV, 3300);
    EXPECT_EQ(d.ADMaxValue, 1023);
    EXPECT_EQ(d.DeviceSynthesizersCount, 4);
    EXPECT_EQ(d.FilterStructureParameters[0].AGCIndex, 1);
    EXPECT_EQ(d.FilterStructureParameters[1].AGCIndex, 2);
    EXPECT_EQ(d.FilterStructureParameters[3].AGCIndex, 3);
    EXPECT_EQ(d.FilterStructureParameters[3].AttIndex, 4);

    device.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(device.DeviceType(), QStringLiteral("BDA-X"));
    EXPECT_EQ(device.CustomerModel(), QStringLiteral("PLX-800-27").leftJustified(24));
    EXPECT_EQ(device.DeviceClassName().left(8), QStringLiteral("PloverX") + QChar(0));
    EXPECT_EQ(device.DeviceSynthesizersCount(), 4);
    EXPECT_EQ(device.InfoChainUplink(),
        (TPloverXDeviceInfo { .Gain = 70, .Power = 15, .AttenuationRange = 18, .AGCRange = 30 }));
    EXPECT_EQ(device.InfoChainDownlink(),
        (TPloverXDeviceInfo { .Gain = 60, .Power = 27, .AttenuationRange = 19, .AGCRange = 31 }));

    const TClassSynthesizer41xxConfigData& s1 = device.Synthesizer(1)->Structure();
    EXPECT_EQ(s1.SynthesizerTypeCode(), 801);
    EXPECT_EQ(s1.RegMainConfiguration(), 0x123456u);
    EXPECT_EQ(s1.RegPhaseDetectorGain(), 0x0ABCDEu);
    EXPECT_EQ(s1.RegRDivider(), 400);
    EXPECT_EQ(s1.RegToProgram().ValueByte(), 2);
    EXPECT_EQ(s1.RegToProgram().ValueList(), TSynthesizer41xxRegToProgramList::isRF2);
    EXPECT_EQ(s1.NStart(), 0x051234u);
    EXPECT_EQ(s1.NOffset(), -10);
    EXPECT_EQ(s1.Chain().ChainChar(), 'D');
    EXPECT_EQ(s1.Chain().ChainList(), TChainList::IsDownlink);
    EXPECT_TRUE(s1.FrequencyReadOnly());
    EXPECT_FALSE(s1.FixedBw());
    EXPECT_TRUE(s1.SynthesizerPowerOnReadOnly());
    EXPECT_EQ(s1.BwMin(), 75000u);
    EXPECT_EQ(s1.BwMax(), 5000000u);
    EXPECT_EQ(s1.ChannelMin(), 1);
    EXPECT_EQ(s1.ChannelMax(), 1440);
    EXPECT_EQ(s1.FilterGuardBand(), 25000u);
    EXPECT_EQ(s1.SawFilterBw(), 2500000u);
    EXPECT_EQ(s1.StartFrequency(), 851012500u);
    EXPECT_EQ(s1.StepSize(), 12500u);
    EXPECT_EQ(s1.SynthesizerChannelJump(), 2);
    EXPECT_EQ(s1.TemperatureSintNShift(), -5);
    EXPECT_EQ(s1.Description().Text(), QStringLiteral("800 DL 851-869"));
    EXPECT_EQ(s1.Band().Text(), QStringLiteral("800MHz"));
    EXPECT_EQ(s1.SawFilterModelName().Text(), QStringLiteral("SAW-851"));

    const TClassSynthesizer41xxConfigData& s2 = device.Synthesizer(2)->Structure();
    EXPECT_EQ(s2.SynthesizerTypeCode(), 713);
    EXPECT_EQ(s2.Chain().ChainChar(), 'U');
    EXPECT_EQ(s2.Description().Text(), QStringLiteral("800 UL 806-824"));
    EXPECT_EQ(s2.StartFrequency(), 851012500u);
    const TClassSynthesizer41xxConfigData& s3 = device.Synthesizer(3)->Structure();
    EXPECT_EQ(s3.SynthesizerTypeCode(), 1);
    EXPECT_EQ(s3.Chain().ChainList(), TChainList::None);
    const TClassSynthesizer41xxConfigData& s4 = device.Synthesizer(4)->Structure();
    EXPECT_EQ(s4.SynthesizerTypeCode(), 0xFFFF);
    EXPECT_EQ(s4.Description().Text(), QStringLiteral("fourth"));
    EXPECT_EQ(s4.SawFilterModelName().Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));

    ASSERT_NE(device.Filter(1), nullptr);
    EXPECT_EQ(device.Filter(1)->Kind(), 3);
    EXPECT_EQ(device.Filter(1)->SintA(), device.Synthesizer(1));
    EXPECT_EQ(device.Filter(1)->SintB(), device.Synthesizer(2));
    ASSERT_NE(device.Filter(2), nullptr);
    EXPECT_EQ(device.Filter(2)->Kind(), 1);
    EXPECT_EQ(device.Filter(2)->SintA(), device.Synthesizer(3));
    EXPECT_EQ(device.Filter(3), nullptr);
    ASSERT_NE(device.Filter(4), nullptr);
    EXPECT_EQ(device.Filter(4)->Kind(), 11);
    EXPECT_EQ(device.Filter(4)->SintA(), device.Synthesizer(4));
}

// ---- Write bodies ----------------------------------------------------------------------------

struct TBodyCase
{
    const char* Name;
    std::function<QByteArray()> Build;
    QByteArray Expected;
};

TEST(PloverXGolden, WriteBodies)
{
    const TPloverConfigurableInformation g = GoldenConfigurable();
    auto withPa = [g](bool ul, bool dl) {
        TPloverConfigurableInformation c = g;
        c.PaULon = ul;
        c.PaDLon = dl;
        return c;
    };
    TPloverConfigurableInformation allOff = g;
    allOff.AttenuationUplink = 18;
    allOff.AttenuationDownlink = 0;
    for (TPloverSynthesizerSetting& s : allOff.Synthesizer)
        s = { false, 0xFFFF, 0 };

    const TBodyCase cases[] = {
        { "status write", [g] { return PloverX::StatusWriteBody(g); }, GoldenStatusWrite() },
        { "status write, every synthesizer off",
            [allOff] { return PloverX::StatusWriteBody(allOff); },
            Octets({
                0x12, // 0 uplink attenuation 18
                0x00, // 1 downlink attenuation 0
                0x05, // 2 the fixed byte 5
                0x02, 0xFF, 0xFF, // 3 synthesizer 1: off, channel 65535
                0x02, 0xFF, 0xFF, // 6 synthesizer 2
                0x02, 0xFF, 0xFF, // 9 synthesizer 3
                0x02, 0xFF, 0xFF, // 12 synthesizer 4
            }) },
        { "configuration page 0, uplink on, downlink off",
            [g] { return PloverX::ConfigPage0Body(g); }, GoldenConfigPage0Write(1 + 8) },
        { "configuration page 0, both on",
            [withPa] { return PloverX::ConfigPage0Body(withPa(true, true)); },
            GoldenConfigPage0Write(0x05) },
        { "configuration page 0, both off",
            [withPa] { return PloverX::ConfigPage0Body(withPa(false, false)); },
            GoldenConfigPage0Write(0x0A) },
        { "configuration page 0, uplink off, downlink on",
            [withPa] { return PloverX::ConfigPage0Body(withPa(false, true)); },
            GoldenConfigPage0Write(2 + 4) },
        { "configuration page 1", [g] { return PloverX::ConfigPage1Body(g); },
            GoldenConfigPage1() },
        { "configuration page 2",
            [] {
                return PloverX::ConfigPage2Body({ .GainOffset = -10, .PowerOffset = 2 },
                    { .GainOffset = 4, .PowerOffset = -3 });
            },
            Octets({
                0x02, // 0 uplink power offset 2
                0xFD, // 1 downlink power offset -3
                0xF6, // 2 uplink gain offset -10
                0x04, // 3 downlink gain offset 4
            }) },
        { "configuration page 2, limits",
            [] {
                return PloverX::ConfigPage2Body({ .GainOffset = 0, .PowerOffset = 127 },
                    { .GainOffset = -1, .PowerOffset = -128 });
            },
            Octets({ 0x7F, 0x80, 0x00, 0xFF }) },
        { "serial number", [] { return PloverX::SerialNumberBody(QStringLiteral("PLX00042")); },
            QByteArray("PLX00042") },
        // Eight characters go out whatever the box holds; the console pads and cuts.
        { "serial number, short", [] { return PloverX::SerialNumberBody(QStringLiteral("AB12")); },
            QByteArray("AB12    ") },
        { "serial number, long",
            [] { return PloverX::SerialNumberBody(QStringLiteral("PLX0004299")); },
            QByteArray("PLX00042") },
    };
    for (const TBodyCase& c : cases)
        EXPECT_EQ(HexOf(c.Build()), HexOf(c.Expected)) << c.Name;
}

// What each of the window's actions queues, frame by frame.
TEST(PloverXGolden, WriteRequestsQueuedByEachAction)
{
    const TPloverConfigurableInformation g = GoldenConfigurable();
    struct TActionCase
    {
        const char* Name;
        std::function<bool(TClassOrvoDeviceInfoPloverX&)> Act;
        QList<QByteArray> Expected;
    };
    const TActionCase cases[] = {
        { "status tab accept",
            [g](TClassOrvoDeviceInfoPloverX& d) { return d.QueueStatusWrite(g); },
            { GoldenRequest(0x29, 0, GoldenStatusWrite()), GoldenRequest(0x32, 0) } },
        { "change on the configuration tab",
            [g](TClassOrvoDeviceInfoPloverX& d) { return d.QueueConfigPage0Write(g); },
            { GoldenRequest(0x38, 0, GoldenConfigPage0Write(0x09)) } },
        { "configuration tab accept",
            [g](TClassOrvoDeviceInfoPloverX& d) { return d.QueueConfigurationWrite(g); },
            { GoldenRequest(0x38, 0, GoldenConfigPage0Write(0x09)),
                GoldenRequest(0x38, 1, GoldenConfigPage1()), GoldenRequest(0x39, 0),
                GoldenRequest(0x39, 1), GoldenRequest(0x39, 2) } },
        { "serial number accept",
            [](TClassOrvoDeviceInfoPloverX& d) {
                return d.QueueSerialNumberWrite(QStringLiteral("PLX00042"));
            },
            { GoldenRequest(0x57, 0, "PLX00042") } },
        { "catalogue configuration",
            [g](TClassOrvoDeviceInfoPloverX& d) { return d.QueueCatalogueConfiguration(g); },
            { GoldenRequest(0x38, 0, GoldenConfigPage0Write(0x09)),
                GoldenRequest(0x38, 1, GoldenConfigPage1()),
                GoldenRequest(0x29, 0, GoldenStatusWrite()) } },
    };
    for (const TActionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoPloverX device;
        device.ClearAllTasks();
        ASSERT_TRUE(c.Act(device));
        EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(c.Expected));
    }
}

// A change of model writes configuration page 2 and blocks 0 to 2 of the table as the device
// reported it, with only the customer model and the description replaced.
TEST(PloverXGolden, ChangeOfModelWritesPage2AndTheIdentityBlocks)
{
    TClassOrvoDeviceInfoPloverX device;
    const QByteArray image = GoldenPloverXImage();
    FeedBlocks(device, image);
    device.ClearAllTasks();

    ASSERT_TRUE(
        device.QueueChangeModel(QStringLiteral("PLX-NEW-1"), QStringLiteral("New description"),
            { .GainOffset = -4, .PowerOffset = 2 }, { .GainOffset = 5, .PowerOffset = -3 }));

    QByteArray expectedImage = image;
    Place(expectedImage, 47, TextField("PLX-NEW-1", 24, ' ')); // DeviceCustomerModel
    Place(expectedImage, 71, TextField("New description", 100, ' ')); // DeviceDescription
    const QList<QByteArray> expected {
        GoldenRequest(0x38, 2,
            Octets({
                0x02, // 0 uplink power offset 2
                0xFD, // 1 downlink power offset -3
                0xFC, // 2 uplink gain offset -4
                0x05, // 3 downlink gain offset 5
            })),
        GoldenRequest(0x88, 0, Octets({ 0x00, 0x00 }) + BlockOf(expectedImage, 0)),
        GoldenRequest(0x88, 0, Octets({ 0x01, 0x00 }) + BlockOf(expectedImage, 1)),
        GoldenRequest(0x88, 0, Octets({ 0x02, 0x00 }) + BlockOf(expectedImage, 2)),
    };
    EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(expected));
}

// Every block of a table goes out as 0x88: the block number, then 64 bytes of the image, zeros
// past its end (block 13 holds bytes 832 to 852 only).
TEST(PloverXGolden, BlockWriteBodiesOfATableReadFromTheDevice)
{
    TClassOrvoDeviceInfoPloverX device;
    const QByteArray image = GoldenPloverXImage();
    FeedBlocks(device, image);
    for (int b = 0; b < 14; ++b) {
        const QByteArray body = OrvoBlockWriteBody(device.Parameters(), uint8_t(b));
        EXPECT_EQ(HexOf(body), HexOf(Octets({ b, 0x00 }) + BlockOf(image, b))) << "block " << b;
    }
    EXPECT_EQ(
        HexOf(OrvoBlockWriteBody(device.Parameters(), 13).right(43)), HexOf(QByteArray(43, '\0')));
}

// A catalogue definition becomes the image that is written block by block, and its configurable
// information the configuration and status writes that go before the blocks.
TEST(PloverXGolden, CatalogueDefinitionWrites)
{
    TClassPloverXConfigDevice entry;
    const QByteArray page1 = GoldenConfigPage1();
    auto list = [&page1](int from, int count) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QStringLiteral("x%1").arg(int(uint8_t(page1.at(from + i))), 0, 16);
        return items.join(QLatin1Char(','));
    };
    const QStringList lines {
        "PARAMETERCOUNT=x0102",
        "DEVICETYPE=BDA-X",
        "DEVICECUSTOMERMODEL=PLX-800-27",
        "DEVICEDESCRIPTION=800 MHz booster",
        "DEVICEICONNUMBER=7",
        "DEVICEFILTERSDESCRIPTION=Two 800 MHz filters",
        "DEVICEUPLINKGAIN=70",
        "DEVICEDOWNLINKGAIN=60",
        "DEVICEUPLINKPOWER=15",
        "DEVICEDOWNLINKPOWER=27",
        "DEVICEUPLINKATTRANGE=18",
        "DEVICEDOWNLINKATTRANGE=19",
        "DEVICEDOWNLINKAGCATTRANGE=31",
        "DEVICEUPLINKAGCATTRANGE=30",
        "ADREFVALUEMV=3300",
        "ADMAXVALUE=x3FF",
        "DEVICESYNTHESIZERSCOUNT=1",
        "SYNTH01TYPE=801",
        "SYNTH01MAINCONFIGURATION=x123456",
        "SYNTH01PHASEDETECTOR=xABCDE",
        "SYNTH01RDIVIDER=400",
        "SYNTH01REGTOPROGRAM=REGTOPROGRAM_RF2",
        "SYNTH01NSTART=x051234",
        "SYNTH01NOFFSET=-10",
        "SYNTH01CHAIN=D",
        "SYNTH01FREQREADONLY=1",
        "SYNTH01FIXEDBW=0",
        "SYNTH01ONOFFREADONLY=3",
        "SYNTH01BWMIN=75000",
        "SYNTH01BWMAX=5000000",
        "SYNTH01CHMIN=1",
        "SYNTH01CHMAX=1440",
        "SYNTH01GUARDBAND=25000",
        "SYNTH01SAWFILTERBW=2500000",
        "SYNTH01STARTFREQUENCY=851012500",
        "SYNTH01STEPSIZE=12500",
        "SYNTH01CHANNELJUMP=2",
        "SYNTH01TEMPERATURESINTNSHIFT=-5",
        "SYNTH01DESCRIPTION=800 DL 851-869",
        "SYNTH01BAND=800MHz",
        "SYNTH01MODELNAME=SAW-851",
        "FILTER01KIND=9",
        "FILTER01SINTA=1",
        "FILTER01SINTB=0",
        "FILTER01SINTC=0",
        "FILTER01SINTD=0",
        "FILTER01AGCINDEX=1",
        "FILTER01ATTINDEX=b10",
        "SETSERIALNUMBER=PLX00042",
        "SETATTENUATIONUPLINKDB=10",
        "SETATTENUATIONDOWNLINKDB=3",
        "SETPAUL=on",
        "SETPADL=OFF",
        "SETSYNTHESIZER01=ON",
        "SETSYNTHESIZER01CHANNEL=100",
        "SETSYNTHESIZER01USEROFFSET=1",
        "SETSYNTHESIZER02=OFF",
        "SETSYNTHESIZER02CHANNEL=300",
        "SETSYNTHESIZER02USEROFFSET=-3",
        "SETSYNTHESIZER03=On",
        "SETSYNTHESIZER03CHANNEL=x1234",
        "SETSYNTHESIZER03USEROFFSET=258",
        "SETSYNTHESIZER04=OFF",
        "SETSYNTHESIZER04CHANNEL=0",
        "SETSYNTHESIZER04USEROFFSET=-32768",
        "SETAGCVRCONUL=140",
        "SETAGCVRCONDL=x8D",
        "SETTABLEADPOWEROUT=20,60,100,140",
        "SETTABLEATTUL=" + list(0, 21),
        "SETTABLEATTDL=" + list(21, 21),
        "SETTABLEAGCUL=" + list(42, 22),
        "SETTABLEAGCDL=" + list(64, 22),
    };
    for (const QString& line : lines)
        entry.Add(line);
    ASSERT_TRUE(entry.MoveDatabaseParametersToStruct());
    entry.SetCIU(QStringLiteral("CIU-0001"));

    // Catalogue texts are padded with zero bytes; the model string is always "PloverX".
    QByteArray image(853, '\0');
    Place(image, 0, Octets({ 0x02, 0x01 })); // ParametersCount
    Place(image, 2, "BDA-X"); // DeviceType
    Place(image, 7, "CIU-0001"); // DeviceCIU
    Place(image, 47, "PLX-800-27"); // DeviceCustomerModel
    Place(image, 71, "800 MHz booster"); // DeviceDescription
    Place(image, 171, "PloverX"); // DeviceClassName
    Place(image, 191, Octets({ 7 })); // DeviceClassIconNumber
    Place(image, 192, "Two 800 MHz filters"); // DeviceFilterDescription
    Place(image, 292, Octets({ 70, 60, 15, 27, 18, 19, 31, 30, 0xE4, 0x0C, 0xFF, 0x03, 1 }));
    Place(image, 305, GoldenSynthesizerRecord()); // synthesizer 1
    Place(image, 825, Octets({ 9, 1, 0, 0, 0, 1, 2 })); // filter 1
    for (int b = 0; b < 14; ++b) {
        EXPECT_EQ(HexOf(OrvoBlockWriteBody(entry, uint8_t(b))),
            HexOf(Octets({ b, 0x00 }) + BlockOf(image, b)))
            << "block " << b;
    }

    // The catalogue has no PWM values: they go out as 0.
    QByteArray page0 = GoldenConfigPage0Write(0x09);
    Place(page0, 14, Octets({ 0x00, 0x00 }));
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    ASSERT_TRUE(device.QueueCatalogueConfiguration(entry.ConfigurableInformation()));
    const QList<QByteArray> expected { GoldenRequest(0x38, 0, page0),
        GoldenRequest(0x38, 1, GoldenConfigPage1()), GoldenRequest(0x29, 0, GoldenStatusWrite()) };
    EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(expected));
    EXPECT_EQ(entry.ConfigurableInformation().SerialNumber.Text(), QStringLiteral("PLX00042"));
}

} // namespace
