// What the Swift family's device objects do beyond decoding: the SwiftZ first-time copy and its
// two change senders, the calibrations, the edit holds the write actions start, the polls of each
// member, and a simulated board answering them.

#include "SwiftTestFrames.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftFamilyFields.h"
#include "devices/models/swift/sim/DevSimSwift.h"
#include "devices/registry/OrvoModelReport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Configuration page 0 of a SwiftZ: threshold 12.0 dB, minimum -5.0 dBm, sensitivity 5, level
// -30.0 dBm, then (long form) time-high 30 and time-low 3600 tenths, and the address.
QByteArray SwiftZConfig(bool longForm, int threshold = 120)
{
    QByteArray b = Octets({ 0x0C, 0x02, 0x01, 0xC8, 0x00, 0xD4, 0xFE, 0x20, 0x03, 0x2C, 0x01, 0x64,
        0x00, threshold & 0xFF, threshold >> 8, 0xCE, 0xFF, 0x05, 0x00, 0xD4, 0xFE, 0x03, 0x1F,
        0x00, 0x1F, 0x00, 0x01, 0x0F });
    b += QByteArray(16, char(0x01)) + Octets({ 0x50, 0x0A });
    if (longForm)
        b += Octets({ 0x1E, 0x00, 0x00, 0x10, 0x0E, 0x00 });
    return b + Octets({ 0x01 });
}

QList<TSwiftRequest> Writes(TClassOrvoDeviceInfo& d)
{
    QList<TSwiftRequest> writes;
    for (const TSwiftRequest& r : QueuedSwiftRequests(d)) {
        if (r.Cmd == 0x38)
            writes << r;
    }
    return writes;
}

class SwiftZCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        z.SetCurrentAndLastReadFirstTimeEnabledToUpdate(true);
        z.ClearAllTasks();
    }
    TClassOrvoDeviceInfoSwiftZ z;
};

TEST_F(SwiftZCopy, NothingIsCopiedBeforeTheWindowEnablesIt)
{
    TClassOrvoDeviceInfoSwiftZ fresh;
    fresh.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true)));
    EXPECT_EQ(fresh.Current(), TSwiftZChangeValues {});
    EXPECT_FALSE(fresh.CurrentAndLastReadFirstTime());
}

TEST_F(SwiftZCopy, ALongReplyFillsCurrentAndLastOnceWithTheRawTimes)
{
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true)));
    const TSwiftZChangeValues expected { 120, -50, 5, -300, 30, 3600 };
    EXPECT_EQ(z.Current(), expected);
    EXPECT_EQ(z.Last(), expected);
    EXPECT_EQ(z.DeviceConfigurableInformation().UmbralTxLowerPowerTimeLow, 360u);
    EXPECT_TRUE(z.CurrentAndLastReadFirstTime());
    // Nothing differs, so neither timer sends anything.
    EXPECT_FALSE(z.SendReturnLossChange());
    EXPECT_FALSE(z.SendPowerLowChange());
    // A later reply with another threshold does not copy again.
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true, 90)));
    EXPECT_EQ(z.Current(), expected);
}

TEST_F(SwiftZCopy, RepeatedShortRepliesNeverOverwriteTheUsersValue)
{
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(false)));
    EXPECT_EQ(z.Current().RetLossThreshold, 120);
    EXPECT_FALSE(z.CurrentAndLastReadFirstTime()); // the times are still unknown
    z.SetCurrentRetLossThreshold(150);
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(false)));
    EXPECT_EQ(z.Current().RetLossThreshold, 150);
    // The timer sends the change once: 15.0 dB, -5.0 dBm, 5; then the configuration is read.
    ASSERT_TRUE(z.SendReturnLossChange());
    EXPECT_FALSE(z.SendReturnLossChange());
    EXPECT_EQ(z.LastSetConfig4Count(), 1);
    const QList<TSwiftRequest> expected {
        { 0x38, 4, Octets({ 0x96, 0x00, 0xCE, 0xFF, 0x05, 0x00 }) },
        { 0x39, 0, {} },
    };
    EXPECT_EQ(QueuedSwiftRequests(z), expected);
}

