// Plover golden bytes: every reply page the device sends and every write body the console sends,
// written out by hand from the device's documented layout (offsets in the comments count from the
// first byte after the serial number, or from the start of the parameter image). Like the PloverX
// fixtures, they share nothing with the decoders, the request builders or the simulator.

#include "PloverGoldenFrames.h"
#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

const QByteArray PloverSerial = "PLV0000001";

// The attenuation table (21 bytes) and the AGC table (22 bytes) of configuration page 0.
QByteArray GoldenAttenuationTable()
{
    return Octets({ 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
        0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15 });
}

QByteArray GoldenAGCTable()
{
    return Octets({ 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
        0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56 });
}

template <std::size_t N> std::array<uint8_t, N> TableOf(const QByteArray& bytes)
{
    std::array<uint8_t, N> t {};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = uint8_t(bytes.at(int(i)));
    return t;
}

// Information page 0: firmware and hardware, then the chain data.
QByteArray GoldenInformationPage0()
{
    return QByteArray("PLV-FW-MAIN-0002") // 0 firmware name, 16
        + Octets({ 2, 9 }) // 16 firmware major, 17 minor
        + "PLV-HW-BOARD-B07" // 18 hardware name, 16
        + Octets({
            1, // 34 hardware major
            1, // 35 hardware minor
            65, // 36 uplink gain
            70, // 37 downlink gain
            15, // 38 uplink power
            18, // 39 downlink power
            18, // 40 uplink attenuation range
            19, // 41 downlink attenuation range
            30, // 42 uplink AGC range
            31, // 43 downlink AGC range
        });
}

// ---- Read requests ---------------------------------------------------------------------------

TEST(PloverGolden, ReadRequestsQueuedAtCreation)
{
    TClassOrvoDeviceInfoPlover device;
    const QList<QByteArray> expected { GoldenRequest(0x1E, 0), GoldenRequest(0x1E, 1),
        GoldenRequest(0x39, 0), GoldenRequest(0x15, 0), GoldenRequest(0x15, 1),
        GoldenRequest(0x32, 0), GoldenRequest(0x32, 1), GoldenRequest(0x32, 2),
        GoldenRequest(0x20, 0) };
    EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(expected));
}

// ---- Identity and information pages ---------------------------------------------------------

TEST(PloverGolden, IdentityPagesFillTheDeviceAndTheTable)
{
    TClassOrvoDeviceInfoPlover device;
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenFrame('i',
        Octets({
            0x1E, 0x00, // command, index
            10, // serial number length
            3, // device type length
            9, // customer model length
            6, // model string length
        }) + PloverSerial
            + "BDA" + "PLV-800-A" + "Plover")));
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x1E, 1,
        Octets({ 18 }) // 0 description length
            + "Booster 800 MHz DL", // 1 description
        PloverSerial)));

    EXPECT_EQ(device.SerialNumber(), QString::fromLatin1(PloverSerial));
    EXPECT_EQ(device.DeviceType(), QStringLiteral("BDA"));
    EXPECT_EQ(device.CustomerModel(), QStringLiteral("PLV-800-A"));
    EXPECT_EQ(device.DeviceClassName(), QStringLiteral("Plover"));
    EXPECT_EQ(device.Description(), QStringLiteral("Booster 800 MHz DL"));
    // The table takes the identity padded: type to 5, customer model to 24, description to 100.
    const TPloverParametersStruct d = device.ParametersData();
    EXPECT_EQ(d.DeviceType.Text(), QStringLiteral("BDA  "));
    EXPECT_EQ(d.DeviceCustomerModel.Text(), QStringLiteral("PLV-800-A").leftJustified(24));
    EXPECT_EQ(d.DeviceClassName.Text(), QStringLiteral("Plover"));
    EXPECT_EQ(d.DeviceDescription.Text(), QStringLiteral("Booster 800 MHz DL").leftJustified(100));
}

