/*
 * Describes, for the Plover and the PloverX, the fields a report or window reads and writes: each
 * field names the pages it is refreshed from and how its value is reached, and writable ones also
 * carry a range, a format, an area and whether a change is written at once. addFamilyFields adds
 * the records both models decode, taking from a TChainPages which pages feed each group.
 * DeviceFields builds a model's whole list. Settings pairs the model's writable fields with an
 * accept function that applies a window's changes to a record, queues the write, and returns the
 * write bodies and the pages to read back.
 */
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

// The accept functions choose the write by comparing the area they are given with these two
// strings.
const QString StatusArea = QStringLiteral("status");
const QString ConfigurationArea = QStringLiteral("configuration");

// What the status tabs' attenuation boxes of both windows take.
constexpr int MaxStatusAttenuation = 18;

// Shorthands, so each record's field list names only the members.
#define CHAIN_INFO(Member) ORVO_RECORD_FIELD(TPloverXDeviceInfo, Member)
#define CHAIN_STATUS(Member) ORVO_RECORD_FIELD(TPloverChainStatus, Member)
#define PA_STATUS(Member) ORVO_RECORD_FIELD(TPloverPAStatus, Member)

// The pages each model's chain values come from.
struct TChainPages
{
    QList<TOrvoCmd> Nominal; // gain, power and the two ranges
    std::optional<QList<TOrvoCmd>> Offsets; // gain and power offsets, where the model has them
    // Each list names the pages that refresh the fields of the same group in addFamilyFields;
    // EffectiveGain and CompositeOutputPower are derived, so they list every page their inputs
    // come from.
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
    // Both models carry the general status on status page 0, so these pages are fixed rather than
    // taken from p.
    ORVO_DEVICE_RECORD(TFamily, StatusGral)
        .AddFields(out, { Status0 },
            { ORVO_RECORD_FIELD(TPloverStatusGral, Status_Normal),
                ORVO_RECORD_FIELD(TPloverStatusGral, Status_Overload) });
    // The two chains get identical fields, each reached through its own getter.
    for (const auto& info : { ORVO_DEVICE_RECORD(TFamily, InfoChainUplink),
             ORVO_DEVICE_RECORD(TFamily, InfoChainDownlink) }) {
        info.AddFields(out, p.Nominal,
            { CHAIN_INFO(Gain), CHAIN_INFO(Power), CHAIN_INFO(AttenuationRange),
                CHAIN_INFO(AGCRange) });
        // Only the PloverX supplies offset pages (configuration page 2); for the Plover,
        // GainOffset and PowerOffset get no field.
        if (p.Offsets)
            info.AddFields(out, *p.Offsets, { CHAIN_INFO(GainOffset), CHAIN_INFO(PowerOffset) });
    }
    // Amplifier status is on status page 0 for both models.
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
        // The PloverX reports the PWM duty cycle on status page 0, the Plover on status page 2.
        chain.AddFields(out, p.Pwm, { CHAIN_STATUS(Pwm_dutycycle) });
        chain.AddFields(out, p.EffectiveGain, { CHAIN_STATUS(EffectiveGain) });
    }
    // The value comes through the virtual DownlinkCompositeOutputPower, so each model supplies its
    // own calculation.
    TOrvoDeviceRecord<TFamily, int8_t> { QStringLiteral("DownlinkCompositeOutputPower"),
        &TFamily::DownlinkCompositeOutputPower }
        .AddValue(out, p.CompositeOutputPower);
    // The nominal values with their offsets, as the General tab shows them.
    QList<TOrvoCmd> nominalPages = p.Nominal;
    // For example, the PloverX gets { Info0, Config2 } and the Plover just { Info0 }.
    if (p.Offsets)
        nominalPages += *p.Offsets;
    // Adds a read-only field computed from a chain getter and a TPloverXDeviceInfo member
    // function. chain and value are captured by value because the lambda is kept in out and called
    // after this function returns.
    const auto nominal = [&](const char* name, TPloverXDeviceInfo (TFamily::*chain)() const,
                             int (TPloverXDeviceInfo::*value)() const) {
        out.push_back(
            { QString::fromLatin1(name), nominalPages, [chain, value](TClassOrvoDeviceInfo& d) {
                 // A static_cast, so every device these fields are read from must derive from
                 // TClassOrvoDeviceInfoPloverFamily.
                 return QJsonValue(((static_cast<const TFamily&>(d).*chain)().*value)());
             } });
    };
    nominal("UplinkNominalGain", &TFamily::InfoChainUplink, &TPloverXDeviceInfo::NominalGain);
    nominal("UplinkNominalPower", &TFamily::InfoChainUplink, &TPloverXDeviceInfo::NominalPower);
    nominal("DownlinkNominalGain", &TFamily::InfoChainDownlink, &TPloverXDeviceInfo::NominalGain);
    nominal("DownlinkNominalPower", &TFamily::InfoChainDownlink, &TPloverXDeviceInfo::NominalPower);
}

