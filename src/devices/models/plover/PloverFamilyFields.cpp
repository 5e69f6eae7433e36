#include "devices/models/plover/PloverFamilyFields.h"

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverRequests.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

namespace {

using TFamily = TClassOrvoDeviceInfoPloverFamily;
using TPloverXDevice = TClassOrvoDeviceInfoPloverX;
using TPloverDevice = TClassOrvoDeviceInfoPlover;

using namespace OrvoPage;

const QString StatusArea = QStringLiteral("status");
const QString ConfigurationArea = QStringLiteral("configuration");

// What the status tabs' attenuation boxes of both windows take.
constexpr int MaxStatusAttenuation = 18;

#define CHAIN_INFO(Member) ORVO_RECORD_FIELD(TPloverXDeviceInfo, Member)
#define CHAIN_STATUS(Member) ORVO_RECORD_FIELD(TPloverChainStatus, Member)
#define PA_STATUS(Member) ORVO_RECORD_FIELD(TPloverPAStatus, Member)
#define PLOVERX_CONFIG(Member) ORVO_RECORD_FIELD(TPloverConfigurableInformation, Member)
#define PLOVER_CONFIG(Member) ORVO_RECORD_FIELD(TPloverConfiguration, Member)

// The pages each model's chain values come from.
struct TChainPages
{
    QList<TOrvoCmd> Nominal; // gain, power and the two ranges
    std::optional<QList<TOrvoCmd>> Offsets; // gain and power offsets, where the model has them
    QList<TOrvoCmd> Attenuations;
    QList<TOrvoCmd> AGCAndOutput;
    QList<TOrvoCmd> Converters;
    QList<TOrvoCmd> Pwm;
    QList<TOrvoCmd> EffectiveGain;
    QList<TOrvoCmd> CompositeOutputPower;
};

// The records both models decode. The amplifiers appear once, as fStatusPAUplink and
// fStatusPADownlink, not again inside each chain's status.
void addFamilyFields(TOrvoDeviceFields& out, const TChainPages& p)
{
    ORVO_DEVICE_RECORD(TFamily, StatusGral)
        .AddFields(out, { Status0 },
            { ORVO_RECORD_FIELD(TPloverStatusGral, Status_Normal),
                ORVO_RECORD_FIELD(TPloverStatusGral, Status_Overload) });
    for (const auto& info : { ORVO_DEVICE_RECORD(TFamily, InfoChainUplink),
             ORVO_DEVICE_RECORD(TFamily, InfoChainDownlink) }) {
        info.AddFields(out, p.Nominal,
            { CHAIN_INFO(Gain), CHAIN_INFO(Power), CHAIN_INFO(AttenuationRange),
                CHAIN_INFO(AGCRange) });
        if (p.Offsets)
            info.AddFields(out, *p.Offsets, { CHAIN_INFO(GainOffset), CHAIN_INFO(PowerOffset) });
    }
    for (const auto& pa : { ORVO_DEVICE_RECORD(TFamily, StatusPAUplink),
             ORVO_DEVICE_RECORD(TFamily, StatusPADownlink) })
        pa.AddFields(out, { Status0 },
            { PA_STATUS(Status_ON), PA_STATUS(Status_Normal), PA_STATUS(Status_Overload) });
    for (const auto& chain : { ORVO_DEVICE_RECORD(TFamily, StatusChainUplink),
             ORVO_DEVICE_RECORD(TFamily, StatusChainDownlink) }) {
        chain.AddFields(
            out, p.Attenuations, { CHAIN_STATUS(Attenuation), CHAIN_STATUS(Attenuation_Minimum) });
        chain.AddFields(
            out, p.AGCAndOutput, { CHAIN_STATUS(AGCAttenuation), CHAIN_STATUS(OutputPower) });
        chain.AddFields(
            out, p.Converters, { CHAIN_STATUS(AGC_ADvalue), CHAIN_STATUS(PowerOut_ADvalue) });
        chain.AddFields(out, p.Pwm, { CHAIN_STATUS(Pwm_dutycycle) });
        chain.AddFields(out, p.EffectiveGain, { CHAIN_STATUS(EffectiveGain) });
    }
    TOrvoDeviceRecord<TFamily, int8_t> { QStringLiteral("DownlinkCompositeOutputPower"),
        &TFamily::DownlinkCompositeOutputPower }
        .AddValue(out, p.CompositeOutputPower);
    // The nominal values with their offsets, as the General tab shows them.
    QList<TOrvoCmd> nominalPages = p.Nominal;
    if (p.Offsets)
        nominalPages += *p.Offsets;
    const auto nominal = [&](const char* name, TPloverXDeviceInfo (TFamily::*chain)() const,
                             int (TPloverXDeviceInfo::*value)() const) {
        out.push_back(
            { QString::fromLatin1(name), nominalPages, [chain, value](TClassOrvoDeviceInfo& d) {
                 return QJsonValue(((static_cast<const TFamily&>(d).*chain)().*value)());
             } });
    };
    nominal("UplinkNominalGain", &TFamily::InfoChainUplink, &TPloverXDeviceInfo::NominalGain);
    nominal("UplinkNominalPower", &TFamily::InfoChainUplink, &TPloverXDeviceInfo::NominalPower);
    nominal("DownlinkNominalGain", &TFamily::InfoChainDownlink, &TPloverXDeviceInfo::NominalGain);
    nominal("DownlinkNominalPower", &TFamily::InfoChainDownlink, &TPloverXDeviceInfo::NominalPower);
}

TOrvoWritableField statusAttenuation(const char* chain)
{
    return { QStringLiteral("f%1.Attenuation").arg(QLatin1String(chain)), StatusArea, 0,
        MaxStatusAttenuation };
}

TOrvoWritableField flag(const QString& name, const QString& area)
{
    return { name, area, 0, 1, true };
}

// The channels synthesizer n takes, from its definition.
TOrvoWritableField synthesizerChannel(const TClassOrvoDeviceInfo& device, int n)
{
    const auto lock = device.LockRecords();
    const TClassSynthesizer41xxConfigData& s = device.Synthesizer(n)->Structure();
    return { OrvoReport::SynthesizerFieldName(n, "Channel"), StatusArea, s.ChannelMin(),
        s.ChannelMax() };
}

// PloverX: one record, TPloverConfigurableInformation, carries what both tabs write.
using TPloverXSetters = TOrvoFieldSetters<TPloverConfigurableInformation>;

#define PLOVERX_CONFIG_SETTER(Member, Minimum, Maximum, Flag)                                      \
    {                                                                                              \
        { QStringLiteral("fDeviceConfigurableInformation." #Member), ConfigurationArea, Minimum,   \
            Maximum, Flag },                                                                       \
            [](TPloverConfigurableInformation& c, int v) { c.Member = decltype(c.Member)(v); }     \
    }

TPloverXSetters ploverXStatusSetters(const TPloverXDevice& d)
{
    TPloverXSetters setters {
        { statusAttenuation("StatusChainUplink"),
            [](TPloverConfigurableInformation& c, int v) { c.AttenuationUplink = uint8_t(v); } },
        { statusAttenuation("StatusChainDownlink"),
            [](TPloverConfigurableInformation& c, int v) { c.AttenuationDownlink = uint8_t(v); } },
    };
    for (int n = 1; n <= d.DeviceSynthesizersCount(); ++n) {
        const std::size_t i = std::size_t(n - 1);
        setters.push_back(
            { synthesizerChannel(d, n), [i](TPloverConfigurableInformation& c, int v) {
                 c.Synthesizer[i].Channel = uint16_t(v);
             } });
        setters.push_back({ flag(OrvoReport::SynthesizerFieldName(n, "SynthOn"), StatusArea),
            [i](TPloverConfigurableInformation& c, int v) { c.Synthesizer[i].On = v != 0; } });
    }
    return setters;
}

TPloverXSetters ploverXConfigurationSetters(const TPloverXDevice& d)
{
    TPloverXSetters setters {
        PLOVERX_CONFIG_SETTER(AGCVRCON_UL, 0, 255, false),
        PLOVERX_CONFIG_SETTER(AGCVRCON_DL, 0, 255, false),
        PLOVERX_CONFIG_SETTER(PWMUplinkDutyCycle, 0, 255, false),
        PLOVERX_CONFIG_SETTER(PWMDownlinkDutyCycle, 0, 255, false),
        PLOVERX_CONFIG_SETTER(PaULon, 0, 1, true),
        PLOVERX_CONFIG_SETTER(PaDLon, 0, 1, true),
    };
    for (int n = 1; n <= d.DeviceSynthesizersCount(); ++n) {
        const std::size_t i = std::size_t(n - 1);
        setters.push_back({ { OrvoReport::SynthesizerFieldName(n, "NUserOffset"), ConfigurationArea,
                                -32768, 32767 },
            [i](TPloverConfigurableInformation& c, int v) {
                c.Synthesizer[i].UserOffset = int16_t(v);
            } });
    }
    return setters;
}

TOrvoAcceptedWrites ploverXAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& d = static_cast<TPloverXDevice&>(device);
    TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
    if (area == StatusArea) {
        {
            // As the window's status Accept: the write carries where the synthesizers are now.
            const auto lock = d.LockRecords();
            for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
                if (const TClassSynthesizer41xxOrvoInfo* s = d.Synthesizer(n)) {
                    c.Synthesizer[std::size_t(n - 1)].On = s->SynthOn();
                    c.Synthesizer[std::size_t(n - 1)].Channel = s->Channel();
                }
            }
        }
        OrvoApplyFieldChanges(c, ploverXStatusSetters(d), changes);
        const bool queued = d.QueueStatusWrite(c);
        return { { { OrvoCommand::StatusWrite, 0, PloverX::StatusWriteBody(c) } }, { Status0 },
            queued };
    }
    if (area == ConfigurationArea) {
        OrvoApplyFieldChanges(c, ploverXConfigurationSetters(d), changes);
        const bool queued = d.QueueConfigurationWrite(c);
        return { { { OrvoCommand::ConfigWrite, 0, PloverX::ConfigPage0Body(c) },
                     { OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c) } },
            { Config0, Config1, Config2 }, queued };
    }
    return {};
}

