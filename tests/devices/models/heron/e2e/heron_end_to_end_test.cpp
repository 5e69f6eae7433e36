// Heron end to end: the simulated device on a pseudo-terminal, the communication thread and the
// device object, without a window. A full read, each kind of write on the wire as framed by
// hand, and the next poll showing it.

#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronRequests.h"
#include "support/GoldenFrames.h"
#include "support/SimulatedDevice.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace Heron;

class HeronEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ORVO_REQUIRE_SIMULATOR(); }
};

QStringList Simulator(const char* model, const char* serial)
{
    return { QStringLiteral("--model"), QString::fromLatin1(model), QStringLiteral("--serial"),
        QString::fromLatin1(serial) };
}

// Waits until `frame` has gone out after `from` tasks, then until `page` has been answered
// after it.
bool SentThenPolled(SimulatedDevice& sim, const QByteArray& frame, qsizetype from, TOrvoCmd page)
{
    // Stays at -1 until the frame is seen. It then holds the reply count at that moment, so only a
    // poll answered after the write can end the wait, and an earlier poll carrying old values
    // cannot.
    int repliesAtWrite = -1;
    return WaitFor(
        [&] {
            if (repliesAtWrite < 0) {
                // The search starts at `from`, so an identical frame sent before the caller took
                // the task count does not count as this write.
                if (sim.Tasks().indexOf(frame, from) < 0)
                    return false;
                repliesAtWrite = int(sim.Replies().size());
            }
            // Returns true once `page` has at least one reply recorded after the write; otherwise
            // the check repeats until the 15000 limit.
            return sim.RepliesOf(page, repliesAtWrite) > 0;
        },
        15000);
}

TEST_F(HeronEndToEnd, ReadsEveryBlockAndEachWriteShowsInTheNextPoll)
{
    SimulatedDevice sim(Simulator("HeronN", "HRNE2E0001"));
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    EXPECT_EQ(sim.ModelName(), QStringLiteral("HeronN"));
    ASSERT_TRUE(sim.WaitReadComplete(30000));
    auto& device = sim.Device<TClassOrvoDeviceInfoHeronN>();
    EXPECT_EQ(device.FramesReadOkCount(), 34 + 8);
    // The synthesizer and filter queries below come after this call, once the full read has
    // completed.
    device.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(device.DeviceSynthesizersCount(), 12);
    // Synthesizer 12's record and the filter records lie in the blocks past the first ten
    // synthesizers.
    EXPECT_EQ(device.Synthesizer(12)->Structure().StartFrequency(), 851012500u);
    ASSERT_NE(device.Filter(12), nullptr);
    EXPECT_EQ(device.Filter(12)->Attenuator(1), device.Attenuator(12));
    device.SetFramesRate(100, 50, 3, 2, 4);

    // The status write.
    THeronNConfigurableInformation c = device.DeviceConfigurableInformation();
    // The structure's synthesizers start at index 0 and the device's at 1, so index 1 here is
    // Synthesizer(2) below.
    c.Synthesizer[1].SynthesizerChannel = 321;
    c.Attenuator[27] = 9;
    // The body is built by hand from the same values, then compared with the frame on the wire;
    // its size is checked first so a framing change fails here.
    QByteArray body = StatusWriteBody(THeronMember::N, c, 12);
    ASSERT_EQ(body.size(), 113);
    // Taken before queuing, so the search for the frame skips everything sent earlier.
    qsizetype from = sim.Tasks().size();
    ASSERT_TRUE(device.QueueStatusWrite(c));
    ASSERT_TRUE(SentThenPolled(sim, GoldenRequest(0x29, 0, body), from, { 0x32, 0 }));
    EXPECT_EQ(device.Synthesizer(2)->Channel(), 321);
    EXPECT_EQ(device.DeviceConfigurableInformation().Attenuator[27], 9);

    // The configuration Accept: pages 15, 1, 2, 0.
    c = device.DeviceConfigurableInformation();
    c.Rs485SlaveAddress = 11;
    c.AttenuationTable[5] = 77;
    c.OffsetPowerTable_UL = 55; // the power-off level is brought back to 4
    // Index 0 is checked below as Synthesizer(1).
    c.Synthesizer[0].UserOffset = -7;
    from = sim.Tasks().size();
    ASSERT_TRUE(device.QueueConfigurationWrite(c));
    // Page 0 goes last in the Accept, so the wait ends after every page is sent and page 2 has
    // been polled again. Pages 15 and 2 are then looked up from the same start.
    ASSERT_TRUE(SentThenPolled(
        sim, GoldenRequest(0x38, 0, ConfigPage0Body(THeronMember::N, 1, c)), from, { 0x39, 2 }));
    const QList<QByteArray> tasks = sim.Tasks();
    EXPECT_GE(tasks.indexOf(GoldenRequest(0x38, 15, Octets({ 11 })), from), 0);
    EXPECT_GE(tasks.indexOf(GoldenRequest(0x38, 2, ConfigPage2Body(THeronMember::N, c)), from), 0);
    const THeronNConfigurableInformation after = device.DeviceConfigurableInformation();
    EXPECT_EQ(after.Rs485SlaveAddress, 11);
    EXPECT_EQ(after.AttenuationTable[5], 77);
    EXPECT_EQ(after.OffsetPowerTable_UL, 55);
    EXPECT_EQ(after.OffsetPowerTable_ULPowerOff, 4);
    EXPECT_EQ(device.Synthesizer(1)->Status().NUserOffset(), -7);

    // The serial number.
    from = sim.Tasks().size();
    ASSERT_TRUE(device.QueueSerialNumberWrite(QStringLiteral("87654321KR")));
    ASSERT_TRUE(
        SentThenPolled(sim, GoldenRequest(0x57, 0, QByteArray("87654321KR")), from, { 0x32, 0 }));
    EXPECT_EQ(device.SerialNumber(), QStringLiteral("87654321KR"));
}