// The status tabs' attenuations, named after the chains that report them, in dB as both windows'
// boxes show them.
template <class TRecord, class TAccess>
TOrvoField<TRecord> statusAttenuation(const char* chain, TAccess access)
{
    // The name is f plus the chain, for example "fStatusChainUplink.Attenuation". Values outside 0
    // to 18 are out of range.
    return OrvoFieldAt<TRecord>(QStringLiteral("f%1.Attenuation").arg(QLatin1String(chain)), access)
        .Range(0, MaxStatusAttenuation)
        .Shown(OrvoIntegerFormat("dB"))
        .In(StatusArea)
        .Titled(QStringLiteral("Attenuation"));
}

// The channels synthesizer n takes, from its definition.
template <class TRecord, class TAccess>
TOrvoField<TRecord> synthesizerChannel(const TClassOrvoDeviceInfo& device, int n, TAccess access)
{
    // The lock is held while the definition is read. Synthesizer(n) is used without a check, so n
    // must name a synthesizer the device has.
    const auto lock = device.LockRecords();
    const TClassSynthesizer41xxConfigData& s = device.Synthesizer(n)->Structure();
    // The range is taken from the definition when the list is built, so a later change of
    // definition needs a new list.
    return OrvoFieldAt<TRecord>(OrvoReport::SynthesizerFieldName(n, "Channel"), access)
        .Range(s.ChannelMin(), s.ChannelMax())
        .Shown(OrvoIntegerFormat("ch"))
        .In(StatusArea);
}

// No range is set: the value is shown as a flag.
template <class TRecord, class TAccess> TOrvoField<TRecord> synthesizerOn(int n, TAccess access)
{
    return OrvoFieldAt<TRecord>(OrvoReport::SynthesizerFieldName(n, "SynthOn"), access)
        .Shown(OrvoFlagFormat())
        .In(StatusArea);
}

// What both windows' configuration tabs write at once when a control changes: the whole
// configuration write.
constexpr int ConfigurationWrite = 0;

// A configuration tab's field, under the caption of its control, written as soon as it changes.
template <class R> TOrvoField<R> liveConfiguration(TOrvoField<R> f, const QString& caption)
{
    return std::move(f).In(ConfigurationArea).Titled(caption).LiveWrite(ConfigurationWrite);
}

} // namespace