// Plover: the status write and the configuration write are built from records of their own.
using TPloverStatusSetters = TOrvoFieldSetters<TPloverStatusSetting>;
using TPloverConfigurationSetters = TOrvoFieldSetters<TPloverConfiguration>;

#define PLOVER_CONFIG_SETTER(Member)                                                               \
    {                                                                                              \
        { QStringLiteral("fConfiguration." #Member), ConfigurationArea, 0, 255 },                  \
            [](TPloverConfiguration& c, int v) { c.Member = uint8_t(v); }                          \
    }

TPloverStatusSetters ploverStatusSetters(const TPloverDevice& d)
{
    // The write carries one channel, which both synthesizers take: it is synthesizer 1's, and
    // synthesizer 2's follows it.
    return {
        { statusAttenuation("StatusChainUplink"),
            [](TPloverStatusSetting& s, int v) { s.AttenuationUplink = uint8_t(v); } },
        { statusAttenuation("StatusChainDownlink"),
            [](TPloverStatusSetting& s, int v) { s.AttenuationDownlink = uint8_t(v); } },
        { synthesizerChannel(d, 1),
            [](TPloverStatusSetting& s, int v) { s.Channel = uint16_t(v); } },
        { flag(OrvoReport::SynthesizerFieldName(1, "SynthOn"), StatusArea),
            [](TPloverStatusSetting& s, int v) { s.Synthesizer1On = v != 0; } },
        { flag(OrvoReport::SynthesizerFieldName(2, "SynthOn"), StatusArea),
            [](TPloverStatusSetting& s, int v) { s.Synthesizer2On = v != 0; } },
    };
}

TPloverConfigurationSetters ploverConfigurationSetters()
{
    return { PLOVER_CONFIG_SETTER(AGCVRCON_UL), PLOVER_CONFIG_SETTER(AGCVRCON_DL),
        PLOVER_CONFIG_SETTER(PWMDutyCycle) };
}

TOrvoAcceptedWrites ploverAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& d = static_cast<TPloverDevice&>(device);
    if (area == StatusArea) {
        TPloverStatusSetting s = d.StatusSetting();
        OrvoApplyFieldChanges(s, ploverStatusSetters(d), changes);
        bool queued = d.QueueStatusWrite(s);
        queued = d.AddReadBackToTaskList(Status0.Cmd, Status0.Index) && queued;
        return { { { OrvoCommand::StatusWrite, 0, Plover::StatusWriteBody(s) } }, { Status0 },
            queued };
    }
    if (area == ConfigurationArea) {
        TPloverConfiguration c = d.Configuration();
        OrvoApplyFieldChanges(c, ploverConfigurationSetters(), changes);
        bool queued = d.QueueConfigurationWrite(c);
        // The pages just written: configuration page 0, and status page 2 for the PWM.
        queued = d.AddReadBackToTaskList(Config0.Cmd, Config0.Index) && queued;
        queued = d.AddReadBackToTaskList(Status2.Cmd, Status2.Index) && queued;
        return { { { OrvoCommand::ConfigWrite, 0, Plover::ConfigWriteBody(c) },
                     { OrvoCommand::StatusWrite, 2, Plover::ConfigExtraWriteBody(c) } },
            { Config0, Status2 }, queued };
    }
    return {};
}

} // namespace