TEST_F(SwiftZCopy, ATimeLowNeverReadNorSetIsNeverSent)
{
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(false)));
    z.SetCurrentNivelAlarmaTxPowerLow(-100);
    // A time-low of 0 would raise the alarm at once: nothing goes out yet.
    EXPECT_FALSE(z.SendPowerLowChange());
    EXPECT_TRUE(Writes(z).isEmpty());
    EXPECT_EQ(z.LastSetConfig6Count(), 0);
    // 1 h 0 min 30 s.
    z.SetCurrentTxLowerPowerTimeLow(36300);
    ASSERT_TRUE(z.SendPowerLowChange());
    EXPECT_FALSE(z.SendPowerLowChange());
    const QList<TSwiftRequest> expected {
        { 0x38, 6, Octets({ 0x9C, 0xFF, 0x1E, 0x00, 0x00, 0xCC, 0x8D, 0x00 }) },
    };
    EXPECT_EQ(Writes(z), expected);
    EXPECT_EQ(z.LastSetConfig6Count(), 1);
}

TEST_F(SwiftZCopy, AValueUnderEditIsTakenOnlyOnceItsEditEnded)
{
    z.SetLogicalInformation(SwiftFlag::EditingConfigUmbral, true);
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true)));
    EXPECT_EQ(z.Current().RetLossThreshold, 0);
    EXPECT_EQ(z.Current().NivelAlarmaTxPowerLow, -300); // not under edit
    EXPECT_FALSE(z.SendReturnLossChange()); // the board's values are not all known
    z.SetLogicalInformation(SwiftFlag::EditingConfigUmbral, false);
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true, 110)));
    EXPECT_EQ(z.Current().RetLossThreshold, 110);
    EXPECT_EQ(z.Last().RetLossThreshold, 110);
    EXPECT_TRUE(z.CurrentAndLastReadFirstTime());
    EXPECT_TRUE(Writes(z).isEmpty());
}

// ---- Calibration ----------------------------------------------------------------------------

TEST(SwiftCalibration, TwoPointMultiplierAndItsCheck)
{
    // -30.0 dBm at 200 counts, 30.0 dBm at 800: 0.1 dB a count.
    const Swift::TCalibrationResult r = Swift::SwiftZMultiplier(200, -300, 800, 300);
    ASSERT_TRUE(r.Multiplier);
    EXPECT_EQ(*r.Multiplier, 100);
    EXPECT_DOUBLE_EQ(Swift::SwiftZCheckPower(800, 200, *r.Multiplier, -300), 30.0);
    EXPECT_DOUBLE_EQ(Swift::SwiftZCheckPower(500, 200, *r.Multiplier, -300), 0.0);
    // 0.0 dBm at 100, 20.0 dBm at 1100: 0.02 dB a count.
    EXPECT_EQ(Swift::SwiftZMultiplier(100, 0, 1100, 200).Multiplier, 20);
}

TEST(SwiftCalibration, EqualOrReversedPointsAreRefusedWithAReason)
{
    struct TCase
    {
        uint16_t AdInit;
        int PotInit;
        uint16_t AdFinal;
        int PotFinal;
    };
    for (const TCase& c : { TCase { 500, -300, 500, 300 }, TCase { 800, -300, 200, 300 },
             TCase { 200, 300, 800, -300 }, TCase { 0, -500, 1, 400 } }) {
        const Swift::TCalibrationResult r
            = Swift::SwiftZMultiplier(c.AdInit, c.PotInit, c.AdFinal, c.PotFinal);
        EXPECT_FALSE(r.Multiplier) << c.AdInit << " " << c.AdFinal;
        EXPECT_FALSE(r.Problem.isEmpty());
    }
    EXPECT_FALSE(Swift::SwiftMultiplier(20, -30, 150, 150).Multiplier);
}

TEST(SwiftCalibration, SwiftZPointTwoAtTheFirstReadingQueuesNothing)
{
    TClassOrvoDeviceInfoSwiftZ z;
    QByteArray status(24, '\0');
    status[3] = char(0xC8); // ADCOUP 200
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, status));
    z.ClearAllTasks();
    ASSERT_TRUE(z.QueueCalibrationPoint1(-30.0));
    EXPECT_EQ(z.DeviceConfigurableInformation().ADInit, 200);
    EXPECT_EQ(z.DeviceConfigurableInformation().PotInit, -300);
    z.ClearAllTasks();
    const Swift::TCalibrationResult refused = z.QueueCalibrationPoint2(30.0);
    EXPECT_FALSE(refused.Multiplier);
    EXPECT_FALSE(refused.Problem.isEmpty());
    EXPECT_TRUE(QueuedSwiftRequests(z).isEmpty());
    EXPECT_EQ(z.DeviceConfigurableInformation().Multiplicador, 0);

    status[3] = char(0x20); // ADCOUP 800
    status[4] = char(0x03);
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, status));
    ASSERT_EQ(z.QueueCalibrationPoint2(30.0).Multiplier, 100);
    const QList<TSwiftRequest> expected {
        { 0x38, 2, Octets({ 0xC8, 0x00, 0xD4, 0xFE, 0x20, 0x03, 0x2C, 0x01 }) },
        { 0x38, 3, Octets({ 0x64, 0x00 }) },
        { 0x39, 0, {} },
    };
    EXPECT_EQ(QueuedSwiftRequests(z), expected);
    EXPECT_TRUE(z.LogicalInformation(SwiftFlag::EditingConfigPotFinal));
}

