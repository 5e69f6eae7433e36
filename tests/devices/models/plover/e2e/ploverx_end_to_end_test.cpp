// PloverX end to end: the simulated device on a pseudo-terminal, the communication thread and
// the device object, without a window.

#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"
#include "support/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs a simulated PloverX through the real communication path and checks the device object
// against what was written and then read back. Each test connects a SimulatedDevice and waits for
// the first full read. It then queues writes and uses WaitFor until the change shows in later
// replies. PagesOf turns a device into the three configuration page bodies it would send, and
// FileOf turns it into configuration-file text. LoadAndReread connects the two: it queues a file's
// load plan and returns only once pages 0 to 2 have been read again after that plan's last write.
class PloverXEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ORVO_REQUIRE_SIMULATOR(); }
};

// The fixed customer model is what the identification test expects back, both whole and as the
// first 11 characters of CIU.
QStringList PloverXSimulator(const char* serial)
{
    return { QStringLiteral("--model"), QStringLiteral("PloverX"), QStringLiteral("--serial"),
        QString::fromLatin1(serial), QStringLiteral("--customer-model"),
        QStringLiteral("PLX-800-SIM") };
}

// Comparing all three bodies with the defaulted == lets a test tell two devices apart, or confirm
// that a load copied every page.
struct ConfigPages
{
    QByteArray Page0;
    QByteArray Page1;
    QByteArray Page2;
    bool operator==(const ConfigPages&) const = default;
};

// Page 2 is built from the uplink and downlink chain info, not from the configurable information,
// so chain offsets show up only there.
ConfigPages PagesOf(TClassOrvoDeviceInfoPloverX& d)
{
    const TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
    return { PloverX::ConfigPage0Body(c), PloverX::ConfigPage1Body(c),
        PloverX::ConfigPage2Body(d.InfoChainUplink(), d.InfoChainDownlink()) };
}

QString FileOf(TClassOrvoDeviceInfoPloverX& d)
{
    return PloverX::ConfigurationFileText(d.CustomerModel(), d.SerialNumber(),
        d.DeviceConfigurableInformation(), d.InfoChainUplink(), d.InfoChainDownlink());
}

// Loads the file into the device and waits until configuration pages 0 to 2 have been read
// again after the last write of the plan went out.
bool LoadAndReread(SimulatedDevice& sim, const QString& file)
{
    // An incomplete plan, or one with no writes, returns false before anything is queued.
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(file);
    if (!plan.Complete || plan.Writes.isEmpty())
        return false;
    // Only tasks sent after this point are searched, so identical request bytes sent earlier
    // cannot match.
    const qsizetype tasksBefore = sim.Tasks().size();
    if (!QueueConfigurationLoadPlan(sim.Device<TClassOrvoDeviceInfoPloverX>(), plan))
        return false;
    // The same builder the device uses gives the exact request bytes, so finding the last write is
    // a byte-for-byte match in the task list.
    const QByteArray lastWrite = OrvoBuildRequest(
        plan.Writes.last().Cmd, plan.Writes.last().Index, plan.Writes.last().Body);
    // -1 means the last write has not gone out yet. Once it has, the reply count at that moment is
    // fixed as the mark.
    int repliesAtLastWrite = -1;
    return WaitFor(
        [&] {
            if (repliesAtLastWrite < 0) {
                const QList<QByteArray> tasks = sim.Tasks();
                if (tasks.indexOf(lastWrite, tasksBefore) < 0)
                    return false;
                repliesAtLastWrite = int(sim.Replies().size());
            }
            // Pages 0, 1 and 2 (command 0x39, index p) each need a reply after the mark. A reply
            // from before the write could still carry the old values.
            for (uint8_t p = 0; p < 3; ++p) {
                if (sim.RepliesOf({ 0x39, p }, repliesAtLastWrite) == 0)
                    return false;
            }
            return true;
        },
        10000);
}

