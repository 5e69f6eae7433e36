// Heron golden bytes: every reply page a HeronN sends and every write body the console builds,
// written out by hand (HeronGolden.h), and the members' differences. The decoders, the request
// builders and the simulator share one declaration per page; these fixtures do not, so they keep
// that declaration true.

#include "HeronGolden.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronRequests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace Heron;

// A HeronN that has decoded status page 0 and configuration pages 0, 1 and 2.
struct DecodedHeronN
{
    TClassOrvoDeviceInfoHeronN Device;
    DecodedHeronN()
    {
        Device.ProcessOrvoFrame(HeronReply(0x32, 0, GoldenStatusPage0N()));
        Device.ProcessOrvoFrame(HeronReply(0x39, 0, GoldenConfigPage0N()));
        Device.ProcessOrvoFrame(HeronReply(0x39, 1, GoldenConfigPage1()));
        Device.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2N()));
    }
};

TEST(HeronNGolden, StatusPage0)
{
    DecodedHeronN n;
    TClassOrvoDeviceInfoHeronN& d = n.Device;
    const TStatusRecords s = d.Status();
    EXPECT_TRUE(s.Gral.Status_Normal);
    EXPECT_FALSE(s.Gral.Status_Overload);
    EXPECT_TRUE(s.Gral.PowerSavingUL_ON);
    EXPECT_EQ(s.ChainUplink.AGCAttenuation, 3);
    EXPECT_EQ(s.ChainDownlink.AGCAttenuation, 5);
    EXPECT_EQ(d.AGC(1)->db(), 3);
    EXPECT_EQ(d.AGC(2)->db(), 5);
    EXPECT_EQ(s.IsolationControl, (THeronNOkStatus { true, false }));
    EXPECT_EQ(s.ChainUplink.StatusPA, (THeronNPAStatus { true, true, false }));
    EXPECT_EQ(s.ChainDownlink.StatusPA, (THeronNPAStatus { false, true, true }));
    EXPECT_EQ(s.ChainUplink.StatusPAExt, (THeronNPAExtStatus { true, false, false, true }));
    EXPECT_EQ(s.VoltRFLow, (THeronNOkStatus { false, true }));
    EXPECT_TRUE(s.Battery.OK);
    EXPECT_TRUE(s.DoorSensor.OK);
    EXPECT_TRUE(s.Temperature.Failure);
    EXPECT_EQ(s.AlarmsEnabled,
        (THeronNAlarmsEnabled { false, true, false, true, true, false, true, false, true, false }));
    // Bit 1 of a synthesizer's state is OK, not off: bit 0 alone says on or off.
    EXPECT_TRUE(d.Synthesizer(1)->SynthOn());
    EXPECT_TRUE(d.Synthesizer(1)->SynthOK());
    EXPECT_EQ(d.Synthesizer(1)->Channel(), 100);
    EXPECT_FALSE(d.Synthesizer(2)->SynthOn());
    EXPECT_TRUE(d.Synthesizer(2)->SynthLDFailure());
    EXPECT_EQ(d.Synthesizer(2)->Channel(), 300);
    EXPECT_TRUE(d.Synthesizer(3)->SynthOn());
    EXPECT_TRUE(d.Synthesizer(3)->SynthCommFailure());
    EXPECT_EQ(d.Synthesizer(3)->Channel(), 0x1234);
    EXPECT_FALSE(d.Synthesizer(28)->SynthOn());
    EXPECT_EQ(d.Attenuator(1)->db(), 10);
    EXPECT_EQ(d.Attenuator(28)->db(), 37);
    EXPECT_EQ(s.ChainUplink.PowerOutdbm, -3);
    EXPECT_EQ(s.ChainDownlink.PowerOutdbm, 27);
    EXPECT_EQ(d.DeviceConfigurableInformation().AlarmsEnabled, 0x025A);
}

