// Plover: its reading without blocks, its pages, its write bodies and log lines, the queue
// limit, the built-in tables and the change of model.

#include "PloverTestReplies.h"
#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverConfigDevice.h"
#include "devices/models/plover/PloverConfigFile.h"
#include "devices/models/plover/PloverDeviceInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Drains the device's log. Each line loses everything up to and including "Plover: " (8
// characters) when that text is present, and lines without it are kept whole. Draining stops at
// the first empty line.
QStringList Logged(TClassOrvoDeviceInfo& device)
{
    QStringList out;
    for (QString l = device.GetNextLog(); !l.isEmpty(); l = device.GetNextLog()) {
        const qsizetype at = l.indexOf(QStringLiteral("Plover: "));
        out << (at < 0 ? l : l.mid(at + 8));
    }
    return out;
}

TEST(PloverDevice, NinePairsNoBlocksAndTwoPagesReadOnceQueued)
{
    TClassOrvoDeviceInfoPlover device;
    EXPECT_EQ(device.FramesTotalCount(), 9);
    // Status 2 and Vars 0 count as read as soon as they are queued.
    EXPECT_EQ(device.FramesReadOkCount(), 2);
    QList<QByteArray> queued;
    device.Tasks().GetTaskList(queued);
    // The nine queued requests include no 0x87, because Plover reads no parameter blocks.
    EXPECT_EQ(queued.size(), 9);
    for (const QByteArray& f : queued)
        EXPECT_NE(uint8_t(f.at(3)), 0x87);
    EXPECT_EQ(device.FramesRate(), (TOrvoFramesRate { 15, 12, 7, 5, 12 }));

    // With the read flags and the queue both cleared, the device asks again for what is missing,
    // in the order listed below.
    device.ClearFramesReadOk();
    device.ClearAllTasks();
    EXPECT_EQ(device.FramesReadOkCount(), 0);
    // The read phase asks for the missing pages in order; answering them leads to Status 2,
    // which counts as read when asked for, then Vars 0 likewise.
    const TOrvoCmd answered[] = { { 0x1E, 0 }, { 0x1E, 1 }, { 0x39, 0 }, { 0x15, 0 }, { 0x15, 1 },
        { 0x32, 0 }, { 0x32, 1 } };
    // Each GetNextTask must return the next expected command and index, and answering it marks
    // that frame as read before the next request is taken.
    for (const TOrvoCmd& c : answered) {
        const TQueuedRequest r = ParseRequest(device.GetNextTask());
        EXPECT_EQ((TOrvoCmd { r.Cmd, r.Index }), c);
        device.WriteFrameReadOk(c.Cmd, c.Index);
    }
    // The seven answered frames plus the status request, which counts as soon as it is handed out,
    // give 8.
    EXPECT_EQ(ParseRequest(device.GetNextTask()).Cmd, 0x32);
    EXPECT_EQ(device.FramesReadOkCount(), 8);
    EXPECT_EQ(ParseRequest(device.GetNextTask()).Cmd, 0x20);
    EXPECT_EQ(device.FramesReadOkCount(), 9);
}

TEST(PloverDevice, QueueLimitHoldsPollsUntilTheQueueHasDrained)
{
    TClassOrvoDeviceInfoPlover device;
    device.ClearAllTasks();
    for (const TOrvoCmd& c : PloverReadOrder)
        device.WriteFrameReadOk(c.Cmd, c.Index);
    // With every period at 1, polls would be due on every round unless the queue limit held them.
    device.SetFramesRate(1, 1, 1, 1, 1);
    for (int i = 0; i < 51; ++i)
        device.QueueSerialNumberWrite(QString::number(i));
    // 51 writes wait: polls are held, the queue is only served.
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(ParseRequest(device.GetNextTask()).Cmd, 0x57) << i;
    // Four wait now, fewer than five: polls resume.
    device.GetNextTask();
    QList<QByteArray> queued;
    device.Tasks().GetTaskList(queued);
    // More than three entries, and at least one 0x32 poll among them, show that polling came back
    // once fewer than five writes were waiting.
    EXPECT_GT(queued.size(), 3);
    bool polled = false;
    for (const QByteArray& f : queued)
        polled = polled || uint8_t(f.at(3)) == 0x32;
    EXPECT_TRUE(polled);
}