namespace PloverX {

TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device)
{
    auto& x = static_cast<TPloverXDevice&>(device);
    TOrvoDeviceFields out
        = OrvoReport::SynthesizerFields(x.DeviceSynthesizersCount(), { Status0 }, Config0);
    addFamilyFields(out,
        { .Nominal = { Info0 },
            .Offsets = QList<TOrvoCmd> { Config2 },
            .Attenuations = { Status0 },
            .AGCAndOutput = { Status0 },
            .Converters = { Status0 },
            .Pwm = { Status0 },
            .EffectiveGain = { Status0, Info0, Config2 },
            .CompositeOutputPower = { Config0, Status0 } });
    // The status write's attenuations and synthesizers are the chains' and synthesizers' own
    // fields above; the serial number is fSerialNumber.
    const auto config = ORVO_DEVICE_RECORD(TPloverXDevice, DeviceConfigurableInformation);
    config.AddFields(out, { Config0 },
        { PLOVERX_CONFIG(AGCVRCON_UL), PLOVERX_CONFIG(AGCVRCON_DL), PLOVERX_CONFIG(ADPowerOutTable),
            PLOVERX_CONFIG(PWMUplinkDutyCycle), PLOVERX_CONFIG(PWMDownlinkDutyCycle),
            PLOVERX_CONFIG(PaULon), PLOVERX_CONFIG(PaDLon) });
    config.AddFields(out, { Config1 },
        { PLOVERX_CONFIG(AttenuationUplinkTable), PLOVERX_CONFIG(AttenuationDownlinkTable),
            PLOVERX_CONFIG(AGCUplinkTable), PLOVERX_CONFIG(AGCDownlinkTable) });
    ORVO_DEVICE_RECORD(TPloverXDevice, DeviceFilterDescription).AddValue(out, {});
    return out;
}