// The forward slope is measured from the forward offset: with it the console's own check,
// (ADCOUP - offset) x multiplier / 1000 + minimum, gives back the TX power at the calibration
// reading; taken from the reverse offset it would not.
TEST(SwiftCalibration, SwiftSlopeIsMeasuredFromTheForwardOffset)
{
    TClassOrvoDeviceInfoSwift d;
    d.ProcessOrvoFrame(SwiftReply(0x39, 0,
        Octets({ 0x0C, 0x01, 0x64, 0x00, 0x96, 0x00, 0xD4, 0xFE, 0x64, 0x00, 0x78, 0x00, 0xCE, 0x05,
            0x00, 0xC4, 0xFF }))); // reverse offset 100, forward offset 150, minimum -30.0 dBm
    QByteArray status(20, '\0');
    status[3] = char(0x8A); // ADCOUP 650
    status[4] = char(0x02);
    d.ProcessOrvoFrame(SwiftReply(0x32, 0, status));
    d.ClearAllTasks();
    const Swift::TCalibrationResult r = d.QueueMultiplier(20.0);
    ASSERT_TRUE(r.Multiplier);
    EXPECT_EQ(*r.Multiplier, 100); // 50 dB over 500 counts
    EXPECT_DOUBLE_EQ((650 - 150) * *r.Multiplier / 1000.0 - 30.0, 20.0);
    const QList<TSwiftRequest> writes = Writes(d);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0], (TSwiftRequest { 0x38, 4, Octets({ 0x64, 0x00 }) }));
}

// ---- Holds ----------------------------------------------------------------------------------

TEST(SwiftHolds, AVrefChangeHoldsTheConfigurationForACountdownThatEnds)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ClearAllTasks();
    ASSERT_TRUE(z.QueueVref(9));
    const TOrvoEditArea& area = *FindEditArea(SwiftZDefinition, "configuration");
    EXPECT_TRUE(z.IsEditing(area));
    int refreshes = 0;
    while (z.TickEditingCountdown(area) && refreshes < 1000)
        ++refreshes;
    EXPECT_EQ(refreshes + 1, int(SwiftHold::Configuration));
    EXPECT_FALSE(z.IsEditing(area));
    const QList<TSwiftRequest> expected {
        { 0x38, 1, Octets({ 0x09 }) },
        { 0x32, 0, {} },
        { 0x39, 0, {} },
    };
    EXPECT_EQ(QueuedSwiftRequests(z), expected);
}

TEST(SwiftHolds, EachActionStartsItsOwnHold)
{
    TClassOrvoDeviceInfoSwiftZ z;
    struct TCase
    {
        std::function<void()> Action;
        int Flag;
        int CountIndex;
        uint8_t Count;
    };
    const TCase cases[] {
        { [&] { z.QueueFilter(3); }, SwiftFlag::EditingAD, 7, 20 },
        { [&] { z.QueueRelayLogic(1, 0x0F); }, SwiftFlag::RelayConfigChanged, 13, 15 },
        { [&] { z.QueueUartTimeouts(80, 12); }, SwiftFlag::TimeoutUart, 9, 40 },
        { [&] { z.QueueEnabledMask({}); }, SwiftFlag::EditingConfigurationTab, 1, 100 },
        { [&] { z.QueueCalibrationPoint1(-20); }, SwiftFlag::EditingConfigPotMinima, 4, 100 },
        { [&] { z.QueueInterface(1, 2); }, SwiftFlag::RS485AddressChanged, 12, 25 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flag);
        c.Action();
        EXPECT_TRUE(z.LogicalInformation(c.Flag));
        EXPECT_EQ(z.LogicalInformationCount(c.CountIndex), c.Count);
    }
}

// ---- Polls and the simulated boards ---------------------------------------------------------