TEST(HeronNGolden, StatusPage0WhileTheStatusTabIsEditedKeepsSettingsButNotPowers)
{
    DecodedHeronN n;
    TClassOrvoDeviceInfoHeronN& d = n.Device;
    d.SetLogicalInformationEditingStatusTab(true);
    QByteArray page = GoldenStatusPage0N();
    page[14 + 1] = 0x65; // synthesizer 1 channel 101
    page[98] = 0x01; // attenuator 1 1 dB
    page[126] = char(0x05); // PowerOutdbm UL 5
    page[127] = char(0xF0); // PowerOutdbm DL -16
    d.ProcessOrvoFrame(HeronReply(0x32, 0, page));
    EXPECT_EQ(d.Synthesizer(1)->Channel(), 100);
    EXPECT_EQ(d.Attenuator(1)->db(), 10);
    EXPECT_EQ(d.DeviceConfigurableInformation().Attenuator[0], 10);
    EXPECT_EQ(d.StatusChainUplink().PowerOutdbm, 5);
    EXPECT_EQ(d.StatusChainDownlink().PowerOutdbm, -16);
}

TEST(HeronNGolden, ConfigurationPages)
{
    DecodedHeronN n;
    const THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    EXPECT_EQ(c.Synthesizer[0].UserOffset, 1);
    EXPECT_EQ(c.Synthesizer[1].UserOffset, -3);
    EXPECT_EQ(c.Synthesizer[2].UserOffset, 0x0102);
    EXPECT_EQ(c.Synthesizer[3].UserOffset, -32768);
    EXPECT_EQ(n.Device.Synthesizer(2)->Status().NUserOffset(), -3);
    EXPECT_EQ(c.AttenuationUplinkOffset, -2);
    EXPECT_EQ(c.AttenuationDownlinkOffset, 3);
    EXPECT_EQ(c.AttenuationIsoCtrlUplinkOffset, -1);
    EXPECT_EQ(c.AttenuationIsoCtrlDownlinkOffset, 1);
    EXPECT_EQ(c.AGCUplink_DACReference, 140);
    EXPECT_EQ(c.AGCDownlink_DACReference, 141);
    EXPECT_EQ(c.Door_DACReference, 96);
    EXPECT_EQ(c.CoeffpaULTemperature, -3);
    EXPECT_EQ(c.CoeffpaDLTemperature, 2);
    EXPECT_EQ(c.AttenuationTable[0], 200);
    EXPECT_EQ(c.AttenuationTable[39], 161);
    EXPECT_EQ(c.AGCTable[0], 0x0100);
    EXPECT_EQ(c.AGCTable[40], 0x0128);
    EXPECT_EQ(c.PowerOutTable[0], 1);
    EXPECT_EQ(c.PowerOutTable[59], 60);
    EXPECT_EQ(c.OffsetPowerTable_UL, 20);
    EXPECT_EQ(c.OffsetPowerTable_DL, 24);
    EXPECT_EQ(c.OffsetPowerTable_ULPowerOff, 15);
    EXPECT_EQ(c.OffsetPowerTable_ULPowerOn, 5);
    EXPECT_TRUE(c.PowerSavingEnabled);
    EXPECT_EQ(c.PowerSavingTimetoReactivate, 25);
    EXPECT_EQ(c.OverloadInitValue, 200);
    EXPECT_EQ(c.OverloadReconnectValue, 180);
    EXPECT_EQ(c.AdBatteryLevelOK, 700);
    EXPECT_EQ(c.AdTemperatureOK, 650);
    EXPECT_EQ(c.BaudRateLinkRs232, 115200u);
    EXPECT_EQ(c.BaudRateLinkRs485, 14400u);
    EXPECT_TRUE(c.Rs485IsSlave);
    EXPECT_FALSE(c.TemperatureSensor_Enabled);
    EXPECT_TRUE(c.OffsetDrivenByTemperature_Enabled);
    EXPECT_TRUE(c.IsolationCheck_Enabled);
    EXPECT_FALSE(c.OverloadCheck_Enabled);
    EXPECT_TRUE(c.OverloadCheck_OnlyAGC);
    EXPECT_TRUE(c.PowerAmplifiers_Enabled);
    EXPECT_FALSE(c.PowerSaving_ShowInformation);
    EXPECT_EQ(c.Rs485SlaveAddress, 7);
    EXPECT_TRUE(c.PaStatus_ShowInformation);
    EXPECT_FALSE(c.PaPower_ShowInformation);
    EXPECT_TRUE(c.PAStatus_ShowInformationControlAvailable);
    EXPECT_TRUE(c.PaPower_ShowInformationControlAvailable);
}

// Power saving is on only when its byte is 1.
TEST(HeronNGolden, PowerSavingOnlyWhenItsByteIsOne)
{
    for (const int b : { 0, 1, 2, 0xFF }) {
        TClassOrvoDeviceInfoHeronN d;
        QByteArray page = GoldenConfigPage2N();
        page[64] = char(b);
        d.ProcessOrvoFrame(HeronReply(0x39, 2, page));
        EXPECT_EQ(d.DeviceConfigurableInformation().PowerSavingEnabled, b == 1) << b;
    }
}

