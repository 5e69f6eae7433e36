#include "devices/models/heron/HeronFields.h"

#include "devices/framework/OrvoSerialNumber.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronFieldLists.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

using THeron = TClassOrvoDeviceInfoHeron;
using TConfiguration = THeronNConfigurableInformation;

using namespace OrvoPage;
using Heron::ConfigurationArea;
using Heron::StatusArea;
using Heron::TConfigurationField;
using Heron::TConfigurationFieldList;

const QString SerialNumberArea = QStringLiteral("serial number");
// HeronQ_T's PA buttons, on its Status tab: the amplifiers' Status_ON.
const QString PaUplinkField = QStringLiteral("fStatusChainUplink.StatusPAQ_T.Status_ON");
const QString PaDownlinkField = QStringLiteral("fStatusChainDownlink.StatusPAQ_T.Status_ON");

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

// The attenuators the user can change, each with the largest attenuation its chain takes:
// HeronK's and HeronL's two chains, or those the filter viewers show (a filter's own chain's,
// both chains' for the kinds shown with a panel for each). An attenuator that serves both
// chains takes the smaller range.
std::map<int, int> editableAttenuators(THeron& h)
{
    const int ranges[] { h.InfoChainUplink().AttenuationRange,
        h.InfoChainDownlink().AttenuationRange };
    if (sixteen(h))
        return { { 1, ranges[0] }, { 2, ranges[1] } };
    const auto lock = h.LockRecords();
    std::map<int, int> attenuators;
    for (int n = 1; n <= h.FiltersCount(); ++n) {
        const TClassOrvoFilter_v2* filter = h.Filter(n);
        if (!filter)
            continue;
        const QList<int> slots = TClassOrvoFilter_v2::KindShowsBothChains(filter->Kind())
            ? QList<int> { 0, 1 }
            : QList<int> { filter->OwnChainSlot() };
        for (int slot : slots) {
            const TClassOrvoAttenuator_v2* a = filter->Attenuator(slot);
            if (!a)
                continue;
            const auto [at, added] = attenuators.emplace(a->ID(), ranges[slot]);
            if (!added)
                at->second = std::min(at->second, ranges[slot]);
        }
    }
    return attenuators;
}

// How the filter viewers move a filter's synthesizers together: the synthesizers that take
// another's channel (kinds 5 and 9: B takes A's; kinds 7 and 8: C takes A's, D takes B's), and
// those switched on and off with A (every synthesizer the viewer lists, but for kinds 11, 12
// and 14, which set A alone). Each map goes from a follower's number to its leader's.
struct THeronSynthesizerFollowers
{
    std::map<int, int> Channel;
    std::map<int, int> OnOff;
};

THeronSynthesizerFollowers synthesizerFollowers(THeron& h)
{
    THeronSynthesizerFollowers followers;
    const auto lock = h.LockRecords();
    const auto number = [&h](const TClassSynthesizer41xxOrvoInfo* s) {
        for (int n = 1; s && n <= h.SynthesizersCount(); ++n) {
            if (h.Synthesizer(n) == s)
                return n;
        }
        return 0;
    };
    const auto follow = [](std::map<int, int>& map, int leader, int follower) {
        if (leader != 0 && follower != 0 && follower != leader)
            map.emplace(follower, leader);
    };
    for (int f = 1; f <= h.FiltersCount(); ++f) {
        const TClassOrvoFilter_v2* filter = h.Filter(f);
        if (!filter)
            continue;
        const int a = number(filter->SintA());
        const int b = number(filter->SintB());
        const int c = number(filter->SintC());
        const int d = number(filter->SintD());
        switch (filter->Kind()) {
        case 5:
        case 9:
            follow(followers.Channel, a, b);
            break;
        case 7:
        case 8:
            follow(followers.Channel, a, c);
            follow(followers.Channel, b, d);
            follow(followers.OnOff, a, c);
            follow(followers.OnOff, a, d);
            break;
        default:
            break;
        }
        if (filter->Kind() != 11 && filter->Kind() != 12 && filter->Kind() != 14)
            follow(followers.OnOff, a, b);
    }
    return followers;
}

