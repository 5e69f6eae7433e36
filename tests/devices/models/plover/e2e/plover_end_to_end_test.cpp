// Plover end to end: its nine pages from the simulated device, its 46- and 50-byte writes as they
// travel, and a change of model the device then reports.

#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

class PloverEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ORVO_REQUIRE_SIMULATOR(); }
};

// The data of the first task handed out from `from` on with this command and index.
QByteArray SentData(const SimulatedDevice& sim, uint8_t cmd, uint8_t index, qsizetype from)
{
    const QList<QByteArray> tasks = sim.Tasks();
    for (qsizetype i = from; i < tasks.size(); ++i) {
        const QByteArray& t = tasks.at(i);
        if (t.size() >= 8 && uint8_t(t.at(3)) == cmd && uint8_t(t.at(4)) == index)
            return t.mid(5, t.size() - 8);
    }
    return {};
}

TEST_F(PloverEndToEnd, ReadsItsPagesAndEveryWriteShowsInTheNextPoll)
{
    SimulatedDevice sim({ QStringLiteral("--model"), QStringLiteral("Plover"),
        QStringLiteral("--serial"), QStringLiteral("SIM0000001"),
        QStringLiteral("--customer-model"), QStringLiteral("PLV-800-SIM") });
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    EXPECT_EQ(sim.ModelName(), QStringLiteral("Plover"));
    ASSERT_TRUE(sim.WaitReadComplete());
    auto& device = sim.Device<TClassOrvoDeviceInfoPlover>();
    EXPECT_EQ(device.FramesTotalCount(), 9);
    // No block was ever asked for.
    for (const QByteArray& t : sim.Tasks())
        EXPECT_NE(uint8_t(t.at(3)), 0x87);

    device.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(device.CustomerModel().trimmed(), QStringLiteral("PLV-800-SIM"));
    EXPECT_TRUE(device.FilterInformationFoundOK());
    EXPECT_EQ(device.Synthesizer(1)->Structure().StartFrequency(), 851000000u);
    EXPECT_EQ(device.Synthesizer(2)->Structure().Chain().ChainChar(), 'U');
    ASSERT_NE(device.Filter(1), nullptr);
    EXPECT_EQ(device.Filter(1)->Kind(), 9);
    EXPECT_EQ(device.InfoChainDownlink().Power, 18);
    EXPECT_EQ(device.StatusChainUplink().AGCAttenuation, 4);

    device.SetFramesRate(100, 50, 16, 2, 6);
    const qsizetype from = sim.Tasks().size();
    const TPloverStatusSetting status { 10, 3, true, false, 250 };
    ASSERT_TRUE(device.QueueStatusWrite(status));
    TPloverConfiguration config = device.Configuration();
    config.AGCVRCON_UL = uint8_t(config.AGCVRCON_UL + 1);
    config.AttenuationTable[0] = 7;
    config.AGCTable[21] = 250;
    config.PWMDutyCycle = 99;
    ASSERT_TRUE(device.QueueConfigurationWrite(config));
    device.AddCommandToTaskList(0x39, 0);
    device.AddCommandToTaskList(0x32, 2);

    ASSERT_TRUE(WaitFor(
        [&] {
            return device.StatusSetting() == status && device.Configuration().AGCTable[21] == 250
                && device.StatusChainUplink().Pwm_dutycycle == 99;
        },
        8000));
    // The bodies as they went to the device, byte for byte.
    // Attenuations, the byte 2, synthesizer 1 on and 2 off (0x21), channel 250, then zeros.
    const QByteArray expectedStatus = QByteArray::fromHex("0A030221FA00") + QByteArray(40, '\0');
    EXPECT_EQ(SentData(sim, 0x29, 0, from), expectedStatus);
    const QByteArray sentConfig = SentData(sim, 0x38, 0, from);
    ASSERT_EQ(sentConfig.size(), 50);
    EXPECT_EQ(sentConfig, Plover::ConfigWriteBody(config));
    EXPECT_EQ(uint8_t(sentConfig.at(0)), config.AGCVRCON_UL);
    EXPECT_EQ(sentConfig.at(2), 7);
    EXPECT_EQ(uint8_t(sentConfig.at(44)), 250);
    EXPECT_EQ(sentConfig.mid(45, 4),
        QByteArray(reinterpret_cast<const char*>(config.ADPowerOutTable.data()), 4));
    EXPECT_EQ(uint8_t(sentConfig.at(49)), 0xFF);
    EXPECT_EQ(SentData(sim, 0x29, 2, from), QByteArray::fromHex("63630000"));
    const TPloverConfiguration after = device.Configuration();
    EXPECT_EQ(after.AttenuationTable, config.AttenuationTable);
    EXPECT_EQ(after.AGCVRCON_UL, config.AGCVRCON_UL);
    EXPECT_EQ(device.StatusChainUplink().EffectiveGain, 65 - 10 - 4);
}