TEST(HeronNGolden, OtherPages)
{
    TClassOrvoDeviceInfoHeronN d;
    d.ProcessOrvoFrame(HeronReply(0x32, 2, Octets({ 0x5A, 0x5B, 0x0A, 0x1F, 0x01, 0x02 })));
    d.ProcessOrvoFrame(HeronReply(0x20, 0,
        Octets({
            0x9A, 0x01, // p AGC A/D UL 410
            0x84, 0x01, // +2 AGC A/D DL 388
            0x00, 0x32, // +4 a battery voltage superseded by +15
            0x21, 0x01, // +6 external PA forward UL (low byte 0x21)
            0x22, 0x00, // +8 external PA forward DL
            0x2C, 0x01, // +10 temperature A/D 300
            0x22, // +12 34 degrees
            0x20, 0x03, // +13 battery A/D 800
            0x00, 0x32, // +15 battery 12800 mV
        })));
    QByteArray dac;
    for (int i = 0; i < 16; ++i)
        dac += Octets({ 0x10 + i });
    d.ProcessOrvoFrame(HeronReply(0x20, 1, dac));
    d.ProcessOrvoFrame(HeronReply(0x39, 15, Octets({ 0x2A })));
    QByteArray info = QByteArray("FW-MAIN").leftJustified(16, ' ') + Octets({ 4, 7 })
        + QByteArray("HW-REV").leftJustified(16, ' ') + Octets({ 2, 1 });
    info += Octets({ 70, 75, 20, 30, 31, 32, 30, 40 }); // gains, powers, ranges, AGC ranges
    d.ProcessOrvoFrame(HeronReply(0x15, 0, info));

    const TStatusRecords s = d.Status();
    EXPECT_EQ(s.ChainUplink.FwdPowerPA_ADvalue, 0x5A);
    EXPECT_EQ(s.ChainDownlink.FwdPowerPA_ADvalue, 0x5B);
    EXPECT_EQ(s.ChainUplink.PASmachine, 10);
    EXPECT_EQ(s.ChainDownlink.PASmachine, 31);
    EXPECT_EQ(s.ChainUplink.PAFlags, 1);
    EXPECT_EQ(s.ChainDownlink.PAFlags, 2);
    EXPECT_EQ(s.ChainUplink.AGC_ADvalue, 410);
    EXPECT_EQ(s.ChainDownlink.AGC_ADvalue, 388);
    EXPECT_EQ(s.ChainUplink.FwdPowerPAext_ADvalue, 0x21);
    EXPECT_EQ(s.ChainDownlink.FwdPowerPAext_ADvalue, 0x22);
    EXPECT_EQ(s.Temperature.ADValue, 300);
    EXPECT_EQ(s.Temperature.TemperatureInDegrees, 34);
    EXPECT_EQ(s.Battery.VBattery_AD, 800);
    EXPECT_EQ(s.Battery.VBattery_mv, 12800);
    EXPECT_EQ(d.HwDAC()[0], 0x10);
    EXPECT_EQ(d.HwDAC()[15], 0x1F);
    EXPECT_EQ(d.DeviceConfigurableInformation().Rs485SlaveAddress, 42);
    EXPECT_EQ(d.InfoChainUplink(), (THeronNDeviceInfo { 70, 20, 31, 30 }));
    EXPECT_EQ(d.InfoChainDownlink(), (THeronNDeviceInfo { 75, 30, 32, 40 }));
}

// ---- Write bodies ----------------------------------------------------------------------------

