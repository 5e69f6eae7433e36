// PloverX: the command cycle's data, the decoding of every page and the write requests.

#include "PloverTestReplies.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a 29-byte status page 0. It holds three flag bytes, the attenuations, minimums, AGC
// attenuations and output powers, then four synthesizers (a state byte, 1 on and 2 off, plus a
// little-endian channel), then the AD values and PWM duty cycles.
QByteArray StatusPage0(int ulAtt, int dlAtt, int ulAgc, int dlAgc)
{
    return Bytes({ 0x01, 0x03, 0x05, ulAtt, dlAtt, 0, 1, ulAgc, dlAgc, 27, 30,
        /* synthesizers */ 0x01, 100, 0, 0x02, 0x2C, 0x01, 0x01, 0x34, 0x12, 0x02, 1, 0,
        /* AD and PWM */ 40, 41, 90, 91, 128, 129 });
}

TEST(PloverXDevice, StartsWithItsPagesThenEveryBlockAndCountsTwentyOneFrames)
{
    TClassOrvoDeviceInfoPloverX device;
    // A new device queues reads of its seven pages, then fourteen 0x87 block reads, each with the
    // block number and a zero byte as data.
    const QList<TQueuedRequest> q = QueuedRequests(device);
    ASSERT_EQ(q.size(), 7 + 14);
    const TOrvoCmd pages[] = { { 0x32, 0 }, { 0x39, 0 }, { 0x39, 1 }, { 0x39, 2 }, { 0x15, 0 },
        { 0x1E, 0 }, { 0x1E, 1 } };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ((TOrvoCmd { q[i].Cmd, q[i].Index }), pages[i]) << i;
    for (int b = 0; b < 14; ++b) {
        EXPECT_EQ(q[7 + b].Cmd, 0x87);
        EXPECT_EQ(q[7 + b].Data, Bytes({ b, 0 }));
    }
    // 7 pages + 14 blocks = 21 frames.
    EXPECT_EQ(device.FramesTotalCount(), 21);
    // These commands go ahead of reads; 0x29, 0x38, 0x57 and 0x88 are the write commands that the
    // tests below queue.
    EXPECT_EQ(device.Tasks().PriorityTasks(), Bytes({ 0x29, 0x38, 0x57, 0xA8, 0x88 }));
    EXPECT_EQ(device.LogName(), QStringLiteral("PloverX"));
}