namespace PloverX {

// The two attenuations, then the channel and the on flag of each synthesizer the device reports;
// two synthesizers give six fields. Synthesizer numbers start at 1, array indexes at 0.
TOrvoFieldList<TPloverConfigurableInformation> StatusFieldList(const TClassOrvoDeviceInfo& d)
{
    using R = TPloverConfigurableInformation;
    TOrvoFieldList<R> list {
        statusAttenuation<R>(
            "StatusChainUplink", [](auto& c) -> auto& { return c.AttenuationUplink; }),
        statusAttenuation<R>(
            "StatusChainDownlink", [](auto& c) -> auto& { return c.AttenuationDownlink; }),
    };
    // The count is read from the device each time the list is built, so the list follows the
    // device's current count.
    for (int n = 1; n <= static_cast<const TPloverXDevice&>(d).DeviceSynthesizersCount(); ++n) {
        const std::size_t i = std::size_t(n - 1);
        list.push_back(synthesizerChannel<R>(
            d, n, [i](auto& c) -> auto& { return c.Synthesizer[i].Channel; }));
        list.push_back(synthesizerOn<R>(
            n, [i](auto& c) -> auto& { return c.Synthesizer[i].On; }));
    }
    return list;
}

// The six controls write at once. The five tables get no live write, and four of them are read
// from configuration page 1 rather than from the pages the list is added with.
TOrvoFieldList<TPloverConfigurableInformation> ConfigurationFieldList(int synthesizers)
{
    using R = TPloverConfigurableInformation;
    TOrvoFieldList<R> list {
        liveConfiguration<R>(ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", AGCVRCON_UL),
            QStringLiteral("AGC VRCON UL")),
        liveConfiguration<R>(ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", AGCVRCON_DL),
            QStringLiteral("AGC VRCON DL")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", PWMUplinkDutyCycle),
            QStringLiteral("PWM UL duty cycle")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", PWMDownlinkDutyCycle),
            QStringLiteral("PWM DL duty cycle")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", PaULon).Shown(OrvoFlagFormat()),
            QStringLiteral("PA UL")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", PaDLon).Shown(OrvoFlagFormat()),
            QStringLiteral("PA DL")),
        ORVO_JSON_ENTRY(R, "fDeviceConfigurableInformation.", ADPowerOutTable),
        ORVO_JSON_ENTRY(R, "fDeviceConfigurableInformation.", AttenuationUplinkTable)
            .From({ Config1 }),
        ORVO_JSON_ENTRY(R, "fDeviceConfigurableInformation.", AttenuationDownlinkTable)
            .From({ Config1 }),
        ORVO_JSON_ENTRY(R, "fDeviceConfigurableInformation.", AGCUplinkTable).From({ Config1 }),
        ORVO_JSON_ENTRY(R, "fDeviceConfigurableInformation.", AGCDownlinkTable).From({ Config1 }),
    };
    // One user offset per synthesizer; n = 2 gives the caption "Synthesizer 2 offset" and array
    // index 1.
    for (int n = 1; n <= synthesizers; ++n) {
        const std::size_t i = std::size_t(n - 1);
        list.push_back(
            liveConfiguration<R>(OrvoFieldAt<R>(
                                     OrvoReport::SynthesizerFieldName(n, "NUserOffset"),
                                     [i](auto& c) -> auto& { return c.Synthesizer[i].UserOffset; }),
                QStringLiteral("Synthesizer %1 offset").arg(n)));
    }
    return list;
}

} // namespace PloverX

namespace Plover {

// Unlike the PloverX, the count is fixed: a channel for synthesizer 1 only, and on flags for
// synthesizers 1 and 2.
TOrvoFieldList<TPloverStatusSetting> StatusFieldList(const TClassOrvoDeviceInfo& d)
{
    // The write carries one channel, which both synthesizers take: it is synthesizer 1's, and
    // synthesizer 2's follows it.
    using R = TPloverStatusSetting;
    return {
        statusAttenuation<R>(
            "StatusChainUplink", [](auto& s) -> auto& { return s.AttenuationUplink; }),
        statusAttenuation<R>(
            "StatusChainDownlink", [](auto& s) -> auto& { return s.AttenuationDownlink; }),
        synthesizerChannel<R>(
            d, 1, [](auto& s) -> auto& { return s.Channel; }),
        synthesizerOn<R>(
            1, [](auto& s) -> auto& { return s.Synthesizer1On; }),
        synthesizerOn<R>(
            2, [](auto& s) -> auto& { return s.Synthesizer2On; }),
    };
}

// Only the three controls write at once. PWMDutyCycle is read from status page 2, where the Plover
// reports it, rather than from the list's pages.
TOrvoFieldList<TPloverConfiguration> ConfigurationFieldList()
{
    using R = TPloverConfiguration;
    return {
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fConfiguration.", AGCVRCON_UL), QStringLiteral("AGC VRCON UL")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fConfiguration.", AGCVRCON_DL), QStringLiteral("AGC VRCON DL")),
        liveConfiguration<R>(
            ORVO_FIELD_ENTRY(R, "fConfiguration.", PWMDutyCycle), QStringLiteral("PWM duty cycle"))
            .From({ Status2 }),
        ORVO_JSON_ENTRY(R, "fConfiguration.", AttenuationTable),
        ORVO_JSON_ENTRY(R, "fConfiguration.", AGCTable),
        ORVO_JSON_ENTRY(R, "fConfiguration.", ADPowerOutTable),
        ORVO_JSON_ENTRY(R, "fConfiguration.", SynthesizerOffset),
    };
}

} // namespace Plover