TEST_F(PloverXEndToEnd, IdentifiesReadsAllFramesAndAStatusWriteShowsInTheNextStatusReply)
{
    SimulatedDevice sim(PloverXSimulator("PLXE2E01"));
    // The first status reply after the status write went out.
    std::atomic<bool> writeSent { false };
    std::atomic<int> gainAfterWrite { -1000 };
    std::atomic<int> attenuationAfterWrite { -1 };
    // The first status reply (0x32, 0) after the write is seen stores attenuation and gain. -1000
    // means nothing is stored yet, and any later reply is ignored.
    sim.SetReplyHook([&](TOrvoCmd reply) {
        if (!writeSent.load() || reply != TOrvoCmd { 0x32, 0 } || gainAfterWrite.load() != -1000)
            return;
        auto& d = sim.Device<TClassOrvoDeviceInfoPloverX>();
        attenuationAfterWrite.store(d.StatusChainUplink().Attenuation);
        gainAfterWrite.store(d.StatusChainUplink().EffectiveGain);
    });
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    EXPECT_EQ(sim.ModelName(), QStringLiteral("PloverX"));
    ASSERT_TRUE(sim.WaitReadComplete());

    auto& device = sim.Device<TClassOrvoDeviceInfoPloverX>();
    // The count of frames read successfully in the first full read of a PloverX.
    EXPECT_EQ(device.FramesReadOkCount(), 21);
    EXPECT_EQ(device.SerialNumber(), QStringLiteral("PLXE2E01"));
    EXPECT_EQ(device.CustomerModel(), QStringLiteral("PLX-800-SIM"));
    EXPECT_EQ(device.DeviceClassName().trimmed(), QStringLiteral("PloverX"));
    EXPECT_EQ(device.FirmwareInfo().Version, (TSoftVersion { 3, 2 }));
    // Every block of the table arrived: the table names four synthesizers and three filters.
    device.UpdateDeviceInformationFromParameters();
    EXPECT_EQ(device.DeviceSynthesizersCount(), 4);
    EXPECT_EQ(device.CIU().left(11), QStringLiteral("PLX-800-SIM"));
    ASSERT_NE(device.Filter(1), nullptr);
    ASSERT_NE(device.Filter(2), nullptr);
    ASSERT_NE(device.Filter(3), nullptr);
    EXPECT_EQ(device.Filter(1)->Kind(), 3);
    EXPECT_EQ(device.Filter(2)->Kind(), 1);
    EXPECT_EQ(device.Filter(3)->Kind(), 11);
    EXPECT_EQ(device.Filter(4), nullptr);
    EXPECT_EQ(device.Synthesizer(3)->Structure().StartFrequency(), 851012500u);
    EXPECT_EQ(device.InfoChainUplink().Gain, 65);
    EXPECT_EQ(device.StatusChainUplink().AGCAttenuation, 5);

    device.SetFramesRate(100, 50, 30, 2, 4);
    TPloverConfigurableInformation c = device.DeviceConfigurableInformation();
    c.AttenuationUplink = 10;
    c.Synthesizer[1].Channel = 321;
    // The expected request is built before queueing so its place in the task list can be searched
    // for.
    const QByteArray write = OrvoBuildRequest(0x29, 0, PloverX::StatusWriteBody(c));
    qsizetype tasksBefore = 0;
    {
        // With the cycle held, the write is queued behind reads already waiting.
        const auto lock = device.LockRecords();
        tasksBefore = sim.Tasks().size();
        device.AddCommandToTaskList(0x15, 0);
        device.AddCommandToTaskList(0x39, 0);
        device.AddCommandToTaskList(0x39, 1);
        ASSERT_TRUE(device.QueueStatusWrite(c));
        device.AddCommandToTaskList(0x1E, 0);
        device.AddCommandToTaskList(0x1E, 1);
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            // writeSent becomes true only once the write appears among sent tasks, so the hook
            // skips status replies that came before it.
            const qsizetype at = sim.Tasks().indexOf(write, tasksBefore);
            if (at >= 0)
                writeSent.store(true);
            return at >= 0;
        },
        5000));
    // It went out ahead of every read queued before it (one task may have been on its way
    // already when the cycle was held).
    EXPECT_LE(sim.Tasks().indexOf(write, tasksBefore), tasksBefore + 1);
    ASSERT_TRUE(WaitFor([&] { return gainAfterWrite.load() != -1000; }, 5000));
    EXPECT_EQ(attenuationAfterWrite.load(), 10);
    // Gain 65 and offset 0, attenuation 10, AGC attenuation 5.
    EXPECT_EQ(gainAfterWrite.load(), 50);
    EXPECT_EQ(device.Synthesizer(2)->Channel(), 321);
}

