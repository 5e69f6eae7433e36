// Replies of every page cut short or padded out: the decoders never read past the reply, keep
// what arrived whole, and take an oversized reply like the right-sized one.

#include "PloverTestReplies.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Page
{
    const char* name;
    uint8_t cmd;
    uint8_t index;
    QByteArray data; // as the device sends it after the serial number
    // The cut that makes another form of the page (by the frame's length), decoded as such.
    qsizetype otherFormAt = -1;
};

QByteArray Numbered(int count, int first = 1)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b.append(char(first + i));
    return b;
}

const QByteArray InfoData = QByteArray("FIRMWARE-NAME-16") + char(2) + char(7)
    + QByteArray("HARDWARE-NAME-16") + char(1) + char(3) + Numbered(8, 60);

QList<Page> PloverXPages()
{
    return { { "Init 1", 0x1E, 1, QByteArray("\x0B", 1) + "Description" },
        { "Info 0", 0x15, 0, InfoData }, { "Status 0", 0x32, 0, Numbered(29) },
        { "Config 0", 0x39, 0, Numbered(17) }, { "Config 1", 0x39, 1, Numbered(86) },
        { "Config 2", 0x39, 2, Numbered(4) },
        { "Block 3", 0x87, 0, Bytes({ 3, 0 }) + Numbered(64) } };
}

QList<Page> PloverPages()
{
    return { { "Init 1", 0x1E, 1, QByteArray("\x0B", 1) + "Description" },
        { "Info 0", 0x15, 0, InfoData }, { "Info 1", 0x15, 1, Bytes({ 0x21, 0x03, 0xC9, 0x02 }) },
        { "Status 0", 0x32, 0, Numbered(8) },
        { "Status 1", 0x32, 1, Numbered(8), 4 /* a frame of 21 bytes */ },
        { "Status 2", 0x32, 2, Numbered(2) }, { "Vars 0", 0x20, 0, Numbered(4) },
        { "Config 0", 0x39, 0, Numbered(4 + 2 + 21 + 22 + 5) } };
}

QByteArray ChainBytes(const TPloverChainStatus& c)
{
    return Bytes({ c.StatusPA.Status_ON, c.StatusPA.Status_Normal, c.StatusPA.Status_Overload,
        c.Attenuation, c.Attenuation_Minimum, c.AGCAttenuation, c.OutputPower, c.AGC_ADvalue,
        c.PowerOut_ADvalue, c.Pwm_dutycycle, c.EffectiveGain & 0xFF, c.EffectiveGain >> 8 });
}

QByteArray InfoBytes(const TPloverXDeviceInfo& i)
{
    return Bytes({ i.Gain, i.GainOffset, i.Power, i.PowerOffset, i.AttenuationRange, i.AGCRange });
}

// Everything a model decodes, as one comparable text (field by field: struct padding is not
// part of the state).
std::string PloverXState(TClassOrvoDeviceInfoPloverX& d)
{
    QString s = d.Description() + d.FirmwareInfo().Name + d.HardwareInfo().Name;
    const auto c = d.DeviceConfigurableInformation();
    QByteArray bytes = PloverX::StatusWriteBody(c) + PloverX::ConfigPage0Body(c)
        + PloverX::ConfigPage1Body(c) + ChainBytes(d.StatusChainUplink())
        + ChainBytes(d.StatusChainDownlink()) + InfoBytes(d.InfoChainUplink())
        + InfoBytes(d.InfoChainDownlink()) + d.Parameters().ReadParameter64DataBlock(3);
    for (int n = 1; n <= 4; ++n)
        s += QString::number(d.Synthesizer(n)->Channel());
    return (s + QString::fromLatin1(bytes.toHex())).toStdString();
}