TEST(PloverDevice, IdentityInformationAndSynthesizersFillTheTable)
{
    TClassOrvoDeviceInfoPlover device;
    device.ProcessOrvoFrame(InitPage0("SIM0000001", "BDA", "PLV-800", "Plover"));
    device.ProcessOrvoFrame(Reply(0x1E, 1, QByteArray("\x07", 1) + "Booster"));
    // Of the eight bytes at the end, the test reads the second as downlink gain, the fourth as
    // downlink power and the last as downlink AGC range.
    QByteArray info = QByteArray(16, 'F') + char(2) + char(9) + QByteArray(16, 'H') + char(1)
        + char(1) + Bytes({ 65, 70, 15, 18, 18, 19, 30, 31 });
    device.ProcessOrvoFrame(Reply(0x15, 0, info));
    device.ProcessOrvoFrame(Reply(0x15, 1, Bytes({ 0x21, 0x03, 0xC9, 0x02 })));
    EXPECT_TRUE(device.FilterInformationFoundOK());

    const TPloverParametersStruct d = device.ParametersData();
    // Text fields come back padded with spaces to their full width: 5 for the type, 24 for the
    // customer model and 100 for the description.
    EXPECT_EQ(d.DeviceType.Text(), QStringLiteral("BDA  "));
    EXPECT_EQ(d.DeviceCustomerModel.Text(), QStringLiteral("PLV-800").leftJustified(24));
    EXPECT_EQ(d.DeviceDescription.Text(), QStringLiteral("Booster").leftJustified(100));
    EXPECT_EQ(d.DeviceDownlinkGaindb, 70);
    EXPECT_EQ(d.DeviceDownlinkPowerdbm, 18);
    EXPECT_EQ(d.DeviceDownlinkAGCAttenuationRangedb, 31);

    device.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(device.CustomerModel(), QStringLiteral("PLV-800").leftJustified(24));
    EXPECT_EQ(device.InfoChainDownlink().Gain, 70);
    const TClassSynthesizer41xxConfigData& s1 = device.Synthesizer(1)->Structure();
    const TClassSynthesizer41xxConfigData& s2 = device.Synthesizer(2)->Structure();
    // Synthesizer 1 is the downlink at 851 MHz and synthesizer 2 the uplink at 806 MHz, both with
    // a 12.5 kHz step.
    EXPECT_EQ(s1.StartFrequency(), 851000000u);
    EXPECT_EQ(s1.StepSize(), 12500u);
    EXPECT_EQ(s1.Chain().ChainChar(), 'D');
    EXPECT_EQ(s2.Chain().ChainChar(), 'U');
    EXPECT_EQ(s2.StartFrequency(), 806000000u);
    EXPECT_EQ(s1.NStart(), 10u);
    // "800 DL 851-869 wide": 6 to 400 channels of one 12.5 kHz step.
    EXPECT_EQ(s1.BwMin(), 6u * 12500u);
    EXPECT_EQ(s1.BwMax(), 400u * 12500u);
    // The SAW filter bandwidth is set equal to the widest allowed bandwidth.
    EXPECT_EQ(s1.SawFilterBw(), s1.BwMax());
    ASSERT_EQ(device.FiltersCount(), 1);
    ASSERT_NE(device.Filter(1), nullptr);
    EXPECT_EQ(device.Filter(1)->Kind(), 9);
    // The single filter takes synthesizer 1 as A and synthesizer 2 as B.
    EXPECT_EQ(device.Filter(1)->SintA(), device.Synthesizer(1));
    EXPECT_EQ(device.Filter(1)->SintB(), device.Synthesizer(2));

    // A later page 1 with different bytes clears the found flag; the earlier result does not
    // stick.
    device.ProcessOrvoFrame(Reply(0x15, 1, Bytes({ 0x21, 0x03, 0xFF, 0xFF })));
    EXPECT_FALSE(device.FilterInformationFoundOK());
}