TEST(PloverGolden, InformationPage0FillsTheChainsAndTheTable)
{
    TClassOrvoDeviceInfoPlover device;
    ASSERT_TRUE(
        device.ProcessOrvoFrame(GoldenReply(0x15, 0, GoldenInformationPage0(), PloverSerial)));
    EXPECT_EQ(device.FirmwareInfo(), (TFirmwareInfo { "PLV-FW-MAIN-0002", { 2, 9 } }));
    EXPECT_EQ(device.HardwareInfo(), (THardwareInfo { "PLV-HW-BOARD-B07", { 1, 1 } }));
    EXPECT_EQ(device.InfoChainUplink(),
        (TPloverXDeviceInfo { .Gain = 65, .Power = 15, .AttenuationRange = 18, .AGCRange = 30 }));
    EXPECT_EQ(device.InfoChainDownlink(),
        (TPloverXDeviceInfo { .Gain = 70, .Power = 18, .AttenuationRange = 19, .AGCRange = 31 }));
    const TPloverParametersStruct d = device.ParametersData();
    EXPECT_EQ(d.DeviceUplinkGaindb, 65);
    EXPECT_EQ(d.DeviceDownlinkGaindb, 70);
    EXPECT_EQ(d.DeviceUplinkPowerdbm, 15);
    EXPECT_EQ(d.DeviceDownlinkPowerdbm, 18);
    EXPECT_EQ(d.DeviceUplinkAttenuationRangedb, 18);
    EXPECT_EQ(d.DeviceDownlinkAttenuationRangedb, 19);
    EXPECT_EQ(d.DeviceUplinkAGCAttenuationRangedb, 30);
    EXPECT_EQ(d.DeviceDownlinkAGCAttenuationRangedb, 31);
}

// Each filter-type code selects a row of the built-in types (here 101: 136 MHz, 6.25 kHz steps,
// 2 steps per channel, 6 to 400 channels wide; 105: the same raster, fixed at 6 channels); the
// definition takes start and step in Hz and its widths as channels x steps x step.
TEST(PloverGolden, InformationPage1NamesTheSynthesizerDefinitions)
{
    TClassOrvoDeviceInfoPlover device;
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x15, 1,
        Octets({
            0x65, 0x00, // 0 filter type of synthesizer 1: 101
            0x69, 0x00, // 2 filter type of synthesizer 2: 105
        }),
        PloverSerial)));
    EXPECT_TRUE(device.FilterInformationFoundOK());
    EXPECT_EQ(device.FilterTypeCodes(), (TPloverFilterTypeCodes { 101, 105 }));
    device.UpdateDeviceInformationFromParameters();

    const TClassSynthesizer41xxConfigData& s1 = device.Synthesizer(1)->Structure();
    EXPECT_EQ(s1.StartFrequency(), 136000000u);
    EXPECT_EQ(s1.StepSize(), 6250u);
    EXPECT_EQ(s1.BwMin(), 6u * 2u * 6250u);
    EXPECT_EQ(s1.BwMax(), 400u * 2u * 6250u);
    EXPECT_EQ(s1.SawFilterBw(), 400u * 2u * 6250u);
    EXPECT_EQ(s1.NStart(), 10u);
    EXPECT_EQ(s1.NOffset(), 0);
    EXPECT_EQ(s1.Chain().ChainChar(), 'D');
    const TClassSynthesizer41xxConfigData& s2 = device.Synthesizer(2)->Structure();
    EXPECT_EQ(s2.StartFrequency(), 136000000u);
    EXPECT_EQ(s2.BwMin(), 6u * 2u * 6250u);
    EXPECT_EQ(s2.BwMax(), 6u * 2u * 6250u);
    EXPECT_EQ(s2.Chain().ChainChar(), 'U');

    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x15, 1,
        Octets({
            0x65, 0x00, // 0 filter type 101
            0xFF, 0xFF, // 2 filter type 65535: not a type of the range
        }),
        PloverSerial)));
    EXPECT_FALSE(device.FilterInformationFoundOK());
    EXPECT_EQ(device.FilterTypeCodes(), (TPloverFilterTypeCodes { 101, 0xFFFF }));
}