// Runs `rounds` exchanges between a device object and a simulated board in this thread; the
// pages asked for, in order.
QList<TOrvoCmd> Converse(TClassOrvoDeviceInfo& d, TDevSimModel& sim, int rounds)
{
    QList<TOrvoCmd> asked;
    for (int i = 0; i < rounds; ++i) {
        const QByteArray task = d.GetNextTask();
        if (task.size() < 8)
            continue;
        const QByteArray request = task.mid(3, task.size() - 6);
        asked << TOrvoCmd { uint8_t(request.at(0)), uint8_t(request.at(1)) };
        if (const std::optional<QByteArray> reply = sim.Answer(request))
            d.ProcessOrvoFrame(BuildOrvoFrame(*reply, false));
    }
    return asked;
}

std::set<std::pair<int, int>> PagesOf(const QList<TOrvoCmd>& asked)
{
    std::set<std::pair<int, int>> pages;
    for (const TOrvoCmd& c : asked)
        pages.insert({ c.Cmd, c.Index });
    return pages;
}

TDevSimIdentity IdentityOf(const char* model)
{
    TDevSimIdentity identity;
    identity.ModelName = model;
    identity.SerialNumber = "SW00000001";
    return identity;
}

TEST(SwiftPolls, SwiftYPollsTheCountersOnlyForTechnicalUsers)
{
    TClassOrvoDeviceInfoSwiftY y;
    TDevSimSwift sim(TSwiftMember::SwiftY, IdentityOf("SwiftY"));
    Converse(y, sim, 60);
    ASSERT_EQ(y.FramesReadPercentage(), 100);
    y.SetFramesRate(1, 1, 1, 1, 1);
    const auto plain = PagesOf(Converse(y, sim, 40));
    EXPECT_TRUE(plain.contains({ 0x32, 0 }));
    EXPECT_FALSE(plain.contains({ 0x32, 1 }));
    EXPECT_FALSE(plain.contains({ 0x32, 2 }));
    y.SetLogicalInformation(SwiftFlag::TechMode, true);
    const auto technical = PagesOf(Converse(y, sim, 40));
    EXPECT_TRUE(technical.contains({ 0x32, 1 }));
    EXPECT_TRUE(technical.contains({ 0x32, 2 }));
}

TEST(SwiftPolls, SwiftZReadsItsSixPagesAndBlocksThenPollsStatusOneAndTwo)
{
    TClassOrvoDeviceInfoSwiftZ z;
    TDevSimSwift sim(TSwiftMember::SwiftZ, IdentityOf("SwiftZ"));
    Converse(z, sim, 60);
    EXPECT_EQ(z.FramesTotalCount(), 9);
    ASSERT_EQ(z.FramesReadPercentage(), 100);
    EXPECT_EQ(z.SerialNumber(), QStringLiteral("SW00000001"));
    EXPECT_EQ(z.DeviceClassName().trimmed(), QStringLiteral("SwiftZ"));
    z.SetFramesRate(1, 1, 1, 1, 1);
    const auto polled = PagesOf(Converse(z, sim, 40));
    for (const std::pair<int, int> page :
        { std::pair { 0x32, 0 }, { 0x32, 1 }, { 0x32, 2 }, { 0x15, 0 }, { 0x39, 0 }, { 0x1E, 0 } })
        EXPECT_TRUE(polled.contains(page)) << page.first << "/" << page.second;
}

TEST(SwiftSimulator, AlarmFaultsRaiseEnabledAlarmsAndTheirRelays)
{
    TClassOrvoDeviceInfoSwiftZ z;
    TDevSimSwift sim(TSwiftMember::SwiftZ, IdentityOf("SwiftZ"));
    Converse(z, sim, 60);
    EXPECT_EQ(z.Status().AlarmsRtdo, 0);
    sim.SetRaisedAlarms(1u << 4); // alarm 5, donor antenna failure: relay 2
    z.ClearAllTasks();
    z.AddCommandToTaskList(0x32, 0);
    Converse(z, sim, 1);
    EXPECT_TRUE(z.Status().AlarmActive(5));
    EXPECT_TRUE(SwiftRelayActive(z.Status().Rele[1]));
    EXPECT_FALSE(SwiftRelayActive(z.Status().Rele[0]));
    // Disabled, it is ignored and shows OK.
    TSwiftZConfigurableInformation c = z.DeviceConfigurableInformation();
    c.AlarmsEnabledMaskByte = { 0x0F, 0x00 };
    z.ClearAllTasks();
    z.QueueEnabledMask(c);
    Converse(z, sim, 2);
    EXPECT_FALSE(z.Status().AlarmActive(5));
}