// The offsets are sent back with every configuration write; after a new connection they must be
// the ones the device reports, not zeros the console started from.
TEST_F(PloverEndToEnd, OffsetsSetInAnEarlierConnectionSurviveAnAGCChange)
{
    SimulatedDevice sim({ QStringLiteral("--model"), QStringLiteral("Plover"),
        QStringLiteral("--serial"), QStringLiteral("SIM0000003") });
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete());
    {
        auto& device = sim.Device<TClassOrvoDeviceInfoPlover>();
        TPloverConfiguration c = device.Configuration();
        c.SynthesizerOffset = { 5, -3 };
        ASSERT_TRUE(device.QueueConfigurationWrite(c));
        device.AddReadBackToTaskList(0x39, 0);
        ASSERT_TRUE(WaitFor(
            [&] { return device.Configuration().SynthesizerOffset == c.SynthesizerOffset; }, 8000));
    }
    sim.Disconnect();

    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete());
    auto& device = sim.Device<TClassOrvoDeviceInfoPlover>();
    TPloverConfiguration c = device.Configuration();
    const uint8_t agc = uint8_t(c.AGCVRCON_UL + 1);
    c.AGCVRCON_UL = agc;
    ASSERT_TRUE(device.QueueConfigurationWrite(c));
    device.AddReadBackToTaskList(0x39, 0);
    ASSERT_TRUE(WaitFor([&] { return device.Configuration().AGCVRCON_UL == agc; }, 8000));
    EXPECT_EQ(device.Configuration().SynthesizerOffset, (std::array<int16_t, 2> { 5, -3 }));
}

// The 64 bytes of every block reply among the frames, by block number, the latest last.
QList<QByteArray> BlocksOf(const QList<QByteArray>& frames, int block)
{
    QList<QByteArray> out;
    for (const QByteArray& f : frames) {
        if (f.size() < 6 || uint8_t(f.at(3)) != 0x87)
            continue;
        const qsizetype data = 6 + uint8_t(f.at(5));
        if (f.size() >= data + 2 + 64 + 3 && uint8_t(f.at(data)) == block && f.at(data + 1) == 0)
            out << f.mid(data + 2, 64);
    }
    return out;
}

TEST_F(PloverEndToEnd, ChangeOfModelIsWhatTheDeviceThenReports)
{
    SimulatedDevice sim({ QStringLiteral("--model"), QStringLiteral("Plover"),
        QStringLiteral("--serial"), QStringLiteral("SIM0000002") });
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete());
    auto& device = sim.Device<TClassOrvoDeviceInfoPlover>();
    const TPloverTargetModel& target = PloverTargetModels()[13];
    ASSERT_TRUE(device.QueueChangeModel(target));
    device.AddCommandToTaskList(0x1E, 0);
    device.AddCommandToTaskList(0x1E, 1);
    device.AddCommandToTaskList(0x15, 0);
    ASSERT_TRUE(WaitFor(
        [&] { return device.CustomerModel() == QLatin1String(target.CustomerModel); }, 8000));
    EXPECT_TRUE(
        WaitFor([&] { return device.Description() == QLatin1String(target.Description); }, 5000));
    EXPECT_TRUE(
        WaitFor([&] { return device.InfoChainDownlink().Power == target.DownlinkPower; }, 5000));
    EXPECT_EQ(device.InfoChainUplink().Gain, target.UplinkGain);
    EXPECT_EQ(device.DeviceClassName().trimmed(), QStringLiteral("Plover"));

    // Every byte of the three blocks outside the identity fields is as the device had it: the
    // table number, the installed parts, the A/D reference and synthesizer 1's programming.
    for (uint8_t b = 0; b < 3; ++b)
        device.AddCommandToTaskList(0x87, 0, QByteArray(1, char(b)) + '\0');
    ASSERT_TRUE(WaitFor([&] { return BlocksOf(sim.ReplyFrames(), 2).size() == 2; }, 8000));
    QByteArray before, after;
    for (int b = 0; b < 3; ++b) {
        const QList<QByteArray> blocks = BlocksOf(sim.ReplyFrames(), b);
        ASSERT_EQ(blocks.size(), 2) << b;
        before += blocks.first();
        after += blocks.last();
    }
    // Type, customer model, description and model string (18 to 166); chain data (168 to 175).
    const auto identity = [](int i) { return (i >= 18 && i <= 166) || (i >= 168 && i <= 175); };
    for (int i = 0; i < before.size(); ++i) {
        if (!identity(i))
            EXPECT_EQ(uint8_t(after.at(i)), uint8_t(before.at(i))) << "byte " << i;
    }
    EXPECT_NE(before.mid(181, 11), QByteArray(11, '\0')) << "synthesizer 1 is programmed";
}

} // namespace
