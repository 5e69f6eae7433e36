// What orvo-cli set may change on a Heron, and how it goes into the status write: the gain
// blocks every filter names, the attenuation within its chain's range, and the synthesizers of
// a filter moved together as the filter viewers move them. Each device here has read a
// simulated device in-process, one request at a time.

#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronFields.h"
#include "devices/models/heron/HeronRequests.h"
#include "devices/sim/DevSimModel.h"
#include "link/OrvoProtocol.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Heron;

// A device object and the simulated device it reads, without a window or a line.
template <class TDevice> class HeronSettingsBench
{
public:
    explicit HeronSettingsBench(const char* model)
    {
        TDevSimIdentity identity;
        identity.ModelName = model;
        identity.SerialNumber = "12345678KR";
        fSimulated = CreateDevSimModel(identity);
    }

    // Writes `bytes` at `offset` of the simulated device's image, in the 64-byte block writes
    // its memory takes, from the image the device object last read.
    void PatchSimulatedImage(int offset, const QByteArray& bytes)
    {
        QByteArray image = fDevice->ReadImage();
        image.replace(offset, bytes.size(), bytes);
        for (int block = offset / 64; block <= (offset + int(bytes.size()) - 1) / 64; ++block) {
            const QByteArray body
                = QByteArray(1, char(block & 0xFF)) + char(block >> 8) + image.mid(block * 64, 64);
            ASSERT_EQ(body.size(), 66);
            ASSERT_TRUE(Answer(OrvoBuildRequest(OrvoCommand::Block64Write, 0, body)));
        }
        // A new device object reads the changed image from the start.
        fDevice = std::make_unique<TDevice>();
    }

    void ReadAll()
    {
        for (int i = 0; i < 20000 && fDevice->FramesReadPercentage() < 100; ++i) {
            const QByteArray task = fDevice->GetNextTask();
            if (task.size() >= OrvoFrameMinLength)
                Answer(task);
        }
        ASSERT_EQ(fDevice->FramesReadPercentage(), 100);
        fDevice->UpdateDeviceInformationFromParameters();
        fDevice->ClearAllTasks();
    }

    TDevice& Device() { return *fDevice; }

    // The writable field `name`, or nullptr.
    std::optional<TOrvoWritableField> Writable(const QString& name)
    {
        for (const TOrvoWritableField& f : Settings().Fields(*fDevice)) {
            if (f.Name == name)
                return f;
        }
        return std::nullopt;
    }

    // The status write set queues for `changes`.
    QByteArray StatusWriteFor(const QList<TOrvoFieldChange>& changes)
    {
        const TOrvoAcceptedWrites accepted
            = Settings().Accept(*fDevice, QStringLiteral("status"), changes);
        EXPECT_TRUE(accepted.Queued);
        for (const TOrvoPlannedWrite& w : accepted.Writes) {
            if (w.Cmd == OrvoCommand::StatusWrite && w.Index == 0)
                return w.Body;
        }
        return {};
    }

private:
    bool Answer(const QByteArray& task)
    {
        const std::optional<QByteArray> reply
            = fSimulated->Answer(task.mid(3, task.size() - OrvoFrameOverhead));
        if (reply)
            fDevice->ProcessOrvoFrame(BuildOrvoFrame(*reply, false));
        return reply.has_value();
    }

    std::unique_ptr<TDevice> fDevice = std::make_unique<TDevice>();
    std::unique_ptr<TDevSimModel> fSimulated;
};

// The status write: marker, 28 × (state, channel word), 28 attenuators.
int writtenChannel(const QByteArray& body, int n)
{
    const int at = 1 + 3 * (n - 1);
    return uint8_t(body.at(at + 1)) | uint8_t(body.at(at + 2)) << 8;
}
int writtenState(const QByteArray& body, int n)
{
    return uint8_t(body.at(1 + 3 * (n - 1)));
}

QString channelName(int n)
{
    return QStringLiteral("fSynthesizers[%1].Channel").arg(n);
}
QString onName(int n)
{
    return QStringLiteral("fSynthesizers[%1].SynthOn").arg(n);
}
QString attenuatorField(int n)
{
    return QStringLiteral("fDeviceConfigurableInformation.Attenuator[%1]").arg(n);
}