namespace {

// Starts from the current configurable information, overlays the window's changes for the area,
// queues the write, and returns the bodies sent and the pages to read back. Any other area yields
// a default-constructed result and queues nothing.
TOrvoAcceptedWrites ploverXAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& d = static_cast<TPloverXDevice&>(device);
    TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
    if (area == StatusArea) {
        {
            // As the window's status Accept: the write carries where the synthesizers are now.
            const auto lock = d.LockRecords();
            // A slot without a synthesizer object keeps the value already in the record.
            for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
                if (const TClassSynthesizer41xxOrvoInfo* s = d.Synthesizer(n)) {
                    c.Synthesizer[std::size_t(n - 1)].On = s->SynthOn();
                    c.Synthesizer[std::size_t(n - 1)].Channel = s->Channel();
                }
            }
        }
        // The changes are applied after the current synthesizer state is copied in, so a changed
        // channel or on flag replaces the device's current one.
        OrvoApplyFieldChanges(c, OrvoFieldSettersOf(PloverX::StatusFieldList(d)), changes);
        const bool queued = d.QueueStatusWrite(c);
        // The body returned is rebuilt from c, and only status page 0 is listed for the read-back.
        return { { { OrvoCommand::StatusWrite, 0, PloverX::StatusWriteBody(c) } }, { Status0 },
            queued };
    }
    if (area == ConfigurationArea) {
        OrvoApplyFieldChanges(c,
            OrvoFieldSettersOf(PloverX::ConfigurationFieldList(d.DeviceSynthesizersCount())),
            changes);
        const bool queued = d.QueueConfigurationWrite(c);
        // Two bodies, configuration pages 0 and 1, and three pages to read back, page 2 among them
        // because it carries the offsets.
        return { { { OrvoCommand::ConfigWrite, 0, PloverX::ConfigPage0Body(c) },
                     { OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c) } },
            { Config0, Config1, Config2 }, queued };
    }
    return {};
}

// Plover: the status write and the configuration write are built from records of their own.
TOrvoAcceptedWrites ploverAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    // Unlike ploverXAccept, this queues the read-backs itself. Each is tried even after a failure,
    // because the call comes before && queued.
    auto& d = static_cast<TPloverDevice&>(device);
    if (area == StatusArea) {
        // StatusSetting starts from the last reading, so the fields left unchanged are written
        // back as they were read.
        TPloverStatusSetting s = d.StatusSetting();
        OrvoApplyFieldChanges(s, OrvoFieldSettersOf(Plover::StatusFieldList(d)), changes);
        bool queued = d.QueueStatusWrite(s);
        queued = d.AddReadBackToTaskList(Status0.Cmd, Status0.Index) && queued;
        return { { { OrvoCommand::StatusWrite, 0, Plover::StatusWriteBody(s) } }, { Status0 },
            queued };
    }
    if (area == ConfigurationArea) {
        TPloverConfiguration c = d.Configuration();
        OrvoApplyFieldChanges(c, OrvoFieldSettersOf(Plover::ConfigurationFieldList()), changes);
        bool queued = d.QueueConfigurationWrite(c);
        // The pages just written: configuration page 0, and status page 2 for the PWM.
        queued = d.AddReadBackToTaskList(Config0.Cmd, Config0.Index) && queued;
        queued = d.AddReadBackToTaskList(Status2.Cmd, Status2.Index) && queued;
        // One configuration change goes out as two writes: configuration page 0, and status page 2
        // with the PWM duty cycle, matching the two pages read back.
        return { { { OrvoCommand::ConfigWrite, 0, Plover::ConfigWriteBody(c) },
                     { OrvoCommand::StatusWrite, 2, Plover::ConfigExtraWriteBody(c) } },
            { Config0, Status2 }, queued };
    }
    return {};
}

} // namespace

