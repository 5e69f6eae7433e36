#include "devices/models/heron/HeronFields.h"

#include "devices/models/heron/HeronDeviceInfo.h"

#include <algorithm>

namespace {

using THeron = TClassOrvoDeviceInfoHeron;
using TConfiguration = THeronNConfigurableInformation;
using TSetters = TOrvoFieldSetters<TConfiguration>;

using namespace OrvoPage;

const QString StatusArea = QStringLiteral("status");
const QString ConfigurationArea = QStringLiteral("configuration");

#define CHAIN(Member) ORVO_RECORD_FIELD(THeronNChainStatus, Member)
#define CONFIG(Member) ORVO_RECORD_FIELD(TConfiguration, Member)

bool sixteen(const THeron& h)
{
    return h.Member() == THeronMember::K || h.Member() == THeronMember::L;
}

// The page that reports the synthesizers' user offsets and the nine bytes.
TOrvoCmd offsetsPage(const THeron& h)
{
    return h.Member() == THeronMember::K ? Config3 : Config0;
}

// The attenuators the status write carries: 28, or HeronK's and HeronL's two chains.
int attenuatorCount(const THeron& h)
{
    return sixteen(h) ? 2 : HeronMaxSynthesizers;
}

// The attenuators the user can change: HeronK's and HeronL's two chains, or those a filter
// viewer shows (the attenuators its filter is bound to).
QList<int> editableAttenuators(THeron& h)
{
    if (sixteen(h))
        return { 1, 2 };
    const auto lock = h.LockRecords();
    QList<int> numbers;
    for (int n = 1; n <= h.FiltersCount(); ++n) {
        const TClassOrvoFilter_v2* filter = h.Filter(n);
        for (int chain = 0; filter && chain < 2; ++chain) {
            const TClassOrvoAttenuator_v2* a = filter->Attenuator(chain);
            if (a && !numbers.contains(a->ID()))
                numbers << a->ID();
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString attenuatorName(int n)
{
    return QStringLiteral("fDeviceConfigurableInformation.Attenuator[%1]").arg(n);
}

#define CONFIG_SETTER(Member, Minimum, Maximum, Flag)                                              \
    {                                                                                              \
        { QStringLiteral("fDeviceConfigurableInformation." #Member), ConfigurationArea, Minimum,   \
            Maximum, Flag },                                                                       \
            [](TConfiguration& c, int v) { c.Member = decltype(c.Member)(v); }                     \
    }

TSetters statusSetters(THeron& h)
{
    TSetters setters;
    for (int n = 1; n <= h.DeviceSynthesizersCount() && n <= h.Traits().StatusSlots; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const auto lock = h.LockRecords();
        const TClassSynthesizer41xxOrvoInfo* s = h.Synthesizer(n);
        if (!s)
            continue;
        setters.push_back({ { OrvoReport::SynthesizerFieldName(n, "Channel"), StatusArea,
                                s->Structure().ChannelMin(), s->Structure().ChannelMax() },
            [i](TConfiguration& c, int v) { c.Synthesizer[i].SynthesizerChannel = uint16_t(v); } });
        setters.push_back(
            { { OrvoReport::SynthesizerFieldName(n, "SynthOn"), StatusArea, 0, 1, true },
                [i](TConfiguration& c, int v) { c.Synthesizer[i].SetOn(v != 0); } });
    }
    const int range = 31;
    for (int n : editableAttenuators(h)) {
        const std::size_t i = std::size_t(n - 1);
        setters.push_back({ { attenuatorName(n), StatusArea, 0, range },
            [i](TConfiguration& c, int v) { c.Attenuator[i] = uint8_t(v); } });
    }
    return setters;
}

TSetters configurationSetters(THeron& h)
{
    const THeronMember m = h.Member();
    TSetters setters {
        CONFIG_SETTER(AttenuationUplinkOffset, -128, 127, false),
        CONFIG_SETTER(AttenuationDownlinkOffset, -128, 127, false),
        CONFIG_SETTER(AttenuationIsoCtrlUplinkOffset, -128, 127, false),
        CONFIG_SETTER(AttenuationIsoCtrlDownlinkOffset, -128, 127, false),
        CONFIG_SETTER(AGCUplink_DACReference, 0, 255, false),
        CONFIG_SETTER(AGCDownlink_DACReference, 0, 255, false),
        CONFIG_SETTER(Door_DACReference, 0, 255, false),
        CONFIG_SETTER(CoeffpaULTemperature, -128, 127, false),
        CONFIG_SETTER(CoeffpaDLTemperature, -128, 127, false),
    };
    if (m != THeronMember::K) {
        setters.push_back(CONFIG_SETTER(OffsetPowerTable_UL, 0, 59, false));
        setters.push_back(CONFIG_SETTER(OffsetPowerTable_DL, 0, 59, false));
        setters.push_back(CONFIG_SETTER(OffsetPowerTable_ULPowerOff, 0, 59, false));
        setters.push_back(CONFIG_SETTER(OffsetPowerTable_ULPowerOn, 0, 59, false));
        setters.push_back(CONFIG_SETTER(PowerSavingEnabled, 0, 1, true));
    }
    if (m != THeronMember::K && m != THeronMember::L) {
        setters.push_back(CONFIG_SETTER(PowerSavingTimetoReactivate, 0, 255, false));
        setters.push_back(CONFIG_SETTER(OverloadInitValue, 0, 255, false));
        setters.push_back(CONFIG_SETTER(Rs485SlaveAddress, 0, 255, false));
        setters.push_back(CONFIG_SETTER(TemperatureSensor_Enabled, 0, 1, true));
    }
    if (m == THeronMember::L)
        setters.push_back(CONFIG_SETTER(TimerToTurnOffms, 0, 65535, false));
    for (int n = 1; n <= h.DeviceSynthesizersCount() && n <= (sixteen(h) ? 16 : 28); ++n) {
        const std::size_t i = std::size_t(n - 1);
        setters.push_back({ { OrvoReport::SynthesizerFieldName(n, "NUserOffset"), ConfigurationArea,
                                -32768, 32767 },
            [i](TConfiguration& c, int v) { c.Synthesizer[i].UserOffset = int16_t(v); } });
    }
    return setters;
}

TOrvoAcceptedWrites accept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& h = static_cast<THeron&>(device);
    TConfiguration c = h.DeviceConfigurableInformation();
    const THeronMember m = h.Member();
    TOrvoAcceptedWrites accepted;
    if (area == StatusArea) {
        OrvoApplyFieldChanges(c, statusSetters(h), changes);
        accepted.Queued = h.QueueStatusWrite(c);
        accepted.Writes = { { OrvoCommand::StatusWrite, 0,
            Heron::StatusWriteBody(m, c, h.DeviceSynthesizersCount()) } };
        accepted.ReadBacks = { Status0 };
        if (m == THeronMember::K)
            accepted.ReadBacks << Status1;
        return accepted;
    }
    if (area == ConfigurationArea) {
        OrvoApplyFieldChanges(c, configurationSetters(h), changes);
        accepted.Queued = h.QueueConfigurationWrite(c);
        if (m == THeronMember::K) {
            accepted.Writes = { { OrvoCommand::ConfigWrite, 0, Heron::ConfigPage0Body(m, 1, c) },
                { OrvoCommand::ConfigWrite, 1, Heron::ConfigPage1Body(m, c) },
                { OrvoCommand::ConfigWrite, 3, Heron::ConfigPage3Body(1, c) } };
            accepted.ReadBacks = { Config0, Config1, Config3 };
            return accepted;
        }
        if (m != THeronMember::L)
            accepted.Writes << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 15,
                Heron::ConfigPage15Body(c) };
        accepted.Writes
            << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 1, Heron::ConfigPage1Body(m, c) }
            << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 2, Heron::ConfigPage2Body(m, c) }
            << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 0, Heron::ConfigPage0Body(m, 1, c) };
        accepted.ReadBacks = { Config0, Config1, Config2 };
        return accepted;
    }
    return accepted;
}

} // namespace

