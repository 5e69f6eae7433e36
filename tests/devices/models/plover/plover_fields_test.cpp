// The fields PloverX and Plover declare for programs: a value stays null until every page it
// comes from has been decoded, whatever zero its record starts with.

#include "PloverTestReplies.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXDeviceInfo.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonObject Json(TClassOrvoDeviceInfo& device)
{
    const QString model = QString::fromLatin1(device.Definition().ModelName);
    const TOrvoModel* m = FindOrvoModel(model);
    EXPECT_TRUE(m && m->Fields);
    TOrvoDeviceFields fields = OrvoReport::IdentityFields();
    for (TOrvoDeviceField& f : m->Fields(device))
        fields.push_back(std::move(f));
    return OrvoReport::DeviceJson(device, model, fields);
}

void ExpectNull(const QJsonObject& o, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        EXPECT_TRUE(o.contains(QLatin1String(name))) << name;
        EXPECT_TRUE(o.value(QLatin1String(name)).isNull()) << name;
    }
}

TEST(PloverFields, PloverXValuesAppearPageByPage)
{
    TClassOrvoDeviceInfoPloverX device;
    ExpectNull(Json(device), { "fStatusChainUplink.Attenuation", "fSynthesizers[2].Channel" });

    // Attenuations 10 and 3, synthesizer 2 off on channel 300.
    ASSERT_TRUE(device.ProcessOrvoFrame(Reply(0x32, 0,
        Bytes({ 0x01, 0x03, 0x05, 10, 3, 0, 1, 5, 2, 27, 30, 0x01, 100, 0, 0x02, 0x2C, 0x01, 0x01,
            0x34, 0x12, 0x02, 1, 0, 40, 41, 90, 91, 128, 129 }))));
    QJsonObject o = Json(device);
    EXPECT_EQ(o.value(QStringLiteral("fStatusChainUplink.Attenuation")).toInt(), 10);
    EXPECT_EQ(o.value(QStringLiteral("fStatusChainDownlink.Attenuation")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("fSynthesizers[2].Channel")).toInt(), 300);
    EXPECT_EQ(o.value(QStringLiteral("fSynthesizers[2].SynthOn")), QJsonValue(false));
    EXPECT_EQ(o.value(QStringLiteral("fStatusPADownlink.Status_Overload")), QJsonValue(true));
    // The effective gain needs the nominal gain and its offset too; the user offsets and the
    // AGC references come with configuration page 0.
    ExpectNull(o,
        { "fStatusChainUplink.EffectiveGain", "fSynthesizers[2].NUserOffset",
            "fDeviceConfigurableInformation.AGCVRCON_UL", "fInfoChainUplink.Gain",
            "fFirmwareInfo.Version.Major", "DownlinkCompositeOutputPower" });

    ASSERT_TRUE(device.ProcessOrvoFrame(Reply(
        0x39, 0, Bytes({ 11, 12, 0, 0, 0xFB, 0xFF, 0, 0, 0, 0, 20, 60, 100, 140, 50, 51, 0x09 }))));
    o = Json(device);
    EXPECT_EQ(o.value(QStringLiteral("fSynthesizers[2].NUserOffset")).toInt(), -5);
    EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.AGCVRCON_UL")).toInt(), 11);
    EXPECT_EQ(o.value(QStringLiteral("fDeviceConfigurableInformation.PaDLon")), QJsonValue(true));
    EXPECT_FALSE(o.value(QStringLiteral("DownlinkCompositeOutputPower")).isNull());
    ExpectNull(o, { "fDeviceConfigurableInformation.AGCUplinkTable" });
}

// A short status page 1 carries what status page 2 carries: the PWM duty cycle is then known,
// the AGC attenuations of the full page 1 still are not.
TEST(PloverFields, PloverShortStatusPage1CountsAsStatusPage2)
{
    TClassOrvoDeviceInfoPlover device;
    const QByteArray shortPage1 = Reply(0x32, 1, Bytes({ 77, 78 }), "SIM0000001");
    ASSERT_EQ(shortPage1.size(), Plover::ShortStatusPage1FrameSize);
    ASSERT_TRUE(device.ProcessOrvoFrame(shortPage1));
    const QJsonObject o = Json(device);
    EXPECT_EQ(o.value(QStringLiteral("fConfiguration.PWMDutyCycle")).toInt(), 77);
    EXPECT_EQ(o.value(QStringLiteral("fStatusChainDownlink.Pwm_dutycycle")).toInt(), 78);
    ExpectNull(o,
        { "fStatusChainUplink.AGCAttenuation", "fStatusChainUplink.OutputPower",
            "fConfiguration.AGCVRCON_UL", "fSynthesizers[1].Channel" });
}

// The nominal values with their offsets, as the General tab shows them: signed offsets, and
// null until both the nominal values and PloverX's offsets have come.
TEST(PloverFields, NominalGainAndPowerCarryTheirOffsets)
{
    TClassOrvoDeviceInfoPloverX device;
    const QByteArray info = QByteArray("FIRMWARE-NAME-16") + char(2) + char(7)
        + QByteArray("HARDWARE-NAME-16") + char(1) + char(3)
        + Bytes({ 60, 61, 62, 63, 20, 21, 30, 31 });
    ASSERT_TRUE(device.ProcessOrvoFrame(Reply(0x15, 0, info)));
    ExpectNull(Json(device), { "UplinkNominalGain", "DownlinkNominalPower" });
    // Power offsets 2 and -3, gain offsets -10 and 4.
    ASSERT_TRUE(device.ProcessOrvoFrame(Reply(0x39, 2, Bytes({ 2, 0xFD, 0xF6, 4 }))));
    const TPloverXDeviceInfo ul = device.InfoChainUplink();
    const TPloverXDeviceInfo dl = device.InfoChainDownlink();
    const QJsonObject o = Json(device);
    EXPECT_EQ(o.value(QStringLiteral("UplinkNominalGain")).toInt(), int(ul.Gain) - 10);
    EXPECT_EQ(o.value(QStringLiteral("DownlinkNominalGain")).toInt(), int(dl.Gain) + 4);
    EXPECT_EQ(o.value(QStringLiteral("UplinkNominalPower")).toInt(), int(ul.Power) + 2);
    EXPECT_EQ(o.value(QStringLiteral("DownlinkNominalPower")).toInt(), int(dl.Power) - 3);
    // The names printed before keep their own values.
    EXPECT_EQ(o.value(QStringLiteral("fInfoChainUplink.GainOffset")).toInt(), -10);
    EXPECT_EQ(o.value(QStringLiteral("fInfoChainUplink.Gain")).toInt(), int(ul.Gain));

    // The record's rule at the edges of its bytes.
    TPloverXDeviceInfo edge;
    edge.Gain = 255;
    edge.GainOffset = 127;
    edge.Power = 0;
    edge.PowerOffset = -128;
    EXPECT_EQ(edge.NominalGain(), 382);
    EXPECT_EQ(edge.NominalPower(), -128);
}

} // namespace