TEST(PloverXDevice, StatusPage0DecodesEveryFieldAndTheEffectiveGain)
{
    TClassOrvoDeviceInfoPloverX device;
    ASSERT_TRUE(device.ProcessOrvoFrame(Reply(0x32, 0, StatusPage0(10, 3, 5, 2))));

    const TPloverChainStatus ul = device.StatusChainUplink();
    const TPloverChainStatus dl = device.StatusChainDownlink();
    EXPECT_EQ(ul.Attenuation, 10);
    EXPECT_EQ(dl.Attenuation, 3);
    EXPECT_EQ(ul.Attenuation_Minimum, 0);
    // Bytes 5 and 6 of the page give the minimum attenuations: 0 for uplink and 1 for downlink.
    EXPECT_EQ(dl.Attenuation_Minimum, 1);
    EXPECT_EQ(ul.AGCAttenuation, 5);
    EXPECT_EQ(ul.OutputPower, 27);
    EXPECT_EQ(dl.OutputPower, 30);
    // Gain 65 and offset 0 at creation: 65 - 10 - 5.
    EXPECT_EQ(ul.EffectiveGain, 50);
    // Downlink: 65 - 3 - 2 = 60.
    EXPECT_EQ(dl.EffectiveGain, 60);
    // The AD and PWM bytes follow the synthesizers, uplink then downlink: 40 and 41 for AGC, 90
    // and 91 for output power, 128 and 129 for PWM.
    EXPECT_EQ(ul.AGC_ADvalue, 40);
    EXPECT_EQ(dl.PowerOut_ADvalue, 91);
    EXPECT_EQ(ul.Pwm_dutycycle, 128);
    EXPECT_EQ(dl.Pwm_dutycycle, 129);
    EXPECT_EQ(device.StatusGral(), (TPloverStatusGral { true, false }));
    // 0x03 decodes as {true, true, false} and 0x05 as {true, false, true}: one flag per bit,
    // starting at bit 0.
    EXPECT_EQ(device.StatusPAUplink(), (TPloverPAStatus { true, true, false }));
    EXPECT_EQ(device.StatusPADownlink(), (TPloverPAStatus { true, false, true }));
    EXPECT_EQ(ul.StatusPA, device.StatusPAUplink());

    // Synthesizer() counts from 1, while the Synthesizer array of the configurable information
    // counts from 0.
    EXPECT_TRUE(device.Synthesizer(1)->SynthOn());
    EXPECT_EQ(device.Synthesizer(1)->Channel(), 100);
    EXPECT_TRUE(device.Synthesizer(2)->SynthOff());
    // Channel bytes 0x2C, 0x01 give 0x012C = 300, even while the synthesizer is off.
    EXPECT_EQ(device.Synthesizer(2)->Channel(), 300);
    EXPECT_EQ(device.Synthesizer(3)->Channel(), 0x1234);
    EXPECT_TRUE(device.Synthesizer(4)->SynthOff());
    const TPloverConfigurableInformation c = device.DeviceConfigurableInformation();
    EXPECT_EQ(c.AttenuationUplink, 10);
    // Element 1 is synthesizer 2. Its state and channel come from the status page; its user offset
    // comes from configuration page 0, which is not read here, so it stays 0.
    EXPECT_EQ(c.Synthesizer[1], (TPloverSynthesizerSetting { false, 300, 0 }));
}

TEST(PloverXDevice, EffectiveGainFollowsGainOffsetAndStaysSignedBelowZero)
{
    TClassOrvoDeviceInfoPloverX device;
    // Power offsets 2 and -3, gain offsets -10 and 4.
    device.ProcessOrvoFrame(Reply(0x39, 2, Bytes({ 2, 0xFD, 0xF6, 4 })));
    device.ProcessOrvoFrame(Reply(0x32, 0, StatusPage0(18, 0, 60, 0)));
    // 65 - 10 - 18 - 60 = -23: the gain offset is added and the result stays negative.
    EXPECT_EQ(device.StatusChainUplink().EffectiveGain, 65 - 10 - 18 - 60);
    // Downlink: 65 + 4, with no attenuation.
    EXPECT_EQ(device.StatusChainDownlink().EffectiveGain, 65 + 4);
    EXPECT_EQ(device.InfoChainUplink().PowerOffset, 2);
    EXPECT_EQ(device.InfoChainDownlink().PowerOffset, -3);
}

TEST(PloverXDevice, SynthesizerBytesAreSkippedWhileTheStatusTabIsEdited)
{
    TClassOrvoDeviceInfoPloverX device;
    device.Synthesizer(1)->SetChannel(7);
    // While the status tab is being edited, the synthesizer bytes of page 0 are not applied, so
    // local edits survive a poll.
    device.SetLogicalInformationEditingStatusTab(true);
    device.ProcessOrvoFrame(Reply(0x32, 0, StatusPage0(10, 3, 5, 2)));
    EXPECT_EQ(device.Synthesizer(1)->Channel(), 7);
    // Synthesizer 2 stays on despite its 0x02 byte.
    EXPECT_TRUE(device.Synthesizer(2)->SynthOn());
    // The fields after the synthesizers are still decoded at their own positions.
    EXPECT_EQ(device.StatusChainUplink().AGC_ADvalue, 40);
    EXPECT_EQ(device.StatusChainDownlink().Pwm_dutycycle, 129);
}