// HeronQ_T has four synthesizers but reports and writes 28 attenuators: a filter naming
// attenuators past the fourth has them, and they can be set.
TEST(HeronSettings, HeronQ_TFiltersHaveTheAttenuatorsTheirRecordsName)
{
    HeronSettingsBench<TClassOrvoDeviceInfoHeronQ_T> bench("HeronQ_T");
    ASSERT_NO_FATAL_FAILURE(bench.ReadAll());
    auto& d = bench.Device();
    ASSERT_NE(d.Filter(3), nullptr);
    ASSERT_NE(d.Attenuator(5), nullptr);
    EXPECT_EQ(d.Filter(3)->Attenuator(0), d.Attenuator(5));
    EXPECT_EQ(d.Filter(4)->Attenuator(1), d.Attenuator(8));
    // The status page's values reach them.
    EXPECT_EQ(d.Attenuator(5)->db(), d.DeviceConfigurableInformation().Attenuator[4]);
    EXPECT_NE(d.Attenuator(5)->db(), 0);
    EXPECT_EQ(d.Attenuator(29), nullptr);

    ASSERT_TRUE(bench.Writable(attenuatorField(5)));
    const QByteArray body = bench.StatusWriteFor({ { attenuatorField(5), 9 } });
    ASSERT_EQ(body.size(), 113);
    EXPECT_EQ(uint8_t(body.at(85 + 4)), 9);
}

// An attenuation goes up to the range of the chain the attenuator serves, as the device
// reports it: 25 dB on the uplink, 20 on the downlink of the simulated devices.
TEST(HeronSettings, AttenuationsTakeTheirChainsRange)
{
    struct TCase
    {
        int Attenuator;
        int Maximum;
    };
    HeronSettingsBench<TClassOrvoDeviceInfoHeronN> n("HeronN");
    ASSERT_NO_FATAL_FAILURE(n.ReadAll());
    ASSERT_EQ(n.Device().InfoChainUplink().AttenuationRange, 25);
    ASSERT_EQ(n.Device().InfoChainDownlink().AttenuationRange, 20);
    for (const TCase& c : { TCase { 1, 25 }, TCase { 2, 20 }, TCase { 3, 25 }, TCase { 4, 20 } }) {
        SCOPED_TRACE(c.Attenuator);
        const std::optional<TOrvoWritableField> f = n.Writable(attenuatorField(c.Attenuator));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Minimum, 0);
        EXPECT_EQ(f->Maximum, c.Maximum);
    }
    HeronSettingsBench<TClassOrvoDeviceInfoHeronL> l("HeronL");
    ASSERT_NO_FATAL_FAILURE(l.ReadAll());
    EXPECT_EQ(l.Writable(attenuatorField(1))->Maximum, 25);
    EXPECT_EQ(l.Writable(attenuatorField(2))->Maximum, 20);
}

// Filter 1 of kind 7 (A 1, B 3, C 2, D 4) and filter 2 of kind 5 (A 5, B 7): setting A's channel
// moves C (kind 7) or B (kind 5) with it, B's moves D, A's state switches every synthesizer
// of its filter; the followers cannot be set on their own.
TEST(HeronSettings, SynthesizersOfAFilterMoveTogether)
{
    HeronSettingsBench<TClassOrvoDeviceInfoHeronN> bench("HeronN");
    ASSERT_NO_FATAL_FAILURE(bench.ReadAll());
    QByteArray records(12 * 9, '\0');
    const QByteArray kind7 = QByteArray::fromHex("070103020401020102");
    const QByteArray kind5 = QByteArray::fromHex("050507000001020304");
    records.replace(0, 9, kind7);
    records.replace(9, 9, kind5);
    ASSERT_NO_FATAL_FAILURE(bench.PatchSimulatedImage(4004, records));
    ASSERT_NO_FATAL_FAILURE(bench.ReadAll());
    auto& d = bench.Device();
    ASSERT_NE(d.Filter(1), nullptr);
    ASSERT_EQ(d.Filter(1)->Kind(), 7);
    ASSERT_EQ(d.Filter(2)->Kind(), 5);

    for (int follower : { 2, 4, 7 }) {
        SCOPED_TRACE(follower);
        EXPECT_FALSE(bench.Writable(channelName(follower)));
    }
    for (int follower : { 2, 3, 4, 7 })
        EXPECT_FALSE(bench.Writable(onName(follower)));
    for (int leader : { 1, 3, 5 })
        EXPECT_TRUE(bench.Writable(channelName(leader)));
    EXPECT_TRUE(bench.Writable(onName(1)));
    EXPECT_TRUE(bench.Writable(onName(5)));

    QByteArray body = bench.StatusWriteFor(
        { { channelName(1), 300 }, { channelName(3), 320 }, { channelName(5), 410 } });
    ASSERT_EQ(body.size(), 113);
    EXPECT_EQ(writtenChannel(body, 1), 300);
    EXPECT_EQ(writtenChannel(body, 2), 300);
    EXPECT_EQ(writtenChannel(body, 3), 320);
    EXPECT_EQ(writtenChannel(body, 4), 320);
    EXPECT_EQ(writtenChannel(body, 5), 410);
    EXPECT_EQ(writtenChannel(body, 7), 410);

    body = bench.StatusWriteFor({ { onName(1), 0 } });
    for (int n : { 1, 2, 3, 4 })
        EXPECT_EQ(writtenState(body, n), 2) << n;
    EXPECT_EQ(writtenState(body, 5), 1);
    EXPECT_EQ(writtenState(body, 7), 1);
}

} // namespace