// ---- Status page 0 ---------------------------------------------------------------------------

struct TStatusCase
{
    const char* Name;
    QByteArray Data; // after the serial number
    bool EditingStatusTab;
    TPloverStatusGral Gral;
    TPloverPAStatus Amplifiers; // both chains alike
    uint8_t UplinkAttenuation, DownlinkAttenuation, UplinkMinimum, DownlinkMinimum;
    bool Synthesizer1On, Synthesizer2On;
    uint16_t Channel; // both synthesizers
};

TEST(PloverGolden, StatusPage0)
{
    const TStatusCase cases[] = {
        { "normal, amplifiers on, synthesizer 1 on",
            Octets({
                0x05, // 0 general: bit 0 normal, bit 2 both amplifiers on
                0x0A, // 1 uplink attenuation 10
                0x04, // 2 downlink attenuation 4
                0x01, // 3 uplink minimum attenuation 1
                0x02, // 4 downlink minimum attenuation 2
                0x01, // 5 synthesizers: bit 0 synthesizer 1 on, bit 4 clear: 2 off
                0x23, 0x01, // 6 channel 0x0123
            }),
            false, { true, false }, { true, true, false }, 10, 4, 1, 2, true, false, 0x0123 },
        { "overload, amplifiers off, synthesizer 2 on",
            Octets({ 0x02, 0x00, 0x12, 0x00, 0x03, 0x10, 0x00, 0x02 }), false, { false, true },
            { false, true, false }, 0, 18, 0, 3, false, true, 0x0200 },
        { "synthesizer byte, other bits ignored",
            Octets({ 0x01, 0x05, 0x06, 0x00, 0x00, 0xEF, 0xFF, 0xFF }), false, { true, false },
            { false, true, false }, 5, 6, 0, 0, true, false, 0xFFFF },
        { "both synthesizers on", Octets({ 0x07, 0x05, 0x06, 0x00, 0x00, 0x11, 0x40, 0x05 }), false,
            { true, true }, { true, true, false }, 5, 6, 0, 0, true, true, 1344 },
        // While the status tab is edited the synthesizer bytes are left alone: the synthesizers
        // keep 0x0077 and their states.
        { "status tab edited", Octets({ 0x05, 0x0A, 0x04, 0x01, 0x02, 0x22, 0x00, 0x01 }), true,
            { true, false }, { true, true, false }, 10, 4, 1, 2, false, true, 0x0077 },
    };
    for (const TStatusCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoPlover device;
        device.Synthesizer(1)->SetSynthOn(
            c.EditingStatusTab ? c.Synthesizer1On : !c.Synthesizer1On);
        device.Synthesizer(2)->SetSynthOn(
            c.EditingStatusTab ? c.Synthesizer2On : !c.Synthesizer2On);
        for (int n = 1; n <= 2; ++n)
            device.Synthesizer(n)->SetChannel(
                c.EditingStatusTab ? c.Channel : uint16_t(~c.Channel));
        device.SetLogicalInformationEditingStatusTab(c.EditingStatusTab);

        ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x32, 0, c.Data, PloverSerial)));
        EXPECT_EQ(device.StatusGral(), c.Gral);
        EXPECT_EQ(device.StatusPAUplink(), c.Amplifiers);
        EXPECT_EQ(device.StatusPADownlink(), c.Amplifiers);
        const TPloverChainStatus ul = device.StatusChainUplink();
        const TPloverChainStatus dl = device.StatusChainDownlink();
        EXPECT_EQ(ul.StatusPA, c.Amplifiers);
        EXPECT_EQ(ul.Attenuation, c.UplinkAttenuation);
        EXPECT_EQ(dl.Attenuation, c.DownlinkAttenuation);
        EXPECT_EQ(ul.Attenuation_Minimum, c.UplinkMinimum);
        EXPECT_EQ(dl.Attenuation_Minimum, c.DownlinkMinimum);
        // Nominal gain 65 before any information page, no AGC attenuation yet.
        EXPECT_EQ(ul.EffectiveGain, 65 - c.UplinkAttenuation);
        EXPECT_EQ(device.Synthesizer(1)->SynthOn(), c.Synthesizer1On);
        EXPECT_EQ(device.Synthesizer(2)->SynthOn(), c.Synthesizer2On);
        EXPECT_EQ(device.Synthesizer(1)->Channel(), c.Channel);
        EXPECT_EQ(device.Synthesizer(2)->Channel(), c.Channel);
    }
}