TEST(PloverXDevice, InformationAndConfigurationPages)
{
    TClassOrvoDeviceInfoPloverX device;
    // Layout: a 16-character firmware name and two version bytes, the same for the hardware, then
    // gain, power, attenuation range and AGC range, each uplink then downlink.
    QByteArray info = QByteArray("PLX-FW-MAIN-0001") + char(3) + char(2)
        + QByteArray("PLX-HW-BOARD-A01") + char(1) + char(4);
    info += Bytes({ 70, 60, 15, 27, 18, 19, 30, 31 });
    device.ProcessOrvoFrame(Reply(0x15, 0, info));
    EXPECT_EQ(device.FirmwareInfo().Name, QStringLiteral("PLX-FW-MAIN-0001"));
    EXPECT_EQ(device.HardwareInfo().Version, (TSoftVersion { 1, 4 }));
    const TPloverXDeviceInfo ul = device.InfoChainUplink();
    const TPloverXDeviceInfo dl = device.InfoChainDownlink();
    EXPECT_EQ(ul.Gain, 70);
    EXPECT_EQ(dl.Gain, 60);
    EXPECT_EQ(ul.Power, 15);
    EXPECT_EQ(dl.Power, 27);
    EXPECT_EQ(ul.AttenuationRange, 18);
    EXPECT_EQ(dl.AttenuationRange, 19);
    EXPECT_EQ(ul.AGCRange, 30);
    EXPECT_EQ(dl.AGCRange, 31);

    // AGC references, offsets 1, -3, 0x0102, 0; AD points; PWM; PA byte with bit 0 and bit 2.
    device.ProcessOrvoFrame(Reply(
        0x39, 0, Bytes({ 11, 12, 1, 0, 0xFD, 0xFF, 2, 1, 0, 0, 20, 60, 100, 140, 50, 51, 0x05 })));
    TPloverConfigurableInformation c = device.DeviceConfigurableInformation();
    EXPECT_EQ(c.AGCVRCON_UL, 11);
    EXPECT_EQ(c.AGCVRCON_DL, 12);
    // Page 0 offsets are little-endian signed pairs. 0xFD, 0xFF is -3 for synthesizer 2, which
    // also reaches that synthesizer's status; 2, 1 is 0x0102 for synthesizer 3.
    EXPECT_EQ(device.Synthesizer(2)->Status().NUserOffset(), -3);
    EXPECT_EQ(c.Synthesizer[2].UserOffset, 0x0102);
    EXPECT_EQ(c.ADPowerOutTable, (std::array<uint8_t, 4> { 20, 60, 100, 140 }));
    EXPECT_EQ(c.PWMUplinkDutyCycle, 50);
    EXPECT_EQ(c.PWMDownlinkDutyCycle, 51);
    // The device reports the downlink amplifier in bit 3: bit 2 alone means off.
    EXPECT_TRUE(c.PaULon);
    EXPECT_FALSE(c.PaDLon);
    // 0x08, bit 3 alone, reads as uplink off and downlink on.
    device.ProcessOrvoFrame(Reply(
        0x39, 0, Bytes({ 11, 12, 1, 0, 0xFD, 0xFF, 2, 1, 0, 0, 20, 60, 100, 140, 50, 51, 0x08 })));
    c = device.DeviceConfigurableInformation();
    EXPECT_FALSE(c.PaULon);
    EXPECT_TRUE(c.PaDLon);

    QByteArray page1;
    // 86 bytes numbered 1 to 86: 21 uplink and 21 downlink attenuation entries, then 22 uplink and
    // 22 downlink AGC entries, so downlink AGC ends at byte 86.
    for (int i = 0; i < 86; ++i)
        page1.append(char(i + 1));
    device.ProcessOrvoFrame(Reply(0x39, 1, page1));
    c = device.DeviceConfigurableInformation();
    EXPECT_EQ(c.AttenuationUplinkTable[0], 1);
    EXPECT_EQ(c.AttenuationDownlinkTable[0], 22);
    EXPECT_EQ(c.AGCUplinkTable[0], 43);
    EXPECT_EQ(c.AGCDownlinkTable[21], 86);
}