// The status write of the decoded HeronN with three synthesizers in use (113 bytes, all of it:
// attenuators 27 and 28 included).
TEST(HeronNGolden, StatusWriteCarriesEverySlotAndAttenuator)
{
    DecodedHeronN n;
    QByteArray expected = Octets({
        0x05, // marker
        0x01, 0x64, 0x00, // synthesizer 1 on, channel 100
        0x02, 0x2C, 0x01, // synthesizer 2 off, channel 300
        0x01, 0x34, 0x12, // synthesizer 3 on, channel 0x1234
    });
    for (int i = 4; i <= 28; ++i)
        expected += Octets({ 0x02, 0x00, 0x00 }); // not in use: off
    for (int i = 1; i <= 28; ++i)
        expected += Octets({ 9 + i });
    const THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    EXPECT_EQ(HexOf(StatusWriteBody(THeronMember::N, c, 3)), HexOf(expected));
    EXPECT_EQ(HexOf(StatusWriteBody(THeronMember::M, c, 3)), HexOf(expected));
    EXPECT_EQ(expected.size(), 113);
    // A slot beyond the synthesizers in use goes as off whatever the record says.
    THeronNConfigurableInformation on = c;
    on.Synthesizer[3].SetOn(true);
    EXPECT_EQ(uint8_t(StatusWriteBody(THeronMember::N, on, 3).at(10)), 0x02);
}

// The configuration tab's page 0: leading byte, offsets, nine bytes and the alarms-enabled word
// the device reported on status page 0 (0x5A, 0x02), never 0, which would switch alarms off.
TEST(HeronNGolden, ConfigPage0WriteCarriesTheReportedAlarms)
{
    DecodedHeronN n;
    const QByteArray expected = Octets({ 0x01 }) + GoldenConfigPage0N() + Octets({ 0x5A, 0x02 });
    EXPECT_EQ(HexOf(ConfigPage0Body(THeronMember::N, 1, n.Device.DeviceConfigurableInformation())),
        HexOf(expected));
    EXPECT_EQ(expected.size(), 68);
}

TEST(HeronNGolden, ConfigPage1And15Writes)
{
    DecodedHeronN n;
    const THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    EXPECT_EQ(HexOf(ConfigPage1Body(THeronMember::N, c)), HexOf(GoldenConfigPage1()));
    EXPECT_EQ(HexOf(ConfigPage15Body(c)), "07");
    EXPECT_EQ(
        HexOf(SerialNumberBody(QStringLiteral("12345678KR"))), HexOf(QByteArray("12345678KR")));
    // Eight characters go out as eight: the device takes the serial number as it is sent.
    EXPECT_EQ(HexOf(SerialNumberBody(QStringLiteral("12345678"))), HexOf(QByteArray("12345678")));
}

// Page 2 as the HeronN window writes it (89 bytes): the head, the slave address being written
// (a new one is not undone by the old), both "ShowInformation" flags. The baud rate the device
// reported outside the window's list (14400) goes back as it was, not as 9600.
TEST(HeronNGolden, ConfigPage2WriteCarriesTheNewSlaveAddressAndTheReportedBaudRate)
{
    DecodedHeronN n;
    THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    c.Rs485SlaveAddress = 9;
    const QByteArray expected = GoldenConfigPage2Head() + Octets({ 0x09, 0x01, 0x00 });
    EXPECT_EQ(HexOf(ConfigPage2Body(THeronMember::N, c)), HexOf(expected));
    EXPECT_EQ(HexOf(ConfigPage2Body(THeronMember::M, c)), HexOf(GoldenConfigPage2Head()));
}

// The power-off level may not point past the power table: 50 + 15 becomes 50 + 9.
TEST(HeronNGolden, ConfigPage2WriteClampsThePowerOffLevel)
{
    DecodedHeronN n;
    THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    c.OffsetPowerTable_UL = 50;
    const QByteArray body = ConfigPage2Body(THeronMember::N, c);
    EXPECT_EQ(uint8_t(body.at(60)), 50);
    EXPECT_EQ(uint8_t(body.at(62)), 9);
}

// The Accept of the configuration tab, as queued: page 15, 1, 2, then 0 with leading byte 1,
// then the reads.
TEST(HeronNGolden, ConfigurationAcceptOrder)
{
    DecodedHeronN n;
    THeronNConfigurableInformation c = n.Device.DeviceConfigurableInformation();
    c.Rs485SlaveAddress = 9;
    n.Device.ClearAllTasks();
    ASSERT_TRUE(n.Device.QueueConfigurationWrite(c));
    QList<QByteArray> frames = QueuedFrames(n.Device);
    QList<QByteArray> writes;
    for (const QByteArray& f : frames) {
        if (uint8_t(f.at(3)) == 0x38)
            writes << f;
    }
    ASSERT_EQ(writes.size(), 4);
    EXPECT_EQ(HexOf(writes[0]), HexOf(GoldenRequest(0x38, 15, Octets({ 0x09 }))));
    EXPECT_EQ(HexOf(writes[1]), HexOf(GoldenRequest(0x38, 1, GoldenConfigPage1())));
    EXPECT_EQ(HexOf(writes[2]),
        HexOf(GoldenRequest(0x38, 2, GoldenConfigPage2Head() + Octets({ 0x09, 0x01, 0x00 }))));
    EXPECT_EQ(HexOf(writes[3]),
        HexOf(GoldenRequest(
            0x38, 0, Octets({ 0x01 }) + GoldenConfigPage0N() + Octets({ 0x5A, 0x02 }))));
}