// ---- Status pages 1 and 2, variables page 0 -------------------------------------------------

TEST(PloverGolden, StatusPage1FullForm)
{
    TClassOrvoDeviceInfoPlover device;
    const QByteArray frame = GoldenReply(0x32, 1,
        Octets({
            0x46, // 0 uplink AGC attenuation 70
            0x03, // 1 downlink AGC attenuation 3
            0x0C, // 2 uplink output power 12
            0x0F, // 3 downlink output power 15
            0x00, 0x00, 0x00, 0x00, // 4 reserved
        }),
        PloverSerial);
    ASSERT_EQ(frame.size(), 27);
    ASSERT_TRUE(device.ProcessOrvoFrame(frame));
    const TPloverChainStatus ul = device.StatusChainUplink();
    const TPloverChainStatus dl = device.StatusChainDownlink();
    EXPECT_EQ(ul.AGCAttenuation, 70);
    EXPECT_EQ(dl.AGCAttenuation, 3);
    EXPECT_EQ(ul.OutputPower, 12);
    EXPECT_EQ(dl.OutputPower, 15);
    // The effective gain is signed: 65 - 0 - 70.
    EXPECT_EQ(ul.EffectiveGain, -5);
    EXPECT_EQ(dl.EffectiveGain, 62);
}

TEST(PloverGolden, StatusPage1ShortFormCarriesStatusPage2)
{
    // A 21-byte page 1, whatever the serial number's length, is page 2's content.
    struct TShortCase
    {
        QByteArray Serial;
        QByteArray Data;
    };
    const TShortCase cases[] = {
        { PloverSerial,
            Octets({
                0x63, // 0 uplink PWM duty cycle 99
                0x62, // 1 downlink PWM duty cycle 98
            }) },
        { "PLV00001", Octets({ 0x63, 0x62, 0x00, 0x00 }) }, // 2 padding bytes
    };
    for (const TShortCase& c : cases) {
        SCOPED_TRACE(c.Serial.constData());
        TClassOrvoDeviceInfoPlover device;
        device.ProcessOrvoFrame(
            GoldenReply(0x32, 1, Octets({ 0x46, 0x03, 0x0C, 0x0F, 0, 0, 0, 0 }), PloverSerial));
        device.ClearFramesReadOk();
        const QByteArray frame = GoldenReply(0x32, 1, c.Data, c.Serial);
        ASSERT_EQ(frame.size(), 21);
        ASSERT_TRUE(device.ProcessOrvoFrame(frame));
        EXPECT_EQ(device.StatusChainUplink().Pwm_dutycycle, 99);
        EXPECT_EQ(device.StatusChainDownlink().Pwm_dutycycle, 98);
        EXPECT_EQ(device.Configuration().PWMDutyCycle, 99);
        // Page 1's own values stay.
        EXPECT_EQ(device.StatusChainUplink().AGCAttenuation, 70);
        EXPECT_EQ(device.StatusChainDownlink().OutputPower, 15);
        // It counts as status page 1 and status page 2.
        EXPECT_EQ(device.FramesReadOkCount(), 2);
    }
}