// The numbers of the synthesizers that follow `leader` in `map`, the leader first.
std::vector<std::size_t> synthesizerGroup(const std::map<int, int>& map, int leader)
{
    std::vector<std::size_t> group { std::size_t(leader - 1) };
    for (const auto& [follower, lead] : map) {
        if (lead == leader)
            group.push_back(std::size_t(follower - 1));
    }
    return group;
}

QString attenuatorName(int n)
{
    return QStringLiteral("fDeviceConfigurableInformation.Attenuator[%1]").arg(n);
}

// The attenuators the status write carries, all printed; those the user can change are written,
// each within its chain's range.
TConfigurationFieldList attenuatorFields(THeron& h);

// The fields of the status tab, which the filter viewers edit: each synthesizer's channel and
// state, and the attenuators. A synthesizer that follows another
// in its filter is set through that one, which moves it along as the viewer does: set alone it
// would leave the filter's synthesizers apart.
TConfigurationFieldList statusFields(THeron& h)
{
    TConfigurationFieldList fields;
    const THeronSynthesizerFollowers followers = synthesizerFollowers(h);
    for (int n = 1; n <= h.DeviceSynthesizersCount() && n <= h.Traits().StatusSlots; ++n) {
        const auto lock = h.LockRecords();
        const TClassSynthesizer41xxOrvoInfo* s = h.Synthesizer(n);
        if (!s)
            continue;
        const std::size_t i = std::size_t(n - 1);
        if (!followers.Channel.contains(n)) {
            const std::vector<std::size_t> group = synthesizerGroup(followers.Channel, n);
            // The channel every synthesizer of the group can take.
            int minimum = s->Structure().ChannelMin();
            int maximum = s->Structure().ChannelMax();
            for (std::size_t g : group) {
                if (const TClassSynthesizer41xxOrvoInfo* other = h.Synthesizer(int(g + 1))) {
                    minimum = std::max<int>(minimum, other->Structure().ChannelMin());
                    maximum = std::min<int>(maximum, other->Structure().ChannelMax());
                }
            }
            TConfigurationField f;
            f.Field.Name = OrvoReport::SynthesizerFieldName(n, "Channel");
            f.Get = [i](const TConfiguration& c) {
                return int64_t(c.Synthesizer[i].SynthesizerChannel);
            };
            f.Set = [group](TConfiguration& c, int64_t v) {
                for (std::size_t g : group)
                    c.Synthesizer[g].SynthesizerChannel = uint16_t(v);
            };
            fields.push_back(
                std::move(f).Range(minimum, maximum).Shown(OrvoIntegerFormat("ch")).In(StatusArea));
        }
        if (!followers.OnOff.contains(n)) {
            const std::vector<std::size_t> group = synthesizerGroup(followers.OnOff, n);
            TConfigurationField f;
            f.Field.Name = OrvoReport::SynthesizerFieldName(n, "SynthOn");
            f.Get
                = [i](const TConfiguration& c) { return int64_t(c.Synthesizer[i].SynthesizerON); };
            f.Set = [group](TConfiguration& c, int64_t v) {
                for (std::size_t g : group)
                    c.Synthesizer[g].SetOn(v != 0);
            };
            fields.push_back(std::move(f).Shown(OrvoFlagFormat()).In(StatusArea));
        }
    }
    for (TConfigurationField& f : attenuatorFields(h))
        fields.push_back(std::move(f));
    return fields;
}