// ---- The other members ----------------------------------------------------------------------

TEST(HeronMembersGolden, HeronMStatusPage2AndConfigPage2)
{
    TClassOrvoDeviceInfoHeronM m;
    m.ProcessOrvoFrame(HeronReply(0x32, 2, Octets({ 0x5A, 0x5B })));
    EXPECT_EQ(m.StatusChainUplink().FwdPowerPA_ADvalue, 0x5A);
    EXPECT_EQ(m.StatusChainDownlink().FwdPowerPA_ADvalue, 0x5B);
    m.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2Head() + Octets({ 0x07 })));
    const THeronNConfigurableInformation c = m.DeviceConfigurableInformation();
    EXPECT_EQ(c.Rs485SlaveAddress, 7);
    EXPECT_FALSE(c.PAStatus_ShowInformationControlAvailable);
}

TEST(HeronMembersGolden, HeronQ_TStatusPage0)
{
    QByteArray p = Octets({
        0x01, // p general: normal
        0x04, 0x06, // +1 AGC UL 4, DL 6
        0x45, // +3 PA UL: on, internal PA alarm, VSWR
        0x32, // +4 PA DL: off, overload, over temperature
        0x01, 0x01, 0x01, // +5 RF low, battery, temperature OK
        0x7F, 0x03, // +8 alarms
        0x03, 0x0A, 0x00, // +10 synthesizer 1 on, channel 10
    });
    for (int i = 2; i <= 28; ++i)
        p += Octets({ 0x02, 0x00, 0x00 });
    for (int i = 1; i <= 28; ++i)
        p += Octets({ i }); // +94 attenuators
    p += Octets({ 0xF6, 0x14 }); // +122 PowerOutdbm UL -10, DL 20
    p += Repeat(7, 0);
    ASSERT_EQ(p.size(), 131);
    TClassOrvoDeviceInfoHeronQ_T q;
    q.ProcessOrvoFrame(HeronReply(0x32, 0, p));
    const TStatusRecords s = q.Status();
    EXPECT_EQ(s.ChainUplink.StatusPAQ_T,
        (THeronQ_TPAStatus { true, false, true, false, false, false, true }));
    EXPECT_EQ(s.ChainDownlink.StatusPAQ_T,
        (THeronQ_TPAStatus { false, true, false, false, true, true, false }));
    EXPECT_EQ(s.ChainUplink.AGCAttenuation, 4);
    EXPECT_TRUE(q.Synthesizer(1)->SynthOn());
    EXPECT_EQ(q.Synthesizer(1)->Channel(), 10);
    EXPECT_EQ(q.Attenuator(2)->db(), 2);
    EXPECT_EQ(s.ChainUplink.PowerOutdbm, -10);
    EXPECT_EQ(s.ChainDownlink.PowerOutdbm, 20);
    EXPECT_EQ(q.DeviceConfigurableInformation().AlarmsEnabled, 0x037F);
}

// HeronQ_T's PA buttons: each press one byte with exactly one switch bit; the other members'
// protocol carries no PA switch, so they refuse.
TEST(HeronMembersGolden, PaControlIsOneCleanBytePerPress)
{
    EXPECT_EQ(HexOf(PaControlBody(true, false)), "01");
    EXPECT_EQ(HexOf(PaControlBody(true, true)), "02");
    EXPECT_EQ(HexOf(PaControlBody(false, false)), "04");
    EXPECT_EQ(HexOf(PaControlBody(false, true)), "08");
    TClassOrvoDeviceInfoHeronQ_T q;
    q.ClearAllTasks();
    ASSERT_TRUE(q.QueuePaControl(true, true));
    ASSERT_TRUE(q.QueuePaControl(false, false));
    QList<QByteArray> writes;
    for (const QByteArray& f : QueuedFrames(q)) {
        if (uint8_t(f.at(3)) == 0x29)
            writes << f;
    }
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(HexOf(writes[0]), HexOf(GoldenRequest(0x29, 15, Octets({ 0x02 }))));
    EXPECT_EQ(HexOf(writes[1]), HexOf(GoldenRequest(0x29, 15, Octets({ 0x04 }))));
    TClassOrvoDeviceInfoHeronN n;
    EXPECT_FALSE(n.QueuePaControl(true, true));
}