TEST(PloverGolden, StatusPage2AndVariablesPage0)
{
    TClassOrvoDeviceInfoPlover device;
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x32, 2,
        Octets({
            0x4D, // 0 uplink PWM duty cycle 77
            0x4C, // 1 downlink PWM duty cycle 76
        }),
        PloverSerial)));
    EXPECT_EQ(device.StatusChainUplink().Pwm_dutycycle, 77);
    EXPECT_EQ(device.StatusChainDownlink().Pwm_dutycycle, 76);
    EXPECT_EQ(device.Configuration().PWMDutyCycle, 77);

    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x20, 0,
        Octets({
            0x5A, // 0 uplink AGC A/D 90
            0x5B, // 1 downlink AGC A/D 91
            0x32, // 2 uplink power-out A/D 50
            0x50, // 3 downlink power-out A/D 80
        }),
        PloverSerial)));
    EXPECT_EQ(device.StatusChainUplink().AGC_ADvalue, 90);
    EXPECT_EQ(device.StatusChainDownlink().AGC_ADvalue, 91);
    EXPECT_EQ(device.StatusChainUplink().PowerOut_ADvalue, 50);
    EXPECT_EQ(device.StatusChainDownlink().PowerOut_ADvalue, 80);
}

// ---- Configuration page 0 --------------------------------------------------------------------

TEST(PloverGolden, ConfigurationPage0)
{
    TClassOrvoDeviceInfoPlover device;
    const QByteArray data = Octets({
                                0x05, 0x00, // 0 first 16-bit value (synthesizer 1 offset) 5
                                0xFD, 0xFF, // 2 second 16-bit value (synthesizer 2 offset) -3
                                0x8C, // 4 AGCVRCON_UL 140
                                0x8D, // 5 AGCVRCON_DL 141
                            })
        + GoldenAttenuationTable() // 6 attenuation table, 21
        + GoldenAGCTable() // 27 AGC table, 22
        + Octets({ 0x14, 0x3C, 0x64, 0x8C, 0xB4 }); // 49 AD power-out table, 5
    ASSERT_EQ(data.size(), 54);
    ASSERT_TRUE(device.ProcessOrvoFrame(GoldenReply(0x39, 0, data, PloverSerial)));
    const TPloverConfiguration c = device.Configuration();
    EXPECT_EQ(c.SynthesizerOffset, (std::array<int16_t, 2> { 5, -3 }));
    EXPECT_EQ(c.AGCVRCON_UL, 140);
    EXPECT_EQ(c.AGCVRCON_DL, 141);
    EXPECT_EQ(c.AttenuationTable, TableOf<21>(GoldenAttenuationTable()));
    EXPECT_EQ(c.AGCTable, TableOf<22>(GoldenAGCTable()));
    EXPECT_EQ(c.ADPowerOutTable, (std::array<uint8_t, 5> { 20, 60, 100, 140, 180 }));
}

// ---- Write bodies ----------------------------------------------------------------------------

TPloverConfiguration GoldenConfiguration()
{
    TPloverConfiguration c;
    c.AGCVRCON_UL = 140;
    c.AGCVRCON_DL = 141;
    c.AttenuationTable = TableOf<21>(GoldenAttenuationTable());
    c.AGCTable = TableOf<22>(GoldenAGCTable());
    c.ADPowerOutTable = { 20, 60, 100, 140, 180 };
    c.PWMDutyCycle = 77;
    c.SynthesizerOffset = { -2, 0x0105 };
    return c;
}

// 0x38 index 0 of GoldenConfiguration(), 50 bytes.
QByteArray GoldenConfigurationWrite()
{
    return Octets({
               0x8C, // 0 AGCVRCON_UL 140
               0x8D, // 1 AGCVRCON_DL 141
           })
        + GoldenAttenuationTable() // 2 attenuation table, 21
        + GoldenAGCTable() // 23 AGC table, 22
        + Octets({
            0x14, 0x3C, 0x64, 0x8C, // 45 AD power-out points 1 to 4 (the fifth is not sent)
            0xFF, // 49 end byte
        });
}

// 0x29 index 0, 46 bytes: the first six, then zeros.
QByteArray GoldenStatusWrite(int synthesizers)
{
    return Octets({
               0x0A, // 0 uplink attenuation 10
               0x03, // 1 downlink attenuation 3
               0x02, // 2 the fixed byte 2
               synthesizers, // 3 synthesizer byte
               0x34, 0x12, // 4 channel 0x1234
           })
        + QByteArray(40, '\0');
}