TEST(PloverDevice, StatusVarsAndConfigurationPages)
{
    TClassOrvoDeviceInfoPlover device;
    // Normal, amplifiers on; attenuations 10 and 4; minimum 1 and 2; synthesizer 1 on, 2 off;
    // channel 0x0123.
    device.ProcessOrvoFrame(Reply(0x32, 0, Bytes({ 0x05, 10, 4, 1, 2, 0x01, 0x23, 0x01 })));
    EXPECT_EQ(device.StatusGral(), (TPloverStatusGral { true, false }));
    EXPECT_EQ(device.StatusPAUplink(), (TPloverPAStatus { true, true, false }));
    EXPECT_EQ(device.StatusPADownlink(), (TPloverPAStatus { true, true, false }));
    EXPECT_EQ(device.StatusChainDownlink().Attenuation_Minimum, 2);
    EXPECT_TRUE(device.Synthesizer(1)->SynthOn());
    EXPECT_TRUE(device.Synthesizer(2)->SynthOff());
    EXPECT_EQ(device.Synthesizer(2)->Channel(), 0x0123);
    // StatusSetting brings together the two attenuations, both synthesizer switches and the
    // channel from the same page.
    EXPECT_EQ(device.StatusSetting(), (TPloverStatusSetting { 10, 4, true, false, 0x0123 }));

    // Full status page 1 with an AGC attenuation of 70: the signed effective gain goes negative.
    device.ProcessOrvoFrame(Reply(0x32, 1, Bytes({ 70, 3, 12, 15, 0, 0, 0, 0 }), "SIM0000001"));
    EXPECT_EQ(device.StatusChainUplink().EffectiveGain, 65 - 10 - 70);
    EXPECT_EQ(device.StatusChainDownlink().OutputPower, 15);

    // The short form of page 1 is a frame of 21 bytes whatever the serial number's length; it
    // carries page 2 and counts as it. An 8-character serial number (what 0x57 writes) leaves
    // two bytes of padding behind the PWM bytes.
    struct ShortForm
    {
        const char* serial;
        QByteArray data;
    };
    for (const ShortForm& f : { ShortForm { "SIM0000001", Bytes({ 99, 98 }) },
             ShortForm { "SIM00001", Bytes({ 99, 98, 0, 0 }) } }) {
        // Each form uses a fresh device. A full page 1 first sets AGC attenuation and output
        // power, and the read flags are then cleared, so the count checked afterwards comes only
        // from the short frame.
        TClassOrvoDeviceInfoPlover fresh;
        fresh.ProcessOrvoFrame(Reply(0x32, 1, Bytes({ 70, 3, 12, 15, 0, 0, 0, 0 }), f.serial));
        fresh.ClearFramesReadOk();
        const QByteArray frame = Reply(0x32, 1, f.data, f.serial);
        ASSERT_EQ(frame.size(), 21) << f.serial;
        fresh.ProcessOrvoFrame(frame);
        EXPECT_EQ(fresh.StatusChainUplink().Pwm_dutycycle, 99) << f.serial;
        EXPECT_EQ(fresh.StatusChainDownlink().Pwm_dutycycle, 98) << f.serial;
        // The short form leaves AGC attenuation and output power as the earlier full frame set
        // them.
        EXPECT_EQ(fresh.StatusChainUplink().AGCAttenuation, 70) << f.serial;
        EXPECT_EQ(fresh.StatusChainDownlink().OutputPower, 15) << f.serial;
        EXPECT_EQ(fresh.FramesReadOkCount(), 2) << f.serial;
    }

    // In the vars page, the second byte is the downlink AGC AD value and the fourth the downlink
    // power out AD value.
    device.ProcessOrvoFrame(Reply(0x20, 0, Bytes({ 90, 91, 50, 80 })));
    EXPECT_EQ(device.StatusChainDownlink().AGC_ADvalue, 91);
    EXPECT_EQ(device.StatusChainDownlink().PowerOut_ADvalue, 80);

    // Synthesizer offsets 5 and -3, then the AGC references.
    QByteArray config = Bytes({ 5, 0, 0xFD, 0xFF, 140, 141 });
    for (int i = 0; i < 21; ++i)
        config.append(char(200 - i));
    for (int i = 0; i < 22; ++i)
        config.append(char(10 + i));
    config += Bytes({ 20, 60, 100, 140, 180 });
    device.ProcessOrvoFrame(Reply(0x39, 0, config));
    const TPloverConfiguration c = device.Configuration();
    EXPECT_EQ(c.SynthesizerOffset, (std::array<int16_t, 2> { 5, -3 }));
    EXPECT_EQ(c.AGCVRCON_UL, 140);
    // AttenuationTable[20] is 200-20 = 180 and AGCTable[21] is 10+21 = 31.
    EXPECT_EQ(c.AttenuationTable[20], 180);
    EXPECT_EQ(c.AGCTable[21], 31);
    EXPECT_EQ(c.ADPowerOutTable[4], 180);
    // Downlink nominal power 0 (no information page yet) takes the last set of points.
    EXPECT_EQ(device.DownlinkCompositeOutputPower(), -3 + 5);
}