TConfigurationFieldList attenuatorFields(THeron& h)
{
    TConfigurationFieldList fields;
    const std::map<int, int> editable = editableAttenuators(h);
    for (int n = 1; n <= attenuatorCount(h); ++n) {
        const std::size_t i = std::size_t(n - 1);
        TConfigurationField f;
        f.Field.Name = attenuatorName(n);
        f.Get = [i](const TConfiguration& c) { return int64_t(c.Attenuator[i]); };
        f.Set = [i](TConfiguration& c, int64_t v) { c.Attenuator[i] = uint8_t(v); };
        f.Json = [i](const TConfiguration& c) { return OrvoJsonValue(c.Attenuator[i]); };
        const auto range = editable.find(n);
        fields.push_back(std::move(f)
                             .Range(0, range != editable.end() ? range->second : 255)
                             .Shown(OrvoIntegerFormat("dB"))
                             .In(range != editable.end() ? StatusArea : QString()));
    }
    return fields;
}

// The configuration fields of this device: its synthesizers' offsets as far as its pages hold
// them.
TConfigurationFieldList configurationFields(THeron& h)
{
    return Heron::ConfigurationFields(
        h.Member(), std::min<int>(h.DeviceSynthesizersCount(), sixteen(h) ? 16 : 28));
}

// The serial number, and HeronQ_T's PA switches: fields the window writes with writes of their
// own rather than through a record.
std::vector<TOrvoWritableField> ownWriteFields(const THeron& h)
{
    std::vector<TOrvoWritableField> fields { { QStringLiteral("fSerialNumber"), SerialNumberArea, 0,
        0, false,
        [](const QString& text) {
            return OrvoSerialNumberProblem(text, TOrvoSerialNumberForm::RegionOptional);
        },
        QStringLiteral("12345678KR"),
        OrvoTextFormat(TOrvoFieldKind::SerialNumber, HeronSerialNumberWriteSize) } };
    if (h.Member() == THeronMember::Q_T) {
        fields.push_back({ PaUplinkField, StatusArea, 0, 1, true });
        fields.push_back({ PaDownlinkField, StatusArea, 0, 1, true });
    }
    return fields;
}