namespace PloverX {

// Synthesizer fields for the count the device reports, then the family records with the PloverX's
// pages. All live chain values come from status page 0, the nominal data from information page 0,
// and the offsets from configuration page 2.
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
    OrvoAddListFields(out, &TPloverXDevice::DeviceConfigurableInformation, { Config0 },
        ConfigurationFieldList(x.DeviceSynthesizersCount()));
    // The filter description names no pages.
    ORVO_DEVICE_RECORD(TPloverXDevice, DeviceFilterDescription).AddValue(out, {});
    return out;
}

TOrvoModelSettings Settings()
{
    // Builds both field lists from the device on each call, so the synthesizer count and the
    // channel ranges follow the device as it is now.
    return { [](TClassOrvoDeviceInfo& device) {
                const auto& d = static_cast<const TPloverXDevice&>(device);
                return OrvoWritableFields<TPloverConfigurableInformation>(
                    { OrvoFieldSettersOf(StatusFieldList(d)),
                        OrvoFieldSettersOf(ConfigurationFieldList(d.DeviceSynthesizersCount())) });
            },
        ploverXAccept };
}

} // namespace PloverX

namespace Plover {

// The Plover's synthesizer count is the fixed PloverSynthesizerSlots, so the device object is not
// used.
TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo&)
{
    // The user offsets are kept in fConfiguration, not in the synthesizers.
    TOrvoDeviceFields out = OrvoReport::SynthesizerFields(PloverSynthesizerSlots, { Status0 });
    // The Plover spreads its live values over status pages 0 to 2 and variables page 0, so each
    // group names its own pages, and there are no offset pages.
    addFamilyFields(out,
        { .Nominal = { Info0 },
            .Offsets = std::nullopt,
            .Attenuations = { Status0 },
            .AGCAndOutput = { Status1 },
            .Converters = { Vars0 },
            .Pwm = { Status2 },
            .EffectiveGain = { Status0, Status1, Info0 },
            .CompositeOutputPower = { Config0, Vars0 } });
    OrvoAddListFields(out, &TPloverDevice::Configuration, { Config0 }, ConfigurationFieldList());
    // Both filter values come from information page 1.
    ORVO_DEVICE_RECORD(TPloverDevice, FilterTypeCodes).AddValue(out, { Info1 });
    ORVO_DEVICE_RECORD(TPloverDevice, FilterInformationFoundOK).AddValue(out, { Info1 });
    return out;
}

TOrvoModelSettings Settings()
{
    return { [](TClassOrvoDeviceInfo& device) {
                const auto& d = static_cast<const TPloverDevice&>(device);
                // The status fields come first, followed by the configuration fields, in one list.
                std::vector<TOrvoWritableField> fields
                    = OrvoWritableFields(OrvoFieldSettersOf(StatusFieldList(d)));
                for (const TOrvoWritableField& f :
                    OrvoWritableFields(OrvoFieldSettersOf(ConfigurationFieldList())))
                    fields.push_back(f);
                return fields;
            },
        ploverAccept };
}

} // namespace Plover