struct TBodyCase
{
    const char* Name;
    std::function<QByteArray()> Build;
    QByteArray Expected;
};

TEST(PloverGolden, WriteBodies)
{
    const TBodyCase cases[] = {
        { "status, synthesizer 1 on, 2 off",
            [] {
                return Plover::StatusWriteBody({ 10, 3, true, false, 0x1234 });
            },
            GoldenStatusWrite(0x01 + 0x20) },
        { "status, both on",
            [] {
                return Plover::StatusWriteBody({ 10, 3, true, true, 0x1234 });
            },
            GoldenStatusWrite(0x01 + 0x10) },
        { "status, both off",
            [] {
                return Plover::StatusWriteBody({ 10, 3, false, false, 0x1234 });
            },
            GoldenStatusWrite(0x02 + 0x20) },
        { "status, synthesizer 1 off, 2 on",
            [] {
                return Plover::StatusWriteBody({ 10, 3, false, true, 0x1234 });
            },
            GoldenStatusWrite(0x02 + 0x10) },
        { "configuration", [] { return Plover::ConfigWriteBody(GoldenConfiguration()); },
            GoldenConfigurationWrite() },
        { "status page 2 with the configuration",
            [] { return Plover::ConfigExtraWriteBody(GoldenConfiguration()); },
            Octets({
                0x4D, // 0 PWM duty cycle 77
                0x4D, // 1 PWM duty cycle again
                0xFE, // 2 low byte of synthesizer 1's offset -2
                0x05, // 3 low byte of synthesizer 2's offset 0x0105
            }) },
        { "serial number", [] { return Plover::SerialNumberBody(QStringLiteral("PLV00042")); },
            QByteArray("PLV00042") },
    };
    for (const TBodyCase& c : cases)
        EXPECT_EQ(HexOf(c.Build()), HexOf(c.Expected)) << c.Name;
    EXPECT_EQ(GoldenStatusWrite(0).size(), 46);
    EXPECT_EQ(GoldenConfigurationWrite().size(), 50);
}

TEST(PloverGolden, WriteRequestsQueuedByEachAction)
{
    struct TActionCase
    {
        const char* Name;
        std::function<bool(TClassOrvoDeviceInfoPlover&)> Act;
        QList<QByteArray> Expected;
    };
    const TActionCase cases[] = {
        { "status tab accept",
            [](TClassOrvoDeviceInfoPlover& d) {
                return d.QueueStatusWrite({ 10, 3, true, false, 0x1234 });
            },
            { GoldenRequest(0x29, 0, GoldenStatusWrite(0x21)) } },
        { "configuration tab accept",
            [](TClassOrvoDeviceInfoPlover& d) {
                return d.QueueConfigurationWrite(GoldenConfiguration());
            },
            { GoldenRequest(0x38, 0, GoldenConfigurationWrite()),
                GoldenRequest(0x29, 2, Octets({ 0x4D, 0x4D, 0xFE, 0x05 })) } },
        { "serial number accept",
            [](TClassOrvoDeviceInfoPlover& d) {
                return d.QueueSerialNumberWrite(QStringLiteral("PLV00042"));
            },
            { GoldenRequest(0x57, 0, "PLV00042") } },
    };
    for (const TActionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClassOrvoDeviceInfoPlover device;
        device.ClearAllTasks();
        ASSERT_TRUE(c.Act(device));
        EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(c.Expected));
    }
}

// ---- Change of model: blocks 0 to 2 ----------------------------------------------------------