TEST_F(HeronEndToEnd, HeronQ_TPaButtonsSwitchTheAmplifier)
{
    SimulatedDevice sim(Simulator("HeronQ_T", "HRNQ0001"));
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete(30000));
    auto& device = sim.Device<TClassOrvoDeviceInfoHeronQ_T>();
    EXPECT_EQ(device.FramesReadOkCount(), 8 + 8);
    device.SetFramesRate(100, 50, 30, 2, 4);
    // Waits until the downlink amplifier reads on, so the off state checked afterwards comes from
    // the write.
    ASSERT_TRUE(WaitFor([&] { return device.StatusChainDownlink().StatusPAQ_T.Status_ON; }, 5000));
    const qsizetype from = sim.Tasks().size();
    // Only the downlink is switched: the frame carries the single byte 0x04, and the uplink stays
    // on below.
    ASSERT_TRUE(device.QueuePaControl(false, false));
    ASSERT_TRUE(SentThenPolled(sim, GoldenRequest(0x29, 15, Octets({ 0x04 })), from, { 0x32, 0 }));
    EXPECT_FALSE(device.StatusChainDownlink().StatusPAQ_T.Status_ON);
    EXPECT_TRUE(device.StatusChainDownlink().StatusPAQ_T.Status_Off);
    EXPECT_TRUE(device.StatusChainUplink().StatusPAQ_T.Status_ON);
}

// The simulator's alarm switch shows in the status the console decodes.
TEST_F(HeronEndToEnd, RaisedAlarmsShowInTheStatus)
{
    // Adds a fault option to the simulator's model and serial arguments.
    SimulatedDevice sim(Simulator("HeronN", "HRNA0001")
        + QStringList { QStringLiteral("--fault"), QStringLiteral("alarm@60-") });
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete(30000));
    auto& device = sim.Device<TClassOrvoDeviceInfoHeronN>();
    device.SetFramesRate(100, 50, 30, 2, 4);
    // The other alarms are checked once the uplink overload shows, because the wait ends on the
    // poll that decodes it.
    ASSERT_TRUE(
        WaitFor([&] { return device.StatusChainUplink().StatusPA.Status_Overload; }, 15000));
    EXPECT_TRUE(device.BatteryStatus().Failure);
    EXPECT_TRUE(device.TemperatureStatus().Failure);
    EXPECT_FALSE(device.StatusGral().Status_Normal);
}

} // namespace