TEST(HeronMembersGolden, HeronLStatusPage0AndWrites)
{
    QByteArray p = Octets({
        0x01, 0x02, 0x03, 0x01, 0x03, 0x03, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x7F, 0x03, 0x0C,
        0x0D, // +14 attenuation UL 12, DL 13
        0x01, 0x02, // +16 minimum attenuation UL 1, DL 2
        0x3A, 0x40, // +18 effective gain UL 58, DL 64
    });
    p += Octets({ 0x03, 0x20, 0x00 }); // +20 synthesizer 1 on, channel 32
    for (int i = 2; i <= 16; ++i)
        p += Octets({ 0x02, 0x00, 0x00 });
    p += Octets({ 0x11, 0xFE }); // +68 PowerOutdbm UL 17, DL -2
    ASSERT_EQ(p.size(), 70);
    TClassOrvoDeviceInfoHeronL l;
    l.ProcessOrvoFrame(HeronReply(0x32, 0, p));
    EXPECT_EQ(l.StatusChainUplink().Attenuation, 12);
    EXPECT_EQ(l.StatusChainDownlink().Attenuation, 13);
    EXPECT_EQ(l.StatusChainDownlink().Attenuation_Minimum, 2);
    EXPECT_EQ(l.StatusChainUplink().EffectiveGain, 58);
    EXPECT_EQ(l.Synthesizer(1)->Channel(), 32);
    EXPECT_EQ(l.StatusChainDownlink().PowerOutdbm, -2);

    QByteArray offsets = Octets({ 0x05, 0x00, 0xFB, 0xFF }) + Repeat(28, 0); // 16 offsets: 5, -5
    const QByteArray nine = Octets({ 0xFE, 0x03, 0xFF, 0x01, 0x8C, 0x8D, 0x60, 0xFD, 0x02 });
    l.ProcessOrvoFrame(HeronReply(0x39, 0, offsets + nine));
    QByteArray page2 = Repeat(60, 0x33) + Octets({ 0x14, 0x18, 0x0F, 0x05, 0x01, 0xDC, 0x05 });
    l.ProcessOrvoFrame(HeronReply(0x39, 2, page2));
    const THeronNConfigurableInformation c = l.DeviceConfigurableInformation();
    EXPECT_EQ(c.TimerToTurnOffms, 1500);
    EXPECT_EQ(c.Synthesizer[1].UserOffset, -5);
    QByteArray status = Octets({ 0x05, 0x01, 0x20, 0x00 });
    for (int i = 2; i <= 16; ++i)
        status += Octets({ 0x02, 0x00, 0x00 });
    status += Octets({ 0x0C, 0x0D });
    EXPECT_EQ(HexOf(StatusWriteBody(THeronMember::L, c, 1)), HexOf(status));
    EXPECT_EQ(HexOf(ConfigPage0Body(THeronMember::L, 1, c)),
        HexOf(Octets({ 0x01 }) + offsets + nine + Octets({ 0x7F, 0x03 })));
    EXPECT_EQ(HexOf(ConfigPage2Body(THeronMember::L, c)), HexOf(page2));
}