TEST(PloverXDevice, DownlinkOutputPowerUsesTheConfigurationPointsAndTheOffset)
{
    TClassOrvoDeviceInfoPloverX device;
    QByteArray info = QByteArray(16, 'F') + char(1) + char(0) + QByteArray(16, 'H') + char(1)
        + char(0) + Bytes({ 65, 65, 15, 27, 18, 18, 30, 30 });
    device.ProcessOrvoFrame(Reply(0x15, 0, info));
    device.ProcessOrvoFrame(
        Reply(0x39, 0, Bytes({ 11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 20, 60, 100, 140, 50, 51, 0x09 })));
    // Page 2 sets the downlink power offset to 3.
    device.ProcessOrvoFrame(Reply(0x39, 2, Bytes({ 0, 3, 0, 0 })));
    QByteArray status = StatusPage0(0, 0, 0, 0);
    status[26] = char(80); // downlink PowerOut_ADvalue
    device.ProcessOrvoFrame(Reply(0x32, 0, status));
    // The expected -2 is what the AD value 80 gives against the page 0 points 20, 60, 100, 140;
    // the downlink power offset 3 is then added.
    EXPECT_EQ(device.DownlinkCompositeOutputPower(), -2 + 3);
}

TEST(PloverXWrites, BodiesByteForByte)
{
    TPloverConfigurableInformation c;
    c.AttenuationUplink = 10;
    c.AttenuationDownlink = 3;
    c.Synthesizer
        = { { { true, 100, 1 }, { false, 300, -3 }, { true, 0x1234, 0x0102 }, { false, 0, 0 } } };
    c.AGCVRCON_UL = 11;
    c.AGCVRCON_DL = 12;
    c.ADPowerOutTable = { 20, 60, 100, 140 };
    c.PWMUplinkDutyCycle = 50;
    c.PWMDownlinkDutyCycle = 51;
    c.PaULon = true;
    c.PaDLon = false;

    // The status write holds the uplink and downlink attenuation first, then the four synthesizers
    // as a state byte (1 on, 2 off) plus a little-endian channel; user offsets are not part of it.
    EXPECT_EQ(PloverX::StatusWriteBody(c),
        Bytes({ 10, 3, 5, 1, 100, 0, 2, 0x2C, 0x01, 1, 0x34, 0x12, 2, 0, 0 }));
    // In page 0, 1 becomes 1,0, -3 becomes 0xFD,0xFF and 0x0102 becomes 2,1. The last byte, 1 + 8,
    // is uplink on and downlink off in write form.
    EXPECT_EQ(PloverX::ConfigPage0Body(c),
        Bytes({ 11, 12, 1, 0, 0xFD, 0xFF, 2, 1, 0, 0, 20, 60, 100, 140, 50, 51, 1 + 8 }));
    EXPECT_EQ(PloverX::ConfigPage0Body(c).size(), PloverX::ConfigPage0Size);

    for (int i = 0; i < 21; ++i) {
        c.AttenuationUplinkTable[std::size_t(i)] = uint8_t(i);
        c.AttenuationDownlinkTable[std::size_t(i)] = uint8_t(100 + i);
    }
    c.AGCUplinkTable.fill(7);
    c.AGCDownlinkTable.fill(9);
    // Byte 20 is the last uplink attenuation entry, byte 21 the first downlink one, byte 42 the
    // first uplink AGC entry and byte 85 the last downlink AGC entry.
    const QByteArray page1 = PloverX::ConfigPage1Body(c);
    ASSERT_EQ(page1.size(), 86);
    EXPECT_EQ(page1.at(20), 20);
    EXPECT_EQ(uint8_t(page1.at(21)), 100);
    EXPECT_EQ(page1.at(42), 7);
    EXPECT_EQ(page1.at(85), 9);

    // Page 2 order is power uplink, power downlink, gain uplink, gain downlink, each a signed
    // byte: -3 is 0xFD and -10 is 0xF6.
    EXPECT_EQ(PloverX::ConfigPage2Body(
                  { .GainOffset = -10, .PowerOffset = 2 }, { .GainOffset = 4, .PowerOffset = -3 }),
        Bytes({ 2, 0xFD, 0xF6, 4 }));
    // Serial numbers are padded with spaces or cut to 8 characters.
    EXPECT_EQ(PloverX::SerialNumberBody(QStringLiteral("AB12")), QByteArray("AB12    "));
    EXPECT_EQ(PloverX::SerialNumberBody(QStringLiteral("1234567890")), QByteArray("12345678"));
}