TEST(PloverWrites, The46And50ByteBodiesAndTheirLogLines)
{
    const TPloverStatusSetting s { 10, 3, true, false, 0x1234 };
    // The status body is UL 10, DL 3, a byte 2, then synthesizer byte 0x21 (1 on, 2 off, by the
    // two SynthesizerByte cases below: 0x01 | 0x20), then channel 0x1234 little-endian as 34 12,
    // padded with 40 zeros to 46 bytes.
    QByteArray status = Bytes({ 10, 3, 2, 0x21, 0x34, 0x12 });
    status.append(QByteArray(40, '\0'));
    EXPECT_EQ(Plover::StatusWriteBody(s), status);
    EXPECT_EQ(Plover::SynthesizerByte(true, true), 0x11);
    EXPECT_EQ(Plover::SynthesizerByte(false, false), 0x22);

    TPloverConfiguration c;
    c.AGCVRCON_UL = 140;
    c.AGCVRCON_DL = 141;
    for (int i = 0; i < 21; ++i)
        c.AttenuationTable[std::size_t(i)] = uint8_t(200 - i);
    for (int i = 0; i < 22; ++i)
        c.AGCTable[std::size_t(i)] = uint8_t(10 + i);
    c.ADPowerOutTable = { 20, 60, 100, 140, 180 };
    c.PWMDutyCycle = 77;
    // The extra body is the PWM duty twice, followed by the low byte of each offset: -2 gives 0xFE
    // and 0x0105 gives 0x05.
    c.SynthesizerOffset = { -2, 0x0105 };
    QByteArray config = Bytes({ 140, 141 });
    for (int i = 0; i < 21; ++i)
        config.append(char(200 - i));
    for (int i = 0; i < 22; ++i)
        config.append(char(10 + i));
    // The main body is 2 + 21 + 22 + 5 = 50 bytes, and its last AD point goes out as 0xFF instead
    // of the 180 held in the table.
    config += Bytes({ 20, 60, 100, 140, 0xFF });
    EXPECT_EQ(Plover::ConfigWriteBody(c), config);
    EXPECT_EQ(Plover::ConfigExtraWriteBody(c), Bytes({ 77, 77, 0xFE, 0x05 }));

    TClassOrvoDeviceInfoPlover device;
    device.ClearAllTasks();
    // Lines logged by the constructor are drained first, so only lines from the writes below are
    // counted.
    Logged(device);
    device.QueueStatusWrite(s);
    device.QueueConfigurationWrite(c);
    device.QueueSerialNumberWrite(QStringLiteral("PLV00042"));
    QList<QByteArray> queued;
    device.Tasks().GetTaskList(queued);
    // Four tasks are queued: status (0x29, 0), configuration (0x38, 0), the extra configuration
    // page (0x29, 2) and the serial number.
    ASSERT_EQ(queued.size(), 4);
    const TQueuedRequest w0 = ParseRequest(queued[0]);
    EXPECT_EQ((TOrvoCmd { w0.Cmd, w0.Index }), (TOrvoCmd { 0x29, 0 }));
    EXPECT_EQ(w0.Data, status);
    const TQueuedRequest w1 = ParseRequest(queued[1]);
    EXPECT_EQ((TOrvoCmd { w1.Cmd, w1.Index }), (TOrvoCmd { 0x38, 0 }));
    EXPECT_EQ(w1.Data, config);
    const TQueuedRequest w2 = ParseRequest(queued[2]);
    EXPECT_EQ((TOrvoCmd { w2.Cmd, w2.Index }), (TOrvoCmd { 0x29, 2 }));
    EXPECT_EQ(ParseRequest(queued[3]).Data, QByteArray("PLV00042"));

    const QStringList log = Logged(device);
    // There are five lines: three for the status values (4660 is 0x1234 in decimal), then the
    // status array and the configuration array.
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0], QStringLiteral("UL Attenuation = 10"));
    EXPECT_EQ(log[1], QStringLiteral("DL Attenuation = 3"));
    EXPECT_EQ(log[2], QStringLiteral("Synthesizer Start Channel = 4660"));
    EXPECT_EQ(log[3],
        QStringLiteral("SetDevice0 array = [0A][03][02][21][34][12]")
            + QStringLiteral("[00]").repeated(40));
    EXPECT_TRUE(log[4].startsWith(QStringLiteral("setconfig array = [8C][8D][C8][C7]")));
    EXPECT_TRUE(log[4].endsWith(QStringLiteral("[14][3C][64][8C][FF]")));
}