TEST(HeronMembersGolden, HeronKPages)
{
    TClassOrvoDeviceInfoHeronK k;
    QByteArray p0 = Octets({
        0x01, 0x02, 0x03, 0x01, 0x03, 0x03, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
        0x05, // +12 modem OK, installed
        0x7F, 0x07, // +13 alarms, +14 door, temperature, modem
        0x0C, 0x0D, 0x01, 0x02, 0x3A, 0x40, // +15 attenuations, minimum, effective gain
        0x11, 0xFE, // +21 PowerOutdbm
    });
    ASSERT_EQ(p0.size(), 23);
    p0[0] = char(0x81); // bit 7 means nothing on a HeronK
    k.ProcessOrvoFrame(HeronReply(0x32, 0, p0));
    EXPECT_TRUE(k.StatusGral().Status_Normal);
    EXPECT_FALSE(k.StatusGral().PowerSavingUL_ON);
    EXPECT_EQ(k.ModemStatus(), (THeronKModemStatus { true, false, true, 0 }));
    EXPECT_TRUE(k.AlarmsEnabled().Modem);
    EXPECT_EQ(k.StatusChainUplink().Attenuation, 12);
    EXPECT_EQ(k.StatusChainDownlink().PowerOutdbm, -2);
    QByteArray p1 = Octets({ 0x03, 0x07, 0x00 });
    for (int i = 2; i <= 16; ++i)
        p1 += Octets({ 0x02, 0x00, 0x00 });
    k.ProcessOrvoFrame(HeronReply(0x32, 1, p1));
    EXPECT_EQ(k.Synthesizer(1)->Channel(), 7);
    const QByteArray config0 = Repeat(40, 0x44) + Octets({ 0xFE, 0x03, 0xFF, 0x01, 0x8C, 0x8D });
    k.ProcessOrvoFrame(HeronReply(0x39, 0, config0));
    EXPECT_EQ(k.StatusChainUplink().AttenuatorOffset, -2);
    EXPECT_EQ(k.StatusChainDownlink().AGCDacReference, 0x8D);
    k.ProcessOrvoFrame(HeronReply(0x20, 0,
        Octets({ 0x9A, 0x01, 0x84, 0x01, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0x11, 0x22, 0x20, 0x03, 0x00,
            0x32 })));
    EXPECT_EQ(k.ModemStatus().SignalLevel, 0x11);
    EXPECT_EQ(k.TemperatureStatus().TemperatureInDegrees, 0x22);
    EXPECT_EQ(k.BatteryStatus().VBattery_mv, 12800);
    const THeronNConfigurableInformation c = k.DeviceConfigurableInformation();
    EXPECT_EQ(HexOf(ConfigPage0Body(THeronMember::K, 1, c)), HexOf(config0));
    EXPECT_EQ(ConfigPage1Body(THeronMember::K, c).size(), 80);
    EXPECT_EQ(ConfigPage3Body(1, c).size(), 44);
}

// HeronK keeps its synthesizer offsets and the nine bytes on configuration page 3 (16 offsets,
// 41 bytes) and writes them back on 0x38/3 (44 bytes): the leading byte, the page as reported,
// then the alarms-enabled word from the two alarm bytes of status page 0.
TEST(HeronMembersGolden, HeronKPage3WriteCarriesTheOffsetsTheNineBytesAndTheReportedAlarms)
{
    TClassOrvoDeviceInfoHeronK k;
    QByteArray p0 = Octets({ 0x01, 0x02, 0x03, 0x01, 0x03, 0x03, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
        0x05, 0x7F, 0x07, 0x0C, 0x0D, 0x01, 0x02, 0x3A, 0x40, 0x11, 0xFE });
    k.ProcessOrvoFrame(HeronReply(0x32, 0, p0));
    QByteArray offsets = Octets({
        0x02, 0x00, // p synthesizer 1 offset 2
        0xFB, 0xFF, // +2 synthesizer 2 offset -5
    });
    offsets += Repeat(26, 0); // +4 synthesizers 3-15 offset 0
    offsets += Octets({ 0xFF, 0x7F }); // +30 synthesizer 16 offset 32767
    const QByteArray nine = Octets({
        0xFE, 0x03, // +32 attenuation offsets UL -2, DL 3
        0xFF, 0x01, // +34 isolation offsets UL -1, DL 1
        0x8C, 0x8D, 0x60, // +36 AGC DAC references UL 140, DL 141, door 96
        0xFD, 0x02, // +39 PA temperature coefficients UL -3, DL 2
    });
    ASSERT_EQ(offsets.size() + nine.size(), 41);
    k.ProcessOrvoFrame(HeronReply(0x39, 3, offsets + nine));
    const THeronNConfigurableInformation c = k.DeviceConfigurableInformation();
    EXPECT_EQ(c.Synthesizer[1].UserOffset, -5);
    EXPECT_EQ(c.Synthesizer[15].UserOffset, 32767);
    EXPECT_EQ(c.CoeffpaULTemperature, -3);
    EXPECT_EQ(HexOf(ConfigPage3Body(1, c)),
        HexOf(Octets({ 0x01 }) + offsets + nine + Octets({ 0x7F, 0x07 })));
    EXPECT_EQ(HexOf(ConfigPage3Body(0, c).left(1)), "00");
}

} // namespace