TEST(PloverXWrites, PaByteOfTheFourSwitchStates)
{
    // Each chain has an on bit and an off bit: uplink on is 1 and off is 2, downlink on is 4 and
    // off is 8. Reading page 0 differs, since downlink on is bit 3 there.
    EXPECT_EQ(PloverX::PaByte(true, true), 5);
    EXPECT_EQ(PloverX::PaByte(false, false), 10);
    EXPECT_EQ(PloverX::PaByte(true, false), 9);
    EXPECT_EQ(PloverX::PaByte(false, true), 6);
}

TEST(PloverXWrites, StatusAcceptGoesAheadOfQueuedReadsAndIsFollowedByAStatusRead)
{
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    device.AddCommandToTaskList(0x15, 0);
    device.AddCommandToTaskList(0x39, 0);
    TPloverConfigurableInformation c;
    c.AttenuationUplink = 10;
    // The accepted write also queues a read of status page 0 right behind it.
    ASSERT_TRUE(device.QueueStatusWrite(c));
    // Polls queued after the write: the write bubbles ahead of every read.
    device.AddCommandToTaskList(0x1E, 0);
    const QList<TQueuedRequest> q = QueuedRequests(device);
    ASSERT_EQ(q.size(), 5);
    EXPECT_EQ((TOrvoCmd { q[3].Cmd, q[3].Index }), (TOrvoCmd { 0x32, 0 }));
    // GetNextTask hands out the write first, with the status write body as its data.
    const TQueuedRequest first = ParseRequest(device.GetNextTask());
    EXPECT_EQ(first.Cmd, 0x29);
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(first.Data, PloverX::StatusWriteBody(c));
}

// What reaches the wire, in order, when the communication thread takes the queued tasks one
// per round.
QList<TOrvoCmd> WireOrder(TClassOrvoDeviceInfo& device)
{
    QList<TOrvoCmd> wire;
    device.Tasks().SortList();
    for (QByteArray f = device.Tasks().GetNextTask(); !f.isEmpty();
         device.Tasks().SortList(), f = device.Tasks().GetNextTask()) {
        const TQueuedRequest r = ParseRequest(f);
        wire << TOrvoCmd { r.Cmd, r.Index };
    }
    return wire;
}

// A poll of the page at the tail of the list is not moved by the sort, so it goes out before the
// write: the write still needs a read of its own afterwards.
TEST(PloverXWrites, EveryAcceptedWriteIsFollowedOnTheWireByAReadOfItsPage)
{
    struct Case
    {
        const char* name;
        TOrvoCmd poll;
        std::function<bool(TClassOrvoDeviceInfoPloverX&)> accept;
        TOrvoCmd write;
    };
    const TPloverConfigurableInformation c;
    const Case cases[] = {
        { "status", { 0x32, 0 }, [&](auto& d) { return d.QueueStatusWrite(c); }, { 0x29, 0 } },
        { "configuration", { 0x39, 0 }, [&](auto& d) { return d.QueueConfigurationWrite(c); },
            { 0x38, 0 } },
        { "configuration page 1", { 0x39, 1 },
            [&](auto& d) { return d.QueueConfigurationWrite(c); }, { 0x38, 1 } },
    };
    for (const Case& k : cases) {
        TClassOrvoDeviceInfoPloverX device;
        device.ClearAllTasks();
        // The read of the page is queued before the write is accepted.
        device.AddCommandToTaskList(k.poll.Cmd, k.poll.Index);
        ASSERT_TRUE(k.accept(device)) << k.name;
        const QList<TOrvoCmd> wire = WireOrder(device);
        const qsizetype written = wire.indexOf(k.write);
        ASSERT_GE(written, 0) << k.name;
        // indexOf from written + 1 gives -1 unless a read of the page follows the write, and -1
        // fails the check.
        EXPECT_GE(wire.indexOf(k.poll, written + 1), written + 1) << k.name;
    }
}