// A simulated SwiftX tells its two index-5 bodies apart by length, takes the enable bits on
// index 8, and shows each in the next poll; a Swift takes neither extra.
TEST(SwiftSimulator, SwiftXAppliesItsFilterThresholdsAndEnableBits)
{
    TClassOrvoDeviceInfoSwiftX x;
    TDevSimSwift sim(TSwiftMember::SwiftX, IdentityOf("SwiftX"));
    Converse(x, sim, 40);
    ASSERT_EQ(x.FramesReadPercentage(), 100);
    ASSERT_TRUE(x.IsVersion1_4orSuperior());
    x.ClearAllTasks();
    ASSERT_TRUE(x.QueueFilter(6));
    TSwiftConfigurableInformation c = x.DeviceConfigurableInformation();
    c.Umbral = 150;
    ASSERT_TRUE(x.QueueThresholds(c));
    c.SetAlarmEnabledMask(1, false);
    ASSERT_TRUE(x.QueueAlarmsEnabled(c));
    Converse(x, sim, 20);
    c = x.DeviceConfigurableInformation();
    EXPECT_EQ(c.ADCantSamples, 6);
    EXPECT_EQ(c.Umbral, 150);
    EXPECT_FALSE(x.AlarmOverloadEnabled());
    EXPECT_TRUE(x.AlarmAntennaEnabled());
    // A disabled alarm is ignored and shows OK.
    sim.SetRaisedAlarms(0x02);
    x.ClearAllTasks();
    x.AddCommandToTaskList(0x32, 0);
    Converse(x, sim, 1);
    EXPECT_EQ(x.Status().Alarms, 0);

    TDevSimSwift swift(TSwiftMember::Swift, IdentityOf("Swift"));
    const QByteArray config = *swift.Answer(Octets({ 0x39, 0x00 }));
    swift.Answer(Octets({ 0x38, 0x05, 0x04 }));
    swift.Answer(Octets({ 0x38, 0x08, 0x00, 0x00 }));
    EXPECT_EQ(*swift.Answer(Octets({ 0x39, 0x00 })), config);
}

TEST(SwiftSimulator, MartinBypassAndSwiftAlarmWord)
{
    TClassOrvoDeviceInfoMartin m;
    TDevSimSwift martin(TSwiftMember::Martin, IdentityOf("Martin"));
    Converse(m, martin, 40);
    ASSERT_EQ(m.FramesReadPercentage(), 100);
    EXPECT_FALSE(m.InputTecla());
    martin.SetRaisedAlarms(1u << 3);
    m.ClearAllTasks();
    m.AddCommandToTaskList(0x32, 0);
    Converse(m, martin, 1);
    EXPECT_TRUE(m.InputTecla());

    TClassOrvoDeviceInfoSwift s;
    TDevSimSwift swift(TSwiftMember::Swift, IdentityOf("Swift"));
    Converse(s, swift, 40);
    ASSERT_EQ(s.FramesReadPercentage(), 100);
    // 20 dBm forward in thousandths, from the board's own calibration.
    EXPECT_NEAR(s.Status().PoweroutAcoplado, 20000, 1000);
    swift.SetRaisedAlarms(0x08);
    s.ClearAllTasks();
    s.AddCommandToTaskList(0x32, 0);
    Converse(s, swift, 1);
    EXPECT_EQ(s.Status().Alarms, 0x08);
}

// ---- orvo-cli set of the SwiftZ power-low level ----------------------------------------------

const QString PowerLowLevelName
    = QStringLiteral("fDeviceConfigurableInformation.NivelAlarmaTxPowerLow");
const QString PowerLowTimeName
    = QStringLiteral("fDeviceConfigurableInformation.UmbralTxLowerPowerTimeLow");