TOrvoAcceptedWrites accept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& h = static_cast<THeron&>(device);
    TConfiguration c = h.DeviceConfigurableInformation();
    const THeronMember m = h.Member();
    TOrvoAcceptedWrites accepted;
    if (area == StatusArea) {
        // A PA button acts at once, one press for each amplifier named, one byte with one
        // switch bit; the status write follows only for the tab's other fields.
        QList<TOrvoFieldChange> others;
        bool queued = true;
        for (const TOrvoFieldChange& f : changes) {
            if (f.Name != PaUplinkField && f.Name != PaDownlinkField) {
                others << f;
                continue;
            }
            const bool uplink = f.Name == PaUplinkField;
            queued = h.QueuePaControl(uplink, f.Value != 0) && queued;
            accepted.Writes << TOrvoPlannedWrite { OrvoCommand::StatusWrite, 15,
                Heron::PaControlBody(uplink, f.Value != 0) };
            accepted.ReadBacks = { Status0 };
        }
        if (others.isEmpty() && !accepted.Writes.isEmpty()) {
            accepted.Queued = queued;
            return accepted;
        }
        OrvoApplyFieldChanges(c, OrvoFieldSettersOf(statusFields(h)), others);
        accepted.Queued = h.QueueStatusWrite(c) && queued;
        accepted.Writes << TOrvoPlannedWrite { OrvoCommand::StatusWrite, 0,
            Heron::StatusWriteBody(m, c, h.DeviceSynthesizersCount()) };
        accepted.ReadBacks = { Status0 };
        if (m == THeronMember::K)
            accepted.ReadBacks << Status1;
        return accepted;
    }
    if (area == SerialNumberArea && changes.size() == 1) {
        const QString text = changes.first().Text;
        // The window reads nothing back; the identity page shows the new serial number.
        accepted.Queued
            = h.QueueSerialNumberWrite(text) && h.AddReadBackToTaskList(Init0.Cmd, Init0.Index);
        accepted.Writes = { { OrvoCommand::SerialNumberWrite, 0, Heron::SerialNumberBody(text) } };
        accepted.ReadBacks = { Init0 };
        return accepted;
    }
    if (area == ConfigurationArea) {
        const TConfigurationFieldList fields = configurationFields(h);
        OrvoApplyFieldChanges(c, OrvoFieldSettersOf(fields), changes);
        // As in the window, where each control writes as it changes and the Accept follows.
        const auto write = [&accepted](uint8_t page, const QByteArray& body) {
            accepted.Writes << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, page, body };
        };
        bool live = true;
        const auto changed = [&changes, &fields](int page) {
            return std::any_of(changes.begin(), changes.end(), [&](const TOrvoFieldChange& f) {
                return OrvoLiveWritePage(fields, f.Name) == page;
            });
        };
        if (changed(0)) {
            live = h.QueueConfigPage0Write(c);
            if (m == THeronMember::K)
                write(3, Heron::ConfigPage3Body(0, c));
            else
                write(0, Heron::ConfigPage0Body(m, 0, c));
        }
        if (changed(2) && m != THeronMember::K) {
            live = h.QueueConfigPage2Write(c) && live;
            write(2, Heron::LiveConfigPage2Body(m, h.DeviceConfigurableInformation(), c));
        }
        accepted.Queued = h.QueueConfigurationWrite(c) && live;
        if (m == THeronMember::K) {
            write(0, Heron::ConfigPage0Body(m, 1, c));
            write(1, Heron::ConfigPage1Body(m, c));
            write(3, Heron::ConfigPage3Body(1, c));
            accepted.ReadBacks = { Config0, Config1, Config3 };
            return accepted;
        }
        if (m != THeronMember::L)
            write(15, Heron::ConfigPage15Body(c));
        write(1, Heron::ConfigPage1Body(m, c));
        write(2, Heron::ConfigPage2Body(m, c));
        write(0, Heron::ConfigPage0Body(m, 1, c));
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
        if (Heron::HasPAForwardDetectors(m))
            chain.AddFields(out, { Status2 }, { CHAIN(FwdPowerPA_ADvalue) });
        if (Heron::Traits(m).StatusStateMachines)
            chain.AddFields(out, { Status2 }, { CHAIN(PASmachine), CHAIN(PAFlags) });
    }
    // What the Analog page shows of each chain's status page 2, worked out from it: the PA
    // detectors' readings in volts, and the names of the PA state machines' states (null for a
    // state without a name).
    const auto perChain = [&out](const char* uplinkName, const char* downlinkName,
                              QJsonValue (*value)(const THeronNChainStatus&)) {
        // A named pair, not a structured binding: the compilers we build with do not all let a
        // lambda capture one.
        for (const auto& chain : { std::pair { uplinkName, &THeron::StatusChainUplink },
                 std::pair { downlinkName, &THeron::StatusChainDownlink } }) {
            const auto get = chain.second;
            out.push_back({ QString::fromLatin1(chain.first), { Status2 },
                [get, value](TClassOrvoDeviceInfo& d) {
                    return value((static_cast<const THeron&>(d).*get)());
                } });
        }
    };
    if (Heron::HasPAForwardDetectors(m))
        perChain("UplinkPAForwardVolts", "DownlinkPAForwardVolts", [](const THeronNChainStatus& c) {
            return OrvoJsonDecimal(Heron::PAForwardVolts(c.FwdPowerPA_ADvalue), 2);
        });
    if (Heron::Traits(m).StatusStateMachines)
        perChain("UplinkPAState", "DownlinkPAState", [](const THeronNChainStatus& c) {
            const QString name = Heron::PAStateName(c.PASmachine);
            return name.isEmpty() ? QJsonValue() : QJsonValue(name);
        });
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
    for (const TConfigurationFieldGroup& group : ConfigurationFieldGroups(m, 0)) {
        if (!group.Pages.isEmpty())
            OrvoAddListFields(
                out, &THeron::DeviceConfigurableInformation, group.Pages, group.Fields);
    }
    // The tables, whose entries the window edits one by one.
    const auto config = ORVO_DEVICE_RECORD(THeron, DeviceConfigurableInformation);
    config.AddFields(out, { Config1 }, { CONFIG(AttenuationTable) });
    if (m == THeronMember::K) {
        // HeronK's page 1 holds 40 AGC values (0 to 39 dB); the record's 41st is not its own.
        config.AddFields(out, { Config1 },
            { TOrvoRecordField<TConfiguration> { "AGCTable", [](const TConfiguration& c) {
                                                    const auto& table = c.AGCTable;
                                                    return OrvoJsonValue(std::vector<uint16_t>(
                                                        table.begin(), table.end() - 1));
                                                } } });
    } else {
        config.AddFields(out, { Config1 }, { CONFIG(AGCTable) });
    }
    if (m != THeronMember::K) {
        config.AddFields(out, { Config2 }, { CONFIG(PowerOutTable) });
        // As the power page shows it.
        out.push_back(
            { QStringLiteral("PowerSavingOnLevel"), { Config2 }, [](TClassOrvoDeviceInfo& d) {
                 const TConfiguration c
                     = static_cast<const THeron&>(d).DeviceConfigurableInformation();
                 return QJsonValue(Heron::PowerSavingLevels(c.OffsetPowerTable_UL,
                     c.OffsetPowerTable_ULPowerOff, c.OffsetPowerTable_ULPowerOn)
                                       .On);
             } });
    }
    OrvoAddListFields(
        out, &THeron::DeviceConfigurableInformation, { Status0 }, attenuatorFields(h));
    return out;
}