TEST(PloverXWrites, ConfigurationAcceptWritesPagesZeroAndOneThenReadsTheThreePages)
{
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    // Pages 0 and 1 are written (page 1 with its 86 bytes), then all three pages are read back.
    device.QueueConfigurationWrite(TPloverConfigurableInformation {});
    const QList<TQueuedRequest> q = QueuedRequests(device);
    ASSERT_EQ(q.size(), 5);
    EXPECT_EQ((TOrvoCmd { q[0].Cmd, q[0].Index }), (TOrvoCmd { 0x38, 0 }));
    EXPECT_EQ((TOrvoCmd { q[1].Cmd, q[1].Index }), (TOrvoCmd { 0x38, 1 }));
    EXPECT_EQ(q[1].Data.size(), 86);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ((TOrvoCmd { q[2 + p].Cmd, q[2 + p].Index }), (TOrvoCmd { 0x39, uint8_t(p) }));
}

TEST(PloverXWrites, ChangeOfModelWritesPageTwoAndTheIdentityBlocks)
{
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    // The starting identity gives the device type and class name that the new blocks must keep.
    device.PloverXParameters().SetDeviceInit0Parameters(
        QStringLiteral("BDA"), QStringLiteral("Old"), QStringLiteral("PloverX"));
    device.QueueChangeModel(QStringLiteral("PLX-800-30"), QStringLiteral("New description"),
        { .GainOffset = -2, .PowerOffset = 1 }, { .GainOffset = 4, .PowerOffset = 3 });
    const QList<TQueuedRequest> q = QueuedRequests(device);
    ASSERT_EQ(q.size(), 4);
    EXPECT_EQ((TOrvoCmd { q[0].Cmd, q[0].Index }), (TOrvoCmd { 0x38, 2 }));
    // Page 2 built from the new offsets: power 1 and 3, gain -2 (0xFE) and 4.
    EXPECT_EQ(q[0].Data, Bytes({ 1, 3, 0xFE, 4 }));
    QByteArray image;
    // The identity image goes out as three 0x88 writes of 66 bytes each: the block number, a zero,
    // then 64 bytes of image.
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(q[1 + b].Cmd, 0x88);
        ASSERT_EQ(q[1 + b].Data.size(), 66);
        EXPECT_EQ(q[1 + b].Data.left(2), Bytes({ b, 0 }));
        image += q[1 + b].Data.mid(2);
    }
    // In the 192-byte image, the device type sits at offset 2, space-padded to 5. The model sits
    // at 47 over 24 bytes, the description at 71 and the class name at 171.
    EXPECT_EQ(image.mid(2, 5), QByteArray("BDA  "));
    EXPECT_EQ(image.mid(47, 24), QByteArray("PLX-800-30").leftJustified(24, ' '));
    EXPECT_EQ(image.mid(71, 15), QByteArray("New description"));
    EXPECT_EQ(image.mid(171, 7), QByteArray("PloverX"));
}

TEST(PloverXWrites, CatalogueConfigurationQueuesPagesThenTheStatusWrite)
{
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    // Unlike QueueConfigurationWrite, this queues no reads: pages 0 and 1, then the status write.
    device.QueueCatalogueConfiguration(TPloverConfigurableInformation {});
    const QList<TQueuedRequest> q = QueuedRequests(device);
    ASSERT_EQ(q.size(), 3);
    EXPECT_EQ((TOrvoCmd { q[0].Cmd, q[0].Index }), (TOrvoCmd { 0x38, 0 }));
    EXPECT_EQ((TOrvoCmd { q[1].Cmd, q[1].Index }), (TOrvoCmd { 0x38, 1 }));
    EXPECT_EQ((TOrvoCmd { q[2].Cmd, q[2].Index }), (TOrvoCmd { 0x29, 0 }));
}

} // namespace