// The level goes out in 56/6 with the time-low: the board's own, in the tenths it sent (its
// record keeps whole seconds), never a time the console does not know.
TEST(SwiftZPowerLowSetting, TheLevelGoesWithTheTimeLowInTheTenthsTheBoardSent)
{
    QByteArray config = SwiftZConfig(true);
    config[49] = char(0xD1); // 36305 tenths: 1 h 0 min 30.5 s
    config[50] = char(0x8D);
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, config));
    z.ClearAllTasks();
    const TOrvoModelSettings settings = SwiftFamily::SwiftZSettings();
    const QList<TOrvoFieldChange> level { { PowerLowLevelName, -100 } };
    EXPECT_TRUE(settings.Refusal(z, QStringLiteral("power low"), level).isEmpty());
    const TOrvoAcceptedWrites accepted = settings.Accept(z, QStringLiteral("power low"), level);
    ASSERT_TRUE(accepted.Queued);
    const QByteArray expected = Octets({ 0x9C, 0xFF, 0x1E, 0x00, 0x00, 0xD1, 0x8D, 0x00 });
    ASSERT_EQ(accepted.Writes.size(), 1);
    EXPECT_EQ(accepted.Writes[0].Body, expected);
    EXPECT_EQ(Writes(z), QList<TSwiftRequest>({ { 0x38, 6, expected } }));
}

TEST(SwiftZPowerLowSetting, ABoardThatNeverSentItsTimesTakesTheLevelOnlyWithATime)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(false)));
    z.ClearAllTasks();
    const TOrvoModelSettings settings = SwiftFamily::SwiftZSettings();
    const QList<TOrvoFieldChange> level { { PowerLowLevelName, -100 } };
    const QString refusal = settings.Refusal(z, QStringLiteral("power low"), level);
    EXPECT_TRUE(refusal.contains(PowerLowTimeName)) << refusal.toStdString();
    EXPECT_FALSE(settings.Accept(z, QStringLiteral("power low"), level).Queued);
    EXPECT_TRUE(Writes(z).isEmpty());
    // With the time given (seconds), both go out.
    const QList<TOrvoFieldChange> both { { PowerLowLevelName, -100 }, { PowerLowTimeName, 3630 } };
    EXPECT_TRUE(settings.Refusal(z, QStringLiteral("power low"), both).isEmpty());
    EXPECT_TRUE(settings.Accept(z, QStringLiteral("power low"), both).Queued);
    EXPECT_EQ(Writes(z),
        QList<TSwiftRequest>(
            { { 0x38, 6, Octets({ 0x9C, 0xFF, 0x1E, 0x00, 0x00, 0xCC, 0x8D, 0x00 }) } }));
}

// Values a short page does not carry are null for programs, not a 0 that reads as a setting.
TEST(SwiftZPowerLowSetting, TimesAShortPageDoesNotCarryAreNull)
{
    const auto valueOf = [](TClassOrvoDeviceInfo& d, const QString& name) {
        for (const TOrvoDeviceField& f : SwiftFamily::AlarmBoardFields(d)) {
            if (f.Name == name)
                return f.Value(d);
        }
        ADD_FAILURE() << name.toStdString();
        return QJsonValue();
    };
    const QString timeHigh = QStringLiteral("fStatus.TxLowerPowerTimeHigh");
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(false)));
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, QByteArray(24, '\0')));
    EXPECT_TRUE(valueOf(z, PowerLowTimeName).isNull());
    EXPECT_TRUE(valueOf(z, timeHigh).isNull());
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true)));
    z.ProcessOrvoFrame(
        SwiftReply(0x32, 0, QByteArray(24, '\0') + Octets({ 0x2A, 0, 0, 0x07, 0, 0 })));
    EXPECT_EQ(valueOf(z, PowerLowTimeName).toInt(), 360);
    EXPECT_EQ(valueOf(z, timeHigh).toInt(), 42);
}

// The read report of an alarm board with board type 1, a master: its second timeout byte is its
// retries, and the alarm-4 (communication) counter counts in its low seven bits.
TEST(SwiftReports, AMastersRetriesAndTheCommunicationCounter)
{
    TClassOrvoDeviceInfoSwiftZ z;
    z.ProcessOrvoFrame(SwiftReply(0x39, 0, SwiftZConfig(true)));
    z.ProcessOrvoFrame(SwiftReply(0x32, 0, QByteArray(24, '\0')));
    QByteArray counters(37, '\0');
    counters[5 + 3] = char(0x83); // alarm 4: flag bit 7, count 3
    counters[21 + 3] = char(5);
    z.ProcessOrvoFrame(SwiftReply(0x32, 1, counters));
    ASSERT_EQ(z.DeviceConfigurableInformation().BoardType, 1);
    const QString report = SwiftFamily::AlarmBoardReport(z).join(QLatin1Char('\n'));
    EXPECT_TRUE(report.contains(QStringLiteral("master 80 ms, 10 retries")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("slave"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("0/0 0/0 0/0 3/5 0/0"))) << report.toStdString();
}

} // namespace