TOrvoModelSettings Settings()
{
    return { [](TClassOrvoDeviceInfo& device) {
                const auto& d = static_cast<const TPloverXDevice&>(device);
                return OrvoWritableFields<TPloverConfigurableInformation>(
                    { ploverXStatusSetters(d), ploverXConfigurationSetters(d) });
            },
        ploverXAccept };
}

} // namespace PloverX

namespace Plover {

TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo&)
{
    // The user offsets are kept in fConfiguration, not in the synthesizers.
    TOrvoDeviceFields out = OrvoReport::SynthesizerFields(PloverSynthesizerSlots, { Status0 });
    addFamilyFields(out,
        { .Nominal = { Info0 },
            .Offsets = std::nullopt,
            .Attenuations = { Status0 },
            .AGCAndOutput = { Status1 },
            .Converters = { Vars0 },
            .Pwm = { Status2 },
            .EffectiveGain = { Status0, Status1, Info0 },
            .CompositeOutputPower = { Config0, Vars0 } });
    const auto config = ORVO_DEVICE_RECORD(TPloverDevice, Configuration);
    config.AddFields(out, { Config0 },
        { PLOVER_CONFIG(AGCVRCON_UL), PLOVER_CONFIG(AGCVRCON_DL), PLOVER_CONFIG(AttenuationTable),
            PLOVER_CONFIG(AGCTable), PLOVER_CONFIG(ADPowerOutTable),
            PLOVER_CONFIG(SynthesizerOffset) });
    config.AddFields(out, { Status2 }, { PLOVER_CONFIG(PWMDutyCycle) });
    ORVO_DEVICE_RECORD(TPloverDevice, FilterTypeCodes).AddValue(out, { Info1 });
    ORVO_DEVICE_RECORD(TPloverDevice, FilterInformationFoundOK).AddValue(out, { Info1 });
    return out;
}

TOrvoModelSettings Settings()
{
    return { [](TClassOrvoDeviceInfo& device) {
                const auto& d = static_cast<const TPloverDevice&>(device);
                std::vector<TOrvoWritableField> fields = OrvoWritableFields(ploverStatusSetters(d));
                for (const TOrvoWritableField& f : OrvoWritableFields(ploverConfigurationSetters()))
                    fields.push_back(f);
                return fields;
            },
        ploverAccept };
}

} // namespace Plover