namespace Heron {

TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device)
{
    auto& h = static_cast<THeron&>(device);
    const THeronMember m = h.Member();
    const QList<TOrvoCmd> synthesizerPages
        = m == THeronMember::K ? QList<TOrvoCmd> { Status1 } : QList<TOrvoCmd> { Status0 };
    TOrvoDeviceFields out = OrvoReport::SynthesizerFields(
        std::min<int>(h.DeviceSynthesizersCount(), h.Definition().SynthesizerCount),
        synthesizerPages, offsetsPage(h));
    ORVO_DEVICE_RECORD(THeron, StatusGral)
        .AddFields(out, { Status0 },
            { ORVO_RECORD_FIELD(THeronNStatusGral, PowerSavingUL_ON),
                ORVO_RECORD_FIELD(THeronNStatusGral, Status_Normal),
                ORVO_RECORD_FIELD(THeronNStatusGral, Status_Overload) });
    for (const auto& info : { ORVO_DEVICE_RECORD(THeron, InfoChainUplink),
             ORVO_DEVICE_RECORD(THeron, InfoChainDownlink) })
        info.AddFields(out, { Info0 },
            { ORVO_RECORD_FIELD(THeronNDeviceInfo, Gain),
                ORVO_RECORD_FIELD(THeronNDeviceInfo, Power),
                ORVO_RECORD_FIELD(THeronNDeviceInfo, AttenuationRange),
                ORVO_RECORD_FIELD(THeronNDeviceInfo, AGCRange) });
    for (const auto& chain : { ORVO_DEVICE_RECORD(THeron, StatusChainUplink),
             ORVO_DEVICE_RECORD(THeron, StatusChainDownlink) }) {
        chain.AddFields(out, { Status0 }, { CHAIN(PowerOutdbm), CHAIN(AGCAttenuation) });
        if (m == THeronMember::Q_T)
            chain.AddFields(out, { Status0 },
                { CHAIN(StatusPAQ_T.Status_ON), CHAIN(StatusPAQ_T.Status_Off),
                    CHAIN(StatusPAQ_T.AlarmOverload), CHAIN(StatusPAQ_T.AlarmOverTemp) });
        else
            chain.AddFields(out, { Status0 },
                { CHAIN(StatusPA.Status_ON), CHAIN(StatusPA.Status_Normal),
                    CHAIN(StatusPA.Status_Overload) });
        if (m == THeronMember::K || m == THeronMember::L)
            chain.AddFields(out, { Status0 },
                { CHAIN(Attenuation), CHAIN(Attenuation_Minimum), CHAIN(EffectiveGain) });
        chain.AddFields(out, { Vars0 }, { CHAIN(AGC_ADvalue) });
        if (m == THeronMember::N || m == THeronMember::M || m == THeronMember::Q_T)
            chain.AddFields(out, { Status2 }, { CHAIN(FwdPowerPA_ADvalue) });
        if (m == THeronMember::N || m == THeronMember::Q_T)
            chain.AddFields(out, { Status2 }, { CHAIN(PASmachine), CHAIN(PAFlags) });
    }
    ORVO_DEVICE_RECORD(THeron, BatteryStatus)
        .AddFields(out, { Status0 },
            { ORVO_RECORD_FIELD(THeronNBatteryStatus, OK),
                ORVO_RECORD_FIELD(THeronNBatteryStatus, Failure) });
    ORVO_DEVICE_RECORD(THeron, BatteryStatus)
        .AddFields(out, { Vars0 }, { ORVO_RECORD_FIELD(THeronNBatteryStatus, VBattery_mv) });
    ORVO_DEVICE_RECORD(THeron, TemperatureStatus)
        .AddFields(out, { Status0 },
            { ORVO_RECORD_FIELD(THeronNTemperatureStatus, OK),
                ORVO_RECORD_FIELD(THeronNTemperatureStatus, Failure) });
    ORVO_DEVICE_RECORD(THeron, TemperatureStatus)
        .AddFields(
            out, { Vars0 }, { ORVO_RECORD_FIELD(THeronNTemperatureStatus, TemperatureInDegrees) });
    const auto config = ORVO_DEVICE_RECORD(THeron, DeviceConfigurableInformation);
    config.AddFields(out, { Status0 }, { CONFIG(AlarmsEnabled) });
    const QList<TOrvoCmd> nine
        = m == THeronMember::K ? QList<TOrvoCmd> { Config3 } : QList<TOrvoCmd> { Config0 };
    config.AddFields(out, nine,
        { CONFIG(AttenuationUplinkOffset), CONFIG(AttenuationDownlinkOffset),
            CONFIG(AttenuationIsoCtrlUplinkOffset), CONFIG(AttenuationIsoCtrlDownlinkOffset),
            CONFIG(AGCUplink_DACReference), CONFIG(AGCDownlink_DACReference),
            CONFIG(Door_DACReference), CONFIG(CoeffpaULTemperature),
            CONFIG(CoeffpaDLTemperature) });
    config.AddFields(out, { Config1 }, { CONFIG(AttenuationTable), CONFIG(AGCTable) });
    if (m != THeronMember::K)
        config.AddFields(out, { Config2 },
            { CONFIG(PowerOutTable), CONFIG(OffsetPowerTable_UL), CONFIG(OffsetPowerTable_DL),
                CONFIG(OffsetPowerTable_ULPowerOff), CONFIG(OffsetPowerTable_ULPowerOn),
                CONFIG(PowerSavingEnabled) });
    if (m == THeronMember::L)
        config.AddFields(out, { Config2 }, { CONFIG(TimerToTurnOffms) });
    if (m != THeronMember::K && m != THeronMember::L)
        config.AddFields(out, { Config2 },
            { CONFIG(PowerSavingTimetoReactivate), CONFIG(OverloadInitValue),
                CONFIG(OverloadReconnectValue), CONFIG(AdBatteryLevelOK), CONFIG(AdTemperatureOK),
                CONFIG(BaudRateLinkRs232), CONFIG(BaudRateLinkRs485), CONFIG(Rs485IsSlave),
                CONFIG(TemperatureSensor_Enabled), CONFIG(PowerAmplifiers_Enabled),
                CONFIG(PowerSaving_ShowInformation), CONFIG(Rs485SlaveAddress) });
    for (int n = 1; n <= attenuatorCount(h); ++n) {
        const std::size_t i = std::size_t(n - 1);
        out.push_back(
            { attenuatorName(n), { Status0 }, [i](TClassOrvoDeviceInfo& d) {
                 return QJsonValue(
                     qint64(static_cast<THeron&>(d).DeviceConfigurableInformation().Attenuator[i]));
             } });
    }
    return out;
}

TOrvoModelSettings Settings()
{
    TOrvoModelSettings settings;
    settings.Fields = [](TClassOrvoDeviceInfo& device) {
        auto& h = static_cast<THeron&>(device);
        std::vector<TOrvoWritableField> fields = OrvoWritableFields(statusSetters(h));
        for (const TOrvoWritableField& f : OrvoWritableFields(configurationSetters(h)))
            fields.push_back(f);
        return fields;
    };
    settings.Accept = accept;
    return settings;
}

} // namespace Heron