// The fixture sets up a device with the customer model "OLD" and an information page, then an
// empty queue. deviceImage holds the three 64-byte blocks the simulated device would return.
class PloverChangeOfModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.ProcessOrvoFrame(InitPage0("SIM0000001", "BDA", "OLD", "Plover"));
        QByteArray info = QByteArray(16, 'F') + char(2) + char(9) + QByteArray(16, 'H') + char(1)
            + char(1) + Bytes({ 65, 65, 15, 18, 18, 19, 30, 31 });
        device.ProcessOrvoFrame(Reply(0x15, 0, info));
        device.ClearAllTasks();
        // The device's identity blocks: no byte is zero, so a byte the console made up shows.
        for (int i = 0; i < 3 * 64; ++i)
            deviceImage.append(char(0x40 + i % 0x3F));
    }

    QList<TQueuedRequest> Queued() { return QueuedRequests(device); }

    // Answers block b with a 0x87 reply carrying b and 0 followed by that block's 64 bytes of
    // deviceImage.
    void AnswerBlock(int b)
    {
        device.ProcessOrvoFrame(
            Reply(0x87, 0, Bytes({ b, 0 }) + deviceImage.mid(b * 64, 64), "SIM0000001"));
    }

    TClassOrvoDeviceInfoPlover device;
    QByteArray deviceImage;
    // The change targets row 14 of the 21 target models.
    const TPloverTargetModel& target = PloverTargetModels()[14];
};

// A block write replaces the whole block, and the device never reports its table in a page: the
// blocks are read first, and every byte outside the identity fields goes back as it came.
TEST_F(PloverChangeOfModel, ReadsTheBlocksThenWritesThemBackWithOnlyTheIdentityChanged)
{
    ASSERT_TRUE(device.QueueChangeModel(target));
    QList<TQueuedRequest> q = Queued();
    // Asking for a change of model first queues three block reads, each carrying its block number
    // and 0.
    ASSERT_EQ(q.size(), 3);
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(q[b].Cmd, 0x87);
        EXPECT_EQ(q[b].Data, Bytes({ b, 0 }));
    }
    device.ClearAllTasks();
    // In any order; nothing is written until all three are in.
    for (int b : { 2, 0 })
        AnswerBlock(b);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(device.ChangeModelPending());
    AnswerBlock(1);
    EXPECT_FALSE(device.ChangeModelPending());

    // Once all three blocks are in, three 0x88 writes follow, each with the block number and 0
    // before 64 bytes. Joined together, the written blocks form the whole image compared below.
    q = Queued();
    ASSERT_EQ(q.size(), 3);
    QByteArray image;
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(q[b].Cmd, 0x88);
        EXPECT_EQ(q[b].Data.left(2), Bytes({ b, 0 }));
        image += q[b].Data.mid(2);
    }
    // Identity offsets in the image: the type at 18 (5 bytes), the customer model at 23 (24 bytes)
    // and the model string at 147 (6 bytes).
    EXPECT_EQ(image.mid(18, 5), QByteArray("BDA  "));
    EXPECT_EQ(image.mid(23, 24), QByteArray(target.CustomerModel).leftJustified(24, ' '));
    EXPECT_EQ(image.mid(147, 6), QByteArray("Plover"));
    // Gains and powers of the row; the ranges as the device reports them.
    EXPECT_EQ(uint8_t(image.at(168)), target.UplinkGain);
    EXPECT_EQ(uint8_t(image.at(169)), target.DownlinkGain);
    EXPECT_EQ(uint8_t(image.at(170)), target.UplinkPower);
    EXPECT_EQ(uint8_t(image.at(171)), target.DownlinkPower);
    EXPECT_EQ(uint8_t(image.at(172)), 18);
    EXPECT_EQ(uint8_t(image.at(175)), 30);
    // Type, customer model, description and model string (18 to 166); chain data (168 to 175).
    const auto identity = [](int i) { return (i >= 18 && i <= 166) || (i >= 168 && i <= 175); };
    for (int i = 0; i < image.size(); ++i) {
        if (!identity(i))
            EXPECT_EQ(uint8_t(image.at(i)), uint8_t(deviceImage.at(i))) << "byte " << i;
    }
    EXPECT_EQ(device.ParametersData().DeviceCustomerModel.Text().trimmed(),
        QString::fromLatin1(target.CustomerModel));
}