std::string PloverState(TClassOrvoDeviceInfoPlover& d)
{
    QString s = d.Description() + d.FirmwareInfo().Name;
    const auto c = d.Configuration();
    QByteArray bytes = Plover::ConfigWriteBody(c) + Plover::ConfigExtraWriteBody(c)
        + ChainBytes(d.StatusChainUplink()) + ChainBytes(d.StatusChainDownlink())
        + InfoBytes(d.InfoChainUplink()) + InfoBytes(d.InfoChainDownlink())
        + Plover::StatusWriteBody(d.StatusSetting()) + d.Parameters().ReadParameter64DataBlock(0)
        + d.Parameters().ReadParameter64DataBlock(2) + d.Parameters().ReadParameter64DataBlock(3);
    return (s + QString::fromLatin1(bytes.toHex())).toStdString();
}

template <class Device>
void CheckEveryLength(const QList<Page>& pages, const std::function<std::string(Device&)>& state)
{
    for (const Page& p : pages) {
        Device full;
        ASSERT_TRUE(full.ProcessOrvoFrame(Reply(p.cmd, p.index, p.data))) << p.name;
        const std::string expected = state(full);

        Device padded;
        ASSERT_TRUE(
            padded.ProcessOrvoFrame(Reply(p.cmd, p.index, p.data + QByteArray(300, '\xAA'))))
            << p.name;
        EXPECT_EQ(state(padded), expected) << p.name << " with extra bytes";

        for (qsizetype n = 0; n < p.data.size(); ++n) {
            Device cut;
            EXPECT_TRUE(cut.ProcessOrvoFrame(Reply(p.cmd, p.index, p.data.left(n))))
                << p.name << " cut to " << n;
            // What a short reply left behind never stands in the way of the next whole one.
            cut.ProcessOrvoFrame(Reply(p.cmd, p.index, p.data));
            if (n != p.otherFormAt)
                EXPECT_EQ(state(cut), expected) << p.name << " cut to " << n;
        }
        // A serial-number length that points past the reply leaves nothing to decode.
        QByteArray lying = Reply(p.cmd, p.index, p.data);
        lying[5] = char(0xFF);
        Device liar;
        EXPECT_TRUE(liar.ProcessOrvoFrame(lying)) << p.name;
    }
}

TEST(BadReplies, PloverXPagesOfEveryLength)
{
    CheckEveryLength<TClassOrvoDeviceInfoPloverX>(PloverXPages(), PloverXState);
}

TEST(BadReplies, PloverPagesOfEveryLength)
{
    CheckEveryLength<TClassOrvoDeviceInfoPlover>(PloverPages(), PloverState);
}

TEST(BadReplies, ShortStatusPageKeepsWhatArrivedWhole)
{
    TClassOrvoDeviceInfoPloverX device;
    // General, both amplifiers, uplink attenuation; the downlink attenuation is missing.
    device.ProcessOrvoFrame(Reply(0x32, 0, Bytes({ 0x01, 0x03, 0x03, 12 })));
    EXPECT_EQ(device.StatusChainUplink().Attenuation, 12);
    EXPECT_EQ(device.StatusChainDownlink().Attenuation, 0);
    EXPECT_EQ(device.StatusChainUplink().EffectiveGain, 65 - 12);
    // A configuration page 1 short by one byte keeps the three tables that arrived whole.
    device.ProcessOrvoFrame(Reply(0x39, 1, Numbered(85)));
    const TPloverConfigurableInformation c = device.DeviceConfigurableInformation();
    EXPECT_EQ(c.AGCUplinkTable[21], 64);
    EXPECT_EQ(c.AGCDownlinkTable[0], 0);
}

TEST(BadReplies, IdentityPage0WithLyingLengths)
{
    TClassOrvoDeviceInfoPloverX device;
    QByteArray frame = InitPage0("SN123456", "BDA", "Model", "PloverX");
    for (qsizetype n = 0; n + 3 <= frame.size(); ++n) {
        QByteArray cut = frame.left(n);
        cut.append(frame.right(3));
        EXPECT_TRUE(device.ProcessOrvoFrame(cut)) << n;
    }
    frame[8] = char(200); // model string length far beyond the reply
    EXPECT_TRUE(device.ProcessOrvoFrame(frame));
    EXPECT_EQ(device.SerialNumber(), QStringLiteral("SN123456"));
}

} // namespace