TOrvoModelSettings Settings()
{
    TOrvoModelSettings settings;
    settings.Fields = [](TClassOrvoDeviceInfo& device) {
        auto& h = static_cast<THeron&>(device);
        std::vector<TOrvoWritableField> fields = OrvoWritableFields(std::vector {
            OrvoFieldSettersOf(statusFields(h)), OrvoFieldSettersOf(configurationFields(h)) });
        for (const TOrvoWritableField& f : ownWriteFields(h))
            fields.push_back(f);
        return fields;
    };
    settings.Accept = accept;
    return settings;
}

TOrvoProductionMode ProductionMode()
{
    const auto blockWrites = [](const QList<QByteArray>& bodies) {
        QList<TOrvoPlannedWrite> writes;
        for (const QByteArray& body : bodies)
            writes << TOrvoPlannedWrite { OrvoCommand::Block64Write, 0, body };
        return writes;
    };
    TOrvoProductionMode mode;
    mode.ReadLines = ProductionBlockCount;
    mode.QueueRead = [](TClassOrvoDeviceInfo& device) {
        return static_cast<THeron&>(device).QueueProductionRead();
    };
    mode.NextLine = [](TClassOrvoDeviceInfo& device) {
        return static_cast<THeron&>(device).GetProdModeLines();
    };
    mode.QueueWrite = [blockWrites](TClassOrvoDeviceInfo& device, const QStringList& lines) {
        QList<QByteArray> bodies;
        TOrvoProductionWrites queued;
        queued.Problems = static_cast<THeron&>(device).QueueProductionWrite(lines, &bodies);
        queued.Writes = blockWrites(bodies);
        return queued;
    };
    mode.QueueFix
        = [blockWrites](TClassOrvoDeviceInfo& device, const std::optional<QByteArray>& image) {
              auto& h = static_cast<THeron&>(device);
              QList<QByteArray> bodies;
              TOrvoProductionWrites queued;
              const QString refusal = h.QueueFixImage(image ? *image : h.ReadImage(), &bodies);
              if (!refusal.isEmpty())
                  queued.Problems << refusal;
              queued.Writes = blockWrites(bodies);
              return queued;
          };
    return mode;
}

} // namespace Heron