// The first three blocks of a Plover's table as the device holds them; the filler 0xA5 stands
// for bytes the console has no business changing.
QByteArray GoldenPloverIdentityBlocks()
{
    QByteArray image(192, char(0xA5));
    Place(image, 0,
        Octets({
            0x03, // 0 ParametersCount
            0x01, 0x02, // 1 ParameterTableNumber 0x0201
            1, 1, 1, 1, 1, 1, 1, 1, 0, // 3 installed-part flags, 9
            0, 0, 2, 0, 1, 0, // 12 filter counts, 6
        }));
    Place(image, 18, "BDA  "); // DeviceType, 5
    Place(image, 23, TextField("OLD-MODEL", 24, ' ')); // DeviceCustomerModel, 24
    Place(image, 47, TextField("Old description", 100, ' ')); // DeviceDescription, 100
    Place(image, 147, TextField("Plover", 20, char(0xA5))); // DeviceClassName, 20
    Place(image, 167,
        Octets({
            5, // 167 DeviceClassIconNumber
            60, // 168 DeviceUplinkGaindb
            60, // 169 DeviceDownlinkGaindb
            10, // 170 DeviceUplinkPowerdbm
            10, // 171 DeviceDownlinkPowerdbm
            11, // 172 DeviceUplinkAttenuationRangedb
            12, // 173 DeviceDownlinkAttenuationRangedb
            13, // 174 DeviceDownlinkAGCAttenuationRangedb
            14, // 175 DeviceUplinkAGCAttenuationRangedb
            0xE4, 0x0C, // 176 ADValorRefMV 3300
            0xFF, 0x03, // 178 ADMaxValue 1023
            2, // 180 DeviceSynthesizersCount
            0x65, 0x00, // 181 synthesizer 1 type code, the record runs on into block 3
        }));
    return image;
}

TEST(PloverGolden, ChangeOfModelWritesTheIdentityBlocks)
{
    TClassOrvoDeviceInfoPlover device;
    device.ProcessOrvoFrame(GoldenFrame(
        'i', Octets({ 0x1E, 0x00, 10, 3, 9, 6 }) + PloverSerial + "BDA" + "OLD-MODEL" + "Plover"));
    device.ProcessOrvoFrame(GoldenReply(0x15, 0, GoldenInformationPage0(), PloverSerial));
    device.ClearAllTasks();

    const TPloverTargetModel target { "PLV-TARGET-1", "Target description", 21, 24, 62, 66 };
    ASSERT_TRUE(device.QueueChangeModel(target));
    // The device's blocks are read first.
    EXPECT_EQ(HexOf(QueuedFrames(device)),
        HexOf(QList<QByteArray> { GoldenRequest(0x87, 0, Octets({ 0x00, 0x00 })),
            GoldenRequest(0x87, 0, Octets({ 0x01, 0x00 })),
            GoldenRequest(0x87, 0, Octets({ 0x02, 0x00 })) }));
    device.ClearAllTasks();
    const QByteArray blocks = GoldenPloverIdentityBlocks();
    for (int b = 0; b < 3; ++b)
        device.ProcessOrvoFrame(
            GoldenReply(0x87, 0, Octets({ b, 0x00 }) + blocks.mid(b * 64, 64), PloverSerial));

    QByteArray expected = blocks;
    Place(expected, 23, TextField("PLV-TARGET-1", 24, ' ')); // customer model, blank-padded
    Place(expected, 47, TextField("Target description", 100, ' ')); // description
    // The model string is stored as given: the rest of its 20 bytes are zero.
    Place(expected, 147, TextField("Plover", 20));
    Place(expected, 168,
        Octets({
            62, // 168 uplink gain of the target
            66, // 169 downlink gain of the target
            21, // 170 uplink power of the target
            24, // 171 downlink power of the target
            18, // 172 uplink attenuation range, as information page 0 reports it
            19, // 173 downlink attenuation range
            31, // 174 downlink AGC range
            30, // 175 uplink AGC range
        }));
    const QList<QByteArray> writes { GoldenRequest(
                                         0x88, 0, Octets({ 0x00, 0x00 }) + expected.mid(0, 64)),
        GoldenRequest(0x88, 0, Octets({ 0x01, 0x00 }) + expected.mid(64, 64)),
        GoldenRequest(0x88, 0, Octets({ 0x02, 0x00 }) + expected.mid(128, 64)) };
    EXPECT_EQ(HexOf(QueuedFrames(device)), HexOf(writes));
}

} // namespace