TEST_F(PloverXEndToEnd, ConfigurationFileFromOneDeviceLoadedIntoAnother)
{
    SimulatedDevice a(PloverXSimulator("PLXA0001"));
    SimulatedDevice b(PloverXSimulator("PLXB0002"));
    ASSERT_TRUE(a.Connect()) << a.Diagnostics().toStdString();
    ASSERT_TRUE(b.Connect()) << b.Diagnostics().toStdString();
    ASSERT_TRUE(a.WaitReadComplete());
    ASSERT_TRUE(b.WaitReadComplete());
    auto& da = a.Device<TClassOrvoDeviceInfoPloverX>();
    auto& db = b.Device<TClassOrvoDeviceInfoPloverX>();
    const ConfigPages pagesA = PagesOf(da);
    // Without this difference, the copy checked below would pass even if nothing were loaded.
    ASSERT_NE(PagesOf(db), pagesA) << "the two devices must leave the factory different";

    const QString file = FileOf(da);
    ASSERT_TRUE(LoadAndReread(b, file));
    EXPECT_EQ(PagesOf(db), pagesA);
    // Loading the file also writes the serial number, so B now reports A's.
    EXPECT_EQ(db.SerialNumber(), QStringLiteral("PLXA0001"));
    EXPECT_EQ(PagesOf(da), pagesA);

    // A file whose CFG1 line has 85 values, saved with the uplink amplifier off: pages 0 and 2
    // and the serial number are written, page 1 keeps what the device had, and the amplifier
    // stays off.
    TPloverConfigurableInformation c = da.DeviceConfigurableInformation();
    c.AGCVRCON_UL = uint8_t(c.AGCVRCON_UL + 3);
    c.Synthesizer[0].UserOffset = -7;
    c.PaULon = false;
    c.AttenuationUplinkTable[0] = uint8_t(c.AttenuationUplinkTable[0] - 1);
    TPloverXDeviceInfo ul = da.InfoChainUplink();
    ul.GainOffset = -2;
    QString text = PloverX::ConfigurationFileText(
        QStringLiteral("PLX-800-SIM"), QStringLiteral("PLXC0003"), c, ul, da.InfoChainDownlink());
    // The file is split on CRLF so that only the CFG1 line can be cut and the rest rejoined
    // unchanged.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& l : lines) {
        if (l.startsWith(QStringLiteral("CFG1="))) {
            // chop(1) runs first so a line that already ends in a comma still loses a value. Both
            // "CFG1=4,5,6" and "CFG1=4,5,6," become "CFG1=4,5,".
            l.chop(1);
            l = l.left(l.lastIndexOf(QLatin1Char(',')) + 1);
        }
    }
    text = lines.join(QStringLiteral("\r\n"));
    ASSERT_TRUE(LoadAndReread(b, text));
    const ConfigPages after = PagesOf(db);
    // Page 0 carries the raised AGC value, synthesizer 1's offset, the uplink amplifier flag and
    // the changed attenuation entry, exactly as in c.
    EXPECT_EQ(after.Page0, PloverX::ConfigPage0Body(c));
    EXPECT_FALSE(db.DeviceConfigurableInformation().PaULon);
    EXPECT_TRUE(db.DeviceConfigurableInformation().PaDLon);
    EXPECT_EQ(after.Page2, PloverX::ConfigPage2Body(ul, da.InfoChainDownlink()));
    // Page 1 came from the shortened CFG1 line, so it was not written and keeps B's earlier
    // contents, which already equalled A's.
    EXPECT_EQ(after.Page1, pagesA.Page1);
    EXPECT_EQ(db.SerialNumber(), QStringLiteral("PLXC0003"));
}

TEST_F(PloverXEndToEnd, ChangeOfModelChangesTheIdentityTheDeviceReports)
{
    SimulatedDevice sim(PloverXSimulator("PLXM0001"));
    ASSERT_TRUE(sim.Connect()) << sim.Diagnostics().toStdString();
    ASSERT_TRUE(sim.WaitReadComplete());
    auto& device = sim.Device<TClassOrvoDeviceInfoPloverX>();
    // The designated initializers set one offset per chain and leave every other field at its
    // default.
    ASSERT_TRUE(device.QueueChangeModel(QStringLiteral("PLX-800-30"),
        QStringLiteral("800 MHz, 30 dBm"), { .GainOffset = 1 }, { .PowerOffset = -2 }));
    device.AddCommandToTaskList(0x1E, 0);
    device.AddCommandToTaskList(0x1E, 1);
    // Page 2 is read back because it holds the chain info, where the downlink power offset is
    // checked below.
    device.AddCommandToTaskList(0x39, 2);
    ASSERT_TRUE(WaitFor(
        [&] { return device.CustomerModel().startsWith(QStringLiteral("PLX-800-30")); }, 8000));
    EXPECT_TRUE(
        WaitFor([&] { return device.Description() == QStringLiteral("800 MHz, 30 dBm"); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return device.InfoChainDownlink().PowerOffset == -2; }, 5000));
    EXPECT_EQ(device.InfoChainUplink().GainOffset, 1);
}

} // namespace