TEST_F(PloverChangeOfModel, GivesUpWithoutWritingWhenTheBlocksDoNotAllArrive)
{
    ASSERT_TRUE(device.QueueChangeModel(target));
    AnswerBlock(0);
    QList<TOrvoCmd> sent;
    // GetNextTask is called ChangeModelReadTaskLimit times with blocks 1 and 2 still unanswered.
    // Each non-empty task is recorded, so the test can later check that none of them was a block
    // write.
    for (int n = 0; n < Plover::ChangeModelReadTaskLimit; ++n) {
        const QByteArray task = device.GetNextTask();
        if (!task.isEmpty())
            sent << TOrvoCmd { ParseRequest(task).Cmd, ParseRequest(task).Index };
    }
    EXPECT_FALSE(device.ChangeModelPending());
    // The failure message can be taken once; taking it again gives an empty string.
    EXPECT_EQ(device.TakeChangeModelFailure(), Plover::ChangeModelNotReadMessage);
    EXPECT_TRUE(device.TakeChangeModelFailure().isEmpty()) << "reported once";
    // Blocks that come late change nothing.
    AnswerBlock(1);
    AnswerBlock(2);
    for (const TQueuedRequest& r : Queued())
        EXPECT_NE(r.Cmd, 0x88);
    for (const TOrvoCmd& c : sent)
        EXPECT_NE(c.Cmd, 0x88);
    // The customer model is still "OLD", so no part of the change was applied.
    EXPECT_EQ(device.ParametersData().DeviceCustomerModel.Text().trimmed(), QStringLiteral("OLD"));
}

TEST(PloverBuiltInTables, ShapeAndLookup)
{
    // There are 199 filter types, each with a distinct code. Each lookup by code returns that very
    // entry, and codes 0 and 0xFFFF are not in the table.
    ASSERT_EQ(PloverFilterTypes().size(), 199u);
    std::set<uint16_t> codes;
    for (const TPloverFilterType& t : PloverFilterTypes()) {
        codes.insert(t.Code);
        EXPECT_LE(t.ChannelMin, t.ChannelMax) << t.Code;
        EXPECT_LE(t.BwMinChannels, t.BwMaxChannels) << t.Code;
        EXPECT_GT(t.StepsPerChannel, 0) << t.Code;
        EXPECT_GT(t.StepMHz, 0.0) << t.Code;
        EXPECT_LE(std::strlen(t.Description), 40u) << t.Code;
        EXPECT_EQ(FindPloverFilterType(t.Code), &t);
    }
    EXPECT_EQ(codes.size(), 199u);
    EXPECT_EQ(FindPloverFilterType(0), nullptr);
    EXPECT_EQ(FindPloverFilterType(0xFFFF), nullptr);

    ASSERT_EQ(PloverTargetModels().size(), 21u);
    for (const TPloverTargetModel& m : PloverTargetModels()) {
        // Target model strings must fit the 24-character customer model field and the
        // 100-character description field checked above.
        EXPECT_LE(std::strlen(m.CustomerModel), 24u);
        EXPECT_LE(std::strlen(m.Description), 100u);
    }
}

TEST(PloverConfigFile, ReportOnly)
{
    TPloverConfiguration c;
    c.AGCVRCON_UL = 140;
    c.ADPowerOutTable = { 20, 60, 100, 140, 180 };
    const QString text
        = Plover::ConfigurationFileText(QStringLiteral("PLV-800"), QStringLiteral("SIM0000001"), c);
    EXPECT_TRUE(text.contains(QStringLiteral(" Device Model: PLV-800\r\n")));
    // The AD table is numbered from 1 in the file, so ADPowerOutTable[4] is written as Value[05].
    EXPECT_TRUE(text.contains(QStringLiteral("AD PowerOutTable Value[05] = 180\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Binary")));
    EXPECT_FALSE(text.contains(QStringLiteral("CFG0")));

    // Reading the file back into the catalogue succeeds but leaves the uplink gain at 0: the line
    // it gives is not applied.
    TClassPloverConfigDevice catalogue;
    catalogue.Add(QStringLiteral("DEVICEUPLINKGAIN=70"));
    EXPECT_TRUE(catalogue.MoveDatabaseParametersToStruct());
    EXPECT_EQ(catalogue.Data().DeviceUplinkGaindb, 0);
}

} // namespace
